#pragma once

// A baseline: the fingerprints of findings accepted once, so that later scans
// report only new ones. One fingerprint a line, then what it stands for (path,
// line, kind) for a reader; each line covers one finding, so a second identical
// finding on the same line is new.

#include "scanner/Finding.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace ombrelis::scanner {

class Baseline
{
public:
    // None when `text` is not a baseline.
    static std::optional<Baseline> Parse(std::string_view text);

    void Add(const std::string& fingerprint) { ++m_counts[fingerprint]; }
    std::int64_t Count(const std::string& fingerprint) const;

    // Drops the findings of `path` the baseline holds.
    void DropKnown(std::string_view path, std::vector<Finding>& findings) const;

private:
    std::unordered_map<std::string, std::int64_t> m_counts;
};

// The baseline line of a finding; `shownPath` is the path already escaped for a reader.
std::string BaselineLine(std::string_view path, std::string_view shownPath, const Finding& finding);

inline constexpr std::string_view kBaselineHeader = "# ombrelis-cli scan baseline 1\n";

} // namespace ombrelis::scanner
