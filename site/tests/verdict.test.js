// The page's verdict: which kept case a run meets, and what it says of the run against it.
'use strict';

const test = require('node:test');
const assert = require('node:assert');
const { judge } = require('../page/verdict.js');

const text = (string) => Uint8Array.from(Buffer.from(string, 'latin1'));
const file = (string) => ({ link: false, bytes: text(string) });

// A program that reads in.dat and the keyboard and writes out.dat.
function kept(folder, { input = '', seeded = 'data', env = [], stdout = 'ok\n', after = 'report', webSkip = null } = {}) {
    return { folder, seeded: { 'in.dat': file(seeded) }, stdin: text(input), env, exitCode: 0, stdout: text(stdout),
        stdoutRaw: false, after: { 'out.dat': { ...file(after), raw: false } }, absent: [], webSkip };
}

function run({ input = '', seeded = 'data', stdout = 'ok\n', after = 'report', exitCode = 0 } = {}) {
    return { stopped: false, seeded: { 'in.dat': file(seeded) }, input: text(input), exitCode, stdout: text(stdout),
        stderr: text(''), files: { 'in.dat': text(seeded), 'out.dat': text(after) } };
}

test('a run meets the case of its input, and is told how it differs from it', () => {
    const cases = [kept('p/cases/sample'), kept('p/cases/typed', { input: 'x\n', stdout: 'one\ntwo\n' })];
    const table = [
        [run(), /^The run matches the case kept in p\/cases\/sample\/, which has this input\.$/],
        [run({ input: 'x\n', stdout: 'one\ntwo\n' }), /^The run matches the case kept in p\/cases\/typed\//],
        [run({ input: 'x\n', stdout: 'one\nTWO\n' }), /^The run differs .*typed.*\nstandard output differs at line 2: expected "two", got "TWO"$/],
        [run({ input: 'x\n', stdout: 'one\n' }), /\nstandard output differs at line 2: expected "two", got ""$/],
        [run({ after: 'other', exitCode: 3 }), /\nexit code 3, expected 0\nfile out.dat differs at line 1: expected "report", got "other"$/],
        [run({ input: 'y\n' }), /^No kept case has this input.*\nThe nearest kept case, p\/cases\/sample\/, differs in what was typed\.$/],
        [run({ input: 'y\n', seeded: 'new' }), /nearest kept case, p\/cases\/sample\/, differs in the files before the run \(in\.dat\) and what was typed\.$/],
    ];
    for (const [given, said] of table)
        assert.match(judge(cases, given).lines.join('\n'), said);
});

test('a case whose locale shows UTF-8, as the page does, is met, the first of several; others differ in the environment', () => {
    const cases = [kept('p/cases/c_locale', { env: ['LC_ALL=C'] }), kept('p/cases/cp1251', { env: ['LC_ALL=ru_RU.CP1251'] }),
        kept('p/cases/utf8', { env: ['LC_ALL=C.UTF-8'] })];
    assert.match(judge(cases, run()).lines[0], /^The run matches the case kept in p\/cases\/c_locale\//);
    assert.match(judge([cases[1]], run()).lines[1], /differs in the environment \(the case sets LC_ALL=ru_RU\.CP1251\)\.$/);
});

test('a stopped run meets no case, and a case known to differ on the web says why', () => {
    assert.strictEqual(judge([kept('p/cases/sample')], { stopped: true }).outcome, 'stopped');
    const known = judge([kept('p/cases/sample', { webSkip: 'libc++ shuffles otherwise' })], run({ stdout: 'no\n' }));
    assert.strictEqual(known.lines[known.lines.length - 1], 'The web build is known to differ here: libc++ shuffles otherwise');
});
