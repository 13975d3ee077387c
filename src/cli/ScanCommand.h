#pragma once

// "ombrelis-cli scan [PATH...]": what a tree's files hide in invisible
// characters, reported like a compiler's diagnostics, as JSON Lines or as
// SARIF, with a baseline of accepted findings and an in-place fix.

#include "cli/CliCommands.h"

#include <span>
#include <string_view>

namespace ombrelis::cli {

inline constexpr std::string_view kScanCommand = "scan";

// Exit status: 0 nothing at or above --fail-on, 1 findings, 2 wrong usage,
// 3 a path named on the command line could not be read (3 wins over 1).
int RunScan(std::span<const std::string_view> arguments, const Streams& streams);

} // namespace ombrelis::cli
