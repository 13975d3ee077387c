#pragma once

// Whole-file writes that never leave a half-written file behind: the bytes go
// to a temporary file in the target's folder, which is flushed to disk and then
// renamed over the target. A failure at any step leaves the target as it was.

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

} // namespace ombrelis::filetools
