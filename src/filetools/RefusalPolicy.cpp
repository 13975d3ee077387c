#include "filetools/RefusalPolicy.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace ombrelis::filetools {
namespace detail {

WriteRefusal RefusalFor(int folder, const char* name, int flags, const struct stat& status)
{
    if (status.st_nlink > 1) {
        return WriteRefusal::OtherNames;
    }
    // As an editor would: a file the user may not write is not replaced just
    // because its folder is writable. Other failures (a read-only file
    // system) are the writing's to report.
    if (::faccessat(folder, name, W_OK, AT_EACCESS | flags) != 0 && errno == EACCES) {
        return WriteRefusal::ReadOnly;
    }
    return WriteRefusal::None;
}

} // namespace detail

WriteResult CheckRewritable(const std::filesystem::path& path)
{
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0) {
        const int error = errno;
        return {false, {}, error, {}};
    }
    if (S_ISDIR(status.st_mode)) {
        return {false, {}, EISDIR, {}};
    }
    WriteRefusal refusal = WriteRefusal::NotRegularFile;
    if (S_ISREG(status.st_mode)) {
        refusal = detail::RefusalFor(AT_FDCWD, path.c_str(), 0, status);
    }
    if (refusal != WriteRefusal::None) {
        return {false, {}, 0, refusal};
    }
    return {true, {}, 0, {}};
}

} // namespace ombrelis::filetools
