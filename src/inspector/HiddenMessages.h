#pragma once

// Readers of the messages that tools hide in invisible characters. Each reads
// runs of invisible characters as they go by (a character that shows ends a
// run), keeps only what may still become a message, and reports a run whose
// bytes are well-formed UTF-8 of at least two printable characters.
//
// - Our plain format: a run of U+E0100..U+E01EF spelling base64; our protected
//   format is the same run whose decoded bytes start with its magic.
// - Tags: U+E0020..U+E007E carry ASCII, optionally between U+E0001 and U+E007F.
// - Variation-selector bytes: after one base character, one selector a byte,
//   U+FE00 + b below 16 and U+E0100 + (b - 16) above. Our payload is also such
//   a run, so a run already read as ours is not reported again.
// - Zero-width binary: two of seven zero-width characters carry 0 and 1, most
//   significant bit first, the other invisible characters skipped. The reader
//   tries every ordered pair at once, so one pass suffices.

#include "inspector/InvisibleScanner.h"
#include "inspector/Utf8.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrelis::inspector {

enum class Format
{
    Ombrelis,
    OmbrelisProtected,
    Tags,
    VariationSelectorBytes,
    ZeroWidthBinary,
};

std::string_view FormatId(Format format);

struct HiddenMessage
{
    Format format = Format::Ombrelis;
    // The message's text; none for our protected format, which only a key opens.
    std::optional<std::string> text;
    // Where its run starts, in code points.
    std::int64_t index = 0;
    // Zero-width binary: the characters that carry 0 and 1.
    char32_t zero = 0;
    char32_t one = 0;

    friend bool operator==(const HiddenMessage&, const HiddenMessage&) = default;
};

// Bytes gathered for a message: kept while they may still be well-formed UTF-8.
class MessageBytes
{
public:
    void Push(unsigned char byte);
    // The text when it qualifies as a message.
    std::optional<std::string> Text() const;
    bool WellFormed() const { return m_count > 0 && m_checker.Complete(); }
    std::int64_t Count() const { return m_count; }
    std::array<unsigned char, 4> Head() const { return m_head; }

private:
    std::string m_bytes;
    Utf8Checker m_checker;
    std::array<unsigned char, 4> m_head{};
    std::int64_t m_count = 0;
};

class MessageReaders final : public CharacterSink
{
public:
    void Take(const ScannedCharacter& character) override;
    // Ends the last runs; the messages found are then complete.
    void Finish();

    const std::vector<HiddenMessage>& Messages() const { return m_messages; }

private:
    struct BinaryPair
    {
        MessageBytes bytes;
        unsigned bits = 0;
        int bitCount = 0;
    };

    void TakeSelector(const ScannedCharacter& character);
    void EndSelectorRun();
    void EndPayloadRun();
    void TakeTag(const ScannedCharacter& character);
    void EndTagRun();
    void TakeZeroWidth(const ScannedCharacter& character);
    void EndZeroWidthRun();

    std::vector<HiddenMessage> m_messages;

    // Selectors: our payload (a part of the run) and the bytes of the whole run.
    bool m_inSelectorRun = false;
    std::int64_t m_selectorRunStart = 0;
    MessageBytes m_selectorBytes;
    bool m_selectorRunReadAsOurs = false;
    bool m_inPayloadRun = false;
    std::int64_t m_payloadRunStart = 0;
    MessageBytes m_payloadBytes;
    bool m_payloadBroken = false;
    bool m_payloadEnded = false;
    std::uint32_t m_group = 0;
    int m_sextets = 0;

    bool m_inTagRun = false;
    std::int64_t m_tagRunStart = 0;
    MessageBytes m_tagBytes;

    bool m_inZeroWidthRun = false;
    std::int64_t m_zeroWidthRunStart = 0;
    std::array<bool, 7> m_present{};
    std::vector<BinaryPair> m_pairs;
};

} // namespace ombrelis::inspector
