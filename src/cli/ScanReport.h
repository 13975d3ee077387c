#pragma once

// What "ombrelis-cli scan" prints: lines like a compiler's, JSON Lines, or one
// SARIF 2.1.0 log. Invisible characters, paths and messages are escaped, never
// written raw, so that a report cannot reorder or hide text itself.

#include "scanner/TreeScan.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace ombrelis::cli {

enum class ScanFormat
{
    Text,
    Json,
    Sarif,
};

struct ScanSummary
{
    std::int64_t files = 0;
    std::int64_t bytes = 0;
    // Reported findings by severity (low, medium, high).
    std::array<std::int64_t, 3> findings{};
    double seconds = 0;
};

// `text` with its invisible characters, controls and malformed bytes written
// as \u{202E} and \x{FF}, and backslashes doubled.
std::string EscapedForTerminal(std::string_view text);

// "path:line:column: severity: kind: description\n".
std::string FindingAsText(std::string_view path, const scanner::Finding& finding);
// {"type":"finding", ...}, one line.
std::string FindingAsJson(std::string_view path, const scanner::Finding& finding);
std::string SummaryAsJson(const ScanSummary& summary);
std::string FixAsJson(std::string_view path, const scanner::FixOutcome& fix);

// The whole SARIF log for the files' findings.
std::string ScanAsSarif(const std::vector<scanner::FileReport>& files);

} // namespace ombrelis::cli
