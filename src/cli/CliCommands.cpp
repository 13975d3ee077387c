#include "cli/CliCommands.h"

#include "Version.h"
#include "cli/CliIo.h"
#include "cli/CoreFailureText.h"
#include "cli/InspectReport.h"
#include "cli/ProtectedPayloadWatch.h"
#include "cli/ScanCommand.h"
#include "cli/ShredCommand.h"
#include "cli/TerminalText.h"
#include "codec/Codec.h"
#include "codec/Truncation.h"
#include "filetools/AtomicFile.h"
#include "inspector/Inspector.h"
#include "protection/ProtectedMessage.h"
#include "protection/SecretBytes.h"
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
  encode --cover FILE (--message FILE | --message-text TEXT) [--replace]
         [--passphrase-file FILE [--kdf-costs OPS,M]] [-o OUT]
                          write the cover followed by the hidden message
  decode [FILE] [--passphrase-file FILE] [-o OUT]
                          write the hidden message; of a carrier that seems
                          cut short, what could be read (exit status 5)
  detect [FILE]           exit 0 when decode would reveal a message (protected
                          or not), 1 if not
  clean [FILE] [-o OUT | --in-place] [--all | --kinds ID,ID...]
                          write the text without its hidden characters
  inspect [FILE] [--json] report every invisible character by kind, the
                          messages other tools hid, and the text's sizes
  capacity [FILE]         print how many characters the text can hide
  scan [PATH...]          report what the files under each PATH hide in
                          invisible characters (see 'ombrelis-cli scan --help')
  shred [--method ssd|dod|schneier] FILE...
                          overwrite each FILE in place, then delete it
                          (see 'ombrelis-cli shred --help')
  text FILE               print the text that importing FILE (.txt or .rtf)
                          puts in the cover area: the cover of a carrier, the
                          plain text of an RTF document

Options:
  --message FILE    encode: the message to hide ('-' for standard input)
  --message-text TEXT
                    encode: the message given on the command line, for
                    scripts only: every user of the machine can read it
                    (ps, /proc/PID/cmdline); give a secret with --message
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
  --all             clean: strip every kind of invisible character, keeping
                    those that are part of the text (an emoji's selector or
                    joiner, a flag's tags, a Persian word's non-joiner, a
                    leading byte-order mark)
  --kinds ID,...    clean: strip the kinds named: variation-selector-supplement,
                    variation-selector, zero-width, invisible-operator,
                    bidi-control, tag, soft-hyphen, filler, other-format
  --json            inspect: print the report as one JSON object
  --passphrase-file FILE
                    encode: protect the message with a passphrase; decode:
                    read a protected message. The passphrase is the first
                    line of FILE, without its line ending; it is never taken
                    from the command line. A plain message decodes as usual.
  --kdf-costs OPS,M encode: Argon2id passes (1-10) and memory of 2^M KiB
                    (13-20) for the passphrase; default 3,16 (64 MiB)
  -h, --help        show this help
  -V, --version     show the version

Names are printed with their control characters escaped (\n, \x1b...).

Exit status: 0 success, 1 nothing hidden (decode, detect) or nothing
invisible (inspect), 2 wrong usage or a cover that already hides something
(encode without --replace) or an empty passphrase, 3 a file could not be read
or written, or memory ran out, or a protected message's payload passes 100 MiB
(shred: a file was not erased), 4 the message is protected and no passphrase
or a wrong one was given, 5 decode: the carrier seems cut short (what could be
read is written), or a protected message is damaged, truncated, forged, of an
unknown version or asks for costs outside the accepted ranges (found before any
key is derived wherever the format allows).
)";

enum class Option
{
    Cover,
    Message,
    MessageText,
    Output,
    InPlace,
    Replace,
    All,
    Kinds,
    Json,
    PassphraseFile,
    KdfCosts,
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
    OptionInfo{"--all", "", Option::All, false},
    OptionInfo{"--kinds", "", Option::Kinds, true},
    OptionInfo{"--json", "", Option::Json, false},
    OptionInfo{"--passphrase-file", "", Option::PassphraseFile, true},
    OptionInfo{"--kdf-costs", "", Option::KdfCosts, true},
    OptionInfo{"--help", "-h", Option::Help, false},
};

struct CommandInfo
{
    std::string_view name;
    Command command;
    std::span<const Option> options;
    bool takesInputFile;
};

constexpr std::array kEncodeOptions{Option::Cover,    Option::Message, Option::MessageText,
                                    Option::Output,   Option::Replace, Option::PassphraseFile,
                                    Option::KdfCosts, Option::Help};
constexpr std::array kDecodeOptions{Option::Output, Option::PassphraseFile, Option::Help};
constexpr std::array kReadOnlyOptions{Option::Help};
constexpr std::array kCleanOptions{Option::Output, Option::InPlace, Option::All, Option::Kinds,
                                   Option::Help};
constexpr std::array kInspectOptions{Option::Json, Option::Help};

constexpr std::array kCommands{
    CommandInfo{"encode", Command::Encode, kEncodeOptions, false},
    CommandInfo{"decode", Command::Decode, kDecodeOptions, true},
    CommandInfo{"detect", Command::Detect, kReadOnlyOptions, true},
    CommandInfo{"clean", Command::Clean, kCleanOptions, true},
    CommandInfo{"capacity", Command::Capacity, kReadOnlyOptions, true},
    CommandInfo{"text", Command::Text, kReadOnlyOptions, true},
    CommandInfo{"inspect", Command::Inspect, kInspectOptions, true},
};

// A name or argument as messages print it: quoted, its control characters escaped.
std::string Quoted(std::string_view text)
{
    return '\'' + EscapeForTerminal(text) + '\'';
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

// The kinds of a --kinds list, or why it was refused.
std::string ParseKinds(std::string_view list, inspector::KindSet& kinds)
{
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view id = list.substr(0, comma);
        const std::optional<inspector::Kind> kind = inspector::KindFromId(id);
        if (!kind) {
            return "unknown kind " + Quoted(id) + " for '--kinds'";
        }
        kinds.set(inspector::Index(*kind));
        if (comma == std::string_view::npos) {
            return {};
        }
        list.remove_prefix(comma + 1);
    }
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
    case Option::All:
    case Option::Kinds: {
        if (invocation.kinds) {
            return "--all and --kinds cannot be used together, nor either twice";
        }
        inspector::KindSet kinds;
        if (known.option == Option::All) {
            kinds = inspector::AllKindsSet();
        } else if (std::string error = ParseKinds(value, kinds); !error.empty()) {
            return error;
        }
        invocation.kinds = kinds;
        return {};
    }
    case Option::Json:
        invocation.json = true;
        return {};
    case Option::PassphraseFile:
        return setOnce(invocation.passphraseFile);
    case Option::KdfCosts:
        return setOnce(invocation.kdfCosts);
    case Option::Help:
        invocation.command = Command::Help;
        return {};
    }
    return {};
}

// "OPS,M" within the ranges every reader accepts.
std::optional<protection::Costs> ParseCosts(std::string_view text)
{
    const std::size_t comma = text.find(',');
    if (comma == text.npos) {
        return std::nullopt;
    }
    const auto number = [](std::string_view digits) -> std::optional<int> {
        if (digits.empty() || digits.size() > 2 ||
            !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        return std::stoi(std::string(digits));
    };
    const std::optional<int> ops = number(text.substr(0, comma));
    const std::optional<int> memory = number(text.substr(comma + 1));
    if (!ops || !memory) {
        return std::nullopt;
    }
    const protection::Costs costs{static_cast<std::uint8_t>(*ops),
                                  static_cast<std::uint8_t>(*memory)};
    if (!protection::AreAcceptedCosts(costs)) {
        return std::nullopt;
    }
    return costs;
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
        if (invocation.passphraseFile == kStandardStream &&
            (invocation.cover == kStandardStream || invocation.messageFile == kStandardStream)) {
            return "the passphrase and the texts cannot both come from standard input";
        }
        if (invocation.kdfCosts && !invocation.passphraseFile) {
            return "--kdf-costs needs --passphrase-file FILE";
        }
        if (invocation.kdfCosts && !ParseCosts(*invocation.kdfCosts)) {
            return "--kdf-costs takes OPS,M with OPS from 1 to 10 and M from 13 to 20";
        }
        return {};
    case Command::Decode:
        if (invocation.passphraseFile == kStandardStream && invocation.input == kStandardStream) {
            return "the passphrase and the carrier cannot both come from standard input";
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

constexpr std::string_view kReplacementCharacter = "\xEF\xBF\xBD";

// Passphrase files are read in small blocks up to their first line's end.
constexpr std::size_t kPassphraseBlock = std::size_t{4} << 10;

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
        case Command::Inspect:
            return Inspect(invocation);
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
        std::optional<protection::SecretBytes> passphrase;
        if (invocation.passphraseFile) {
            if (const int status = ReadPassphrase(*invocation.passphraseFile, passphrase);
                status != kExitSuccess) {
                return status;
            }
        }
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

        if (passphrase) {
            return EncodeProtected(invocation, coverInput, messageInput, *passphrase);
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

    // A protected message is sealed whole, before anything is written, so a
    // failure leaves no output behind.
    int EncodeProtected(const Invocation& invocation, Input& coverInput,
                        std::optional<Input>& messageInput,
                        const protection::SecretBytes& passphrase)
    {
        std::string message;
        if (invocation.messageText) {
            message = *invocation.messageText;
        } else if (!messageInput->ReadAll(message)) {
            return ReadFailure(*invocation.messageFile, *messageInput);
        }
        const protection::Costs costs =
            invocation.kdfCosts ? *ParseCosts(*invocation.kdfCosts) : protection::kDefaultCosts;
        const std::string payload = protection::ProtectMessage(message, passphrase, costs);

        Output output(invocation.output, m_streams.out);
        if (const int status = WriteCover(invocation, coverInput, output); status != kExitSuccess) {
            return status;
        }
        if (!output.Write(payload) || !output.Commit()) {
            return WriteFailure(invocation.output, output);
        }
        return kExitSuccess;
    }

    // The first line of `path`, without its line ending, into guarded memory.
    int ReadPassphrase(const std::string& path, std::optional<protection::SecretBytes>& passphrase)
    {
        Input input(path, m_streams.in);
        if (!input.Error().empty()) {
            return ReadFailure(path, input);
        }
        std::string line;
        std::string block;
        bool lineEnded = false;
        while (!lineEnded && input.ReadBlock(block, kPassphraseBlock)) {
            const std::size_t lineEnd = block.find('\n');
            line.append(block, 0, lineEnd);
            lineEnded = lineEnd != block.npos;
        }
        protection::WipeString(block);
        if (!input.Error().empty()) {
            protection::WipeString(line);
            return ReadFailure(path, input);
        }
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (line.empty()) {
            Complain("the passphrase file " + Describe(path) +
                     " holds no passphrase: its first line is empty");
            return kExitUsageError;
        }
        passphrase = protection::SecretBytes::CopyOf(line);
        protection::WipeString(line);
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
        std::optional<protection::SecretBytes> passphrase;
        if (invocation.passphraseFile) {
            if (const int status = ReadPassphrase(*invocation.passphraseFile, passphrase);
                status != kExitSuccess) {
                return status;
            }
        }
        Input input(invocation.input, m_streams.in);
        Output output(invocation.output, m_streams.out);
        codec::MessageDecoder decoder;
        codec::TruncationDetector truncation;
        ProtectedPayloadWatch watch;
        std::string block;
        std::string message;
        bool revealed = false;
        // The output file only comes into being once there is a message to put in it.
        const auto emit = [&] {
            const bool written = output.Write(message);
            message.clear();
            return written;
        };
        while (input.ReadBlock(block, kTextBlock)) {
            watch.Append(block);
            if (watch.IsTooLarge()) {
                return RefuseLargePayload(invocation.input);
            }
            // A plain message streams out; a protected one is read whole first.
            if (watch.IsProtected()) {
                continue;
            }
            decoder.Append(block, message);
            truncation.Append(block);
            revealed = revealed || !message.empty();
            if (!emit()) {
                return WriteFailure(invocation.output, output);
            }
        }
        if (!input.Error().empty()) {
            return ReadFailure(invocation.input, input);
        }
        watch.Finish();
        if (watch.IsTooLarge()) {
            return RefuseLargePayload(invocation.input);
        }
        if (watch.IsProtected()) {
            return DecodeProtected(invocation, watch.PayloadBytes(), passphrase, output);
        }
        decoder.Finish(message);
        revealed = revealed || !message.empty();
        const codec::TruncationSigns cut = truncation.FinishWithSigns();
        // The U+FFFD standing for a character cut short is not part of the message.
        if (cut.characterCut && message.ends_with(kReplacementCharacter)) {
            message.resize(message.size() - kReplacementCharacter.size());
        }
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
        if (cut.LooksTruncated()) {
            Complain("the carrier in " + Describe(invocation.input) +
                     " seems cut short: the message written may be incomplete");
            return kExitDamaged;
        }
        return kExitSuccess;
    }

    int RefuseLargePayload(std::string_view input)
    {
        Complain("the protected message in " + Describe(input) +
                 " is too large: its payload characters pass 100 MiB");
        return kExitFileError;
    }

    int DecodeProtected(const Invocation& invocation, const std::string& payloadBytes,
                        const std::optional<protection::SecretBytes>& passphrase, Output& output)
    {
        const std::string where = Describe(invocation.input);
        const protection::RevealedMessage revealed =
            protection::RevealMessageIfAny(payloadBytes, passphrase ? &*passphrase : nullptr);
        if (revealed.outcome == protection::ReadOutcome::WrongPassphrase) {
            Complain(passphrase ? "wrong passphrase for the hidden message in " + where
                                : "the hidden message in " + where +
                                      " is protected by a passphrase: give it with "
                                      "--passphrase-file FILE");
            return kExitWrongPassphrase;
        }
        if (revealed.outcome != protection::ReadOutcome::Revealed) {
            return ReportDamage(revealed.outcome, where);
        }
        if (!output.Write(revealed.message) || !output.Commit()) {
            return WriteFailure(invocation.output, output);
        }
        return kExitSuccess;
    }

    int ReportDamage(protection::ReadOutcome outcome, const std::string& where)
    {
        Complain("the protected message in " + where + " " +
                 std::string(protection::DamageDescription(outcome)));
        return kExitDamaged;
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
                         " in place: " + WriteFailureText(rewritable));
                return kExitFileError;
            }
        }
        if (invocation.kinds) {
            return CleanWith(invocation, inspector::InvisibleCleaner(*invocation.kinds));
        }
        return CleanWith(invocation, codec::PayloadCleaner());
    }

    // Both cleaners take a text in pieces and tell whether they removed anything.
    template <class Cleaner> int CleanWith(const Invocation& invocation, Cleaner cleaner)
    {
        Input input(invocation.input, m_streams.in);
        if (!input.Error().empty()) {
            return ReadFailure(invocation.input, input);
        }
        const std::optional<std::string> target =
            invocation.inPlace ? std::optional<std::string>(invocation.input) : invocation.output;
        Output output(target, m_streams.out);
        // Whatever another process writes to the file meanwhile is not lost:
        // a file changed since it was opened is left as that process left it.
        if (invocation.inPlace && input.OpenedState()) {
            output.ReplaceOnlyIf(*input.OpenedState());
        }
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
        if (invocation.inPlace && !RemovedAny(cleaner)) {
            return kExitSuccess; // the copy is dropped: the file and its times stay as they were
        }
        if (invocation.inPlace && m_streams.beforeReplacing) {
            m_streams.beforeReplacing();
        }
        if (!output.Write(cleaned) || !output.Commit()) {
            return WriteFailure(target, output);
        }
        return kExitSuccess;
    }

    static bool RemovedAny(const codec::PayloadCleaner& cleaner) { return cleaner.RemovedAny(); }
    static bool RemovedAny(const inspector::InvisibleCleaner& cleaner)
    {
        return cleaner.RemovedCount() > 0;
    }

    int Inspect(const Invocation& invocation)
    {
        Input input(invocation.input, m_streams.in);
        inspector::Inspector inspector;
        std::string block;
        while (input.ReadBlock(block, kTextBlock)) {
            inspector.Append(block);
        }
        if (!input.Error().empty()) {
            return ReadFailure(invocation.input, input);
        }
        const inspector::Report report = inspector.Finish();
        const int printed =
            Print(invocation.json ? ReportAsJson(report) + "\n" : ReportAsText(report));
        if (printed != kExitSuccess) {
            return printed;
        }
        return report.HiddenCount() > 0 ? kExitSuccess : kExitNothingHidden;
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
            Complain("cannot read " + Describe(input) + ": " +
                     SystemErrorText(imported.systemError));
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
        case sources::ImportFailure::NotText:
            Complain("cannot import " + Describe(input) + ": not a text file (it holds NUL bytes)");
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
    if (!arguments.empty() && arguments.front() == kScanCommand) {
        return RunScan(arguments.subspan(1), streams);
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
