#pragma once

// Reads a UTF-8 text piece by piece and hands each character on, in order,
// with its kind and whether it is part of the text. A character is handed on
// once what follows it can no longer change that answer: a joiner waits for the
// next character, the tags after a black flag wait for the cancel tag that
// closes a subdivision flag (at most kMaxFlagTags of them). Memory stays
// constant whatever the text.

#include "inspector/Kinds.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace ombrelis::inspector {

struct ScannedCharacter
{
    // U+FFFD for a byte that starts no well-formed character.
    char32_t codePoint = 0;
    // The character's own bytes, passed on unchanged by the cleaner.
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;
    bool malformed = false;
    // Position in the text, in code points (a malformed byte counts as one).
    std::int64_t index = 0;
    std::optional<Kind> kind;
    // An invisible character that belongs to the text (an emoji's presentation
    // selector, a joiner inside an emoji or a Persian word, a flag's tags, a
    // leading byte-order mark): never counted, never stripped.
    bool partOfText = false;

    std::string_view Bytes() const { return {bytes.data(), size}; }
    // Counted and strippable.
    bool Hidden() const { return kind.has_value() && !partOfText; }
};

class CharacterSink
{
public:
    virtual ~CharacterSink() = default;
    virtual void Take(const ScannedCharacter& character) = 0;
};

class InvisibleScanner
{
public:
    static constexpr std::size_t kMaxFlagTags = 32;

    void Append(std::string_view textPiece, CharacterSink& sink);
    // Hands on what is still held; the scanner then starts a new text.
    void Finish(CharacterSink& sink);

private:
    void Decode(const unsigned char* at, const unsigned char* end, CharacterSink& sink);
    void Arrive(ScannedCharacter character, CharacterSink& sink);
    void Emit(const ScannedCharacter& character, CharacterSink& sink);
    void SettleFlag(bool closed, CharacterSink& sink);
    void SettleJoiner(std::optional<char32_t> next, CharacterSink& sink);
    void Classify(ScannedCharacter& character) const;

    std::int64_t m_index = 0;
    // The start of a character cut by the end of the previous piece.
    std::array<unsigned char, 4> m_cut{};
    std::size_t m_cutCount = 0;
    // The last character handed on, and the last one that was neither a
    // presentation selector nor a skin-tone modifier (the emoji a joiner follows).
    char32_t m_previous = 0;
    char32_t m_previousEmojiCore = 0;
    bool m_hasPrevious = false;
    // A joiner waiting for the character after it.
    std::optional<ScannedCharacter> m_joiner;
    // Tags after a black flag, waiting for the cancel tag.
    bool m_afterBlackFlag = false;
    std::vector<ScannedCharacter> m_flagTags;
};

} // namespace ombrelis::inspector
