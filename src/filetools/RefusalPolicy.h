#pragma once

// Which existing files the writer refuses to replace or rewrite (WriteRefusal
// in AtomicFile.h).

#include "filetools/AtomicFile.h"

#include <sys/stat.h>

namespace ombrelis::filetools::detail {

// Why an existing regular file must not be replaced, or None. `name` is
// looked up in `folder` with `flags` (AT_SYMLINK_NOFOLLOW or 0).
WriteRefusal RefusalFor(int folder, const char* name, int flags, const struct stat& status);

} // namespace ombrelis::filetools::detail
