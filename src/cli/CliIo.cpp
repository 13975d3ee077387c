/*
 * Wraps files and standard streams for the commands. Input opens a path or takes standard input,
 * refuses directories, and records the opened file's state so an in-place rewrite can check it
 * later. Output sends bytes either to standard output or to an AtomicFileWriter, which Commit puts
 * in place. Every failure is kept as text in the object, so callers test a bool and then read
 * Error(). Input's reads check that text first, so a failed open never hands a null file to stdio.
 */
#include "cli/CliIo.h"

#include "cli/CliCommands.h"
#include "cli/Messages.h"

#include <cerrno>
#include <sys/stat.h>

namespace ombrelis::cli {
namespace {

std::string ErrorText(int errorNumber)
{
    return SystemErrorText(errorNumber);
}

} // namespace

Input::Input(std::string_view path, std::FILE* standardInput)
{
    if (path == kStandardStream) {
        m_file = standardInput;
    } else {
        m_owned.reset(std::fopen(std::string(path).c_str(), "rb"));
        m_file = m_owned.get();
        if (m_file == nullptr) {
            m_error = ErrorText(errno);
            return;
        }
    }
    struct stat status
    {
    };
    // A directory, which may open for reading, is refused here rather than at the first read. Only
    // a file opened here records a state; standard input gets none.
    if (::fstat(fileno(m_file), &status) != 0) {
        m_error = ErrorText(errno);
    } else if (S_ISDIR(status.st_mode)) {
        m_error = ErrorText(EISDIR);
    } else if (m_owned) {
        m_openedState = filetools::StateOf(status);
    }
}

bool Input::ReadBlock(std::string& block, std::size_t blockSize)
{
    if (!m_error.empty()) {
        return false;
    }
    // The block is sized to the request and then shrunk to what fread returned. A short last read
    // returns its bytes with true, and the next call gets zero bytes and false.
    block.resize(blockSize);
    const std::size_t got = std::fread(block.data(), 1, blockSize, m_file);
    block.resize(got);
    if (std::ferror(m_file)) {
        m_error = ErrorText(errno);
        return false;
    }
    return got > 0;
}

bool Input::ReadAll(std::string& bytes)
{
    constexpr std::size_t kFirstBlock = std::size_t{1} << 20;
    if (!m_error.empty()) {
        return false;
    }
    struct stat status
    {
    };
    // Only a non-empty regular file gives a size to allocate from; pipes, terminals and empty
    // files start from 1 MiB, and the buffer doubles whenever it fills.
    const bool sized =
        ::fstat(fileno(m_file), &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
    // One spare byte lets a read of a known size meet the end at once.
    bytes.resize(sized ? static_cast<std::size_t>(status.st_size) + 1 : kFirstBlock);
    std::size_t used = 0;
    while (true) {
        // Example: a 10-byte file gets an 11-byte buffer, one fread returns 10 and sets
        // end-of-file, and the result is resized to 10. A file that grows meanwhile fills the
        // buffer and makes it double.
        if (used == bytes.size()) {
            bytes.resize(bytes.size() * 2);
        }
        used += std::fread(bytes.data() + used, 1, bytes.size() - used, m_file);
        if (std::ferror(m_file)) {
            m_error = ErrorText(errno);
            return false;
        }
        if (std::feof(m_file)) {
            break;
        }
    }
    bytes.resize(used);
    return true;
}

bool Input::Rewindable() const
{
    struct stat status
    {
    };
    return m_error.empty() && ::fstat(fileno(m_file), &status) == 0 && S_ISREG(status.st_mode) &&
           std::ftell(m_file) >= 0;
}

bool Input::Rewind()
{
    // Clearing the end-of-file and error flags first lets reads continue after an earlier read
    // reached the end.
    std::clearerr(m_file);
    if (std::fseek(m_file, 0, SEEK_SET) != 0) {
        m_error = ErrorText(errno);
        return false;
    }
    return true;
}

Output::Output(const std::optional<std::string>& path, std::FILE* standardOutput)
{
    if (!path || *path == kStandardStream) {
        m_standardOutput = standardOutput;
    } else {
        m_file.emplace(*path);
    }
}

bool Output::Write(std::string_view bytes)
{
    if (m_file) {
        const filetools::WriteResult result = m_file->Write(bytes);
        // Each Write or Commit overwrites the error text and the folder, so they describe the last
        // call only.
        m_error = result.ok ? std::string() : WriteFailureText(result);
        m_folder = result.folder;
        return result.ok;
    }
    if (bytes.empty()) {
        return true;
    }
    if (std::fwrite(bytes.data(), 1, bytes.size(), m_standardOutput) != bytes.size()) {
        m_error = ErrorText(errno);
        return false;
    }
    return true;
}

void Output::ReplaceOnlyIf(const filetools::FileState& original)
{
    if (m_file) {
        m_file->ReplaceOnlyIf(original);
    }
}

bool Output::Commit()
{
    if (m_file) {
        const filetools::WriteResult result = m_file->Commit();
        m_error = result.ok ? std::string() : WriteFailureText(result);
        m_folder = result.folder;
        return result.ok;
    }
    if (std::fflush(m_standardOutput) != 0) {
        m_error = ErrorText(errno);
        return false;
    }
    return true;
}

} // namespace ombrelis::cli
