// Code page 1251, the single bytes in which the programs read and write their Russian text.
// Every byte is a character, the undefined 0x98 too (as U+0098), so decoding never fails;
// encoding fails on a character that the code page lacks.
const cp1251 = (() => {
    const decoder = new TextDecoder('windows-1251');
    const byteOfCharacter = new Map();
    for (let byte = 0; byte < 256; ++byte)
        byteOfCharacter.set(decoder.decode(Uint8Array.of(byte)), byte);

    function decode(bytes) {
        return decoder.decode(bytes);
    }

    // The bytes of text, or { line, column, character } of the first character CP1251 lacks.
    function encode(text) {
        const bytes = [];
        let line = 1, column = 1;
        for (const character of text) {
            const byte = byteOfCharacter.get(character);
            if (byte === undefined)
                return { failure: { line, column, character } };
            bytes.push(byte);
            if (character === '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        return { bytes: Uint8Array.from(bytes) };
    }

    return { decode, encode };
})();

if (typeof module === 'object')
    module.exports = cp1251;
