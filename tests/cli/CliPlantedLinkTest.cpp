// A link planted by another user in a sticky world-writable folder, leading
// to root's file in a folder only root may enter: with fs.protected_symlinks
// the kernel refuses to follow it, and so does every command that writes or
// erases through a path. A link of the user's own is still followed.

#include "CliProcess.h"
#include "FileHelpers.h"
#include "ProtectedSymlinks.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "WorkedCarrier.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace ombrelis::cli {
namespace {

namespace fs = std::filesystem;

using testing::kWorkedCarrier;

struct PlantedRow
{
    std::string name;
    // "LINK" and "CARRIER" stand for the paths.
    std::vector<std::string> arguments;
    // Whether another user planted the link; otherwise the one running the tool.
    bool byAnotherUser;
    // Root's file afterwards when the link is followed; nothing when erased.
    std::optional<std::string> followedLeaves;

    friend void PrintTo(const PlantedRow& row, std::ostream* out) { *out << row.name; }
};

class CliPlantedLinkTest : public ::testing::TestWithParam<PlantedRow>
{
protected:
    TemporaryFolder m_folder{"ombrelis-planted"};
};

TEST_P(CliPlantedLinkTest, TheKernelDecidesWhetherTheLinkIsFollowed)
{
    const PlantedRow& row = GetParam();
    const PlantedLink scene(m_folder.Path(), row.byAnotherUser);
    if (!scene.Unavailable().empty()) {
        GTEST_SKIP() << scene.Unavailable();
    }
    ASSERT_TRUE(scene.Built());
    ASSERT_EQ(scene.KernelRefusesTheLink(), row.byAnotherUser);
    const fs::path carrier = m_folder.Path() / "carrier.txt";
    WriteFile(carrier, kWorkedCarrier);
    std::vector<std::string> arguments = row.arguments;
    for (std::string& argument : arguments) {
        if (argument == "LINK") {
            argument = scene.link.string();
        } else if (argument == "CARRIER") {
            argument = carrier.string();
        }
    }

    const testing::ProcessResult result = testing::RunCli(arguments);

    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(scene.link)));
    EXPECT_EQ(EntriesOf(scene.shared), std::set<std::string>{"lien.txt"});
    if (row.byAnotherUser) {
        EXPECT_EQ(result.exitCode, 3) << result.err;
        EXPECT_FALSE(result.err.empty());
        EXPECT_EQ(ReadFile(scene.secret), PlantedLink::kSecret);
        EXPECT_EQ(EntriesOf(scene.vault), std::set<std::string>{"secret.txt"});
    } else if (row.followedLeaves) {
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_EQ(ReadFile(scene.secret), *row.followedLeaves);
    } else {
        EXPECT_EQ(result.exitCode, 0) << result.err;
        EXPECT_TRUE(EntriesOf(scene.vault).empty());
    }
}

const std::vector<std::string> kCleanOutput{"clean", "CARRIER", "-o", "LINK"};
const std::vector<std::string> kShredOnePass{"shred", "--method", "ssd", "LINK"};

INSTANTIATE_TEST_SUITE_P(
    Commands, CliPlantedLinkTest,
    ::testing::Values(PlantedRow{"CleanOutput", kCleanOutput, true, {}},
                      PlantedRow{"EncodeOutput",
                                 {"encode", "--cover", "CARRIER", "--replace", "--message-text",
                                  "x", "-o", "LINK"},
                                 true,
                                 {}},
                      PlantedRow{"DecodeOutput", {"decode", "CARRIER", "-o", "LINK"}, true, {}},
                      PlantedRow{"ShredOnePass", kShredOnePass, true, {}},
                      PlantedRow{"ShredDoD", {"shred", "--method", "dod", "LINK"}, true, {}},
                      PlantedRow{
                          "ShredSchneier", {"shred", "--method", "schneier", "LINK"}, true, {}},
                      PlantedRow{"OwnLinkCleanOutput", kCleanOutput, false, "Lorem ipsum"},
                      PlantedRow{"OwnLinkShred", kShredOnePass, false, std::nullopt}),
    RowName{});

} // namespace
} // namespace ombrelis::cli
