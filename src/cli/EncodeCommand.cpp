#include "cli/Commands.h"
#include "codec/Codec.h"
#include "protection/ProtectedMessage.h"
#include "protection/SecretBytes.h"

#include <optional>
#include <string>

namespace ombrelis::cli {
namespace {

// A message block of 192 KiB encodes to 1 MiB of payload: the working
// buffers stay in the processor's caches and the memory constant.
constexpr std::size_t kMessageBlock = std::size_t{3} << 16;

int RefuseHidingCover(std::string_view path, CommandContext& context)
{
    context.Complain("the cover " + Describe(path) +
                     " already holds hidden characters: the new message would not come back "
                     "(decoding starts at the first one); use --replace to remove them first");
    return kExitUsageError;
}

// Whether the rest of `input` holds a payload character; nullopt after a
// read error. The input is rewound afterwards.
std::optional<bool> HidesSomething(Input& input)
{
    codec::PayloadCleaner cleaner;
    std::string block;
    std::string cleaned;
    while (!cleaner.RemovedAny() && input.ReadBlock(block, kTextBlock)) {
        cleaned.clear();
        cleaner.Append(block, cleaned);
    }
    cleaned.clear();
    cleaner.Finish(cleaned);
    if (!input.Error().empty() || !input.Rewind()) {
        return std::nullopt;
    }
    return cleaner.RemovedAny();
}

// Copies the cover to the output, without its hidden characters when asked.
int WriteCover(const Invocation& invocation, Input& coverInput, Output& output,
               CommandContext& context)
{
    codec::PayloadCleaner cleaner;
    std::string block;
    std::string cleaned;
    bool ended = false;
    while (!ended) {
        cleaned.clear();
        if (coverInput.ReadBlock(block, kTextBlock)) {
            cleaner.Append(block, cleaned);
        } else {
            cleaner.Finish(cleaned);
            ended = true;
        }
        // Without --replace nothing was removed, so `cleaned` is the cover itself.
        if (cleaner.RemovedAny() && !invocation.replace) {
            return RefuseHidingCover(*invocation.cover, context);
        }
        if (!output.Write(cleaned)) {
            return context.WriteFailure(invocation.output, output);
        }
    }
    if (!coverInput.Error().empty()) {
        return context.ReadFailure(*invocation.cover, coverInput);
    }
    return kExitSuccess;
}

// A protected message is sealed whole, before anything is written, so a
// failure leaves no output behind.
int EncodeProtected(const Invocation& invocation, Input& coverInput,
                    std::optional<Input>& messageInput, const protection::SecretBytes& passphrase,
                    CommandContext& context)
{
    std::string message;
    if (invocation.messageText) {
        message = *invocation.messageText;
    } else if (!messageInput->ReadAll(message)) {
        return context.ReadFailure(*invocation.messageFile, *messageInput);
    }
    const protection::Costs costs =
        invocation.kdfCosts ? *ParseCosts(*invocation.kdfCosts) : protection::kDefaultCosts;
    const std::string payload = protection::ProtectMessage(message, passphrase, costs);

    Output output(invocation.output, context.StreamsUsed().out);
    if (const int status = WriteCover(invocation, coverInput, output, context);
        status != kExitSuccess) {
        return status;
    }
    if (!output.Write(payload) || !output.Commit()) {
        return context.WriteFailure(invocation.output, output);
    }
    return kExitSuccess;
}

} // namespace

int RunEncode(const Invocation& invocation, CommandContext& context)
{
    std::optional<protection::SecretBytes> passphrase;
    if (invocation.passphraseFile) {
        if (const int status = context.ReadPassphrase(*invocation.passphraseFile, passphrase);
            status != kExitSuccess) {
            return status;
        }
    }
    Input coverInput(*invocation.cover, context.StreamsUsed().in);
    if (!coverInput.Error().empty()) {
        return context.ReadFailure(*invocation.cover, coverInput);
    }
    std::optional<Input> messageInput;
    if (invocation.messageFile) {
        messageInput.emplace(*invocation.messageFile, context.StreamsUsed().in);
        if (!messageInput->Error().empty()) {
            return context.ReadFailure(*invocation.messageFile, *messageInput);
        }
    }
    // A cover file is checked before anything is written, so that a refusal
    // leaves standard output empty too; a piped cover is checked as it flows.
    if (!invocation.replace && coverInput.Rewindable()) {
        const std::optional<bool> hides = HidesSomething(coverInput);
        if (!hides) {
            return context.ReadFailure(*invocation.cover, coverInput);
        }
        if (*hides) {
            return RefuseHidingCover(*invocation.cover, context);
        }
    }

    if (passphrase) {
        return EncodeProtected(invocation, coverInput, messageInput, *passphrase, context);
    }
    Output output(invocation.output, context.StreamsUsed().out);
    if (const int status = WriteCover(invocation, coverInput, output, context);
        status != kExitSuccess) {
        return status;
    }
    codec::PayloadEncoder encoder;
    std::string payload;
    if (invocation.messageText) {
        encoder.Append(*invocation.messageText, payload);
    } else {
        std::string block;
        while (messageInput->ReadBlock(block, kMessageBlock)) {
            payload.clear();
            encoder.Append(block, payload);
            if (!output.Write(payload)) {
                return context.WriteFailure(invocation.output, output);
            }
        }
        if (!messageInput->Error().empty()) {
            return context.ReadFailure(*invocation.messageFile, *messageInput);
        }
        payload.clear();
    }
    encoder.Finish(payload);
    if (!output.Write(payload) || !output.Commit()) {
        return context.WriteFailure(invocation.output, output);
    }
    return kExitSuccess;
}

} // namespace ombrelis::cli
