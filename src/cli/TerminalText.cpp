/*
 * Escapes text for display, one step at a time. An ASCII byte gets a named escape or a \xHH
 * escape, or is copied as it is. A byte of 0x80 or more is tested as the lead of a UTF-8
 * character, which is copied whole unless it is a C1 control. Bytes that start no well-formed
 * character are escaped one byte at a time.
 */
#include "cli/TerminalText.h"

#include "codec/Codec.h"

namespace ombrelis::cli {
namespace {

constexpr std::string_view kHexDigits = "0123456789abcdef";

// Lower-case hex, high nibble first: 0x1B becomes \x1b.
void AppendHexEscape(unsigned char byte, std::string& out)
{
    out += "\\x";
    out += kHexDigits[byte >> 4U];
    out += kHexDigits[byte & 0x0FU];
}

// The escape of an ASCII control character or the backslash; empty for the rest.
std::string_view NamedEscape(unsigned char byte)
{
    switch (byte) {
    case '\a':
        return "\\a";
    case '\b':
        return "\\b";
    case '\t':
        return "\\t";
    case '\n':
        return "\\n";
    case '\v':
        return "\\v";
    case '\f':
        return "\\f";
    case '\r':
        return "\\r";
    case '\\':
        // Doubling the backslash keeps output unambiguous: an input already reading \x1b comes out
        // as \\x1b, distinct from an escaped ESC.
        return "\\\\";
    default:
        return {};
    }
}

// The length of the well-formed UTF-8 character at the start of `text`, or 0.
std::size_t WellFormedCharacterLength(std::string_view text)
{
    const auto lead = static_cast<unsigned char>(text.front());
    std::size_t length = 0;
    // Continuation bytes 80..BF and leads C0, C1 and F5..FF get no length, so they are escaped as
    // single bytes.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
    }
    // A character cut by the end of the text also gives 0: a final E2 82 needs three bytes but has
    // two.
    if (length == 0 || length > text.size() || !codec::IsWellFormedUtf8(text.substr(0, length))) {
        return 0;
    }
    return length;
}

bool IsC1Control(std::string_view character)
{
    return character.size() == 2 && static_cast<unsigned char>(character[0]) == 0xC2 &&
           static_cast<unsigned char>(character[1]) <= 0x9F;
}

} // namespace

std::string EscapeForTerminal(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    std::size_t at = 0;
    while (at < text.size()) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte >= 0x80) {
            const std::size_t length = WellFormedCharacterLength(text.substr(at));
            // On failure only one byte is consumed, so in E2 41 the E2 is escaped and the 41 is
            // then copied as "A".
            const std::string_view character = text.substr(at, length == 0 ? 1 : length);
            if (length == 0 || IsC1Control(character)) {
                for (const char raw : character) {
                    AppendHexEscape(static_cast<unsigned char>(raw), out);
                }
            } else {
                out += character;
            }
            at += character.size();
            continue;
        }
        if (const std::string_view named = NamedEscape(byte); !named.empty()) {
            out += named;
        } else if (byte < 0x20 || byte == 0x7F) {
            AppendHexEscape(byte, out);
        } else {
            out += static_cast<char>(byte);
        }
        ++at;
    }
    return out;
}

} // namespace ombrelis::cli
