// Runs a program in a Web Worker, a fresh instance for every run, so that the page stays
// responsive and a run that goes on past the time limit can be stopped by ending its worker.
class ProgramRunner {
    // The runner of the page's program, its first worker started at once, while the program's
    // script is still on its way; null where the browser cannot run a program.
    static start() {
        if (typeof WebAssembly !== 'object' || typeof Worker !== 'function')
            return null;
        return new ProgramRunner();
    }

    constructor() {
        // The worker's script: this function, and the page's helpers that it calls.
        const helpers = [wasmCompiling, wasmInstantiation].map((helper) => helper.toString()).join('\n');
        const script = `var bytes = { fromBase64: ${bytes.fromBase64.toString()} };\n${helpers}\n(${programWorker.toString()})();\n`;
        this.scriptUrl = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
        this.program = null;
        this.onReady = null;
        this.news = undefined;
        this.prepare();
    }

    // Gives the workers the program's module, the text of its JavaScript and its WebAssembly in
    // base64, once the page has it. Returns the runner, or null (its worker ended) where there
    // is no program to give.
    load(programSource, programWasm) {
        if (typeof programSource !== 'string') {
            this.worker.terminate();
            return null;
        }
        this.program = { module: programSource, wasm: programWasm };
        this.worker.postMessage(this.program);
        return this;
    }

    // onReady(error) is called each time the next instance can run, or with a message when it
    // cannot be made; at once for what was told before it was given, if anything was.
    whenReady(onReady) {
        this.onReady = onReady;
        if (this.news !== undefined)
            onReady(this.news);
    }

    tell(error) {
        this.news = error;
        if (this.onReady)
            this.onReady(error);
    }

    // Starts the worker of the next run; it says when its program is ready.
    prepare() {
        try {
            this.worker = new Worker(this.scriptUrl);
        } catch (error) {
            this.tell(String(error));
            return;
        }
        this.worker.onmessage = (event) => {
            if (event.data.ready)
                this.tell(null);
            else if (event.data.failed)
                this.tell(`the program could not be started: ${event.data.failed}`);
        };
        this.worker.onerror = (event) => {
            event.preventDefault();
            this.tell(`the program could not be started: ${event.message}`);
        };
        if (this.program)
            this.worker.postMessage(this.program);
    }

    // Runs the ready program on files ({ NAME: bytes }) and input (bytes), and stops it when it
    // has not ended within the time limit; resolves with
    // { stopped, exitCode, aborted, notes, stdout, stderr, files }, and prepares the next run.
    run(files, input, timeLimitSeconds) {
        const worker = this.worker;
        return new Promise((resolve) => {
            const timer = setTimeout(() => {
                worker.terminate();
                resolve({ stopped: true });
                this.prepare();
            }, timeLimitSeconds * 1000);
            worker.onerror = (event) => {
                event.preventDefault();
                clearTimeout(timer);
                worker.terminate();
                resolve({ stopped: false, exitCode: null, aborted: true, notes: event.message,
                    stdout: new Uint8Array(0), stderr: new Uint8Array(0), files: {} });
                this.prepare();
            };
            worker.onmessage = (event) => {
                clearTimeout(timer);
                worker.terminate();
                resolve({ stopped: false, ...event.data });
                this.prepare();
            };
            worker.postMessage({ files, input });
        });
    }
}
