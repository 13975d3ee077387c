#pragma once

// Internal to the codec: reading UTF-8 sequence by sequence, checking it and
// repairing it, by the rules of the Unicode standard (Table 3-7 and the
// replacement of maximal ill-formed subparts).

#include "codec/Bytes.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace ombrelis::codec::detail {

struct Utf8Sequence
{
    std::size_t length = 1; // for an ill-formed one, its maximal subpart
    bool wellFormed = false;
};

// The well-formed sequence at `bytes`, or its maximal ill-formed subpart
// (Unicode Table 3-7 gives the allowed second bytes).
inline Utf8Sequence SequenceAt(const Byte* bytes, const Byte* end)
{
    const Byte lead = bytes[0];
    if (lead < 0x80) {
        return {1, true};
    }
    std::size_t continuations = 0;
    Byte low = 0x80;
    Byte high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        continuations = 1;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        continuations = 2;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        continuations = 3;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return {1, false};
    }
    for (std::size_t length = 1; length <= continuations; ++length) {
        if (bytes + length >= end) {
            return {length, false};
        }
        const Byte next = bytes[length];
        const bool allowed = length == 1 ? next >= low && next <= high : (next & 0xC0) == 0x80;
        if (!allowed) {
            return {length, false};
        }
    }
    return {continuations + 1, true};
}

// Replaces the ill-formed sequences of `text` from `from` on by U+FFFD.
void RepairUtf8(std::string& text, std::size_t from);

// Where a sequence that the end of `text` cuts short begins (the next piece of
// a text may complete it), or text.size() when the text ends whole.
std::size_t CutSequenceStart(std::string_view text);

} // namespace ombrelis::codec::detail
