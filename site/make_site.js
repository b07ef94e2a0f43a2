// make_site: writes the static site of the programs, one page per program and an index, from
// the catalog, the programs' folders and the page modules of the web build. Every page works
// opened from the disk: what it needs is in the folder, its data written into it.
//
//   node make_site.js ROOT CATALOG MODULES OUT
// CATALOG: a line per program, NAME FOLDER HEADING ENTRY TRAITS separated by tabs (HEADING is
// empty but for the first program of a family; TRAITS: keyboard, windowed, converts_own_text,
// separated by blanks); MODULES: the folder of the page modules, NAME.js each.
'use strict';

const fs = require('fs');
const path = require('path');
const markdown = require('./markdown.js');
const { highlight } = require('./highlight.js');
const cp1251 = require('./page/cp1251.js');
const { looksLikeText } = require('./page/bytes.js');

const { escapeHtml } = markdown;
const [root, catalogFile, modulesDir, out] = process.argv.slice(2);


function fail(message) {
    console.error(`make_site: ${message}`);
    process.exit(1);
}

function readCatalog() {
    return fs.readFileSync(catalogFile, 'utf8').split('\n').filter((line) => line).map((line) => {
        const [name, folder, heading, entry, traits] = line.split('\t');
        const has = (trait) => (traits || '').split(' ').includes(trait);
        return { name, folder, heading, entry, keyboard: has('keyboard'), windowed: has('windowed'), convertsOwnText: has('converts_own_text') };
    });
}

// The time limit of a run, the one that ./demos run and the tests give a program.
function timeLimitSeconds() {
    const header = fs.readFileSync(path.join(root, 'platform/process/process_run.h'), 'utf8');
    const found = header.match(/time_limit \{(\d+)\}/);
    if (!found)
        fail('platform/process/process_run.h names no time_limit');
    return Number(found[1]);
}

// ---- the kept cases ------------------------------------------------------------------------

const base64 = (data) => Buffer.from(data).toString('base64');

// A text kept as UTF-8, as the program writes it: in CP1251, strictly.
function keptText(file) {
    const encoded = cp1251.encode(fs.readFileSync(file, 'utf8'));
    if (!encoded.bytes)
        fail(`${file}: "${encoded.failure.character}" has no byte in CP1251`);
    return encoded.bytes;
}

// What a folder holds, by relative path: each regular file's bytes, each link's target.
function snapshot(dir, prefix = '', found = {}) {
    if (!fs.existsSync(dir))
        return found;
    for (const name of fs.readdirSync(dir).sort()) {
        const file = path.join(dir, name);
        const status = fs.lstatSync(file);
        if (status.isSymbolicLink())
            found[prefix + name] = { link: true, data: Buffer.from(fs.readlinkSync(file)) };
        else if (status.isDirectory())
            snapshot(file, `${prefix}${name}/`, found);
        else if (status.isFile())
            found[prefix + name] = { link: false, data: fs.readFileSync(file) };
    }
    return found;
}

function optional(file) {
    return fs.existsSync(file) ? fs.readFileSync(file) : null;
}

const linesOf = (text) => text.split('\n').filter((line) => line);

function caseData(programDir, caseDir, name) {
    const before = fs.existsSync(path.join(caseDir, 'before')) ? path.join(caseDir, 'before') : path.join(programDir, 'data');
    const seeded = {};
    for (const [file, entry] of Object.entries(snapshot(before)))
        seeded[file] = { link: entry.link, base64: base64(entry.data) };
    const after = {};
    for (const [file, entry] of Object.entries(snapshot(path.join(caseDir, 'after')))) {
        const raw = !entry.link && file.endsWith('.raw');
        const data = entry.link || raw ? entry.data : keptText(path.join(caseDir, 'after', file));
        after[raw ? file.slice(0, -4) : file] = { link: entry.link, raw: raw || entry.link, base64: base64(data) };
    }
    const rawStdout = optional(path.join(caseDir, 'stdout.raw'));
    const stdout = rawStdout || (fs.existsSync(path.join(caseDir, 'stdout')) ? keptText(path.join(caseDir, 'stdout')) : new Uint8Array(0));
    return {
        folder: path.relative(root, caseDir),
        name,
        seeded,
        stdin: base64(optional(path.join(caseDir, 'stdin')) || new Uint8Array(0)),
        env: linesOf(String(optional(path.join(caseDir, 'env')) || '')),
        exitCode: parseInt(String(optional(path.join(caseDir, 'exit_code')) || '0'), 10),
        stdout: base64(stdout),
        stdoutRaw: rawStdout !== null,
        after,
        absent: linesOf(String(optional(path.join(caseDir, 'absent')) || '')),
        webSkip: linesOf(String(optional(path.join(caseDir, 'web_skip')) || ''))[0] || null,
    };
}

// The kept cases that a run in the page may meet, sample first: not those that fail an
// allocation or preload a library, which no run in the page does.
function keptCases(programDir) {
    const casesDir = path.join(programDir, 'cases');
    if (!fs.existsSync(casesDir))
        return [];
    return fs.readdirSync(casesDir)
        .filter((name) => fs.statSync(path.join(casesDir, name)).isDirectory())
        .filter((name) => !fs.existsSync(path.join(casesDir, name, 'fail_new')) && !fs.existsSync(path.join(casesDir, name, 'preload')))
        .sort((a, b) => (a === 'sample') !== (b === 'sample') ? (a === 'sample' ? -1 : 1) : (a < b ? -1 : a > b))
        .map((name) => caseData(programDir, path.join(casesDir, name), name));
}

// ---- what the README says ------------------------------------------------------------------

// The failures of the README's table (rows "| CODES | when | cases |"), by exit code.
function failureTable(readme) {
    const failures = {};
    for (const line of readme.split('\n')) {
        const cells = line.trim().replace(/^\|/, '').replace(/\|$/, '').split('|').map((cell) => cell.trim());
        if (!line.trim().startsWith('|') || cells.length < 2 || !/^\d+(,\s*\d+)*$/.test(cells[0]))
            continue;
        for (const code of cells[0].split(','))
            failures[code.trim()] = cells[1].replace(/`/g, '');
    }
    return failures;
}

// A link of a README, from the program's folder, as the site has it: the pictures are in docs/.
function siteLink(url) {
    return url.replace(/^(\.\.\/)+docs\//, 'docs/');
}

// ---- the sources -----------------------------------------------------------------------------

// The program's own sources and the shared ones it includes from its family's folder or
// common/, each header with the source of the same name beside it.
function sourcesOf(program) {
    const programDir = path.join(root, program.folder);
    const places = [programDir, path.dirname(programDir), path.join(root, 'common')];
    const found = [];
    const add = (file) => {
        if (found.includes(file))
            return;
        found.push(file);
        const text = fs.readFileSync(file, 'utf8');
        for (const [, included] of text.matchAll(/#include "([^"]+)"/g)) {
            const place = places.find((dir) => fs.existsSync(path.join(dir, included)));
            if (place)
                add(path.join(place, included));
        }
        const companion = file.replace(/\.h$/, '.cpp');
        if (companion !== file && fs.existsSync(companion))
            add(companion);
    };
    fs.readdirSync(programDir).filter((name) => /\.(cpp|h)$/.test(name)).sort().forEach((name) => add(path.join(programDir, name)));
    return found.map((file) => ({ name: path.relative(root, file), text: fs.readFileSync(file, 'utf8') }));
}

// ---- the pages -------------------------------------------------------------------------------

// A page; first: what goes into its head before its style sheets, which would hold it back.
function page(title, body, { styles = [], first = '' } = {}) {
    return `<!DOCTYPE html>
<html lang="en">
<head>
<meta charset="utf-8">
<meta name="viewport" content="width=device-width, initial-scale=1">
<title>${escapeHtml(title)}</title>
${first}<link rel="stylesheet" href="page/style.css">
${styles.map((style) => `<link rel="stylesheet" href="${style}">`).join('\n')}
</head>
<body>
${body}
</body>
</html>
`;
}

function dataFileEditor(file, index) {
    return `<div class="data-file">
<label for="data-file-${index}">${escapeHtml(file.name)}</label>
<textarea id="data-file-${index}" rows="8" spellcheck="false"></textarea>
<label class="upload">Load a file from the disk in its place <input type="file"></label>
</div>`;
}

function runPanel(program, dataFiles) {
    const keyboard = program.keyboard ? `<div class="keyboard">
<label for="keyboard-input">Keyboard input</label>
<textarea id="keyboard-input" rows="3" spellcheck="false" aria-describedby="keyboard-note"></textarea>
<p id="keyboard-note" class="note">The program reads this as it stands, then the end of the input (Ctrl-D at a terminal):
end the last line with Enter to give it its line end.</p>
</div>` : '';
    const files = dataFiles.length > 0
        ? `<p class="note">The program runs in a folder that holds ${dataFiles.length === 1 ? 'this file; edit it' : 'these files; edit them'}, or load your own.</p>\n${dataFiles.map(dataFileEditor).join('\n')}`
        : '<p class="note">It reads no file.</p>';
    return `<section class="run" aria-labelledby="run-heading">
<h2 id="run-heading">Run it</h2>
<noscript><p class="message">The programs run with JavaScript, which this browser has turned off.</p></noscript>
<p id="page-message" class="message" role="alert" hidden></p>
${files}
${keyboard}
<p class="buttons"><button id="run" type="button" disabled>Run</button>
<button id="show-sample" type="button">Back to the sample</button>
<span id="run-status" role="status"></span></p>
<h3>What it did</h3>
<div class="result"><label for="stdout">Standard output</label>
<output id="stdout" class="text-output"></output><p id="stdout-note" class="note"></p><div id="stdout-bytes"></div></div>
<div class="result"><label for="stderr">Standard error</label> <output id="stderr" class="text-output"></output>
<p id="stderr-note" class="note"></p></div>
<div class="result"><label for="exit-code">Exit code</label> <output id="exit-code" aria-describedby="exit-note"></output>
<p id="exit-note" class="note"></p></div>
<div class="result"><h4>Files written</h4><div id="written-files"></div></div>
<div class="result"><label for="verdict">Verdict</label> <output id="verdict" class="text-output"></output></div>
</section>`;
}

function sourcesSection(sources) {
    const files = sources.map((source) => `<h3>${escapeHtml(source.name)}</h3>
<pre class="source" tabindex="0" aria-label="${escapeHtml(source.name)}, source"><code>${highlight(source.text)}</code></pre>`);
    return `<section aria-labelledby="sources-heading"><h2 id="sources-heading">Sources</h2>\n${files.join('\n')}\n</section>`;
}

function header(program) {
    return `<header><nav><a href="index.html">All the programs</a></nav>
<p class="entry">${escapeHtml(program.entry)}</p></header>`;
}

// The text of one of the pages' scripts (page/), to be written into a page.
function pageScript(name) {
    const text = fs.readFileSync(path.join(__dirname, 'page', name), 'utf8');
    if (/<\/script/i.test(text))
        fail(`page/${name} holds "</script", which would end it early in a page`);
    return text;
}

const inlineScript = (text) => `<script>\n${text}</script>`;

// Data as JavaScript that can stand inside a page's script element: no "</script" in it.
const scriptJson = (data) => JSON.stringify(data).replace(/</g, '\\u003c');

// A page module's WebAssembly (NAME.wasm beside NAME.js) as a script's statement, in base64:
// a page opened from the disk can load scripts, but not read files.
function wasmStatement(module) {
    const wasm = module.replace(/\.js$/, '.wasm');
    if (!fs.existsSync(wasm))
        fail(`${module} has no ${path.basename(wasm)} beside it: build the page modules again`);
    return `var programWasm = "${base64(fs.readFileSync(wasm))}";\n`;
}

// A console program's module as a script that gives its text and its WebAssembly to the page,
// which starts its worker from them.
function writeProgramScript(module, script) {
    fs.writeFileSync(script, `var programSource = ${JSON.stringify(fs.readFileSync(module, 'utf8'))};\n${wasmStatement(module)}`);
}

// A windowed program's module as a script that defines createProgram in the page, and gives it
// its WebAssembly.
function writeWindowedProgramScript(module, script) {
    fs.writeFileSync(script, `${fs.readFileSync(module, 'utf8')}\n${wasmStatement(module)}`);
}

// What a page loads in place of a program that was not built: it says so.
const notBuiltScript = 'page/not_built.js';

// The script of a page's program, written beside the page from its module by writeScript; the
// stand-in that says so where the program was not built.
function programScriptOf(program, writeScript) {
    const module = path.join(modulesDir, `${program.name}.js`);
    if (!fs.existsSync(module))
        return notBuiltScript;
    const script = `programs/${program.name}.js`;
    writeScript(module, path.join(out, script));
    return script;
}

// The page's own scripts (page/NAME) as one script written into a page, then the statements of
// what follows.
const pageScripts = (names, then = '') => inlineScript(`${names.map((name) => pageScript(name)).join('')}${then}`);

// The scripts that start a console program's worker, first of all on its page: the worker
// starts while the program's script loads, and then makes the program ready while the page is
// still being read and laid out.
function programStarter(programScript) {
    return `${pageScripts(['bytes.js', 'program_wasm.js', 'program_worker.js', 'program_runner.js'], 'var programRunner = ProgramRunner.start();\n')}
<script src="${programScript}"></script>
${inlineScript('programRunner = programRunner && programRunner.load(programSource, programWasm);\n')}
`;
}

function writeConsolePage(program, timeLimit) {
    const programDir = path.join(root, program.folder);
    const readme = fs.readFileSync(path.join(programDir, 'README.md'), 'utf8');
    const dataFiles = Object.entries(snapshot(path.join(programDir, 'data'))).map(([name, entry]) => ({
        name, base64: base64(entry.data), text: looksLikeText(entry.data) }));
    const cases = keptCases(programDir);
    const sample = cases.find((kept) => kept.name === 'sample');
    const data = {
        name: program.name, timeLimitSeconds: timeLimit, convertsOwnText: program.convertsOwnText,
        failures: failureTable(readme), dataFiles, sampleInput: sample ? sample.stdin : '', cases,
    };
    const programScript = programScriptOf(program, writeProgramScript);
    // The page's own scripts and its data are written into it (every file a page loads costs its
    // start a while), and come before the README and the sources, which it lays out only once its
    // program is ready.
    const scripts = [pageScripts(['cp1251.js', 'verdict.js', 'after_run.js'], `var programData = ${scriptJson(data)};\n`),
        pageScripts(['program_page.js'])];
    const body = `${header(program)}
<main>
${runPanel(program, dataFiles)}
${scripts.join('\n')}
<div class="after-run">
<article class="readme">${markdown.render(readme, siteLink)}</article>
${sourcesSection(sourcesOf(program))}
</div>
</main>`;
    fs.writeFileSync(path.join(out, `${program.name}.html`), page(program.name, body, { first: programStarter(programScript) }));
    return programScript !== notBuiltScript;
}

// The choices of a windowed program's page: start again from its sample data, and for the
// register also from an empty file or from a file of the student's.
function windowedStart(dataFiles, recordFiles) {
    const sample = dataFiles.length > 0 ? `the sample ${dataFiles.map((file) => file.name).join(', ')}` : 'nothing';
    if (!recordFiles)
        return `<p class="buttons"><button id="start-sample" type="button">Start again</button>
<span id="run-status" role="status"></span></p>`;
    return `<p class="note">The program runs in a folder of the page that holds its record file: in the form
"Имя файла", type the name of the file below (${escapeHtml(dataFiles.map((file) => file.name).join(', '))} to begin with).</p>
<p class="buttons"><button id="start-sample" type="button">Start with ${escapeHtml(sample)}</button>
<button id="start-empty" type="button">Start with an empty register</button>
<label class="upload">Start with a register from your disk <input id="start-upload" type="file"></label>
<span id="run-status" role="status"></span></p>`;
}

// The scripts that start a windowed program, first of all on its page: its module is read, and
// its WebAssembly compiled while the page is still being read and laid out.
function windowedProgramStarter(programScript) {
    return `${pageScripts(['bytes.js', 'program_wasm.js'])}
<script src="${programScript}"></script>
${inlineScript("var programCompiling = typeof WebAssembly === 'object' && programWasm ? wasmCompiling(programWasm) : null;\n")}
`;
}

// A windowed program's page: the program runs in the page, its forms on the run panel's desktop.
function writeWindowedPage(program) {
    const programDir = path.join(root, program.folder);
    const readme = fs.readFileSync(path.join(programDir, 'README.md'), 'utf8');
    const dataFiles = Object.entries(snapshot(path.join(programDir, 'data'))).map(([name, entry]) => ({
        name, base64: base64(entry.data) }));
    const recordFiles = dataFiles.length > 0;
    const data = { name: program.name, dataFiles, recordFiles, emptyFileName: dataFiles.length > 0 ? dataFiles[0].name : '' };
    const programScript = programScriptOf(program, writeWindowedProgramScript);
    // The program's module comes first, and the page's scripts right after the run panel, so
    // that its forms come up while the README and the sources are still on their way; the page
    // lays those out, and the files of the run, only once the first form is drawn
    // (windowed_page.js). The page's own small scripts and its data are written into it: every
    // file a page loads costs its start a while.
    const scripts = [pageScripts(['cp1251.js', 'record_file.js', 'after_run.js'], `var programData = ${scriptJson(data)};\n`),
        pageScripts(['windowed_page.js'])];
    const body = `${header(program)}
<main>
<section class="run" aria-labelledby="run-heading">
<h2 id="run-heading">Run it</h2>
<noscript><p class="message">The program runs with JavaScript, which this browser has turned off.</p></noscript>
<p id="page-message" class="message" role="alert" hidden></p>
${windowedStart(dataFiles, recordFiles)}
<div class="forms-screen"><div id="forms-desktop" class="forms-desktop"></div></div>
<div class="result after-run"><h3>${recordFiles ? 'The files of its folder' : 'Files written'}</h3><div id="run-files"></div></div>
<div class="result after-run"><label for="stderr">Standard error</label> <output id="stderr" class="text-output"></output></div>
</section>
${scripts.join('\n')}
<div class="after-run">
<article class="readme">${markdown.render(readme, siteLink)}</article>
${sourcesSection(sourcesOf(program))}
</div>
</main>`;
    fs.writeFileSync(path.join(out, `${program.name}.html`),
        page(program.name, body, { styles: ['page/forms_web.css'], first: windowedProgramStarter(programScript) }));
    return programScript !== notBuiltScript;
}

function writeIndex(programs, pictures) {
    const list = [];
    for (const program of programs) {
        if (program.heading)
            list.push(`${list.length > 0 ? '</ul>\n' : ''}<h2>${escapeHtml(program.heading)}</h2>\n<ul class="programs">`);
        list.push(`<li><a href="${program.name}.html">${program.name}</a> ${escapeHtml(program.entry)}</li>`);
    }
    const figures = pictures.map((picture) => `<figure><img src="docs/${picture}" alt="${picture.replace(/\.png$/, '').replace(/_/g, ' ')}">
<figcaption>${picture}</figcaption></figure>`);
    const body = `<main>
<h1>Programming techniques: the demonstration programs</h1>
<p>Every console program runs in its own page, here in the browser: read what it shows and its source,
edit its data, run it, and see what it printed and wrote, byte for byte, with the verdict against
its kept cases.</p>
${list.join('\n')}
</ul>
<h2>Pictures</h2>
<div class="pictures">${figures.join('\n')}</div>
</main>`;
    fs.writeFileSync(path.join(out, 'index.html'), page('The demonstration programs', body));
}

function main() {
    const programs = readCatalog();
    const timeLimit = timeLimitSeconds();
    fs.rmSync(out, { recursive: true, force: true });
    for (const dir of ['page', 'programs', 'docs'])
        fs.mkdirSync(path.join(out, dir), { recursive: true });
    for (const file of fs.readdirSync(path.join(__dirname, 'page')))
        fs.copyFileSync(path.join(__dirname, 'page', file), path.join(out, 'page', file));
    // The look of the forms, which the form library's page side draws them in.
    fs.copyFileSync(path.join(root, 'platform/forms/web/forms_web.css'), path.join(out, 'page', 'forms_web.css'));
    const pictures = fs.readdirSync(path.join(root, 'docs')).filter((name) => name.endsWith('.png')).sort();
    for (const picture of pictures)
        fs.copyFileSync(path.join(root, 'docs', picture), path.join(out, 'docs', picture));
    const notBuilt = [];
    for (const program of programs) {
        if (!(program.windowed ? writeWindowedPage(program) : writeConsolePage(program, timeLimit)))
            notBuilt.push(program.name);
    }
    writeIndex(programs, pictures);
    if (notBuilt.length > 0)
        console.error(`make_site: not built for the browser, so their pages cannot run them: ${notBuilt.join(' ')}`);
}

if (require.main === module)
    main();

module.exports = { writeProgramScript, writeWindowedProgramScript, programStarter, windowedProgramStarter };
