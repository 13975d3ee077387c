/*
 * Streams the input through a code-point counter one block at a time, then prints
 * codec::MaxHiddenMessageSize of the total as one decimal line; a read error ends the command
 * before anything is printed.
 */
#include "cli/Commands.h"
#include "codec/Codec.h"

#include <string>

namespace ombrelis::cli {

int RunCapacity(const Invocation& invocation, CommandContext& context)
{
    Input input(invocation.input, context.StreamsUsed().in);
    codec::CodePointCounter counter;
    std::string block;
    while (input.ReadBlock(block, kTextBlock)) {
        counter.Append(block);
    }
    if (!input.Error().empty()) {
        return context.ReadFailure(invocation.input, input);
    }
    return context.Print(std::to_string(codec::MaxHiddenMessageSize(counter.Finish())) + "\n");
}

} // namespace ombrelis::cli
