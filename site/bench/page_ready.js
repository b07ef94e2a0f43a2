// page_ready: how long a program's page takes from its opening to its Run button being ready,
// against the least program's page made ready the same way, in headless Chromium; how long a
// windowed program's page takes to its first form shown and waiting for the user, against the
// page of the least program on the form layer; and the size of the site.
//
//   node page_ready.js SITE CATALOG MINIMAL_MODULE BENCH_FOLDER MINIMAL_FORM_MODULE
'use strict';

const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch } = require('../tests/browser.js');
const { writeProgramScript, writeWindowedProgramScript, programStarter, windowedProgramStarter } = require('../make_site.js');

const [site, catalogFile, minimalModule, benchFolder, minimalFormModule] = process.argv.slice(2);
const runsEach = 5;
const aim = 1.5;

// The least program's page, in a folder of its own, its program started as the site starts a
// program's.
function writeMinimalPage() {
    fs.rmSync(benchFolder, { recursive: true, force: true });
    fs.mkdirSync(path.join(benchFolder, 'page'), { recursive: true });
    fs.mkdirSync(path.join(benchFolder, 'programs'));
    const page = fs.readFileSync(path.join(__dirname, 'minimal_page.html'), 'utf8')
        .replace("<!-- the program's starter -->\n", programStarter('programs/minimal_program.js'));
    fs.writeFileSync(path.join(benchFolder, 'index.html'), page);
    writeProgramScript(minimalModule, path.join(benchFolder, 'programs', 'minimal_program.js'));
    return path.join(benchFolder, 'index.html');
}

// The least program on the form layer, on a page of its own: its one form, with the forms' look.
function writeMinimalFormPage() {
    fs.copyFileSync(path.join(site, 'page', 'forms_web.css'), path.join(benchFolder, 'page', 'forms_web.css'));
    writeWindowedProgramScript(minimalFormModule, path.join(benchFolder, 'programs', 'minimal_form.js'));
    const page = fs.readFileSync(path.join(__dirname, 'minimal_form_page.html'), 'utf8')
        .replace("<!-- the program's starter -->\n", windowedProgramStarter('programs/minimal_form.js'));
    fs.writeFileSync(path.join(benchFolder, 'minimal_form.html'), page);
    return path.join(benchFolder, 'minimal_form.html');
}

// Milliseconds from the page's navigation to its mark "run-ready", in a fresh browser context.
async function readyTime(browser, file) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.goto(pathToFileURL(file).href);
    await page.waitForFunction(() => performance.getEntriesByName('run-ready').length > 0);
    const time = await page.evaluate(() => performance.getEntriesByName('run-ready')[0].startTime);
    await context.close();
    return time;
}

const median = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const middle = sorted.length >> 1;
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

function shuffled(items) {
    const result = [...items];
    for (let i = result.length - 1; i > 0; --i) {
        const j = Math.floor(Math.random() * (i + 1));
        [result[i], result[j]] = [result[j], result[i]];
    }
    return result;
}

function sizeOf(folder) {
    return fs.readdirSync(folder, { withFileTypes: true }).reduce((total, entry) => {
        const file = path.join(folder, entry.name);
        return total + (entry.isDirectory() ? sizeOf(file) : fs.statSync(file).size);
    }, 0);
}

const megabytes = (size) => `${(size / 1e6).toFixed(1)} MB`;

async function main() {
    const catalog = fs.readFileSync(catalogFile, 'utf8').split('\n').filter((line) => line).map((line) => line.split('\t'));
    const windowed = ([, , , , traits]) => traits.split(' ').includes('windowed');
    const programs = catalog.filter((entry) => !windowed(entry)).map(([name]) => name);
    const windowedPrograms = catalog.filter(windowed).map(([name]) => name);
    const pages = { minimal: writeMinimalPage(), minimalForm: writeMinimalFormPage() };
    for (const name of [...programs, ...windowedPrograms])
        pages[name] = path.join(site, `${name}.html`);
    const times = Object.fromEntries(Object.keys(pages).map((name) => [name, []]));
    const browser = await launch();
    await readyTime(browser, pages.minimal); // the browser's own start is no page's
    // The runs of all the pages interleaved at random, so that a busy spell falls on all alike.
    for (const name of shuffled(Object.keys(pages).flatMap((page) => Array(runsEach).fill(page))))
        times[name].push(await readyTime(browser, pages[name]));
    await browser.close();

    const floor = median(times.minimal);
    const ratios = programs.map((name) => ({ name, ratio: median(times[name]) / floor })).sort((a, b) => a.ratio - b.ratio);
    const middle = median(ratios.map(({ ratio }) => ratio));
    const slowest = ratios[ratios.length - 1];
    console.log(`Page ready to run, from its opening (median of ${runsEach} runs each, in headless Chromium):`);
    console.log(`  the least program's page           ${floor.toFixed(0)} ms`);
    console.log(`  a program's page, median of ${programs.length}     ${(middle * floor).toFixed(0)} ms: ${middle.toFixed(2)}x the least page ` +
        `(aim: at most ${aim}x, ${middle <= aim ? 'met' : 'missed'})`);
    console.log(`  the slowest, ${slowest.name.padEnd(20)} ${(slowest.ratio * floor).toFixed(0)} ms: ${slowest.ratio.toFixed(2)}x`);
    const formFloor = median(times.minimalForm);
    console.log(`A windowed program's page to its first form shown, waiting for the user (median of ${runsEach} runs each):`);
    console.log(`  the least program on the form layer ${formFloor.toFixed(0)} ms`);
    for (const name of windowedPrograms) {
        const ratio = median(times[name]) / formFloor;
        console.log(`  ${name.padEnd(35)} ${median(times[name]).toFixed(0)} ms: ${ratio.toFixed(2)}x` +
            (name === 'press_register' ? ` (aim: at most ${aim}x, ${ratio <= aim ? 'met' : 'missed'})` : ''));
    }
    const moduleSize = sizeOf(path.join(site, 'programs'));
    const pagesSize = fs.readdirSync(site).filter((name) => name.endsWith('.html'))
        .reduce((total, name) => total + fs.statSync(path.join(site, name)).size, 0);
    console.log(`The site: ${megabytes(sizeOf(site))} in all, of which the ${programs.length} programs' modules ` +
        `${megabytes(moduleSize)} (${megabytes(moduleSize / programs.length)} each on average) and the pages, which hold their ` +
        `data, READMEs and sources, ${megabytes(pagesSize)}; the least program's script is ${megabytes(fs.statSync(path.join(benchFolder, 'programs', 'minimal_program.js')).size)}.`);
}

main().catch((error) => {
    console.error(`page_ready: ${error.message}`);
    process.exit(1);
});
