#pragma once

// Every sentence ombrelis-cli prints on its own account, in English, in one
// table: errors, warnings and the erase's outcomes. The cores report values
// (an outcome, a refusal, an errno); their sentences for the terminal are
// written here. Usage texts stay beside their commands' options.
//
// A sentence's placeholders {1}, {2}... are filled by Say() in order; names
// arrive already quoted and escaped (Quoted(), EscapedForTerminal()).

#include "filetools/AtomicFile.h"
#include "filetools/SecureErase.h"
#include "protection/ProtectedPayload.h"
#include "scanner/Fixer.h"
#include "sources/CoverFile.h"

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace ombrelis::cli {

enum class Message
{
    // The arguments.
    TryHelp,
    MissingCommand,
    UnknownCommand,
    UnknownOption,
    UnknownOptionFor,
    UnexpectedArgument,
    OptionTwice,
    OptionTakesNoValue,
    OptionNeedsValue,
    InvalidOptionValue,
    UnknownKind,
    AllWithKinds,
    EncodeNeedsCover,
    MessageWithMessageText,
    EncodeNeedsMessage,
    CoverAndMessageFromStandardInput,
    PassphraseAndTextsFromStandardInput,
    KdfCostsNeedPassphrase,
    KdfCostsRange,
    PassphraseAndCarrierFromStandardInput,
    OutputWithInPlace,
    InPlaceNeedsFile,
    TextNeedsFile,
    UnknownMethod,
    ShredNeedsFile,

    // Names of the standard streams in messages.
    StandardInput,
    StandardOutput,

    // Reading and writing.
    CannotRead,
    CannotReadFile,
    CannotWrite,
    CannotWriteInFolder,
    OutOfMemory,
    CoreDumpsStayOn,
    WriteRefusedOtherNames,
    WriteRefusedReadOnly,
    WriteRefusedAccessNotKept,
    WriteRefusedNotRegularFile,
    WriteRefusedChangedMeanwhile,

    // encode, decode, clean, text.
    EmptyPassphrase,
    CoverHidesSomething,
    PayloadTooLarge,
    WrongPassphrase,
    PassphraseNeeded,
    ProtectedMessageDamaged,
    DamageCutShort,
    DamageChecksum,
    DamageUnknownVersion,
    DamageCostsOutOfRange,
    DamageForged,
    DamageUnreadable,
    NoHiddenMessage,
    CarrierCutShort,
    CannotCleanInPlace,
    CannotImport,
    ImportUnsupportedType,
    ImportNotRtf,
    ImportNotRegularFile,
    ImportTooLarge,
    ImportNotText,
    RtfCutShort,

    // shred: the progress line, then one line per file.
    ShredPass,
    ShredVerifying,
    ShredRenaming,
    ShredLine,
    Erased,
    ErasedUnderName,
    OriginalNameTaken,
    RandomNamesTaken,
    EraseNotFound,
    EraseVerificationFailed,
    EraseFailed,
    EraseCancelled,
    EraseNotRegularFile,
    KindFolder,
    KindDevice,
    KindFifo,
    KindSocket,
    KindSpecial,
    EraseRefusedOtherNames,
    EraseRefusedFolder,
    EraseNameChanged,
    EraseSizeChanged,
    UnknownErrorNumber,

    // scan.
    ScanProblem,
    NotABaseline,
    CannotFix,
    FixRefusedOtherNames,
    FixRefusedReadOnly,
    FixRefusedAccessNotKept,
    FixRefusedNotRegularFile,
    FixRefusedChangedMeanwhile,
};

struct MessageRow
{
    Message message;
    std::string_view text;
};

// The table, for the tests: one row per Message, in the enum's order.
std::span<const MessageRow> MessageTable();

// The sentence of `message`, its placeholders filled by `values` in order.
std::string Say(Message message, std::initializer_list<std::string_view> values = {});

// A system error (errno) as strerror words it in English, from our own table,
// whatever the locale: "No such file or directory".
std::string SystemErrorText(int errorNumber);

// Why a write failed: its refusal, or its system error.
std::string WriteFailureText(const filetools::WriteResult& result);

// Why a fix failed: its refusal, or its system error.
std::string FixFailureText(const scanner::FixOutcome& outcome);

// What is wrong with a protected message that is not revealed, as a predicate:
// "is cut short".
std::string DamageText(protection::ReadOutcome outcome);

// Why an import failed, after "cannot import NAME: " or "cannot read NAME: ".
// Empty for None.
std::string ImportFailureText(const sources::ImportedCover& imported);

// What an erase came to, for the line after the file's name.
std::string EraseReportText(const filetools::EraseReport& report);

} // namespace ombrelis::cli
