/*
 * Answers whether a path is ignored by Git, through libgit2. ForFolder finds the repository
 * holding a folder and keeps its work tree with a trailing slash. IsIgnored turns an absolute path
 * into one relative to that tree before asking libgit2. Bare repositories and folders outside any
 * repository yield no rules.
 */
#include "scanner/GitIgnore.h"

#include <git2.h>
#include <mutex>

namespace ombrelis::scanner {
namespace {

void InitialiseOnce()
{
    static std::once_flag once;
    // libgit2 must be initialised before any other call; call_once does it a single time even when
    // several threads ask.
    std::call_once(once, [] { git_libgit2_init(); });
}

} // namespace

void GitIgnore::RepositoryFree::operator()(git_repository* repository) const
{
    git_repository_free(repository);
}

GitIgnore::GitIgnore(git_repository* repository, std::string workTree)
    : m_repository(repository), m_workTree(std::move(workTree))
{
}

std::optional<GitIgnore> GitIgnore::ForFolder(const std::string& folder)
{
    InitialiseOnce();
    git_repository* repository = nullptr;
    if (git_repository_open_ext(&repository, folder.c_str(), 0, nullptr) != 0) {
        return std::nullopt;
    }
    const char* workTree = git_repository_workdir(repository);
    if (workTree == nullptr) {
        git_repository_free(repository);
        return std::nullopt;
    }
    std::string root = workTree;
    if (root.empty() || root.back() != '/') {
        root += '/';
    }
    return GitIgnore(repository, std::move(root));
}

bool GitIgnore::IsIgnored(const std::string& path, bool folder) const
{
    // The work tree itself, and a sibling such as /repo-old/x for the tree /repo/, fail this test
    // and count as not ignored.
    if (path.size() <= m_workTree.size() || path.compare(0, m_workTree.size(), m_workTree) != 0) {
        return false;
    }
    std::string relative = path.substr(m_workTree.size());
    if (folder) {
        // The trailing slash lets folder-only patterns such as build/ match.
        relative += '/';
    }
    int ignored = 0;
    if (git_ignore_path_is_ignored(&ignored, m_repository.get(), relative.c_str()) != 0) {
        return false;
    }
    return ignored != 0;
}

} // namespace ombrelis::scanner
