#include "inspector/InvisibleScanner.h"

#include "inspector/Utf8.h"

#include <algorithm>
#include <unicode/uchar.h>
#include <unicode/uscript.h>

namespace ombrelis::inspector {
namespace {

constexpr char32_t kBlackFlag = 0x1F3F4;
constexpr char32_t kCancelTag = 0xE007F;
constexpr char32_t kZeroWidthNonJoiner = 0x200C;
constexpr char32_t kZeroWidthJoiner = 0x200D;
constexpr char32_t kByteOrderMark = 0xFEFF;

bool HasProperty(char32_t c, UProperty property)
{
    return u_hasBinaryProperty(static_cast<UChar32>(c), property) != 0;
}

bool IsPresentationSelector(char32_t c)
{
    return c == 0xFE0E || c == 0xFE0F;
}

bool IsSkinToneModifier(char32_t c)
{
    return c >= 0x1F3FB && c <= 0x1F3FF;
}

bool IsFlagTag(char32_t c)
{
    return (c >= 0xE0030 && c <= 0xE0039) || (c >= 0xE0061 && c <= 0xE007A);
}

// Scripts whose words keep ZWJ and ZWNJ (Arabic, Indic, ...): any real script
// but those that never join letters.
bool IsJoiningScript(UScriptCode script)
{
    switch (script) {
    case USCRIPT_LATIN:
    case USCRIPT_GREEK:
    case USCRIPT_CYRILLIC:
    case USCRIPT_COMMON:
    case USCRIPT_INHERITED:
    case USCRIPT_UNKNOWN:
        return false;
    default:
        return script > USCRIPT_INVALID_CODE;
    }
}

// A letter or mark of a joining script; a mark shared by several scripts (an
// Arabic vowel sign) counts by its script extensions.
bool IsJoiningLetterOrMark(char32_t c, bool marksToo)
{
    const auto cp = static_cast<UChar32>(c);
    const std::uint32_t mask = U_GET_GC_MASK(cp);
    const bool letter = (mask & U_GC_L_MASK) != 0;
    const bool mark = (mask & U_GC_M_MASK) != 0;
    if (!letter && !(marksToo && mark)) {
        return false;
    }
    std::array<UScriptCode, 16> scripts{};
    UErrorCode status = U_ZERO_ERROR;
    const int count =
        uscript_getScriptExtensions(cp, scripts.data(), static_cast<int>(scripts.size()), &status);
    if (U_FAILURE(status)) {
        return false;
    }
    for (int i = 0; i < count; ++i) {
        if (IsJoiningScript(scripts[static_cast<std::size_t>(i)])) {
            return true;
        }
    }
    return false;
}

// A decoded character with its bytes, which start at BYTES. A character is at
// most four bytes: the bound is spelt out for the optimiser, which cannot see
// it through the decoder and would warn of a copy past the array.
ScannedCharacter ScannedFrom(const DecodedCharacter& decoded, const unsigned char* bytes)
{
    ScannedCharacter character;
    character.codePoint = decoded.codePoint;
    character.malformed = decoded.status == DecodeStatus::Malformed;
    const std::size_t size = std::min(decoded.size, character.bytes.size());
    character.size = static_cast<std::uint8_t>(size);
    std::copy_n(bytes, size, character.bytes.begin());
    return character;
}

} // namespace

void InvisibleScanner::Append(std::string_view textPiece, CharacterSink& sink)
{
    const auto* at = reinterpret_cast<const unsigned char*>(textPiece.data());
    const auto* const end = at + textPiece.size();
    // Complete a character cut by the previous piece, one byte at a time.
    std::size_t taken = 0;
    while (m_cutCount > 0) {
        const DecodedCharacter decoded = DecodeUtf8(m_cut.data(), m_cut.data() + m_cutCount);
        if (decoded.status == DecodeStatus::NeedMore) {
            if (at == end) {
                return;
            }
            m_cut[m_cutCount++] = *at++;
            ++taken;
            continue;
        }
        const ScannedCharacter character = ScannedFrom(decoded, m_cut.data());
        // Bytes after a malformed lead are read again: those of this piece from
        // the piece, the older ones from the cut.
        const std::size_t unread = m_cutCount - decoded.size;
        if (unread <= taken) {
            at -= unread;
            m_cutCount = 0;
        } else {
            std::copy_n(m_cut.begin() + static_cast<std::ptrdiff_t>(decoded.size), unread - taken,
                        m_cut.begin());
            m_cutCount = unread - taken;
            at -= taken;
        }
        taken = 0;
        Arrive(character, sink);
    }
    Decode(at, end, sink);
}

void InvisibleScanner::Decode(const unsigned char* at, const unsigned char* end,
                              CharacterSink& sink)
{
    while (at < end) {
        const DecodedCharacter decoded = DecodeUtf8(at, end);
        if (decoded.status == DecodeStatus::NeedMore) {
            m_cutCount = static_cast<std::size_t>(end - at);
            std::copy(at, end, m_cut.begin());
            return;
        }
        const ScannedCharacter character = ScannedFrom(decoded, at);
        at += decoded.size;
        Arrive(character, sink);
    }
}

void InvisibleScanner::Finish(CharacterSink& sink)
{
    // A cut character at the very end is malformed, byte by byte.
    for (std::size_t i = 0; i < m_cutCount; ++i) {
        ScannedCharacter character;
        character.codePoint = kReplacementCharacter;
        character.malformed = true;
        character.size = 1;
        character.bytes[0] = static_cast<char>(m_cut[i]);
        Arrive(character, sink);
    }
    m_cutCount = 0;
    SettleJoiner(std::nullopt, sink);
    SettleFlag(false, sink);
    *this = InvisibleScanner{};
}

void InvisibleScanner::Arrive(ScannedCharacter character, CharacterSink& sink)
{
    character.index = m_index++;
    const char32_t c = character.codePoint;
    const bool wellFormed = !character.malformed;
    if (m_afterBlackFlag) {
        if (wellFormed && IsFlagTag(c) && m_flagTags.size() < kMaxFlagTags) {
            Classify(character);
            m_flagTags.push_back(character);
            return;
        }
        if (wellFormed && c == kCancelTag && !m_flagTags.empty()) {
            Classify(character);
            m_flagTags.push_back(character);
            SettleFlag(true, sink);
            return;
        }
        SettleFlag(false, sink);
    }
    SettleJoiner(wellFormed ? std::optional<char32_t>(c) : std::nullopt, sink);
    if (!wellFormed) {
        Emit(character, sink);
        return;
    }
    // After the held joiner is handed on, so a selector sees what truly precedes it.
    Classify(character);
    if (c == kZeroWidthJoiner || c == kZeroWidthNonJoiner) {
        m_joiner = character;
        return;
    }
    Emit(character, sink);
    m_afterBlackFlag = c == kBlackFlag;
}

void InvisibleScanner::Classify(ScannedCharacter& character) const
{
    const char32_t c = character.codePoint;
    character.kind = KindOf(c);
    if (!character.kind) {
        return;
    }
    if (IsPresentationSelector(c)) {
        character.partOfText = m_hasPrevious && HasProperty(m_previous, UCHAR_EMOJI);
    } else if (c == kByteOrderMark) {
        character.partOfText = character.index == 0;
    }
}

void InvisibleScanner::SettleJoiner(std::optional<char32_t> next, CharacterSink& sink)
{
    if (!m_joiner) {
        return;
    }
    ScannedCharacter joiner = *m_joiner;
    m_joiner.reset();
    if (next && m_hasPrevious) {
        const bool inEmoji = joiner.codePoint == kZeroWidthJoiner &&
                             HasProperty(m_previousEmojiCore, UCHAR_EXTENDED_PICTOGRAPHIC) &&
                             HasProperty(*next, UCHAR_EXTENDED_PICTOGRAPHIC);
        const bool inWord =
            IsJoiningLetterOrMark(m_previous, true) && IsJoiningLetterOrMark(*next, false);
        joiner.partOfText = inEmoji || inWord;
    }
    Emit(joiner, sink);
}

void InvisibleScanner::SettleFlag(bool closed, CharacterSink& sink)
{
    m_afterBlackFlag = false;
    for (ScannedCharacter& tag : m_flagTags) {
        tag.partOfText = closed;
        Emit(tag, sink);
    }
    m_flagTags.clear();
}

void InvisibleScanner::Emit(const ScannedCharacter& character, CharacterSink& sink)
{
    sink.Take(character);
    const char32_t c = character.malformed ? kReplacementCharacter : character.codePoint;
    m_previous = c;
    m_hasPrevious = true;
    if (!IsPresentationSelector(c) && !IsSkinToneModifier(c)) {
        m_previousEmojiCore = c;
    }
}

} // namespace ombrelis::inspector
