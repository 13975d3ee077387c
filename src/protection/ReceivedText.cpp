/*
 * Splits received text into the cover before the payload and a HiddenPart read from what follows,
 * through HiddenPartReader. The reader decodes the payload to bytes until their first byte decides
 * between plain and protected. Plain text goes on being decoded as a message with truncation
 * signs; protected bytes are kept whole for FindDamage and a later Open, and are dropped as
 * TooLarge once they pass m_limit. Append may run any number of times, then Finish once, then
 * TakeHiddenPart.
 */
#include "protection/ReceivedText.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace ombrelis::protection {
namespace {

// While the payload's first byte is unknown, its bytes are read this much at
// a time, so that a plain message is not decoded twice past its beginning.
constexpr std::size_t kDecidingSlice = std::size_t{16} << 10;

} // namespace

ReceivedText ReadReceivedText(std::string_view text)
{
    const std::size_t payloadStart = codec::PayloadStart(text);
    HiddenPartReader reader;
    std::string message;
    reader.Append(text.substr(payloadStart), message);
    reader.Finish(message);
    ReceivedText received{text.substr(0, payloadStart), reader.TakeHiddenPart()};
    // Only a plain part carries the decoded message.
    if (received.hidden.IsPlain()) {
        received.hidden.message = std::move(message);
    }
    return received;
}

RevealedMessage RevealHiddenMessage(const HiddenPart& hidden, const SecretBytes* passphrase)
{
    // Damage is reported without needing a passphrase.
    if (hidden.kind == HiddenKind::DamagedProtected) {
        return {hidden.damage, {}};
    }
    // A missing passphrase reads as a wrong one.
    if (passphrase == nullptr) {
        return {ReadOutcome::WrongPassphrase, {}};
    }
    return RevealMessage(hidden.payloadBytes, *passphrase);
}

CarrierMessage ReadCarrierMessage(std::string_view carrier, const SecretBytes* passphrase)
{
    HiddenPart hidden = ReadReceivedText(carrier).hidden;
    if (hidden.IsProtected()) {
        RevealedMessage revealed = RevealHiddenMessage(hidden, passphrase);
        return {true, true, revealed.outcome, std::move(revealed.message)};
    }
    return {hidden.IsPlain(), false, ReadOutcome::Revealed, std::move(hidden.message)};
}

void HiddenPartReader::Append(std::string_view textPiece, std::string& message)
{
    ReadPayloadBytes(textPiece);
    // The message decoder runs alongside while the kind is undecided, so a plain message needs no
    // second pass; once the kind is Protected it stops.
    if (m_state == State::Undecided || m_state == State::Plain) {
        const std::size_t before = message.size();
        m_messageDecoder.Append(textPiece, message);
        m_truncation.Append(textPiece);
        m_revealed = m_revealed || message.size() > before;
    }
}

void HiddenPartReader::ReadPayloadBytes(std::string_view textPiece)
{
    while (m_state == State::Undecided && !textPiece.empty()) {
        // Bytes are decoded 16 KiB at a time so the decision follows the first decoded byte; after
        // a Plain decision the loop ends and the rest of the piece skips the bytes decoder.
        const std::size_t slice = std::min(textPiece.size(), kDecidingSlice);
        m_bytesDecoder.Append(textPiece.substr(0, slice), m_payloadBytes);
        textPiece.remove_prefix(slice);
        Decide();
    }
    if (m_state == State::Protected && !textPiece.empty()) {
        m_bytesDecoder.Append(textPiece, m_payloadBytes);
        Decide();
    }
}

void HiddenPartReader::Finish(std::string& message)
{
    if (m_state == State::Undecided || m_state == State::Protected) {
        m_bytesDecoder.Finish(m_payloadBytes);
        Decide();
    }
    m_part = HiddenPart{};
    if (m_state == State::Protected) {
        const std::optional<ReadOutcome> damage = FindDamage(m_payloadBytes);
        m_part.kind = damage ? HiddenKind::DamagedProtected : HiddenKind::Protected;
        m_part.damage = damage.value_or(ReadOutcome::NotProtected);
        return;
    }
    // A payload over the limit becomes a protected part with no bytes and no damage recorded.
    if (m_state == State::TooLarge) {
        m_part.kind = HiddenKind::Protected;
        return;
    }
    const std::size_t before = message.size();
    m_messageDecoder.Finish(message);
    m_revealed = m_revealed || message.size() > before;
    const codec::TruncationSigns cut = m_truncation.FinishWithSigns();
    // A reader that never produced a message byte leaves the default-constructed part.
    if (m_revealed) {
        m_part.kind = cut.LooksTruncated() ? HiddenKind::PlainCutShort : HiddenKind::Plain;
        m_part.cut = cut;
    }
}

HiddenPart HiddenPartReader::TakeHiddenPart()
{
    HiddenPart part = std::move(m_part);
    part.payloadBytes = std::move(m_payloadBytes);
    // Swapping with an empty string leaves the member empty with its memory released, which a
    // moved-from string does not promise.
    std::string().swap(m_payloadBytes);
    return part;
}

void HiddenPartReader::Decide()
{
    if (m_state == State::Undecided && !m_payloadBytes.empty()) {
        m_state = IsProtectedPayload(m_payloadBytes) ? State::Protected : State::Plain;
    }
    if (m_state == State::Protected && m_payloadBytes.size() > m_limit) {
        m_state = State::TooLarge;
    }
    if (m_state == State::Plain || m_state == State::TooLarge) {
        // The swap frees the buffer's memory, which clear() would keep.
        std::string().swap(m_payloadBytes);
    }
}

} // namespace ombrelis::protection
