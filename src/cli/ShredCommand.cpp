/*
 * Runs the shred subcommand. RunShred parses the method and the file names, drops each name that
 * stat resolves to a regular file already seen, then hands each remaining name to ShredOne in
 * command-line order. ShredOne runs the erase engine with a MessageCollector gathering its
 * reports. When stderr or stdout is a terminal, a ProgressLine also redraws a status line, and
 * that line is cleared before the collected reports are printed. The exit status is success only
 * if every erase returned Erased.
 */
#include "cli/ShredCommand.h"

#include "cli/Messages.h"
#include "cli/TerminalText.h"
#include "filetools/SecureErase.h"

#include <array>
#include <cstdio>
#include <optional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>
#include <vector>

namespace ombrelis::cli {
namespace {

using filetools::EraseMethod;
using filetools::EraseOutcome;
using filetools::EraseProgress;
using filetools::EraseStage;

// Printed to standard output by --help or -h, which ends the command at once with success, even if
// file names came before it.
constexpr std::string_view kShredHelp =
    R"(Usage: ombrelis-cli shred [--method ssd|dod|schneier] FILE...

Overwrites each FILE in place, then deletes it. Symbolic links are followed:
the file they point to is erased. Only regular files are erased; a file with
other names (hard links), or one its folder would not let go, is refused
before anything is written. A file named twice is erased once.

Methods:
  ssd       one pass of random bytes (the default)
  dod       passes 00, FF, random, 00, 00, FF, random, then the last pass is
            read back from the disk; the file is deleted only if it matches
  schneier  passes 55, AA, random, AA, 55, random, random, then thirty
            renames to random names and back before deletion

Exit status: 0 every file was erased, 2 wrong usage, 3 a file was not erased.
)";

struct MethodName
{
    std::string_view name;
    EraseMethod method;
};

// The names accepted by --method, matched exactly by MethodNamed; OnePass is also the method used
// when no --method is given.
constexpr std::array kMethodNames{MethodName{"ssd", EraseMethod::OnePass},
                                  MethodName{"dod", EraseMethod::DoD},
                                  MethodName{"schneier", EraseMethod::Schneier}};

std::optional<EraseMethod> MethodNamed(std::string_view name)
{
    for (const MethodName& known : kMethodNames) {
        if (known.name == name) {
            return known.method;
        }
    }
    return std::nullopt;
}

// Flushes after every write so that progress redraws and report lines appear at once and in the
// order written when both streams go to one terminal.
void Print(std::FILE* stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
    std::fflush(stream);
}

// Writes the error and the try-help hint to stderr and returns kExitUsageError, so a caller can
// return its result directly.
int UsageError(const Streams& streams, std::string_view error)
{
    Print(streams.err, "ombrelis-cli: " + std::string(error) + "\n" +
                           Say(Message::TryHelp, {"ombrelis-cli shred"}) + "\n");
    return kExitUsageError;
}

// Keeps each erase report as text in arrival order, so ShredOne can print them once the progress
// line is gone and pick the stream by the outcome.
class MessageCollector final : public filetools::EraseReportSink
{
public:
    void Receive(const filetools::EraseReport& report) override
    {
        messages.push_back(EraseReportText(report));
    }

    std::vector<std::string> messages;
};

// A progress line on a terminal, redrawn when the shown percentage changes.
class ProgressLine final : public filetools::EraseMonitor
{
public:
    ProgressLine(std::FILE* terminal, std::string file)
        : m_terminal(terminal), m_file(std::move(file))
    {
    }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;
    // Wipes any shown line on destruction, so leaving ShredOne before its explicit Clear leaves no
    // half-drawn status behind.
    ~ProgressLine() { Clear(); }

    void ReportProgress(const EraseProgress& progress) override
    {
        // Truncates toward zero, so a fraction of 0.999 shows 99%.
        const int percent = static_cast<int>(progress.fraction * 100.0);
        const std::string text =
            m_file + ": " + Stage(progress) + " " + std::to_string(percent) + "%";
        // The whole text is compared, not just the percentage, so a change of stage or pass
        // redraws even at the same percent.
        if (text == m_shown) {
            return;
        }
        m_shown = text;
        // Carriage return then ESC [K erases the current line before the new text, so a shorter
        // text leaves no remnant of a longer one; no line break is written.
        Print(m_terminal, "\r\033[K" + text);
    }

    // The engine is never asked to stop.
    bool CancelRequested() override { return false; }

    void Clear()
    {
        if (!m_shown.empty()) {
            Print(m_terminal, "\r\033[K");
            m_shown.clear();
        }
    }

private:
    static std::string Stage(const EraseProgress& progress)
    {
        switch (progress.stage) {
        case EraseStage::Overwriting:
            return Say(Message::ShredPass,
                       {std::to_string(progress.step), std::to_string(progress.passCount)});
        case EraseStage::Verifying:
            return Say(Message::ShredVerifying);
        case EraseStage::Renaming:
            return Say(Message::ShredRenaming, {std::to_string(progress.step)});
        }
        // Reached only for a stage value outside the three handled ones; the line then shows no
        // stage name.
        return {};
    }

    std::FILE* m_terminal;
    std::string m_file;
    std::string m_shown;
};

// Prefers stderr so progress stays out of a piped stdout; returns null when neither stream is a
// terminal, and then no progress is drawn.
std::FILE* TerminalOf(const Streams& streams)
{
    if (::isatty(::fileno(streams.err)) != 0) {
        return streams.err;
    }
    if (::isatty(::fileno(streams.out)) != 0) {
        return streams.out;
    }
    return nullptr;
}

// Erases one file; true when it is gone.
bool ShredOne(EraseMethod method, const std::string& file, const Streams& streams)
{
    MessageCollector messages;
    filetools::EraseOptions options;
    options.reports = &messages;
    std::optional<ProgressLine> progress;
    if (std::FILE* terminal = TerminalOf(streams)) {
        // The name is escaped before it enters the line, so control bytes in a file name cannot
        // act on the terminal.
        progress.emplace(terminal, EscapeForTerminal(file));
        options.monitor = &*progress;
    }
    const EraseOutcome outcome = filetools::EraseWith(method, file, options);
    if (progress) {
        // Cleared before the reports are printed, so they start on a clean line.
        progress->Clear();
    }
    const bool erased = outcome == EraseOutcome::Erased;
    const std::string name = EscapeForTerminal(file);
    // Reports for an erased file go to stdout; those for any other outcome go to stderr.
    for (const std::string& message : messages.messages) {
        Print(erased ? streams.out : streams.err, Say(Message::ShredLine, {name, message}) + "\n");
    }
    return erased;
}

} // namespace

int RunShred(std::span<const std::string_view> arguments, const Streams& streams)
{
    EraseMethod method = EraseMethod::OnePass;
    std::vector<std::string> files;
    bool optionsEnded = false;
    for (std::size_t next = 0; next < arguments.size(); ++next) {
        const std::string_view argument = arguments[next];
        // A lone "-" is a file name, and after "--" every argument is one, even one starting with
        // "-".
        if (optionsEnded || argument == "-" || !argument.starts_with("-")) {
            files.emplace_back(argument);
        } else if (argument == "--") {
            optionsEnded = true;
        } else if (argument == "--help" || argument == "-h") {
            Print(streams.out, kShredHelp);
            return kExitSuccess;
        } else if (argument == "--method" || argument.starts_with("--method=")) {
            std::string_view name;
            if (argument == "--method") {
                // "--method" as the last argument has no value to take.
                if (++next == arguments.size()) {
                    return UsageError(streams, Say(Message::OptionNeedsValue, {"'--method'"}));
                }
                name = arguments[next];
            } else {
                // "--method=" with nothing after it yields an empty name, which MethodNamed
                // rejects.
                name = argument.substr(std::string_view("--method=").size());
            }
            const std::optional<EraseMethod> chosen = MethodNamed(name);
            if (!chosen) {
                return UsageError(
                    streams, Say(Message::UnknownMethod, {"'" + EscapeForTerminal(name) + "'"}));
            }
            method = *chosen;
        } else {
            return UsageError(streams, Say(Message::UnknownOptionFor,
                                           {"'" + EscapeForTerminal(argument) + "'", "'shred'"}));
        }
    }
    if (files.empty()) {
        return UsageError(streams, Say(Message::ShredNeedsFile));
    }
    // A file named twice (or through a link) is erased and reported once;
    // names are matched to files before the first erase changes anything.
    std::set<std::pair<dev_t, ino_t>> seen;
    std::vector<std::string> distinct;
    for (std::string& file : files) {
        struct stat status
        {
        };
        // stat follows symbolic links, so a link and its target share one device and inode pair. A
        // name whose stat fails or that is not a regular file is kept every time it appears,
        // leaving its refusal to the erase. The first naming of a file wins, and order is
        // preserved.
        if (::stat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) ||
            seen.emplace(status.st_dev, status.st_ino).second) {
            distinct.push_back(std::move(file));
        }
    }
    bool allErased = true;
    for (const std::string& file : distinct) {
        // ShredOne is called first so that every file is still tried after a failure; with
        // allErased first, && would skip the call.
        allErased = ShredOne(method, file, streams) && allErased;
    }
    return allErased ? kExitSuccess : kExitFileError;
}

} // namespace ombrelis::cli
