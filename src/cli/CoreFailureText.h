#pragma once

// The command line's English for the failures the core libraries report as
// values, and for system errors: one place for these sentences.

#include "filetools/AtomicFile.h"
#include "filetools/SecureErase.h"

#include <string>

namespace ombrelis::cli {

// The system's English description of an errno (strerror).
std::string SystemErrorText(int errorNumber);

// Why a write or an in-place rewrite failed or was refused.
std::string WriteFailureText(const filetools::WriteResult& result);

// What an erase came to, for the line after the file's name.
std::string EraseReportText(const filetools::EraseReport& report);

} // namespace ombrelis::cli
