#pragma once

// Scanning the files under a set of paths: a thread walks them (folders in
// name order; symbolic links, hidden names unless asked, `.git` always,
// git-ignored files in a work tree unless asked, and names the globs exclude
// are left out) while workers scan the files it finds, and the calling thread
// receives each file's report in the walk's order as soon as it and those
// before it are done. The walk stays a bounded number of files ahead of the
// reports, so memory does not grow with the size of the tree.

#include "scanner/FileScan.h"
#include "scanner/Fixer.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ombrelis::scanner {

struct WalkOptions
{
    // Globs: one without '/' matches a name, one with '/' the path below the
    // root. A file is scanned when it matches an include (if any) and no
    // exclude; an excluded folder is not entered.
    std::vector<std::string> includes;
    std::vector<std::string> excludes;
    bool gitIgnore = true;
    bool hidden = false;
    // Worker threads; 0 for one per core.
    unsigned jobs = 0;
};

struct FileReport
{
    std::string path;
    // Named on the command line rather than found by the walk.
    bool named = false;
    FileScan scan;
    // Set by the caller once it has fixed the file.
    std::optional<FixOutcome> fix;
};

struct PathProblem
{
    std::string path;
    int errorNumber = 0;
    // A path named on the command line.
    bool named = false;
};

// Receives, on the calling thread and in the walk's order, the files scanned
// and the paths the walk could not read.
class TreeScanSink
{
public:
    virtual ~TreeScanSink() = default;
    virtual void File(FileReport& report) = 0;
    virtual void Problem(const PathProblem& problem) = 0;
};

// `roots` empty: the current folder, its files named without "./".
void ScanTree(const std::vector<std::string>& roots, const WalkOptions& options,
              TreeScanSink& sink);

} // namespace ombrelis::scanner
