/*
 * Runs the ombrelis-cli program as a child process through RunCli and checks each command by its
 * exit code, standard output and standard error. Every test gets a fresh TemporaryFolder, and the
 * fixture's Write, PathOf and Read place files in it and read them back. The tests cover encode
 * and decode round trips through files and pipes, refusing a cover that already carries a payload,
 * detect and capacity over a table of texts, clean in its three output modes, help and version,
 * and a table of wrong calls. The exit codes seen here are 0 for success, 1 when nothing is
 * hidden, 2 for usage errors and 3 for file errors.
 */
#include "CliProcess.h"
#include "FileHelpers.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "Version.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <random>
#include <set>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace ombrelis::cli {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunCli;

// The worked example: "abc" hidden in "Lorem ipsum".
const std::string kCover = "Lorem ipsum";
// kCover followed by four 4-byte sequences, so 16 bytes follow the cover; the size rule in
// LargeMessageRoundTripThroughPipes gives the same, 16 * ((3 + 2) / 3) = 16 for "abc".
const std::string kCarrier = "Lorem ipsum"
                             "\xF3\xA0\x85\x99"
                             "\xF3\xA0\x85\x97"
                             "\xF3\xA0\x85\x8A"
                             "\xF3\xA0\x85\xAA";

// Base fixture for the CLI tests: it owns a per-test folder, and the helpers below turn bare file
// names into paths inside it.
class CliTest : public ::testing::Test
{
protected:
    // Only builds the absolute path; nothing is created, so it also names outputs the CLI is
    // expected to write or to leave absent.
    std::string PathOf(std::string_view name) const { return (m_folder.Path() / name).string(); }

    // Returns the full path so the result can be passed straight to RunCli as an argument.
    std::string Write(std::string_view name, std::string_view bytes) const
    {
        WriteFile(m_folder.Path() / name, bytes);
        return PathOf(name);
    }

    std::string Read(std::string_view name) const { return ReadFile(m_folder.Path() / name); }

    // Each test object owns its own folder, so files never leak between tests.
    TemporaryFolder m_folder{"ombrelis-cli"};
};

// ---- Round trips ----------------------------------------------------------------

TEST_F(CliTest, EncodeWritesWorkedExampleToStandardOutput)
{
    const std::string cover = Write("cover.txt", kCover);

    // With no -o the carrier goes to standard output, byte for byte equal to kCarrier, and
    // standard error stays empty.
    const ProcessResult result = RunCli({"encode", "--cover", cover, "--message-text", "abc"});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, kCarrier);
    EXPECT_EQ(result.err, "");
}

TEST_F(CliTest, RoundTripThroughFiles)
{
    // The message has CRLF line ends and multi-byte UTF-8; the expected decode in the last check
    // has plain LF, so the round trip turns CRLF into LF.
    const std::string message = "Rendez-vous \xC3\xA0 midi\r\nsous l'horloge \xF0\x9F\x95\x9B\r\n";
    const std::string cover = Write("cover.txt", "Bonjour,\r\nbonne journ\xC3\xA9"
                                                 "e.");
    const std::string messageFile = Write("message.txt", message);

    const ProcessResult encoded =
        RunCli({"encode", "--cover", cover, "--message", messageFile, "-o", PathOf("carrier.txt")});
    const ProcessResult decoded =
        RunCli({"decode", PathOf("carrier.txt"), "-o", PathOf("out.txt")});

    // With -o the carrier goes only to the file, so standard output must stay empty.
    EXPECT_EQ(encoded.exitCode, 0) << encoded.err;
    EXPECT_EQ(encoded.out, "");
    // The cover must come back as a byte-exact prefix of the carrier.
    EXPECT_TRUE(Read("carrier.txt").starts_with(Read("cover.txt")));
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_EQ(Read("out.txt"), "Rendez-vous \xC3\xA0 midi\nsous l'horloge \xF0\x9F\x95\x9B\n");
}

TEST_F(CliTest, RoundTripThroughPipes)
{
    const std::string cover = Write("cover.txt", kCover);

    // "-" as the --message value reads the message from the standard input passed to RunCli.
    const ProcessResult encoded =
        RunCli({"encode", "--cover", cover, "--message", "-"}, "ligne 1\nligne 2");
    // decode with no file and decode with "-" both read standard input and must agree.
    const ProcessResult decoded = RunCli({"decode"}, encoded.out);
    const ProcessResult decodedDash = RunCli({"decode", "-"}, encoded.out);

    EXPECT_EQ(encoded.exitCode, 0) << encoded.err;
    EXPECT_EQ(decoded.exitCode, 0) << decoded.err;
    EXPECT_EQ(decoded.out, "ligne 1\nligne 2");
    EXPECT_EQ(decodedDash.out, "ligne 1\nligne 2");
}

TEST_F(CliTest, CoverFromStandardInputWithMessageText)
{
    // The "--option=value" form is accepted alongside the separate-value form.
    const ProcessResult encoded = RunCli({"encode", "--cover=-", "--message-text=abc"}, kCover);

    EXPECT_EQ(encoded.exitCode, 0) << encoded.err;
    EXPECT_EQ(encoded.out, kCarrier);
}

TEST_F(CliTest, LargeMessageRoundTripThroughPipes)
{
    // A fixed seed keeps the 3 MiB message the same on every run.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> printable(' ', '~');
    // 3 * 1024 * 1024 + 2 = 3145730 bytes, not a multiple of 3, so the last group is partial.
    std::string message(3 * 1024 * 1024 + 2, ' ');
    for (char& c : message) {
        c = static_cast<char>(printable(random));
    }
    const std::string cover = Write("cover.txt", kCover);

    const ProcessResult encoded = RunCli({"encode", "--cover", cover, "--message", "-"}, message);
    const ProcessResult decoded = RunCli({"decode"}, encoded.out);

    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    // For 3145730 bytes the rule gives (3145730 + 2) / 3 = 1048577 groups of 16 bytes after the
    // 11-byte cover.
    EXPECT_EQ(encoded.out.size(), kCover.size() + 16 * ((message.size() + 2) / 3));
    ASSERT_EQ(decoded.exitCode, 0) << decoded.err;
    // EXPECT_TRUE on == keeps a failure from printing two 3 MiB strings.
    EXPECT_TRUE(decoded.out == message);
}

TEST_F(CliTest, EncodeRefusesCoverThatAlreadyHidesSomething)
{
    // The cover is itself a carrier, so encoding over it must be refused.
    const std::string cover = Write("cover.txt", kCarrier);

    const ProcessResult toOutput = RunCli({"encode", "--cover", cover, "--message-text", "new"});
    const ProcessResult toFile =
        RunCli({"encode", "--cover", cover, "--message-text", "new", "-o", PathOf("out.txt")});
    const ProcessResult piped = RunCli(
        {"encode", "--cover", "-", "--message-text", "new", "-o", PathOf("out.txt")}, kCarrier);

    // The refusal holds whatever the output target and wherever the cover comes from: exit 2, and
    // the message names the --replace way out.
    for (const ProcessResult& result : {toOutput, toFile, piped}) {
        EXPECT_EQ(result.exitCode, 2);
        EXPECT_NE(result.err.find("already holds hidden characters"), std::string::npos);
        EXPECT_NE(result.err.find("--replace"), std::string::npos);
    }
    EXPECT_EQ(toOutput.out, "");
    // No out.txt may appear, not even an empty one, for either -o call.
    EXPECT_FALSE(fs::exists(m_folder.Path() / "out.txt"));
}

TEST_F(CliTest, EncodeWithReplaceHidesOnlyTheNewMessage)
{
    // The old payload sits between "Lorem ipsum" and " tail".
    const std::string cover = Write("cover.txt", kCarrier + " tail");

    const ProcessResult encoded = RunCli({"encode", "--cover", cover, "--message-text", "new",
                                          "--replace", "-o", PathOf("carrier.txt")});
    const ProcessResult decoded = RunCli({"decode", PathOf("carrier.txt")});
    const ProcessResult cleaned = RunCli({"clean", PathOf("carrier.txt")});

    ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
    // Decode yields only the new message, and clean gives the cover with neither payload left in
    // it.
    EXPECT_EQ(decoded.out, "new");
    EXPECT_EQ(cleaned.out, kCover + " tail");
}

// ---- detect and capacity --------------------------------------------------------

struct TextRow
{
    // Row name, shown in test listings through PrintTo.
    std::string name;
    std::string text;
    // Exit code detect must give: 0 when a payload is found, 1 when none is.
    int detectExit;
    // Exact text capacity must print, without its trailing newline.
    std::string capacity;

    // Shows the row by name in test listings.
    friend void PrintTo(const TextRow& row, std::ostream* out) { *out << row.name; }
};

class CliTextTest : public CliTest, public ::testing::WithParamInterface<TextRow>
{
};

// detect is run on a file and on standard input, which must give the same exit code; only the file
// run is checked for empty output.
TEST_P(CliTextTest, DetectFromFileAndStandardInput)
{
    const std::string file = Write("text.txt", GetParam().text);

    const ProcessResult fromFile = RunCli({"detect", file});
    const ProcessResult fromInput = RunCli({"detect"}, GetParam().text);

    EXPECT_EQ(fromFile.exitCode, GetParam().detectExit);
    EXPECT_EQ(fromInput.exitCode, GetParam().detectExit);
    EXPECT_EQ(fromFile.out, "");
}

TEST_P(CliTextTest, CapacityPrintsNumberAndNewline)
{
    const std::string file = Write("text.txt", GetParam().text);

    const ProcessResult result = RunCli({"capacity", file});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, GetParam().capacity + "\n");
}

// The expected capacities are what the CLI must print for each text; "EmptyText" checks that an
// empty input still succeeds, with "0".
INSTANTIATE_TEST_SUITE_P(Rows, CliTextTest,
                         ::testing::Values(TextRow{"Carrier", kCarrier, 0, "11"},
                                           TextRow{"PlainText", kCover, 1, "8"},
                                           TextRow{"AccentedText", "\xC3\xA9t\xC3\xA9", 1, "2"},
                                           TextRow{"EmptyText", "", 1, "0"}),
                         RowName{});

// ---- clean ------------------------------------------------------------------------

TEST_F(CliTest, CleanToStandardOutputAndToFile)
{
    // A newline after the payload must survive cleaning.
    const std::string carrier = Write("carrier.txt", kCarrier + "\n");

    const ProcessResult toOutput = RunCli({"clean", carrier});
    const ProcessResult toFile = RunCli({"clean", carrier, "-o", PathOf("clean.txt")});

    EXPECT_EQ(toOutput.exitCode, 0) << toOutput.err;
    EXPECT_EQ(toOutput.out, kCover + "\n");
    EXPECT_EQ(toFile.exitCode, 0) << toFile.err;
    EXPECT_EQ(Read("clean.txt"), kCover + "\n");
    // Cleaning to standard output or to a file leaves the source file untouched.
    EXPECT_EQ(Read("carrier.txt"), kCarrier + "\n");
}

TEST_F(CliTest, CleanInPlaceReplacesFileAndKeepsPermissions)
{
    const std::string carrier = Write("carrier.txt", kCarrier);
    // Mode 0640 differs from the default a new file gets, so keeping it proves the mode was
    // carried over.
    ASSERT_EQ(::chmod(carrier.c_str(), 0640), 0);

    // --in-place rewrites the file and prints nothing.
    const ProcessResult result = RunCli({"clean", "--in-place", carrier});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_EQ(Read("carrier.txt"), kCover);
    struct stat status
    {
    };
    ASSERT_EQ(::stat(carrier.c_str(), &status), 0);
    // The mask 07777 also takes in the setuid, setgid and sticky bits, so none of them may be
    // added either.
    EXPECT_EQ(status.st_mode & 07777, 0640u);
}

// ---- Help and version -----------------------------------------------------------

TEST_F(CliTest, VersionAndHelp)
{
    const ProcessResult version = RunCli({"--version"});
    const ProcessResult help = RunCli({"--help"});
    // Help asked after a command prints exactly the general help.
    const ProcessResult commandHelp = RunCli({"decode", "--help"});

    EXPECT_EQ(version.exitCode, 0);
    // The version line is the program name, a space, version::kFull and a newline.
    EXPECT_EQ(version.out, std::string("ombrelis-cli ") + ombrelis::version::kFull + "\n");
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_NE(help.out.find("Usage: ombrelis-cli"), std::string::npos);
    EXPECT_EQ(commandHelp.exitCode, 0);
    EXPECT_EQ(commandHelp.out, help.out);
}

// ---- Errors ------------------------------------------------------------------------

struct ErrorRow
{
    // Row name, shown in test listings.
    std::string name;
    // "{dir}" stands for the test's folder, which holds carrier.txt, plain.txt
    // and the folder sub/.
    std::vector<std::string> arguments;
    std::string input;
    // 2 for usage errors, 3 for file errors, 1 when decode finds no hidden message.
    int expectedExit;
    // A piece of text that standard error must contain.
    std::string expectedInError;
    // A file that must not exist afterwards, relative to the folder.
    std::string absentFile;

    // Shows the row by name in test listings.
    friend void PrintTo(const ErrorRow& row, std::ostream* out) { *out << row.name; }
};

class CliErrorTest : public CliTest, public ::testing::WithParamInterface<ErrorRow>
{
protected:
    // Swaps a leading "{dir}" for the folder path: substr(5) drops the five characters of "{dir}",
    // so "{dir}/plain.txt" becomes the folder path plus "/plain.txt". A "{dir}" anywhere else in
    // an argument stays as it is.
    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> arguments = GetParam().arguments;
        for (std::string& argument : arguments) {
            if (argument.starts_with("{dir}")) {
                argument = m_folder.Path().string() + argument.substr(5);
            }
        }
        return arguments;
    }
};

TEST_P(CliErrorTest, ExplainsOnStandardErrorAndWritesNothing)
{
    // Builds the layout the rows rely on before each run.
    Write("carrier.txt", kCarrier);
    Write("plain.txt", kCover);
    fs::create_directory(m_folder.Path() / "sub");

    const ProcessResult result = RunCli(Arguments(), GetParam().input);

    EXPECT_EQ(result.exitCode, GetParam().expectedExit);
    EXPECT_EQ(result.out, "");
    // The expected piece is checked by substring, and every message must start with the program
    // name.
    EXPECT_NE(result.err.find(GetParam().expectedInError), std::string::npos) << result.err;
    EXPECT_TRUE(result.err.starts_with("ombrelis-cli: ")) << result.err;
    if (!GetParam().absentFile.empty()) {
        EXPECT_FALSE(fs::exists(m_folder.Path() / GetParam().absentFile));
    }
    // No failing call may alter carrier.txt, including calls that read it.
    EXPECT_EQ(Read("carrier.txt"), kCarrier);
}

// Several rows pass -o and name the output as absentFile, so a refused command must not create it,
// not even empty; "OutputIntoMissingFolder" also checks that the missing folder is not created.
INSTANTIATE_TEST_SUITE_P(
    Rows, CliErrorTest,
    ::testing::Values(
        ErrorRow{"NoCommand", {}, "", 2, "missing command", ""},
        ErrorRow{"UnknownCommand", {"hide"}, "", 2, "unknown command 'hide'", ""},
        ErrorRow{"UnknownOption", {"decode", "--verbose"}, "", 2, "unknown option '--verbose'", ""},
        ErrorRow{"OptionOfAnotherCommand",
                 {"detect", "--cover", "x"},
                 "",
                 2,
                 "unknown option '--cover'",
                 ""},
        ErrorRow{"MissingCover", {"encode", "--message-text", "abc"}, "", 2, "--cover", ""},
        ErrorRow{
            "MissingMessage", {"encode", "--cover", "{dir}/plain.txt"}, "", 2, "--message", ""},
        ErrorRow{"BothMessages",
                 {"encode", "--cover", "{dir}/plain.txt", "--message", "{dir}/plain.txt",
                  "--message-text", "abc", "-o", "{dir}/out.txt"},
                 "",
                 2,
                 "cannot be used together",
                 "out.txt"},
        ErrorRow{"CoverAndMessageBothFromInput",
                 {"encode", "--cover", "-", "--message", "-"},
                 "x",
                 2,
                 "standard input",
                 ""},
        ErrorRow{"OptionWithoutValue", {"decode", "-o"}, "", 2, "needs a value", ""},
        ErrorRow{"RepeatedOption",
                 {"encode", "--cover", "{dir}/plain.txt", "--cover", "{dir}/plain.txt"},
                 "",
                 2,
                 "given twice",
                 ""},
        ErrorRow{"TwoInputFiles",
                 {"decode", "{dir}/carrier.txt", "{dir}/plain.txt"},
                 "",
                 2,
                 "unexpected argument",
                 ""},
        ErrorRow{"OutputWithInPlace",
                 {"clean", "{dir}/carrier.txt", "-o", "{dir}/out.txt", "--in-place"},
                 "",
                 2,
                 "cannot be used together",
                 "out.txt"},
        ErrorRow{
            "InPlaceOnStandardInput", {"clean", "--in-place"}, kCarrier, 2, "needs a FILE", ""},
        ErrorRow{
            "MissingFile", {"decode", "{dir}/missing.txt"}, "", 3, "No such file or directory", ""},
        ErrorRow{"DirectoryAsInput", {"capacity", "{dir}/sub"}, "", 3, "Is a directory", ""},
        ErrorRow{"MissingCoverFile",
                 {"encode", "--cover", "{dir}/missing.txt", "--message-text", "abc", "-o",
                  "{dir}/out.txt"},
                 "",
                 3,
                 "No such file or directory",
                 "out.txt"},
        ErrorRow{"DecodeWithoutPayload",
                 {"decode", "{dir}/plain.txt", "-o", "{dir}/out.txt"},
                 "",
                 1,
                 "no hidden message",
                 "out.txt"},
        ErrorRow{"DecodeStandardInputWithoutPayload",
                 {"decode"},
                 kCover,
                 1,
                 "no hidden message in standard input",
                 ""},
        ErrorRow{"OutputIntoMissingFolder",
                 {"decode", "{dir}/carrier.txt", "-o", "{dir}/missing/out.txt"},
                 "",
                 3,
                 "No such file or directory",
                 "missing"},
        ErrorRow{"OutputOntoDirectory",
                 {"decode", "{dir}/carrier.txt", "-o", "{dir}/sub"},
                 "",
                 3,
                 "Is a directory",
                 ""}),
    RowName{});

// detect's 0 and 1 mean found and not found, so a file that cannot be read must give a third code,
// and the message must name the file.
TEST_F(CliTest, DetectOnMissingFileIsNeitherFoundNorAbsent)
{
    const ProcessResult result = RunCli({"detect", PathOf("missing.txt")});

    EXPECT_NE(result.exitCode, 0);
    EXPECT_NE(result.exitCode, 1);
    EXPECT_NE(result.err.find("missing.txt"), std::string::npos);
}

} // namespace
} // namespace ombrelis::cli
