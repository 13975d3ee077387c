#pragma once

// The codec's commands, one file each; ParseArguments has checked the
// invocation, Run picks the command.

#include "cli/CliCommands.h"
#include "cli/CommandContext.h"
#include "protection/ProtectedPayload.h"

#include <optional>
#include <string_view>

namespace ombrelis::cli {

int RunEncode(const Invocation& invocation, CommandContext& context);
int RunDecode(const Invocation& invocation, CommandContext& context);
int RunDetect(const Invocation& invocation, CommandContext& context);
int RunClean(const Invocation& invocation, CommandContext& context);
int RunCapacity(const Invocation& invocation, CommandContext& context);
int RunText(const Invocation& invocation, CommandContext& context);
int RunInspect(const Invocation& invocation, CommandContext& context);

// "OPS,M" within the ranges every reader accepts.
std::optional<protection::Costs> ParseCosts(std::string_view text);

} // namespace ombrelis::cli
