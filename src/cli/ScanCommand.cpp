/*
 * Runs the scan command: ParseScanArguments turns the arguments into ScanOptions or an error
 * sentence, and RunScan then prints that error or the help, or hands the options to a ScanRun.
 * ScanRun loads the optional baseline, then passes itself to scanner::ScanTree as the sink, so
 * Problem and File are called for each path problem and each file report. File records findings
 * for --write-baseline, drops known ones, fixes, counts, sets the exit status and prints text or
 * JSON at once. SARIF reports are kept until the walk ends, and the baseline file is written last.
 */
#include "cli/ScanCommand.h"

#include "cli/Messages.h"
#include "cli/ScanReport.h"
#include "filetools/AtomicFile.h"
#include "scanner/Baseline.h"
#include "scanner/TreeScan.h"

#include <charconv>
#include <chrono>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace ombrelis::cli {
namespace {

using scanner::Severity;

// Printed as is for -h or --help; the defaults it gives for --format and --fail-on are
// ScanOptions's initial values.
constexpr std::string_view kScanHelp =
    R"(Usage: ombrelis-cli scan [PATH...] [--format text|json|sarif]
                        [--fail-on low|medium|high] [--baseline FILE]
                        [--write-baseline FILE] [--include GLOB]... [--exclude GLOB]...
                        [--no-ignore] [--hidden] [--fix] [-j N]

Reports the invisible characters that are not part of the text, and the
messages hidden in them, in each file under each PATH (the current folder
when none is given). Folders are scanned recursively and in parallel; in a git
work tree the files git ignores are skipped; hidden files and folders, .git,
binary files and symbolic links are skipped. An emoji's selector or joiner, a
flag's tags, a joiner between letters that need it and a leading byte-order
mark belong to the text and are not reported.

Options:
  --format FORMAT   text (default: path:line:column: severity: kind: ...),
                    json (JSON Lines, a summary last) or sarif (SARIF 2.1.0)
  --fail-on LEVEL   the least severity that makes the exit status 1 (low)
  --baseline FILE   report only the findings FILE does not hold
  --write-baseline FILE
                    record every finding of this scan in FILE
  --include GLOB    scan only the files that match a GLOB (a name, or a path
                    below PATH when it holds a '/')
  --exclude GLOB    skip the files and folders that match GLOB
  --no-ignore       scan the files git ignores too
  --hidden          scan hidden files and folders too
  --fix             remove every invisible character that is not part of the
                    text from each file with a finding, in place (with
                    --baseline, a new finding; the file's accepted ones go
                    too); mode, owner and ACL are kept, hard-linked and
                    special files refused; a fixed file no longer counts for
                    --fail-on
  -j, --jobs N      scan with N threads (default: one per core)
  -h, --help        show this help

Severity: high for bidirectional controls, tags outside a flag, variation
selectors that carry data and readable hidden messages; medium for zero-width
characters and invisible operators inside a word; low for the rest.

Exit status: 0 nothing at or above --fail-on, 1 findings, 2 wrong usage,
3 a path named on the command line could not be read.
)";

struct ScanOptions
{
    // Every argument that is not an option, in order, including a lone '-' and everything after
    // '--'.
    std::vector<std::string> paths;
    scanner::WalkOptions walk;
    ScanFormat format = ScanFormat::Text;
    Severity failOn = Severity::Low;
    std::optional<std::string> baseline;
    std::optional<std::string> writeBaseline;
    bool fix = false;
    bool help = false;
};

// Exactly one side is used: options when parsing succeeded, otherwise error holds the sentence to
// print.
struct Parsed
{
    std::optional<ScanOptions> options;
    std::string error;
};

void Emit(std::FILE* stream, std::string_view text)
{
    std::fwrite(text.data(), 1, text.size(), stream);
}

// A name or argument as scan's messages print it.
std::string ScanQuoted(std::string_view text)
{
    return '\'' + EscapedForTerminal(text) + '\'';
}

// One line on standard error, after the program's and the command's names.
void EmitScanProblem(std::FILE* stream, std::string_view text)
{
    Emit(stream, "ombrelis-cli: " + Say(Message::ScanProblem, {text}) + "\n");
}

std::optional<ScanFormat> FormatNamed(std::string_view name)
{
    if (name == "text") {
        return ScanFormat::Text;
    }
    if (name == "json") {
        return ScanFormat::Json;
    }
    if (name == "sarif") {
        return ScanFormat::Sarif;
    }
    return std::nullopt;
}

// Accepts only a whole decimal number from 1 to 1024: "8" gives 8, while "0", "2000", "+4", "4x"
// and "-1" are refused, as is anything too big for unsigned.
std::optional<unsigned> JobsNamed(std::string_view text)
{
    unsigned jobs = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), jobs);
    if (error != std::errc{} || end != text.data() + text.size() || jobs == 0 || jobs > 1024) {
        return std::nullopt;
    }
    return jobs;
}

// Reads the arguments once, left to right; the first error stops parsing and is returned as a
// sentence, so later arguments are never checked.
Parsed ParseScanArguments(std::span<const std::string_view> arguments)
{
    ScanOptions options;
    bool optionsEnded = false;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        std::string_view argument = arguments[i];
        // A lone '-' and anything after '--' count as paths even when they start with a dash.
        if (optionsEnded || !argument.starts_with('-') || argument == "-") {
            options.paths.emplace_back(argument);
            continue;
        }
        if (argument == "--") {
            optionsEnded = true;
            continue;
        }
        // Only long options take a value after '=' (--format=json), and -j also takes one glued on
        // (-j8); any other short option keeps its whole text, so only the exact "-h" is known.
        std::optional<std::string_view> attached;
        if (const std::size_t equals = argument.find('=');
            argument.starts_with("--") && equals != std::string_view::npos) {
            attached = argument.substr(equals + 1);
            argument = argument.substr(0, equals);
        } else if (argument.starts_with("-j") && argument.size() > 2) {
            attached = argument.substr(2);
            argument = "-j";
        }
        // For options that take no value: sets the flag, but returns false when a value was
        // attached, as in --hidden=yes, which ends parsing with OptionTakesNoValue.
        const auto flag = [&](bool& value) {
            value = true;
            return !attached;
        };
        bool ok = true;
        if (argument == "--help" || argument == "-h") {
            ok = flag(options.help);
        } else if (argument == "--no-ignore") {
            // --no-ignore clears a setting rather than setting one, so flag() gets a throwaway
            // bool only to check that no value was attached.
            bool set = false;
            ok = flag(set);
            options.walk.gitIgnore = false;
        } else if (argument == "--hidden") {
            ok = flag(options.walk.hidden);
        } else if (argument == "--fix") {
            ok = flag(options.fix);
        } else {
            // A value-taking option uses its attached value or else consumes the next argument
            // whatever it looks like, so "--format --help" makes "--help" the format and fails as
            // an invalid value.
            std::optional<std::string_view> value = attached;
            if (!value && i + 1 < arguments.size()) {
                value = arguments[++i];
            }
            if (!value) {
                return {std::nullopt, Say(Message::OptionNeedsValue, {ScanQuoted(argument)})};
            }
            if (argument == "--format") {
                const std::optional<ScanFormat> format = FormatNamed(*value);
                ok = format.has_value();
                // The fallback never survives: when ok is false, the error below returns before
                // the options are used.
                options.format = format.value_or(ScanFormat::Text);
            } else if (argument == "--fail-on") {
                const std::optional<Severity> severity = scanner::SeverityFromId(*value);
                ok = severity.has_value();
                options.failOn = severity.value_or(Severity::Low);
            } else if (argument == "--baseline") {
                // A repeated --baseline or --write-baseline keeps the last path, while --include
                // and --exclude add up.
                options.baseline = std::string(*value);
            } else if (argument == "--write-baseline") {
                options.writeBaseline = std::string(*value);
            } else if (argument == "--include") {
                options.walk.includes.emplace_back(*value);
            } else if (argument == "--exclude") {
                options.walk.excludes.emplace_back(*value);
            } else if (argument == "-j" || argument == "--jobs") {
                const std::optional<unsigned> jobs = JobsNamed(*value);
                ok = jobs.has_value();
                options.walk.jobs = jobs.value_or(0);
            } else {
                return {std::nullopt, Say(Message::UnknownOption, {ScanQuoted(argument)})};
            }
            // The sentence names both the rejected value and its option, e.g. '0' for '-j'.
            if (!ok) {
                return {std::nullopt, Say(Message::InvalidOptionValue,
                                          {ScanQuoted(*value), ScanQuoted(argument)})};
            }
            continue;
        }
        if (!ok) {
            return {std::nullopt, Say(Message::OptionTakesNoValue, {ScanQuoted(argument)})};
        }
    }
    return {std::move(options), {}};
}

// Reads a file whole in binary mode: nullopt when it cannot be opened or a read fails badly, and
// an empty file gives an empty string.
std::optional<std::string> ReadWhole(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        return std::nullopt;
    }
    std::ostringstream content;
    content << file.rdbuf();
    if (file.bad()) {
        return std::nullopt;
    }
    return std::move(content).str();
}

// The sink ScanTree calls back during the walk; it owns the options and gathers the summary, the
// baseline text, the SARIF reports and the exit status that Run returns.
class ScanRun final : private scanner::TreeScanSink
{
public:
    // m_baselineText starts with the header, so a baseline written from a scan without findings
    // still holds it; streams is kept by reference and must outlive the run.
    ScanRun(ScanOptions options, const Streams& streams)
        : m_options(std::move(options)), m_streams(streams),
          m_baselineText(scanner::kBaselineHeader)
    {
    }

    int Run()
    {
        // A baseline that cannot be read or parsed stops the command before any file is scanned,
        // with the status LoadBaseline set.
        if (m_options.baseline && !LoadBaseline(*m_options.baseline)) {
            return m_status;
        }
        // The timed span covers the whole walk, including the sink's printing and any fixes done
        // from File.
        const auto started = std::chrono::steady_clock::now();
        scanner::ScanTree(m_options.paths, m_options.walk, *this);
        m_summary.seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        // SARIF prints its whole log here and no summary; text and JSON have already printed their
        // findings and only add the summary.
        if (m_options.format == ScanFormat::Sarif) {
            Emit(m_streams.out, ScanAsSarif(m_sarifFiles));
        } else {
            Emit(m_streams.out, m_options.format == ScanFormat::Json ? SummaryAsJson(m_summary)
                                                                     : SummaryAsText(m_summary));
        }
        // Flushing sends the report out of standard output before a baseline write error can reach
        // standard error.
        std::fflush(m_streams.out);
        // Written after the scan, the baseline holds every finding seen, even those --baseline
        // dropped or --fix removed; a failed write sets kExitFileError, like an unreadable named
        // path.
        if (m_options.writeBaseline) {
            const filetools::WriteResult written =
                filetools::WriteFileAtomically(*m_options.writeBaseline, m_baselineText);
            if (!written.ok) {
                Problem(Say(Message::CannotWrite,
                            {ScanQuoted(*m_options.writeBaseline), WriteFailureText(written)}),
                        true);
            }
        }
        return m_status;
    }

private:
    // An unreadable file sets kExitFileError, while a file Baseline::Parse rejects counts as wrong
    // usage and sets kExitUsageError.
    bool LoadBaseline(const std::string& path)
    {
        const std::optional<std::string> text = ReadWhole(path);
        if (!text) {
            Problem(Say(Message::CannotReadFile, {ScanQuoted(path)}), true);
            return false;
        }
        m_baseline = scanner::Baseline::Parse(*text);
        if (!m_baseline) {
            EmitScanProblem(m_streams.err, Say(Message::NotABaseline, {ScanQuoted(path)}));
            m_status = kExitUsageError;
            return false;
        }
        return true;
    }

    // A path the walk could not read; problem.named marks one given on the command line, and only
    // those change the exit status.
    void Problem(const scanner::PathProblem& problem) override
    {
        Problem(Say(Message::CannotRead,
                    {ScanQuoted(problem.path), SystemErrorText(problem.errorNumber)}),
                problem.named);
    }

    // This overwrites m_status unconditionally, unlike the findings' check, so kExitFileError wins
    // over kExitNothingHidden whichever comes first.
    void Problem(const std::string& text, bool named)
    {
        EmitScanProblem(m_streams.err, text);
        if (named) {
            m_status = kExitFileError;
        }
    }

    // The report is taken by non-const reference so the fix outcome can be stored in it and, for
    // SARIF, the report can be moved into m_sarifFiles.
    void File(scanner::FileReport& file) override
    {
        if (file.scan.outcome == scanner::FileOutcome::Unreadable) {
            Problem(Say(Message::CannotRead,
                        {ScanQuoted(file.path), SystemErrorText(file.scan.errorNumber)}),
                    file.named);
            return;
        }
        // Any outcome other than Unreadable or Scanned is passed over silently and is not counted
        // in the summary.
        if (file.scan.outcome != scanner::FileOutcome::Scanned) {
            return;
        }
        ++m_summary.files;
        m_summary.bytes += file.scan.bytes;
        std::vector<scanner::Finding>& findings = file.scan.findings;
        const std::string shownPath = EscapedForTerminal(file.path);
        // Every finding goes into the baseline text before DropKnown runs, so --write-baseline
        // records the known findings as well as the new ones.
        for (const scanner::Finding& finding : findings) {
            m_baselineText += scanner::BaselineLine(file.path, shownPath, finding);
        }
        if (m_baseline) {
            m_baseline->DropKnown(file.path, findings);
        }
        // Only findings left after the baseline decide on a fix: a file whose findings are all
        // known is not touched, while one new finding makes FixFile run on the whole file.
        if (m_options.fix && !findings.empty()) {
            file.fix = scanner::FixFile(file.path);
            if (!file.fix->ok) {
                EmitScanProblem(
                    m_streams.err,
                    Say(Message::CannotFix, {"'" + shownPath + "'", FixFailureText(*file.fix)}));
            }
        }
        // A fixed file's findings are still counted and printed, but they no longer raise the exit
        // status.
        const bool fixed = file.fix && file.fix->ok;
        for (const scanner::Finding& finding : findings) {
            ++m_summary.findings[static_cast<std::size_t>(finding.severity)];
            // The status changes only from success, so a kExitFileError already set stays.
            if (!fixed && finding.severity >= m_options.failOn && m_status == kExitSuccess) {
                m_status = kExitNothingHidden;
            }
            if (m_options.format == ScanFormat::Text) {
                Emit(m_streams.out, FindingAsText(file.path, finding));
            } else if (m_options.format == ScanFormat::Json) {
                Emit(m_streams.out, FindingAsJson(file.path, finding));
            }
        }
        if (fixed && m_options.format == ScanFormat::Text) {
            Emit(m_streams.out, FixAsText(file.path, *file.fix));
        } else if (fixed && m_options.format == ScanFormat::Json) {
            Emit(m_streams.out, FixAsJson(file.path, *file.fix));
        }
        // SARIF keeps only files that still have findings after the baseline, and a fix is never
        // reported in SARIF.
        if (m_options.format == ScanFormat::Sarif && !findings.empty()) {
            m_sarifFiles.push_back(std::move(file));
        }
    }

    ScanOptions m_options;
    const Streams& m_streams;
    // Empty unless --baseline was given and parsed; File consults it for each scanned file.
    std::optional<scanner::Baseline> m_baseline;
    ScanSummary m_summary;
    std::string m_baselineText;
    // SARIF is one document: the files with findings, kept for the end.
    std::vector<scanner::FileReport> m_sarifFiles;
    int m_status = kExitSuccess;
};

} // namespace

// Parse errors come before --help is looked at, so "scan --help --bogus" prints an error, not the
// help.
int RunScan(std::span<const std::string_view> arguments, const Streams& streams)
{
    Parsed parsed = ParseScanArguments(arguments);
    if (!parsed.options) {
        Emit(streams.err, "ombrelis-cli: " + parsed.error + "\n" +
                              Say(Message::TryHelp, {"ombrelis-cli scan"}) + "\n");
        return kExitUsageError;
    }
    if (parsed.options->help) {
        Emit(streams.out, kScanHelp);
        return kExitSuccess;
    }
    // Any bad_alloc thrown while scanning or reporting ends the command with OutOfMemory and
    // kExitFileError.
    try {
        return ScanRun(std::move(*parsed.options), streams).Run();
    } catch (const std::bad_alloc&) {
        EmitScanProblem(streams.err, Say(Message::OutOfMemory));
        return kExitFileError;
    }
}

} // namespace ombrelis::cli
