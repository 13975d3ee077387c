/*
 * Decodes and checks UTF-8 with one set of byte ranges. DecodeUtf8 reads a single character from a
 * buffer. Utf8Checker applies the same lead and second-byte rules to bytes fed one at a time.
 * HasPrintableCharacters walks a whole text with DecodeUtf8. A malformed sequence always takes
 * exactly one byte, so a caller goes on at the next byte. AppendUtf8 works the other way, choosing
 * 1 to 4 bytes by the size of the value.
 */
#include "inspector/Utf8.h"

#include <string>
#include <unicode/uchar.h>

namespace ombrelis::inspector {
namespace {

bool Between(unsigned char byte, unsigned char lower, unsigned char upper)
{
    return byte >= lower && byte <= upper;
}

} // namespace

DecodedCharacter DecodeUtf8(const unsigned char* at, const unsigned char* end)
{
    const unsigned char lead = at[0];
    if (lead < 0x80) {
        return {DecodeStatus::Complete, lead, 1};
    }
    int length = 0;
    char32_t value = 0;
    // The second byte's range excludes overlong forms, surrogates and values past U+10FFFF.
    unsigned char lower = 0x80;
    unsigned char upper = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1Fu;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0Fu;
        // E0 needs A0-BF next, since anything lower would be an overlong form. ED needs 80-9F,
        // since anything higher would encode U+D800-U+DFFF.
        lower = lead == 0xE0 ? 0xA0 : 0x80;
        upper = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07u;
        // F0 needs 90-BF next, since anything lower is overlong. F4 needs 80-8F, since anything
        // higher passes U+10FFFF.
        lower = lead == 0xF0 ? 0x90 : 0x80;
        upper = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        // Leads 80-C1 and F5-FF start no character here: C0 and C1 could only begin overlong
        // forms.
        return {DecodeStatus::Malformed, kReplacementCharacter, 1};
    }
    for (int i = 1; i < length; ++i) {
        // The end is reached only after the earlier bytes have passed. So NeedMore means a
        // well-formed but cut prefix, while a bad byte before the end gives Malformed.
        if (at + i >= end) {
            return {DecodeStatus::NeedMore, 0, 0};
        }
        const unsigned char byte = at[i];
        if (!Between(byte, i == 1 ? lower : 0x80, i == 1 ? upper : 0xBF)) {
            return {DecodeStatus::Malformed, kReplacementCharacter, 1};
        }
        // Each continuation adds six bits. E2 82 AC gives 0x2, then 0x82, then 0x20AC.
        value = (value << 6) | (byte & 0x3Fu);
    }
    return {DecodeStatus::Complete, value, static_cast<std::size_t>(length)};
}

void AppendUtf8(char32_t c, std::string& out)
{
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
}

bool Utf8Checker::Push(unsigned char byte)
{
    // Invalidity is sticky: after one bad byte, every later Push returns false.
    if (!m_valid) {
        return false;
    }
    // m_lower and m_upper bound only the next byte. They are reset to 80-BF at each lead and after
    // each continuation.
    if (m_needed == 0) {
        m_lower = 0x80;
        m_upper = 0xBF;
        if (byte < 0x80) {
            return true;
        }
        if (byte >= 0xC2 && byte <= 0xDF) {
            m_needed = 1;
        } else if (byte >= 0xE0 && byte <= 0xEF) {
            m_needed = 2;
            m_lower = byte == 0xE0 ? 0xA0 : 0x80;
            m_upper = byte == 0xED ? 0x9F : 0xBF;
        } else if (byte >= 0xF0 && byte <= 0xF4) {
            m_needed = 3;
            m_lower = byte == 0xF0 ? 0x90 : 0x80;
            m_upper = byte == 0xF4 ? 0x8F : 0xBF;
        } else {
            m_valid = false;
        }
        return m_valid;
    }
    if (!Between(byte, m_lower, m_upper)) {
        m_valid = false;
        return false;
    }
    m_lower = 0x80;
    m_upper = 0xBF;
    --m_needed;
    return true;
}

bool HasPrintableCharacters(std::string_view text, int minimum)
{
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = at + text.size();
    int printable = 0;
    while (at < end) {
        const DecodedCharacter decoded = DecodeUtf8(at, end);
        // A character cut at the end (NeedMore) fails just as a malformed one does. An empty text
        // passes only when `minimum` is 0 or less.
        if (decoded.status != DecodeStatus::Complete) {
            return false;
        }
        if (u_isprint(static_cast<UChar32>(decoded.codePoint)) != 0) {
            ++printable;
        }
        at += decoded.size;
    }
    return printable >= minimum;
}

} // namespace ombrelis::inspector
