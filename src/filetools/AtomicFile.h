#pragma once

// Whole-file writes that never leave a half-written file behind: the bytes go
// to a temporary file in the target's folder, which is flushed to disk and then
// renamed over the target. A failure at any step leaves the target as it was.

#include <filesystem>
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

} // namespace ombrelis::filetools
