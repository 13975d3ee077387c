#pragma once

// Turning the bytes of a plain-text file into UTF-8 text.

#include <string>
#include <string_view>

namespace ombrelis::sources {

// What some editors write before UTF-8 text; it is no part of the text.
inline constexpr std::string_view kUtf8ByteOrderMark = "\xEF\xBB\xBF";

// Appends the UTF-8 form of `codePoint`; surrogates and values past U+10FFFF
// become U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

// The code point of `byte` in Windows-1252. The five bytes that code page
// leaves undefined keep their value, as browsers read them.
char32_t Windows1252ToUnicode(unsigned char byte);

// The text of a .txt file: a leading UTF-8 byte-order mark is dropped; bytes
// that are not valid UTF-8 are read as Windows-1252, the usual encoding of
// older French text files, so that their accents survive.
std::string DecodeTextFile(std::string_view bytes);

} // namespace ombrelis::sources
