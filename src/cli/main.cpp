#include "cli/CliCommands.h"

#include <string_view>
#include <vector>

int main(int argc, char** argv)
{
    char** const first = argc > 0 ? argv + 1 : argv;
    const std::vector<std::string_view> arguments(first, argv + argc);
    return ombrelis::cli::Run(arguments, ombrelis::cli::Streams{});
}
