// The payload of a message: its line endings turned into "<LF>", its bytes
// into base64 digits and each digit into a payload character after the cover.

#include "codec/Codec.h"
#include "codec/LineTokens.h"
#include "codec/PayloadAlphabet.h"

namespace ombrelis::codec {

using namespace detail;

void PayloadEncoder::AppendBytes(std::string_view bytes, std::string& payload)
{
    if (m_heldCount + bytes.size() < 3) {
        bytes.copy(reinterpret_cast<char*>(m_held.data()) + m_heldCount, bytes.size());
        m_heldCount += bytes.size();
        return;
    }
    const std::size_t start = payload.size();
    payload.resize(start + PayloadSizeFor(m_heldCount + bytes.size()));
    char* out = payload.data() + start;
    if (m_heldCount > 0) {
        std::array<Byte, 3> first{m_held[0], m_held[1], 0};
        const std::size_t taken = 3 - m_heldCount;
        bytes.copy(reinterpret_cast<char*>(first.data()) + m_heldCount, taken);
        bytes.remove_prefix(taken);
        out = WriteWholeGroups(first.data(), 1, out);
    }
    out = WriteWholeGroups(AsBytes(bytes), bytes.size() / 3, out);
    m_heldCount = bytes.size() % 3;
    bytes.substr(bytes.size() - m_heldCount)
        .copy(reinterpret_cast<char*>(m_held.data()), m_heldCount);
    payload.resize(static_cast<std::size_t>(out - payload.data()));
}

// A CR at the very end of a piece sets m_afterCarriageReturn, so an LF opening the next piece is
// dropped and a CR LF split between pieces still gives one "<LF>", as EncodeMessage would.
void PayloadEncoder::Append(std::string_view messagePiece, std::string& payload)
{
    if (m_afterCarriageReturn && !messagePiece.empty()) {
        if (messagePiece.front() == '\n') {
            messagePiece.remove_prefix(1);
        }
        m_afterCarriageReturn = false;
    }
    const char* at = messagePiece.data();
    const char* const end = at + messagePiece.size();
    while (at < end) {
        const char* const lineBreak = FindLineBreak(at, end);
        AppendBytes(std::string_view(at, static_cast<std::size_t>(lineBreak - at)), payload);
        if (lineBreak == end) {
            break;
        }
        AppendBytes(kLineToken, payload);
        at = lineBreak + 1;
        if (*lineBreak == '\r') {
            if (at == end) {
                m_afterCarriageReturn = true;
            } else if (*at == '\n') {
                ++at;
            }
        }
    }
}

// WriteGroup writes all four digits of the zero-filled group, then '=' overwrites the last one
// (two held bytes) or the last two (one held byte). Resetting *this lets the same encoder start a
// new message.
void PayloadEncoder::Finish(std::string& payload)
{
    if (m_heldCount > 0) {
        const std::uint32_t group =
            std::uint32_t{m_held[0]} << 16 | (m_heldCount == 2 ? std::uint32_t{m_held[1]} << 8 : 0);
        const std::size_t start = payload.size();
        payload.resize(start + kPayloadBytesPerGroup);
        char* const out = payload.data() + start;
        WriteGroup(out, group);
        std::memcpy(out + 12, kPaddingPayload.data(), kPayloadCharBytes);
        if (m_heldCount == 1) {
            std::memcpy(out + 8, kPaddingPayload.data(), kPayloadCharBytes);
        }
    }
    *this = PayloadEncoder();
}

std::string EncodeMessage(std::string_view cover, std::string_view message)
{
    std::string carrier;
    // The reserve matches the final carrier size, since TokenisedSize counts the tokens and
    // PayloadSizeFor counts the padded groups, so appending never reallocates.
    carrier.reserve(cover.size() + PayloadSizeFor(TokenisedSize(message)));
    carrier.append(cover);
    PayloadEncoder encoder;
    encoder.Append(message, carrier);
    encoder.Finish(carrier);
    return carrier;
}

} // namespace ombrelis::codec
