#pragma once

// What a replacement must keep of the file it replaces beyond its owner and
// mode: its extended attributes, the POSIX ACL among them.

#include <cstddef>
#include <string>
#include <sys/types.h>

namespace ombrelis::filetools::detail {

// Returned instead of an errno when the write must be refused.
constexpr int kRefused = -1;

// Where the extended attributes of the file being replaced are read: a
// descriptor open for reading, or else, for a file the process may write but
// not read, /proc's link to the descriptor the kernel's walk gave.
class AttributeSource
{
public:
    AttributeSource(int readable, int place);

    ssize_t List(char* buffer, std::size_t size) const;
    ssize_t Get(const std::string& name, char* buffer, std::size_t size) const;

private:
    int m_readable;
    std::string m_path;
};

// Gives the replacement the extended attributes of the file it replaces,
// its POSIX ACL (system.posix_acl_access) included, and no ACL it did not
// have (a folder's default ACL would otherwise add one). Returns 0, an errno,
// or kRefused when an attribute that governs access cannot be carried over.
int CopyExtendedAttributes(const AttributeSource& from, int to);

} // namespace ombrelis::filetools::detail
