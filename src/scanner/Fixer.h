#pragma once

// Removing the reported characters from a file in place: every invisible
// character that is not part of the text goes (the inspector's cleaner, which
// also keeps malformed bytes from joining into a new character), and the file
// is replaced through the safe writer, which keeps its mode, owner and ACL and
// refuses hard-linked and special files.

#include "filetools/AtomicFile.h"

#include <cstdint>
#include <string>

namespace ombrelis::scanner {

struct FixOutcome
{
    bool ok = false;
    // Characters removed; none leaves the file untouched.
    std::int64_t removed = 0;
    filetools::WriteRefusal refusal = filetools::WriteRefusal::None;
    // The errno of a failure that is not a refusal.
    int errorNumber = 0;
};

FixOutcome FixFile(const std::string& path);

} // namespace ombrelis::scanner
