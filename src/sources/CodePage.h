#pragma once

// The legacy code pages an RTF document may use for its 8-bit text, decoded
// with glibc's iconv. Single-byte pages become a 256-entry table on first use;
// double-byte pages (Japanese, Chinese, Korean) decode a lead and trail byte
// pair at a time, with the pairs seen kept for the next time.

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <unordered_map>

namespace ombrelis::sources {

// Code page numbers as Windows names them, plus two of ours.
inline constexpr int kCodePageWindows1252 = 1252;
inline constexpr int kCodePageUtf8 = 65001;
// Fonts of the Symbol character set hold glyph numbers, not text.
inline constexpr int kCodePageSymbol = 42;

// The code page of an RTF font character set (`\fcharsetN`), or 0 when the
// number names none and the document's code page applies.
int CodePageOfCharset(int charset);

class CodePageDecoder
{
public:
    CodePageDecoder();
    ~CodePageDecoder();
    CodePageDecoder(const CodePageDecoder&) = delete;
    CodePageDecoder& operator=(const CodePageDecoder&) = delete;

    // How many bytes the character that starts with `lead` takes: 1, or 2 for
    // the lead byte of a double-byte page, or up to 4 in UTF-8.
    int SequenceLength(int codePage, unsigned char lead) const;

    // The code point of one whole character of `codePage`; U+FFFD when the
    // bytes mean nothing there. An unknown code page reads as Windows-1252.
    char32_t Decode(int codePage, std::string_view sequence);

private:
    using Table = std::array<char32_t, 256>;

    const Table& SingleByteTable(int codePage);
    char32_t DecodeWithIconv(int codePage, std::string_view sequence);

    std::map<int, std::unique_ptr<Table>> m_tables;
    std::unordered_map<std::uint64_t, char32_t> m_pairs;
    int m_lastCodePage = -1;
    const Table* m_lastTable = nullptr;
};

} // namespace ombrelis::sources
