/*
 * Turns a baseline text into a count for each fingerprint and uses those counts to remove already
 * accepted findings from one file's list. Parse needs the exact header, skips blank and '#' lines,
 * and takes the first space-separated field of every other line. Any field that is not 32
 * lowercase hex digits rejects the whole text.
 */
#include "scanner/Baseline.h"

#include "scanner/LineDigest.h"

#include <algorithm>

namespace ombrelis::scanner {
namespace {

constexpr std::size_t kFingerprintDigits = 32;

bool IsFingerprint(std::string_view text)
{
    return text.size() == kFingerprintDigits && std::ranges::all_of(text, [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

} // namespace

std::optional<Baseline> Baseline::Parse(std::string_view text)
{
    if (!text.starts_with(kBaselineHeader)) {
        return std::nullopt;
    }
    text.remove_prefix(kBaselineHeader.size());
    Baseline baseline;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        // A last line with no line feed is taken whole, which empties the text and ends the loop.
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (line.empty() || line.front() == '#') {
            continue;
        }
        const std::string_view fingerprint = line.substr(0, line.find(' '));
        if (!IsFingerprint(fingerprint)) {
            return std::nullopt;
        }
        baseline.Add(std::string(fingerprint));
    }
    return baseline;
}

std::int64_t Baseline::Count(const std::string& fingerprint) const
{
    const auto found = m_counts.find(fingerprint);
    return found == m_counts.end() ? 0 : found->second;
}

void Baseline::DropKnown(std::string_view path, std::vector<Finding>& findings) const
{
    // Counting matches per fingerprint lets a baseline that holds a fingerprint twice drop only
    // two identical findings. For example, with a count of 2 and three matching findings, the
    // first two are erased and the third stays as new.
    std::unordered_map<std::string, std::int64_t> used;
    std::erase_if(findings, [&](const Finding& finding) {
        const std::string fingerprint = Fingerprint(path, finding);
        std::int64_t& count = used[fingerprint];
        if (count < Count(fingerprint)) {
            ++count;
            return true;
        }
        return false;
    });
}

std::string BaselineLine(std::string_view path, std::string_view shownPath, const Finding& finding)
{
    return Fingerprint(path, finding) + " " + std::string(shownPath) + ":" +
           std::to_string(finding.line) + ": " + std::string(finding.KindName()) + "\n";
}

} // namespace ombrelis::scanner
