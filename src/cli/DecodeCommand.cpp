#include "cli/Commands.h"
#include "cli/ProtectedPayloadWatch.h"
#include "codec/Codec.h"
#include "codec/Truncation.h"
#include "protection/ProtectedMessage.h"
#include "protection/SecretBytes.h"

#include <optional>
#include <string>

namespace ombrelis::cli {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

int RefuseLargePayload(std::string_view input, CommandContext& context)
{
    context.Complain("the protected message in " + Describe(input) +
                     " is too large: its payload characters pass 100 MiB");
    return kExitFileError;
}

int ReportDamage(protection::ReadOutcome outcome, const std::string& where, CommandContext& context)
{
    context.Complain("the protected message in " + where + " " +
                     std::string(protection::DamageDescription(outcome)));
    return kExitDamaged;
}

int DecodeProtected(const Invocation& invocation, const std::string& payloadBytes,
                    const std::optional<protection::SecretBytes>& passphrase, Output& output,
                    CommandContext& context)
{
    const std::string where = Describe(invocation.input);
    const protection::RevealedMessage revealed =
        protection::RevealMessageIfAny(payloadBytes, passphrase ? &*passphrase : nullptr);
    if (revealed.outcome == protection::ReadOutcome::WrongPassphrase) {
        context.Complain(passphrase ? "wrong passphrase for the hidden message in " + where
                                    : "the hidden message in " + where +
                                          " is protected by a passphrase: give it with "
                                          "--passphrase-file FILE");
        return kExitWrongPassphrase;
    }
    if (revealed.outcome != protection::ReadOutcome::Revealed) {
        return ReportDamage(revealed.outcome, where, context);
    }
    if (!output.Write(revealed.message) || !output.Commit()) {
        return context.WriteFailure(invocation.output, output);
    }
    return kExitSuccess;
}

} // namespace

int RunDecode(const Invocation& invocation, CommandContext& context)
{
    std::optional<protection::SecretBytes> passphrase;
    if (invocation.passphraseFile) {
        if (const int status = context.ReadPassphrase(*invocation.passphraseFile, passphrase);
            status != kExitSuccess) {
            return status;
        }
    }
    Input input(invocation.input, context.StreamsUsed().in);
    Output output(invocation.output, context.StreamsUsed().out);
    codec::MessageDecoder decoder;
    codec::TruncationDetector truncation;
    ProtectedPayloadWatch watch;
    std::string block;
    std::string message;
    bool revealed = false;
    // The output file only comes into being once there is a message to put in it.
    const auto emit = [&] {
        const bool written = output.Write(message);
        message.clear();
        return written;
    };
    while (input.ReadBlock(block, kTextBlock)) {
        watch.Append(block);
        if (watch.IsTooLarge()) {
            return RefuseLargePayload(invocation.input, context);
        }
        // A plain message streams out; a protected one is read whole first.
        if (watch.IsProtected()) {
            continue;
        }
        decoder.Append(block, message);
        truncation.Append(block);
        revealed = revealed || !message.empty();
        if (!emit()) {
            return context.WriteFailure(invocation.output, output);
        }
    }
    if (!input.Error().empty()) {
        return context.ReadFailure(invocation.input, input);
    }
    watch.Finish();
    if (watch.IsTooLarge()) {
        return RefuseLargePayload(invocation.input, context);
    }
    if (watch.IsProtected()) {
        return DecodeProtected(invocation, watch.PayloadBytes(), passphrase, output, context);
    }
    decoder.Finish(message);
    revealed = revealed || !message.empty();
    const codec::TruncationSigns cut = truncation.FinishWithSigns();
    // The U+FFFD standing for a character cut short is not part of the message.
    if (cut.characterCut && message.ends_with(kReplacementCharacter)) {
        message.resize(message.size() - kReplacementCharacter.size());
    }
    if (!emit()) {
        return context.WriteFailure(invocation.output, output);
    }
    if (!revealed) {
        context.Complain("no hidden message in " + Describe(invocation.input));
        return kExitNothingHidden;
    }
    if (!output.Commit()) {
        return context.WriteFailure(invocation.output, output);
    }
    if (cut.LooksTruncated()) {
        context.Complain("the carrier in " + Describe(invocation.input) +
                         " seems cut short: the message written may be incomplete");
        return kExitDamaged;
    }
    return kExitSuccess;
}

} // namespace ombrelis::cli
