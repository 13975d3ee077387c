/*
 * Parses ombrelis-cli's arguments into an Invocation and hands it to the function that runs that
 * command. Run sends shred and scan, untouched, to their own parsers. Every other command line
 * goes through ParseArguments, which answers a leading help or version flag, looks the command
 * name up in kCommands and gives the rest to ArgumentReader. The reader checks each option against
 * the command's allowed list, stores values once through Store, and ends with CheckCombination's
 * rules across options. Execute then switches on the command, and Run turns a failed parse into a
 * usage error and allocation failures into an out-of-memory report.
 */
#include "cli/CliCommands.h"

#include "Version.h"
#include "cli/CommandContext.h"
#include "cli/Commands.h"
#include "cli/ScanCommand.h"
#include "cli/ShredCommand.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <new>
#include <stdexcept>

namespace ombrelis::cli {
namespace {

// Printed as is by Execute for Command::Help; it is kept in step by hand with kOptions, kCommands
// and the per-command option lists, since nothing derives one from the other, and it lists scan
// and shred although Run handles them before parsing.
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

// A command accepts an option only when it appears in that command's list below, so a new value
// here also needs a kOptions row and a case in Store.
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

// An empty shortName means the option has no short form; takesValue decides whether TakeOption
// consumes the next argument and whether it accepts --name=value.
struct OptionInfo
{
    std::string_view longName;
    std::string_view shortName;
    Option option;
    bool takesValue;
};

// Searched linearly by FindOption; only --output and --help have short forms, while -V is
// recognized only as the first argument, in ParseArguments.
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

// options is the list TakeOption checks against; takesInputFile lets TakeInput accept one
// positional FILE, so encode, which names its texts through options, refuses any positional
// argument.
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
// Shared by detect, capacity and text, which accept nothing but a FILE and --help.
constexpr std::array kReadOnlyOptions{Option::Help};
constexpr std::array kCleanOptions{Option::Output, Option::InPlace, Option::All, Option::Kinds,
                                   Option::Help};
constexpr std::array kInspectOptions{Option::Json, Option::Help};

// scan and shred are absent because Run routes them before parsing; help and version exist only as
// flags.
constexpr std::array kCommands{
    CommandInfo{"encode", Command::Encode, kEncodeOptions, false},
    CommandInfo{"decode", Command::Decode, kDecodeOptions, true},
    CommandInfo{"detect", Command::Detect, kReadOnlyOptions, true},
    CommandInfo{"clean", Command::Clean, kCleanOptions, true},
    CommandInfo{"capacity", Command::Capacity, kReadOnlyOptions, true},
    CommandInfo{"text", Command::Text, kReadOnlyOptions, true},
    CommandInfo{"inspect", Command::Inspect, kInspectOptions, true},
};

// A result without an invocation means failure; Run reports its error as a usage error.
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
    // Exact, case-sensitive match on the command name.
    const auto found = std::ranges::find(kCommands, name, &CommandInfo::name);
    return found == kCommands.end() ? nullptr : &*found;
}

const OptionInfo* FindOption(std::string_view name)
{
    // The name passed in already has any =value cut off by TakeOption; an empty short name is
    // never compared.
    const auto found = std::ranges::find_if(kOptions, [name](const OptionInfo& known) {
        return known.longName == name || (!known.shortName.empty() && known.shortName == name);
    });
    return found == kOptions.end() ? nullptr : &*found;
}

bool IsOption(std::string_view argument)
{
    // A lone "-" is not an option, so it reaches TakeInput as a FILE meaning standard input;
    // anything longer that starts with '-' is treated as an option and left to FindOption to
    // accept or refuse.
    return argument.size() > 1 && argument.front() == '-';
}

// The kinds of a --kinds list, or why it was refused.
std::string ParseKinds(std::string_view list, inspector::KindSet& kinds)
{
    // Takes one comma-separated id per pass, so "zero-width,tag" sets two bits and returns an
    // empty string; a trailing comma, as in "tag,", leaves an empty id that is looked up like any
    // other.
    while (true) {
        const std::size_t comma = list.find(',');
        const std::string_view id = list.substr(0, comma);
        const std::optional<inspector::Kind> kind = inspector::KindFromId(id);
        if (!kind) {
            // The first unknown id stops the parse; bits already set in kinds are dropped, because
            // Store assigns invocation.kinds only when this returns no error.
            return "unknown kind " + Quoted(id) + " for '--kinds'";
        }
        kinds.set(inspector::Index(*kind));
        // The last id has no comma after it, so npos here means the list is used up.
        if (comma == std::string_view::npos) {
            return {};
        }
        list.remove_prefix(comma + 1);
    }
}

// Stores one option's value, refusing repeats.
std::string Store(Invocation& invocation, const OptionInfo& known, std::string_view value)
{
    // Used by every option that takes a value: a second occurrence is refused even with the same
    // value, so "-o a -o a" fails.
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
    // Flags may be repeated without error; only value options and the --all/--kinds pair are
    // checked for repeats.
    case Option::InPlace:
        invocation.inPlace = true;
        return {};
    case Option::Replace:
        invocation.replace = true;
        return {};
    case Option::All:
    // Both options fill invocation.kinds, and its being set already is what refuses a second
    // occurrence of either one.
    case Option::Kinds: {
        if (invocation.kinds) {
            return "--all and --kinds cannot be used together, nor either twice";
        }
        inspector::KindSet kinds;
        // --all takes no value, so value is empty here and goes unused.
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
    // Setting the command to Help also ends Read's loop, so arguments after -h are neither read
    // nor checked.
    case Option::Help:
        invocation.command = Command::Help;
        return {};
    }
    // Reached only by an Option value that has no case above.
    return {};
}

} // namespace

// "OPS,M" within the ranges every reader accepts.
std::optional<protection::Costs> ParseCosts(std::string_view text)
{
    // "3,16" splits at the comma into 3 and 16; text without a comma fails at once.
    const std::size_t comma = text.find(',');
    if (comma == text.npos) {
        return std::nullopt;
    }
    // Each part must be one or two ASCII digits, so std::stoi never sees a sign, a space or a
    // number that could overflow; "+3,16" and "3,016" are refused here.
    const auto number = [](std::string_view digits) -> std::optional<int> {
        if (digits.empty() || digits.size() > 2 ||
            !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) {
            return std::nullopt;
        }
        return std::stoi(std::string(digits));
    };
    // Only the first comma splits, so "3,16,1" leaves "16,1" as the memory part, which the digit
    // check refuses.
    const std::optional<int> ops = number(text.substr(0, comma));
    const std::optional<int> memory = number(text.substr(comma + 1));
    if (!ops || !memory) {
        return std::nullopt;
    }
    // Both numbers are at most 99, so narrowing to uint8_t keeps them whole; whether they are in
    // range is left to protection::AreAcceptedCosts.
    const protection::Costs costs{static_cast<std::uint8_t>(*ops),
                                  static_cast<std::uint8_t>(*memory)};
    if (!protection::AreAcceptedCosts(costs)) {
        return std::nullopt;
    }
    return costs;
}

namespace {

// Rules across options that single options cannot check; inputGiven tells whether a positional
// FILE was named.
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
        // Comparing an empty optional with kStandardStream gives false, so these checks apply only
        // to names actually given.
        if (invocation.messageFile == kStandardStream && invocation.cover == kStandardStream) {
            return "the cover and the message cannot both come from standard input";
        }
        // One standard input can feed only one of the passphrase, the cover and the message.
        if (invocation.passphraseFile == kStandardStream &&
            (invocation.cover == kStandardStream || invocation.messageFile == kStandardStream)) {
            return "the passphrase and the texts cannot both come from standard input";
        }
        if (invocation.kdfCosts && !invocation.passphraseFile) {
            return "--kdf-costs needs --passphrase-file FILE";
        }
        // Ill-formed or out-of-range costs become a usage error before any command runs.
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
        // --in-place is refused for standard input, whether named as '-' or left unnamed, because
        // there is no file to replace.
        if (invocation.inPlace && (!inputGiven || invocation.input == kStandardStream)) {
            return "--in-place needs a FILE";
        }
        return {};
    case Command::Text:
        // Only a named FILE is required here; its ending is not checked in this function.
        if (!inputGiven || invocation.input == kStandardStream) {
            return "text needs a FILE whose name ends in .txt or .rtf";
        }
        return {};
    // Detect, capacity and inspect have no rules across options, and Help never reaches this
    // function.
    default:
        return {};
    }
}

// Reads the arguments that follow the command name, one at a time.
class ArgumentReader
{
public:
    // The invocation starts with the command found in kCommands; a -h option may later replace it
    // with Help.
    ArgumentReader(const CommandInfo& command, std::span<const std::string_view> arguments)
        : m_command(command), m_arguments(arguments)
    {
        m_invocation.command = command.command;
    }

    // Rvalue-qualified because it moves m_invocation out, so each reader is used once, as the
    // temporary in ParseArguments is.
    ParseResult Read() &&
    {
        bool optionsEnded = false;
        // The loop stops as soon as -h is stored, leaving the remaining arguments unread.
        while (m_next < m_arguments.size() && m_invocation.command != Command::Help) {
            const std::string_view argument = m_arguments[m_next++];
            std::string error;
            // Only the first "--" ends the options; after it every argument, even "-o" or another
            // "--", is positional.
            if (!optionsEnded && argument == "--") {
                optionsEnded = true;
            } else if (optionsEnded || !IsOption(argument)) {
                error = TakeInput(argument);
            } else {
                error = TakeOption(argument);
            }
            // The first error refuses the whole command line.
            if (!error.empty()) {
                return Refuse(std::move(error));
            }
        }
        // Help skips the rules across options, so "encode -h" prints help without needing --cover.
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
        // A second positional argument, or any at all for encode, is refused: each command takes
        // at most one FILE.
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
        // Only long options may carry =value: in "-o=x" equals stays npos, so the whole text is
        // looked up as a name and refused as unknown.
        const std::size_t equals = argument.starts_with("--") ? argument.find('=') : argument.npos;
        const std::string_view name = argument.substr(0, equals);
        const OptionInfo* known = FindOption(name);
        // An option that exists but belongs to another command gets the same unknown-option error,
        // e.g. --json for decode.
        if (known == nullptr ||
            std::ranges::find(m_command.options, known->option) == m_command.options.end()) {
            return "unknown option " + Quoted(name) + " for " + Quoted(m_command.name);
        }
        std::string_view value;
        if (equals != argument.npos) {
            // A flag given a value, such as "--in-place=yes", is refused rather than ignored.
            if (!known->takesValue) {
                return "option " + Quoted(name) + " takes no value";
            }
            value = argument.substr(equals + 1);
        } else if (known->takesValue) {
            // A value option at the end of the line has nothing left to take.
            if (m_next == m_arguments.size()) {
                return "option " + Quoted(name) + " needs a value";
            }
            // The next argument is taken whatever it looks like, so "-o --json" names an output
            // file called --json.
            value = m_arguments[m_next++];
        }
        // Flags reach Store with an empty value.
        return Store(m_invocation, *known, value);
    }

    const CommandInfo& m_command;
    std::span<const std::string_view> m_arguments;
    // Index of the next unread argument, shared by Read and TakeOption, which moves it past an
    // option's value.
    std::size_t m_next = 0;
    Invocation m_invocation;
    // Set by TakeInput and passed to CheckCombination to tell a named FILE from none.
    bool m_inputGiven = false;
};

// Each command returns its own exit status; Help and Version return whatever Print returns.
int Execute(const Invocation& invocation, CommandContext& context)
{
    switch (invocation.command) {
    case Command::Help:
        return context.Print(kHelpText);
    case Command::Version:
        return context.Print(std::string(kProgramName) + " " + version::kFull + "\n");
    case Command::Encode:
        return RunEncode(invocation, context);
    case Command::Decode:
        return RunDecode(invocation, context);
    case Command::Detect:
        return RunDetect(invocation, context);
    case Command::Clean:
        return RunClean(invocation, context);
    case Command::Capacity:
        return RunCapacity(invocation, context);
    case Command::Text:
        return RunText(invocation, context);
    case Command::Inspect:
        return RunInspect(invocation, context);
    }
    // Reached only by a Command value that has no case above.
    return kExitUsageError;
}

} // namespace

ParseResult ParseArguments(std::span<const std::string_view> arguments)
{
    if (arguments.empty()) {
        return Refuse("missing command");
    }
    const std::string_view first = arguments.front();
    // Help and version flags are recognized here only as the first argument; after a command, -h
    // goes through the command's option list and -V is an unknown option.
    if (first == "--help" || first == "-h") {
        return Accept(Invocation{.command = Command::Help});
    }
    if (first == "--version" || first == "-V") {
        return Accept(Invocation{.command = Command::Version});
    }
    // Any other first argument must name a command; a leading option such as --json is reported as
    // an unknown option, a word as an unknown command.
    const CommandInfo* command = FindCommand(first);
    if (command == nullptr) {
        return Refuse(IsOption(first) ? "unknown option " + Quoted(first)
                                      : "unknown command " + Quoted(first));
    }
    // The reader sees only the arguments after the command name.
    return ArgumentReader(*command, arguments.subspan(1)).Read();
}

int Run(std::span<const std::string_view> arguments, const Streams& streams)
{
    // shred and scan get the arguments after their name and run outside this function's
    // CommandContext and its catch handlers.
    if (!arguments.empty() && arguments.front() == kShredCommand) {
        return RunShred(arguments.subspan(1), streams);
    }
    if (!arguments.empty() && arguments.front() == kScanCommand) {
        return RunScan(arguments.subspan(1), streams);
    }
    CommandContext context(streams);
    // Parsing runs inside the try as well, so an allocation failure while building the invocation
    // is reported too.
    try {
        const ParseResult parsed = ParseArguments(arguments);
        if (!parsed.invocation) {
            return context.ReportUsageError(parsed.error);
        }
        return Execute(*parsed.invocation, context);
    } catch (const std::bad_alloc&) {
        // Every buffer is gone with the stack, so there is room for the message.
        return context.ReportOutOfMemory();
    } catch (const std::length_error&) {
        // A length_error, thrown when a string or container would pass its maximum size, gets the
        // same report as bad_alloc.
        return context.ReportOutOfMemory();
    }
}

} // namespace ombrelis::cli
