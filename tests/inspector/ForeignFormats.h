#pragma once

// Texts in each format that tools use to hide a message, made from the
// formats' descriptions, for the readers' tests and the fuzzer's seeds.

#include <cstdint>
#include <string>
#include <string_view>

namespace ombrelis::inspector::testing {

// `codePoint` as UTF-8.
inline std::string Utf8(char32_t c)
{
    std::string out;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

// A flag written with tag characters, which belong to the text: England's.
inline const std::string kFlagEngland = Utf8(0x1F3F4) + Utf8(0xE0067) + Utf8(0xE0062) +
                                        Utf8(0xE0065) + Utf8(0xE006E) + Utf8(0xE0067) +
                                        Utf8(0xE007F);

// Each ASCII byte as the tag character U+E0000 + byte, optionally framed by
// U+E0001 and U+E007F.
inline std::string TagsText(std::string_view ascii, bool framed)
{
    std::string out = framed ? Utf8(0xE0001) : std::string{};
    for (const char byte : ascii) {
        out += Utf8(0xE0000 + static_cast<unsigned char>(byte));
    }
    if (framed) {
        out += Utf8(0xE007F);
    }
    return out;
}

// One selector per byte: U+FE00 + b below 16, U+E0100 + (b - 16) otherwise.
inline std::string SelectorBytesText(std::string_view bytes)
{
    std::string out;
    for (const char byte : bytes) {
        const auto b = static_cast<unsigned char>(byte);
        out += b < 16 ? Utf8(0xFE00 + b) : Utf8(0xE0100 + (b - 16u));
    }
    return out;
}

// 8 bits a byte, most significant first, `zero` and `one` carrying them;
// `separator`, when not 0, goes between bytes as tools put frames.
inline std::string ZeroWidthBinaryText(std::string_view bytes, char32_t zero, char32_t one,
                                       char32_t separator = 0)
{
    std::string out;
    for (const char byte : bytes) {
        for (int bit = 7; bit >= 0; --bit) {
            out += Utf8(((static_cast<unsigned char>(byte) >> bit) & 1u) != 0 ? one : zero);
        }
        if (separator != 0) {
            out += Utf8(separator);
        }
    }
    return out;
}

// Bytes as base64, each digit as U+E0100 + its ASCII code.
inline std::string PayloadText(std::string_view bytes)
{
    static constexpr std::string_view kAlphabet =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string digits;
    for (std::size_t i = 0; i < bytes.size(); i += 3) {
        std::uint32_t group = 0;
        const std::size_t count = std::min<std::size_t>(3, bytes.size() - i);
        for (std::size_t j = 0; j < 3; ++j) {
            group <<= 8;
            if (j < count) {
                group |= static_cast<unsigned char>(bytes[i + j]);
            }
        }
        for (std::size_t j = 0; j < 4; ++j) {
            digits += j <= count ? kAlphabet[(group >> (18 - 6 * j)) & 0x3F] : '=';
        }
    }
    std::string out;
    for (const char digit : digits) {
        out += Utf8(0xE0100 + static_cast<unsigned char>(digit));
    }
    return out;
}

} // namespace ombrelis::inspector::testing
