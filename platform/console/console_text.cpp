#include "console_text.h"

#include "codepage/iconv_converter.h"

#include <cstdlib>
#include <cstring>
#include <langinfo.h>
#include <locale.h>
#include <optional>
#include <string_view>

namespace {

// The locale that decides the character set, by the usual precedence; null when none is named.
const char* named_locale()
{
    for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
        const char* name = std::getenv(variable);
        if (name && *name)
            return name;
    }
    return nullptr;
}

// The codeset of an installed locale; otherwise the part of its name between '.' and '@'
// ("ru_RU.CP866@old" names CP866), so a locale that is not installed still tells its codeset.
// Emscripten's C library (musl) installs none: it makes a locale of any name, whose codeset is
// UTF-8 whatever the name says, so there the name alone tells.
std::string codeset_of(const char* locale_name)
{
#ifdef __EMSCRIPTEN__
    const bool installed_locales_tell = false;
#else
    const bool installed_locales_tell = true;
#endif
    locale_t locale = installed_locales_tell
        ? newlocale(LC_CTYPE_MASK, locale_name, static_cast<locale_t>(nullptr))
        : static_cast<locale_t>(nullptr);
    if (locale) {
        std::string codeset = nl_langinfo_l(CODESET, locale);
        freelocale(locale);
        return codeset;
    }
    const char* dot = std::strchr(locale_name, '.');
    if (!dot)
        return "";
    return std::string(dot + 1, std::strcspn(dot + 1, "@"));
}

bool is_plain_ascii(const std::string& codeset)
{
    return codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII" || codeset == "US-ASCII";
}

// The whole text in charset, or nothing when iconv does not know charset. Each byte of code
// page 1251 is one character, so a byte that cannot be converted is replaced on its own and
// the rest goes on.
std::optional<std::string> in_charset(const char* text, std::size_t length, const std::string& charset)
{
    IconvConverter converter(charset.c_str(), "CP1251");
    if (!converter.is_open())
        return std::nullopt;
    std::string result;
    std::string_view rest(text, length);
    while (!rest.empty()) {
        rest.remove_prefix(converter.convert(rest, result));
        if (!rest.empty()) {
            result += '?';
            rest.remove_prefix(1);
        }
    }
    converter.finish(result);
    return result;
}

// A console charset writes Latin letters, digits, blanks and line ends as the same bytes. A
// wide one (UTF-16, UTF-32, UCS-2) takes two or four bytes a character, zero bytes among them,
// and a zero-terminated text in it would end at its first character. A charset iconv does not
// know passes: the text is then left as it is.
bool is_console_charset(const std::string& charset)
{
    const std::string ascii = "Latin az AZ 09\n";
    const std::optional<std::string> written = in_charset(ascii.c_str(), ascii.size(), charset);
    return !written || *written == ascii;
}

// What the text is converted to: charset, or UTF-8 in place of a charset that no console shows.
std::string target_of(const std::string& charset)
{
    return is_console_charset(charset) ? charset : "UTF-8";
}

std::string converted(const char* text, const std::string& charset)
{
    const std::size_t length = std::strlen(text);
    return in_charset(text, length, target_of(charset)).value_or(std::string(text, length));
}

} // namespace

std::string console_charset()
{
    return console_charset_for(named_locale());
}

std::string console_charset_for(const char* locale_name)
{
    if (!locale_name || !*locale_name)
        return "UTF-8";
    std::string codeset = codeset_of(locale_name);
    return is_plain_ascii(codeset) ? "UTF-8" : target_of(codeset);
}

std::size_t oem_length(const char* text, const std::string& charset)
{
    return converted(text, charset).size();
}

void char_to_oem(const char* text, char* oem, std::size_t oem_size, const std::string& charset)
{
    if (oem_size == 0)
        return;
    std::string result = converted(text, charset);
    std::size_t kept = result.size() < oem_size ? result.size() : oem_size - 1;
    std::memcpy(oem, result.data(), kept);
    oem[kept] = '\0';
}
