#pragma once

// What a received text holds. Its cover is everything before its first
// payload character; everything from there on is its hidden part, which is
// one of:
//
// - nothing: no payload character, or only ones that spell no byte (a stray
//   character, a lone digit);
// - a plain message, read by the codec's rules (codec/Codec.h), cut short when
//   the payload shows a trace that codec::TruncationDetector finds;
// - a protected payload (ProtectedPayload.h): the first byte the payload
//   carries is FF, which no UTF-8 message starts with; damaged when the
//   checks made without a key fail (FindDamage), so no passphrase would help.
//
// The window, ombrelis-cli, the web page and the Python module all ask this
// reader, so a text reads the same everywhere. The payload's first byte
// decides, and then only the one reading goes on: a plain message is not
// also kept as payload bytes, nor a protected payload decoded as text.

#include "codec/Codec.h"
#include "codec/Truncation.h"
#include "protection/ProtectedMessage.h"
#include "protection/ProtectedPayload.h"
#include "protection/SecretBytes.h"

#include <cstddef>
#include <limits>
#include <string>
#include <string_view>

namespace ombrelis::protection {

enum class HiddenKind
{
    Nothing,
    Plain,
    PlainCutShort,
    Protected,
    DamagedProtected,
};

struct HiddenPart
{
    HiddenKind kind = HiddenKind::Nothing;
    // Plain: the message, exactly as codec::DecodeMessage gives it.
    std::string message;
    // Plain: the traces of a cut, if any.
    codec::TruncationSigns cut;
    // Protected, damaged or not: the bytes the payload carries (RevealMessage).
    std::string payloadBytes;
    // DamagedProtected: what FindDamage found.
    ReadOutcome damage = ReadOutcome::NotProtected;

    bool IsPlain() const { return kind == HiddenKind::Plain || kind == HiddenKind::PlainCutShort; }
    bool IsProtected() const
    {
        return kind == HiddenKind::Protected || kind == HiddenKind::DamagedProtected;
    }
};

struct ReceivedText
{
    // The text before its first payload character: a view of the text read.
    std::string_view cover;
    HiddenPart hidden;
};

// The whole text at once.
ReceivedText ReadReceivedText(std::string_view text);

// The message of a protected hidden part, in the order every face decides:
// damage found without a key first (no passphrase would help), then, without
// a passphrase, WrongPassphrase, then RevealMessage.
RevealedMessage RevealHiddenMessage(const HiddenPart& hidden, const SecretBytes* passphrase);

// A whole carrier read at once: its message, plain or protected.
struct CarrierMessage
{
    // The carrier hides a message, plain or protected.
    bool found = false;
    bool isProtected = false;
    // Revealed, or why a protected message stays hidden.
    ReadOutcome outcome = ReadOutcome::NotProtected;
    std::string message;
};

CarrierMessage ReadCarrierMessage(std::string_view carrier, const SecretBytes* passphrase);

// The hidden part of a text fed piece by piece, for texts too large to hold
// twice: a plain message's text is appended to the caller's string as it is
// decoded, while a protected payload's bytes are kept (up to a limit) until
// Finish().
class HiddenPartReader
{
public:
    static constexpr std::size_t kNoLimit = std::numeric_limits<std::size_t>::max();

    // A protected payload of more than `protectedLimit` bytes is not kept.
    explicit HiddenPartReader(std::size_t protectedLimit = kNoLimit) : m_limit(protectedLimit) {}

    void Append(std::string_view textPiece, std::string& message);
    // Ends the text: the rest of a plain message goes to `message`.
    void Finish(std::string& message);

    // Whether the payload's first byte has been read: the text then hides a
    // message, plain or protected, whatever follows.
    bool HidesMessage() const { return m_state != State::Undecided; }
    // Known from the payload's first byte on; then nothing goes to `message`.
    bool IsProtected() const { return m_state == State::Protected; }
    // A protected payload past the limit: its bytes are dropped.
    bool IsTooLarge() const { return m_state == State::TooLarge; }
    // A protected payload's bytes read so far; empty otherwise.
    const std::string& PayloadBytes() const { return m_payloadBytes; }

    // After Finish(): what the text hides, a plain message's text left out
    // (it went to `message`); a protected payload past the limit is Protected
    // without its bytes. The reader then holds no payload bytes.
    HiddenPart TakeHiddenPart();

private:
    enum class State
    {
        Undecided,
        Plain,
        Protected,
        TooLarge,
    };

    void ReadPayloadBytes(std::string_view textPiece);
    void Decide();

    std::size_t m_limit;
    State m_state = State::Undecided;
    codec::MessageDecoder m_bytesDecoder{codec::MessageDecoder::Output::PayloadBytes};
    std::string m_payloadBytes;
    codec::MessageDecoder m_messageDecoder;
    codec::TruncationDetector m_truncation;
    bool m_revealed = false;
    HiddenPart m_part;
};

} // namespace ombrelis::protection
