#pragma once

// Git's ignore rules (.gitignore files, .git/info/exclude, the user's global
// excludes) for the work tree a folder lies in, read by libgit2. Not safe to
// share between threads: the walk asks from its own thread.

#include <memory>
#include <optional>
#include <string>

struct git_repository;

namespace ombrelis::scanner {

class GitIgnore
{
public:
    // The rules of the work tree holding `folder`, or none outside a work tree.
    static std::optional<GitIgnore> ForFolder(const std::string& folder);

    // `path` is absolute and canonical; a path outside the work tree is not ignored.
    bool IsIgnored(const std::string& path, bool folder) const;

private:
    struct RepositoryFree
    {
        void operator()(git_repository* repository) const;
    };

    GitIgnore(git_repository* repository, std::string workTree);

    std::unique_ptr<git_repository, RepositoryFree> m_repository;
    // Absolute, ending with '/'.
    std::string m_workTree;
};

} // namespace ombrelis::scanner
