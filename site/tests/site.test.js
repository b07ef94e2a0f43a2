// The site in a real browser: each console program's page runs its sample and shows the kept
// case's bytes as matching; edited data, typed input, loaded files and bad input give what the
// program does and the right verdict. DEMOS_ROOT names the project, DEMOS_SITE the site and
// DEMOS_SITE_CATALOG the catalog it was made from.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch } = require('./browser.js');

const root = process.env.DEMOS_ROOT;
const site = process.env.DEMOS_SITE;
const catalog = fs.readFileSync(process.env.DEMOS_SITE_CATALOG, 'utf8').split('\n').filter((line) => line)
    .map((line) => line.split('\t')).map(([name, folder, , , traits]) => ({ name, folder, traits: traits.split(' ') }));
const consolePrograms = catalog.filter((program) => !program.traits.includes('windowed'));
const folderOf = (name) => path.join(root, catalog.find((program) => program.name === name).folder);

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

async function openPage(name, prepare) {
    const page = await browser.newPage();
    const errors = [];
    page.on('pageerror', (error) => errors.push(error.message));
    page.setDefaultTimeout(20000);
    if (prepare)
        await prepare(page);
    await page.goto(pathToFileURL(path.join(site, `${name}.html`)).href);
    page.errors = errors;
    return page;
}

// Clicks Run and waits for the verdict; returns what the output areas show.
async function run(page) {
    const verdict = page.getByLabel('Verdict');
    await page.getByRole('button', { name: 'Run' }).click();
    await verdict.filter({ hasText: /\S/ }).waitFor();
    return {
        stdout: await page.getByLabel('Standard output', { exact: true }).textContent(),
        exitCode: await page.getByLabel('Exit code').textContent(),
        // How the run ended is the exit code's accessible description.
        ending: await page.getByLabel('Exit code').evaluate((code) => code.ariaDescribedByElements?.[0]?.textContent ??
            document.getElementById(code.getAttribute('aria-describedby')).textContent),
        verdict: await verdict.textContent(),
    };
}

// What the course expects the sample to print: the kept text, as the page shows it.
function sampleStdout(folder) {
    const sample = path.join(folder, 'cases', 'sample');
    for (const name of ['stdout', 'stdout.raw'])
        if (fs.existsSync(path.join(sample, name)))
            return fs.readFileSync(path.join(sample, name), 'utf8');
    return '';
}

// The pages are opened a few at a time, each in a tab of its own.
const pagesAtOnce = Number(process.env.DEMOS_JOBS || 4);

test('every console program runs its sample in its page and matches the kept case', { concurrency: pagesAtOnce }, async (t) => {
    await Promise.all(consolePrograms.map((program) =>
        t.test(program.name, async () => {
            const page = await openPage(program.name);
            const shown = await run(page);
            const webSkip = path.join(root, program.folder, 'cases', 'sample', 'web_skip');
            if (fs.existsSync(webSkip)) {
                const reason = fs.readFileSync(webSkip, 'utf8').split('\n')[0];
                assert.ok(shown.verdict.endsWith(`The web build is known to differ here: ${reason}`), shown.verdict);
                return page.close();
            }
            assert.match(shown.verdict, new RegExp(`^The run matches the case kept in ${program.folder}/cases/sample/`));
            assert.strictEqual(shown.stdout, sampleStdout(path.join(root, program.folder)));
            const after = path.join(root, program.folder, 'cases', 'sample', 'after');
            for (const file of fs.existsSync(after) ? fs.readdirSync(after) : [])
                assert.strictEqual(await page.getByRole('status', { name: file, exact: true }).textContent(),
                    fs.readFileSync(path.join(after, file), 'utf8'), file);
            assert.deepStrictEqual(page.errors, []);
            await page.close();
        })));
});

// A case's seed file, as a user would type it into the editor.
const caseFile = (name, kept, file) => fs.readFileSync(path.join(folderOf(name), 'cases', kept, 'before', file), 'latin1');

test('edited data and typed input run as the kept case of that input, numbered failures named', async (t) => {
    const flows = [
        // [program, what to fill, with what, the case it meets, the exit code, how it ended]
        ['best_path', 'graph.dat', '0 4\n0 1 2.5\n1 2 1\n2 3 1.5\n0 4 5\n1 3 4\n3 4 2\n', null, '0', /^$/],
        ['disk_streams', 'disk_streams.inp', 'integer x real 1.5\n', 'letter_for_the_integer', '20',
            /^Failure 20: one of the four items cannot be read: missing, a word where the integer goes/],
        ['bitflag_vector', 'Keyboard input', '2 0 1 1 0 0 1 0 1 1\n', 'two_first', '1', /^Failure 1: a value that is not 0 or 1/],
        ['radix_output', 'Keyboard input', 'abc\n', 'letters_only', '0', /^$/],
    ];
    for (const [name, box, text, kept, exitCode, ending] of flows) {
        await t.test(`${name}: ${box}`, async () => {
            const page = await openPage(name);
            await page.getByRole('textbox', { name: box, exact: true }).fill(text);
            const shown = await run(page);
            assert.strictEqual(shown.exitCode, exitCode);
            assert.match(shown.ending, ending);
            if (kept)
                assert.match(shown.verdict, new RegExp(`^The run matches the case kept in .*/cases/${kept}/`));
            else
                assert.match(shown.verdict, /^No kept case has this input.*\nThe nearest kept case, .*\/cases\/sample\/, differs in the files before the run \(graph.dat\)\./s);
            await page.close();
        });
    }
});

test('a Cyrillic data file typed in is read in CP1251', async () => {
    const page = await openPage('hashed_lookup_cyr');
    const sample = fs.readFileSync(path.join(folderOf('hashed_lookup_cyr'), 'data', 'keyed_lookup.dat'));
    await page.getByRole('textbox', { name: 'keyed_lookup.dat' }).fill(new TextDecoder('windows-1251').decode(sample));
    assert.match((await run(page)).verdict, /^The run matches the case kept in .*\/cases\/sample\//);
    await page.close();
});

test('a file loaded from the disk is taken byte for byte, and one that is no text is refused', async () => {
    const page = await openPage('best_path');
    const upload = page.getByLabel('Load a file from the disk in its place');
    const crlf = path.join(folderOf('best_path'), 'cases', 'data_with_crlf_line_ends', 'before', 'graph.dat');
    await upload.setInputFiles(crlf);
    await page.getByRole('alert').filter({ hasText: 'loaded as graph.dat, byte for byte' }).waitFor();
    assert.match((await run(page)).verdict, /^The run matches the case kept in .*\/cases\/data_with_crlf_line_ends\//);
    await upload.setInputFiles({ name: 'picture.png', mimeType: 'image/png', buffer: Buffer.from([0x89, 0x50, 0x4e, 0x47, 0, 0, 1]) });
    await page.getByRole('alert').filter({ hasText: 'picture.png is not a text file' }).waitFor();
    assert.strictEqual(await page.getByRole('textbox', { name: 'graph.dat' }).inputValue(), caseFile('best_path', 'data_with_crlf_line_ends', 'graph.dat').replace(/\r\n/g, '\n'));
    await page.close();
});

test('text that CP1251 cannot hold is refused with its place, and nothing runs', async () => {
    const page = await openPage('radix_output');
    await page.getByRole('button', { name: 'Run' }).waitFor();
    await page.getByLabel('Keyboard input').fill('12\n3 → 4\n');
    await page.getByRole('button', { name: 'Run' }).click();
    const alert = await page.getByRole('alert').textContent();
    assert.match(alert, /^Keyboard input, line 2, column 3: the character "→" \(U\+2192\) has no byte in code page 1251/);
    assert.strictEqual(await page.getByLabel('Verdict').textContent(), '');
    await page.close();
});

test('a run past the time limit is stopped, and the next run goes ahead', async () => {
    // The page's data is caught as it is declared, so that this test can shorten its limit. The
    // first run's message to its worker is held back, so that run goes on past any limit, however
    // fast the program and however slow the machine.
    const page = await openPage('late_binding', (page) => page.addInitScript(() => {
        let data;
        Object.defineProperty(window, 'programData', {
            get: () => data, set: (value) => { data = value; data.timeLimitSeconds = 0.2; window.pageData = value; } });
        let firstRunHeld = false;
        window.Worker = class extends window.Worker {
            postMessage(message, ...rest) {
                if (message && message.files && !firstRunHeld) {
                    firstRunHeld = true;
                    return;
                }
                super.postMessage(message, ...rest);
            }
        };
    }));
    let shown = await run(page);
    assert.strictEqual(shown.exitCode, '');
    assert.strictEqual(shown.ending, 'No exit code: the program was still running after 0.2 seconds and was stopped.');
    assert.match(shown.verdict, /^The run was stopped before it ended/);
    await page.evaluate(() => { window.pageData.timeLimitSeconds = 60; });
    shown = await run(page);
    assert.match(shown.verdict, /^The run matches/);
    await page.close();
});

test('a browser without WebAssembly is told so, and Run stays off', async () => {
    const page = await openPage('late_binding', (page) => page.addInitScript(() => { delete window.WebAssembly; }));
    assert.match(await page.getByRole('alert').textContent(), /This browser cannot run the programs: it has no WebAssembly/);
    assert.strictEqual(await page.getByRole('button', { name: 'Run' }).isDisabled(), true);
    await page.close();
});

test('the page works with the keyboard alone', async () => {
    const page = await openPage('radix_output');
    const input = page.getByLabel('Keyboard input');
    for (let presses = 0; presses < 20 && !(await input.evaluate((box) => box === document.activeElement)); ++presses)
        await page.keyboard.press('Tab');
    await page.keyboard.press('Control+A');
    await page.keyboard.type('-1\n');
    await page.getByRole('button', { name: 'Run' }).waitFor();
    await page.waitForFunction(() => !document.getElementById('run').disabled);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter');
    await page.getByLabel('Verdict').filter({ hasText: /cases\/minus_one\// }).waitFor();
    await page.close();
});

test('the index lists every program, and the windowed ones have their pages', async () => {
    const page = await openPage('index');
    for (const program of catalog) {
        const address = await page.getByRole('link', { name: program.name, exact: true }).getAttribute('href');
        assert.ok(fs.existsSync(path.join(site, address)), address);
    }
    await page.close();
});
