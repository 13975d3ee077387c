// Lengths in code points, the unit of every length the user sees, and the
// capacity of a cover.

#include "codec/Codec.h"
#include "codec/Utf8.h"

#include <algorithm>

namespace ombrelis::codec {

using namespace detail;

namespace {

// Counts the code points of [at, end) as CountCodePoints does, stopping before
// a sequence that the end cuts short (a following piece may complete it).
const Byte* CountWholeCharacters(const Byte* at, const Byte* end, std::int64_t& count)
{
    while (at < end) {
        if (end - at >= 8 && AllAscii8(at)) {
            at += 8;
            count += 8;
            continue;
        }
        const Utf8Sequence sequence = SequenceAt(at, end);
        if (!sequence.wellFormed && *at >= 0xC2 && *at <= 0xF4 && at + sequence.length == end) {
            return at;
        }
        at += sequence.wellFormed ? sequence.length : 1;
        ++count;
    }
    return at;
}

} // namespace

std::int64_t CountCodePoints(std::string_view utf8)
{
    CodePointCounter counter;
    counter.Append(utf8);
    return counter.Finish();
}

std::int64_t MaxHiddenMessageSize(std::int64_t coverLength)
{
    if (coverLength <= 0) {
        return 0;
    }
    return static_cast<std::int64_t>((static_cast<double>(coverLength) / 4.0) * 3.0);
}

// ---- CodePointCounter ---------------------------------------------------------------

void CodePointCounter::Append(std::string_view textPiece)
{
    const std::size_t seamBytes = CountSeam(textPiece);
    if (m_cutCount > 0) {
        return; // the whole piece completed nothing yet
    }
    const Byte* const begin = AsBytes(textPiece) + seamBytes;
    const Byte* const end = AsBytes(textPiece) + textPiece.size();
    const Byte* const stop = CountWholeCharacters(begin, end, m_count);
    m_cutCount = static_cast<std::size_t>(end - stop);
    std::copy(stop, end, m_cut.begin());
}

// Counts the characters that begin in the bytes held from the previous piece;
// returns how many bytes of this piece they took.
std::size_t CodePointCounter::CountSeam(std::string_view textPiece)
{
    if (m_cutCount == 0) {
        return 0;
    }
    std::array<Byte, 6> seam{};
    std::copy_n(m_cut.begin(), m_cutCount, seam.begin());
    const std::size_t taken = std::min<std::size_t>(3, textPiece.size());
    std::copy_n(AsBytes(textPiece), taken, seam.begin() + static_cast<std::ptrdiff_t>(m_cutCount));
    const Byte* const held = seam.data() + m_cutCount;
    const Byte* const end = held + taken;
    const Byte* at = seam.data();
    m_cutCount = 0;
    while (at < held) {
        const Utf8Sequence sequence = SequenceAt(at, end);
        if (!sequence.wellFormed && *at >= 0xC2 && *at <= 0xF4 && at + sequence.length == end &&
            taken == textPiece.size()) {
            m_cutCount = static_cast<std::size_t>(end - at);
            std::copy(at, end, m_cut.begin());
            return taken;
        }
        at += sequence.wellFormed ? sequence.length : 1;
        ++m_count;
    }
    return static_cast<std::size_t>(at - held);
}

std::int64_t CodePointCounter::Finish()
{
    // Each byte of a sequence cut by the end of the text counts as one.
    const std::int64_t count = m_count + static_cast<std::int64_t>(m_cutCount);
    *this = CodePointCounter();
    return count;
}

} // namespace ombrelis::codec
