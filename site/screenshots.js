// screenshots: draws every form of the windowed programs as the browser shows them, each opened
// in its page as a user opens it, into OUT/PROGRAM_FORM_web.png. The caret is hidden, so that
// every run draws the same bytes.
//
//   node screenshots.js SITE OUT
'use strict';

const path = require('path');
const { pathToFileURL } = require('url');
const { launch } = require('./tests/browser.js');

const [site, out] = process.argv.slice(2);

const form = (page, caption) => page.getByRole('dialog', { name: caption, exact: true });
const click = (page, caption) => page.getByRole('button', { name: caption, exact: true }).click();

// Each program's forms, in the order they are drawn: the form's name in the picture's file
// name, its caption, and what opens it from where the previous one was drawn.
const programs = {
    press_register: [
        ['Form1', 'Тема 15', async () => {}],
        ['Form2', 'Имя файла', async (page) => click(page, 'Создать/Открыть файл')],
        ['Form3', 'Добавление записей', async (page) => {
            await form(page, 'Имя файла').getByRole('textbox').fill('publications.dat');
            await click(page, 'Ok');
            await click(page, 'Добавление записей');
        }],
        ['Form4', 'Поисковые задачи', async (page) => {
            await click(page, 'Конец');
            await click(page, 'Поисковые задачи');
        }],
        ['Form5', 'Поиск записей', async (page) => click(page, 'Ежедневные издания данной типографии')],
    ],
    shape_canvas: [
        ['MainForm', 'graph.red.', async () => {}],
    ],
};

async function draw(browser, name, forms) {
    const page = await browser.newPage({ viewport: { width: 1280, height: 1000 } });
    page.setDefaultTimeout(20000);
    await page.goto(pathToFileURL(path.join(site, `${name}.html`)).href);
    await page.addStyleTag({ content: '* { caret-color: transparent !important; }' });
    for (const [formName, caption, open] of forms) {
        await open(page);
        const shown = form(page, caption);
        await shown.waitFor();
        const file = path.join(out, `${name}_${formName}_web.png`);
        await shown.screenshot({ path: file, animations: 'disabled' });
        console.error(`screenshots: ${file}`);
    }
    await page.close();
}

async function main() {
    const browser = await launch();
    try {
        for (const [name, forms] of Object.entries(programs))
            await draw(browser, name, forms);
    } finally {
        await browser.close();
    }
}

main().catch((error) => {
    console.error(`screenshots: ${error.message}`);
    process.exit(1);
});
