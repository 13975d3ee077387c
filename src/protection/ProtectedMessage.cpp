/*
 * Wraps Seal between line-ending tokenising and the codec's payload encoding, and on reading goes
 * back through Open and MessageFromBytes. The carrier is the cover followed directly by the
 * payload characters, with nothing added between them.
 */
#include "protection/ProtectedMessage.h"

#include "codec/Codec.h"

#include <utility>

namespace ombrelis::protection {

std::string ProtectMessage(std::string_view message, const SecretBytes& passphrase, Costs costs)
{
    return codec::EncodePayloadBytes(Seal(codec::TokeniseLineEndings(message), passphrase, costs));
}

std::string EncodeProtectedMessage(std::string_view cover, std::string_view message,
                                   const SecretBytes& passphrase, Costs costs)
{
    std::string carrier(cover);
    carrier += ProtectMessage(message, passphrase, costs);
    return carrier;
}

RevealedMessage RevealMessage(std::string_view payloadBytes, const SecretBytes& passphrase)
{
    Opened opened = Open(payloadBytes, passphrase);
    if (opened.outcome != ReadOutcome::Revealed) {
        // Any outcome but Revealed returns an empty message.
        return {opened.outcome, {}};
    }
    return {ReadOutcome::Revealed, codec::MessageFromBytes(std::move(opened.plaintext))};
}

} // namespace ombrelis::protection
