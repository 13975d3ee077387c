/*
 * Runs the CLI's text command on files of several kinds and checks that it prints the text an
 * import would put in the cover area. Each row gives a file name, its bytes, the exit code, the
 * exact standard output and an optional piece of standard error. A row with no bytes writes no
 * file, which gives the missing-file case. One extra test checks the usage error when no file is
 * given.
 */
#include "CliProcess.h"
#include "RowName.h"
#include "TemporaryFolder.h"

#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace ombrelis::cli {
namespace {

using testing::ProcessResult;
using testing::RunCli;

struct TextFileRow
{
    // Row name, printed through operator<< so listings show it.
    const char* name;
    std::string fileName;
    // Raw file contents; when empty, no file is written.
    std::string bytes;
    int exitCode;
    std::string out;
    // A piece of the complaint on standard error; empty when none is expected.
    std::string complaint;

    // Lets gtest print the row by its name.
    friend std::ostream& operator<<(std::ostream& out, const TextFileRow& row)
    {
        return out << row.name;
    }
};

class CliText : public ::testing::TestWithParam<TextFileRow>
{
protected:
    // Each test gets its own folder.
    TemporaryFolder m_folder{"ombrelis-cli-text"};
};

TEST_P(CliText, PrintsWhatTheImportPutsInTheCoverArea)
{
    const TextFileRow& row = GetParam();
    const auto path = m_folder.Path() / row.fileName;
    // Skipping the write for empty bytes is what makes the "Missing" row test an absent file; no
    // row can test an empty file that exists.
    if (!row.bytes.empty()) {
        std::ofstream(path, std::ios::binary) << row.bytes;
    }
    // The path is passed as the only argument after "text".
    const ProcessResult result = RunCli({"text", path.string()});
    EXPECT_EQ(result.exitCode, row.exitCode);
    EXPECT_EQ(result.out, row.out);
    // An empty complaint means standard error must be wholly empty, so warnings are checked as
    // strictly as errors.
    if (row.complaint.empty()) {
        EXPECT_EQ(result.err, "");
    } else {
        EXPECT_NE(result.err.find(row.complaint), std::string::npos) << result.err;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, CliText,
    ::testing::Values(
        TextFileRow{"RtfPlainText", "Lettre.RTF", R"({\rtf1\ansi Ch\'e8re\par fin})", 0,
                    "Chère\nfin", ""},
        TextFileRow{"TextWithByteOrderMark", "notes.txt", "\xEF\xBB\xBFNo\xC3\xABl\n", 0, "Noël\n",
                    ""},
        TextFileRow{"Windows1252Text", "NOTES.TXT", "No\xEBl", 0, "Noël", ""},
        TextFileRow{"CarrierGivesItsCover", "message.txt",
                    "Lorem ipsum\xF3\xA0\x85\x99\xF3\xA0\x85\x97\xF3\xA0\x85\x8A\xF3\xA0\x85\xAA",
                    0, "Lorem ipsum", ""},
        TextFileRow{"TruncatedRtfWarns", "coupe.rtf", R"({\rtf1 d\'e9but)", 0, "début",
                    "cut short"},
        TextFileRow{"NotRtf", "faux.rtf", "pas du RTF", 3, "", "not an RTF document"},
        TextFileRow{"Missing", "absent.rtf", "", 3, "", "No such file"},
        TextFileRow{"UnsupportedName", "notes.text", "texte", 3, "", ".txt or .rtf"}),
    RowName{});

// "text" with no FILE is a usage error with exit 2.
TEST(CliTextUsage, NeedsAFile)
{
    const ProcessResult result = RunCli({"text"});
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find("text needs a FILE"), std::string::npos);
}

} // namespace
} // namespace ombrelis::cli
