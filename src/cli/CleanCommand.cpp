#include "cli/Commands.h"
#include "codec/Codec.h"
#include "filetools/AtomicFile.h"
#include "inspector/Inspector.h"

#include <optional>
#include <string>

namespace ombrelis::cli {
namespace {

bool RemovedAny(const codec::PayloadCleaner& cleaner)
{
    return cleaner.RemovedAny();
}

bool RemovedAny(const inspector::InvisibleCleaner& cleaner)
{
    return cleaner.RemovedCount() > 0;
}

// Both cleaners take a text in pieces and tell whether they removed anything.
template <class Cleaner>
int CleanWith(const Invocation& invocation, Cleaner cleaner, CommandContext& context)
{
    const Streams& streams = context.StreamsUsed();
    Input input(invocation.input, streams.in);
    if (!input.Error().empty()) {
        return context.ReadFailure(invocation.input, input);
    }
    const std::optional<std::string> target =
        invocation.inPlace ? std::optional<std::string>(invocation.input) : invocation.output;
    Output output(target, streams.out);
    // Whatever another process writes to the file meanwhile is not lost:
    // a file changed since it was opened is left as that process left it.
    if (invocation.inPlace && input.OpenedState()) {
        output.ReplaceOnlyIf(*input.OpenedState());
    }
    std::string block;
    std::string cleaned;
    while (input.ReadBlock(block, kTextBlock)) {
        cleaned.clear();
        cleaner.Append(block, cleaned);
        if (!output.Write(cleaned)) {
            return context.WriteFailure(target, output);
        }
    }
    if (!input.Error().empty()) {
        return context.ReadFailure(invocation.input, input);
    }
    cleaned.clear();
    cleaner.Finish(cleaned);
    if (invocation.inPlace && !RemovedAny(cleaner)) {
        return kExitSuccess; // the copy is dropped: the file and its times stay as they were
    }
    if (invocation.inPlace && streams.beforeReplacing) {
        streams.beforeReplacing();
    }
    if (!output.Write(cleaned) || !output.Commit()) {
        return context.WriteFailure(target, output);
    }
    return kExitSuccess;
}

} // namespace

int RunClean(const Invocation& invocation, CommandContext& context)
{
    // Checked before the file is opened: a FIFO would wait for a writer.
    if (invocation.inPlace) {
        if (const filetools::WriteResult rewritable = filetools::CheckRewritable(invocation.input);
            !rewritable.ok) {
            context.Complain("cannot clean " + Describe(invocation.input) +
                             " in place: " + rewritable.error);
            return kExitFileError;
        }
    }
    if (invocation.kinds) {
        return CleanWith(invocation, inspector::InvisibleCleaner(*invocation.kinds), context);
    }
    return CleanWith(invocation, codec::PayloadCleaner(), context);
}

} // namespace ombrelis::cli
