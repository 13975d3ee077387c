#pragma once

// How long a text counts where it will be posted, measured as it streams by.
//
// - Graphemes: extended grapheme clusters by the rules of Unicode's text
//   segmentation (selectors and tags are Extend, so they join the character
//   before them). The segmenter keeps a few flags, never the text, so the count
//   does not depend on where the pieces are cut. Indic conjuncts stay whole, as
//   ICU's own segmentation keeps them.
// - X's weighted length: code points in 0-4351, 8192-8205, 8208-8223 and
//   8242-8247 weigh 1, all others 2; an emoji sequence weighs 2 whatever its
//   length; a word that starts with "http://" or "https://" weighs 23.
// - SMS: GSM-7 when every character is in the GSM 03.38 basic or extension
//   table (an extension character takes two septets), 160 septets in one
//   segment or 153 a segment; otherwise UCS-2, 70 units in one segment or 67 a
//   segment, a surrogate pair never split.

#include <cstdint>
#include <string>

namespace ombrelis::inspector {

inline constexpr std::int64_t kXLimit = 280;
inline constexpr std::int64_t kBlueskyGraphemeLimit = 300;
inline constexpr std::int64_t kBlueskyByteLimit = 3000;

struct TextSizes
{
    std::int64_t codePoints = 0;
    std::int64_t utf8Bytes = 0;
    std::int64_t utf16Units = 0;
    std::int64_t graphemes = 0;
    std::int64_t xWeighted = 0;
    std::int64_t smsSegments = 0;

    friend bool operator==(const TextSizes&, const TextSizes&) = default;
};

// Finds the boundaries of extended grapheme clusters, one code point at a time.
class GraphemeSegmenter
{
public:
    // Whether a cluster starts at `codePoint` (true for the first one).
    bool StartsCluster(char32_t codePoint);

private:
    int m_previous = -1;
    // After an Extended_Pictographic character and its Extend characters.
    bool m_inPictographic = false;
    // After such a sequence and a ZWJ: a pictographic character joins it.
    bool m_joinerAfterPictographic = false;
    enum class Conjunct
    {
        None,
        AfterConsonant,
        AfterLinker,
    };
    // An Indic consonant, then its marks, then perhaps a virama.
    Conjunct m_conjunct = Conjunct::None;
    // Regional indicators met in a row.
    std::int64_t m_regionalIndicators = 0;
};

class SizeCounter
{
public:
    // `byteCount` is the character's size in the text (1 for a malformed byte,
    // which counts as U+FFFD).
    void Add(char32_t codePoint, int byteCount);
    // The sizes of the whole text; the counter then starts a new text.
    TextSizes Finish();

private:
    void EndCluster();
    void EndWord();

    TextSizes m_sizes;
    GraphemeSegmenter m_segmenter;

    // The cluster being read, for X.
    bool m_inCluster = false;
    char32_t m_clusterBase = 0;
    bool m_clusterIsEmoji = false;
    bool m_clusterHasKeycap = false;
    std::int64_t m_clusterWeight = 0;
    std::int64_t m_clusterOutsideEmojiWeight = 0;
    // The word being read, which may be a link.
    std::int64_t m_wordWeight = 0;
    std::string m_wordStart;
    bool m_inWord = false;

    std::int64_t m_septets = 0;
    bool m_allGsm = true;
    std::int64_t m_ucs2Segments = 1;
    std::int64_t m_ucs2SegmentFill = 0;
};

} // namespace ombrelis::inspector
