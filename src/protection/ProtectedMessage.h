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

} // namespace ombrelis::protection
