#pragma once

// What the codec's commands share: their streams, how they name files, and
// how they report what went wrong.

#include "cli/CliCommands.h"
#include "cli/CliIo.h"
#include "codec/Codec.h"
#include "protection/SecretBytes.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace ombrelis::cli {

inline constexpr std::string_view kProgramName = "ombrelis-cli";

// Texts are read in the codec's block size: the working buffers stay in the
// processor's caches and the memory of every command constant.
inline constexpr std::size_t kTextBlock = codec::kTextBlockSize;

// A name or argument as messages print it: quoted, its control characters escaped.
std::string Quoted(std::string_view text);
// An input as messages name it: "standard input" for "-".
std::string Describe(std::string_view path);
// An output as messages name it: "standard output" when absent or "-".
std::string DescribeOutput(const std::optional<std::string>& path);

class CommandContext
{
public:
    explicit CommandContext(Streams streams) : m_streams(std::move(streams)) {}

    const Streams& StreamsUsed() const { return m_streams; }

    // Writes `text` to standard output.
    int Print(std::string_view text);
    int ReadFailure(std::string_view path, const Input& input);
    int WriteFailure(const std::optional<std::string>& path, const Output& output);
    int ReportUsageError(std::string_view error);
    int ReportOutOfMemory();
    // One line on standard error, after the program's name.
    void Complain(std::string_view message);

    // The first line of `path`, without its line ending, into guarded memory.
    int ReadPassphrase(const std::string& path, std::optional<protection::SecretBytes>& passphrase);

private:
    Streams m_streams;
};

} // namespace ombrelis::cli
