/*
 * Compares two snapshots of a folder and prints every file that was added, changed or removed, in
 * a form a console can show. show_changed_files picks the view: links, oversized files and empty
 * ones are settled first, then the bytes themselves decide between text, record table and
 * hexadecimal dump. Text and table rows stay in CP1251 until for_console converts them on output,
 * while oem_for_console does the same for CP866 bytes. Both converters look up the console's
 * character set once and keep it for the rest of the run.
 */
#include "file_view.h"

#include "codepage/cp1251_codec.h"
#include "codepage/iconv_converter.h"
#include "console_text.h"

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <vector>

namespace {

// The register's record: four texts of up to 30 characters, each kept as its length byte and
// then 30 bytes of CP1251 characters.
constexpr std::size_t field_size = 31;
constexpr std::size_t fields_per_record = 4;
constexpr std::size_t record_size = field_size * fields_per_record;
const char* const field_titles[fields_per_record] = {"Название", "Периодичность", "Тираж", "Типография"};

bool is_record_file(const std::string& bytes)
{
    // Zero is a multiple of 124 too, so an empty file has to be refused by name; 248 bytes pass as
    // two records.
    if (bytes.empty() || bytes.size() % record_size != 0)
        return false;
    // Looks at the length bytes alone, at 0, 31, 62, 93 and so on; one above 30 could not fit its
    // field, and show_records relies on that bound.
    for (std::size_t at = 0; at < bytes.size(); at += field_size)
        if (static_cast<unsigned char>(bytes[at]) > field_size - 1)
            return false;
    return true;
}

void show_records(const std::string& bytes, std::ostream& out)
{
    std::size_t count = bytes.size() / record_size;
    out << "   " << count << (count == 1 ? " record" : " records") << " of " << record_size << " bytes:\n";
    // The rows in CP1251, the titles first: one byte a character, so that the columns line up.
    std::vector<std::vector<std::string>> rows(1);
    for (const char* title : field_titles)
        rows[0].push_back(cp1251::from_utf8(title).text);
    for (std::size_t record = 0; record < count; ++record) {
        rows.emplace_back();
        for (std::size_t field = 0; field < fields_per_record; ++field) {
            // Record 1, field 2 starts at 124 + 62 = 186: its length is there and its text begins
            // at 187. Whatever fills the field after that length is not shown.
            std::size_t at = record * record_size + field * field_size;
            rows.back().push_back(bytes.substr(at + 1, static_cast<unsigned char>(bytes[at])));
        }
    }
    std::size_t widths[fields_per_record] = {};
    for (const auto& row : rows)
        for (std::size_t field = 0; field < fields_per_record; ++field)
            widths[field] = std::max(widths[field], row[field].size());
    for (const auto& row : rows) {
        std::string line = "   ";
        for (std::size_t field = 0; field < fields_per_record; ++field)
            line += row[field] + std::string(widths[field] - row[field].size() + 2, ' ');
        // The padding of the last column is cut off; for a row of nothing but blanks
        // find_last_not_of gives npos, which plus 1 is 0, so the line comes out empty.
        out << for_console(line.substr(0, line.find_last_not_of(' ') + 1)) << '\n';
    }
}

// The first 64 bytes in hexadecimal, 16 a line, each line with its offset and its bytes as text.
void show_hex_lines(const std::string& bytes, std::ostream& out)
{
    constexpr std::size_t shown = 64, per_line = 16;
    for (std::size_t line = 0; line < std::min(bytes.size(), shown); line += per_line) {
        char offset[sizeof "   ffffffffffffffff "]; // room for any size_t
        std::snprintf(offset, sizeof offset, "   %04zx ", line);
        out << offset;
        std::string readable;
        // Runs to the full 16 places even past the end of the data, so that the text column of a
        // short last line stays aligned: with 20 bytes, the second line has 4 values and 12 blank
        // places.
        for (std::size_t at = line; at < line + per_line; ++at) {
            if (at >= bytes.size()) {
                out << "   ";
                continue;
            }
            auto byte = static_cast<unsigned char>(bytes[at]);
            char hex[4];
            std::snprintf(hex, sizeof hex, " %02x", byte);
            out << hex;
            readable += byte >= 0x20 && byte < 0x7F ? static_cast<char>(byte) : '.';
        }
        out << "  " << readable << '\n';
    }
}

void show_hex(const std::string& bytes, std::ostream& out)
{
    out << "   " << bytes.size() << " bytes, not a text" << (bytes.size() > 64 ? "; the first 64:\n" : ":\n");
    show_hex_lines(bytes, out);
}

// A file too large to hold whole: its size and its first bytes, which its entry keeps.
void show_large(const Entry& entry, std::ostream& out)
{
    // The caller must have checked that entry.large is set.
    out << "   " << entry.large->size << " bytes, too large to show; the first " << entry.content.size()
        << ":\n";
    show_hex_lines(entry.content, out);
}

void show_text(const std::string& bytes, std::ostream& out)
{
    out << for_console(bytes);
    // A report often ends without a line end; keep the next line apart from it.
    if (!bytes.empty() && !bytes.ends_with('\n'))
        out << '\n';
}

} // namespace

std::string for_console(const std::string& cp1251)
{
    static const std::string charset = console_charset();
    std::string shown;
    // The conversion takes zero-terminated texts, so a zero byte goes through on its own.
    std::size_t at = 0;
    while (at < cp1251.size()) {
        // With no zero byte left, find gives npos and min turns it into the end of the text.
        // "ab\0c" thus goes through as "ab", a zero byte, then "c".
        std::size_t end = std::min(cp1251.find('\0', at), cp1251.size());
        std::string piece = cp1251.substr(at, end - at);
        std::vector<char> oem(oem_length(piece.c_str(), charset) + 1);
        char_to_oem(piece.c_str(), oem.data(), oem.size(), charset);
        shown += oem.data();
        if (end < cp1251.size())
            shown += '\0';
        at = end + 1;
    }
    return shown;
}

std::string oem_for_console(const std::string& cp866)
{
    static IconvConverter converter(console_charset().c_str(), "CP866");
    if (!converter.is_open())
        return cp866;
    std::string shown;
    std::string_view rest = cp866;
    while (!rest.empty()) {
        std::size_t used = converter.convert(rest, shown);
        rest.remove_prefix(used);
        // Anything left over begins with a byte that would not convert. Dropping it for a "?"
        // shortens the rest on each such pass, so the loop cannot stall on it.
        if (!rest.empty()) {
            shown += '?';
            rest.remove_prefix(1);
        }
    }
    return shown;
}

bool looks_like_text(const std::string& bytes)
{
    return std::none_of(bytes.begin(), bytes.end(), [](char c) {
        // Where char is signed, Cyrillic letters are negative and would count as below 0x20
        // without the cast.
        auto byte = static_cast<unsigned char>(c);
        return (byte < 0x20 && byte != '\t' && byte != '\n' && byte != '\r' && byte != '\f') ||
            byte == 0x7F || byte == 0x98;
    });
}

void show_changed_files(const Snapshot& seeded, const Snapshot& now, std::ostream& out)
{
    // The order of the tests matters: a large entry holds only its first bytes, so its content
    // must not be judged as a whole file, and records are tried only once a byte such as a length
    // of 8 has ruled out text.
    for (const auto& [name, entry] : now) {
        auto before = seeded.find(name);
        if (before != seeded.end() && before->second == entry)
            continue;
        out << "== file " << name << ":\n";
        if (entry.is_link)
            out << "   a link to " << entry.content << '\n';
        else if (entry.large)
            show_large(entry, out);
        else if (entry.content.empty())
            out << "   (empty)\n";
        else if (looks_like_text(entry.content))
            show_text(entry.content, out);
        else if (is_record_file(entry.content))
            show_records(entry.content, out);
        else
            show_hex(entry.content, out);
    }
    // Removed files have no entry in now, so they need a pass of their own over seeded.
    for (const auto& [name, entry] : seeded)
        if (!now.contains(name))
            out << "== file " << name << " is gone\n";
}
