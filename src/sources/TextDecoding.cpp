/*
 * Turns code points into UTF-8 and plain-text file bytes into UTF-8 text. DecodeTextFile keeps
 * well-formed UTF-8 unchanged; otherwise each byte goes through Windows1252ToUnicode and is
 * appended by AppendUtf8.
 */
#include "sources/TextDecoding.h"

#include "codec/Codec.h"

#include <array>

namespace ombrelis::sources {
namespace {

// 0x80..0x9F of Windows-1252; the rest of the code page is Latin-1.
constexpr std::array<char32_t, 32> kWindows1252High{
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

} // namespace

void AppendUtf8(std::string& out, char32_t codePoint)
{
    // Surrogates and values past U+10FFFF have no UTF-8 form and are written as U+FFFD.
    if (codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
        codePoint = 0xFFFD;
    }
    if (codePoint < 0x80) {
        out.push_back(static_cast<char>(codePoint));
    } else if (codePoint < 0x800) {
        // Two bytes up to U+07FF: U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
        out.push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else if (codePoint < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
    }
}

char32_t Windows1252ToUnicode(unsigned char byte)
{
    // Only 0x80 to 0x9F differ from Latin-1; 0xE9 stays U+00E9.
    if (byte >= 0x80 && byte <= 0x9F) {
        return kWindows1252High[byte - 0x80];
    }
    return byte;
}

std::string DecodeTextFile(std::string_view bytes)
{
    if (bytes.starts_with(kUtf8ByteOrderMark)) {
        bytes.remove_prefix(kUtf8ByteOrderMark.size());
    }
    // Well-formed text is copied as it is; otherwise the whole file is read as Windows-1252, never
    // a mix of both.
    if (codec::IsWellFormedUtf8(bytes)) {
        return std::string(bytes);
    }
    std::string text;
    // Bytes from 0x80 up grow to two or three bytes in UTF-8; the reservation allows an eighth
    // more.
    text.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
        AppendUtf8(text, Windows1252ToUnicode(static_cast<unsigned char>(byte)));
    }
    return text;
}

} // namespace ombrelis::sources
