/*
 * Checks EscapeForTerminal directly on byte strings, then checks that the tool's error messages
 * pass file names and stray arguments through the same escaping. Control characters become
 * backslash escapes, and so do bytes that are not valid UTF-8. This includes C1 controls written
 * as two-byte UTF-8. Valid printable UTF-8 is kept byte for byte.
 */
#include "cli/TerminalText.h"

#include "CliProcess.h"
#include "RowName.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace ombrelis::cli {
namespace {

struct EscapeRow
{
    std::string name;
    std::string text;
    std::string escaped;

    // Prints only the row name, so failure output names the case instead of dumping raw control
    // bytes.
    friend void PrintTo(const EscapeRow& row, std::ostream* out) { *out << row.name; }
};

class EscapeForTerminalTest : public ::testing::TestWithParam<EscapeRow>
{
};

TEST_P(EscapeForTerminalTest, ControlCharactersAreEscapedAndTheRestKept)
{
    EXPECT_EQ(EscapeForTerminal(GetParam().text), GetParam().escaped);
}

// Each unwanted byte becomes a four-character \xhh escape with lowercase hex, or a named escape
// such as \n, or \a for BEL. The backslash is doubled so that a literal \x in a name stays
// distinct from an escape. UTF-8 from \xC2\xA0 upward is kept, while overlong and surrogate
// encodings are escaped byte by byte.
INSTANTIATE_TEST_SUITE_P(
    Names, EscapeForTerminalTest,
    ::testing::Values(
        EscapeRow{"Plain", "lettre.txt", "lettre.txt"}, EscapeRow{"Empty", "", ""},
        EscapeRow{"TitleSequence", "a\x1b]0;pwned\x07.txt", "a\\x1b]0;pwned\\a.txt"},
        EscapeRow{"LineBreaks", "x\ny\r\n", "x\\ny\\r\\n"},
        EscapeRow{"NamedControls", "\t\v\f\b", "\\t\\v\\f\\b"},
        EscapeRow{"OtherC0AndDel", std::string("\x01\x1f\x7f", 3) + std::string(1, '\0'),
                  "\\x01\\x1f\\x7f\\x00"},
        EscapeRow{"Backslash", "C:\\temp", "C:\\\\temp"},
        // CSI as one character (U+009B) and NEL (U+0085): terminals obey them too.
        EscapeRow{"C1Controls",
                  "a\xC2\x9B"
                  "2Jb\xC2\x85",
                  "a\\xc2\\x9b2Jb\\xc2\\x85"},
        EscapeRow{"AccentsAndIdeographsKept", "\xC3\xA9t\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97 \xC2\xA0",
                  "\xC3\xA9t\xC3\xA9 \xE6\xBC\xA2\xE5\xAD\x97 \xC2\xA0"},
        EscapeRow{"EmojiKept", "\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},
        EscapeRow{"InvalidBytes", "a\xFF\xC3(b\xE6\xBC", "a\\xff\\xc3(b\\xe6\\xbc"},
        EscapeRow{"OverlongAndSurrogate", "\xC0\xAF\xED\xA0\x80", "\\xc0\\xaf\\xed\\xa0\\x80"}),
    RowName{});

// ---- The tool's messages --------------------------------------------------------------

struct NamedFileRow
{
    std::string name;
    std::vector<std::string> arguments;
    std::string escapedName;
    // A usage error adds the line that points to --help.
    long lines = 1;

    friend void PrintTo(const NamedFileRow& row, std::ostream* out) { *out << row.name; }
};

class CliEscapedNameTest : public ::testing::TestWithParam<NamedFileRow>
{
};

TEST_P(CliEscapedNameTest, MessagesShowNamesEscaped)
{
    // Each row's command is expected to fail, either on a path under /nonexistent or on an extra
    // argument.
    const testing::ProcessResult result = testing::RunCli(GetParam().arguments);

    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.err.find(GetParam().escapedName), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find('\x1b'), std::string::npos) << result.err;
    EXPECT_EQ(result.err.find('\x07'), std::string::npos) << result.err;
    // A line break in a name does not start another line.
    EXPECT_EQ(std::ranges::count(result.err, '\n'), GetParam().lines) << result.err;
    EXPECT_TRUE(result.err.ends_with('\n')) << result.err;
}

// The path cannot exist, so each command must name it in an error message.
const std::string kTitleName = "/nonexistent/a\x1b]0;pwned\x07\nb.txt";
// Leaves out the directory, since stderr is only searched for this text as a substring.
const std::string kEscapedTitleName = "a\\x1b]0;pwned\\a\\nb.txt";

INSTANTIATE_TEST_SUITE_P(
    Commands, CliEscapedNameTest,
    ::testing::Values(
        NamedFileRow{"DecodeMissingFile", {"decode", kTitleName}, kEscapedTitleName},
        NamedFileRow{
            "CleanIntoMissingFolder", {"clean", "/dev/null", "-o", kTitleName}, kEscapedTitleName},
        NamedFileRow{"ShredMissingFile", {"shred", kTitleName}, kEscapedTitleName},
        NamedFileRow{
            "UnexpectedArgument", {"detect", "x", "\x1b[2J"}, "unexpected argument '\\x1b[2J'", 2}),
    RowName{});

} // namespace
} // namespace ombrelis::cli
