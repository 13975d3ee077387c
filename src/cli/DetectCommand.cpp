#include "cli/Commands.h"
#include "codec/Codec.h"

#include <string>

namespace ombrelis::cli {

int RunDetect(const Invocation& invocation, CommandContext& context)
{
    Input input(invocation.input, context.StreamsUsed().in);
    codec::MessageDetector detector;
    std::string block;
    bool revealed = false;
    while (!revealed && input.ReadBlock(block, kTextBlock)) {
        revealed = detector.Append(block);
    }
    if (!input.Error().empty()) {
        return context.ReadFailure(invocation.input, input);
    }
    return revealed || detector.Finish() ? kExitSuccess : kExitNothingHidden;
}

} // namespace ombrelis::cli
