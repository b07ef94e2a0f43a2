// The windowed programs in their pages, in a real browser, driven as a person drives them: by
// the roles and names that a screen reader reads, with the mouse and the keyboard. DEMOS_SITE
// names the site.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const { pathToFileURL } = require('url');
const { launch } = require('./browser.js');
const cp1251 = require('../page/cp1251.js');

const site = process.env.DEMOS_SITE;

let browser;
test.before(async () => { browser = await launch(); });
test.after(async () => { await browser.close(); });

async function openPage(name) {
    const page = await browser.newPage({ acceptDownloads: true, viewport: { width: 1280, height: 1000 } });
    page.errors = [];
    page.on('pageerror', (error) => page.errors.push(error.message));
    page.setDefaultTimeout(20000);
    await page.goto(pathToFileURL(path.join(site, `${name}.html`)).href);
    return page;
}

const form = (page, caption) => page.getByRole('dialog', { name: caption, exact: true });
const edit = (owner, number) => owner.getByRole('textbox', { name: `Edit${number}`, exact: true });
const button = (owner, caption) => owner.getByRole('button', { name: caption, exact: true });

// Answers the message box of the given caption with OK, after checking its text.
async function answer(page, caption, text, how = 'click') {
    const box = page.getByRole('alertdialog', { name: caption, exact: true });
    await box.waitFor();
    const description = await box.getAttribute('aria-describedby');
    assert.strictEqual(await page.locator(`[id="${description}"]`).textContent(), text);
    if (how === 'click')
        await button(box, 'OK').click();
    else
        await page.keyboard.press(how);
    await box.waitFor({ state: 'detached' });
}

async function focusedName(page) {
    return page.evaluate(() => document.activeElement.getAttribute('aria-label') || document.activeElement.textContent);
}

// The outer box of a form, from the top left corner of the desktop the forms are placed on.
async function placeOf(page, caption) {
    const desktop = await page.locator('#forms-desktop').boundingBox();
    const box = await form(page, caption).boundingBox();
    return [box.x - desktop.x, box.y - desktop.y, box.width, box.height].map(Math.round);
}

async function downloaded(page, name) {
    const [download] = await Promise.all([page.waitForEvent('download'), page.getByRole('link', { name: `Download ${name}` }).click()]);
    return fs.readFileSync(await download.path());
}

// A record as the register writes it: each field its length byte, its CP1251 characters and
// zeros after them.
function recordBytes(fields) {
    return Buffer.concat(fields.map((text) => {
        const field = Buffer.alloc(31);
        const characters = Buffer.from(cp1251.encode(text).bytes);
        field[0] = characters.length;
        characters.copy(field, 1);
        return field;
    }));
}

async function waitForEnd(page, name) {
    await page.getByRole('status').filter({ hasText: `${name} has ended with exit code 0.` }).waitFor();
}

test('the register through its five forms: a file named, records added and checked, the three searches browsed, the file downloaded', async () => {
    const page = await openPage('press_register');
    const form1 = form(page, 'Тема 15');
    await form1.waitFor();
    assert.deepStrictEqual(await placeOf(page, 'Тема 15'), [207, 122, 285, 256]);
    for (const caption of ['Имя файла', 'Добавление записей', 'Поисковые задачи', 'Поиск записей'])
        assert.strictEqual(await form(page, caption).isVisible(), false, caption);

    // Before a name is bound, neither task opens a file.
    await button(form1, 'Добавление записей').click();
    await answer(page, 'press_register', 'Файл не открыт');
    await button(form1, 'Поисковые задачи').click();
    await answer(page, 'press_register', 'Файл не открыт', 'Enter');

    // An empty name cannot be created: the error box says why, Form2 stays, and the program goes on.
    await button(form1, 'Создать/Открыть файл').click();
    const form2 = form(page, 'Имя файла');
    assert.deepStrictEqual(await placeOf(page, 'Имя файла'), [420, 152, 164, 115]);
    await button(form2, 'Ok').click();
    const errorBox = page.getByRole('alertdialog', { name: 'press_register', exact: true });
    await errorBox.waitFor();
    await button(errorBox, 'OK').click();
    assert.strictEqual(await form2.isVisible(), true);

    // A Cyrillic name, typed; Form1 stays under Form2, which goes once the file is made.
    await edit(form2, 1).click();
    await page.keyboard.type('журналы.dat');
    await button(form2, 'Ok').click();
    await form2.waitFor({ state: 'hidden' });
    assert.strictEqual(await form1.isVisible(), true);

    await button(form1, 'Добавление записей').click();
    const form3 = form(page, 'Добавление записей');
    await form3.waitFor();
    assert.strictEqual(await form1.isVisible(), false);
    assert.deepStrictEqual(await placeOf(page, 'Добавление записей'), [222, 331, 268, 223]);
    const records = [
        ['Правда', '1', '500', 'Пресса'],
        ['Daily News', '1', '700', 'Press'],
        ['Огонёк', '7', '900', 'Пресса'],
        ['Труд', '1', '$20', 'Пресса'],
    ];
    // Typed as a person types: a click into the title clears the form, Tab goes on to the next.
    const typeRecord = async (fields) => {
        await edit(form3, 1).click();
        for (const [index, text] of fields.entries()) {
            if (index > 0)
                await page.keyboard.press('Tab');
            await page.keyboard.type(text);
        }
    };
    await typeRecord(records[0]);
    await button(form3, 'Добавить').click();
    // A circulation with a trailing blank is no number: the information box, nothing written,
    // the fields as typed.
    await typeRecord(['Гудок', '1', '12 ', 'Пресса']);
    await page.keyboard.press('Tab');
    await page.keyboard.press('Enter'); // Enter presses the focused button
    await answer(page, 'Information', 'Поле Тираж должно содержать число!');
    assert.strictEqual(await edit(form3, 3).inputValue(), '12 ');
    for (const fields of records.slice(1)) {
        await typeRecord(fields);
        await page.keyboard.press('Tab');
        await page.keyboard.press('Space'); // and so does Space
    }
    await page.getByRole('caption').filter({ hasText: '4 records of 124 bytes' }).waitFor();
    await button(form3, 'Конец').click();
    await form1.waitFor();
    assert.strictEqual(await form3.isVisible(), false);

    await button(form1, 'Поисковые задачи').click();
    const form4 = form(page, 'Поисковые задачи');
    const form5 = form(page, 'Поиск записей');
    const shown = async () => Promise.all([1, 2, 3, 4].map((number) => edit(form5, number).inputValue()));
    const next = button(form5, 'Далее');

    // Search 1: the daily publications of Пресса, one at a time in file order, then no more.
    await button(form4, 'Ежедневные издания данной типографии').click();
    await form5.waitFor();
    assert.strictEqual(await focusedName(page), 'Edit4');
    assert.strictEqual(await next.isVisible(), false);
    await page.keyboard.type('Пресса');
    await button(form5, 'Найти').click();
    assert.deepStrictEqual(await shown(), records[0]);
    await next.click();
    assert.deepStrictEqual(await shown(), records[3]);
    await next.click();
    await answer(page, 'press_register', 'Нет данных');
    assert.deepStrictEqual(await shown(), records[3]);
    assert.strictEqual(await next.isVisible(), true);
    await button(form5, 'Конец').click();
    await form5.waitFor({ state: 'hidden' });
    assert.strictEqual(await form4.isVisible(), true);

    // Search 2: the daily publication with the largest circulation, and no browsing.
    await button(form4, 'Издания данной периодичности с наибольшим тиражом').click();
    assert.strictEqual(await focusedName(page), 'Edit2');
    await page.keyboard.type('1');
    await button(form5, 'Найти').click();
    assert.deepStrictEqual(await shown(), records[1]);
    assert.strictEqual(await next.isVisible(), false);
    await button(form5, 'Конец').click();

    // Search 3: Пресса has the largest total; its publications one at a time.
    await button(form4, 'Издания типографии с максимальным суммарным тиражом').click();
    assert.strictEqual(await focusedName(page), 'Найти');
    await page.keyboard.press('Enter');
    assert.deepStrictEqual(await shown(), records[0]);
    await next.click();
    assert.deepStrictEqual(await shown(), records[2]);
    await next.click();
    assert.deepStrictEqual(await shown(), records[3]);
    await next.click();
    await answer(page, 'press_register', 'Нет данных');
    await button(form5, 'Конец').click();
    await button(form4, 'Назад').click();
    await form1.waitFor();

    const file = await downloaded(page, 'журналы.dat');
    assert.strictEqual(file.length, 4 * 124);
    assert.deepStrictEqual(file, Buffer.concat(records.map(recordBytes)));

    await button(form1, 'Выход').click();
    await waitForEnd(page, 'press_register');
    assert.strictEqual(await form1.isVisible(), false);
    assert.deepStrictEqual(page.errors, []);
    await page.close();
});

test('the register starts from an empty file or an upload, and an upload that is no register changes nothing', async () => {
    const page = await openPage('press_register');
    const form1 = form(page, 'Тема 15');
    await form1.waitFor();
    await page.getByRole('caption').filter({ hasText: '8 records of 124 bytes' }).waitFor();

    const upload = page.getByLabel('Start with a register from your disk');
    await upload.setInputFiles({ name: 'broken.dat', mimeType: 'application/octet-stream', buffer: Buffer.alloc(130) });
    await page.getByRole('alert').filter({ hasText: 'broken.dat is 130 bytes long, which is not a whole number of 124-byte records' }).waitFor();
    assert.match(await page.getByRole('alert').textContent(), /1 record and 6 bytes over.*Nothing was changed/);
    assert.strictEqual(await form1.isVisible(), true);
    await page.getByRole('caption').filter({ hasText: '8 records of 124 bytes' }).waitFor();

    const mine = Buffer.concat([recordBytes(['Заря', '1', '10', 'Север']), recordBytes(['Luch', '2', '20', 'Jug'])]);
    await upload.setInputFiles({ name: 'мой.dat', mimeType: 'application/octet-stream', buffer: mine });
    await page.getByRole('heading', { name: 'мой.dat' }).waitFor();
    await page.getByRole('caption').filter({ hasText: '2 records of 124 bytes' }).waitFor();
    assert.strictEqual(await page.getByRole('cell', { name: 'Заря' }).isVisible(), true);
    await form(page, 'Тема 15').waitFor();
    assert.deepStrictEqual(await downloaded(page, 'мой.dat'), mine);

    // The run has changed nothing, so starting afresh asks nothing.
    await button(page.locator('.run'), 'Start with an empty register').click();
    await page.getByRole('caption').filter({ hasText: '0 records of 124 bytes' }).waitFor();
    assert.strictEqual(await page.getByRole('heading', { name: 'мой.dat' }).count(), 0);
    await form(page, 'Тема 15').waitFor();
    assert.deepStrictEqual(page.errors, []);
    await page.close();
});

test('a form\'s close box only hides it, and the main form\'s ends the program', async () => {
    const page = await openPage('press_register');
    const form1 = form(page, 'Тема 15');
    await form1.waitFor();
    await button(form1, 'Создать/Открыть файл').click();
    const form2 = form(page, 'Имя файла');
    await button(form2, 'Close').click();
    await form2.waitFor({ state: 'hidden' });
    assert.strictEqual(await form1.isVisible(), true);
    await button(form1, 'Close').click();
    await waitForEnd(page, 'press_register');
    assert.strictEqual(await form1.isVisible(), false);
    await page.close();
});

test('the figure editor: its place and controls, the radio buttons exclude each other, Tab goes in declaration order, Exit ends it', async () => {
    const page = await openPage('shape_canvas');
    const main = form(page, 'graph.red.');
    await main.waitFor();
    assert.deepStrictEqual(await placeOf(page, 'graph.red.'), [142, 142, 544, 375]);
    const group = main.getByRole('group', { name: 'Figure type' });
    const circle = main.getByRole('radio', { name: 'Circle' });
    const line = main.getByRole('radio', { name: 'Line' });
    assert.strictEqual(await group.isVisible(), true);
    assert.strictEqual(await circle.isChecked(), false);
    assert.strictEqual(await line.isChecked(), false);

    await main.getByRole('img', { name: 'Image1' }).click({ position: { x: 100, y: 100 } });
    await circle.click();
    assert.strictEqual(await circle.isChecked(), true);
    await line.click();
    assert.deepStrictEqual([await circle.isChecked(), await line.isChecked()], [false, true]);

    const exit = button(main, 'Exit');
    await exit.focus();
    const stops = [];
    for (let step = 0; step < 4; ++step) {
        await page.keyboard.press('Tab');
        stops.push(await page.evaluate(() => {
            const focused = document.activeElement;
            return focused.getAttribute('aria-label') || (focused.labels && focused.labels.length ? focused.labels[0].textContent : '') ||
                (focused.querySelector('legend') || focused).textContent;
        }));
    }
    assert.deepStrictEqual(stops, ['Figure type', 'Circle', 'Line', 'Exit']);
    assert.strictEqual(await main.isVisible(), true);

    await page.keyboard.press('Space'); // on Exit, which Tab came back to
    await waitForEnd(page, 'shape_canvas');
    assert.strictEqual(await main.isVisible(), false);

    await button(page.locator('.run'), 'Start again').click();
    await main.waitFor();
    assert.strictEqual(await circle.isChecked(), false);
    await button(main, 'Exit').click();
    await waitForEnd(page, 'shape_canvas');
    assert.deepStrictEqual(page.errors, []);
    await page.close();
});
