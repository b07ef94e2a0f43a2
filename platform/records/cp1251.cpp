/*
 * Both conversions go to the cp1251 codec; of from_utf8's result only the text is kept.
 */
#include "cp1251.h"

#include "codepage/cp1251_codec.h"

namespace rtl {

std::string utf8_to_cp1251(std::string_view utf8)
{
    return cp1251::from_utf8(utf8).text;
}

std::string cp1251_to_utf8(std::string_view cp1251)
{
    return cp1251::to_utf8(cp1251);
}

} // namespace rtl
