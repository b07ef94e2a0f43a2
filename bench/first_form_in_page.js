// first_form_in_page: the time from opening the register's page of the site to its Form1 on
// screen, against a minimal page with the smallest program on the form layer (one form, one
// button) built the same way. Each round opens both, in turn, each in a fresh browser context;
// the times are the page's own, from the start of its navigation to the first frame drawn with a
// form shown. Prints the medians and their ratio.
//
//   node first_form_in_page.js SITE MINIMAL_MODULE [ROUNDS]
'use strict';

const fs = require('fs');
const os = require('os');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch } = require(path.join(__dirname, '..', 'site', 'tests', 'browser.js'));

const [site, minimalModule, roundsText] = process.argv.slice(2);
const rounds = Number(roundsText || 20);

// The minimal page: the forms' style, the desktop, the program, and what starts it.
function writeMinimalPage() {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), 'first_form_'));
    fs.copyFileSync(path.join(site, 'page', 'forms_web.css'), path.join(folder, 'forms_web.css'));
    fs.copyFileSync(minimalModule, path.join(folder, 'minimal_form.js'));
    fs.writeFileSync(path.join(folder, 'minimal_form.html'), `<!DOCTYPE html>
<html lang="en"><head><meta charset="utf-8"><title>minimal_form</title><link rel="stylesheet" href="forms_web.css"></head>
<body><div id="forms-desktop" class="forms-desktop"></div>
<script src="minimal_form.js"></script>
<script>createProgram().then((program) => program.runForms(['minimal_form']));</script>
</body></html>
`);
    return folder;
}

// Resolves, in the page, with the time of the first frame drawn with a form shown.
function watchForTheFirstForm() {
    window.firstFormShown = new Promise((resolve) => {
        const observer = new MutationObserver(() => {
            if (!document.querySelector('.forms-form:not([hidden])'))
                return;
            observer.disconnect();
            requestAnimationFrame(() => resolve(performance.now()));
        });
        observer.observe(document, { subtree: true, childList: true, attributes: true, attributeFilter: ['hidden'] });
    });
}

async function timeOnce(browser, url) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(watchForTheFirstForm);
    await page.goto(url);
    const shown = await page.evaluate(() => window.firstFormShown);
    await context.close();
    return shown;
}

const median = (times) => {
    const sorted = [...times].sort((a, b) => a - b);
    const middle = Math.floor(sorted.length / 2);
    return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function main() {
    const folder = writeMinimalPage();
    const register = pathToFileURL(path.join(site, 'press_register.html')).href;
    const minimal = pathToFileURL(path.join(folder, 'minimal_form.html')).href;
    const browser = await launch();
    const times = { register: [], minimal: [] };
    try {
        await timeOnce(browser, minimal); // the first start of the browser's processes is no page's
        for (let round = 0; round < rounds; ++round) {
            times.register.push(await timeOnce(browser, register));
            times.minimal.push(await timeOnce(browser, minimal));
        }
    } finally {
        await browser.close();
        fs.rmSync(folder, { recursive: true, force: true });
    }
    const registerMedian = median(times.register);
    const minimalMedian = median(times.minimal);
    console.log(`Form1 of the register's page shown after ${registerMedian.toFixed(0)} ms, ` +
        `the minimal page's form after ${minimalMedian.toFixed(0)} ms (medians of ${rounds} rounds): ` +
        `${(registerMedian / minimalMedian).toFixed(2)} times as long.`);
}

main().catch((error) => {
    console.error(`first_form_in_page: ${error.message}`);
    process.exit(1);
});
