#include "cli/Commands.h"
#include "protection/ReceivedText.h"

#include <string>

namespace ombrelis::cli {

int RunDetect(const Invocation& invocation, CommandContext& context)
{
    Input input(invocation.input, context.StreamsUsed().in);
    protection::HiddenPartReader reader;
    std::string block;
    // What a plain message's first piece decodes to; dropped, since the
    // answer is known by then.
    std::string message;
    while (!reader.HidesMessage() && input.ReadBlock(block, kTextBlock)) {
        reader.Append(block, message);
        message.clear();
    }
    if (!input.Error().empty()) {
        return context.ReadFailure(invocation.input, input);
    }
    if (!reader.HidesMessage()) {
        reader.Finish(message);
    }
    return reader.HidesMessage() ? kExitSuccess : kExitNothingHidden;
}

} // namespace ombrelis::cli
