// The codec on the Windows API, for the Windows build.
#include "codepage/cp1251_codec.h"

#include "codepage/utf8_sequence.h"

#include <windows.h>

namespace cp1251 {

namespace {

constexpr UINT code_page = 1251;

// The UTF-16 form of one well-formed UTF-8 sequence.
std::wstring wide_of(std::string_view sequence)
{
    wchar_t wide[2];
    int length = MultiByteToWideChar(
        CP_UTF8, MB_ERR_INVALID_CHARS, sequence.data(), static_cast<int>(sequence.size()), wide, 2);
    return std::wstring(wide, length > 0 ? static_cast<std::size_t>(length) : 0);
}

// The CP1251 byte of one character, when the code page has it (no best fit: "é" is no "e").
bool byte_of(const std::wstring& wide, char& byte)
{
    BOOL used_default = FALSE;
    int length = WideCharToMultiByte(code_page, WC_NO_BEST_FIT_CHARS, wide.data(),
        static_cast<int>(wide.size()), &byte, 1, nullptr, &used_default);
    return length == 1 && !used_default;
}

} // namespace

FromUtf8 from_utf8(std::string_view utf8)
{
    FromUtf8 result;
    std::size_t at = 0;
    while (at < utf8.size()) {
        std::string_view rest = utf8.substr(at);
        std::size_t length = utf8_sequence_length(rest);
        char byte = '?';
        bool converted = false;
        if (rest.starts_with(undefined_byte_utf8)) {
            byte = undefined_byte;
            converted = true;
        } else if (length > 0) {
            converted = byte_of(wide_of(rest.substr(0, length)), byte);
        }
        if (!converted) {
            byte = '?';
            if (!result.first_failure)
                result.first_failure = at;
        }
        result.text += byte;
        at += length > 0 ? length : 1;
    }
    return result;
}

std::string to_utf8(std::string_view bytes)
{
    std::string result;
    for (char byte : bytes) {
        if (byte == undefined_byte) {
            result += undefined_byte_utf8;
            continue;
        }
        wchar_t wide = 0;
        MultiByteToWideChar(code_page, 0, &byte, 1, &wide, 1);
        char utf8[4];
        int length = WideCharToMultiByte(CP_UTF8, 0, &wide, 1, utf8, sizeof utf8, nullptr, nullptr);
        result.append(utf8, static_cast<std::size_t>(length > 0 ? length : 0));
    }
    return result;
}

} // namespace cp1251
