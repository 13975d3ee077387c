#include "cli/CliCommands.h"
#include "filetools/AtomicFile.h"
#include "process/CoreDumps.h"

#include <csignal>
#include <cstdio>
#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    // Before any message or passphrase is read.
    if (!ombrelis::process::DisableCoreDumps()) {
        std::fputs("ombrelis-cli: warning: core dumps could not be turned off.\n", stderr);
    }
    // Past a file-size limit a write then fails with EFBIG and is reported,
    // instead of the signal ending the process.
    std::signal(SIGXFSZ, SIG_IGN);
    ombrelis::filetools::RemoveTemporaryFilesOnSignals();
    char** const first = argc > 0 ? argv + 1 : argv;
    const std::vector<std::string_view> arguments(first, argv + argc);
    return ombrelis::cli::Run(arguments, ombrelis::cli::Streams{});
}
