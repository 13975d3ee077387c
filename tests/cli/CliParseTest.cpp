/*
 * Checks ParseArguments against two tables: argument lists that must yield a given Invocation, and
 * lists that must be refused with an exact error. Expected invocations use designated
 * initializers, so any field a row does not name must keep its default. Success also requires an
 * empty error, and a refusal requires no invocation.
 */
#include "RowName.h"
#include "cli/CliCommands.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace ombrelis::cli {
namespace {

struct ParseRow
{
    std::string name;
    std::vector<std::string_view> arguments;
    Invocation expected;

    // Shows the row by name in test listings.
    friend void PrintTo(const ParseRow& row, std::ostream* out) { *out << row.name; }
};

class ParseArgumentsTest : public ::testing::TestWithParam<ParseRow>
{
};

TEST_P(ParseArgumentsTest, FillsTheInvocation)
{
    const ParseResult result = ParseArguments(GetParam().arguments);

    // On failure this prints the parser's error, and the fields are not read.
    ASSERT_TRUE(result.invocation.has_value()) << result.error;
    const Invocation& actual = *result.invocation;
    const Invocation& expected = GetParam().expected;
    // Seven fields are compared one by one; a field not listed here is not checked.
    EXPECT_EQ(actual.command, expected.command);
    EXPECT_EQ(actual.input, expected.input);
    EXPECT_EQ(actual.cover, expected.cover);
    EXPECT_EQ(actual.messageFile, expected.messageFile);
    EXPECT_EQ(actual.messageText, expected.messageText);
    EXPECT_EQ(actual.output, expected.output);
    EXPECT_EQ(actual.inPlace, expected.inPlace);
    EXPECT_TRUE(result.error.empty());
}

// MessageTextMayLookLikeAnOption takes the value after --message-text even when it starts with
// '--', and only then reads '--cover c.txt' as an option. HelpAfterCommandWins gives Help even
// after a command.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseArgumentsTest,
    ::testing::Values(
        ParseRow{"DecodeDefaultsToStandardInput", {"decode"}, {.command = Command::Decode}},
        ParseRow{"DecodeFileToOutput",
                 {"decode", "in.txt", "-o", "out.txt"},
                 {.command = Command::Decode, .input = "in.txt", .output = "out.txt"}},
        ParseRow{
            "EncodeWithEqualsForms",
            {"encode", "--cover=c.txt", "--message-text=-x", "--output=o.txt"},
            {.command = Command::Encode, .cover = "c.txt", .messageText = "-x", .output = "o.txt"}},
        ParseRow{"MessageTextMayLookLikeAnOption",
                 {"encode", "--message-text", "--cover", "--cover", "c.txt"},
                 {.command = Command::Encode, .cover = "c.txt", .messageText = "--cover"}},
        ParseRow{"EmptyMessageTextAllowed",
                 {"encode", "--cover", "c.txt", "--message-text", ""},
                 {.command = Command::Encode, .cover = "c.txt", .messageText = ""}},
        ParseRow{"DoubleDashEndsOptions",
                 {"clean", "--in-place", "--", "-strange name"},
                 {.command = Command::Clean, .input = "-strange name", .inPlace = true}},
        ParseRow{"ShortHelp", {"-h"}, {.command = Command::Help}},
        ParseRow{"ShortVersion", {"-V"}, {.command = Command::Version}},
        ParseRow{"HelpAfterCommandWins", {"encode", "--help"}, {.command = Command::Help}}),
    RowName{});

struct RefusalRow
{
    std::string name;
    std::vector<std::string_view> arguments;
    std::string expectedError;

    // Shows the row by name in test listings.
    friend void PrintTo(const RefusalRow& row, std::ostream* out) { *out << row.name; }
};

class ParseArgumentsRefusalTest : public ::testing::TestWithParam<RefusalRow>
{
};

TEST_P(ParseArgumentsRefusalTest, ExplainsTheRefusal)
{
    const ParseResult result = ParseArguments(GetParam().arguments);

    EXPECT_FALSE(result.invocation.has_value());
    EXPECT_EQ(result.error, GetParam().expectedError);
}

// Each refusal names what went wrong: a value on a flag, an option the command lacks, '-' where
// --in-place needs a FILE, an option before any command, and a file encode does not take.
INSTANTIATE_TEST_SUITE_P(
    Rows, ParseArgumentsRefusalTest,
    ::testing::Values(
        RefusalRow{"FlagWithValue",
                   {"clean", "--in-place=yes", "f"},
                   "option '--in-place' takes no value"},
        RefusalRow{"UnknownShortOption", {"decode", "-x"}, "unknown option '-x' for 'decode'"},
        RefusalRow{"InPlaceWithDash", {"clean", "--in-place", "-"}, "--in-place needs a FILE"},
        RefusalRow{"LeadingUnknownOption", {"--verbose"}, "unknown option '--verbose'"},
        RefusalRow{"EncodeTakesNoFile",
                   {"encode", "--cover", "c", "--message-text", "m", "extra"},
                   "unexpected argument 'extra'"}),
    RowName{});

} // namespace
} // namespace ombrelis::cli
