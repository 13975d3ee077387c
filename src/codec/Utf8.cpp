/*
 * Checks and repairs UTF-8 with SequenceAt. FirstIllFormed walks the text, moving eight bytes at a
 * time over pure ASCII runs, and stops at the first ill-formed sequence. RepairUtf8 leaves the
 * well-formed prefix in place, rebuilds only what follows, and puts U+FFFD for each maximal
 * ill-formed subpart. CutSequenceStart tells a sequence merely cut by the end of a piece apart
 * from bad bytes, so a caller can hold it for the next piece.
 */
#include "codec/Utf8.h"

#include "codec/Codec.h"

#include <algorithm>

namespace ombrelis::codec {
namespace detail {
namespace {

// U+FFFD encoded as UTF-8.
constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Offset of the first ill-formed sequence, or text.size().
std::size_t FirstIllFormed(std::string_view text)
{
    const Byte* const begin = AsBytes(text);
    const Byte* const end = begin + text.size();
    const Byte* at = begin;
    while (at < end) {
        if (end - at >= 8 && AllAscii8(at)) {
            at += 8;
            continue;
        }
        const Utf8Sequence sequence = SequenceAt(at, end);
        if (!sequence.wellFormed) {
            return static_cast<std::size_t>(at - begin);
        }
        at += sequence.length;
    }
    return text.size();
}

} // namespace

void RepairUtf8(std::string& text, std::size_t from)
{
    const std::size_t firstBad = from + FirstIllFormed(std::string_view(text).substr(from));
    if (firstBad == text.size()) {
        return;
    }
    // The rest is copied out before the resize, because the string is rebuilt in place from that
    // copy.
    const std::string rest = text.substr(firstBad);
    text.resize(firstBad);
    const Byte* const end = AsBytes(rest) + rest.size();
    for (const Byte* at = AsBytes(rest); at < end;) {
        const Utf8Sequence sequence = SequenceAt(at, end);
        if (sequence.wellFormed) {
            text.append(reinterpret_cast<const char*>(at), sequence.length);
        } else {
            // One U+FFFD per maximal subpart. E2 82 41 gives U+FFFD for E2 82 and then keeps 'A',
            // since SequenceAt stops at the 41.
            text.append(kReplacementCharacter);
        }
        at += sequence.length;
    }
}

// Looks back at most three bytes for a lead byte. For "a" E2 82, the lead E2 is two bytes back,
// and SequenceAt ends at the end of the text, still unfinished, so the result is 1. If an ASCII
// byte or a complete sequence ends the text, the result is text.size().
std::size_t CutSequenceStart(std::string_view text)
{
    const Byte* const end = AsBytes(text) + text.size();
    const std::size_t reach = std::min<std::size_t>(text.size(), 3);
    for (std::size_t back = 1; back <= reach; ++back) {
        const Byte* const lead = end - back;
        if ((*lead & 0xC0) == 0x80) {
            continue;
        }
        // The sequence must run right up to the end. An ill-formed subpart that ends earlier is
        // bad data, not a cut, and the lead must not be ASCII.
        if (*lead >= 0xC0 && lead + SequenceAt(lead, end).length == end &&
            !SequenceAt(lead, end).wellFormed) {
            return text.size() - back;
        }
        break;
    }
    return text.size();
}

} // namespace detail

bool IsWellFormedUtf8(std::string_view text)
{
    return detail::FirstIllFormed(text) == text.size();
}

} // namespace ombrelis::codec
