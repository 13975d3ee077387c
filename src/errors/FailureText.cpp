/*
 * Turns outcome codes from file erasing, write refusals, RTF checks and cover import into user
 * text. Each path picks a message constant and passes it to Fill, sometimes with a
 * DescribeSystemError text or a file name. The helpers choose among messages by erase method, by
 * reason, or by mode_t type bits tested with the S_IS macros. Enum values with no message of their
 * own fall out of their switch: to an empty string for the None cases, and to the general
 * erase-error text for EraseOutcome::Failed.
 */
#include "errors/FailureText.h"

#include "errors/SystemErrorText.h"

#include <sys/stat.h>

namespace ombrelis::errors {
namespace {

using filetools::EraseMethod;
using filetools::EraseOutcome;
using filetools::EraseReason;
using filetools::EraseReport;
using filetools::WriteRefusal;

// OnePass and DoD have their own not-found texts. Schneier, and any value the switch does not
// name, get kMissingFileMessage.
const char* NotFoundMessage(EraseMethod method)
{
    switch (method) {
    case EraseMethod::OnePass:
        return kOnePassNotFoundMessage;
    case EraseMethod::DoD:
        return kDoDNotFoundMessage;
    case EraseMethod::Schneier:
        break;
    }
    return kMissingFileMessage;
}

// Directories are tested first. A type that matches none of these tests, such as a symbolic link,
// gets kEraseSpecialMessage.
const char* NotRegularFileMessage(mode_t type)
{
    if (S_ISDIR(type)) {
        return kEraseFolderMessage;
    }
    if (S_ISBLK(type) || S_ISCHR(type)) {
        return kEraseDeviceMessage;
    }
    if (S_ISFIFO(type)) {
        return kEraseFifoMessage;
    }
    if (S_ISSOCK(type)) {
        return kEraseSocketMessage;
    }
    return kEraseSpecialMessage;
}

// Only FolderKeepsFile carries a description of report.errorNumber. Every other reason gets
// kOtherNamesMessage.
std::string Refused(const EraseReport& report)
{
    if (report.reason == EraseReason::FolderKeepsFile) {
        return Fill(kFolderRefusalMessage, {DescribeSystemError(report.errorNumber)});
    }
    return Fill(kOtherNamesMessage);
}

// The two name reasons put report.finalName into their message. Any other reason gets the plain
// erased text.
std::string Erased(const EraseReport& report)
{
    switch (report.reason) {
    case EraseReason::OriginalNameTaken:
        return Fill(kOriginalNameTakenMessage, {report.finalName});
    case EraseReason::RandomNamesTaken:
        return Fill(kRandomNamesTakenMessage, {report.finalName});
    default:
        break;
    }
    return Fill(kErasedMessage);
}

// Unlike NotRegularFileMessage, there is no directory test here, so a directory type gets
// kImportSpecialMessage.
const char* ImportNotRegularMessage(mode_t type)
{
    if (S_ISBLK(type) || S_ISCHR(type)) {
        return kImportDeviceMessage;
    }
    if (S_ISFIFO(type)) {
        return kImportFifoMessage;
    }
    if (S_ISSOCK(type)) {
        return kImportSocketMessage;
    }
    return kImportSpecialMessage;
}

} // namespace

std::string DescribeWriteRefusal(WriteRefusal refusal)
{
    switch (refusal) {
    // None has no text. It falls through to the empty string returned after the switch.
    case WriteRefusal::None:
        break;
    case WriteRefusal::OtherNames:
        return Fill(kOtherNamesRefusal);
    case WriteRefusal::ReadOnly:
        return Fill(kReadOnlyRefusal);
    case WriteRefusal::AccessNotKept:
        return Fill(kAccessNotKeptRefusal);
    case WriteRefusal::NotRegularFile:
        return Fill(kNotRegularFileRefusal);
    case WriteRefusal::ChangedMeanwhile:
        return Fill(kChangedMeanwhileRefusal);
    }
    return {};
}

std::string DescribeErase(const EraseReport& report)
{
    switch (report.outcome) {
    case EraseOutcome::Erased:
        return Erased(report);
    case EraseOutcome::NotFound:
        return Fill(NotFoundMessage(report.method));
    case EraseOutcome::VerificationFailed:
        return Fill(kVerificationFailedMessage);
    case EraseOutcome::NotRegularFile:
        return Fill(NotRegularFileMessage(report.fileType));
    case EraseOutcome::Refused:
        return Refused(report);
    case EraseOutcome::Interrupted:
        // Interrupted means SizeChanged gives the size message, and any other reason gives the
        // name-changed message.
        return Fill(report.reason == EraseReason::SizeChanged ? kSizeChangedMessage
                                                              : kNameChangedMessage);
    case EraseOutcome::Failed:
        break;
    case EraseOutcome::Cancelled:
        return Fill(kEraseCancelledMessage);
    }
    // Reached by Failed and by any value the switch does not name. The text describes
    // report.errorNumber together with report.path.
    return Fill(kEraseErrorMessage, {DescribeSystemError(report.errorNumber, report.path)});
}

std::string DescribeMenuUnsupported(std::string_view fileName)
{
    return Fill(kMenuUnsupportedMessage, {fileName});
}

std::string DescribeRtfProblem(sources::RtfProblem problem)
{
    switch (problem) {
    case sources::RtfProblem::None:
        break;
    case sources::RtfProblem::NotRtf:
        return Fill(kNotRtfMessage);
    case sources::RtfProblem::Truncated:
        return Fill(kTruncatedRtfMessage);
    }
    return {};
}

std::string DescribeImportFailure(const sources::ImportedCover& result, std::string_view fileName)
{
    using sources::ImportFailure;
    switch (result.failure) {
    case ImportFailure::None:
        return {};
    case ImportFailure::UnsupportedType:
        return Fill(kMessageDropUnsupported);
    case ImportFailure::NotFound:
        // Only a plain-text cover gets the not-found message. Any other kind is reported as an
        // invalid file.
        return Fill(result.kind == sources::CoverFileKind::PlainText ? kMessageTextNotFound
                                                                     : kMessageInvalidFile);
    case ImportFailure::ReadError:
        return Fill(kMessageReadError, {DescribeSystemError(result.systemError, fileName)});
    case ImportFailure::NotRtf:
        // Uses DescribeRtfProblem, so an import that is not RTF reads the same as a failed RTF
        // check.
        return DescribeRtfProblem(sources::RtfProblem::NotRtf);
    case ImportFailure::NotText:
        return Fill(kMessageNotText);
    case ImportFailure::NotRegularFile:
        // otherType holds the file's type bits and picks among the import messages for devices,
        // FIFOs, sockets and other types.
        return Fill(ImportNotRegularMessage(result.otherType));
    case ImportFailure::TooLarge:
        return Fill(kMessageTooLarge);
    }
    return {};
}

} // namespace ombrelis::errors
