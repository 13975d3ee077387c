/*
 * Scans a folder of 4200 small files plus one missing path with ScanTree. The sink records each
 * reported path in order, adds up findings, and collects problem paths. The checks require every
 * file to be reported exactly once, in walk order, with one finding each and a single problem for
 * the missing path, for one worker and for three.
 */
#include "scanner/TreeScan.h"

#include "FileHelpers.h"
#include "TemporaryFolder.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace ombrelis::scanner {
namespace {

class CollectingSink final : public TreeScanSink
{
public:
    void File(FileReport& report) override
    {
        paths.push_back(report.path);
        findings += static_cast<int>(report.scan.findings.size());
    }
    void Problem(const PathProblem& problem) override { problems.push_back(problem.path); }

    std::vector<std::string> paths;
    std::vector<std::string> problems;
    int findings = 0;
};

std::string Numbered(int number)
{
    std::array<char, 16> name{};
    // Zero-padded to five digits so that name order matches number order (f00009 before f00010),
    // which the expected list depends on.
    std::snprintf(name.data(), name.size(), "f%05d.txt", number);
    return name.data();
}

// More files than the walk may run ahead of the reports: every one comes back,
// once, in the walk's order, whatever the number of workers.
TEST(TreeScanTest, ReportsComeInWalkOrderPastTheWalksLead)
{
    const TemporaryFolder folder("ombrelis-tree");
    constexpr int kFiles = 4200;
    for (int i = 0; i < kFiles; ++i) {
        WriteFile(folder.Path() / Numbered(i), "a\xE2\x80\xAE"
                                               "b\n");
    }
    std::vector<std::string> expected;
    for (int i = 0; i < kFiles; ++i) {
        expected.push_back((folder.Path() / Numbered(i)).string());
    }

    // One and three workers must give the same order; a fresh sink for each run keeps the counts
    // apart.
    for (const unsigned jobs : {1u, 3u}) {
        CollectingSink sink;
        ScanTree({folder.Path().string(), (folder.Path() / "missing").string()},
                 WalkOptions{.jobs = jobs}, sink);

        EXPECT_EQ(sink.paths, expected) << jobs << " workers";
        EXPECT_EQ(sink.findings, kFiles);
        EXPECT_EQ(sink.problems, std::vector<std::string>{(folder.Path() / "missing").string()});
    }
}

} // namespace
} // namespace ombrelis::scanner
