#include "cli/CliCommands.h"
#include "cli/Messages.h"
#include "filetools/AtomicFile.h"
#include "process/CoreDumps.h"

#include <csignal>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    // Before any message or passphrase is read.
    if (!ombrelis::process::DisableCoreDumps()) {
        const std::string line =
            "ombrelis-cli: " + ombrelis::cli::Say(ombrelis::cli::Message::CoreDumpsStayOn) + "\n";
        std::fputs(line.c_str(), stderr);
    }
    // Past a file-size limit a write then fails with EFBIG and is reported,
    // instead of the signal ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    ombrelis::filetools::RemoveTemporaryFilesOnSignals();
    char** const first = argc > 0 ? argv + 1 : argv;
    const std::vector<std::string_view> arguments(first, argv + argc);
    return ombrelis::cli::Run(arguments, ombrelis::cli::Streams{});
}
