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

RevealedMessage RevealMessageIfAny(std::string_view payloadBytes, const SecretBytes* passphrase)
{
    if (passphrase == nullptr) {
        return {FindDamage(payloadBytes).value_or(ReadOutcome::WrongPassphrase), {}};
    }
    return RevealMessage(payloadBytes, *passphrase);
}

bool MayBeProtected(std::string_view decoded)
{
    return decoded.starts_with("\xEF\xBF\xBD");
}

CarrierMessage ReadCarrierMessage(std::string_view carrier, const SecretBytes* passphrase)
{
    CarrierMessage read;
    read.message = codec::DecodeMessage(carrier);
    if (MayBeProtected(read.message)) {
        const std::string payloadBytes = codec::DecodePayloadBytes(carrier);
        if (IsProtectedPayload(payloadBytes)) {
            RevealedMessage revealed = RevealMessageIfAny(payloadBytes, passphrase);
            return {true, true, revealed.outcome, std::move(revealed.message)};
        }
    }
    read.found = !read.message.empty();
    read.outcome = ReadOutcome::Revealed;
    return read;
}

} // namespace ombrelis::protection
