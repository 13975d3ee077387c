#pragma once

// A protected message inside a carrier: the message's UTF-8, with its line
// endings tokenised as in a plain carrier, sealed into a protected payload and
// carried under the same base64 and payload characters. So a protected
// message reads back exactly as a plain one would.

#include "protection/ProtectedPayload.h"
#include "protection/SecretBytes.h"

#include <string>
#include <string_view>

namespace ombrelis::protection {

// The payload characters of `message` protected by `passphrase`.
std::string ProtectMessage(std::string_view message, const SecretBytes& passphrase, Costs costs);

// The carrier: the cover unchanged, then the protected payload of `message`.
std::string EncodeProtectedMessage(std::string_view cover, std::string_view message,
                                   const SecretBytes& passphrase, Costs costs);

struct RevealedMessage
{
    ReadOutcome outcome = ReadOutcome::NotProtected;
    // The message, when the outcome is Revealed.
    std::string message;
};

// Reads the protected payload bytes (codec::DecodePayloadBytes of a carrier)
// into the message it protects.
RevealedMessage RevealMessage(std::string_view payloadBytes, const SecretBytes& passphrase);

// What every reader decides on a protected payload: damage found without a key
// comes first (no passphrase would help); then, without a passphrase,
// WrongPassphrase; then RevealMessage.
RevealedMessage RevealMessageIfAny(std::string_view payloadBytes, const SecretBytes* passphrase);

// Whether `decoded`, the plain reading of a carrier's payload (codec), starts
// as a protected payload does: its first byte, FF, reads as U+FFFD.
bool MayBeProtected(std::string_view decoded);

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

} // namespace ombrelis::protection
