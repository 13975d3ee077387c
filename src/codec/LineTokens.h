#pragma once

// Internal to the codec: a message's line endings travel as the token "<LF>",
// one for each CR LF, lone CR and lone LF.

#include "codec/Bytes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace ombrelis::codec::detail {

inline constexpr std::string_view kLineToken = "<LF>";

// The first CR or LF at or after `from`, or `end`.
inline const char* FindLineBreak(const char* from, const char* end)
{
    for (; end - from >= 8; from += 8) {
        std::uint64_t word = 0;
        std::memcpy(&word, from, sizeof word);
        if (HasByte(word, '\n') || HasByte(word, '\r')) {
            break;
        }
    }
    while (from < end && *from != '\n' && *from != '\r') {
        ++from;
    }
    return from;
}

// Size of the message once its line endings have become tokens.
std::size_t TokenisedSize(std::string_view message);

// Turns every "<LF>" from `from` on into '\n', in place.
void ExpandLineTokens(std::string& text, std::size_t from);

// Where the start of a "<LF>" token that the end of `text` cuts short begins,
// or text.size().
std::size_t CutTokenStart(std::string_view text);

} // namespace ombrelis::codec::detail
