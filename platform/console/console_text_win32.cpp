// The Windows side of the console conversion: CharToOemBuffA of the user interface library, the
// CharToOemA of the course with the length of the text given, so that a short buffer is cut
// instead of overrun. A Windows console shows the system's OEM code page (866 on a Russian
// system), one byte for each byte of the ANSI text, so the converted text is as long as the text.

#include "console/console_text.h"

#include <algorithm>
#include <cstring>
#include <windows.h>

std::string console_charset()
{
    return "CP" + std::to_string(GetOEMCP());
}

// A Windows console shows its OEM code page whatever the locale.
std::string console_charset_for(const char*)
{
    return console_charset();
}

std::size_t oem_length(const char* text, const std::string&)
{
    return std::strlen(text);
}

// The OEM code page is the one character set that Windows converts to here; any other is not
// known, and leaves the bytes as they are.
void char_to_oem(const char* text, char* oem, std::size_t oem_size, const std::string& charset)
{
    if (oem_size == 0)
        return;
    std::size_t kept = std::min(std::strlen(text), oem_size - 1);
    if (charset == console_charset())
        CharToOemBuffA(text, oem, static_cast<DWORD>(kept));
    else
        std::memcpy(oem, text, kept);
    oem[kept] = '\0';
}
