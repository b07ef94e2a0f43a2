// Small helpers on byte arrays, shared by the page and its worker-side data.
const bytes = (() => {
    // The browser's own decoding where it has one, much the quicker: a page decodes its
    // program's WebAssembly as it opens.
    function fromBase64(text) {
        if (typeof Uint8Array.fromBase64 === 'function')
            return Uint8Array.fromBase64(text);
        const binary = atob(text);
        const result = new Uint8Array(binary.length);
        for (let i = 0; i < binary.length; ++i)
            result[i] = binary.charCodeAt(i);
        return result;
    }

    function equal(a, b) {
        if (a.length !== b.length)
            return false;
        for (let i = 0; i < a.length; ++i)
            if (a[i] !== b[i])
                return false;
        return true;
    }

    // Whether the bytes read as a text: no control byte but tab, line feed, carriage return and
    // form feed, and neither DEL nor the byte CP1251 leaves undefined.
    function looksLikeText(data) {
        return data.every((byte) => (byte >= 0x20 || [9, 10, 12, 13].includes(byte)) && byte !== 0x7f && byte !== 0x98);
    }

    // Lines of a hex dump: offset, sixteen bytes, and the printable ASCII ones beside them.
    function hexDump(data) {
        const lines = [];
        for (let at = 0; at < data.length; at += 16) {
            const row = Array.from(data.subarray(at, at + 16));
            const hex = row.map((byte) => byte.toString(16).padStart(2, '0')).join(' ');
            const shown = row.map((byte) => (byte >= 0x20 && byte < 0x7f ? String.fromCharCode(byte) : '.')).join('');
            lines.push(`${at.toString(16).padStart(4, '0')}  ${hex.padEnd(47)}  ${shown}`);
        }
        return lines.join('\n');
    }

    return { fromBase64, equal, looksLikeText, hexDump };
})();

if (typeof module === 'object')
    module.exports = bytes;
