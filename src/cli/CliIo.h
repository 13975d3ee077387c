#pragma once

// Inputs and outputs of the command-line tool. Large texts are read in blocks
// into one reused buffer and written as they are produced, so a command never
// holds more than a block or two of a large text in memory.

#include "filetools/AtomicFile.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace ombrelis::cli {

// A file given by path, or standard input for "-".
class Input
{
public:
    Input(std::string_view path, std::FILE* standardInput);

    // Empty when the input opened; otherwise the system's reason.
    const std::string& Error() const { return m_error; }

    // Replaces `block` with the next bytes, at most `blockSize`; false at the
    // end of the input or after a read error (see Error()).
    bool ReadBlock(std::string& block, std::size_t blockSize);

    // The whole remaining content; false after a read error.
    bool ReadAll(std::string& bytes);

    // Whether the input is a regular file that can be read again from its start.
    bool Rewindable() const;
    // The file as it was when opened, before any read; nothing for standard
    // input or a failed open.
    const std::optional<filetools::FileState>& OpenedState() const { return m_openedState; }
    // Goes back to the start; false when the input cannot.
    bool Rewind();

private:
    struct FileCloser
    {
        void operator()(std::FILE* file) const { std::fclose(file); }
    };

    std::unique_ptr<std::FILE, FileCloser> m_owned;
    std::FILE* m_file = nullptr;
    std::string m_error;
    std::optional<filetools::FileState> m_openedState;
};

// Standard output, or a file replaced atomically when the output is complete.
class Output
{
public:
    Output(const std::optional<std::string>& path, std::FILE* standardOutput);

    bool Write(std::string_view bytes);
    // Flushes standard output, or puts the file in place.
    bool Commit();
    // For a file rewritten in place: it is replaced only if it is still as
    // `original` describes (AtomicFileWriter::ReplaceOnlyIf).
    void ReplaceOnlyIf(const filetools::FileState& original);

    // The system's reason for the last failure.
    const std::string& Error() const { return m_error; }
    // The folder, when the failure is the folder's rather than the file's.
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::FILE* m_standardOutput = nullptr;
    std::filesystem::path m_folder;
    std::optional<filetools::AtomicFileWriter> m_file;
    std::string m_error;
};

} // namespace ombrelis::cli
