/*
 * Runs decode. The carrier is read in blocks through a HiddenPartReader, which decodes a plain
 * message as it goes so it can be written out block by block. A protected payload is instead
 * gathered whole, up to a size limit, and then opened with the passphrase. The passphrase file is
 * read before the carrier is opened. Each outcome maps to an exit status: no message 1, file
 * errors or an oversized payload 3, a wrong or missing passphrase 4, damage or a cut-short carrier
 * 5.
 */
#include "cli/Commands.h"
#include "cli/Messages.h"
#include "protection/ProtectedMessage.h"
#include "protection/ReceivedText.h"
#include "protection/SecretBytes.h"

#include <cstddef>
#include <optional>
#include <string>

namespace ombrelis::cli {
namespace {

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// The payload bytes carried by the payload characters of a 100 MiB carrier,
// the largest file the window imports: a larger protected payload is refused
// before it is held.
constexpr std::size_t kProtectedPayloadLimit = (std::size_t{100} << 20) / 16 * 3;

int RefuseLargePayload(std::string_view input, CommandContext& context)
{
    context.Complain(Say(Message::PayloadTooLarge, {Describe(input)}));
    return kExitFileError;
}

int ReportDamage(protection::ReadOutcome outcome, const std::string& where, CommandContext& context)
{
    context.Complain(Say(Message::ProtectedMessageDamaged, {where, DamageText(outcome)}));
    return kExitDamaged;
}

int DecodeProtected(const Invocation& invocation, const protection::HiddenPart& hidden,
                    const std::optional<protection::SecretBytes>& passphrase, Output& output,
                    CommandContext& context)
{
    const std::string where = Describe(invocation.input);
    const protection::RevealedMessage revealed =
        protection::RevealHiddenMessage(hidden, passphrase ? &*passphrase : nullptr);
    // The same outcome comes back when no passphrase was given, and the message then asks for one
    // instead of calling it wrong.
    if (revealed.outcome == protection::ReadOutcome::WrongPassphrase) {
        context.Complain(
            Say(passphrase ? Message::WrongPassphrase : Message::PassphraseNeeded, {where}));
        return kExitWrongPassphrase;
    }
    if (revealed.outcome != protection::ReadOutcome::Revealed) {
        return ReportDamage(revealed.outcome, where, context);
    }
    // The message is written only once RevealHiddenMessage returns Revealed, so a damaged payload
    // writes nothing.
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
    protection::HiddenPartReader reader(kProtectedPayloadLimit);
    std::string block;
    std::string message;
    // The output file only comes into being once there is a message to put in it.
    const auto emit = [&] {
        const bool written = output.Write(message);
        message.clear();
        return written;
    };
    while (input.ReadBlock(block, kTextBlock)) {
        reader.Append(block, message);
        // Checked after every block, so an oversized payload is refused before the rest of the
        // carrier is read.
        if (reader.IsTooLarge()) {
            return RefuseLargePayload(invocation.input, context);
        }
        // A plain message streams out; a protected one is read whole first.
        if (reader.IsProtected()) {
            continue;
        }
        if (!emit()) {
            return context.WriteFailure(invocation.output, output);
        }
    }
    // ReadBlock returns false both at the end and on a read error, so the error text tells the two
    // apart.
    if (!input.Error().empty()) {
        return context.ReadFailure(invocation.input, input);
    }
    // Finish can add to the message and to the payload, so the size limit is checked again.
    reader.Finish(message);
    if (reader.IsTooLarge()) {
        return RefuseLargePayload(invocation.input, context);
    }
    const protection::HiddenPart hidden = reader.TakeHiddenPart();
    if (hidden.IsProtected()) {
        return DecodeProtected(invocation, hidden, passphrase, output, context);
    }
    // The U+FFFD standing for a character cut short is not part of the message.
    if (hidden.cut.characterCut && message.ends_with(kReplacementCharacter)) {
        message.resize(message.size() - kReplacementCharacter.size());
    }
    if (!emit()) {
        return context.WriteFailure(invocation.output, output);
    }
    // Returns before Commit, so a file output is not put in place when nothing was hidden.
    if (hidden.kind == protection::HiddenKind::Nothing) {
        context.Complain(Say(Message::NoHiddenMessage, {Describe(invocation.input)}));
        return kExitNothingHidden;
    }
    // Committed before the cut-short check, so what could be read is kept and only then reported
    // with exit 5.
    if (!output.Commit()) {
        return context.WriteFailure(invocation.output, output);
    }
    if (hidden.kind == protection::HiddenKind::PlainCutShort) {
        context.Complain(Say(Message::CarrierCutShort, {Describe(invocation.input)}));
        return kExitDamaged;
    }
    return kExitSuccess;
}

} // namespace ombrelis::cli
