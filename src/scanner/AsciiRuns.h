#pragma once

// Runs of ASCII bytes crossed many bytes at a time: sixteen with SSE2, a word
// otherwise (the codec's word tests). Most of a source tree is ASCII, and no
// ASCII byte is invisible, so only the bytes around non-ASCII ones need a look.

#include "codec/Bytes.h"

#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace ombrelis::scanner::detail {

using codec::detail::Byte;

// The first byte at or after `at` that is not ASCII, or `end`.
inline const Byte* FirstNonAscii(const Byte* at, const Byte* end)
{
#if defined(__SSE2__)
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const auto high = static_cast<unsigned>(_mm_movemask_epi8(bytes));
        if (high != 0) {
            return at + std::countr_zero(high);
        }
        at += 16;
    }
#endif
    while (end - at >= 8 && codec::detail::AllAscii8(at)) {
        at += 8;
    }
    while (at < end && *at < 0x80) {
        ++at;
    }
    return at;
}

struct LineBreaks
{
    std::int64_t count = 0;
    // The last line feed, or null when there is none.
    const Byte* last = nullptr;
};

// The line feeds in [at, end).
inline LineBreaks CountLineBreaks(const Byte* at, const Byte* end)
{
    LineBreaks breaks;
#if defined(__SSE2__)
    const __m128i lineFeeds = _mm_set1_epi8('\n');
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const auto found =
            static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(bytes, lineFeeds)));
        if (found != 0) {
            breaks.count += std::popcount(found);
            breaks.last = at + (31 - std::countl_zero(found));
        }
        at += 16;
    }
#endif
    for (; at < end; ++at) {
        if (*at == '\n') {
            ++breaks.count;
            breaks.last = at;
        }
    }
    return breaks;
}

} // namespace ombrelis::scanner::detail
