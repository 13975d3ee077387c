#include "codec/Truncation.h"

#include "codec/Codec.h"
#include "codec/PayloadAlphabet.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace ombrelis::codec {

namespace {

using Byte = unsigned char;

constexpr Byte kLead = 0xF3;
constexpr Byte kSecond = 0xA0;
constexpr unsigned kPaddingValue = '=';
constexpr std::size_t kCharBytes = 4;

// The sextet of a base64 digit, or -1.
int Sextet(unsigned value)
{
    if (value >= 'A' && value <= 'Z') {
        return static_cast<int>(value - 'A');
    }
    if (value >= 'a' && value <= 'z') {
        return static_cast<int>(value - 'a') + 26;
    }
    if (value >= '0' && value <= '9') {
        return static_cast<int>(value - '0') + 52;
    }
    if (value == '+') {
        return 62;
    }
    if (value == '/') {
        return 63;
    }
    return -1;
}

unsigned PayloadValue(const Byte* bytes)
{
    return ((bytes[2] & 0x3FU) << 6U | (bytes[3] & 0x3FU)) - 0x100U;
}

// Whether the first `count` bytes (at most four) of `bytes` agree with a
// payload character, F3 A0 84..87 80..BF (U+E0100..U+E01EF); with four bytes,
// whether they are one.
bool MayStartPayloadChar(const Byte* bytes, std::size_t count)
{
    return (count < 1 || bytes[0] == kLead) && (count < 2 || bytes[1] == kSecond) &&
           (count < 3 || (bytes[2] >= 0x84 && bytes[2] <= 0x87)) &&
           (count < 4 || (bytes[3] >= 0x80 && bytes[3] <= 0xBF));
}

// The length of the UTF-8 sequence a lead byte opens; 1 for ASCII and for a
// byte that opens none.
std::size_t SequenceLength(Byte lead)
{
    if (lead >= 0xC2 && lead <= 0xDF) {
        return 2;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        return 4;
    }
    return 1;
}

} // namespace

void TruncationDetector::Append(std::string_view textPiece)
{
    const auto* bytes = reinterpret_cast<const Byte*>(textPiece.data());
    const std::size_t count = textPiece.size();
    if (count == 0) {
        return;
    }
    std::size_t at = 0;
    // Complete the character cut by the previous piece; a byte that does not
    // fit is scanned again from here, as it may open a character itself.
    while (m_cutCount > 0 && at < count) {
        m_cut.at(m_cutCount) = bytes[at];
        if (!MayStartPayloadChar(m_cut.data(), m_cutCount + 1)) {
            m_cutCount = 0;
            break;
        }
        ++m_cutCount;
        ++at;
        if (m_cutCount == kCharBytes) {
            m_inPayload = true;
            TakeValue(PayloadValue(m_cut.data()));
            m_cutCount = 0;
        }
    }
    Scan(bytes + at, count - at);
}

void TruncationDetector::Scan(const Byte* bytes, std::size_t count)
{
    std::size_t at = 0;
    while (at < count) {
        // Covers are long and hold no payload character: skip to the next lead byte.
        const void* const lead = std::memchr(bytes + at, kLead, count - at);
        if (lead == nullptr) {
            return;
        }
        at = static_cast<std::size_t>(static_cast<const Byte*>(lead) - bytes);
        const std::size_t left = count - at;
        // A message's payload is mostly whole groups of four digits: only the
        // bytes they carry change the answer.
        if (m_digitsInGroup == 0 && !m_dataEnded) {
            const std::size_t runStart = at;
            while (count - at >= detail::kPayloadBytesPerGroup) {
                const std::optional<std::uint32_t> group = detail::WholeGroupAt(bytes + at);
                if (!group) {
                    break;
                }
                PushGroup(*group);
                at += detail::kPayloadBytesPerGroup;
            }
            if (at != runStart) {
                m_inPayload = true;
                continue;
            }
        }
        if (left < kCharBytes) {
            if (MayStartPayloadChar(bytes + at, left)) {
                std::copy_n(bytes + at, left, m_cut.begin());
                m_cutCount = left;
                return;
            }
            ++at;
            continue;
        }
        if (MayStartPayloadChar(bytes + at, kCharBytes)) {
            m_inPayload = true;
            TakeValue(PayloadValue(bytes + at));
            at += kCharBytes;
        } else {
            ++at;
        }
    }
}

void TruncationDetector::TakeValue(unsigned value)
{
    if (m_dataEnded) {
        if (m_paddingEnded) {
            return;
        }
        if (value == kPaddingValue) {
            ++m_padding;
        } else if (Sextet(value) >= 0) {
            m_paddingEnded = true;
        }
        return;
    }
    if (value == kPaddingValue) {
        m_dataEnded = true;
        m_padding = 1;
        return;
    }
    const int sextet = Sextet(value);
    if (sextet < 0) {
        return;
    }
    m_group = (m_group << 6U) | static_cast<std::uint32_t>(sextet);
    if (++m_digitsInGroup == 4) {
        PushGroup(m_group);
        m_group = 0;
        m_digitsInGroup = 0;
    }
}

void TruncationDetector::PushGroup(std::uint32_t group)
{
    m_tail = m_tail << 24U | (group & 0xFFFFFFU);
    m_tailCount = std::min<std::size_t>(m_tailCount + 3, kTailBytes);
}

void TruncationDetector::PushByte(Byte byte)
{
    m_tail = m_tail << 8U | byte;
    m_tailCount = std::min<std::size_t>(m_tailCount + 1, kTailBytes);
}

bool TruncationDetector::TailCutsACharacter() const
{
    // The last byte that is not a continuation byte opens the last character.
    for (std::size_t back = 1; back <= m_tailCount; ++back) {
        const auto byte = static_cast<Byte>(m_tail >> (8 * (back - 1)));
        if ((byte & 0xC0U) != 0x80U) {
            return SequenceLength(byte) > back;
        }
    }
    return false;
}

TruncationSigns TruncationDetector::FinishWithSigns()
{
    TruncationSigns signs;
    if (m_inPayload) {
        // A partial group still gives its whole bytes, as the decoder does.
        const int digits = m_digitsInGroup;
        if (digits == 2) {
            PushByte(static_cast<Byte>(m_group >> 4U));
        } else if (digits == 3) {
            PushByte(static_cast<Byte>(m_group >> 10U));
            PushByte(static_cast<Byte>(m_group >> 2U));
        }
        const int wanted = digits == 0 ? 0 : 4 - digits;
        signs.groupCut = digits == 1 || m_padding < wanted;
        signs.characterCut = TailCutsACharacter();
    }
    *this = TruncationDetector();
    return signs;
}

bool PayloadLooksTruncated(std::string_view text)
{
    const std::size_t start = PayloadStart(text);
    if (start == text.size()) {
        return false;
    }
    TruncationDetector detector;
    detector.Append(text.substr(start));
    return detector.Finish();
}

CheckedMessage DecodeMessageChecked(std::string_view text)
{
    CheckedMessage checked;
    checked.message = DecodeMessage(text);
    checked.looksTruncated = !checked.message.empty() && PayloadLooksTruncated(text);
    return checked;
}

} // namespace ombrelis::codec
