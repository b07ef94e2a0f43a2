// run_in_page: runs a program of the web build in a page of a real browser, as CTest runs a
// program: what it prints on standard output and standard error goes to ours, and its exit code
// is ours. The widget tests of the form library run so, on the page's own elements, in the look
// of the forms (forms_web.css, named by DEMOS_FORMS_CSS). DEMOS_PAGE_FILES names files of the
// disk that the program finds in the page's file system, as HOST=PAGE pairs separated by ";".
//
//   node run_in_page.js PROGRAM.js [ARGUMENT]...
'use strict';

const fs = require('fs');
const { launch } = require('./browser.js');

// The files for the page's file system: its path and its bytes in base64, for each.
function pageFiles() {
    return (process.env.DEMOS_PAGE_FILES || '').split(';').filter((pair) => pair).map((pair) => {
        const [host, inPage] = pair.split('=');
        return { path: inPage, base64: fs.readFileSync(host).toString('base64') };
    });
}

async function main() {
    const [program, ...args] = process.argv.slice(2);
    const style = process.env.DEMOS_FORMS_CSS ? fs.readFileSync(process.env.DEMOS_FORMS_CSS, 'utf8') : '';
    const browser = await launch();
    try {
        const page = await browser.newPage();
        await page.exposeFunction('demosWrite', (stream, text) => (stream === 1 ? process.stdout : process.stderr).write(`${text}\n`));
        let ended;
        const exitCode = new Promise((resolve) => { ended = resolve; });
        await page.exposeFunction('demosExit', (code) => ended(code));
        page.on('pageerror', (error) => {
            process.stderr.write(`run_in_page: ${error.message}\n`);
            ended(1);
        });
        await page.setContent(`<!DOCTYPE html><html><head><meta charset="utf-8"><style>${style}</style></head>
<body><div id="forms-desktop"></div></body></html>`);
        await page.evaluate(({ programArgs, files }) => {
            window.Module = {
                arguments: programArgs,
                preRun: [() => {
                    for (const file of files) {
                        window.Module.FS.mkdirTree(file.path.replace(/\/[^/]*$/, '') || '/');
                        window.Module.FS.writeFile(file.path, Uint8Array.from(atob(file.base64), (c) => c.charCodeAt(0)));
                    }
                }],
                print: (text) => window.demosWrite(1, text),
                printErr: (text) => window.demosWrite(2, text),
                onExit: (code) => window.demosExit(code),
            };
        }, { programArgs: args, files: pageFiles() });
        await page.addScriptTag({ content: fs.readFileSync(program, 'utf8') });
        process.exitCode = await exitCode;
    } finally {
        await browser.close();
    }
}

main().catch((error) => {
    process.stderr.write(`run_in_page: ${error.message}\n`);
    process.exitCode = 1;
});
