#ifndef CONSOLE_TEXT_H
#define CONSOLE_TEXT_H

#include <cstddef>
#include <string>

// Code page 1251 text converted for the console, the course's CharToOemA on both platforms.
//
// On Windows, CharToOemBuffA of the user interface library rewrites an ANSI (code page 1251)
// text in the console's OEM code page, one byte for one byte (console_text_win32.cpp). A Linux
// console shows the character set its locale names instead, most often UTF-8, where a Cyrillic
// letter takes two bytes; so the caller first asks how long the converted text is, and the
// Linux side (console_text_iconv.cpp) converts through iconv.

// The character set of the console: the codeset of the locale named by LC_ALL, LC_CTYPE or LANG
// (the first one set), or "UTF-8" where that locale is plain ASCII (C, POSIX), where none is
// named, and where its codeset is no console charset (see below).
std::string console_charset();

// The console charset that console_charset() gives when locale_name (null for none) is the locale
// in force.
std::string console_charset_for(const char* locale_name);

// A console charset writes Latin letters, digits, blanks and line ends as their ASCII bytes.
// A wide charset (UTF-16, UTF-32, UCS-2, UCS-4) does not: it takes two or four bytes a
// character, zero bytes among them. The functions below convert to UTF-8 in its place, as
// console_charset does for a plain ASCII locale.

// The length in bytes of text (code page 1251, zero-terminated) once converted to charset,
// without the terminating zero.
std::size_t oem_length(const char* text, const std::string& charset);

// Writes text (code page 1251, zero-terminated) converted to charset into oem, followed by a
// terminating zero; oem holds oem_size bytes, which oem_length(text, charset) + 1 fills exactly.
// A character that charset lacks comes out as '?'; a charset that is not known leaves the
// bytes as they are. What does not fit into oem is left out.
void char_to_oem(const char* text, char* oem, std::size_t oem_size, const std::string& charset);

#endif
