/*
 * Copies the extended attributes of a replaced file onto its replacement's descriptor. Each list
 * or value is read with a size query and then the read, retried when it grew in between.
 * Unreadable or unsettable security and trusted attributes may be skipped; any other attribute
 * that cannot be set refuses the write.
 */
#include "filetools/KeptAccess.h"

#include "filetools/TemporaryFile.h"

#include <cerrno>
#include <string_view>
#include <sys/xattr.h>
#include <vector>

namespace ombrelis::filetools::detail {
namespace {

// Namespaces the process may be unable to set without that widening access:
// security labels and trusted attributes need privileges a user lacks.
bool OptionalAttribute(std::string_view name)
{
    return name.starts_with("security.") || name.starts_with("trusted.");
}

// Reads a list or a value whose size may change between the two calls.
template <class Call> int ReadSized(std::vector<char>& buffer, Call call)
{
    for (int attempt = 0; attempt < 8; ++attempt) {
        const ssize_t size = call(nullptr, 0);
        if (size < 0) {
            return errno;
        }
        buffer.resize(static_cast<std::size_t>(size));
        const ssize_t got = call(buffer.data(), buffer.size());
        if (got >= 0) {
            buffer.resize(static_cast<std::size_t>(got));
            return 0;
        }
        // ERANGE means the list or value grew after the size query; the loop asks again, at most
        // eight times.
        if (errno != ERANGE) {
            return errno;
        }
    }
    return ERANGE;
}

} // namespace

AttributeSource::AttributeSource(int readable, int place)
    : m_readable(readable), m_path(readable < 0 ? DescriptorPath(place) : std::string())
{
}

ssize_t AttributeSource::List(char* buffer, std::size_t size) const
{
    return m_readable >= 0 ? ::flistxattr(m_readable, buffer, size)
                           : ::listxattr(m_path.c_str(), buffer, size);
}

ssize_t AttributeSource::Get(const std::string& name, char* buffer, std::size_t size) const
{
    return m_readable >= 0 ? ::fgetxattr(m_readable, name.c_str(), buffer, size)
                           : ::getxattr(m_path.c_str(), name.c_str(), buffer, size);
}

int CopyExtendedAttributes(const AttributeSource& from, int to)
{
    std::vector<char> names;
    const int listed =
        ReadSized(names, [&](char* buffer, std::size_t size) { return from.List(buffer, size); });
    // A file system without extended attributes counts as having none, and the ACL removal below
    // still runs.
    if (listed == ENOTSUP) {
        names.clear();
    } else if (listed != 0) {
        return listed;
    }
    constexpr std::string_view kAccessAcl = "system.posix_acl_access";
    bool aclCopied = false;
    std::vector<char> value;
    for (std::size_t start = 0; start < names.size();) {
        const std::string name(names.data() + start);
        // The list holds NUL-separated names, so each name's length plus its terminator leads to
        // the next one.
        start += name.size() + 1;
        const int read = ReadSized(
            value, [&](char* buffer, std::size_t size) { return from.Get(name, buffer, size); });
        // ENODATA means the attribute vanished between the listing and the read.
        if (read == ENODATA || (read != 0 && OptionalAttribute(name))) {
            continue;
        }
        if (read != 0) {
            return read;
        }
        if (::fsetxattr(to, name.c_str(), value.data(), value.size(), 0) != 0) {
            if (OptionalAttribute(name) &&
                (errno == EPERM || errno == EACCES || errno == ENOTSUP)) {
                continue;
            }
            return kRefused;
        }
        aclCopied = aclCopied || name == kAccessAcl;
    }
    // With no ACL to copy, any ACL the new file got, such as a folder's default, is removed.
    // ENODATA (none there) and ENOTSUP (no ACLs here) are accepted.
    if (!aclCopied && ::fremovexattr(to, kAccessAcl.data()) != 0 && errno != ENODATA &&
        errno != ENOTSUP) {
        return kRefused;
    }
    return 0;
}

} // namespace ombrelis::filetools::detail
