/*
 * Turns message identifiers and the outcomes of file writes, fixes, imports, erases and protected
 * reads into English text. Every text lives in kMessages, an array indexed by the Message enum's
 * value; Say looks a pattern up and fills its numbered placeholders with the caller's values. The
 * outcome translators choose a Message for each outcome and, where the outcome carries an error
 * number, add the words from kSystemErrors. Write and fix refusals share one table, kRefusals,
 * whose two columns are picked by a member pointer.
 */
#include "cli/Messages.h"

#include "cli/TerminalText.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <sys/stat.h>

namespace ombrelis::cli {
namespace {

// One row per Message value, at the position equal to that value: TextOf indexes the array
// directly, and the static_assert below stops the build when a row is missing, added out of place
// or reordered. {1} to {9} mark where Say inserts its values; a pattern may use a number more than
// once or leave one out.
constexpr std::array kMessages{
    MessageRow{Message::TryHelp, "Try '{1} --help'."},
    MessageRow{Message::MissingCommand, "missing command"},
    MessageRow{Message::UnknownCommand, "unknown command {1}"},
    MessageRow{Message::UnknownOption, "unknown option {1}"},
    MessageRow{Message::UnknownOptionFor, "unknown option {1} for {2}"},
    MessageRow{Message::UnexpectedArgument, "unexpected argument {1}"},
    MessageRow{Message::OptionTwice, "option {1} given twice"},
    MessageRow{Message::OptionTakesNoValue, "option {1} takes no value"},
    MessageRow{Message::OptionNeedsValue, "option {1} needs a value"},
    MessageRow{Message::InvalidOptionValue, "invalid value {1} for option {2}"},
    MessageRow{Message::UnknownKind, "unknown kind {1} for '--kinds'"},
    MessageRow{Message::AllWithKinds,
               "--all and --kinds cannot be used together, nor either twice"},
    MessageRow{Message::EncodeNeedsCover, "encode needs --cover FILE"},
    MessageRow{Message::MessageWithMessageText,
               "--message and --message-text cannot be used together"},
    MessageRow{Message::EncodeNeedsMessage, "encode needs --message FILE or --message-text TEXT"},
    MessageRow{Message::CoverAndMessageFromStandardInput,
               "the cover and the message cannot both come from standard input"},
    MessageRow{Message::PassphraseAndTextsFromStandardInput,
               "the passphrase and the texts cannot both come from standard input"},
    MessageRow{Message::KdfCostsNeedPassphrase, "--kdf-costs needs --passphrase-file FILE"},
    MessageRow{Message::KdfCostsRange,
               "--kdf-costs takes OPS,M with OPS from 1 to 10 and M from 13 to 20"},
    MessageRow{Message::PassphraseAndCarrierFromStandardInput,
               "the passphrase and the carrier cannot both come from standard input"},
    MessageRow{Message::OutputWithInPlace, "-o and --in-place cannot be used together"},
    MessageRow{Message::InPlaceNeedsFile, "--in-place needs a FILE"},
    MessageRow{Message::TextNeedsFile, "text needs a FILE whose name ends in .txt or .rtf"},
    MessageRow{Message::UnknownMethod, "unknown method {1} (ssd, dod or schneier)"},
    MessageRow{Message::ShredNeedsFile, "shred needs at least one FILE"},

    MessageRow{Message::StandardInput, "standard input"},
    MessageRow{Message::StandardOutput, "standard output"},

    MessageRow{Message::CannotRead, "cannot read {1}: {2}"},
    MessageRow{Message::CannotReadFile, "cannot read {1}"},
    MessageRow{Message::CannotWrite, "cannot write {1}: {2}"},
    MessageRow{Message::CannotWriteInFolder,
               "cannot write {1}: cannot create a file in folder {2}: {3}"},
    MessageRow{Message::OutOfMemory, "out of memory"},
    MessageRow{Message::CoreDumpsStayOn, "warning: core dumps could not be turned off."},
    MessageRow{Message::WriteRefusedOtherNames,
               "the file has other names (hard links); changing it under one name would leave "
               "the others unchanged"},
    MessageRow{Message::WriteRefusedReadOnly, "the file is read-only"},
    MessageRow{Message::WriteRefusedAccessNotKept,
               "its owner, group, ACL or extended attributes could not be kept on a "
               "replacement, so it was left as it was"},
    MessageRow{Message::WriteRefusedNotRegularFile, "not a regular file"},
    MessageRow{Message::WriteRefusedChangedMeanwhile,
               "another program changed the file while it was being replaced; it was left as "
               "that program left it"},

    MessageRow{Message::EmptyPassphrase,
               "the passphrase file {1} holds no passphrase: its first line is empty"},
    MessageRow{Message::CoverHidesSomething,
               "the cover {1} already holds hidden characters: the new message would not come "
               "back (decoding starts at the first one); use --replace to remove them first"},
    MessageRow{Message::PayloadTooLarge,
               "the protected message in {1} is too large: its payload characters pass 100 MiB"},
    MessageRow{Message::WrongPassphrase, "wrong passphrase for the hidden message in {1}"},
    MessageRow{Message::PassphraseNeeded, "the hidden message in {1} is protected by a "
                                          "passphrase: give it with --passphrase-file FILE"},
    MessageRow{Message::ProtectedMessageDamaged, "the protected message in {1} {2}"},
    MessageRow{Message::DamageCutShort, "is cut short"},
    MessageRow{Message::DamageChecksum, "is damaged: its checksum does not match"},
    MessageRow{Message::DamageUnknownVersion, "has a format version this program does not know"},
    MessageRow{Message::DamageCostsOutOfRange,
               "asks for key-derivation costs outside the accepted ranges"},
    MessageRow{Message::DamageForged, "was changed after it was made: it is forged or damaged"},
    MessageRow{Message::DamageUnreadable, "cannot be read"},
    MessageRow{Message::NoHiddenMessage, "no hidden message in {1}"},
    MessageRow{Message::CarrierCutShort,
               "the carrier in {1} seems cut short: the message written may be incomplete"},
    MessageRow{Message::CannotCleanInPlace, "cannot clean {1} in place: {2}"},
    MessageRow{Message::CannotImport, "cannot import {1}: {2}"},
    MessageRow{Message::ImportUnsupportedType, "the name does not end in .txt or .rtf"},
    MessageRow{Message::ImportNotRtf, "not an RTF document"},
    MessageRow{Message::ImportNotRegularFile, "not a regular file (a device, a FIFO or a socket)"},
    MessageRow{Message::ImportTooLarge, "the file is too large"},
    MessageRow{Message::ImportNotText, "not a text file (it holds NUL bytes)"},
    MessageRow{Message::RtfCutShort,
               "warning: {1} is cut short; its text is printed up to the cut"},

    MessageRow{Message::ShredPass, "pass {1}/{2}"},
    MessageRow{Message::ShredVerifying, "verifying"},
    MessageRow{Message::ShredRenaming, "renaming {1}/31"},
    MessageRow{Message::ShredLine, "{1}: {2}"},
    MessageRow{Message::Erased, "erased"},
    MessageRow{Message::ErasedUnderName, "erased under the name {1}: {2}"},
    MessageRow{Message::OriginalNameTaken,
               "another file took its original name meanwhile and was left untouched"},
    MessageRow{Message::RandomNamesTaken,
               "the renames stopped early, the random names drawn being taken already"},
    MessageRow{Message::EraseNotFound, "file not found"},
    MessageRow{Message::EraseVerificationFailed,
               "the check after overwriting failed: the file stays, overwritten"},
    MessageRow{Message::EraseFailed, "not erased: {1}"},
    MessageRow{Message::EraseCancelled,
               "erase cancelled: the file stays under its name, partly overwritten"},
    MessageRow{Message::EraseNotRegularFile, "only a regular file can be erased; this is {1}"},
    MessageRow{Message::KindFolder, "a folder"},
    MessageRow{Message::KindDevice, "a device"},
    MessageRow{Message::KindFifo, "a named pipe (FIFO)"},
    MessageRow{Message::KindSocket, "a socket"},
    MessageRow{Message::KindSpecial, "a special file"},
    MessageRow{Message::EraseRefusedOtherNames,
               "erase refused, nothing was written: the file has other names (hard links); "
               "erasing it under one name would leave its content readable under the others"},
    MessageRow{Message::EraseRefusedFolder, "erase refused, nothing was written: the file could "
                                            "not be deleted from its folder ({1})"},
    MessageRow{Message::EraseNameChanged,
               "erase stopped: the name no longer leads to the overwritten file; nothing was "
               "deleted"},
    MessageRow{Message::EraseSizeChanged, "erase incomplete: the file's size changed while it was "
                                          "overwritten; the file stays in place"},
    MessageRow{Message::UnknownErrorNumber, "Unknown error {1}"},

    MessageRow{Message::ScanProblem, "scan: {1}"},
    MessageRow{Message::NotABaseline, "{1} is not a baseline written by --write-baseline"},
    MessageRow{Message::CannotFix, "cannot fix {1}: {2}"},
    MessageRow{Message::FixRefusedOtherNames, "the file has other names (hard links)"},
    MessageRow{Message::FixRefusedReadOnly, "the file may not be written"},
    MessageRow{Message::FixRefusedAccessNotKept,
               "its owner, group, ACL or attributes could not be kept"},
    MessageRow{Message::FixRefusedNotRegularFile, "not a regular file"},
    MessageRow{Message::FixRefusedChangedMeanwhile,
               "another program changed the file while it was being fixed; it was left as it is"},
};

// strerror's English words for the errors a file operation meets.
struct SystemErrorWords
{
    // The error number this row words, matched by SystemErrorText's linear search.
    int errorNumber;
    // The words printed in place of the number.
    std::string_view text;
};

// Fixed words for error numbers, found by linear search; std::ranges::find returns the first
// matching row, so if two macros shared a value, the earlier row would be the one printed. A
// number absent here is printed as "Unknown error" with its decimal value.
constexpr std::array kSystemErrors{
    SystemErrorWords{EPERM, "Operation not permitted"},
    SystemErrorWords{ENOENT, "No such file or directory"},
    SystemErrorWords{EINTR, "Interrupted system call"},
    SystemErrorWords{EIO, "Input/output error"},
    SystemErrorWords{ENXIO, "No such device or address"},
    SystemErrorWords{E2BIG, "Argument list too long"},
    SystemErrorWords{EBADF, "Bad file descriptor"},
    SystemErrorWords{EAGAIN, "Resource temporarily unavailable"},
    SystemErrorWords{ENOMEM, "Cannot allocate memory"},
    SystemErrorWords{EACCES, "Permission denied"},
    SystemErrorWords{EFAULT, "Bad address"},
    SystemErrorWords{EBUSY, "Device or resource busy"},
    SystemErrorWords{EEXIST, "File exists"},
    SystemErrorWords{EXDEV, "Invalid cross-device link"},
    SystemErrorWords{ENODEV, "No such device"},
    SystemErrorWords{ENOTDIR, "Not a directory"},
    SystemErrorWords{EISDIR, "Is a directory"},
    SystemErrorWords{EINVAL, "Invalid argument"},
    SystemErrorWords{ENFILE, "Too many open files in system"},
    SystemErrorWords{EMFILE, "Too many open files"},
    SystemErrorWords{ETXTBSY, "Text file busy"},
    SystemErrorWords{EFBIG, "File too large"},
    SystemErrorWords{ENOSPC, "No space left on device"},
    SystemErrorWords{ESPIPE, "Illegal seek"},
    SystemErrorWords{EROFS, "Read-only file system"},
    SystemErrorWords{EMLINK, "Too many links"},
    SystemErrorWords{EPIPE, "Broken pipe"},
    SystemErrorWords{ERANGE, "Numerical result out of range"},
    SystemErrorWords{EDEADLK, "Resource deadlock avoided"},
    SystemErrorWords{ENAMETOOLONG, "File name too long"},
    SystemErrorWords{ENOLCK, "No locks available"},
    SystemErrorWords{ENOSYS, "Function not implemented"},
    SystemErrorWords{ENOTEMPTY, "Directory not empty"},
    SystemErrorWords{ELOOP, "Too many levels of symbolic links"},
    SystemErrorWords{ENODATA, "No data available"},
    SystemErrorWords{EOVERFLOW, "Value too large for defined data type"},
    SystemErrorWords{EILSEQ, "Invalid or incomplete multibyte or wide character"},
    SystemErrorWords{ENOTSOCK, "Socket operation on non-socket"},
    SystemErrorWords{EOPNOTSUPP, "Operation not supported"},
    SystemErrorWords{ECONNRESET, "Connection reset by peer"},
    SystemErrorWords{ETIMEDOUT, "Connection timed out"},
    SystemErrorWords{ESTALE, "Stale file handle"},
    SystemErrorWords{EDQUOT, "Disk quota exceeded"},
    SystemErrorWords{ECANCELED, "Operation canceled"},
    SystemErrorWords{ENOMEDIUM, "No medium found"},
};

// Evaluated at compile time; it is true only when each row's message equals its index, which is
// what TextOf relies on.
constexpr bool InEnumOrder()
{
    for (std::size_t index = 0; index < kMessages.size(); ++index) {
        if (kMessages[index].message != static_cast<Message>(index)) {
            return false;
        }
    }
    return true;
}
static_assert(InEnumOrder(), "one row per Message, in the enum's order");

// A direct index that is valid for every Message, because the static_assert holds the table in
// enum order.
std::string_view TextOf(Message message)
{
    return kMessages[static_cast<std::size_t>(message)].text;
}

// An erase refused, the folder's reason or the file's other names.
std::string RefusedEraseText(const filetools::EraseReport& report)
{
    if (report.reason == filetools::EraseReason::FolderKeepsFile) {
        // The folder's reason is the error number from the failed deletion, worded by
        // SystemErrorText.
        return Say(Message::EraseRefusedFolder, {SystemErrorText(report.errorNumber)});
    }
    // Any other refusal reason is worded as the file having other names.
    return Say(Message::EraseRefusedOtherNames);
}

// An erase done, under the file's own name or, when a clash stopped the
// renames, under the name it had then.
std::string ErasedText(const filetools::EraseReport& report)
{
    // The final name is escaped for the terminal and put in single quotes, so a finalName of abc
    // with OriginalNameTaken reads "erased under the name 'abc': another file took its original
    // name meanwhile and was left untouched".
    const auto underName = [&](Message reason) {
        return Say(Message::ErasedUnderName,
                   {'\'' + EscapeForTerminal(report.finalName) + '\'', Say(reason)});
    };
    switch (report.reason) {
    case filetools::EraseReason::OriginalNameTaken:
        return underName(Message::OriginalNameTaken);
    case filetools::EraseReason::RandomNamesTaken:
        return underName(Message::RandomNamesTaken);
    // Every other reason means the file was erased under its own name.
    default:
        return Say(Message::Erased);
    }
}

// What a path that is not a regular file leads to.
std::string FileTypeText(mode_t type)
{
    // The tests run in this order; a mode that matches none of them is worded as a special file.
    if (S_ISDIR(type)) {
        return Say(Message::KindFolder);
    }
    // Block and character devices share the same words.
    if (S_ISBLK(type) || S_ISCHR(type)) {
        return Say(Message::KindDevice);
    }
    if (S_ISFIFO(type)) {
        return Say(Message::KindFifo);
    }
    if (S_ISSOCK(type)) {
        return Say(Message::KindSocket);
    }
    return Say(Message::KindSpecial);
}

// A writer's refusal as the writes say it and as scan --fix says it.
struct RefusalWords
{
    // The refusal this row words; RefusalOr finds the row by this field.
    filetools::WriteRefusal refusal;
    // Words for a refused write.
    Message write;
    // Words for a refused scan --fix.
    Message fix;
};

// One row per refusal that has words; a refusal without a row falls back to the words for the
// error number in RefusalOr.
constexpr std::array kRefusals{
    RefusalWords{filetools::WriteRefusal::OtherNames, Message::WriteRefusedOtherNames,
                 Message::FixRefusedOtherNames},
    RefusalWords{filetools::WriteRefusal::ReadOnly, Message::WriteRefusedReadOnly,
                 Message::FixRefusedReadOnly},
    RefusalWords{filetools::WriteRefusal::AccessNotKept, Message::WriteRefusedAccessNotKept,
                 Message::FixRefusedAccessNotKept},
    RefusalWords{filetools::WriteRefusal::NotRegularFile, Message::WriteRefusedNotRegularFile,
                 Message::FixRefusedNotRegularFile},
    RefusalWords{filetools::WriteRefusal::ChangedMeanwhile, Message::WriteRefusedChangedMeanwhile,
                 Message::FixRefusedChangedMeanwhile},
};

// The refusal's words, or the system error's when nothing was refused.
std::string RefusalOr(filetools::WriteRefusal refusal, Message RefusalWords::*words,
                      int errorNumber)
{
    // `words` points at the write or the fix column, so one lookup serves both WriteFailureText
    // and FixFailureText.
    const auto* found = std::ranges::find(kRefusals, refusal, &RefusalWords::refusal);
    // No row means no refusal took place, so the error number supplies the words.
    return found == kRefusals.end() ? SystemErrorText(errorNumber) : Say((*found).*words);
}

} // namespace

// A view over the static table, valid for the whole run.
std::span<const MessageRow> MessageTable()
{
    return kMessages;
}

// Copies the pattern byte by byte and replaces each {N}, N from 1 to 9, with the Nth value:
// Say(Message::CannotRead, {"a.txt", "Permission denied"}) gives "cannot read a.txt: Permission
// denied". A placeholder whose value was not passed is dropped; "{0}", "{10}" and lone braces are
// copied as they are. Values are inserted verbatim, so any terminal escaping is the caller's job.
std::string Say(Message message, std::initializer_list<std::string_view> values)
{
    const std::string_view pattern = TextOf(message);
    std::string text;
    // The pattern's length is a first guess; inserted values can grow the text past it.
    text.reserve(pattern.size());
    for (std::size_t at = 0; at < pattern.size(); ++at) {
        // The bounds test comes first so that the two lookahead reads stay inside the pattern.
        const bool placeholder = pattern[at] == '{' && at + 2 < pattern.size() &&
                                 pattern[at + 1] >= '1' && pattern[at + 1] <= '9' &&
                                 pattern[at + 2] == '}';
        if (!placeholder) {
            text.push_back(pattern[at]);
            continue;
        }
        // '1' maps to index 0.
        const auto index = static_cast<std::size_t>(pattern[at + 1] - '1');
        if (index < values.size()) {
            text.append(*(values.begin() + index));
        }
        // Together with the loop's increment, this steps past all three placeholder characters.
        at += 2;
    }
    return text;
}

// A number with a row gives its words; any other, 9999 for example, gives "Unknown error 9999".
std::string SystemErrorText(int errorNumber)
{
    const auto* found =
        std::ranges::find(kSystemErrors, errorNumber, &SystemErrorWords::errorNumber);
    if (found == kSystemErrors.end()) {
        return Say(Message::UnknownErrorNumber, {std::to_string(errorNumber)});
    }
    return std::string(found->text);
}

// The write column of kRefusals, with the result's error number as the fallback.
std::string WriteFailureText(const filetools::WriteResult& result)
{
    return RefusalOr(result.refusal, &RefusalWords::write, result.errorNumber);
}

// The fix column of kRefusals, with the outcome's error number as the fallback.
std::string FixFailureText(const scanner::FixOutcome& outcome)
{
    return RefusalOr(outcome.refusal, &RefusalWords::fix, outcome.errorNumber);
}

std::string DamageText(protection::ReadOutcome outcome)
{
    switch (outcome) {
    case protection::ReadOutcome::Truncated:
        return Say(Message::DamageCutShort);
    case protection::ReadOutcome::BadMagic:
    case protection::ReadOutcome::ChecksumMismatch:
        return Say(Message::DamageChecksum);
    case protection::ReadOutcome::UnknownVersion:
        return Say(Message::DamageUnknownVersion);
    case protection::ReadOutcome::CostsOutOfRange:
        return Say(Message::DamageCostsOutOfRange);
    case protection::ReadOutcome::Forged:
        return Say(Message::DamageForged);
    default:
        return Say(Message::DamageUnreadable);
    }
}

// None gives an empty string.
std::string ImportFailureText(const sources::ImportedCover& imported)
{
    switch (imported.failure) {
    case sources::ImportFailure::None:
        return {};
    case sources::ImportFailure::UnsupportedType:
        return Say(Message::ImportUnsupportedType);
    case sources::ImportFailure::NotFound:
    // Both cases are worded by the system error number the import recorded.
    case sources::ImportFailure::ReadError:
        return SystemErrorText(imported.systemError);
    case sources::ImportFailure::NotRtf:
        return Say(Message::ImportNotRtf);
    case sources::ImportFailure::NotRegularFile:
        return Say(Message::ImportNotRegularFile);
    case sources::ImportFailure::TooLarge:
        return Say(Message::ImportTooLarge);
    case sources::ImportFailure::NotText:
        return Say(Message::ImportNotText);
    }
    // Reached only for a value outside the listed cases, which also gets an empty string.
    return {};
}

std::string EraseReportText(const filetools::EraseReport& report)
{
    using filetools::EraseOutcome;
    // Each outcome returns its own words, except Failed, which breaks out to the shared line at
    // the end.
    switch (report.outcome) {
    case EraseOutcome::Erased:
        return ErasedText(report);
    case EraseOutcome::NotFound:
        return Say(Message::EraseNotFound);
    case EraseOutcome::VerificationFailed:
        return Say(Message::EraseVerificationFailed);
    case EraseOutcome::NotRegularFile:
        return Say(Message::EraseNotRegularFile, {FileTypeText(report.fileType)});
    case EraseOutcome::Refused:
        return RefusedEraseText(report);
    case EraseOutcome::Interrupted:
        // An interruption from a size change has its own words; any other reason is worded as the
        // name no longer leading to the file.
        return Say(report.reason == filetools::EraseReason::SizeChanged
                       ? Message::EraseSizeChanged
                       : Message::EraseNameChanged);
    case EraseOutcome::Failed:
        break;
    case EraseOutcome::Cancelled:
        return Say(Message::EraseCancelled);
    }
    // Failed, and any value not listed, reads "not erased:" followed by the words for the error
    // number.
    return Say(Message::EraseFailed, {SystemErrorText(report.errorNumber)});
}

} // namespace ombrelis::cli
