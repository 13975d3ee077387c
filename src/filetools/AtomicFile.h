#pragma once

// Whole-file writes that never leave a half-written file behind: the bytes go
// to a temporary file in the target's folder, which is flushed to disk and then
// renamed over the target. A failure at any step leaves the target as it was.
//
// Where the file system allows it the temporary file has no name until the
// commit (O_TMPFILE), so even a killed process leaves nothing behind. Elsewhere
// it is a hidden ".NAME.XXXXXX" beside the target, which the writer removes on
// failure and, once RemoveTemporaryFilesOnSignals() has run, when the process
// is stopped by a signal.
//
// A target that is a symbolic link is written through: the file it points to
// is replaced, or created when the link dangles.

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace ombrelis::filetools {

struct WriteResult
{
    bool ok = false;
    // The operating system's description of the failure (strerror); empty on success.
    std::string error;
    // The folder, when the failure is the folder's (no right to create a file
    // in it, missing, read-only); empty otherwise.
    std::filesystem::path folder{};
    // The failure's errno, for a French description; 0 on success.
    int errorNumber = 0;
};

// Writes `bytes` as the whole content of `path`, creating or replacing it.
// A replaced file keeps its permission bits; a new file gets 0666 less the umask.
WriteResult WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

// The same, for content produced piece by piece: the temporary file is created
// on the first Write() (or on Commit() when nothing was written), and the
// target changes only when Commit() succeeds. A writer destroyed before that
// removes its temporary file. After a failure every call returns that failure.
class AtomicFileWriter
{
public:
    explicit AtomicFileWriter(std::filesystem::path path);
    AtomicFileWriter(AtomicFileWriter&&) noexcept;
    AtomicFileWriter& operator=(AtomicFileWriter&&) noexcept;
    ~AtomicFileWriter();

    WriteResult Write(std::string_view bytes);
    WriteResult Commit();

private:
    struct State;
    std::unique_ptr<State> m_state;
};

// Installs handlers for SIGINT, SIGTERM, SIGHUP and SIGPIPE that remove the
// named temporary files of the live writers, then let the signal end the
// process as it would have. Signals that are ignored stay ignored. For
// programs (the command-line tool); call once, before any writer exists.
void RemoveTemporaryFilesOnSignals();

} // namespace ombrelis::filetools
