#include "filetools/RefusalPolicy.h"

#include <cerrno>
#include <cstring>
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

std::string RefusalReason(WriteRefusal refusal)
{
    switch (refusal) {
    case WriteRefusal::None:
        break;
    case WriteRefusal::OtherNames:
        return "the file has other names (hard links); changing it under one name would leave "
               "the others unchanged";
    case WriteRefusal::ReadOnly:
        return "the file is read-only";
    case WriteRefusal::AccessNotKept:
        return "its owner, group, ACL or extended attributes could not be kept on a "
               "replacement, so it was left as it was";
    case WriteRefusal::NotRegularFile:
        return "not a regular file";
    case WriteRefusal::ChangedMeanwhile:
        return "another program changed the file while it was being replaced; it was left as "
               "that program left it";
    }
    return {};
}

} // namespace detail

std::string_view RefusalMessage(WriteRefusal refusal)
{
    switch (refusal) {
    case WriteRefusal::None:
        break;
    case WriteRefusal::OtherNames:
        return "Ce fichier porte d'autres noms (liens physiques) : le modifier sous un seul nom "
               "laisserait les autres inchangés. Il n'a pas été modifié.";
    case WriteRefusal::ReadOnly:
        return "Ce fichier est en lecture seule : il n'a pas été modifié.";
    case WriteRefusal::AccessNotKept:
        return "Le propriétaire, le groupe, les droits d'accès ou les attributs étendus de ce "
               "fichier ne peuvent pas être conservés : il n'a pas été modifié.";
    case WriteRefusal::NotRegularFile:
        return "Ce n'est pas un fichier ordinaire (périphérique, tube nommé ou socket) : il n'a "
               "pas été modifié.";
    case WriteRefusal::ChangedMeanwhile:
        return "Un autre programme a modifié ce fichier pendant l'opération : il n'a pas été "
               "remplacé et reste tel que cet autre programme l'a laissé.";
    }
    return {};
}

WriteResult CheckRewritable(const std::filesystem::path& path)
{
    struct stat status
    {
    };
    if (::stat(path.c_str(), &status) != 0) {
        const int error = errno;
        return {false, std::strerror(error), {}, error, {}};
    }
    if (S_ISDIR(status.st_mode)) {
        return {false, std::strerror(EISDIR), {}, EISDIR, {}};
    }
    WriteRefusal refusal = WriteRefusal::NotRegularFile;
    if (S_ISREG(status.st_mode)) {
        refusal = detail::RefusalFor(AT_FDCWD, path.c_str(), 0, status);
    }
    if (refusal != WriteRefusal::None) {
        return {false, detail::RefusalReason(refusal), {}, 0, refusal};
    }
    return {true, {}, {}, 0, {}};
}

} // namespace ombrelis::filetools
