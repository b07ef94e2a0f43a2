// What runs inside the Web Worker: one instance of the program, made ready before it is wanted,
// and run once. The worker's script is the text of this function, and the page sends it the
// program's module, so that the worker needs no file: a page opened from the disk may load none.
//
// The page sends { module: text, wasm: base64 }, then { files: { NAME: bytes }, input: bytes };
// the worker answers { ready: true } once the program can start, then
// { exitCode, aborted, stdoutCut, stdout, stderr, files } after its run.
function programWorker() {
    const folder = '/run';
    // A program that prints without end is kept to its first bytes, so that the page holds out.
    const mostKept = 1 << 24;
    let input = new Uint8Array(0), inputAt = 0;
    const stdout = [], stderr = [], notes = [];
    let exitCode = null, aborted = false, stdoutCut = false;

    // The program's standard streams, byte by byte: the bytes are the program's, undecoded.
    function standardStreams(FS) {
        FS.init(
            () => (inputAt < input.length ? input[inputAt++] : null),
            (byte) => {
                if (byte === null)
                    return;
                if (stdout.length < mostKept)
                    stdout.push(byte & 0xff);
                else
                    stdoutCut = true;
            },
            (byte) => { if (byte !== null && stderr.length < mostKept) stderr.push(byte & 0xff); });
    }

    // Every regular file under the folder, by its path inside it.
    function filesUnder(FS, dir, prefix, found) {
        for (const name of FS.readdir(dir)) {
            if (name === '.' || name === '..')
                continue;
            const path = `${dir}/${name}`;
            const mode = FS.stat(path).mode;
            if (FS.isDir(mode))
                filesUnder(FS, path, `${prefix}${name}/`, found);
            else if (FS.isFile(mode))
                found[prefix + name] = FS.readFile(path);
        }
        return found;
    }

    function run(program, files) {
        const FS = program.FS;
        for (const [name, data] of Object.entries(files))
            FS.writeFile(`${folder}/${name}`, data);
        try {
            program.callMain([]);
        } catch (error) {
            aborted = aborted || !(error && error.name === 'ExitStatus');
        }
        postMessage({
            exitCode, aborted, stdoutCut, notes: notes.join('\n'),
            stdout: Uint8Array.from(stdout), stderr: Uint8Array.from(stderr),
            files: filesUnder(FS, folder, '', {}),
        });
    }

    function start(instantiateWasm) {
        createProgram({
            instantiateWasm,
            preRun: [(module) => standardStreams(module.FS)],
            print: (text) => notes.push(text),
            printErr: (text) => notes.push(text),
            onExit: (code) => { exitCode = code; },
            onAbort: () => { aborted = true; },
        }).then((program) => {
            program.FS.mkdir(folder);
            program.FS.chdir(folder);
            onmessage = (event) => {
                input = event.data.input;
                run(program, event.data.files);
            };
            postMessage({ ready: true });
        }, (error) => postMessage({ failed: String(error) }));
    }

    // The first message is the program's module: the text of its JavaScript, which defines
    // createProgram, and its WebAssembly. So the worker's own script is small, and the worker
    // starts while the page is still busy.
    onmessage = (event) => {
        const failed = (error) => postMessage({ failed: error });
        try {
            const instantiateWasm = wasmInstantiation(wasmCompiling(event.data.wasm), failed);
            (0, eval)(event.data.module);
            start(instantiateWasm);
        } catch (error) {
            failed(String(error));
        }
    };
}
