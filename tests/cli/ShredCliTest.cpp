/*
 * Runs the tool's shred subcommand as a separate process and compares its exit code, stdout and
 * stderr with what is left on disk. The fixture gives each test a temporary folder, with helpers
 * that either create a file in it or only name one. ShredCliMethodTest repeats each erase scenario
 * for every MethodRow, putting that row's method options before the file paths. ShredCliUsageTest
 * feeds malformed argument lists. Exit code 0 comes with every file erased, 2 with a usage error,
 * and 3 with a file that was refused or missing.
 */
#include "CliProcess.h"
#include "RowName.h"
#include "TemporaryFolder.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace ombrelis::cli {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunCli;

class ShredCliFixture
{
protected:
    // Binary mode writes the bytes exactly as given. The temporary stream closes at the end of the
    // statement, so the file is complete before its path is returned.
    std::string MakeFile(const std::string& name, const std::string& content = "secret") const
    {
        const fs::path path = m_folder.Path() / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::string PathOf(const std::string& name) const { return (m_folder.Path() / name).string(); }

    // gtest builds a new fixture for each test, so each test works in its own folder.
    TemporaryFolder m_folder{"ombrelis-shred"};
};

struct MethodRow
{
    std::string name;
    std::vector<std::string> methodArguments;
    // What the method says about a missing file.
    std::string missingMessage;
};

class ShredCliMethodTest : public ShredCliFixture, public ::testing::TestWithParam<MethodRow>
{
protected:
    // An empty methodArguments leaves only the subcommand and the files, which exercises the
    // default method.
    ProcessResult Shred(const std::vector<std::string>& files) const
    {
        std::vector<std::string> arguments{"shred"};
        arguments.insert(arguments.end(), GetParam().methodArguments.begin(),
                         GetParam().methodArguments.end());
        arguments.insert(arguments.end(), files.begin(), files.end());
        return RunCli(arguments);
    }
};

TEST_P(ShredCliMethodTest, ErasesEveryFileAndSaysSo)
{
    const std::string first = MakeFile("a.txt", std::string(5000, 'a'));
    const std::string second = MakeFile("b.txt", "");

    const ProcessResult result = Shred({first, second});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, first + ": erased\n" + second + ": erased\n");
    // Not a terminal: no progress line.
    EXPECT_EQ(result.err, "");
    // An empty folder shows that nothing at all is left behind, not only that the two named paths
    // are gone.
    EXPECT_TRUE(fs::is_empty(m_folder.Path()));
}

TEST_P(ShredCliMethodTest, AMissingFileFailsTheRunButNotTheOthers)
{
    const std::string missing = PathOf("absent.txt");
    const std::string present = MakeFile("present.txt");

    // The missing file comes first, so the run must carry on past that failure to erase the second
    // file.
    const ProcessResult result = Shred({missing, present});

    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.err, missing + ": " + GetParam().missingMessage + "\n");
    EXPECT_EQ(result.out, present + ": erased\n");
    EXPECT_FALSE(fs::exists(present));
}

TEST_P(ShredCliMethodTest, AFileWithOtherNamesIsRefusedAndKeptUnderEveryName)
{
    const std::string first = MakeFile("a", "S\n");
    // The hard link gives the same file a second name, b, which is not on the command line.
    fs::create_hard_link(first, PathOf("b"));

    const ProcessResult result = Shred({first});

    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.err.find(first + ": "), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("has other names (hard links)"), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    std::ifstream other(PathOf("b"));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(other), {}), "S\n");
    EXPECT_TRUE(fs::exists(first));
}

TEST_P(ShredCliMethodTest, AFileNamedTwiceIsErasedAndReportedOnce)
{
    const std::string file = MakeFile("a.txt");
    // The link and the repeated path both lead to the same file, so three arguments must yield one
    // erase and one report line, under the first spelling.
    fs::create_symlink(file, PathOf("link.txt"));

    const ProcessResult result = Shred({file, PathOf("link.txt"), file});

    EXPECT_EQ(result.exitCode, 0) << result.err;
    EXPECT_EQ(result.out, file + ": erased\n");
    EXPECT_EQ(result.err, "");
    EXPECT_FALSE(fs::exists(file));
}

// Rows show that --method takes its value either as the next argument or after '='.
INSTANTIATE_TEST_SUITE_P(
    Methods, ShredCliMethodTest,
    ::testing::Values(MethodRow{"default", {}, "file not found"},
                      MethodRow{"ssd", {"--method", "ssd"}, "file not found"},
                      MethodRow{"dod", {"--method=dod"}, "file not found"},
                      MethodRow{"schneier", {"--method", "schneier"}, "file not found"}),
    RowName{});

struct ShredUsageRow
{
    std::string name;
    // "FILE" stands for an existing file's path.
    std::vector<std::string> arguments;
    std::string error;
};

class ShredCliUsageTest : public ShredCliFixture, public ::testing::TestWithParam<ShredUsageRow>
{
};

TEST_P(ShredCliUsageTest, WrongArgumentsTouchNothing)
{
    const std::string file = MakeFile("keep.txt");
    std::vector<std::string> arguments{"shred"};
    for (const std::string& argument : GetParam().arguments) {
        // Swaps the placeholder for the real path, so a row can place the file before or after the
        // options.
        arguments.push_back(argument == "FILE" ? file : argument);
    }

    const ProcessResult result = RunCli(arguments);

    // Exit code 2 sets usage errors apart from the 3 of a refused file, and the kept file shows
    // that no erase began.
    EXPECT_EQ(result.exitCode, 2);
    EXPECT_NE(result.err.find(GetParam().error), std::string::npos) << result.err;
    EXPECT_EQ(result.out, "");
    EXPECT_TRUE(fs::exists(file));
}

INSTANTIATE_TEST_SUITE_P(
    Errors, ShredCliUsageTest,
    ::testing::Values(
        ShredUsageRow{"no_file", {}, "needs at least one FILE"},
        ShredUsageRow{"unknown_method", {"--method", "gutmann", "FILE"}, "unknown method"},
        ShredUsageRow{"method_without_value", {"FILE", "--method"}, "needs a value"},
        ShredUsageRow{"unknown_option", {"--force", "FILE"}, "unknown option '--force'"}),
    RowName{});

TEST_F(ShredCliUsageTest, NonRegularFileIsRefusedWithAClearMessage)
{
    // The fixture's folder exists but is not a regular file, so it is refused with exit code 3
    // rather than the 2 of a usage error.
    const ProcessResult result = RunCli({"shred", m_folder.Path().string()});

    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.err.find("only a regular file can be erased; this is a folder"),
              std::string::npos)
        << result.err;
    EXPECT_TRUE(fs::is_directory(m_folder.Path()));
}

TEST(ShredCliHelpTest, HelpNamesTheMethods)
{
    const ProcessResult shredHelp = RunCli({"shred", "--help"});
    const ProcessResult mainHelp = RunCli({"--help"});

    EXPECT_EQ(shredHelp.exitCode, 0);
    for (const char* method : {"ssd", "dod", "schneier"}) {
        EXPECT_NE(shredHelp.out.find(method), std::string::npos) << method;
    }
    EXPECT_NE(mainHelp.out.find("shred [--method ssd|dod|schneier] FILE..."), std::string::npos);
}

} // namespace
} // namespace ombrelis::cli
