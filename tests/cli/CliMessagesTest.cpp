// The CLI's table of sentences: every row English with its placeholders in
// order, system errors in strerror's English words, and the erase engine's
// reports put into words.

#include "RowName.h"
#include "cli/Messages.h"
#include "filetools/SecureErase.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/stat.h>

namespace ombrelis::cli {
namespace {

// The highest placeholder a sentence uses, 0 for none; -1 when they do not
// run {1}, {2}... in order of first use.
int PlaceholdersInOrder(std::string_view text)
{
    // Only a single character between braces counts, read as a digit. '{1} {2} {1}' gives 2, and
    // '{2}' first gives -1 because 2 > 0 + 1. '{10}' and a brace near the end are skipped.
    int highest = 0;
    for (std::size_t at = text.find('{'); at != std::string_view::npos;
         at = text.find('{', at + 1)) {
        if (at + 2 >= text.size() || text[at + 2] != '}') {
            continue;
        }
        // A letter counts as well: '{a}' gives 49 and so reads as out of order.
        const int number = text[at + 1] - '0';
        if (number > highest + 1) {
            return -1;
        }
        highest = std::max(highest, number);
    }
    return highest;
}

TEST(CliMessagesTest, EveryRowIsEnglishWithItsPlaceholdersInOrder)
{
    const auto table = MessageTable();
    // One row per Message: the check takes FixRefusedChangedMeanwhile as the last enumerator,
    // counted from 0.
    ASSERT_EQ(table.size(), static_cast<std::size_t>(Message::FixRefusedChangedMeanwhile) + 1);
    for (const MessageRow& row : table) {
        SCOPED_TRACE(row.text);
        EXPECT_FALSE(row.text.empty());
        // French typography would show as non-ASCII: accents, « », no-break spaces.
        EXPECT_TRUE(std::ranges::all_of(
            row.text, [](char c) { return static_cast<unsigned char>(c) < 0x80; }));
        // -1 means a sentence used {2} before {1}, or skipped a number.
        EXPECT_GE(PlaceholdersInOrder(row.text), 0);
    }
}

TEST(CliMessagesTest, SayFillsThePlaceholdersInOrder)
{
    EXPECT_EQ(Say(Message::CannotWriteInFolder, {"'out'", "'dir'", "Permission denied"}),
              "cannot write 'out': cannot create a file in folder 'dir': Permission denied");
    EXPECT_EQ(Say(Message::MissingCommand), "missing command");
    // A value that looks like a placeholder is taken as it is.
    EXPECT_EQ(Say(Message::UnknownCommand, {"'{2}'"}), "unknown command '{2}'");
}

TEST(CliMessagesTest, SystemErrorsReadAsStrerrorDoesInEnglish)
{
    // The tests run in the C locale, where strerror is English.
    int known = 0;
    // Numbers 1 to 133 are tried; those answered with 'Unknown error ...' are skipped, and at
    // least 40 must be known.
    for (int errorNumber = 1; errorNumber < 134; ++errorNumber) {
        const std::string text = SystemErrorText(errorNumber);
        if (text.starts_with("Unknown error")) {
            continue;
        }
        ++known;
        EXPECT_EQ(text, std::strerror(errorNumber)) << errorNumber;
    }
    EXPECT_GE(known, 40);
    // A number far outside that range keeps the plain 'Unknown error N' form.
    EXPECT_EQ(SystemErrorText(9999), "Unknown error 9999");
}

// A report and the exact sentence EraseReportText must return for it.
struct EraseRow
{
    std::string name;
    filetools::EraseReport report;
    std::string english;
};

class CliEraseReportTest : public ::testing::TestWithParam<EraseRow>
{
};

TEST_P(CliEraseReportTest, PutsTheEngineReportIntoEnglish)
{
    EXPECT_EQ(EraseReportText(GetParam().report), GetParam().english);
}

// Every report carries the same path, with a space in it; none of the expected sentences contain
// it.
filetools::EraseReport ReportOf(filetools::EraseOutcome outcome,
                                filetools::EraseReason reason = filetools::EraseReason::None,
                                int errorNumber = 0)
{
    filetools::EraseReport report;
    report.outcome = outcome;
    report.reason = reason;
    report.errorNumber = errorNumber;
    report.path = "/tmp/a b.txt";
    return report;
}

filetools::EraseReport ErasedUnder(std::string finalName)
{
    filetools::EraseReport report =
        ReportOf(filetools::EraseOutcome::Erased, filetools::EraseReason::OriginalNameTaken);
    // The expected text shows the escape byte 0x1b as '\x1b' inside the quotes.
    report.finalName = std::move(finalName);
    return report;
}

filetools::EraseReport NotRegular(mode_t type)
{
    filetools::EraseReport report = ReportOf(filetools::EraseOutcome::NotRegularFile);
    // fileType takes a mode's file-type bits: S_IFSOCK reads as 'socket', S_IFCHR as 'device'.
    report.fileType = type;
    return report;
}

using filetools::EraseOutcome;
using filetools::EraseReason;

// errno values such as EIO and EACCES appear as strerror's words, in parentheses after a refusal.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, CliEraseReportTest,
    ::testing::Values(
        EraseRow{"Erased", ReportOf(EraseOutcome::Erased), "erased"},
        EraseRow{"ErasedUnderName", ErasedUnder("0a1b\x1b"),
                 "erased under the name '0a1b\\x1b': another file took its original name "
                 "meanwhile and was left untouched"},
        EraseRow{"NotFound", ReportOf(EraseOutcome::NotFound), "file not found"},
        EraseRow{"IoError", ReportOf(EraseOutcome::Failed, EraseReason::None, EIO),
                 "not erased: Input/output error"},
        EraseRow{"NoSpace", ReportOf(EraseOutcome::Failed, EraseReason::None, ENOSPC),
                 "not erased: No space left on device"},
        EraseRow{"FolderRefusal",
                 ReportOf(EraseOutcome::Refused, EraseReason::FolderKeepsFile, EACCES),
                 "erase refused, nothing was written: the file could not be deleted from its "
                 "folder (Permission denied)"},
        EraseRow{"OtherNames", ReportOf(EraseOutcome::Refused, EraseReason::OtherNames),
                 "erase refused, nothing was written: the file has other names (hard links); "
                 "erasing it under one name would leave its content readable under the others"},
        EraseRow{"Socket", NotRegular(S_IFSOCK),
                 "only a regular file can be erased; this is a socket"},
        EraseRow{"CharacterDevice", NotRegular(S_IFCHR),
                 "only a regular file can be erased; this is a device"},
        EraseRow{"SizeChanged", ReportOf(EraseOutcome::Interrupted, EraseReason::SizeChanged),
                 "erase incomplete: the file's size changed while it was overwritten; the file "
                 "stays in place"},
        EraseRow{"NameChanged", ReportOf(EraseOutcome::Interrupted, EraseReason::NameChanged),
                 "erase stopped: the name no longer leads to the overwritten file; nothing was "
                 "deleted"},
        EraseRow{"VerificationFailed", ReportOf(EraseOutcome::VerificationFailed),
                 "the check after overwriting failed: the file stays, overwritten"}),
    RowName{});

} // namespace
} // namespace ombrelis::cli
