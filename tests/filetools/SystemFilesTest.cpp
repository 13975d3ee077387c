// The writer and the cleaner on the files a real system holds: devices and
// FIFOs, ACLs and extended attributes, hard links, read-only files.

#include "FileHelpers.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "Unprivileged.h"
#include "errors/FailureText.h"
#include "filetools/AtomicFile.h"
#include "filetools/PayloadCleaner.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/xattr.h>
#include <unistd.h>
#include <vector>

namespace ombrelis::filetools {
namespace {

namespace fs = std::filesystem;

// U+E0141 ('A' hidden), a payload character.
constexpr std::string_view kHidden = "\xF3\xA0\x85\x81";

// Uses lstat, so a symbolic link reports on itself rather than on what it points to. A failed call
// is recorded as a non-fatal expectation naming the path, and the zeroed struct is still returned.
struct stat StatusOf(const fs::path& path)
{
    // The empty braces zero every field, so a failed lstat hands back zeros rather than
    // indeterminate values.
    struct stat status
    {
    };
    EXPECT_EQ(::lstat(path.c_str(), &status), 0) << path;
    return status;
}

// An extended attribute's value; nothing when the file has none of that name.
std::optional<std::string> Attribute(const fs::path& path, const char* name)
{
    // lgetxattr does not follow symbolic links. Any failure gives nullopt: a missing name, a file
    // system without attributes, or a value longer than these 4096 bytes.
    std::string value(4096, '\0');
    const ssize_t size = ::lgetxattr(path.c_str(), name, value.data(), value.size());
    if (size < 0) {
        return std::nullopt;
    }
    // Trims to the real length, so comparing two results compares only the attribute's bytes and
    // not the zero padding.
    value.resize(static_cast<std::size_t>(size));
    return value;
}

// The shell's `command -v` exits with 0 only when setfacl is found on the PATH. std::system
// returns 0 only for that exit status, and both output streams are discarded.
bool HaveAclTools()
{
    return std::system("command -v setfacl >/dev/null 2>&1") == 0;
}

// Returns std::system's raw status, so callers compare it with 0 to mean the command exited
// successfully.
int RunShell(const std::string& command)
{
    return std::system(command.c_str());
}

// The reading end of a FIFO, opened without waiting before anything writes,
// so that a writer that does not wait finds a reader; the few bytes written
// stay in the pipe until Received() reads them.
class FifoReader
{
public:
    // An empty path leaves no descriptor, which lets device rows build a reader that holds
    // nothing. O_NONBLOCK makes opening the read end return at once even with no writer. O_CLOEXEC
    // keeps the descriptor out of programs started through std::system.
    explicit FifoReader(const fs::path& fifo)
        : m_fd(fifo.empty() ? -1 : ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC))
    {
    }
    FifoReader(const FifoReader&) = delete;
    FifoReader& operator=(const FifoReader&) = delete;
    ~FifoReader()
    {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }

    // Makes a single read of up to 4096 bytes. An error, an empty pipe, or a missing descriptor
    // all give an empty string rather than failing.
    std::string Received() const
    {
        std::string bytes(4096, '\0');
        const ssize_t got = ::read(m_fd, bytes.data(), bytes.size());
        bytes.resize(got > 0 ? static_cast<std::size_t>(got) : 0);
        return bytes;
    }

private:
    // -1 means no descriptor is held, and the destructor then closes nothing.
    int m_fd;
};

class SystemFilesTest : public ::testing::Test
{
protected:
    fs::path Make(const std::string& name, std::string_view content) const
    {
        const fs::path path = m_folder.Path() / name;
        WriteFile(path, content);
        return path;
    }

    // Each test gets its own folder, so the EntriesOf checks see only that test's files. A
    // temporary file left behind by the writer would show up there.
    TemporaryFolder m_folder{"ombrelis-sysfiles"};
};

// ---- Special files are written into -----------------------------------------

struct SpecialRow
{
    // Printed as the row's label by PrintTo and used for the test name through RowName.
    std::string name;
    // The S_IFMT file-type bits given to mknod and compared after the write.
    mode_t type;
    // Permission bits expected to survive the write.
    mode_t mode;
    // Device number for mknod; ignored for the FIFO row.
    dev_t device;
};

// Without this, gtest would dump the row's raw bytes in failure messages.
void PrintTo(const SpecialRow& row, std::ostream* out)
{
    *out << row.name;
}

class SpecialTargetTest : public SystemFilesTest, public ::testing::WithParamInterface<SpecialRow>
{
};

TEST_P(SpecialTargetTest, IsWrittenIntoAndKeepsItsTypeAndMode)
{
    const SpecialRow& row = GetParam();
    // Anyone may create a FIFO with mknod, but a device node needs root, so only device rows are
    // skipped.
    if (row.type != S_IFIFO && ::geteuid() != 0) {
        GTEST_SKIP() << "making a device node needs root";
    }
    const fs::path target = m_folder.Path() / "target";
    // The umask can strip bits from the mode mknod applies, so the chmod below sets the exact mode
    // that the check on st_mode & 07777 expects.
    ASSERT_EQ(::mknod(target.c_str(), row.type | row.mode, row.device), 0);
    ASSERT_EQ(::chmod(target.c_str(), row.mode), 0);
    // The reader is opened before the write so the writer finds a reader on the FIFO. Device rows
    // pass an empty path and so hold no descriptor.
    const FifoReader reader(row.type == S_IFIFO ? target : fs::path());

    const WriteResult result = WriteFileAtomically(target, "the secret");

    // The pipe is read before result.ok is asserted, so the bytes are checked even when the write
    // reports a failure.
    if (row.type == S_IFIFO) {
        EXPECT_EQ(reader.Received(), "the secret");
    }
    ASSERT_TRUE(result.ok) << result.errorNumber;
    const struct stat status = StatusOf(target);
    EXPECT_EQ(status.st_mode & S_IFMT, row.type);
    EXPECT_EQ(status.st_mode & 07777, row.mode);
    // Only "target" may remain, which shows the write left no side file in the folder.
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"target"});
}

// Two rows: a character device, which runs only as root, and a FIFO.
INSTANTIATE_TEST_SUITE_P(Types, SpecialTargetTest,
                         ::testing::Values(SpecialRow{"CharacterDevice", S_IFCHR, 0666,
                                                      ::makedev(1, 3)},
                                           SpecialRow{"Fifo", S_IFIFO, 0640, 0}),
                         RowName{});

TEST_F(SystemFilesTest, ALinkToASpecialFileIsWrittenThrough)
{
    const fs::path fifo = m_folder.Path() / "tube";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    // The relative target "tube" resolves against the link's own folder.
    fs::create_symlink("tube", m_folder.Path() / "link");
    const FifoReader reader(fifo);

    const WriteResult result = WriteFileAtomically(m_folder.Path() / "link", "through");

    EXPECT_TRUE(result.ok) << result.errorNumber;
    EXPECT_EQ(reader.Received(), "through");
    EXPECT_TRUE(fs::is_symlink(m_folder.Path() / "link"));
    EXPECT_EQ(EntriesOf(m_folder.Path()), (std::set<std::string>{"link", "tube"}));
}

// Opening a FIFO for writing without blocking fails with ENXIO while no reader has it open. The
// writer must report that errno instead of waiting, and it must leave the FIFO in place.
TEST_F(SystemFilesTest, AFifoThatNobodyReadsFailsAtOnce)
{
    const fs::path fifo = m_folder.Path() / "tube";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const WriteResult result = WriteFileAtomically(fifo, "nobody listens");

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.errorNumber, ENXIO);
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"tube"});
}

// ---- Access is never widened --------------------------------------------------

TEST_F(SystemFilesTest, AclAndUserAttributeAreCarriedOver)
{
    if (!HaveAclTools()) {
        GTEST_SKIP() << "setfacl (package acl) is not installed";
    }
    const fs::path target = Make("notes.txt", "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    // The user attribute is set before the ACL so that a file system without user attributes skips
    // the test early.
    if (::lsetxattr(target.c_str(), "user.origin", "mail", 4, 0) != 0) {
        GTEST_SKIP() << "this file system has no user attributes";
    }
    // Readable by its owner and one named user only: the mask is r--.
    ASSERT_EQ(RunShell("setfacl -m u:nobody:r " + target.string()), 0);
    // The raw ACL bytes are kept so the check after the write can compare them exactly.
    const std::optional<std::string> acl = Attribute(target, "system.posix_acl_access");
    ASSERT_TRUE(acl.has_value());
    // The mode is read after setfacl because setfacl rewrites the group bits to the mask. Chmod
    // 0600 followed by granting nobody read gives 0640, and 0640 & 070 is 040.
    const mode_t mode = StatusOf(target).st_mode & 07777;

    const WriteResult result = WriteFileAtomically(target, "new");

    ASSERT_TRUE(result.ok) << result.errorNumber;
    EXPECT_EQ(ReadFile(target), "new");
    EXPECT_EQ(Attribute(target, "system.posix_acl_access"), acl);
    EXPECT_EQ(Attribute(target, "user.origin"), std::optional<std::string>("mail"));
    EXPECT_EQ(StatusOf(target).st_mode & 07777, mode);
    EXPECT_EQ(mode & 070, 040) << "the group bits show the ACL mask";
}

// A default ACL on the folder would be inherited by any file newly created there. The replaced
// file must come out with no access ACL and still at 0600.
TEST_F(SystemFilesTest, FolderDefaultAclIsNotGivenToAFileThatHadNone)
{
    if (!HaveAclTools()) {
        GTEST_SKIP() << "setfacl (package acl) is not installed";
    }
    const fs::path target = Make("notes.txt", "old");
    ASSERT_EQ(::chmod(target.c_str(), 0600), 0);
    ASSERT_EQ(RunShell("setfacl -d -m u:nobody:rw " + m_folder.Path().string()), 0);

    const WriteResult result = WriteFileAtomically(target, "new");

    ASSERT_TRUE(result.ok) << result.errorNumber;
    EXPECT_EQ(Attribute(target, "system.posix_acl_access"), std::nullopt);
    EXPECT_EQ(StatusOf(target).st_mode & 07777, 0600);
}

// An unprivileged user may create a file in the open folder but cannot make root its owner. The
// writer must therefore refuse with AccessNotKept and leave the text, the owner and the folder as
// they were.
TEST_F(SystemFilesTest, FileWhoseOwnerCannotBeKeptIsRefused)
{
    const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
    if (!user || ::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to own the file, and an unprivileged user to write it";
    }
    // Root's file, writable by the user's group, in a folder anyone may write.
    ASSERT_EQ(::chmod(m_folder.Path().c_str(), 0777), 0);
    const fs::path target = Make("shared.txt", "root's text");
    ASSERT_EQ(::chown(target.c_str(), 0, user->gid), 0);
    ASSERT_EQ(::chmod(target.c_str(), 0664), 0);

    // The lambda yields 0 only for a failed write refused as AccessNotKept, and the test expects
    // RunAs to hand that value back.
    const int status = RunAs(*user, [&] {
        const WriteResult result = WriteFileAtomically(target, "replacement");
        return !result.ok && result.refusal == WriteRefusal::AccessNotKept ? 0 : 1;
    });

    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(target), "root's text");
    EXPECT_EQ(StatusOf(target).st_uid, 0U);
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"shared.txt"});
}

// ---- Files that are refused before anything is written ----------------------

TEST_F(SystemFilesTest, FileWithOtherNamesIsRefusedByTheWriterAndTheCleaner)
{
    // The text carries the hidden payload character after the cover text.
    const std::string carrier = "cover" + std::string(kHidden);
    const fs::path first = Make("h1.txt", carrier);
    // The second name raises the link count to 2. Replacing the file under one name would leave
    // the old text under the other.
    fs::create_hard_link(first, m_folder.Path() / "h2.txt");

    const WriteResult written = WriteFileAtomically(first, "cover");
    const CleaningPlan plan = PrepareCleaning(first);

    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.refusal, WriteRefusal::OtherNames);
    // Zero shows the refusal came from the writer's own check rather than from a failed system
    // call.
    EXPECT_EQ(written.errorNumber, 0);
    EXPECT_EQ(plan.refusal, WriteRefusal::OtherNames);
    EXPECT_EQ(ReadFile(first), carrier);
    EXPECT_EQ(ReadFile(m_folder.Path() / "h2.txt"), carrier);
    EXPECT_EQ(StatusOf(first).st_nlink, 2U);
    EXPECT_EQ(EntriesOf(m_folder.Path()), (std::set<std::string>{"h1.txt", "h2.txt"}));
}

// The user owns both the folder and the file and could replace the file through the folder, yet
// both the writer and the cleaner must refuse it as read-only at 0444.
TEST_F(SystemFilesTest, ReadOnlyFileIsRefusedForAUser)
{
    const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
    if (!user) {
        GTEST_SKIP() << "no unprivileged user to run as (set OMBRELIS_TEST_USER)";
    }
    const std::string carrier = "cover" + std::string(kHidden);
    const fs::path target = Make("locked.txt", carrier);
    ASSERT_TRUE(GiveTo(m_folder.Path(), *user));
    ASSERT_TRUE(GiveTo(target, *user));
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);

    const int status = RunAs(*user, [&] {
        const WriteResult result = WriteFileAtomically(target, "cover");
        const CleaningPlan plan = PrepareCleaning(target);
        return result.refusal == WriteRefusal::ReadOnly && plan.refusal == WriteRefusal::ReadOnly
                   ? 0
                   : 1;
    });

    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(target), carrier);
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"locked.txt"});
}

// A FIFO opened for reading without O_NONBLOCK waits for a writer, so a cleaner that opened it
// would hang this test. The .txt name shows the refusal rests on the file type, not the name.
TEST_F(SystemFilesTest, CleanerRefusesAFifoWithoutWaitingForAWriter)
{
    const fs::path fifo = m_folder.Path() / "tube.txt";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    const CleaningPlan plan = PrepareCleaning(fifo);

    EXPECT_EQ(plan.refusal, WriteRefusal::NotRegularFile);
    EXPECT_FALSE(plan.readOk);
    // Each refusal must map to a non-empty text for the user.
    EXPECT_FALSE(errors::DescribeWriteRefusal(plan.refusal).empty());
}

} // namespace
} // namespace ombrelis::filetools
