#pragma once

// Scanning one file: opened without following a symbolic link and without
// waiting on a FIFO, skipped when it is not a regular file or its first bytes
// hold a NUL (binary), read in blocks into a buffer the caller reuses.

#include "scanner/Finding.h"

#include <cstdint>
#include <string>
#include <vector>

namespace ombrelis::scanner {

enum class FileOutcome
{
    Scanned,
    Binary,
    // A symbolic link, a device, a FIFO, a socket or a folder.
    NotRegularFile,
    // Opening or reading failed: see `errorNumber`.
    Unreadable,
};

struct FileScan
{
    FileOutcome outcome = FileOutcome::Scanned;
    // The errno when unreadable.
    int errorNumber = 0;
    std::int64_t bytes = 0;
    std::vector<Finding> findings;
};

// `followLink`: a path named by the user may be a link to the file.
FileScan ScanFile(const std::string& path, std::vector<char>& buffer, bool followLink = false);

// Bytes looked at for a NUL, as git does.
inline constexpr std::size_t kBinaryProbeBytes = 8000;

} // namespace ombrelis::scanner
