/*
 * Checks WriteFileAtomically and AtomicFileWriter, which replace a file's content as a whole or
 * not at all. The tests cover new and replaced files, kept permission bits, symbolic links
 * followed to their end, and failures that must leave the folder as it was. They also cover a
 * writer whose content reaches the target only on Commit and a process killed before Commit. Most
 * tests compare the folder's entries before and after, so a leftover temporary file fails them.
 * Helpers from FileHelpers, TemporaryFolder and FilePermissionsApply supply the folder and the
 * reading, writing and limiting around each write.
 */
#include "filetools/AtomicFile.h"

#include "FileHelpers.h"
#include "FilePermissionsApply.h"
#include "RowName.h"
#include "TemporaryFolder.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace ombrelis::filetools {
namespace {

namespace fs = std::filesystem;

// Masks with 07777: the permission bits plus setuid, setgid and sticky are kept, and the file type
// bits are dropped.
mode_t PermissionBits(const fs::path& path)
{
    struct stat status
    {
    };
    EXPECT_EQ(::stat(path.c_str(), &status), 0);
    return status.st_mode & 07777;
}

class AtomicFileTest : public ::testing::Test
{
protected:
    TemporaryFolder m_folder{"ombrelis-atomic"};
};

TEST_F(AtomicFileTest, CreatesNewFileWithDefaultPermissions)
{
    const fs::path target = m_folder.Path() / "message.txt";

    const WriteResult result = WriteFileAtomically(target, "Lorem\r\nipsum \xC3\xA9");

    ASSERT_TRUE(result.ok) << result.errorNumber;
    EXPECT_EQ(result.errorNumber, 0);
    EXPECT_EQ(ReadFile(target), "Lorem\r\nipsum \xC3\xA9");
    // A new file gets 0666 less the umask; for example, umask 022 gives 0644.
    EXPECT_EQ(PermissionBits(target), 0666 & ~CurrentUmask());
    // The target being the only entry shows that no temporary file was left next to it.
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"message.txt"});
}

TEST_F(AtomicFileTest, WritesEmptyAndBinaryContent)
{
    const fs::path target = m_folder.Path() / "bytes.bin";
    // The length argument is needed because the literal starts with a NUL; without it the string
    // would stop at that zero byte and be empty.
    const std::string binary("\0\xFF\n\0", 4);

    ASSERT_TRUE(WriteFileAtomically(target, "").ok);
    EXPECT_EQ(fs::file_size(target), 0u);
    // The second write replaces the first, so this also covers replacing an empty file.
    ASSERT_TRUE(WriteFileAtomically(target, binary).ok);
    EXPECT_EQ(ReadFile(target), binary);
}

TEST_F(AtomicFileTest, RelativePathIsWrittenInWorkingFolder)
{
    const fs::path previous = fs::current_path();
    fs::current_path(m_folder.Path());

    const WriteResult result = WriteFileAtomically("relative.txt", "abc");
    // The working folder is restored right after the call and before any assertion, so a failing
    // ASSERT cannot leave the process inside the test folder.
    fs::current_path(previous);

    ASSERT_TRUE(result.ok) << result.errorNumber;
    EXPECT_EQ(ReadFile(m_folder.Path() / "relative.txt"), "abc");
}

TEST_F(AtomicFileTest, WritingThroughSymbolicLinkKeepsTheLink)
{
    const fs::path target = m_folder.Path() / "real.txt";
    const fs::path link = m_folder.Path() / "link.txt";
    WriteFile(target, "old");
    fs::create_symlink(target, link);

    ASSERT_TRUE(WriteFileAtomically(link, "new").ok);

    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(ReadFile(target), "new");
}

// ---- Replacing keeps the permission bits ----------------------------------

struct PermissionRow
{
    std::string name;
    mode_t mode;

    // Shows the row by name in test listings.
    friend void PrintTo(const PermissionRow& row, std::ostream* out) { *out << row.name; }
};

class AtomicFileReplaceTest : public ::testing::TestWithParam<PermissionRow>
{
protected:
    TemporaryFolder m_folder{"ombrelis-atomic"};
};

TEST_P(AtomicFileReplaceTest, ReplacesContentAndKeepsPermissionBits)
{
    // Read-only rows (no owner write bit) run only as root; for other users such a file is
    // refused.
    if ((GetParam().mode & 0200) == 0 && ::geteuid() != 0) {
        GTEST_SKIP() << "a user's read-only file is refused (SystemFilesTest); only root writes it";
    }
    const fs::path target = m_folder.Path() / "notes.txt";
    // The old content is longer than the new, so a leftover tail would show in the read below.
    WriteFile(target, "an older and longer content that must disappear entirely");
    ASSERT_EQ(::chmod(target.c_str(), GetParam().mode), 0);

    const WriteResult result = WriteFileAtomically(target, "new");

    ASSERT_TRUE(result.ok) << result.errorNumber;
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(PermissionBits(target), GetParam().mode);
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"notes.txt"});
}

INSTANTIATE_TEST_SUITE_P(Modes, AtomicFileReplaceTest,
                         ::testing::Values(PermissionRow{"OwnerOnly", 0600},
                                           PermissionRow{"GroupReadable", 0640},
                                           PermissionRow{"Executable", 0755},
                                           PermissionRow{"ReadOnly", 0444}),
                         RowName{});

// ---- Failures that even root cannot bypass --------------------------------

struct FailureRow
{
    std::string name;
    // Prepares the folder and returns the path to write.
    fs::path (*prepare)(const fs::path& folder);
    int expectedErrno;

    // Shows the row by name in test listings.
    friend void PrintTo(const FailureRow& row, std::ostream* out) { *out << row.name; }
};

class AtomicFileFailureTest : public ::testing::TestWithParam<FailureRow>
{
protected:
    TemporaryFolder m_folder{"ombrelis-atomic"};
};

TEST_P(AtomicFileFailureTest, FailsCleanlyWithSystemReason)
{
    // prepare runs before the snapshot, so the entries it creates belong to "before" and only what
    // the write adds or removes is compared.
    const fs::path target = GetParam().prepare(m_folder.Path());
    const std::set<std::string> before = EntriesOf(m_folder.Path());

    const WriteResult result = WriteFileAtomically(target, "content");

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorNumber, GetParam().expectedErrno);
    EXPECT_EQ(EntriesOf(m_folder.Path()), before);
}

INSTANTIATE_TEST_SUITE_P(Rows, AtomicFileFailureTest,
                         ::testing::Values(FailureRow{"FolderMissing",
                                                      [](const fs::path& folder) {
                                                          return folder / "missing" / "file.txt";
                                                      },
                                                      ENOENT},
                                           FailureRow{"TargetIsDirectory",
                                                      [](const fs::path& folder) {
                                                          fs::create_directory(folder / "sub");
                                                          WriteFile(folder / "sub" / "inside.txt",
                                                                    "kept");
                                                          return folder / "sub";
                                                      },
                                                      EISDIR},
                                           FailureRow{"TargetIsDirectoryWithSlash",
                                                      [](const fs::path& folder) {
                                                          fs::create_directory(folder / "sub");
                                                          // The empty last component gives the path a trailing
                                                          // slash, which must still be reported as a
                                                          // directory.
                                                          return folder / "sub" / "";
                                                      },
                                                      EISDIR},
                                           FailureRow{"FolderIsRegularFile",
                                                      [](const fs::path& folder) {
                                                          WriteFile(folder / "plain.txt", "x");
                                                          // Going through a regular file as if it were a
                                                          // folder gives ENOTDIR, not ENOENT.
                                                          return folder / "plain.txt" / "file.txt";
                                                      },
                                                      ENOTDIR}),
                         RowName{});

TEST_F(AtomicFileTest, TargetDirectoryKeepsItsContent)
{
    const fs::path target = m_folder.Path() / "sub";
    fs::create_directory(target);
    WriteFile(target / "inside.txt", "kept");

    EXPECT_FALSE(WriteFileAtomically(target, "content").ok);
    EXPECT_TRUE(fs::is_directory(target));
    EXPECT_EQ(ReadFile(target / "inside.txt"), "kept");
}

TEST_F(AtomicFileTest, ReadOnlyFolderIsRefusedAndFileKept)
{
    const fs::path target = m_folder.Path() / "kept.txt";
    WriteFile(target, "original");
    // The folder is made read-only while the file stays writable, so only the folder can stop the
    // write.
    ASSERT_EQ(::chmod(m_folder.Path().c_str(), 0555), 0);

    // The lambda limits the FilePermissionsApply object to the write alone. Applies() is expected
    // to be true, and the failure message covers a process that keeps root's rights over files.
    const WriteResult result = [&] {
        const FilePermissionsApply permissions;
        EXPECT_TRUE(permissions.Applies()) << "cannot give up root's rights over files";
        return WriteFileAtomically(target, "replacement");
    }();

    ::chmod(m_folder.Path().c_str(), 0755);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorNumber, EACCES);
    // The folder stands in the way, not the file: the result names it.
    EXPECT_EQ(result.folder, m_folder.Path());
    EXPECT_EQ(ReadFile(target), "original");
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"kept.txt"});
}

TEST_F(AtomicFileTest, WriteFailingPartWayLeavesPreviousFileIntact)
{
    const fs::path target = m_folder.Path() / "kept.txt";
    const std::string original = "the previous content, byte for byte\r\n\xC3\xA9";
    WriteFile(target, original);
    // One mebibyte, far above the 4096 limit set below, so the write fails part way.
    const std::string large(1 << 20, 'x');

    WriteResult result;
    {
        // The limit lasts only for this block, so reading the target afterwards is not affected.
        const FileSizeLimit limit(4096);
        result = WriteFileAtomically(target, large);
    }

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorNumber, EFBIG);
    EXPECT_EQ(ReadFile(target), original);
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"kept.txt"});
}

// ---- Writing piece by piece ---------------------------------------------------

std::set<std::string> TemporaryFilesOf(const fs::path& folder, const std::string& name)
{
    std::set<std::string> temporaries;
    for (const std::string& entry : EntriesOf(folder)) {
        if (entry.starts_with("." + name + ".")) {
            temporaries.insert(entry);
        }
    }
    return temporaries;
}

TEST_F(AtomicFileTest, WriterChangesTargetOnlyOnCommit)
{
    const fs::path target = m_folder.Path() / "carrier.txt";
    WriteFile(target, "previous");
    AtomicFileWriter writer(target);

    ASSERT_TRUE(writer.Write("first, ").ok);
    // An empty piece is accepted and adds nothing.
    ASSERT_TRUE(writer.Write("").ok);
    ASSERT_TRUE(writer.Write("second").ok);
    // Until Commit, the target keeps its previous content.
    EXPECT_EQ(ReadFile(target), "previous");
    // An unnamed temporary file shows nowhere; a named one is the only other entry.
    const std::set<std::string> temporaries = TemporaryFilesOf(m_folder.Path(), "carrier.txt");
    EXPECT_LE(temporaries.size(), 1u);
    // Besides the target, the only entry allowed is that one temporary, if any.
    EXPECT_EQ(EntriesOf(m_folder.Path()).size(), 1u + temporaries.size());

    const WriteResult committed = writer.Commit();

    ASSERT_TRUE(committed.ok) << committed.errorNumber;
    EXPECT_EQ(ReadFile(target), "first, second");
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"carrier.txt"});
}

TEST_F(AtomicFileTest, AbandonedWriterLeavesNothingBehind)
{
    const fs::path target = m_folder.Path() / "carrier.txt";
    WriteFile(target, "previous");
    {
        AtomicFileWriter writer(target);
        ASSERT_TRUE(writer.Write("never committed").ok);
    }

    EXPECT_EQ(ReadFile(target), "previous");
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"carrier.txt"});
}

TEST_F(AtomicFileTest, WriterCreatesNothingUntilFirstWriteOrCommit)
{
    const fs::path target = m_folder.Path() / "empty.txt";
    AtomicFileWriter writer(target);
    // Constructing the writer alone must not create any entry.
    EXPECT_TRUE(EntriesOf(m_folder.Path()).empty());

    // A Commit with no Write creates an empty target file.
    ASSERT_TRUE(writer.Commit().ok);

    EXPECT_TRUE(fs::exists(target));
    EXPECT_EQ(fs::file_size(target), 0u);
}

TEST_F(AtomicFileTest, WriterKeepsReportingItsFirstFailure)
{
    // The folder does not exist, so the first Write fails.
    AtomicFileWriter writer(m_folder.Path() / "missing" / "file.txt");

    const WriteResult first = writer.Write("abc");
    const WriteResult second = writer.Write("def");
    const WriteResult commit = writer.Commit();

    EXPECT_FALSE(first.ok);
    EXPECT_EQ(first.errorNumber, ENOENT);
    // Once failed, later calls repeat the first error instead of trying again.
    EXPECT_EQ(second.errorNumber, first.errorNumber);
    EXPECT_FALSE(commit.ok);
    EXPECT_EQ(commit.errorNumber, first.errorNumber);
}

TEST_F(AtomicFileTest, MissingFolderIsNamedAsTheCause)
{
    const fs::path folder = m_folder.Path() / "missing";

    const WriteResult result = WriteFileAtomically(folder / "file.txt", "abc");

    EXPECT_FALSE(result.ok);
    // The result names the missing folder, not the file inside it.
    EXPECT_EQ(result.folder, folder);
}

TEST_F(AtomicFileTest, TargetThatIsAFolderIsNotBlamedOnItsParent)
{
    fs::create_directory(m_folder.Path() / "sub");

    const WriteResult result = WriteFileAtomically(m_folder.Path() / "sub", "abc");

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorNumber, EISDIR);
    // An empty folder field means the target itself is the cause, not its parent.
    EXPECT_TRUE(result.folder.empty());
}

// ---- Symbolic links -------------------------------------------------------------

struct LinkRow
{
    std::string name;
    // Where the link points, relative to the test folder unless absolute.
    std::string linkTarget;
    bool absolute;
    // The file that must receive the content, relative to the test folder.
    std::string written;

    friend void PrintTo(const LinkRow& row, std::ostream* out) { *out << row.name; }
};

// Reuses the fixture's m_folder and adds one LinkRow parameter per case.
class AtomicFileLinkTest : public AtomicFileTest, public ::testing::WithParamInterface<LinkRow>
{
};

TEST_P(AtomicFileLinkTest, WritesTheFileTheLinkNamesAndKeepsTheLink)
{
    const LinkRow& row = GetParam();
    fs::create_directory(m_folder.Path() / "sub");
    WriteFile(m_folder.Path() / "existing.txt", "old");
    const fs::path link = m_folder.Path() / "link.txt";
    // A relative target is stored as written, so it resolves from the link's own folder.
    fs::create_symlink(row.absolute ? m_folder.Path() / row.linkTarget : fs::path(row.linkTarget),
                       link);

    const WriteResult result = WriteFileAtomically(link, "new");

    ASSERT_TRUE(result.ok) << result.errorNumber;
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(ReadFile(m_folder.Path() / row.written), "new");
    EXPECT_TRUE(TemporaryFilesOf(m_folder.Path(), "link.txt").empty());
    // No temporary may remain next to the link or in the folder of the file actually written.
    EXPECT_TRUE(TemporaryFilesOf(m_folder.Path() / "sub", "new.txt").empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AtomicFileLinkTest,
    ::testing::Values(LinkRow{"ExistingRelative", "existing.txt", false, "existing.txt"},
                      LinkRow{"DanglingRelative", "new.txt", false, "new.txt"},
                      LinkRow{"DanglingIntoSubfolder", "sub/new.txt", false, "sub/new.txt"},
                      LinkRow{"DanglingAbsolute", "sub/new.txt", true, "sub/new.txt"}),
    RowName{});

TEST_F(AtomicFileTest, LinkToALinkIsFollowedToTheEnd)
{
    fs::create_symlink("second.txt", m_folder.Path() / "first.txt");
    // first.txt -> second.txt -> final.txt, and final.txt does not exist yet, so the write must
    // follow both links and create it.
    fs::create_symlink("final.txt", m_folder.Path() / "second.txt");

    ASSERT_TRUE(WriteFileAtomically(m_folder.Path() / "first.txt", "new").ok);

    EXPECT_EQ(ReadFile(m_folder.Path() / "final.txt"), "new");
    // The middle link is also kept as a link, not replaced by a regular file.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(m_folder.Path() / "second.txt")));
}

TEST_F(AtomicFileTest, LinkLoopFailsAndCreatesNothing)
{
    fs::create_symlink("b.txt", m_folder.Path() / "a.txt");
    fs::create_symlink("a.txt", m_folder.Path() / "b.txt");

    EXPECT_FALSE(WriteFileAtomically(m_folder.Path() / "a.txt", "new").ok);

    // Two links pointing at each other never reach a file; the write fails without adding an
    // entry.
    EXPECT_EQ(EntriesOf(m_folder.Path()), (std::set<std::string>{"a.txt", "b.txt"}));
}

// ---- A killed writer ----------------------------------------------------------------

bool FolderTakesUnnamedFiles(const fs::path& folder)
{
    // O_TMPFILE opens an unnamed file in the folder. If the file system does not support this the
    // open fails, and the test is skipped.
    const int descriptor = ::open(folder.c_str(), O_TMPFILE | O_WRONLY, 0600);
    if (descriptor < 0) {
        return false;
    }
    ::close(descriptor);
    // Also requires /proc/self/fd to be searchable.
    return ::access("/proc/self/fd", X_OK) == 0;
}

TEST_F(AtomicFileTest, WriterKilledBeforeCommitLeavesNothingBehind)
{
    if (!FolderTakesUnnamedFiles(m_folder.Path())) {
        GTEST_SKIP() << "the file system has no unnamed files";
    }
    const fs::path target = m_folder.Path() / "carrier.txt";
    WriteFile(target, "previous");
    // The pipe lets the parent wait until the child has written before killing it.
    std::array<int, 2> ready{};
    ASSERT_EQ(::pipe(ready.data()), 0);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        AtomicFileWriter writer(target);
        const bool written = writer.Write(std::string(1 << 20, 'x')).ok;
        const char done = written ? 'y' : 'n';
        // One byte tells the parent whether the write succeeded; the result is ignored because the
        // parent checks the byte it reads.
        [[maybe_unused]] const ssize_t sent = ::write(ready[1], &done, 1);
        ::pause(); // until killed
        ::_exit(0);
    }
    ::close(ready[1]);
    char done = 0;
    // Blocks until the child has finished its Write.
    ASSERT_EQ(::read(ready[0], &done, 1), 1);
    ::close(ready[0]);
    ::kill(child, SIGKILL);
    int status = 0;
    // Reaps the child so its exit status can be checked and nothing it held stays open.
    ASSERT_EQ(::waitpid(child, &status, 0), child);

    EXPECT_EQ(done, 'y');
    // The child must have died from the signal, not reached _exit, so no destructor or Commit ran.
    EXPECT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(ReadFile(target), "previous");
    // Only the original file remains: nothing written before the kill appears in the folder.
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"carrier.txt"});
}

} // namespace
} // namespace ombrelis::filetools
