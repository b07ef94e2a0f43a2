// The verdict on a run in the page, by the rule of ./demos run: the run is compared with the kept
// case whose input is the run's (the same files before the run, the same keyboard input, the
// case's settings in force), or else the nearest kept case is named with what differs.
//
// A case here: { folder, seeded: { NAME: { link, bytes } }, stdin, env: [NAME=value...],
//   exitCode, stdout, stdoutRaw, after: { NAME: { link, bytes, raw } }, absent: [NAME...],
//   webSkip: why the web build does otherwise, or null }.
// A run: { seeded, input, stopped, exitCode, stdout, stderr, files: { NAME: bytes } }.
const verdict = (() => {
    const sameBytes = typeof bytes === 'object' ? bytes.equal : require('./bytes.js').equal;
    const decode = typeof cp1251 === 'object' ? cp1251.decode : require('./cp1251.js').decode;

    // The page's programs see a UTF-8 locale, as a browser shows text.
    const pageCharset = 'UTF8';

    // The character set a locale shows on the console: the one it names after its dot; a plain
    // ASCII locale, none at all, and the wide sets, which no console shows, give UTF-8.
    function consoleCharsetFor(locale) {
        const dot = (locale || '').indexOf('.');
        if (dot < 0)
            return 'UTF8';
        const charset = locale.slice(dot + 1).split('@')[0].toUpperCase().replace(/[-_]/g, '');
        return /^(UTF16|UTF32|UCS2|UCS4)/.test(charset) ? 'UTF8' : charset;
    }

    function sameEntry(a, b) {
        return a.link === b.link && sameBytes(a.bytes, b.bytes);
    }

    // How the run's input differs from a case's: { files, typed, settings, localeSpelledOtherwise }.
    function inputDifference(kept, run) {
        const files = [];
        for (const [name, entry] of Object.entries(run.seeded))
            if (!kept.seeded[name] || !sameEntry(kept.seeded[name], entry))
                files.push(name);
        for (const name of Object.keys(kept.seeded))
            if (!run.seeded[name])
                files.push(name);
        const difference = { files, typed: !sameBytes(kept.stdin, run.input), settings: [], localeSpelledOtherwise: false };
        const locale = {};
        for (const setting of kept.env) {
            const [name, value] = [setting.slice(0, setting.indexOf('=')), setting.slice(setting.indexOf('=') + 1)];
            if (['LC_ALL', 'LC_CTYPE', 'LANG'].includes(name))
                locale[name] = value;
            else
                difference.settings.push(setting); // the page sets no variable a case may name
        }
        if (Object.keys(locale).length > 0) {
            const inForce = locale.LC_ALL || locale.LC_CTYPE || locale.LANG;
            if (consoleCharsetFor(inForce) === pageCharset)
                difference.localeSpelledOtherwise = true;
            else
                difference.settings.push(...Object.entries(locale).map(([name, value]) => `${name}=${value}`));
        }
        return difference;
    }

    function kinds(difference) {
        return (difference.files.length > 0) + difference.typed + (difference.settings.length > 0);
    }

    // The case with the run's input, or the nearest one; sample first among equals.
    function nearestCase(cases, run) {
        let nearest = null;
        const rank = (difference) => 2 * kinds(difference) + difference.localeSpelledOtherwise;
        for (const kept of cases) {
            const difference = inputDifference(kept, run);
            if (!nearest || rank(difference) < rank(nearest.difference))
                nearest = { kept, difference };
        }
        return nearest;
    }

    function joined(items) {
        if (items.length <= 1)
            return items.join('');
        return `${items.slice(0, -1).join(', ')} and ${items[items.length - 1]}`;
    }

    function linesOf(data) {
        return decode(data).split('\n');
    }

    // "differs at line N" with the two lines, for two texts known to differ.
    function firstDifferingLine(what, expected, actual) {
        const want = linesOf(expected), got = linesOf(actual);
        let line = 0;
        while (line < want.length && line < got.length && want[line] === got[line])
            ++line;
        const shown = (lines) => (line < lines.length ? `"${lines[line]}"` : '(no such line)');
        if (line === want.length && line === got.length)
            return `${what} differs in bytes that show alike`;
        return `${what} differs at line ${line + 1}: expected ${shown(want)}, got ${shown(got)}`;
    }

    function firstDifferingByte(what, expected, actual) {
        let at = 0;
        while (at < expected.length && at < actual.length && expected[at] === actual[at])
            ++at;
        return `${what} differs from byte ${at} on (expected ${expected.length} bytes, got ${actual.length})`;
    }

    function compareContent(what, expected, actual, raw, failures) {
        if (sameBytes(expected, actual))
            return;
        failures.push(raw ? firstDifferingByte(what, expected, actual) : firstDifferingLine(what, expected, actual));
    }

    // What differs between a finished run and a case with its input; none when it matches.
    function differences(kept, run) {
        const failures = [];
        if (run.exitCode !== kept.exitCode)
            failures.push(`exit code ${run.exitCode}, expected ${kept.exitCode}`);
        compareContent('standard output', kept.stdout, run.stdout, kept.stdoutRaw, failures);
        if (run.stderr.length > 0)
            failures.push(`the standard error stream is not empty: ${decode(run.stderr)}`);
        const expected = {};
        for (const [name, entry] of Object.entries(run.seeded))
            expected[name] = { ...entry, raw: false };
        Object.assign(expected, kept.after);
        for (const [name, entry] of Object.entries(expected)) {
            const actual = run.files[name];
            if (actual === undefined)
                failures.push(`file ${name} is missing`);
            else if (entry.link)
                failures.push(`file ${name} changed its kind`);
            else
                compareContent(`file ${name}`, entry.bytes, actual, entry.raw, failures);
        }
        for (const name of Object.keys(run.files))
            if (!expected[name])
                failures.push(`file ${name} was written but is not expected`);
        for (const name of kept.absent)
            if (run.files[name] !== undefined)
                failures.push(`${name} exists but must not`);
        return failures;
    }

    function describeDifference({ kept, difference }) {
        const differing = [];
        if (difference.files.length > 0)
            differing.push(`the files before the run (${joined(difference.files)})`);
        if (difference.typed)
            differing.push('what was typed');
        if (difference.settings.length > 0)
            differing.push(`the environment (the case sets ${joined(difference.settings)})`);
        return `The nearest kept case, ${kept.folder}/, differs in ${joined(differing)}.`;
    }

    // { outcome: 'matches' | 'differs' | 'no case' | 'stopped', lines: [...] }
    function judge(cases, run) {
        if (run.stopped)
            return { outcome: 'stopped', lines: ['The run was stopped before it ended, so it is compared with no kept case.'] };
        const nearest = nearestCase(cases, run);
        if (!nearest || kinds(nearest.difference) > 0) {
            const lines = ['No kept case has this input; here is what it did: the run above.'];
            if (nearest)
                lines.push(describeDifference(nearest));
            return { outcome: 'no case', lines };
        }
        const folder = `${nearest.kept.folder}/`;
        const failures = differences(nearest.kept, run);
        if (failures.length === 0)
            return { outcome: 'matches', lines: [`The run matches the case kept in ${folder}, which has this input.`] };
        const known = nearest.kept.webSkip ? [`The web build is known to differ here: ${nearest.kept.webSkip}`] : [];
        return { outcome: 'differs', lines: [`The run differs from the case kept in ${folder}, which has this input:`, ...failures, ...known] };
    }

    return { judge, consoleCharsetFor };
})();

if (typeof module === 'object')
    module.exports = verdict;
