/*
 * Measures a text, fed one character at a time, as several counters see it. SizeCounter::Add
 * updates the code point, UTF-8 and UTF-16 counts and asks GraphemeSegmenter whether the character
 * opens a cluster. Finished clusters are weighed into the current word or the total. Add also
 * tracks GSM-7 septets and UCS-2 segment fill. Finish closes the last cluster and word, derives
 * the SMS segment count and resets the counter.
 */
#include "inspector/TextSizes.h"

#include <algorithm>
#include <array>
#include <unicode/uchar.h>

namespace ombrelis::inspector {
namespace {

// A word that starts as a link weighs this much in xWeighted, whatever its length.
constexpr std::int64_t kXLinkWeight = 23;
// "https://" and one more character.
constexpr std::size_t kLinkPrefixLength = 9;
constexpr std::int64_t kXEmojiWeight = 2;
// A text wholly in GSM-7 fits one message up to 160 septets; beyond that, each segment holds 153.
constexpr std::int64_t kGsmSingleSeptets = 160;
constexpr std::int64_t kGsmSegmentSeptets = 153;
constexpr std::int64_t kUcs2SingleUnits = 70;
constexpr std::int64_t kUcs2SegmentUnits = 67;
constexpr char32_t kKeycap = 0x20E3;

// GSM 03.38 basic characters outside ASCII; the extension table, two septets each.
constexpr std::u32string_view kGsmBasicOutsideAscii = U"£¥èéùìòÇØøÅåΔΦΓΛΩΠΨΣΘΞÆæßÉ¤¡ÄÖÑÜ§¿äöñüà";
constexpr std::u32string_view kGsmExtension = U"\f^{}\\[~]|€";

// Septets that `c` takes in GSM-7, 0 when it has no place there.
int GsmSeptets(char32_t c)
{
    if (kGsmExtension.find(c) != std::u32string_view::npos) {
        return 2;
    }
    if (c == '\n' || c == '\r') {
        return 1;
    }
    if (c >= 0x20 && c < 0x7F) {
        return c == '`' ? 0 : 1; // the one printable ASCII character GSM lacks
    }
    return kGsmBasicOutsideAscii.find(c) != std::u32string_view::npos ? 1 : 0;
}

std::int64_t XWeight(char32_t c)
{
    const bool light = c <= 4351 || (c >= 8192 && c <= 8205) || (c >= 8208 && c <= 8223) ||
                       (c >= 8242 && c <= 8247);
    return light ? 1 : 2;
}

int GraphemeBreakOf(char32_t c)
{
    // ASCII is answered without a property lookup: CR and LF have their own classes, and the other
    // C0 controls and DEL are Control.
    if (c < 0x80) {
        if (c == '\r') {
            return U_GCB_CR;
        }
        if (c == '\n') {
            return U_GCB_LF;
        }
        return c < 0x20 || c == 0x7F ? U_GCB_CONTROL : U_GCB_OTHER;
    }
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
}

bool IsPictographic(char32_t c)
{
    return c >= 0xA9 && u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_EXTENDED_PICTOGRAPHIC);
}

// Indic conjuncts (a consonant, a virama, a consonant) stay one cluster, in the
// six scripts whose virama links consonants.
bool IsConjunctLinker(char32_t c)
{
    return c == 0x094D || c == 0x09CD || c == 0x0ACD || c == 0x0B4D || c == 0x0C4D || c == 0x0D4D;
}

bool IsConjunctConsonant(char32_t c)
{
    const bool linkingScript = (c >= 0x0900 && c <= 0x09FF) || (c >= 0x0A80 && c <= 0x0B7F) ||
                               (c >= 0x0C00 && c <= 0x0C7F) || (c >= 0x0D00 && c <= 0x0D7F);
    return linkingScript &&
           u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_INDIC_SYLLABIC_CATEGORY) ==
               U_INSC_CONSONANT;
}

bool IsControlLike(int breakClass)
{
    return breakClass == U_GCB_CONTROL || breakClass == U_GCB_CR || breakClass == U_GCB_LF;
}

// Whether `c` belongs to the emoji sequence that `base` starts.
bool ExtendsEmoji(char32_t base, char32_t c)
{
    // Selectors, the keycap, skin tones, ZWJ, further pictographs and regional indicators extend
    // any emoji; tag characters extend only a black flag.
    return c == 0xFE0E || c == 0xFE0F || c == kKeycap || (c >= 0x1F3FB && c <= 0x1F3FF) ||
           c == 0x200D || IsPictographic(c) || (c >= 0x1F1E6 && c <= 0x1F1FF) ||
           (base == 0x1F3F4 && c >= 0xE0020 && c <= 0xE007F);
}

char LowerAscii(char32_t c)
{
    if (c >= 'A' && c <= 'Z') {
        return static_cast<char>(c - 'A' + 'a');
    }
    return c < 0x80 ? static_cast<char>(c) : '\x7F';
}

} // namespace

bool GraphemeSegmenter::StartsCluster(char32_t c)
{
    const int current = GraphemeBreakOf(c);
    const bool pictographic = IsPictographic(c);
    const int previous = m_previous;
    bool starts = true;
    if (previous < 0) {
        starts = true;
    } else if (previous == U_GCB_CR && current == U_GCB_LF) {
        starts = false;
    } else if (IsControlLike(previous) || IsControlLike(current)) {
        starts = true;
    } else if (previous == U_GCB_L && (current == U_GCB_L || current == U_GCB_V ||
                                       current == U_GCB_LV || current == U_GCB_LVT)) {
        // Hangul jamo stay together as one syllable: L before L, V, LV or LVT; LV or V before V or
        // T; LVT or T before T.
        starts = false;
    } else if ((previous == U_GCB_LV || previous == U_GCB_V) &&
               (current == U_GCB_V || current == U_GCB_T)) {
        starts = false;
    } else if ((previous == U_GCB_LVT || previous == U_GCB_T) && current == U_GCB_T) {
        starts = false;
    } else if (current == U_GCB_EXTEND || current == U_GCB_ZWJ || current == U_GCB_SPACING_MARK ||
               previous == U_GCB_PREPEND) {
        // Extenders, ZWJ and spacing marks join what precedes them, and a prepend character joins
        // what follows it.
        starts = false;
    } else if (m_conjunct == Conjunct::AfterLinker && IsConjunctConsonant(c)) {
        // A consonant after a consonant and a virama (extenders allowed between) continues the
        // conjunct, so consonant, virama, consonant is one cluster.
        starts = false;
    } else if (previous == U_GCB_ZWJ && m_joinerAfterPictographic && pictographic) {
        // A pictograph after a ZWJ that itself followed a pictograph (extenders allowed between)
        // joins the emoji sequence.
        starts = false;
    } else if (previous == U_GCB_REGIONAL_INDICATOR && current == U_GCB_REGIONAL_INDICATOR &&
               m_regionalIndicators % 2 == 1) {
        // Regional indicators pair off: with three in a row, the second joins the first, and the
        // third (two before it, an even count) opens a new flag.
        starts = false;
    }

    // State updates come after the decision so each rule sees only earlier characters;
    // m_inPictographic survives Extend, so a skin tone between a pictograph and a ZWJ still
    // counts.
    m_joinerAfterPictographic = current == U_GCB_ZWJ && m_inPictographic;
    if (pictographic) {
        m_inPictographic = true;
    } else if (current != U_GCB_EXTEND) {
        m_inPictographic = false;
    }
    if (IsConjunctConsonant(c)) {
        m_conjunct = Conjunct::AfterConsonant;
    } else if (m_conjunct != Conjunct::None && IsConjunctLinker(c)) {
        m_conjunct = Conjunct::AfterLinker;
    } else if (current != U_GCB_EXTEND && current != U_GCB_ZWJ) {
        m_conjunct = Conjunct::None;
    }
    m_regionalIndicators = current == U_GCB_REGIONAL_INDICATOR ? m_regionalIndicators + 1 : 0;
    m_previous = current;
    return starts;
}

void SizeCounter::Add(char32_t c, int byteCount)
{
    ++m_sizes.codePoints;
    m_sizes.utf8Bytes += byteCount;
    const int units = c > 0xFFFF ? 2 : 1;
    m_sizes.utf16Units += units;

    if (m_segmenter.StartsCluster(c)) {
        ++m_sizes.graphemes;
        EndCluster();
        m_inCluster = true;
        m_clusterBase = c;
        m_clusterHasKeycap = false;
        // A cluster is an emoji when its base is pictographic or a regional indicator; a keycap
        // can still make it one in EndCluster.
        m_clusterIsEmoji = IsPictographic(c) || (c >= 0x1F1E6 && c <= 0x1F1FF);
        m_clusterWeight = 0;
        m_clusterOutsideEmojiWeight = 0;
        // Whitespace ends the current word, and its own cluster then weighs straight into the
        // total.
        if (u_isUWhiteSpace(static_cast<UChar32>(c)) != 0) {
            EndWord();
        } else {
            m_inWord = true;
        }
    } else if (!ExtendsEmoji(m_clusterBase, c)) {
        m_clusterOutsideEmojiWeight += XWeight(c);
    }
    m_clusterHasKeycap = m_clusterHasKeycap || c == kKeycap;
    m_clusterWeight += XWeight(c);
    // Only the first kLinkPrefixLength characters of a word, lowered, are kept to test for a link.
    if (m_inWord && m_wordStart.size() < kLinkPrefixLength) {
        m_wordStart += LowerAscii(c);
    }

    const int septets = GsmSeptets(c);
    // One character without a GSM-7 septet sends the whole text to UCS-2.
    m_allGsm = m_allGsm && septets > 0;
    m_septets += septets;
    // A character that would overflow the 67-unit segment opens a new one, so a surrogate pair
    // never splits: at 66 units, a 2-unit character starts the next segment.
    if (m_ucs2SegmentFill + units > kUcs2SegmentUnits) {
        ++m_ucs2Segments;
        m_ucs2SegmentFill = 0;
    }
    m_ucs2SegmentFill += units;
}

void SizeCounter::EndCluster()
{
    if (!m_inCluster) {
        return;
    }
    m_inCluster = false;
    // A keycap (a digit, '#' or '*' with U+20E3) is an emoji sequence too.
    const bool emoji =
        m_clusterIsEmoji || (m_clusterHasKeycap &&
                             u_hasBinaryProperty(static_cast<UChar32>(m_clusterBase), UCHAR_EMOJI));
    // An emoji cluster weighs 2 plus whatever does not extend the emoji, so pictographs joined by
    // ZWJs weigh 2 in all.
    const std::int64_t weight =
        emoji ? kXEmojiWeight + m_clusterOutsideEmojiWeight : m_clusterWeight;
    if (m_inWord) {
        m_wordWeight += weight;
    } else {
        m_sizes.xWeighted += weight;
    }
}

void SizeCounter::EndWord()
{
    if (!m_inWord) {
        return;
    }
    const bool link = (m_wordStart.starts_with("http://") && m_wordStart.size() > 7) ||
                      (m_wordStart.starts_with("https://") && m_wordStart.size() > 8);
    m_sizes.xWeighted += link ? kXLinkWeight : m_wordWeight;
    m_inWord = false;
    m_wordWeight = 0;
    m_wordStart.clear();
}

TextSizes SizeCounter::Finish()
{
    // The cluster closes first so its weight lands in the word before the word is weighed.
    EndCluster();
    EndWord();
    TextSizes sizes = m_sizes;
    if (m_allGsm) {
        // For example, 161 septets give (161 + 152) / 153 = 2 segments.
        sizes.smsSegments = m_septets <= kGsmSingleSeptets
                                ? 1
                                : (m_septets + kGsmSegmentSeptets - 1) / kGsmSegmentSeptets;
    } else {
        sizes.smsSegments = sizes.utf16Units <= kUcs2SingleUnits ? 1 : m_ucs2Segments;
    }
    *this = SizeCounter{};
    return sizes;
}

} // namespace ombrelis::inspector
