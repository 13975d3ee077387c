// The tool on the files a real system holds: devices, FIFOs and /dev/stdout as
// outputs, hard-linked and read-only files, and imports of things that are not
// regular files.

#include "CliProcess.h"
#include "FileHelpers.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "Unprivileged.h"

#include <chrono>
#include <filesystem>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <thread>
#include <vector>

namespace ombrelis::cli {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunCli;
using testing::RunCliWithin;

// Generous: a refusal takes milliseconds, a hang takes for ever.
constexpr std::chrono::seconds kLimit{20};

// SetUp leaves exactly two files in the folder, cover.txt and carrier.txt, and the entry counts
// below rely on that.
class CliSystemFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        WriteFile(Path("cover.txt"), "Lorem ipsum dolor sit amet");
        const ProcessResult encoded =
            RunCli({"encode", "--cover", Path("cover.txt"), "--message-text", "secret", "-o",
                    Path("carrier.txt")});
        ASSERT_EQ(encoded.exitCode, 0) << encoded.err;
        // Kept so that tests can check a refused target still holds these exact bytes.
        m_carrier = ReadFile(Path("carrier.txt"));
    }

    std::string Path(const std::string& name) const { return (m_folder.Path() / name).string(); }

    TemporaryFolder m_folder{"ombrelis-cli-sys"};
    std::string m_carrier;
};

// ---- Outputs that are not regular files are written into --------------------

enum class Special
{
    CharacterDevice,
    Fifo,
    StandardOutput,
};

struct SpecialRow
{
    std::string name;
    Special kind;
};

void PrintTo(const SpecialRow& row, std::ostream* out)
{
    *out << row.name;
}

class CliSpecialOutputTest : public CliSystemFilesTest,
                             public ::testing::WithParamInterface<SpecialRow>
{
};

TEST_P(CliSpecialOutputTest, DecodeWritesIntoItAndLeavesItAsItWas)
{
    std::string output = Path("target");
    std::string received;
    std::thread reader;
    switch (GetParam().kind) {
    case Special::CharacterDevice:
        // Skipped, not failed, so that runs without root still pass.
        if (::geteuid() != 0) {
            GTEST_SKIP() << "making a device node needs root";
        }
        // The major and minor numbers are given by the test; the node's kind and mode are what it
        // checks afterwards.
        ASSERT_EQ(::mknod(output.c_str(), S_IFCHR | 0666, ::makedev(1, 3)), 0);
        // mknod and mkfifo are subject to the umask, so the mode is set again to know exactly what
        // should remain.
        ASSERT_EQ(::chmod(output.c_str(), 0666), 0);
        break;
    case Special::Fifo:
        ASSERT_EQ(::mkfifo(output.c_str(), 0640), 0);
        ASSERT_EQ(::chmod(output.c_str(), 0640), 0);
        // Opening a FIFO for writing blocks until a reader opens it, so without this thread the
        // tool would hang until kLimit; ReadFile returns once the tool closes its end.
        reader = std::thread([&] { received = ReadFile(output); });
        break;
    case Special::StandardOutput:
        // In the child this is its standard output pipe, so the message turns up in result.out.
        output = "/dev/stdout";
        break;
    }

    const ProcessResult result =
        RunCliWithin(kLimit, {"decode", Path("carrier.txt"), "-o", output});

    // Joined before anything is checked, so received is complete and the thread never outlives the
    // test.
    if (reader.joinable()) {
        reader.join();
        EXPECT_EQ(received, "secret");
    }
    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 0) << result.err;
    if (GetParam().kind == Special::StandardOutput) {
        EXPECT_EQ(result.out, "secret");
    } else {
        struct stat status
        {
        };
        // lstat, so the check is on the node itself; it must still have its kind and mode, not
        // have been swapped for a regular file.
        ASSERT_EQ(::lstat(output.c_str(), &status), 0);
        EXPECT_EQ(status.st_mode & S_IFMT,
                  GetParam().kind == Special::Fifo ? mode_t{S_IFIFO} : mode_t{S_IFCHR});
        EXPECT_EQ(status.st_mode & 0777, GetParam().kind == Special::Fifo ? 0640U : 0666U);
    }
    // Only the files the fixture made, and the target itself.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(m_folder.Path())) {
        ++entries;
    }
    // The fixture's two files plus the target; /dev/stdout lies outside the folder. Any temporary
    // file left behind would raise the count.
    EXPECT_EQ(entries, GetParam().kind == Special::StandardOutput ? 2U : 3U);
}

INSTANTIATE_TEST_SUITE_P(Targets, CliSpecialOutputTest,
                         ::testing::Values(SpecialRow{"CharacterDevice", Special::CharacterDevice},
                                           SpecialRow{"Fifo", Special::Fifo},
                                           SpecialRow{"DevStdout", Special::StandardOutput}),
                         RowName{});

// ---- Files refused before anything is written ---------------------------------

struct SystemFileRefusalRow
{
    std::string name;
    // "TARGET" stands for the refused file, "CARRIER" for the carrier.
    std::vector<std::string> arguments;
};

void PrintTo(const SystemFileRefusalRow& row, std::ostream* out)
{
    *out << row.name;
}

// Arguments other than the two placeholders pass through unchanged.
std::vector<std::string> Expand(const std::vector<std::string>& arguments,
                                const std::string& target, const std::string& carrier)
{
    std::vector<std::string> expanded;
    for (const std::string& argument : arguments) {
        expanded.push_back(argument == "TARGET"    ? target
                           : argument == "CARRIER" ? carrier
                                                   : argument);
    }
    return expanded;
}

// Shared by the hard-link and read-only tests below, so each command meets both refusals.
const auto kRefusalRows =
    ::testing::Values(SystemFileRefusalRow{"CleanInPlace", {"clean", "--in-place", "TARGET"}},
                      SystemFileRefusalRow{"CleanOutput", {"clean", "CARRIER", "-o", "TARGET"}},
                      SystemFileRefusalRow{"DecodeOutput", {"decode", "CARRIER", "-o", "TARGET"}});

class CliRefusalTest : public CliSystemFilesTest,
                       public ::testing::WithParamInterface<SystemFileRefusalRow>
{
};

TEST_P(CliRefusalTest, FileWithOtherNamesIsRefusedAndNoNameChanges)
{
    const std::string first = Path("h1.txt");
    WriteFile(first, m_carrier);
    // h1.txt and h2.txt now name one file, so writing through either would change both.
    fs::create_hard_link(first, Path("h2.txt"));

    const ProcessResult result = RunCli(Expand(GetParam().arguments, first, Path("carrier.txt")));

    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.err.find("'" + first + "'"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("other names"), std::string::npos) << result.err;
    EXPECT_NE(result.err.find("leave the others unchanged"), std::string::npos) << result.err;
    EXPECT_EQ(ReadFile(first), m_carrier);
    EXPECT_EQ(ReadFile(Path("h2.txt")), m_carrier);
    // Still 2, so neither name has been replaced with a new file.
    EXPECT_EQ(fs::hard_link_count(first), 2U);
}

TEST_P(CliRefusalTest, ReadOnlyFileIsRefusedForAUser)
{
    const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
    if (!user) {
        // Skipped rather than failed when no such user is available.
        GTEST_SKIP() << "no unprivileged user to run as (set OMBRELIS_TEST_USER)";
    }
    const std::string target = Path("locked.txt");
    WriteFile(target, m_carrier);
    // The empty name gives the folder itself; GiveTo is applied to it, the target and the carrier.
    for (const char* name : {"", "locked.txt", "carrier.txt"}) {
        ASSERT_TRUE(GiveTo(m_folder.Path() / name, *user));
    }
    // No write bit for anyone, so only the mode stands in the user's way.
    ASSERT_EQ(::chmod(target.c_str(), 0444), 0);
    const std::vector<std::string> arguments =
        Expand(GetParam().arguments, target, Path("carrier.txt"));

    const int status = RunAs(*user, [&] {
        const ProcessResult result = RunCli(arguments);
        // The checks run inside RunAs and come back only as 0 for all met, 1 otherwise.
        return result.exitCode == 3 && result.err.find("'" + target + "'") != std::string::npos &&
                       result.err.find("read-only") != std::string::npos
                   ? 0
                   : 1;
    });

    EXPECT_EQ(status, 0);
    // The read-only file keeps its content whichever command was refused.
    EXPECT_EQ(ReadFile(target), m_carrier);
}

INSTANTIATE_TEST_SUITE_P(Commands, CliRefusalTest, kRefusalRows, RowName{});

TEST_F(CliSystemFilesTest, CleanInPlaceRefusesAFifoWithoutWaiting)
{
    // No writer ever opens this FIFO, so a tool that opened it for reading would wait until
    // kLimit.
    ASSERT_EQ(::mkfifo(Path("tube.txt").c_str(), 0600), 0);

    const ProcessResult result = RunCliWithin(kLimit, {"clean", "--in-place", Path("tube.txt")});

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 3);
    EXPECT_NE(result.err.find("not a regular file"), std::string::npos) << result.err;
}

// ---- Imports of anything but a regular file -----------------------------------

struct ImportRow
{
    // Shown in the test's name.
    std::string name;
    // Makes the file named z.txt.
    void (*make)(const fs::path& file);
};

void PrintTo(const ImportRow& row, std::ostream* out)
{
    *out << row.name;
}

class CliImportTest : public CliSystemFilesTest, public ::testing::WithParamInterface<ImportRow>
{
};

TEST_P(CliImportTest, IsRefusedQuicklyWithAClearMessage)
{
    const fs::path file = m_folder.Path() / "z.txt";
    // Each row's make builds z.txt as a non-regular file or as a link to one.
    GetParam().make(file);

    // text imports the named file; /dev/zero would never end and a FIFO with no writer would
    // block, so kLimit catches a tool that reads first.
    const ProcessResult result = RunCliWithin(kLimit, {"text", file.string()});

    EXPECT_FALSE(result.timedOut);
    EXPECT_EQ(result.exitCode, 3);
    // Nothing is printed before the refusal.
    EXPECT_EQ(result.out, "");
    EXPECT_NE(result.err.find("not a regular file"), std::string::npos) << result.err;
}

INSTANTIATE_TEST_SUITE_P(
    Files, CliImportTest,
    ::testing::Values(
        ImportRow{"LinkToDevZero",
                  [](const fs::path& file) { fs::create_symlink("/dev/zero", file); }},
        ImportRow{"Fifo", [](const fs::path& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
        ImportRow{"LinkToFifo",
                  [](const fs::path& file) {
                      // The FIFO sits beside z.txt under another name, so only the link is named
                      // z.txt.
                      const fs::path fifo = file.parent_path() / "tube";
                      ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
                      fs::create_symlink(fifo, file);
                  }}),
    RowName{});

} // namespace
} // namespace ombrelis::cli
