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
        return {opened.outcome, {}};
    }
    return {ReadOutcome::Revealed, codec::MessageFromBytes(std::move(opened.plaintext))};
}

std::string_view DamageDescription(ReadOutcome outcome)
{
    switch (outcome) {
    case ReadOutcome::Truncated:
        return "is cut short";
    case ReadOutcome::BadMagic:
    case ReadOutcome::ChecksumMismatch:
        return "is damaged: its checksum does not match";
    case ReadOutcome::UnknownVersion:
        return "has a format version this program does not know";
    case ReadOutcome::CostsOutOfRange:
        return "asks for key-derivation costs outside the accepted ranges";
    case ReadOutcome::Forged:
        return "was changed after it was made: it is forged or damaged";
    default:
        return "cannot be read";
    }
}

} // namespace ombrelis::protection
