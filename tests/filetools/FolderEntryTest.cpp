// The writer lets the kernel walk the path and then acts on the folder it
// reached: a link the kernel refuses to follow is refused, and a folder or a
// name changed after the walk never receives the content.

#include "FileHelpers.h"
#include "ProtectedSymlinks.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "filetools/AtomicFile.h"

#include <cerrno>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>

namespace ombrelis::filetools {
namespace {

namespace fs = std::filesystem;

// ---- A link planted in a sticky folder -------------------------------------------

struct PlantedRow
{
    std::string name;
    // Whether another user planted the link; otherwise the follower did.
    bool byAnotherUser;
    // Whether root's file is missing, so that the link dangles.
    bool dangling;

    friend void PrintTo(const PlantedRow& row, std::ostream* out) { *out << row.name; }
};

class PlantedLinkSaveTest : public ::testing::TestWithParam<PlantedRow>
{
protected:
    TemporaryFolder m_folder{"ombrelis-planted"};
};

TEST_P(PlantedLinkSaveTest, TheKernelDecidesWhetherTheLinkIsFollowed)
{
    const PlantedLink scene(m_folder.Path(), GetParam().byAnotherUser);
    if (!scene.Unavailable().empty()) {
        GTEST_SKIP() << scene.Unavailable();
    }
    ASSERT_TRUE(scene.Built());
    if (GetParam().dangling) {
        fs::remove(scene.secret);
    }
    ASSERT_EQ(scene.KernelRefusesTheLink(), GetParam().byAnotherUser);

    // The window's save writes through this writer.
    const WriteResult result = WriteFileAtomically(scene.link, "replacement");

    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(scene.link)));
    EXPECT_EQ(EntriesOf(scene.shared), std::set<std::string>{"lien.txt"});
    if (GetParam().dangling) {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.errorNumber, EACCES);
        EXPECT_TRUE(EntriesOf(scene.vault).empty());
        return;
    }
    EXPECT_EQ(EntriesOf(scene.vault), std::set<std::string>{"secret.txt"});
    if (GetParam().byAnotherUser) {
        EXPECT_FALSE(result.ok);
        EXPECT_EQ(result.errorNumber, EACCES);
        EXPECT_EQ(ReadFile(scene.secret), PlantedLink::kSecret);
    } else {
        EXPECT_TRUE(result.ok) << result.errorNumber;
        EXPECT_EQ(ReadFile(scene.secret), "replacement");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PlantedLinkSaveTest,
                         ::testing::Values(PlantedRow{"ByAnotherUserIsRefused", true, false},
                                           PlantedRow{"DanglingByAnotherUserIsRefused", true, true},
                                           PlantedRow{"ByTheWriterIsFollowed", false, false}),
                         RowName{});

// ---- Changes between the walk and the rename --------------------------------------

class FolderEntryTest : public ::testing::Test
{
protected:
    fs::path Path(const std::string& name) const { return m_folder.Path() / name; }

    TemporaryFolder m_folder{"ombrelis-entry"};
};

TEST_F(FolderEntryTest, AFolderMovedAfterTheWalkKeepsTheContentAndItsNewcomerNothing)
{
    fs::create_directory(Path("dossier"));
    WriteFile(Path("dossier") / "notes.txt", "old");
    AtomicFileWriter writer(Path("dossier") / "notes.txt");
    ASSERT_TRUE(writer.Write("new").ok);
    fs::rename(Path("dossier"), Path("ailleurs"));
    fs::create_directory(Path("dossier"));
    WriteFile(Path("dossier") / "notes.txt", "someone else's");

    ASSERT_TRUE(writer.Commit().ok);

    EXPECT_EQ(ReadFile(Path("ailleurs") / "notes.txt"), "new");
    EXPECT_EQ(ReadFile(Path("dossier") / "notes.txt"), "someone else's");
    EXPECT_EQ(EntriesOf(Path("ailleurs")), std::set<std::string>{"notes.txt"});
    EXPECT_EQ(EntriesOf(Path("dossier")), std::set<std::string>{"notes.txt"});
}

struct ChangeRow
{
    std::string name;
    // Whether the file exists when the writer opens it.
    bool existed;
    // What another process does between the first write and the commit.
    void (*change)(const fs::path& file);

    friend void PrintTo(const ChangeRow& row, std::ostream* out) { *out << row.name; }
};

class WriterChangeTest : public FolderEntryTest, public ::testing::WithParamInterface<ChangeRow>
{
};

TEST_P(WriterChangeTest, AnotherFileUnderTheNameIsNeverReplaced)
{
    const fs::path file = Path("notes.txt");
    if (GetParam().existed) {
        WriteFile(file, "old");
    }
    AtomicFileWriter writer(file);
    ASSERT_TRUE(writer.Write("new").ok);
    GetParam().change(file);

    const WriteResult result = writer.Commit();

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.refusal, WriteRefusal::ChangedMeanwhile);
    EXPECT_EQ(ReadFile(file), "another program's");
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"notes.txt"});
}

INSTANTIATE_TEST_SUITE_P(Rows, WriterChangeTest,
                         ::testing::Values(ChangeRow{"RenamedOver", true,
                                                     [](const fs::path& file) {
                                                         WriteFile(file.parent_path() / "other",
                                                                   "another program's");
                                                         fs::rename(file.parent_path() / "other",
                                                                    file);
                                                     }},
                                           ChangeRow{"CreatedMeanwhile", false,
                                                     [](const fs::path& file) {
                                                         WriteFile(file, "another program's");
                                                     }}),
                         RowName{});

} // namespace
} // namespace ombrelis::filetools
