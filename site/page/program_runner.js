// Runs a program in a Web Worker, a fresh instance for every run, so that the page stays
// responsive and a run that goes on past the time limit can be stopped by ending its worker.
class ProgramRunner {
    // programSource: the text of the program's module; onReady(error): called when the next
    // instance can run, or with a message when it cannot be made.
    constructor(programSource, onReady) {
        const script = `${programSource}\n;(${programWorker.toString()})();\n`;
        this.scriptUrl = URL.createObjectURL(new Blob([script], { type: 'text/javascript' }));
        this.onReady = onReady;
        this.prepare();
    }

    // Starts the worker of the next run; it says when its program is ready.
    prepare() {
        this.worker = new Worker(this.scriptUrl);
        this.worker.onmessage = (event) => {
            if (event.data.ready)
                this.onReady(null);
            else if (event.data.failed)
                this.onReady(`the program could not be started: ${event.data.failed}`);
        };
        this.worker.onerror = (event) => {
            event.preventDefault();
            this.onReady(`the program could not be started: ${event.message}`);
        };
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
