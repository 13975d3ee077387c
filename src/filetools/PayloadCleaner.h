#pragma once

// Removing a hidden payload from a text file on disk, in two steps so that
// the user can be asked in between: read and clean in memory, then replace
// the file. The bytes around the payload are kept exactly as they were, valid
// UTF-8 or not.

#include "filetools/AtomicFile.h"
#include "inspector/Kinds.h"

#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

namespace ombrelis::filetools {

struct CleaningPlan
{
    // Set when the file may not be rewritten in place (other names, read-only,
    // not a regular file): it was not read then.
    WriteRefusal refusal = WriteRefusal::None;
    bool readOk = false;
    // The errno of a read failure, for a French description.
    int readErrorNumber = 0;
    // Whether the file holds at least one payload character.
    bool hasPayload = false;
    // The content without any payload character; empty when there is none.
    // Without payload: the content without the other invisible characters.
    std::string cleaned;
    // The file as it was read, which it must still be when it is replaced.
    FileState read{};

    // Without payload: the invisible characters of other kinds that are not
    // part of the text (as the inspector tells them), by kind.
    std::array<std::int64_t, inspector::kKindCount> otherInvisible{};

    std::int64_t OtherInvisibleCount() const;
};

// Checks that `path` may be rewritten in place, then reads the whole of it and
// computes its cleaned content. A file without payload is inspected for other
// invisible characters, which a privacy-minded user wants gone as well.
CleaningPlan PrepareCleaning(const std::filesystem::path& path);

// Replaces the content of `path` by the plan's cleaned text atomically: a
// temporary file in the same folder renamed over it, keeping its permission
// bits, so a failure leaves the original as it was. A symbolic link is
// followed, not replaced. A file that another process changed since it was
// read (its size, its modification time, or another file under its name) is
// refused with WriteRefusal::ChangedMeanwhile and stays as that process left it.
WriteResult WriteCleanedFile(const std::filesystem::path& path, const CleaningPlan& plan);

} // namespace ombrelis::filetools
