#pragma once

// The carrier-text format: a cover text followed by a run of invisible
// characters of the Variation Selectors Supplement (U+E0100..U+E01EF) that
// spell the base64 form of a secret message, one character per base64 digit.
//
// Every text here is UTF-8 and every length counts code points. The functions
// keep no state and never throw for any input (allocation failure aside).

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ombrelis::codec {

inline constexpr char32_t kFirstPayloadCodePoint = 0xE0100;
inline constexpr char32_t kLastPayloadCodePoint = 0xE01EF;

// The cover unchanged, followed by the payload of `message`. Every CR LF, lone
// CR and lone LF of the message travels as the token "<LF>".
std::string EncodeMessage(std::string_view cover, std::string_view message);

// The hidden message of `text`, or the empty text when it holds no payload
// character. Tokens "<LF>" come back as '\n'.
std::string DecodeMessage(std::string_view text);

// The advisory capacity of a cover of `coverLength` code points: floor(3n / 4).
std::int64_t MaxHiddenMessageSize(std::int64_t coverLength);

// Whether `text` holds at least one payload character.
bool HasInvisibleChars(std::string_view text);

// `text` without any payload character.
std::string RemoveInvisibleUnicode(std::string_view text);

// Byte offset of the first payload character of `text`, or text.size() when
// there is none. The text before it is the cover of a carrier.
std::size_t PayloadStart(std::string_view text);

// Number of code points in `utf8`; each invalid byte counts as one.
std::int64_t CountCodePoints(std::string_view utf8);

} // namespace ombrelis::codec
