/*
 * MessageReaders takes each scanned character through Take and routes it to three readers:
 * selectors (with our base64 payload nested inside them), tags and zero-width binary. Each reader
 * keeps its own run state. A character outside a reader's range ends that reader's run, and the
 * matching End…Run turns the gathered MessageBytes into HiddenMessage entries. MessageBytes keeps
 * the first four bytes for the protected magic and drops its text once the UTF-8 checker rejects a
 * byte. Finish must follow the last character, or runs still open at the end go unreported.
 */
#include "inspector/HiddenMessages.h"

#include "codec/Codec.h"
#include "protection/ProtectedPayload.h"

#include <algorithm>

namespace ombrelis::inspector {
namespace {

// Listed in the order of Format's enumerators, since FormatId indexes this array by the enum
// value.
constexpr std::array<std::string_view, 5> kFormatIds{
    "ombrelis", "ombrelis-protected", "tags", "variation-selector-bytes", "zero-width-binary",
};

constexpr std::array<char32_t, 7> kBinaryCharacters{0x200B, 0x200C, 0x200D, 0x2060,
                                                    0x2062, 0x2064, 0xFEFF};
// Ordered pairs of distinct characters: 7 × 6 = 42.
constexpr std::size_t kPairCount = kBinaryCharacters.size() * (kBinaryCharacters.size() - 1);

bool IsPayload(char32_t c)
{
    return c >= codec::kFirstPayloadCodePoint && c <= codec::kLastPayloadCodePoint;
}

bool IsSelector(char32_t c)
{
    return (c >= 0xFE00 && c <= 0xFE0F) || IsPayload(c);
}

bool IsTagCarrier(char32_t c)
{
    // Only the tag characters that carry bytes; U+E0001 and U+E007F fall outside, so either one
    // ends a tag run.
    return c >= 0xE0020 && c <= 0xE007E;
}

std::optional<std::size_t> BinaryIndex(char32_t c)
{
    const auto found = std::ranges::find(kBinaryCharacters, c);
    if (found == kBinaryCharacters.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - kBinaryCharacters.begin());
}

} // namespace

std::string_view FormatId(Format format)
{
    return kFormatIds[static_cast<std::size_t>(format)];
}

void MessageBytes::Push(unsigned char byte)
{
    // Only the first four bytes are kept, for the protected magic, while m_count goes on counting
    // every byte.
    if (m_count < 4) {
        m_head[static_cast<std::size_t>(m_count)] = byte;
    }
    ++m_count;
    if (m_checker.Push(byte)) {
        m_bytes += static_cast<char>(byte);
    } else if (!m_bytes.empty()) {
        m_bytes = std::string{}; // it can no longer be a message: give the memory back
    }
}

std::optional<std::string> MessageBytes::Text() const
{
    // Incomplete UTF-8 at the end, or fewer than two printable characters, gives no message.
    if (!m_checker.Complete() || !HasPrintableCharacters(m_bytes, 2)) {
        return std::nullopt;
    }
    return m_bytes;
}

void MessageReaders::Take(const ScannedCharacter& character)
{
    // A malformed character becomes U+FFFD, which lies in neither the selector nor the tag range,
    // so it ends those runs.
    const char32_t c = character.malformed ? kReplacementCharacter : character.codePoint;
    if (IsSelector(c)) {
        TakeSelector(character);
    } else {
        EndSelectorRun();
    }
    // A flag's own tags are part of the text and carry no message.
    if (IsTagCarrier(c) && !character.partOfText) {
        TakeTag(character);
    } else {
        EndTagRun();
        // U+E0001 opens a tag run at its own index even though it adds no byte, so the reported
        // index includes it.
        if (c == 0xE0001 && !character.partOfText) {
            m_inTagRun = true;
            m_tagRunStart = character.index;
        }
    }
    if (character.kind) {
        TakeZeroWidth(character);
    } else {
        EndZeroWidthRun();
    }
}

void MessageReaders::Finish()
{
    EndSelectorRun();
    EndTagRun();
    EndZeroWidthRun();
}

void MessageReaders::TakeSelector(const ScannedCharacter& character)
{
    const char32_t c = character.codePoint;
    if (!m_inSelectorRun) {
        m_inSelectorRun = true;
        m_selectorRunStart = character.index;
        m_selectorBytes = MessageBytes{};
        m_selectorRunReadAsOurs = false;
    }
    // U+FE03 gives 3, U+E0100 gives 16, and U+E01EF gives 0xEF + 16 = 255; a value above 0xFF is
    // not pushed.
    const char32_t byte = c >= 0xE0100 ? c - 0xE0100 + 16 : c - 0xFE00;
    if (byte <= 0xFF) {
        m_selectorBytes.Push(static_cast<unsigned char>(byte));
    }
    // A selector from U+FE00..U+FE0F ends the payload run but keeps the selector run going.
    if (!IsPayload(c)) {
        EndPayloadRun();
        return;
    }
    if (!m_inPayloadRun) {
        m_inPayloadRun = true;
        m_payloadRunStart = character.index;
        m_payloadBytes = MessageBytes{};
        m_payloadBroken = false;
        m_payloadEnded = false;
        m_group = 0;
        m_sextets = 0;
    }
    const int value = codec::DigitValueOf(c);
    // A non-digit, or any digit after padding, breaks the payload; it then yields nothing at its
    // end.
    if (value == codec::kNotADigitValue || (m_payloadEnded && value >= 0)) {
        m_payloadBroken = true;
        return;
    }
    if (value == codec::kPaddingDigitValue) {
        m_payloadEnded = true;
        return;
    }
    // Each group of four sextets makes 24 bits, three bytes, most significant first: digits 1, 2,
    // 3, 4 give 0x0420C4, that is 0x04, 0x20, 0xC4.
    m_group = (m_group << 6) | static_cast<std::uint32_t>(value);
    if (++m_sextets == 4) {
        m_payloadBytes.Push(static_cast<unsigned char>(m_group >> 16));
        m_payloadBytes.Push(static_cast<unsigned char>(m_group >> 8));
        m_payloadBytes.Push(static_cast<unsigned char>(m_group));
        m_group = 0;
        m_sextets = 0;
    }
}

void MessageReaders::EndPayloadRun()
{
    if (!m_inPayloadRun) {
        return;
    }
    m_inPayloadRun = false;
    // A final group of two or three digits carries one or two bytes.
    if (m_sextets == 2) {
        // Two sextets hold 12 bits; the top eight are the byte.
        m_payloadBytes.Push(static_cast<unsigned char>(m_group >> 4));
    } else if (m_sextets == 3) {
        // Three sextets hold 18 bits; shifting by 10 and by 2 gives two bytes, and the cast keeps
        // the low eight bits of each.
        m_payloadBytes.Push(static_cast<unsigned char>(m_group >> 10));
        m_payloadBytes.Push(static_cast<unsigned char>(m_group >> 2));
    } else if (m_sextets == 1) {
        m_payloadBroken = true;
    }
    if (m_payloadBroken) {
        return;
    }
    // A run that decodes as ours is ours, even when too short to report.
    if (m_payloadBytes.Count() >= 4 && m_payloadBytes.Head() == protection::kMagic) {
        m_messages.push_back({Format::OmbrelisProtected, std::nullopt, m_payloadRunStart, 0, 0});
        m_selectorRunReadAsOurs = true;
    } else if (m_payloadBytes.WellFormed()) {
        m_selectorRunReadAsOurs = true;
        if (std::optional<std::string> text = m_payloadBytes.Text()) {
            m_messages.push_back({Format::Ombrelis, codec::MessageFromBytes(std::move(*text)),
                                  m_payloadRunStart, 0, 0});
        }
    }
    m_payloadBytes = MessageBytes{};
}

void MessageReaders::EndSelectorRun()
{
    if (!m_inSelectorRun) {
        return;
    }
    // The payload must end first, because that is what sets m_selectorRunReadAsOurs.
    EndPayloadRun();
    m_inSelectorRun = false;
    if (!m_selectorRunReadAsOurs) {
        if (std::optional<std::string> text = m_selectorBytes.Text()) {
            m_messages.push_back(
                {Format::VariationSelectorBytes, std::move(text), m_selectorRunStart, 0, 0});
        }
    }
    m_selectorBytes = MessageBytes{};
}

void MessageReaders::TakeTag(const ScannedCharacter& character)
{
    if (!m_inTagRun) {
        m_inTagRun = true;
        m_tagRunStart = character.index;
    }
    // U+E0041 gives 0x41, the letter A.
    m_tagBytes.Push(static_cast<unsigned char>(character.codePoint - 0xE0000));
}

void MessageReaders::EndTagRun()
{
    if (!m_inTagRun) {
        return;
    }
    m_inTagRun = false;
    if (std::optional<std::string> text = m_tagBytes.Text()) {
        m_messages.push_back({Format::Tags, std::move(text), m_tagRunStart, 0, 0});
    }
    m_tagBytes = MessageBytes{};
}

void MessageReaders::TakeZeroWidth(const ScannedCharacter& character)
{
    if (!m_inZeroWidthRun) {
        m_inZeroWidthRun = true;
        m_zeroWidthRunStart = character.index;
    }
    // Characters that belong to the text (a leading byte-order mark) carry no bit.
    if (character.partOfText) {
        // Such a character keeps the run open but adds no bit.
        return;
    }
    const std::optional<std::size_t> which = BinaryIndex(character.codePoint);
    if (!which) {
        return;
    }
    m_present[*which] = true;
    // Most texts carry none of these characters: their pairs are made on the first.
    if (m_pairs.empty()) {
        m_pairs.resize(kPairCount);
    }
    constexpr std::size_t n = kBinaryCharacters.size();
    // Each sighting adds a bit to two pairs per other character: a 0 to the pair with this
    // character as zero, and a 1 to the pair with it as one.
    for (std::size_t other = 0; other < n; ++other) {
        if (other == *which) {
            continue;
        }
        // Pair (zero, one) sits at zero * (n - 1) + (one, skipping zero itself).
        const auto pairIndex = [](std::size_t zero, std::size_t one) {
            // (2, 5) sits at 2 × 6 + 4 = 16, and (5, 2) at 5 × 6 + 2 = 32.
            return zero * (n - 1) + (one < zero ? one : one - 1);
        };
        for (const bool zeroSide : {true, false}) {
            const std::size_t zero = zeroSide ? *which : other;
            const std::size_t one = zeroSide ? other : *which;
            BinaryPair& pair = m_pairs[pairIndex(zero, one)];
            pair.bits = (pair.bits << 1) | (zeroSide ? 0u : 1u);
            if (++pair.bitCount == 8) {
                pair.bytes.Push(static_cast<unsigned char>(pair.bits & 0xFFu));
                pair.bits = 0;
                pair.bitCount = 0;
            }
        }
    }
}

void MessageReaders::EndZeroWidthRun()
{
    if (!m_inZeroWidthRun) {
        return;
    }
    m_inZeroWidthRun = false;
    // Most runs hold none of the seven characters: nothing to read or reset.
    if (std::ranges::none_of(m_present, [](bool present) { return present; })) {
        return;
    }
    const std::size_t n = kBinaryCharacters.size();
    for (std::size_t zero = 0; zero < n; ++zero) {
        for (std::size_t one = 0; one < n; ++one) {
            // A pair is read only when both of its characters appeared in the run.
            if (zero == one || !m_present[zero] || !m_present[one]) {
                continue;
            }
            BinaryPair& pair = m_pairs[zero * (n - 1) + (one < zero ? one : one - 1)];
            if (std::optional<std::string> text = pair.bytes.Text()) {
                m_messages.push_back({Format::ZeroWidthBinary, std::move(text), m_zeroWidthRunStart,
                                      kBinaryCharacters[zero], kBinaryCharacters[one]});
            }
        }
    }
    // The vector keeps its 42 entries, so a later run skips the allocation.
    m_present = {};
    std::ranges::fill(m_pairs, BinaryPair{});
}

} // namespace ombrelis::inspector
