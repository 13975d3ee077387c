#pragma once

// Helpers that build expected carriers independently of the codec.

#include <cstddef>
#include <string>
#include <string_view>

namespace ombrelis::codec::testing {

// UTF-8 of one code point, written out by hand.
inline std::string Utf8(char32_t codePoint)
{
    std::string bytes;
    if (codePoint < 0x80) {
        bytes += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        bytes += static_cast<char>(0xC0 | (codePoint >> 6));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        bytes += static_cast<char>(0xE0 | (codePoint >> 12));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        bytes += static_cast<char>(0xF0 | (codePoint >> 18));
        bytes += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        bytes += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        bytes += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return bytes;
}

// The payload characters spelling `base64`, one per digit: U+E0100 + ASCII code.
inline std::string Payload(std::string_view base64)
{
    std::string payload;
    for (const char digit : base64) {
        payload += Utf8(0xE0100 + static_cast<unsigned char>(digit));
    }
    return payload;
}

inline const std::string kReplacement = Utf8(0xFFFD);

// Every CR LF, lone CR and lone LF replaced by `replacement`.
inline std::string ReplaceLineBreaks(std::string_view text, std::string_view replacement)
{
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n') {
            result += replacement;
            if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            result += text[i];
        }
    }
    return result;
}

// What a message comes back as: every line break and every typed "<LF>" as '\n'.
inline std::string ExpectedDecoding(std::string_view message)
{
    const std::string tokenised = ReplaceLineBreaks(message, "<LF>");
    std::string result;
    for (std::size_t i = 0; i < tokenised.size();) {
        if (tokenised.compare(i, 4, "<LF>") == 0) {
            result += '\n';
            i += 4;
        } else {
            result += tokenised[i++];
        }
    }
    return result;
}

// Decodes to code points and checks them, rather than matching byte patterns.
inline bool IsValidUtf8(std::string_view text)
{
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t codePoint = 0;
        char32_t smallest = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
            smallest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
            smallest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
            smallest = 0x10000;
        } else {
            return false;
        }
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            codePoint = codePoint << 6 | (next & 0x3F);
        }
        const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
        if (codePoint < smallest || codePoint > 0x10FFFF || surrogate) {
            return false;
        }
        i += length;
    }
    return true;
}

} // namespace ombrelis::codec::testing
