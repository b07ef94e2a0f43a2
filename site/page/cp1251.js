// Code page 1251, the single bytes in which the programs read and write their Russian text.
// Every byte is a character, the undefined 0x98 too (as U+0098), so decoding never fails;
// encoding fails on a character that the code page lacks.
const cp1251 = (() => {
    const decoder = new TextDecoder('windows-1251');
    // Made at the first encoding, not while a page loads, which mostly only decodes.
    let byteOfCharacter = null;

    function byteTable() {
        if (!byteOfCharacter) {
            byteOfCharacter = new Map();
            for (let byte = 0; byte < 256; ++byte)
                byteOfCharacter.set(decoder.decode(Uint8Array.of(byte)), byte);
        }
        return byteOfCharacter;
    }

    function decode(bytes) {
        return decoder.decode(bytes);
    }

    // The bytes of text, or { line, column, character } of the first character CP1251 lacks.
    function encode(text) {
        const table = byteTable();
        const bytes = [];
        let line = 1, column = 1;
        for (const character of text) {
            const byte = table.get(character);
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
