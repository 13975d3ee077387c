#pragma once

// Runs the built command-line tool as a child process, feeding its standard
// input and collecting its output, as a shell pipeline would.

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

namespace ombrelis::cli::testing {

struct ProcessResult
{
    int exitCode = -1; // -1 when the process did not exit normally
    std::string out;
    std::string err;
    // The process was still running at the time limit and was killed.
    bool timedOut = false;
};

ProcessResult RunCli(const std::vector<std::string>& arguments, std::string_view input = {});

// The same, killing the tool if it has not finished within `limit`.
ProcessResult RunCliWithin(std::chrono::milliseconds limit,
                           const std::vector<std::string>& arguments, std::string_view input = {});

} // namespace ombrelis::cli::testing
