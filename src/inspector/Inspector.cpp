/*
 * Runs text through an InvisibleScanner and handles each character it hands back through Take.
 * Inspector passes every character to an optional observer, the message readers and the size
 * counter, and tallies hidden ones by kind. InvisibleCleaner copies each character's bytes to the
 * caller's string unless it is hidden and of a chosen kind.
 */
#include "inspector/Inspector.h"

#include <numeric>

namespace ombrelis::inspector {

std::int64_t Report::HiddenCount() const
{
    // Characters that are part of the text never reach a tally, so this sum counts only hidden
    // ones.
    return std::accumulate(
        kinds.begin(), kinds.end(), std::int64_t{0},
        [](std::int64_t sum, const KindTally& tally) { return sum + tally.count; });
}

void Inspector::Append(std::string_view textPiece)
{
    m_scanner.Append(textPiece, *this);
}

Report Inspector::Finish()
{
    // The scanner goes first so that held joiners, flag tags and cut bytes still reach Take before
    // the readers and sizes close.
    m_scanner.Finish(*this);
    m_readers.Finish();
    Report report;
    report.kinds = std::move(m_kinds);
    report.messages = m_readers.Messages();
    report.sizes = m_sizes.Finish();
    // Cleared after the move so the next text starts from empty tallies.
    m_kinds = {};
    m_readers = MessageReaders{};
    return report;
}

void Inspector::Take(const ScannedCharacter& character)
{
    if (m_observer != nullptr) {
        m_observer->Take(character);
    }
    // Every character counts toward the sizes, including hidden and malformed ones.
    m_sizes.Add(character.codePoint, character.size);
    m_readers.Take(character);
    if (character.Hidden()) {
        KindTally& tally = m_kinds[Index(*character.kind)];
        ++tally.count;
        // Only the first kKeptPositions positions are kept per kind, while the count keeps
        // growing.
        if (tally.firstPositions.size() < KindTally::kKeptPositions) {
            tally.firstPositions.push_back(character.index);
        }
    }
}

Report Inspect(std::string_view text)
{
    Inspector inspector;
    inspector.Append(text);
    return inspector.Finish();
}

void InvisibleCleaner::Append(std::string_view textPiece, std::string& cleaned)
{
    // Take writes through m_out, so m_out points at the caller's string only while this call runs.
    m_out = &cleaned;
    m_scanner.Append(textPiece, *this);
    m_out = nullptr;
}

void InvisibleCleaner::Finish(std::string& cleaned)
{
    m_out = &cleaned;
    m_scanner.Finish(*this);
    m_out = nullptr;
}

void InvisibleCleaner::Take(const ScannedCharacter& character)
{
    if (character.Hidden() && m_kinds.test(Index(*character.kind))) {
        ++m_removed;
        // If a kept malformed lead still lacks continuation bytes, the removal lets the next stray
        // continuation byte fuse with it.
        m_mayJoin = m_mayJoin || m_keptPrefixNeeds > 0;
        return;
    }
    // Bytes cut apart by the character just removed must not join into a new
    // one (a tag, say) behind the cleaner's back: a stray continuation byte
    // that would complete kept malformed bytes goes too.
    const bool strayContinuation =
        character.malformed && (static_cast<unsigned char>(character.bytes[0]) & 0xC0u) == 0x80u;
    if (m_mayJoin && strayContinuation) {
        ++m_removed;
        return;
    }
    m_mayJoin = false;
    KeepTrackOfPrefix(character);
    m_out->append(character.bytes.data(), character.size);
}

void InvisibleCleaner::KeepTrackOfPrefix(const ScannedCharacter& character)
{
    const auto byte = static_cast<unsigned char>(character.bytes[0]);
    if (!character.malformed) {
        m_keptPrefixNeeds = 0;
    } else if (byte >= 0xC2 && byte <= 0xF4) {
        // A lead byte fixes how many continuation bytes it lacks: E2 needs two, so E2 followed by
        // 82 leaves one.
        m_keptPrefixNeeds = byte < 0xE0 ? 1 : byte < 0xF0 ? 2 : 3;
    } else if ((byte & 0xC0u) == 0x80u && m_keptPrefixNeeds > 0) {
        --m_keptPrefixNeeds;
    } else {
        m_keptPrefixNeeds = 0;
    }
}

std::string StripInvisible(std::string_view text, KindSet kinds)
{
    InvisibleCleaner cleaner(kinds);
    std::string cleaned;
    // The output is never longer than the input, so one reservation is enough.
    cleaned.reserve(text.size());
    cleaner.Append(text, cleaned);
    cleaner.Finish(cleaned);
    return cleaned;
}

} // namespace ombrelis::inspector
