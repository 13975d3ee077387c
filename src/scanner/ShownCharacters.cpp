/*
 * Builds the table of leading-byte pairs whose characters surely show, and uses it to cross runs
 * of such characters and to count characters fast. The constructor encodes every non-surrogate
 * code point from U+0080 to U+3FFFF and marks its first two UTF-8 bytes as used. It then unmarks
 * every pair that starts some code point of an invisible kind. FindShownRun alternates ASCII
 * stretches with table lookups until it meets a character that is not shown.
 */
#include "scanner/ShownCharacters.h"

#include "inspector/Kinds.h"
#include "scanner/AsciiRuns.h"

#include <bit>

namespace ombrelis::scanner::detail {
namespace {

// The plane of the supplementary characters the table covers; the planes
// above (private use, tags, unassigned) always go through the inspector.
constexpr char32_t kLastTabled = 0x3FFFF;

struct LeadingBytes
{
    std::size_t lead = 0;
    std::size_t second = 0;
};

LeadingBytes LeadingBytesOf(char32_t c)
{
    if (c < 0x800) {
        // Only the first two bytes are returned: U+00E9 gives C3 A9, which is table cell
        // [3][0x29].
        return {0xC0 | (c >> 6), 0x80 | (c & 0x3F)};
    }
    if (c < 0x10000) {
        return {0xE0 | (c >> 12), 0x80 | ((c >> 6) & 0x3F)};
    }
    return {0xF0 | (c >> 18), 0x80 | ((c >> 12) & 0x3F)};
}

} // namespace

const ShownCharacters& ShownCharacters::Table()
{
    static const ShownCharacters table;
    return table;
}

ShownCharacters::ShownCharacters()
{
    std::array<std::array<bool, 64>, 64> invisible{};
    // Pairs that no tabled code point reaches stay false: the overlong C0 and C1, E0 80..9F, the
    // surrogates' ED A0..BF, F0 80..8F, and leads F1 and above.
    for (char32_t c = 0x80; c <= kLastTabled; ++c) {
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        const LeadingBytes bytes = LeadingBytesOf(c);
        const std::size_t lead = bytes.lead - 0xC0;
        const std::size_t second = bytes.second - 0x80;
        m_shown[lead][second] = true;
        invisible[lead][second] = invisible[lead][second] || inspector::KindOf(c).has_value();
    }
    for (std::size_t lead = 0; lead < 64; ++lead) {
        for (std::size_t second = 0; second < 64; ++second) {
            m_shown[lead][second] = m_shown[lead][second] && !invisible[lead][second];
        }
    }
    // The emoji plane (U+1F000..U+1FFFF) goes through the inspector: whether a
    // joiner belongs to an emoji sequence depends on the emoji before its skin-tone
    // modifiers, further back than the character before the joiner.
    const LeadingBytes emoji = LeadingBytesOf(0x1F000);
    // The pair F0 9F starts exactly U+1F000..U+1FFFF.
    m_shown[emoji.lead - 0xC0][emoji.second - 0x80] = false;
}

ShownRun FindShownRun(const Byte* at, const Byte* end)
{
    const ShownCharacters& table = ShownCharacters::Table();
    // A run may be empty: end stays at `at` and last stays null when the first character is not
    // shown.
    ShownRun run{at, nullptr, 0};
    while (run.end < end) {
        if (*run.end < 0x80) {
            const Byte* const nonAscii = FirstNonAscii(run.end, end);
            run.characters += static_cast<std::size_t>(nonAscii - run.end);
            run.last = nonAscii - 1;
            run.end = nonAscii;
            continue;
        }
        const std::size_t length = table.Length(run.end, end);
        if (length == 0) {
            break;
        }
        ++run.characters;
        run.last = run.end;
        run.end += length;
    }
    return run;
}

std::size_t CountCharacterStarts(const Byte* at, const Byte* end)
{
    std::size_t starts = 0;
#if defined(__SSE2__)
    const __m128i high = _mm_set1_epi8(static_cast<char>(0xC0));
    const __m128i continuation = _mm_set1_epi8(static_cast<char>(0x80));
    while (end - at >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const auto following = static_cast<unsigned>(
            _mm_movemask_epi8(_mm_cmpeq_epi8(_mm_and_si128(bytes, high), continuation)));
        starts += static_cast<std::size_t>(16 - std::popcount(following));
        at += 16;
    }
#endif
    for (; at < end; ++at) {
        starts += (*at & 0xC0) != 0x80 ? 1 : 0;
    }
    return starts;
}

} // namespace ombrelis::scanner::detail
