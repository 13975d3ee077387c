#include "cli/CliCommands.h"

#include "Version.h"
#include "cli/CliIo.h"
#include "cli/ShredCommand.h"
#include "codec/Codec.h"
#include "filetools/AtomicFile.h"
#include "sources/CoverFile.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <new>
#include <stdexcept>

namespace ombrelis::cli {
namespace {

constexpr std::string_view kProgramName = "ombrelis-cli";

constexpr std::string_view kHelpText = R"(Usage: ombrelis-cli COMMAND [OPTIONS]

Hides a message in a cover text with invisible Unicode characters, and reads
it back. Texts are UTF-8 and pass through byte for byte; FILE may be '-' for
standard input, and a missing FILE means standard input.

Commands:
  encode --cover FILE (--message FILE | --message-text TEXT) [--replace] [-o OUT]
                          write the cover followed by the hidden message
  decode [FILE] [-o OUT]  write the hidden message
  detect [FILE]           exit 0 when decode would reveal a message, 1 if not
  clean [FILE] [-o OUT | --in-place]
                          write the text without its hidden characters
  capacity [FILE]         print how many characters the text can hide
  shred [--method ssd|dod|schneier] FILE...
                          overwrite each FILE in place, then delete it
                          (see 'ombrelis-cli shred --help')
  text FILE               print the text that importing FILE (.txt or .rtf)
                          puts in the cover area: the cover of a carrier, the
                          plain text of an RTF document

Options:
  -o, --output OUT  write the result to OUT (replaced atomically, keeping its
                    mode, owner, ACL and extended attributes) instead of
                    standard output; a device or FIFO is written into
  --in-place        clean: replace FILE itself (left untouched when it hides
                    nothing). A file with other names (hard links), a file you
                    may not write and anything but a regular file are refused
  --replace         encode: remove the hidden characters the cover already
                    holds before hiding the new message. Without it such a
                    cover is refused: decoding starts at its first hidden
                    character, so the new message would not come back.
  -h, --help        show this help
  -V, --version     show the version

Exit status: 0 success, 1 nothing hidden (decode, detect), 2 wrong usage or
a cover that already hides something (encode without --replace), 3 a file
could not be read or written, or memory ran out (shred: a file was not erased).
)";

enum class Option
{
    Cover,
    Message,
    MessageText,
    Output,
    InPlace,
    Replace,
    Help,
};

struct OptionInfo
{
    std::string_view longName;
    std::string_view shortName;
    Option option;
    bool takesValue;
};

constexpr std::array kOptions{
    OptionInfo{"--cover", "", Option::Cover, true},
    OptionInfo{"--message", "", Option::Message, true},
    OptionInfo{"--message-text", "", Option::MessageText, true},
    OptionInfo{"--output", "-o", Option::Output, true},
    OptionInfo{"--in-place", "", Option::InPlace, false},
    OptionInfo{"--replace", "", Option::Replace, false},
    OptionInfo{"--help", "-h", Option::Help, false},
};

struct CommandInfo
{
    std::string_view name;
    Command command;
    std::span<const Option> options;
    bool takesInputFile;
};

constexpr std::array kEncodeOptions{Option::Cover,  Option::Message, Option::MessageText,
                                    Option::Output, Option::Replace, Option::Help};
constexpr std::array kDecodeOptions{Option::Output, Option::Help};
constexpr std::array kReadOnlyOptions{Option::Help};
constexpr std::array kCleanOptions{Option::Output, Option::InPlace, Option::Help};

constexpr std::array kCommands{
    CommandInfo{"encode", Command::Encode, kEncodeOptions, false},
    CommandInfo{"decode", Command::Decode, kDecodeOptions, true},
    CommandInfo{"detect", Command::Detect, kReadOnlyOptions, true},
    CommandInfo{"clean", Command::Clean, kCleanOptions, true},
    CommandInfo{"capacity", Command::Capacity, kReadOnlyOptions, true},
    CommandInfo{"text", Command::Text, kReadOnlyOptions, true},
};

std::string Quoted(std::string_view text)
{
    std::string quoted;
    quoted.reserve(text.size() + 2);
    quoted += '\'';
    quoted += text;
    quoted += '\'';
    return quoted;
}

ParseResult Refuse(std::string error)
{
    return {std::nullopt, std::move(error)};
}

ParseResult Accept(Invocation invocation)
{
    return {std::move(invocation), {}};
}

const CommandInfo* FindCommand(std::string_view name)
{
    const auto found = std::ranges::find(kCommands, name, &CommandInfo::name);
    return found == kCommands.end() ? nullptr : &*found;
}

const OptionInfo* FindOption(std::string_view name)
{
    const auto found = std::ranges::find_if(kOptions, [name](const OptionInfo& known) {
        return known.longName == name || (!known.shortName.empty() && known.shortName == name);
    });
    return found == kOptions.end() ? nullptr : &*found;
}

bool IsOption(std::string_view argument)
{
    return argument.size() > 1 && argument.front() == '-';
}

// Stores one option's value, refusing repeats.
std::string Store(Invocation& invocation, const OptionInfo& known, std::string_view value)
{
    const auto setOnce = [&](std::optional<std::string>& field) -> std::string {
        if (field) {
            return "option " + Quoted(known.longName) + " given twice";
        }
        field = std::string(value);
        return {};
    };
    switch (known.option) {
    case Option::Cover:
        return setOnce(invocation.cover);
    case Option::Message:
        return setOnce(invocation.messageFile);
    case Option::MessageText:
        return setOnce(invocation.messageText);
    case Option::Output:
        return setOnce(invocation.output);
    case Option::InPlace:
        invocation.inPlace = true;
        return {};
    case Option::Replace:
        invocation.replace = true;
        return {};
    case Option::Help:
        invocation.command = Command::Help;
        return {};
    }
    return {};
}

std::string CheckCombination(const Invocation& invocation, bool inputGiven)
{
    switch (invocation.command) {
    case Command::Encode:
        if (!invocation.cover) {
            return "encode needs --cover FILE";
        }
        if (invocation.messageFile && invocation.messageText) {
            return "--message and --message-text cannot be used together";
        }
        if (!invocation.messageFile && !invocation.messageText) {
            return "encode needs --message FILE or --message-text TEXT";
        }
        if (invocation.messageFile == kStandardStream && invocation.cover == kStandardStream) {
            return "the cover and the message cannot both come from standard input";
        }
        return {};
    case Command::Clean:
        if (invocation.inPlace && invocation.output) {
            return "-o and --in-place cannot be used together";
        }
        if (invocation.inPlace && (!inputGiven || invocation.input == kStandardStream)) {
            return "--in-place needs a FILE";
        }
        return {};
    case Command::Text:
        if (!inputGiven || invocation.input == kStandardStream) {
            return "text needs a FILE whose name ends in .txt or .rtf";
        }
        return {};
    default:
        return {};
    }
}

// Reads the arguments that follow the command name, one at a time.
class ArgumentReader
{
public:
    ArgumentReader(const CommandInfo& command, std::span<const std::string_view> arguments)
        : m_command(command), m_arguments(arguments)
    {
        m_invocation.command = command.command;
    }

    ParseResult Read() &&
    {
        bool optionsEnded = false;
        while (m_next < m_arguments.size() && m_invocation.command != Command::Help) {
            const std::string_view argument = m_arguments[m_next++];
            std::string error;
            if (!optionsEnded && argument == "--") {
                optionsEnded = true;
            } else if (optionsEnded || !IsOption(argument)) {
                error = TakeInput(argument);
            } else {
                error = TakeOption(argument);
            }
            if (!error.empty()) {
                return Refuse(std::move(error));
            }
        }
        if (m_invocation.command != Command::Help) {
            if (std::string error = CheckCombination(m_invocation, m_inputGiven); !error.empty()) {
                return Refuse(std::move(error));
            }
        }
        return Accept(std::move(m_invocation));
    }

private:
    std::string TakeInput(std::string_view argument)
    {
        if (!m_command.takesInputFile || m_inputGiven) {
            return "unexpected argument " + Quoted(argument);
        }
        m_invocation.input = std::string(argument);
        m_inputGiven = true;
        return {};
    }

    // Accepts "--name value", "--name=value" and "-o value".
    std::string TakeOption(std::string_view argument)
    {
        const std::size_t equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
        const std::string_view name = argument.substr(0, equals);
        const OptionInfo* known = FindOption(name);
        if (known == nullptr ||
            std::ranges::find(m_command.options, known->option) == m_command.options.end()) {
            return "unknown option " + Quoted(name) + " for " + Quoted(m_command.name);
        }
        std::string_view value;
        if (equals != argument.npos) {
            if (!known->takesValue) {
                return "option " + Quoted(name) + " takes no value";
            }
            value = argument.substr(equals + 1);
        } else if (known->takesValue) {
            if (m_next == m_arguments.size()) {
                return "option " + Quoted(name) + " needs a value";
            }
            value = m_arguments[m_next++];
        }
        return Store(m_invocation, *known, value);
    }

    const CommandInfo& m_command;
    std::span<const std::string_view> m_arguments;
    std::size_t m_next = 0;
    Invocation m_invocation;
    bool m_inputGiven = false;
};

// ---- Running the commands ----------------------------------------------

// A message block of 192 KiB encodes to 1 MiB of payload; texts are read in
// the codec's block size. Both keep the working buffers in the processor's
// caches and the memory of every command constant.
constexpr std::size_t kMessageBlock = std::size_t{3} << 16;
constexpr std::size_t kTextBlock = codec::kTextBlockSize;

std::string Describe(std::string_view path)
{
    return path == kStandardStream ? std::string("standard input") : Quoted(path);
}

std::string DescribeOutput(const std::optional<std::string>& path)
{
    return !path || *path == kStandardStream ? std::string("standard output") : Quoted(*path);
}

class CommandRunner
{
public:
    explicit CommandRunner(Streams streams) : m_streams(streams) {}

    int Execute(const Invocation& invocation)
    {
        switch (invocation.command) {
        case Command::Help:
            return Print(kHelpText);
        case Command::Version:
            return Print(std::string(kProgramName) + " " + version::kFull + "\n");
        case Command::Encode:
            return Encode(invocation);
        case Command::Decode:
            return Decode(invocation);
        case Command::Detect:
            return Detect(invocation);
        case Command::Clean:
            return Clean(invocation);
        case Command::Capacity:
            return Capacity(invocation);
        case Command::Text:
            return Text(invocation);
        }
        return kExitUsageError;
    }

    int ReportUsageError(std::string_view error)
    {
        Complain(std::string(error) + "\nTry '" + std::string(kProgramName) + " --help'.");
        return kExitUsageError;
    }

private:
    int Encode(const Invocation& invocation)
    {
        Input coverInput(*invocation.cover, m_streams.in);
        if (!coverInput.Error().empty()) {
            return ReadFailure(*invocation.cover, coverInput);
        }
        std::optional<Input> messageInput;
        if (invocation.messageFile) {
            messageInput.emplace(*invocation.messageFile, m_streams.in);
            if (!messageInput->Error().empty()) {
                return ReadFailure(*invocation.messageFile, *messageInput);
            }
        }
        // A cover file is checked before anything is written, so that a refusal
        // leaves standard output empty too; a piped cover is checked as it flows.
        if (!invocation.replace && coverInput.Rewindable()) {
            const std::optional<bool> hides = HidesSomething(coverInput);
            if (!hides) {
                return ReadFailure(*invocation.cover, coverInput);
            }
            if (*hides) {
                return RefuseHidingCover(*invocation.cover);
            }
        }

        Output output(invocation.output, m_streams.out);
        if (const int status = WriteCover(invocation, coverInput, output); status != kExitSuccess) {
            return status;
        }
        codec::PayloadEncoder encoder;
        std::string payload;
        if (invocation.messageText) {
            encoder.Append(*invocation.messageText, payload);
        } else {
            std::string block;
            while (messageInput->ReadBlock(block, kMessageBlock)) {
                payload.clear();
                encoder.Append(block, payload);
                if (!output.Write(payload)) {
                    return WriteFailure(invocation.output, output);
                }
            }
            if (!messageInput->Error().empty()) {
                return ReadFailure(*invocation.messageFile, *messageInput);
            }
            payload.clear();
        }
        encoder.Finish(payload);
        if (!output.Write(payload) || !output.Commit()) {
            return WriteFailure(invocation.output, output);
        }
        return kExitSuccess;
    }

    // Whether the rest of `input` holds a payload character; nullopt after a
    // read error. The input is rewound afterwards.
    static std::optional<bool> HidesSomething(Input& input)
    {
        codec::PayloadCleaner cleaner;
        std::string block;
        std::string cleaned;
        while (!cleaner.RemovedAny() && input.ReadBlock(block, kTextBlock)) {
            cleaned.clear();
            cleaner.Append(block, cleaned);
        }
        cleaned.clear();
        cleaner.Finish(cleaned);
        if (!input.Error().empty() || !input.Rewind()) {
            return std::nullopt;
        }
        return cleaner.RemovedAny();
    }

    // Copies the cover to the output, without its hidden characters when asked.
    int WriteCover(const Invocation& invocation, Input& coverInput, Output& output)
    {
        codec::PayloadCleaner cleaner;
        std::string block;
        std::string cleaned;
        bool ended = false;
        while (!ended) {
            cleaned.clear();
            if (coverInput.ReadBlock(block, kTextBlock)) {
                cleaner.Append(block, cleaned);
            } else {
                cleaner.Finish(cleaned);
                ended = true;
            }
            // Without --replace nothing was removed, so `cleaned` is the cover itself.
            if (cleaner.RemovedAny() && !invocation.replace) {
                return RefuseHidingCover(*invocation.cover);
            }
            if (!output.Write(cleaned)) {
                return WriteFailure(invocation.output, output);
            }
        }
        if (!coverInput.Error().empty()) {
            return ReadFailure(*invocation.cover, coverInput);
        }
        return kExitSuccess;
    }

    int RefuseHidingCover(std::string_view path)
    {
        Complain("the cover " + Describe(path) +
                 " already holds hidden characters: the new message would not come back (decoding "
                 "starts at the first one); use --replace to remove them first");
        return kExitUsageError;
    }

    int Decode(const Invocation& invocation)
    {
        Input input(invocation.input, m_streams.in);
        Output output(invocation.output, m_streams.out);
        codec::MessageDecoder decoder;
        std::string block;
        std::string message;
        bool revealed = false;
        // The output file only comes into being once there is a message to put in it.
        const auto emit = [&] {
            revealed = revealed || !message.empty();
            const bool written = output.Write(message);
            message.clear();
            return written;
        };
        while (input.ReadBlock(block, kTextBlock)) {
            decoder.Append(block, message);
            if (!emit()) {
                return WriteFailure(invocation.output, output);
            }
        }
        if (!input.Error().empty()) {
            return ReadFailure(invocation.input, input);
        }
        decoder.Finish(message);
        if (!emit()) {
            return WriteFailure(invocation.output, output);
        }
        if (!revealed) {
            Complain("no hidden message in " + Describe(invocation.input));
            return kExitNothingHidden;
        }
        if (!output.Commit()) {
            return WriteFailure(invocation.output, output);
        }
        return kExitSuccess;
    }

    int Detect(const Invocation& invocation)
    {
        Input input(invocation.input, m_streams.in);
        codec::MessageDetector detector;
        std::string block;
        bool revealed = false;
        while (!revealed && input.ReadBlock(block, kTextBlock)) {
            revealed = detector.Append(block);
        }
        if (!input.Error().empty()) {
            return ReadFailure(invocation.input, input);
        }
        return revealed || detector.Finish() ? kExitSuccess : kExitNothingHidden;
    }

    int Clean(const Invocation& invocation)
    {
        // Checked before the file is opened: a FIFO would wait for a writer.
        if (invocation.inPlace) {
            if (const filetools::WriteResult rewritable =
                    filetools::CheckRewritable(invocation.input);
                !rewritable.ok) {
                Complain("cannot clean " + Describe(invocation.input) +
                         " in place: " + rewritable.error);
                return kExitFileError;
            }
        }
        Input input(invocation.input, m_streams.in);
        if (!input.Error().empty()) {
            return ReadFailure(invocation.input, input);
        }
        const std::optional<std::string> target =
            invocation.inPlace ? std::optional<std::string>(invocation.input) : invocation.output;
        Output output(target, m_streams.out);
        codec::PayloadCleaner cleaner;
        std::string block;
        std::string cleaned;
        while (input.ReadBlock(block, kTextBlock)) {
            cleaned.clear();
            cleaner.Append(block, cleaned);
            if (!output.Write(cleaned)) {
                return WriteFailure(target, output);
            }
        }
        if (!input.Error().empty()) {
            return ReadFailure(invocation.input, input);
        }
        cleaned.clear();
        cleaner.Finish(cleaned);
        if (invocation.inPlace && !cleaner.RemovedAny()) {
            return kExitSuccess; // the copy is dropped: the file and its times stay as they were
        }
        if (!output.Write(cleaned) || !output.Commit()) {
            return WriteFailure(target, output);
        }
        return kExitSuccess;
    }

    int Capacity(const Invocation& invocation)
    {
        Input input(invocation.input, m_streams.in);
        codec::CodePointCounter counter;
        std::string block;
        while (input.ReadBlock(block, kTextBlock)) {
            counter.Append(block);
        }
        if (!input.Error().empty()) {
            return ReadFailure(invocation.input, input);
        }
        return Print(std::to_string(codec::MaxHiddenMessageSize(counter.Finish())) + "\n");
    }

    // What the import would put in the cover area, as it is: no line ending added.
    int Text(const Invocation& invocation)
    {
        const std::filesystem::path path(invocation.input);
        if (sources::ClassifyCoverFile(path) == sources::CoverFileKind::PlainText) {
            // A carrier's cover, streamed: memory stays within a block or
            // two, whatever the size of the file.
            Output output(std::nullopt, m_streams.out);
            bool written = true;
            const sources::ImportedCover imported =
                sources::StreamTextCover(path, [&](std::string_view piece) {
                    written = output.Write(piece);
                    return written;
                });
            if (!imported.Succeeded()) {
                return ImportFailed(invocation.input, imported);
            }
            if (!written || !output.Commit()) {
                return WriteFailure(std::nullopt, output);
            }
            return kExitSuccess;
        }
        const sources::ImportedCover imported = sources::ImportCoverFile(path);
        if (!imported.Succeeded()) {
            return ImportFailed(invocation.input, imported);
        }
        if (imported.rtfProblem == sources::RtfProblem::Truncated) {
            Complain("warning: " + Describe(invocation.input) +
                     " is cut short; its text is printed up to the cut");
        }
        return Print(imported.text);
    }

    int ImportFailed(std::string_view input, const sources::ImportedCover& imported)
    {
        switch (imported.failure) {
        case sources::ImportFailure::None:
            return kExitSuccess;
        case sources::ImportFailure::UnsupportedType:
            Complain("cannot import " + Describe(input) +
                     ": the name does not end in .txt or .rtf");
            break;
        case sources::ImportFailure::NotFound:
        case sources::ImportFailure::ReadError:
            Complain("cannot read " + Describe(input) + ": " + imported.systemReason);
            break;
        case sources::ImportFailure::NotRtf:
            Complain("cannot import " + Describe(input) + ": not an RTF document");
            break;
        case sources::ImportFailure::NotRegularFile:
            Complain("cannot import " + Describe(input) +
                     ": not a regular file (a device, a FIFO or a socket)");
            break;
        case sources::ImportFailure::TooLarge:
            Complain("cannot import " + Describe(input) + ": the file is too large");
            break;
        }
        return kExitFileError;
    }

    int Print(std::string_view text)
    {
        Output output(std::nullopt, m_streams.out);
        if (!output.Write(text) || !output.Commit()) {
            return WriteFailure(std::nullopt, output);
        }
        return kExitSuccess;
    }

    int ReadFailure(std::string_view path, const Input& input)
    {
        Complain("cannot read " + Describe(path) + ": " + input.Error());
        return kExitFileError;
    }

    int WriteFailure(const std::optional<std::string>& path, const Output& output)
    {
        if (!output.Folder().empty()) {
            Complain("cannot write " + DescribeOutput(path) + ": cannot create a file in folder " +
                     Quoted(output.Folder().string()) + ": " + output.Error());
        } else {
            Complain("cannot write " + DescribeOutput(path) + ": " + output.Error());
        }
        return kExitFileError;
    }

public:
    int ReportOutOfMemory()
    {
        Complain("out of memory");
        return kExitFileError;
    }

private:
    void Complain(std::string_view message)
    {
        const std::string line = std::string(kProgramName) + ": " + std::string(message) + "\n";
        std::fwrite(line.data(), 1, line.size(), m_streams.err);
        std::fflush(m_streams.err);
    }

    Streams m_streams;
};

} // namespace

ParseResult ParseArguments(std::span<const std::string_view> arguments)
{
    if (arguments.empty()) {
        return Refuse("missing command");
    }
    const std::string_view first = arguments.front();
    if (first == "--help" || first == "-h") {
        return Accept(Invocation{.command = Command::Help});
    }
    if (first == "--version" || first == "-V") {
        return Accept(Invocation{.command = Command::Version});
    }
    const CommandInfo* command = FindCommand(first);
    if (command == nullptr) {
        return Refuse(IsOption(first) ? "unknown option " + Quoted(first)
                                      : "unknown command " + Quoted(first));
    }
    return ArgumentReader(*command, arguments.subspan(1)).Read();
}

int Run(std::span<const std::string_view> arguments, const Streams& streams)
{
    if (!arguments.empty() && arguments.front() == kShredCommand) {
        return RunShred(arguments.subspan(1), streams);
    }
    CommandRunner runner(streams);
    try {
        const ParseResult parsed = ParseArguments(arguments);
        if (!parsed.invocation) {
            return runner.ReportUsageError(parsed.error);
        }
        return runner.Execute(*parsed.invocation);
    } catch (const std::bad_alloc&) {
        // Every buffer is gone with the stack, so there is room for the message.
        return runner.ReportOutOfMemory();
    } catch (const std::length_error&) {
        return runner.ReportOutOfMemory();
    }
}

} // namespace ombrelis::cli
