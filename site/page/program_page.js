// The run panel of a program's page: the editors of its data files and of its keyboard input,
// the Run button, and what the run printed, wrote and ended with, with the verdict against the
// kept cases. programData (the page's data), programSource (its program script) and
// programRunner (the runner of that program, started before the rest of the page) are given by
// the page.
(() => {
    const data = programData;
    const element = (id) => document.getElementById(id);
    const runButton = element('run');
    const message = element('page-message');
    const editors = data.dataFiles.map((file, index) => ({ file, textarea: element(`data-file-${index}`), loaded: null }));
    const keyboard = element('keyboard-input');

    function tell(text) {
        message.textContent = text;
        message.hidden = !text;
    }

    function status(text) {
        element('run-status').textContent = text;
    }

    // The editors and the keyboard box as the sample run has them.
    function showSample() {
        for (const editor of editors) {
            editor.textarea.value = editor.file.text ? cp1251.decode(bytes.fromBase64(editor.file.base64)) : '';
            editor.loaded = editor.file.text ? null : bytes.fromBase64(editor.file.base64);
            editor.textarea.readOnly = !editor.file.text;
        }
        if (keyboard)
            keyboard.value = cp1251.decode(bytes.fromBase64(data.sampleInput));
        tell('');
    }

    // The bytes of a text that the user wrote, or null after telling what CP1251 cannot hold.
    function encoded(text, what) {
        const result = cp1251.encode(text);
        if (result.bytes)
            return result.bytes;
        const { line, column, character } = result.failure;
        const code = character.codePointAt(0).toString(16).toUpperCase().padStart(4, '0');
        tell(`${what}, line ${line}, column ${column}: the character "${character}" (U+${code}) has no byte ` +
            'in code page 1251, in which the program reads its text. Replace it and run again.');
        return null;
    }

    // A file loaded from the disk into an editor: a text is shown and kept byte for byte until
    // it is edited; a file that is not a text is refused, and the editor keeps what it held.
    function load(editor, file) {
        file.arrayBuffer().then((buffer) => {
            const loaded = new Uint8Array(buffer);
            if (!bytes.looksLikeText(loaded)) {
                tell(`${file.name} is not a text file (it holds bytes that no text holds), so it was not ` +
                    `loaded as ${editor.file.name}; the editor keeps what it held.`);
                return;
            }
            editor.textarea.value = cp1251.decode(loaded);
            editor.loaded = loaded;
            tell(`${file.name} is loaded as ${editor.file.name}, byte for byte.`);
        }, () => tell(`${file.name} could not be read.`));
    }

    // The files and the keyboard input of the run, or null when one cannot be given.
    function runInput() {
        const files = {};
        for (const editor of editors) {
            files[editor.file.name] = editor.loaded || encoded(editor.textarea.value, editor.file.name);
            if (!files[editor.file.name])
                return null;
        }
        const input = keyboard ? encoded(keyboard.value, 'Keyboard input') : new Uint8Array(0);
        return input && { files, input };
    }

    function downloadLink(content, name) {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([content], { type: 'application/octet-stream' }));
        link.download = name;
        link.textContent = `Save the exact bytes as ${name}`;
        return link;
    }

    // The exact bytes of an output, one click away: a hex dump to unfold, and a link to save them.
    function exactBytes(content, name) {
        const details = document.createElement('details');
        const summary = document.createElement('summary');
        summary.textContent = `Exact bytes (${content.length})`;
        const dump = document.createElement('pre');
        dump.textContent = bytes.hexDump(content);
        details.append(summary, dump, downloadLink(content, name));
        return details;
    }

    // How the program shows its output: decoded from CP1251, or for a program that converts its
    // text for the console itself, from the UTF-8 that the page's console asks for.
    function shownText(content) {
        return data.convertsOwnText ? new TextDecoder('utf-8').decode(content) : cp1251.decode(content);
    }

    // An output area holds what the program wrote and nothing else; a note beside it says when
    // that is nothing.
    function showStdout(content, cut) {
        element('stdout').textContent = shownText(content);
        element('stdout-note').textContent = cut ? `It printed more: only its first ${content.length} bytes are kept.`
            : content.length > 0 ? '' : 'It printed nothing.';
        element('stdout-bytes').replaceChildren(exactBytes(content, 'stdout'));
    }

    // The exit code alone, and beside it how the run ended: the failure it names in the
    // README's table, or why there is no exit code.
    function showEnding(result) {
        const failure = data.failures[result.exitCode];
        let ending = '';
        if (result.stopped)
            ending = `No exit code: the program was still running after ${data.timeLimitSeconds} seconds and was stopped.`;
        else if (result.aborted)
            ending = `No exit code: the program aborted${result.notes ? ` (${result.notes})` : ''}.`;
        else if (failure)
            ending = `Failure ${result.exitCode}: ${failure}.`;
        element('exit-code').textContent = result.stopped || result.aborted ? '' : String(result.exitCode);
        element('exit-note').textContent = ending;
    }

    // One written file: its text, or its size and first bytes when it is not a text.
    function writtenFile(name, content, index) {
        const box = document.createElement('div');
        const label = document.createElement('label');
        label.htmlFor = `written-file-${index}`;
        label.textContent = name;
        const shown = document.createElement('output');
        shown.id = `written-file-${index}`;
        shown.className = 'text-output';
        const note = document.createElement('p');
        note.className = 'note';
        if (content === null)
            note.textContent = 'The run removed it.';
        else if (content.length === 0)
            note.textContent = 'It is empty.';
        else if (bytes.looksLikeText(content))
            shown.textContent = cp1251.decode(content);
        else
            note.textContent = `${content.length} bytes, not a text: its bytes are below.`;
        box.append(label, shown, note);
        if (content !== null)
            box.append(exactBytes(content, name));
        return box;
    }

    // The files that the run left otherwise than it found them.
    function showFiles(seeded, after) {
        const changed = [];
        for (const [name, content] of Object.entries(after))
            if (!seeded[name] || !bytes.equal(seeded[name].bytes, content))
                changed.push([name, content]);
        for (const name of Object.keys(seeded))
            if (!(name in after))
                changed.push([name, null]);
        const list = element('written-files');
        list.replaceChildren(...changed.map(([name, content], index) => writtenFile(name, content, index)));
        if (changed.length === 0)
            list.textContent = 'The run wrote no file.';
    }

    let keptCases = null;
    function cases() {
        const entries = (files) => Object.fromEntries(Object.entries(files).map(
            ([name, file]) => [name, { link: file.link, raw: file.raw, bytes: bytes.fromBase64(file.base64) }]));
        keptCases = keptCases || data.cases.map((kept) => ({
            ...kept, seeded: entries(kept.seeded), after: entries(kept.after),
            stdin: bytes.fromBase64(kept.stdin), stdout: bytes.fromBase64(kept.stdout) }));
        return keptCases;
    }

    function showResult(seeded, input, result) {
        const run = { ...result, seeded, input };
        showStdout(result.stdout || new Uint8Array(0), result.stdoutCut);
        const stderr = result.stderr || new Uint8Array(0);
        element('stderr').textContent = cp1251.decode(stderr);
        element('stderr-note').textContent = stderr.length > 0 ? '' : 'It wrote nothing to its standard error stream.';
        showEnding(result);
        showFiles(seeded, result.files || {});
        const judged = verdict.judge(cases(), run);
        element('verdict').textContent = judged.lines.join('\n');
        element('verdict').dataset.outcome = judged.outcome;
    }

    const runner = programRunner;
    function start() {
        tell('');
        const given = runInput();
        if (!given)
            return;
        runButton.disabled = true;
        status(`Running (it is stopped after ${data.timeLimitSeconds} seconds)…`);
        const seeded = Object.fromEntries(Object.entries(given.files).map(([name, content]) => [name, { link: false, bytes: content }]));
        for (const output of ['stdout', 'stdout-note', 'stderr', 'stderr-note', 'exit-code', 'exit-note', 'verdict'])
            element(output).textContent = '';
        element('stdout-bytes').replaceChildren();
        element('written-files').replaceChildren();
        runner.run(given.files, given.input, data.timeLimitSeconds).then((result) => {
            showResult(seeded, given.input, result);
            status(result.stopped ? 'The run was stopped at the time limit.' : 'The run has ended.');
        });
    }

    function ready(error) {
        afterRun.showTheRest();
        if (error) {
            tell(`This page cannot run ${data.name}: ${error}.`);
            status('');
            return;
        }
        runButton.disabled = false;
        status('Ready to run.');
        performance.mark('run-ready'); // for the benchmark of the time the page takes to be ready
    }

    editors.forEach((editor) => {
        editor.textarea.addEventListener('input', () => { editor.loaded = null; });
        editor.textarea.closest('.data-file').querySelector('input[type=file]').addEventListener('change', (event) => {
            if (event.target.files.length > 0)
                load(editor, event.target.files[0]);
            event.target.value = '';
        });
    });
    element('show-sample').addEventListener('click', showSample);
    runButton.addEventListener('click', start);
    showSample();

    afterRun.holdBackTheRest();
    if (typeof WebAssembly !== 'object' || typeof Worker !== 'function') {
        afterRun.showTheRest();
        tell(`This browser cannot run the programs: it has no ${typeof WebAssembly !== 'object' ? 'WebAssembly' : 'Web Workers'}. ` +
            'The README and the sources are here to read; a current Chromium, Firefox or Safari runs them.');
        return;
    }
    if (typeof programSource !== 'string') {
        afterRun.showTheRest();
        tell(`${data.name} is not built for the browser here, so this page cannot run it.`);
        return;
    }
    status('Loading the program…');
    runner.whenReady(ready);
})();
