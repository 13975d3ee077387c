#pragma once

// Whether a carrier looks cut short. The format has no length and no end
// marker, so a partial copy decodes to the beginning of its message; only two
// traces can show the cut: a last base64 group that is not whole (a lone
// digit, two or three digits without their padding), and decoded bytes that
// end inside a UTF-8 character. A cut that falls on a group boundary between
// two whole characters leaves no trace and is not detected.
//
// These read the payload the way DecodeMessage does: from the first payload
// character, skipping anything that is not a base64 digit or '=', the first
// '=' ending the data.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ombrelis::codec {

struct CheckedMessage
{
    // Exactly what DecodeMessage returns.
    std::string message;
    bool looksTruncated = false;
};

// DecodeMessage(text), and whether its payload looks cut short.
CheckedMessage DecodeMessageChecked(std::string_view text);

// Whether the payload of `text` looks cut short; false without a payload.
bool PayloadLooksTruncated(std::string_view text);

// The two traces a cut leaves.
struct TruncationSigns
{
    // The last base64 group is not whole: a lone digit, or digits without
    // their padding.
    bool groupCut = false;
    // The decoded bytes end inside a UTF-8 character, so the message's last
    // character is the U+FFFD that stands for its first bytes.
    bool characterCut = false;

    bool LooksTruncated() const { return groupCut || characterCut; }
};

// PayloadLooksTruncated for a text fed piece by piece, in constant memory.
class TruncationDetector
{
public:
    void Append(std::string_view textPiece);
    // The answer for the whole text; the detector then starts a new text.
    bool Finish() { return FinishWithSigns().LooksTruncated(); }
    // The same, telling which trace was found.
    TruncationSigns FinishWithSigns();

private:
    void Scan(const unsigned char* bytes, std::size_t count);
    void TakeValue(unsigned value);
    void PushGroup(std::uint32_t group);
    void PushByte(unsigned char byte);
    bool TailCutsACharacter() const;

    // The start of a payload character cut by the end of the previous piece.
    std::array<unsigned char, 4> m_cut{};
    std::size_t m_cutCount = 0;
    bool m_inPayload = false;
    // Base64 digits before the first '=', modulo 4, and the group they form.
    int m_digitsInGroup = 0;
    std::uint32_t m_group = 0;
    bool m_dataEnded = false;
    int m_padding = 0;
    bool m_paddingEnded = false;
    // The last decoded bytes, the newest in the low byte.
    static constexpr std::size_t kTailBytes = 4;
    std::uint32_t m_tail = 0;
    std::size_t m_tailCount = 0;
};

} // namespace ombrelis::codec
