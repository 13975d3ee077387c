/*
 * Tests the inspect command's JSON and readable reports, clean with --all and --kinds, the usage
 * errors these options add, and the JsonString helper. Carriers are built in process with
 * codec::EncodeMessage, taking the cover first and the message second, then written to a file or
 * piped through RunCli. Constant strings stand for invisible characters that are part of normal
 * text (an emoji's selector, a Persian word's joiner) and for ones that are not (zero width space,
 * soft hyphen), which inspect and clean must keep apart.
 */
#include "CliProcess.h"
#include "FileHelpers.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "cli/InspectReport.h"
#include "codec/Codec.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace ombrelis::cli {
namespace {

using testing::ProcessResult;
using testing::RunCli;

// Zero width space, which inspect reports as zero-width.
const std::string kZeroWidthSpace = "\xE2\x80\x8B";
const std::string kSoftHyphen = "\xC2\xAD";
// A heart with its variation selector; the selector belongs to the emoji.
const std::string kHeartWithSelector = "\xE2\x9D\xA4\xEF\xB8\x8F";
// A Persian word with a joiner inside it that belongs to the word.
const std::string kPersianWord =
    "\xD9\x85\xDB\x8C\xE2\x80\x8C\xD8\xAE\xD9\x88\xD8\xA7\xD9\x87\xD9\x85";

class InspectCliTest : public ::testing::Test
{
protected:
    // Writes the file into the test folder and returns its full path for RunCli.
    std::string Write(std::string_view name, std::string_view bytes) const
    {
        WriteFile(m_folder.Path() / name, bytes);
        return (m_folder.Path() / name).string();
    }

    TemporaryFolder m_folder{"ombrelis-inspect"};
};

TEST_F(InspectCliTest, JsonReportsKindsMessagesAndSizes)
{
    // Cover "a", zero width space, quote, b, quote; message "là" with CRLF.
    const std::string file = Write(
        "carrier.txt", codec::EncodeMessage("a" + kZeroWidthSpace + "\"b\"", "l\xC3\xA0\r\n"));

    const ProcessResult result = RunCli({"inspect", file, "--json"});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    // The message's position, 5, is the cover's length in code points (a, ZWSP, quote, b, quote),
    // and code_points 17 is those 5 plus 12 selectors. The message text ends in \n, so CRLF came
    // back as LF.
    EXPECT_EQ(result.out,
              "{\"kinds\": {\"variation-selector-supplement\": 12, \"variation-selector\": 0, "
              "\"zero-width\": 1, \"invisible-operator\": 0, \"bidi-control\": 0, \"tag\": 0, "
              "\"soft-hyphen\": 0, \"filler\": 0, \"other-format\": 0}, \"messages\": "
              "[{\"format\": \"ombrelis\", \"text\": \"l\xC3\xA0\\n\", \"position\": 5}], "
              "\"sizes\": {\"code_points\": 17, \"utf8_bytes\": 55, \"utf16_units\": 29, "
              "\"graphemes\": 5, \"x_weighted\": 29, \"sms_segments\": 1}}\n");
}

TEST_F(InspectCliTest, ProtectedMessageHasNoText)
{
    // The magic, then bytes only a key would open: "/09NQgECgJCg" as payload.
    const std::string payload = "\xF3\xA0\x84\xAF\xF3\xA0\x84\xB0\xF3\xA0\x84\xB9\xF3\xA0\x85\x8E"
                                "\xF3\xA0\x85\x91\xF3\xA0\x85\xA7\xF3\xA0\x85\x85\xF3\xA0\x85\x83"
                                "\xF3\xA0\x85\xA7\xF3\xA0\x85\x8A\xF3\xA0\x85\x83\xF3\xA0\x85\xA7";
    // "x" has one code point, which puts the message at position 1.
    const ProcessResult result = RunCli({"inspect", "--json"}, "x" + payload);

    EXPECT_EQ(result.exitCode, 0) << result.err;
    // A protected message is reported with format "ombrelis-protected" and a null text.
    EXPECT_NE(
        result.out.find("[{\"format\": \"ombrelis-protected\", \"text\": null, \"position\": 1}]"),
        std::string::npos)
        << result.out;
}

TEST_F(InspectCliTest, ReadableReportNamesKindsPositionsAndLimits)
{
    // Code points a(0), ZWSP(1), b(2), soft hyphen(3), ZWSP(4), so the two zero-width characters
    // are at 0-based positions 1 and 4.
    const ProcessResult result =
        RunCli({"inspect"}, "a" + kZeroWidthSpace + "b" + kSoftHyphen + kZeroWidthSpace);

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_NE(result.out.find("zero-width"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("at 1, 4\n"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("soft-hyphen"), std::string::npos) << result.out;
    // The readable report also shows the length limits of these services.
    EXPECT_NE(result.out.find("(X: 280)"), std::string::npos) << result.out;
    EXPECT_NE(result.out.find("(Bluesky: 300)"), std::string::npos) << result.out;
}

TEST_F(InspectCliTest, NothingInvisibleExitsOne)
{
    // Only characters that belong to the text, so inspect lists none and exits 1.
    const ProcessResult result =
        RunCli({"inspect"}, "I " + kHeartWithSelector + " " + kPersianWord);

    EXPECT_EQ(result.exitCode, 1) << result.err;
    EXPECT_NE(result.out.find("Invisible characters:\n  none\n"), std::string::npos) << result.out;
}

TEST_F(InspectCliTest, MissingFileExitsThree)
{
    const ProcessResult result = RunCli({"inspect", (m_folder.Path() / "absent.txt").string()});

    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.out, "");
    // The error says the file cannot be read, and nothing goes to standard output.
    EXPECT_NE(result.err.find("cannot read"), std::string::npos);
}

TEST_F(InspectCliTest, CleanAllKeepsWhatIsPartOfTheText)
{
    const std::string text = "I " + kHeartWithSelector + kZeroWidthSpace + " " + kPersianWord +
                             kSoftHyphen + codec::EncodeMessage("", "secret");

    // --all strips the ZWSP, the soft hyphen and the payload, but keeps the emoji's selector and
    // the Persian joiner.
    const ProcessResult result = RunCli({"clean", "--all"}, text);

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "I " + kHeartWithSelector + " " + kPersianWord);
}

TEST_F(InspectCliTest, CleanKindsStripsOnlyThose)
{
    const std::string file = Write("text.txt", "a" + kZeroWidthSpace + "b" + kSoftHyphen + "c");

    // --kinds limits stripping to the named kinds, here only the soft hyphen, and works with
    // --in-place.
    const ProcessResult result = RunCli({"clean", file, "--kinds", "soft-hyphen", "--in-place"});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(ReadFile(m_folder.Path() / "text.txt"), "a" + kZeroWidthSpace + "bc");
}

TEST_F(InspectCliTest, PlainCleanStillStripsOnlyThePayload)
{
    // Without --all or --kinds, clean removes only the payload, so the ZWSP before the cover "b"
    // stays.
    const ProcessResult result =
        RunCli({"clean"}, "a" + kZeroWidthSpace + codec::EncodeMessage("b", "secret"));

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "a" + kZeroWidthSpace + "b");
}

struct UsageRow
{
    std::string name;
    std::vector<std::string> arguments;
    // A piece of text standard error must contain.
    std::string error;

    friend void PrintTo(const UsageRow& row, std::ostream* out) { *out << row.name; }
};

class InspectUsageTest : public ::testing::TestWithParam<UsageRow>
{
};

TEST_P(InspectUsageTest, RefusesWithExitTwo)
{
    // Standard input is given, so the refusal cannot come from missing input.
    const ProcessResult result = RunCli(GetParam().arguments, "text");

    EXPECT_EQ(result.exitCode, 2);
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find(GetParam().error), std::string::npos) << result.err;
}

// --kinds is a comma-separated list in which an empty item is refused as kind ''; --all and
// --kinds exclude each other; --json belongs only to inspect and --all only to clean.
INSTANTIATE_TEST_SUITE_P(
    Refusals, InspectUsageTest,
    ::testing::Values(
        UsageRow{"UnknownKind", {"clean", "--kinds", "zero-width,ghost"}, "unknown kind 'ghost'"},
        UsageRow{"EmptyKind", {"clean", "--kinds", "zero-width,"}, "unknown kind ''"},
        UsageRow{"AllAndKinds", {"clean", "--all", "--kinds", "tag"}, "cannot be used together"},
        UsageRow{"JsonOnClean", {"clean", "--json"}, "unknown option '--json'"},
        UsageRow{"AllOnInspect", {"inspect", "--all"}, "unknown option '--all'"},
        UsageRow{"TwoFiles", {"inspect", "a", "b"}, "unexpected argument 'b'"}),
    RowName{});

struct JsonRow
{
    std::string name;
    std::string text;
    std::string json;

    friend void PrintTo(const JsonRow& row, std::ostream* out) { *out << row.name; }
};

class JsonStringTest : public ::testing::TestWithParam<JsonRow>
{
};

// Calls JsonString in process, with no CLI run.
TEST_P(JsonStringTest, Escapes)
{
    EXPECT_EQ(JsonString(GetParam().text), GetParam().json);
}

INSTANTIATE_TEST_SUITE_P(
    Strings, JsonStringTest,
    ::testing::Values(
        JsonRow{"Plain", "abc", "\"abc\""},
        JsonRow{"QuoteAndBackslash", "a\"b\\c", "\"a\\\"b\\\\c\""},
        JsonRow{"LineBreaksAndTab", "a\nb\r\tc", "\"a\\nb\\r\\tc\""},
        JsonRow{"Controls", std::string("\x00\x01\x1F\x7F", 4), "\"\\u0000\\u0001\\u001F\\u007F\""},
        JsonRow{"NonAsciiAsIs", "\xC3\xA9\xF0\x9F\x98\x80", "\"\xC3\xA9\xF0\x9F\x98\x80\""},
        JsonRow{"LineSeparator",
                "a\xE2\x80\xA8"
                "b\xE2\x80\xA9",
                "\"a\\u2028b\\u2029\""}),
    RowName{});

} // namespace
} // namespace ombrelis::cli
