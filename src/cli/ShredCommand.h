#pragma once

// "ombrelis-cli shred [--method ssd|dod|schneier] FILE...": destroys files with
// the secure-erase engine.

#include "cli/CliCommands.h"

#include <span>
#include <string_view>

namespace ombrelis::cli {

inline constexpr std::string_view kShredCommand = "shred";

// `arguments` are those after "shred". Returns 0 when every file was erased,
// kExitUsageError for wrong arguments, kExitFileError otherwise.
int RunShred(std::span<const std::string_view> arguments, const Streams& streams);

} // namespace ombrelis::cli
