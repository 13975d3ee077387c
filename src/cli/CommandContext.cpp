/*
 * Gathers the reporting the commands share. It names inputs and outputs for messages, and its
 * failure reports print one line on the error stream and return the matching exit status. It also
 * reads the passphrase file. Print goes through a temporary Output, so a failed write to standard
 * output is reported like any other.
 */
#include "cli/CommandContext.h"

#include "cli/TerminalText.h"
#include "protection/SecretBytes.h"

namespace ombrelis::cli {
namespace {

// Passphrase files are read in small blocks up to their first line's end.
constexpr std::size_t kPassphraseBlock = std::size_t{4} << 10;

} // namespace

std::string Quoted(std::string_view text)
{
    return '\'' + EscapeForTerminal(text) + '\'';
}

std::string Describe(std::string_view path)
{
    return path == kStandardStream ? std::string("standard input") : Quoted(path);
}

std::string DescribeOutput(const std::optional<std::string>& path)
{
    return !path || *path == kStandardStream ? std::string("standard output") : Quoted(*path);
}

int CommandContext::Print(std::string_view text)
{
    Output output(std::nullopt, m_streams.out);
    if (!output.Write(text) || !output.Commit()) {
        return WriteFailure(std::nullopt, output);
    }
    return kExitSuccess;
}

int CommandContext::ReadFailure(std::string_view path, const Input& input)
{
    Complain("cannot read " + Describe(path) + ": " + input.Error());
    return kExitFileError;
}

int CommandContext::WriteFailure(const std::optional<std::string>& path, const Output& output)
{
    // A non-empty Folder means the writer could not create its file in that folder, so the message
    // names the folder as well.
    if (!output.Folder().empty()) {
        Complain("cannot write " + DescribeOutput(path) + ": cannot create a file in folder " +
                 Quoted(output.Folder().string()) + ": " + output.Error());
    } else {
        Complain("cannot write " + DescribeOutput(path) + ": " + output.Error());
    }
    return kExitFileError;
}

int CommandContext::ReportUsageError(std::string_view error)
{
    Complain(std::string(error) + "\nTry '" + std::string(kProgramName) + " --help'.");
    return kExitUsageError;
}

int CommandContext::ReportOutOfMemory()
{
    Complain("out of memory");
    return kExitFileError;
}

void CommandContext::Complain(std::string_view message)
{
    // The line is built whole and written with a single fwrite, then flushed so it shows before
    // any later output.
    const std::string line = std::string(kProgramName) + ": " + std::string(message) + "\n";
    std::fwrite(line.data(), 1, line.size(), m_streams.err);
    std::fflush(m_streams.err);
}

int CommandContext::ReadPassphrase(const std::string& path,
                                   std::optional<protection::SecretBytes>& passphrase)
{
    Input input(path, m_streams.in);
    if (!input.Error().empty()) {
        return ReadFailure(path, input);
    }
    std::string line;
    std::string block;
    bool lineEnded = false;
    // Blocks are read until one holds a newline. Without a newline, find gives npos and the whole
    // block is appended. Example: blocks "abc" and "de\nxy" give the line "abcde".
    while (!lineEnded && input.ReadBlock(block, kPassphraseBlock)) {
        const std::size_t lineEnd = block.find('\n');
        line.append(block, 0, lineEnd);
        lineEnded = lineEnd != block.npos;
    }
    // The read buffer is wiped whether or not the read failed. The line is wiped on each later
    // exit except the empty-line one, where it holds nothing.
    protection::WipeString(block);
    if (!input.Error().empty()) {
        protection::WipeString(line);
        return ReadFailure(path, input);
    }
    // One trailing carriage return is dropped, so a file with CRLF line endings gives the same
    // passphrase.
    if (!line.empty() && line.back() == '\r') {
        line.pop_back();
    }
    // An empty first line, including one that held only a carriage return, is a usage error (exit
    // 2), not a file error.
    if (line.empty()) {
        Complain("the passphrase file " + Describe(path) +
                 " holds no passphrase: its first line is empty");
        return kExitUsageError;
    }
    passphrase = protection::SecretBytes::CopyOf(line);
    protection::WipeString(line);
    return kExitSuccess;
}

} // namespace ombrelis::cli
