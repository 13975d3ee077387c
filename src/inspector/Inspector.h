#pragma once

// The inspector: every invisible character of a text by kind, the messages
// other tools hid in it, and what each platform will count. Texts are UTF-8
// bytes, read piece by piece in linear time; memory stays constant except for
// the messages kept. The one-shot functions are built on the streaming classes.

#include "inspector/HiddenMessages.h"
#include "inspector/InvisibleScanner.h"
#include "inspector/Kinds.h"
#include "inspector/TextSizes.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace ombrelis::inspector {

struct KindTally
{
    static constexpr std::size_t kKeptPositions = 5;

    std::int64_t count = 0;
    // The first positions, in code points.
    std::vector<std::int64_t> firstPositions;

    friend bool operator==(const KindTally&, const KindTally&) = default;
};

struct Report
{
    std::array<KindTally, kKindCount> kinds{};
    std::vector<HiddenMessage> messages;
    TextSizes sizes;

    const KindTally& Of(Kind kind) const { return kinds[Index(kind)]; }
    // Invisible characters counted, of every kind.
    std::int64_t HiddenCount() const;
};

class Inspector final : private CharacterSink
{
public:
    // `observer`, when given, sees every character as the inspector does (a
    // view that marks them reads the text in the same pass).
    explicit Inspector(CharacterSink* observer = nullptr) : m_observer(observer) {}

    void Append(std::string_view textPiece);
    // The report on the whole text; the inspector then starts a new text.
    Report Finish();

private:
    void Take(const ScannedCharacter& character) override;

    CharacterSink* m_observer;
    InvisibleScanner m_scanner;
    MessageReaders m_readers;
    SizeCounter m_sizes;
    std::array<KindTally, kKindCount> m_kinds{};
};

Report Inspect(std::string_view text);

// The text without the invisible characters of the chosen kinds, keeping those
// that are part of the text; every other byte, well-formed or not, stays,
// except a stray continuation byte that would join malformed bytes kept before
// a removed character into a new character.
class InvisibleCleaner final : private CharacterSink
{
public:
    explicit InvisibleCleaner(KindSet kinds) : m_kinds(kinds) {}

    void Append(std::string_view textPiece, std::string& cleaned);
    void Finish(std::string& cleaned);

    std::int64_t RemovedCount() const { return m_removed; }

private:
    void Take(const ScannedCharacter& character) override;

    KindSet m_kinds;
    InvisibleScanner m_scanner;
    std::string* m_out = nullptr;
    std::int64_t m_removed = 0;
    void KeepTrackOfPrefix(const ScannedCharacter& character);

    // Continuation bytes that would complete the malformed bytes kept last.
    int m_keptPrefixNeeds = 0;
    // Such bytes were kept, and a character was removed since.
    bool m_mayJoin = false;
};

std::string StripInvisible(std::string_view text, KindSet kinds);

} // namespace ombrelis::inspector
