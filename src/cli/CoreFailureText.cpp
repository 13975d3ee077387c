/*
 * Turns the values the file and erase libraries return into English sentences for the command
 * line. A write result gives its refusal's text when it has a refusal, and the system's error text
 * otherwise. An erase report's sentence is chosen by its outcome and then by its reason. Outcomes
 * and reasons without a sentence of their own fall back to the strerror text of the report's error
 * number.
 */
#include "cli/CoreFailureText.h"

#include <cstring>
#include <sys/stat.h>

namespace ombrelis::cli {
namespace {

using filetools::EraseOutcome;
using filetools::EraseReason;
using filetools::EraseReport;
using filetools::WriteRefusal;

std::string RefusalText(WriteRefusal refusal)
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
    // Reached only for None, which WriteFailureText never passes, so the text is empty.
    return {};
}

std::string FileTypeText(mode_t type)
{
    if (S_ISDIR(type)) {
        return "a directory";
    }
    if (S_ISBLK(type) || S_ISCHR(type)) {
        return "a device";
    }
    if (S_ISFIFO(type)) {
        return "a named pipe";
    }
    if (S_ISSOCK(type)) {
        return "a socket";
    }
    // Any mode that matches none of the tests above gets this generic wording.
    return "a special file";
}

std::string ErasedText(const EraseReport& report)
{
    switch (report.reason) {
    case EraseReason::OriginalNameTaken:
        return "erased under the name " + report.finalName +
               ": another file took its original name during the erase and was not touched";
    case EraseReason::RandomNamesTaken:
        return "erased under the name " + report.finalName +
               ": the renames stopped, every random name drawn being taken";
    // Other reasons add nothing to the plain word.
    default:
        break;
    }
    return "erased";
}

std::string RefusedText(const EraseReport& report)
{
    if (report.reason == EraseReason::FolderKeepsFile) {
        return "refused, nothing written: the file could not be removed from its directory (" +
               SystemErrorText(report.errorNumber) + ")";
    }
    // Any reason other than FolderKeepsFile is worded as the hard-link refusal.
    return "refused, nothing written: the file has other names (hard links); erasing it under "
           "one name would leave its content readable under the others";
}

} // namespace

std::string SystemErrorText(int errorNumber)
{
    // strerror's text is copied into a std::string at once, since the library may reuse its buffer
    // on a later call.
    return std::strerror(errorNumber);
}

std::string WriteFailureText(const filetools::WriteResult& result)
{
    // A refusal takes precedence over the error number, so a refused write is explained by why it
    // was refused.
    if (result.refusal != WriteRefusal::None) {
        return RefusalText(result.refusal);
    }
    return SystemErrorText(result.errorNumber);
}

std::string EraseReportText(const EraseReport& report)
{
    switch (report.outcome) {
    case EraseOutcome::Erased:
        return ErasedText(report);
    case EraseOutcome::NotFound:
        return "no such file";
    case EraseOutcome::VerificationFailed:
        return "the check after overwriting failed; the file stays, overwritten";
    case EraseOutcome::NotRegularFile:
        return "only a regular file can be erased; this is " + FileTypeText(report.fileType);
    case EraseOutcome::Refused:
        return RefusedText(report);
    case EraseOutcome::Interrupted:
        return report.reason == EraseReason::SizeChanged
                   ? "erase incomplete: the file's size changed while it was overwritten; the "
                     "file stays"
                   : "erase stopped: the name no longer leads to the overwritten file; nothing "
                     "was deleted";
    // Failed falls through, like any outcome not listed, to the system's text for the report's
    // error number.
    case EraseOutcome::Failed:
        break;
    case EraseOutcome::Cancelled:
        return "erase cancelled: the file stays under its name, partly overwritten";
    }
    return SystemErrorText(report.errorNumber);
}

} // namespace ombrelis::cli
