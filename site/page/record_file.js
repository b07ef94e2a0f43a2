// The register's record file: four texts of up to 30 characters a record, each kept as its length
// byte and then 30 bytes of CP1251 characters, 124 bytes in all.
const recordFile = (() => {
    const fieldSize = 31;
    const fieldTitles = ['Название', 'Периодичность', 'Тираж', 'Типография'];
    const recordSize = fieldSize * fieldTitles.length;

    // The whole records of a file, each as its four texts, and how many bytes are left over.
    function records(data) {
        const count = Math.floor(data.length / recordSize);
        const found = [];
        for (let record = 0; record < count; ++record) {
            const fields = [];
            for (let field = 0; field < fieldTitles.length; ++field) {
                const at = record * recordSize + field * fieldSize;
                const length = Math.min(data[at], fieldSize - 1);
                fields.push(cp1251.decode(data.subarray(at + 1, at + 1 + length)));
            }
            found.push(fields);
        }
        return { records: found, leftOver: data.length - count * recordSize };
    }

    // What is wrong with a file offered as a register, or null when it is one.
    function refusal(name, size) {
        const leftOver = size % recordSize;
        if (leftOver === 0)
            return null;
        const whole = (size - leftOver) / recordSize;
        return `${name} is ${size} bytes long, which is not a whole number of ${recordSize}-byte records ` +
            `(${whole} ${whole === 1 ? 'record' : 'records'} and ${leftOver} ${leftOver === 1 ? 'byte' : 'bytes'} over), ` +
            'so it is not a file of the register.';
    }

    return { recordSize, fieldTitles, records, refusal };
})();

if (typeof module === 'object')
    module.exports = recordFile;
