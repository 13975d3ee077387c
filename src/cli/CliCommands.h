#pragma once

// The command-line front end of the codec: argument parsing and the commands,
// kept apart from main() so they can run in-process.

#include "inspector/Kinds.h"

#include <cstdio>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace ombrelis::cli {

inline constexpr int kExitSuccess = 0;
// decode found no message, detect found no payload, inspect nothing invisible.
inline constexpr int kExitNothingHidden = 1;
inline constexpr int kExitUsageError = 2;
// A file could not be read or written, or memory ran out, or a protected
// payload is too large to read.
inline constexpr int kExitFileError = 3;
// decode: the message is protected and no passphrase, or a wrong one, was given.
inline constexpr int kExitWrongPassphrase = 4;
// decode: the carrier seems cut short (what could be read was written), or a
// protected payload is damaged, truncated, forged, of an unknown version or
// asks for costs outside the accepted ranges.
inline constexpr int kExitDamaged = 5;

inline constexpr std::string_view kStandardStream = "-";

enum class Command
{
    Encode,
    Decode,
    Detect,
    Clean,
    Capacity,
    Text,
    Inspect,
    Help,
    Version,
};

struct Invocation
{
    Command command = Command::Help;
    // The text to read: decode, detect, clean and capacity.
    std::string input{kStandardStream};
    // encode reads its cover from here and its message from one of the next two.
    std::optional<std::string> cover{};
    std::optional<std::string> messageFile{};
    std::optional<std::string> messageText{};
    // Where the result goes; standard output when absent or "-".
    std::optional<std::string> output{};
    bool inPlace = false;
    // encode: strip the hidden characters the cover already holds.
    bool replace = false;
    // clean: the kinds of invisible characters to strip (--all, --kinds) instead
    // of the payload characters alone.
    std::optional<inspector::KindSet> kinds{};
    // inspect: the report as one JSON object.
    bool json = false;
    // encode protects the message, decode reads a protected one, with the
    // first line of this file as the passphrase.
    std::optional<std::string> passphraseFile{};
    // encode with a passphrase: the Argon2id costs, "OPS,M", instead of the default.
    std::optional<std::string> kdfCosts{};
};

struct ParseResult
{
    std::optional<Invocation> invocation;
    // Why the arguments were refused; empty when `invocation` is set.
    std::string error;
};

// `arguments` excludes the program name.
ParseResult ParseArguments(std::span<const std::string_view> arguments);

struct Streams
{
    std::FILE* in = stdin;
    std::FILE* out = stdout;
    std::FILE* err = stderr;
    // Called when an in-place clean has read its whole file, just before the
    // file is replaced: where tests play another process writing to it.
    // Programs leave it empty.
    std::function<void()> beforeReplacing{};
};

// Runs the command and returns the process exit status. Never throws: running
// out of memory is reported and gives kExitFileError.
int Run(std::span<const std::string_view> arguments, const Streams& streams);

} // namespace ombrelis::cli
