// The run panel of a windowed program's page: the program runs in the page itself, its forms on
// the panel's desktop, in a folder of the page's own file system. The files of that folder are
// shown as the program leaves them after each thing it does, a register's file as a table of its
// records, each one ready to download. The register starts from its sample, from an empty file or
// from a file of the student's. programData (the page's data), createProgram (its program
// script) and programCompiling (the compiling of the program's WebAssembly, started first of
// all) are given by the page.
(() => {
    const data = programData;
    const element = (id) => document.getElementById(id);
    const message = element('page-message');
    const desktop = element('forms-desktop');
    const folderPath = '/run';

    // The run's folder as the page last read it, by file name; what the run started with; and
    // the instance of the program that runs, if one does.
    let folder = {};
    let seeded = {};
    let running = null;

    function tell(text) {
        message.textContent = text;
        message.hidden = !text;
    }

    function status(text) {
        element('run-status').textContent = text;
    }

    function downloadLink(name, content) {
        const link = document.createElement('a');
        link.href = URL.createObjectURL(new Blob([content], { type: 'application/octet-stream' }));
        link.download = name;
        link.textContent = `Download ${name}`;
        return link;
    }

    function recordTable(content) {
        const { records, leftOver } = recordFile.records(content);
        const table = document.createElement('table');
        const head = table.createTHead().insertRow();
        for (const title of ['№', ...recordFile.fieldTitles]) {
            const cell = document.createElement('th');
            cell.scope = 'col';
            cell.textContent = title;
            head.appendChild(cell);
        }
        const body = table.createTBody();
        records.forEach((fields, index) => {
            const row = body.insertRow();
            row.insertCell().textContent = String(index + 1);
            for (const field of fields)
                row.insertCell().textContent = field;
        });
        const caption = table.createCaption();
        caption.textContent = `${records.length} ${records.length === 1 ? 'record' : 'records'} of ${recordFile.recordSize} bytes` +
            (leftOver ? `, and ${leftOver} bytes after them that are no record` : '');
        return table;
    }

    function fileView(name, content) {
        const box = document.createElement('section');
        box.className = 'run-file';
        const heading = document.createElement('h4');
        heading.textContent = name;
        box.appendChild(heading);
        if (data.recordFiles)
            box.appendChild(recordTable(content));
        else
            box.appendChild(document.createTextNode(`${content.length} bytes`));
        box.appendChild(downloadLink(name, content));
        return box;
    }

    function showFolder() {
        const names = Object.keys(folder).sort();
        const list = element('run-files');
        list.replaceChildren(...names.map((name) => fileView(name, folder[name])));
        if (names.length === 0)
            list.textContent = 'The folder is empty.';
    }

    // Reads the run's folder back from the program's file system.
    function readFolder(instance) {
        const found = {};
        for (const name of instance.FS.readdir(folderPath)) {
            const file = `${folderPath}/${name}`;
            if (name !== '.' && name !== '..' && instance.FS.isFile(instance.FS.stat(file).mode))
                found[name] = instance.FS.readFile(file);
        }
        folder = found;
        showFolder();
    }

    function changedSinceStart() {
        const names = new Set([...Object.keys(folder), ...Object.keys(seeded)]);
        return [...names].some((name) => !folder[name] || !seeded[name] || !bytes.equal(folder[name], seeded[name]));
    }

    // Says why the program cannot run, and shows the rest of the page all the same.
    function cannotRun(error) {
        tell(`This page cannot run ${data.name}: ${error}.`);
        status('');
        afterRun.showTheRest();
    }

    // The program's WebAssembly, compiled once as the page opens (programCompiling): every start
    // makes its instance from it.
    let instantiateWasm = null;

    // Starts the program afresh in a folder of the given files; the program that ran before, if
    // any, is left behind with its forms.
    function start(files) {
        tell('');
        running = null;
        desktop.replaceChildren();
        desktop.removeAttribute('style');
        element('stderr').textContent = '';
        seeded = files;
        folder = { ...files };
        // The first start's folder is shown with its first form.
        if (!afterRun.holdingBack())
            showFolder();
        status('Loading the program…');
        const printErr = (text) => { element('stderr').textContent += `${text}\n`; };
        createProgram({ printErr, print: printErr, instantiateWasm }).then((instance) => {
            running = instance;
            instance.FS.mkdir(folderPath);
            instance.FS.chdir(folderPath);
            for (const [name, content] of Object.entries(files))
                instance.FS.writeFile(name, content);
            desktop.addEventListener('forms-idle', () => {
                if (running !== instance)
                    return;
                // for the benchmark of the time the page takes to its first form, waiting for the user
                if (performance.getEntriesByName('run-ready').length === 0)
                    performance.mark('run-ready');
                // The first form is drawn before the folder is read and shown with the rest.
                if (!afterRun.holdingBack())
                    readFolder(instance);
                afterRun.showTheRest(() => {
                    if (running === instance)
                        readFolder(instance);
                });
            });
            status(`${data.name} is running.`);
            return instance.runForms([data.name]).then((code) => {
                afterRun.showTheRest();
                if (running !== instance)
                    return;
                readFolder(instance);
                running = null;
                status(`${data.name} has ended with exit code ${code}.`);
            });
        }).catch(cannotRun);
    }

    // Starting afresh loses what the run has changed; the user is asked first.
    function startAfresh(files) {
        if (running && changedSinceStart() &&
            !window.confirm('Start afresh? What this run changed in its files is lost unless you download them first.'))
            return;
        start(files);
    }

    function sampleFiles() {
        return Object.fromEntries(data.dataFiles.map((file) => [file.name, bytes.fromBase64(file.base64)]));
    }

    // A file of the student's: a register whose length is a whole number of records, under its own
    // name. Any other leaves the program and its files as they are.
    function upload(file) {
        file.arrayBuffer().then((buffer) => {
            const content = new Uint8Array(buffer);
            const refusal = recordFile.refusal(file.name, content.length);
            if (refusal) {
                tell(`${refusal} Nothing was changed: the program and its files are as they were.`);
                return;
            }
            const name = file.name === '.' || file.name === '..' ? 'upload.dat' : file.name;
            startAfresh({ [name]: content });
        }, () => tell(`${file.name} could not be read; nothing was changed.`));
    }

    if (typeof WebAssembly !== 'object') {
        tell(`This browser cannot run ${data.name}: it has no WebAssembly. The README and the sources are here to read.`);
        return;
    }
    if (typeof createProgram !== 'function') {
        tell(`${data.name} is not built for the browser here, so this page cannot run it.`);
        return;
    }
    instantiateWasm = wasmInstantiation(programCompiling, cannotRun);
    element('start-sample').addEventListener('click', () => startAfresh(sampleFiles()));
    const startEmpty = element('start-empty');
    if (startEmpty)
        startEmpty.addEventListener('click', () => startAfresh({ [data.emptyFileName]: new Uint8Array(0) }));
    const uploader = element('start-upload');
    if (uploader) {
        uploader.addEventListener('change', (event) => {
            if (event.target.files.length > 0)
                upload(event.target.files[0]);
            event.target.value = '';
        });
    }
    afterRun.holdBackTheRest();
    start(sampleFiles());
})();
