/*
 * Drives the three erase methods end to end on real files in a temporary folder, with the test
 * seams injected through EraseOptions. The predictable generator makes every random pass
 * computable in advance. The probe snapshots the file after each pass and records renames and the
 * final delete. The sink keeps each report with its French sentence, and the monitor can request a
 * cancel. ExpectedPasses rebuilds each method's sequence of pass contents, which the tests compare
 * with the probe's snapshots. Other groups cover the Schneier renames, missing files and links,
 * refusals before any write, write faults, cancellation, files changed under the erase, and a
 * kernel that refuses random bytes.
 */
#include "filetools/SecureErase.h"

#include "EraseTestSupport.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "Unprivileged.h"

#include <array>
#include <cerrno>
#include <cstddef>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/fs.h>
#include <linux/seccomp.h>
#include <regex>
#include <set>
#include <stdexcept>
#include <string>
#include <sys/ioctl.h>
#include <sys/prctl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ombrelis::filetools {
namespace {

namespace fs = std::filesystem;
using testing::kEraseCancelledMessage;
using testing::kErasedMessage;
using testing::kErasedUnderNamePrefix;
using testing::kErrorMessagePrefix;
using testing::kFolderRefusalPrefix;
using testing::kNameChangedMessage;
using testing::kNotRegularFilePrefix;
using testing::kOriginalNameTakenReason;
using testing::kOtherNamesMessage;
using testing::kRandomNamesTakenReason;
using testing::kSizeChangedMessage;
using testing::PredictableGenerator;
using testing::RecordingMonitor;
using testing::RecordingProbe;
using testing::RecordingSink;
using testing::StreamBytes;

// The injected generator starts here, so the first random pass of any method is StreamBytes(1000,
// length).
constexpr std::uint64_t kStreamStart = 1000;

// One pass of a method: a constant byte, or the next bytes of the generator.
struct Pass
{
    int value; // -1 for random
};
constexpr int kRandom = -1;

// Each method's passes in order. The tests that fault or cancel the last pass use the size of this
// list as the pass count: 1 for OnePass and 7 for the other two.
std::vector<Pass> PassesOf(EraseMethod method)
{
    switch (method) {
    case EraseMethod::OnePass:
        return {{kRandom}};
    case EraseMethod::DoD:
        return {{0x00}, {0xFF}, {kRandom}, {0x00}, {0x00}, {0xFF}, {kRandom}};
    case EraseMethod::Schneier:
        return {{0x55}, {0xAA}, {kRandom}, {0xAA}, {0x55}, {kRandom}, {kRandom}};
    }
    // Reached only for a value outside the three enumerators, which yields no passes.
    return {};
}

// The file's content after each pass, the random passes continuing one stream.
std::vector<std::string> ExpectedPasses(EraseMethod method, std::int64_t length)
{
    std::vector<std::string> contents;
    // All random passes draw from one stream; constant passes do not advance it. For DoD with
    // length 10, pass 3 is bytes 1000 to 1009 and pass 7 is bytes 1010 to 1019.
    std::uint64_t position = kStreamStart;
    for (const Pass pass : PassesOf(method)) {
        if (pass.value == kRandom) {
            contents.push_back(StreamBytes(position, length));
            position += static_cast<std::uint64_t>(length);
        } else {
            contents.emplace_back(static_cast<std::size_t>(length), static_cast<char>(pass.value));
        }
    }
    return contents;
}

// Repeats 'a' to 'z', none of which equals a constant pass byte (0x00, 0xFF, 0x55, 0xAA). Length
// 28 gives the alphabet followed by "ab".
std::string Original(std::int64_t length)
{
    std::string bytes;
    for (std::int64_t i = 0; i < length; ++i) {
        bytes += static_cast<char>('a' + i % 26);
    }
    return bytes;
}

const char* NameOf(EraseMethod method)
{
    switch (method) {
    case EraseMethod::OnePass:
        return "one_pass";
    case EraseMethod::DoD:
        return "dod";
    case EraseMethod::Schneier:
        return "schneier";
    }
    return "unknown";
}

// The row order of the parameterised suites. NameOf turns each method into the first part of a
// test name.
constexpr std::array kMethods{EraseMethod::OnePass, EraseMethod::DoD, EraseMethod::Schneier};

// Base of every erase suite: one temporary folder plus a sink, a generator, a probe and a monitor.
// Options hands out their addresses, so each erase in a test reports into these members.
class EraseFixture
{
protected:
    // Returns pointers to fixture members. Tests that change a field, such as nameBytes or
    // generator, copy the result and edit the copy.
    EraseOptions Options()
    {
        EraseOptions options;
        options.reports = &m_sink;
        options.generator = &m_generator;
        options.probe = &m_probe;
        options.monitor = &m_monitor;
        return options;
    }

    fs::path MakeFile(const std::string& name, const std::string& content) const
    {
        const fs::path path = m_folder.Path() / name;
        WriteFile(path, content);
        return path;
    }

    // Names directly inside the temporary folder. Tests use them to check that nothing extra was
    // left behind, such as a file under a random name.
    std::set<std::string> Entries() const
    {
        std::set<std::string> names;
        for (const fs::directory_entry& entry : fs::directory_iterator(m_folder.Path())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    TemporaryFolder m_folder{"ombrelis-erase"};
    PredictableGenerator m_generator{kStreamStart};
    RecordingSink m_sink;
    RecordingProbe m_probe;
    RecordingMonitor m_monitor;
};

// ---- The bytes of every pass ------------------------------------------------

struct PassRow
{
    std::string name;
    EraseMethod method;
    std::int64_t length;
};

std::vector<PassRow> PassRows()
{
    std::vector<PassRow> rows;
    // Around the writers' 1024-byte blocks and the engine's 1 MiB I/O blocks.
    for (const std::int64_t length : {0, 1, 1023, 1024, 1025, (1 << 20) + 3}) {
        for (const EraseMethod method : kMethods) {
            // Names such as dod_1025 come from NameOf and the length, which keeps each row
            // distinct.
            rows.push_back(
                {std::string(NameOf(method)) + "_" + std::to_string(length), method, length});
        }
    }
    return rows;
}

class PassBytesTest : public EraseFixture, public ::testing::TestWithParam<PassRow>
{
};

TEST_P(PassBytesTest, EveryPassCoversTheFileExactlyThenTheFileIsDeleted)
{
    const PassRow& row = GetParam();
    const fs::path file = MakeFile("victim.bin", Original(row.length));

    const EraseOutcome outcome = EraseWith(row.method, file, Options());

    EXPECT_EQ(outcome, EraseOutcome::Erased);
    EXPECT_EQ(m_sink.messages, std::vector<std::string>{std::string(kErasedMessage)});
    const std::vector<std::string> expected = ExpectedPasses(row.method, row.length);
    // One snapshot per completed pass. ASSERT stops the test before indexing if a pass is missing
    // or extra.
    ASSERT_EQ(m_probe.passes.size(), expected.size());
    for (std::size_t pass = 0; pass < expected.size(); ++pass) {
        // Comparing with == inside EXPECT_TRUE means a failure prints only the pass number.
        // EXPECT_EQ would print both contents, which can reach 1 MiB + 3 bytes.
        EXPECT_TRUE(m_probe.passes[pass] == expected[pass]) << "pass " << pass + 1;
    }
    // The deleted path is expected in canonical form, so the temporary folder's own path is
    // resolved the same way before comparing.
    EXPECT_EQ(m_probe.deletedPath, fs::canonical(m_folder.Path()) / "victim.bin");
    // The length just before deletion must equal the original, so the file is deleted at full
    // length rather than truncated first.
    EXPECT_EQ(m_probe.lengthBeforeDelete, row.length);
    EXPECT_TRUE(Entries().empty());
}

INSTANTIATE_TEST_SUITE_P(MethodsAndLengths, PassBytesTest, ::testing::ValuesIn(PassRows()),
                         RowName{});

// ---- Renames ----------------------------------------------------------------

class RenameTest : public EraseFixture, public ::testing::Test
{
};

TEST_F(RenameTest, ThirtyRandomNamesThenTheOriginalNameBeforeDeletion)
{
    const fs::path file = MakeFile("rapport.txt", "secret");
    const fs::path folder = fs::canonical(m_folder.Path());

    ASSERT_EQ(SecureEraseFile(file, Options()), EraseOutcome::Erased);

    // Thirty renames to random names plus one back to rapport.txt make 31. Each rename must start
    // from the name the previous one ended on.
    ASSERT_EQ(m_probe.renames.size(), 31U);
    // Forty hex digits come from 20 bytes, the size of the input RandomFileName takes.
    const std::regex fortyHexDigits("[0-9a-f]{40}");
    std::set<std::string> names;
    fs::path previous = folder / "rapport.txt";
    for (std::size_t i = 0; i < 30; ++i) {
        const auto& [from, to] = m_probe.renames[i];
        EXPECT_EQ(from, previous);
        EXPECT_EQ(to.parent_path(), folder);
        EXPECT_TRUE(std::regex_match(to.filename().string(), fortyHexDigits)) << to;
        names.insert(to.filename().string());
        previous = to;
    }
    // A set of 30 names means no random name was used twice.
    EXPECT_EQ(names.size(), 30U);
    EXPECT_EQ(m_probe.renames.back().first, previous);
    EXPECT_EQ(m_probe.renames.back().second, folder / "rapport.txt");
    EXPECT_EQ(m_probe.deletedPath, folder / "rapport.txt");
    EXPECT_TRUE(Entries().empty());
}

TEST_F(RenameTest, ARandomNameAlreadyTakenIsDrawnAgainAndTheOtherFileKept)
{
    // Aggregate initialisation zero-fills the rest, so the array is {0xAB, 0xCD, 0, ..., 0}.
    const std::array<std::uint8_t, 20> taken{0xAB, 0xCD};
    const std::string takenName = RandomFileName(taken);
    ASSERT_EQ(takenName, "abcd" + std::string(36, '0'));
    MakeFile(takenName, "do not touch");
    const fs::path file = MakeFile("victim", "secret");
    int draws = 0;
    EraseOptions options = Options();
    // Draws 1 and 2 return the taken bytes. From draw 3 on, the last byte is the draw count (3, 4,
    // and so on), so each later name is new and different from the others.
    options.nameBytes = [&] {
        std::array<std::uint8_t, 20> bytes = taken;
        // The first two draws clash with the existing file.
        if (draws++ >= 2) {
            bytes[19] = static_cast<std::uint8_t>(draws);
        }
        return bytes;
    };

    ASSERT_EQ(SecureEraseFile(file, options), EraseOutcome::Erased);

    // Clashing draws add no recorded rename, so the count is still 31 and the existing file is
    // left as it was.
    EXPECT_EQ(m_probe.renames.size(), 31U);
    EXPECT_EQ(ReadFile(m_folder.Path() / takenName), "do not touch");
    EXPECT_EQ(Entries(), std::set<std::string>{takenName});
}

TEST_F(RenameTest, NamesAreFortyLowerCaseHexDigits)
{
    std::array<std::uint8_t, 20> bytes{};
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(i * 13 + 0x0F);
    }
    // Byte i is i*13 + 15: 0x0F, 0x1C, 0x29 and so on. The last byte is 19*13 + 15 = 262, which
    // wraps to 0x06 in uint8_t, hence the final "06".
    EXPECT_EQ(RandomFileName(bytes), "0f1c293643505d6a7784919eabb8c5d2dfecf906");
}

// ---- Missing files ----------------------------------------------------------

class MissingFileTest : public EraseFixture, public ::testing::Test
{
};

TEST_F(MissingFileTest, OnePassSaysNotFound)
{
    // Each method has its own not-found sentence, so each of the three is checked in its own test.
    EXPECT_EQ(SecureDeleteSSD(m_folder.Path() / "absent", Options()), EraseOutcome::NotFound);
    EXPECT_EQ(m_sink.messages, std::vector<std::string>{"Fichier non trouvé."});
}

TEST_F(MissingFileTest, DoDSaysNotFoundInItsOwnWords)
{
    EXPECT_EQ(DoDSecureDelete7Passes(m_folder.Path() / "absent", Options()),
              EraseOutcome::NotFound);
    EXPECT_EQ(m_sink.messages, std::vector<std::string>{"Fichier introuvable."});
}

TEST_F(MissingFileTest, SchneierSaysTheFileDoesNotExist)
{
    // An empty path counts as not found as well, and no pass runs for either path.
    for (const fs::path& path : {m_folder.Path() / "absent", fs::path()}) {
        EXPECT_EQ(SecureEraseFile(path, Options()), EraseOutcome::NotFound) << path;
    }
    EXPECT_EQ(m_sink.messages, std::vector<std::string>(2, "Le fichier spécifié n'existe pas."));
    EXPECT_TRUE(m_probe.passes.empty());
}

TEST_F(MissingFileTest, ADanglingLinkIsAMissingFile)
{
    // A link whose target is missing is reported as not found, and the link itself stays in place.
    fs::create_symlink(m_folder.Path() / "gone", m_folder.Path() / "link");
    EXPECT_EQ(SecureDeleteSSD(m_folder.Path() / "link", Options()), EraseOutcome::NotFound);
    EXPECT_TRUE(fs::is_symlink(m_folder.Path() / "link"));
}

TEST_F(MissingFileTest, ALinkIsFollowedToTheFileItNames)
{
    const fs::path target = MakeFile("target", "secret");
    fs::create_symlink(target, m_folder.Path() / "link");

    // Erasing through a link removes the target and keeps the link, which now dangles.
    EXPECT_EQ(SecureDeleteSSD(m_folder.Path() / "link", Options()), EraseOutcome::Erased);
    EXPECT_FALSE(fs::exists(target));
    EXPECT_TRUE(fs::is_symlink(m_folder.Path() / "link"));
}

// ---- Files left alone or left partly overwritten ----------------------------

struct MethodRow
{
    std::string name;
    EraseMethod method;
};

std::vector<MethodRow> MethodRows()
{
    std::vector<MethodRow> rows;
    for (const EraseMethod method : kMethods) {
        rows.push_back({NameOf(method), method});
    }
    return rows;
}

class PerMethodTest : public EraseFixture, public ::testing::TestWithParam<MethodRow>
{
};

// A file or folder that cannot change: read-only permission bits for a user,
// the immutable flag for root, who ignores the bits. Both come off at the end.
class LockedEntry
{
public:
    LockedEntry(const fs::path& path, mode_t lockedBits, mode_t restoredBits)
        : m_path(path), m_restoredBits(restoredBits)
    {
        ::chmod(path.c_str(), lockedBits);
        // Root ignores permission bits, so for root the immutable flag is set as well. Whether
        // that succeeded is kept, both to undo it and to answer Effective.
        if (::geteuid() == 0) {
            m_immutable = SetImmutable(true);
        }
    }
    LockedEntry(const LockedEntry&) = delete;
    LockedEntry& operator=(const LockedEntry&) = delete;
    // The flag is cleared before the bits are restored, because the kernel refuses chmod on an
    // immutable entry.
    ~LockedEntry()
    {
        if (m_immutable) {
            SetImmutable(false);
        }
        ::chmod(m_path.c_str(), m_restoredBits);
    }
    // For a non-root user the bits alone lock the entry. For root only a successfully set
    // immutable flag does, and the tests skip when it was not set.
    bool Effective() const { return ::geteuid() != 0 || m_immutable; }

private:
    // Reads the inode flags with FS_IOC_GETFLAGS, sets or clears FS_IMMUTABLE_FL and writes them
    // back. It returns false if the open or either ioctl fails, for example on a file system
    // without these flags.
    bool SetImmutable(bool on) const
    {
        const int fd = ::open(m_path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0) {
            return false;
        }
        int flags = 0;
        bool done = ::ioctl(fd, FS_IOC_GETFLAGS, &flags) == 0;
        flags = on ? (flags | FS_IMMUTABLE_FL) : (flags & ~FS_IMMUTABLE_FL);
        done = done && ::ioctl(fd, FS_IOC_SETFLAGS, &flags) == 0;
        ::close(fd);
        return done;
    }

    fs::path m_path;
    mode_t m_restoredBits;
    bool m_immutable = false;
};

TEST_P(PerMethodTest, ReadOnlyFileIsReportedAndUnchanged)
{
    const fs::path file = MakeFile("locked.txt", "keep me");
    const LockedEntry locked(file, 0444, 0644);
    if (!locked.Effective()) {
        GTEST_SKIP() << "cannot make a file unwritable for this user on this file system";
    }

    EXPECT_EQ(EraseWith(GetParam().method, file, Options()), EraseOutcome::Failed);

    ASSERT_EQ(m_sink.messages.size(), 1U);
    // The text after the prefix depends on which errno the open produced, so only the prefix and a
    // non-empty rest are checked.
    EXPECT_TRUE(m_sink.messages[0].starts_with("Une erreur est survenue : ")) << m_sink.messages[0];
    EXPECT_GT(m_sink.messages[0].size(), kErrorMessagePrefix.size());
    EXPECT_EQ(ReadFile(file), "keep me");
    EXPECT_TRUE(m_probe.passes.empty());
}

TEST_P(PerMethodTest, WriteErrorStopsBeforeDeletionAndKeepsTheFile)
{
    const std::int64_t length = 3000;
    const fs::path file = MakeFile("victim.bin", Original(length));
    // The last pass fails: every earlier pass is done and the file must stay.
    const int lastPass = static_cast<int>(PassesOf(GetParam().method).size());
    // WriteFault returns ENOSPC for offsets at or past faultOffset (0) in this pass, so the very
    // first write of the last pass fails.
    m_probe.faultPass = lastPass;
    m_probe.faultErrno = ENOSPC;

    EXPECT_EQ(EraseWith(GetParam().method, file, Options()), EraseOutcome::Failed);

    // In French, naming the file.
    EXPECT_EQ(m_sink.messages,
              std::vector<std::string>{"Une erreur est survenue : il n'y a plus de place sur le "
                                       "disque de « " +
                                       file.string() + " »."});
    // As a value: the outcome, the errno and the path, for any caller's words.
    ASSERT_EQ(m_sink.reports.size(), 1U);
    EXPECT_EQ(m_sink.reports[0].method, GetParam().method);
    EXPECT_EQ(m_sink.reports[0].errorNumber, ENOSPC);
    EXPECT_EQ(m_sink.reports[0].path, file.string());
    ASSERT_TRUE(fs::exists(file));
    const std::vector<std::string> expected = ExpectedPasses(GetParam().method, length);
    // For OnePass the failed pass is the only one, so the file keeps its original bytes. For the
    // other methods it holds the second-to-last pass.
    const std::string before = lastPass == 1 ? Original(length) : expected[expected.size() - 2];
    EXPECT_TRUE(ReadFile(file) == before);
    // PassDone is not reached for the failed pass, so there is one snapshot fewer than there are
    // passes.
    EXPECT_EQ(m_probe.passes.size(), static_cast<std::size_t>(lastPass - 1));
    EXPECT_TRUE(m_probe.deletedPath.empty());
}

TEST_P(PerMethodTest, FifoIsRefusedWithoutWaitingForAWriter)
{
    const fs::path fifo = m_folder.Path() / "tube";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);

    // Opening a FIFO without O_NONBLOCK blocks until its other end is opened. Returning at all
    // shows the erase did not wait on the tube.
    EXPECT_EQ(EraseWith(GetParam().method, fifo, Options()), EraseOutcome::NotRegularFile);

    EXPECT_EQ(m_sink.messages,
              std::vector<std::string>{std::string(kNotRegularFilePrefix) + "un tube nommé."});
    ASSERT_EQ(m_sink.reports.size(), 1U);
    // The report carries the st_mode type bits, so a caller can name the kind of entry itself.
    EXPECT_TRUE(S_ISFIFO(m_sink.reports[0].fileType));
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_P(PerMethodTest, DirectoryIsRefused)
{
    const fs::path folder = m_folder.Path() / "dossier";
    fs::create_directory(folder);
    MakeFile("dossier/inside.txt", "x");

    EXPECT_EQ(EraseWith(GetParam().method, folder, Options()), EraseOutcome::NotRegularFile);

    EXPECT_EQ(m_sink.messages,
              std::vector<std::string>{std::string(kNotRegularFilePrefix) + "un dossier."});
    EXPECT_EQ(ReadFile(folder / "inside.txt"), "x");
}

TEST_P(PerMethodTest, SocketIsRefused)
{
    const fs::path socketPath = m_folder.Path() / "sock";
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // sun_path is a fixed array, so a path this long or longer cannot be bound. copy fills at most
    // size - 1 bytes and leaves the value-initialised final zero in place.
    ASSERT_LT(socketPath.string().size(), sizeof(address.sun_path));
    socketPath.string().copy(address.sun_path, sizeof(address.sun_path) - 1);
    ASSERT_EQ(::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);

    // The socket stays bound while the erase runs and is closed only after it.
    EXPECT_EQ(EraseWith(GetParam().method, socketPath, Options()), EraseOutcome::NotRegularFile);
    ::close(fd);

    EXPECT_EQ(m_sink.messages,
              std::vector<std::string>{std::string(kNotRegularFilePrefix) + "une socket."});
}

TEST_P(PerMethodTest, CancelStopsAfterTheCurrentBlockAndKeepsTheFile)
{
    // Three I/O blocks; the request comes after the first block of the last pass.
    const std::int64_t length = (3 << 20) + 17;
    const fs::path file = MakeFile("big.bin", Original(length));
    const int lastPass = static_cast<int>(PassesOf(GetParam().method).size());
    // CancelRequested looks only at the latest progress report. The request therefore stands from
    // the first report of the last pass with a fraction above zero.
    m_monitor.cancelWhen = [&](const EraseProgress& progress) {
        return progress.stage == EraseStage::Overwriting && progress.step == lastPass &&
               progress.fraction > 0.0;
    };

    EXPECT_EQ(EraseWith(GetParam().method, file, Options()), EraseOutcome::Cancelled);

    EXPECT_EQ(m_sink.messages, std::vector<std::string>{std::string(kEraseCancelledMessage)});
    ASSERT_TRUE(fs::exists(file));
    const std::string content = ReadFile(file);
    ASSERT_EQ(static_cast<std::int64_t>(content.size()), length);
    const std::vector<std::string> expected = ExpectedPasses(GetParam().method, length);
    const std::string before = lastPass == 1 ? Original(length) : expected[expected.size() - 2];
    constexpr std::size_t kBlock = 1 << 20;
    // The first 1 MiB must hold the last pass. Everything after it, including the 17-byte tail,
    // must still hold the previous content.
    EXPECT_TRUE(content.substr(0, kBlock) == expected.back().substr(0, kBlock));
    EXPECT_TRUE(content.substr(kBlock) == before.substr(kBlock));
    EXPECT_TRUE(m_probe.deletedPath.empty());
}

TEST_P(PerMethodTest, ProgressNamesTheMethodAndEndsEveryPass)
{
    const fs::path file = MakeFile("victim.bin", Original(5000));

    ASSERT_EQ(EraseWith(GetParam().method, file, Options()), EraseOutcome::Erased);

    const int passCount = static_cast<int>(PassesOf(GetParam().method).size());
    std::vector<int> finishedPasses;
    for (const EraseProgress& progress : m_monitor.reports) {
        EXPECT_EQ(progress.method, GetParam().method);
        EXPECT_EQ(progress.passCount, passCount);
        EXPECT_GE(progress.fraction, 0.0);
        EXPECT_LE(progress.fraction, 1.0);
        // Only overwriting reports at fraction 1.0 count as a finished pass, and the set ignores
        // repeated reports for the same pass.
        if (progress.stage == EraseStage::Overwriting && progress.fraction == 1.0) {
            finishedPasses.push_back(progress.step);
        }
    }
    std::vector<int> everyPass;
    for (int pass = 1; pass <= passCount; ++pass) {
        everyPass.push_back(pass);
    }
    EXPECT_EQ(std::set<int>(finishedPasses.begin(), finishedPasses.end()),
              std::set<int>(everyPass.begin(), everyPass.end()));
    const EraseProgress& last = m_monitor.reports.back();
    // The last report's stage depends on the method: DoD ends on its read-back check, Schneier on
    // renaming, and OnePass on its single pass.
    const EraseStage lastStage = GetParam().method == EraseMethod::DoD ? EraseStage::Verifying
                                 : GetParam().method == EraseMethod::Schneier
                                     ? EraseStage::Renaming
                                     : EraseStage::Overwriting;
    EXPECT_EQ(last.stage, lastStage);
    EXPECT_EQ(last.fraction, 1.0);
}

// ---- Files that must not be erased, and files that change under the erase ---

TEST_P(PerMethodTest, FileWithOtherNamesIsRefusedBeforeAnyWrite)
{
    const fs::path file = MakeFile("a", "S\n");
    // A hard link gives the inode a second name. Overwriting a would also destroy b's content, so
    // the erase must refuse before writing.
    fs::create_hard_link(file, m_folder.Path() / "b");

    EXPECT_EQ(EraseWith(GetParam().method, file, Options()), EraseOutcome::Refused);

    EXPECT_EQ(m_sink.messages, std::vector<std::string>{std::string(kOtherNamesMessage)});
    ASSERT_EQ(m_sink.reports.size(), 1U);
    EXPECT_EQ(m_sink.reports[0].reason, EraseReason::OtherNames);
    EXPECT_EQ(ReadFile(m_folder.Path() / "b"), "S\n");
    EXPECT_EQ(Entries(), (std::set<std::string>{"a", "b"}));
    EXPECT_TRUE(m_probe.passes.empty());
}

TEST_P(PerMethodTest, FolderThatKeepsTheFileIsFoundBeforeTheFirstPass)
{
    const fs::path folder = m_folder.Path() / "locked";
    fs::create_directory(folder);
    const fs::path file = folder / "secret.txt";
    WriteFile(file, "keep me");
    // 0555 takes write permission off the folder. The file could still be written but not
    // unlinked, and this must be found before the first pass.
    const LockedEntry locked(folder, 0555, 0755);
    if (!locked.Effective()) {
        GTEST_SKIP() << "cannot lock a folder for this user on this file system";
    }

    EXPECT_EQ(EraseWith(GetParam().method, file, Options()), EraseOutcome::Refused);

    ASSERT_EQ(m_sink.messages.size(), 1U);
    EXPECT_TRUE(m_sink.messages[0].starts_with(kFolderRefusalPrefix)) << m_sink.messages[0];
    EXPECT_GT(m_sink.messages[0].size(), kFolderRefusalPrefix.size());
    EXPECT_EQ(m_sink.reports[0].reason, EraseReason::FolderKeepsFile);
    EXPECT_NE(m_sink.reports[0].errorNumber, 0);
    EXPECT_EQ(ReadFile(file), "keep me");
    EXPECT_TRUE(m_probe.passes.empty());
}

TEST_P(PerMethodTest, StickyFolderOfAnotherOwnerIsFoundBeforeTheFirstPass)
{
    const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
    if (!user || ::geteuid() != 0) {
        GTEST_SKIP() << "needs root, to own the folder and the file, and an unprivileged user";
    }
    const fs::path folder = m_folder.Path() / "shared";
    fs::create_directory(folder);
    // The temporary folder is opened to 0755 so the unprivileged user can reach the shared folder
    // inside it.
    ASSERT_EQ(::chmod(m_folder.Path().c_str(), 0755), 0);
    // Sticky and world-writable: the other user may write the root-owned file (0666) but may not
    // unlink it.
    ASSERT_EQ(::chmod(folder.c_str(), 01777), 0);
    const fs::path file = folder / "theirs.txt";
    WriteFile(file, "keep me");
    ASSERT_EQ(::chmod(file.c_str(), 0666), 0);
    const EraseMethod method = GetParam().method;

    // The lambda returns 0 only for a Refused outcome with a single folder-refusal message, and
    // the test expects a status of 0.
    const int status = RunAs(*user, [&] {
        RecordingSink sink;
        EraseOptions options;
        options.reports = &sink;
        const EraseOutcome outcome = EraseWith(method, file, options);
        return outcome == EraseOutcome::Refused && sink.messages.size() == 1 &&
                       sink.messages[0].starts_with(kFolderRefusalPrefix)
                   ? 0
                   : 1;
    });

    EXPECT_EQ(status, 0);
    EXPECT_EQ(ReadFile(file), "keep me");
}

TEST_P(PerMethodTest, NameSwappedAfterTheLastPassStopsWithoutDeleting)
{
    const fs::path file = MakeFile("secret.txt", Original(3000));
    const int lastPass = static_cast<int>(PassesOf(GetParam().method).size());
    // Another file takes the name while the erase runs.
    m_probe.afterPass = [&](int pass, const fs::path& path) {
        // After the last pass the overwritten file is moved aside and a new file takes its name.
        // The entry behind the name is then no longer the one that was overwritten.
        if (pass == lastPass) {
            fs::rename(path, m_folder.Path() / "moved.txt");
            WriteFile(path, "someone else's");
        }
    };

    EXPECT_EQ(EraseWith(GetParam().method, file, Options()), EraseOutcome::Interrupted);

    EXPECT_EQ(m_sink.messages, std::vector<std::string>{std::string(kNameChangedMessage)});
    EXPECT_EQ(ReadFile(file), "someone else's");
    EXPECT_TRUE(ReadFile(m_folder.Path() / "moved.txt") ==
                ExpectedPasses(GetParam().method, 3000).back());
    // Both files remain: the overwritten one as moved.txt, and the newcomer untouched as
    // secret.txt.
    EXPECT_EQ(Entries(), (std::set<std::string>{"secret.txt", "moved.txt"}));
    EXPECT_TRUE(m_probe.deletedPath.empty());
}

TEST_P(PerMethodTest, FileThatGrowsIsNotReportedErased)
{
    const fs::path file = MakeFile("log.txt", Original(3000));
    const int lastPass = static_cast<int>(PassesOf(GetParam().method).size());
    m_probe.afterPass = [&](int pass, const fs::path& path) {
        if (pass == lastPass) {
            // Appending after the last pass leaves bytes that no pass covered, and the outcome
            // must then be Interrupted rather than Erased.
            std::ofstream(path, std::ios::binary | std::ios::app) << "appended secret";
        }
    };

    EXPECT_EQ(EraseWith(GetParam().method, file, Options()), EraseOutcome::Interrupted);

    EXPECT_EQ(m_sink.messages, std::vector<std::string>{std::string(kSizeChangedMessage)});
    EXPECT_TRUE(ReadFile(file).ends_with("appended secret"));
    EXPECT_TRUE(m_probe.deletedPath.empty());
}

INSTANTIATE_TEST_SUITE_P(Methods, PerMethodTest, ::testing::ValuesIn(MethodRows()), RowName{});

// ---- DoD verification and Schneier cancel while renaming --------------------

class EraseTest : public EraseFixture, public ::testing::Test
{
};

TEST_F(EraseTest, DoDVerificationFailureKeepsTheOverwrittenFile)
{
    const std::int64_t length = 2000;
    const fs::path file = MakeFile("victim.bin", Original(length));
    // Something changes one byte on the disk between the last pass and the read-back.
    m_probe.afterPass = [](int pass, const fs::path& path) {
        // After pass 7 the lowest bit of byte 1500 is flipped on disk, so the read-back differs
        // from the expected last pass in that one byte.
        if (pass == 7) {
            const int fd = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
            std::uint8_t byte = 0;
            ASSERT_EQ(::pread(fd, &byte, 1, 1500), 1);
            byte ^= 1;
            ASSERT_EQ(::pwrite(fd, &byte, 1, 1500), 1);
            ::close(fd);
        }
    };

    EXPECT_EQ(DoDSecureDelete7Passes(file, Options()), EraseOutcome::VerificationFailed);

    EXPECT_EQ(m_sink.messages,
              std::vector<std::string>{"Échec de la vérification après l'écrasement."});
    ASSERT_TRUE(fs::exists(file));
    std::string expected = ExpectedPasses(EraseMethod::DoD, length).back();
    // The file is kept with the flipped byte in place, so nothing is rewritten after the failed
    // check.
    expected[1500] = static_cast<char>(expected[1500] ^ 1);
    EXPECT_TRUE(ReadFile(file) == expected);
    EXPECT_TRUE(m_probe.deletedPath.empty());
}

TEST_F(EraseTest, SchneierCancelledWhileRenamingGetsItsNameBack)
{
    const fs::path file = MakeFile("rapport.txt", Original(100));
    // The request is made once the renaming stage reports step 5. The test then expects 5 recorded
    // renames, rapport.txt as the only entry, and the content of the last pass.
    m_monitor.cancelWhen = [](const EraseProgress& progress) {
        return progress.stage == EraseStage::Renaming && progress.step == 5;
    };

    EXPECT_EQ(SecureEraseFile(file, Options()), EraseOutcome::Cancelled);

    EXPECT_EQ(m_sink.messages, std::vector<std::string>{std::string(kEraseCancelledMessage)});
    EXPECT_EQ(m_probe.renames.size(), 5U);
    EXPECT_EQ(Entries(), std::set<std::string>{"rapport.txt"});
    EXPECT_TRUE(ReadFile(file) == ExpectedPasses(EraseMethod::Schneier, 100).back());
}

TEST_F(EraseTest, SchneierNameSwappedWhileRenamingStopsWithoutDeleting)
{
    const fs::path file = MakeFile("rapport.txt", Original(100));
    // After the third rename the file is moved away and a decoy takes its current random name. The
    // erase must stop and leave the decoy as it is.
    m_probe.afterRename = [&](std::size_t count, const fs::path& current) {
        if (count == 3) {
            fs::rename(current, m_folder.Path() / "moved");
            WriteFile(current, "decoy");
        }
    };

    EXPECT_EQ(SecureEraseFile(file, Options()), EraseOutcome::Interrupted);

    EXPECT_EQ(m_sink.messages, std::vector<std::string>{std::string(kNameChangedMessage)});
    ASSERT_EQ(m_probe.renames.size(), 3U);
    EXPECT_EQ(ReadFile(m_probe.renames.back().second), "decoy");
    EXPECT_TRUE(m_probe.deletedPath.empty());
}

TEST_F(EraseTest, SchneierWhoseNameIsTakenDeletesTheFileUnderItsRandomName)
{
    const fs::path file = MakeFile("rapport.txt", Original(100));
    // After the 30th rename a new file takes rapport.txt, so the file cannot go back to its name.
    // It is deleted under its last random name, and the report says so.
    m_probe.afterRename = [&](std::size_t count, const fs::path&) {
        if (count == 30) {
            WriteFile(file, "new report");
        }
    };

    EXPECT_EQ(SecureEraseFile(file, Options()), EraseOutcome::Erased);

    ASSERT_EQ(m_probe.renames.size(), 30U);
    const std::string lastName = m_probe.renames.back().second.filename().string();
    EXPECT_EQ(m_sink.messages,
              std::vector<std::string>{std::string(kErasedUnderNamePrefix) + lastName + " : " +
                                       std::string(kOriginalNameTakenReason)});
    ASSERT_EQ(m_sink.reports.size(), 1U);
    EXPECT_EQ(m_sink.reports[0].reason, EraseReason::OriginalNameTaken);
    EXPECT_EQ(m_sink.reports[0].finalName, lastName);
    EXPECT_EQ(Entries(), std::set<std::string>{"rapport.txt"});
    EXPECT_EQ(ReadFile(file), "new report");
    EXPECT_EQ(m_probe.deletedPath.filename(), lastName);
}

TEST_F(EraseTest, SchneierWhoseRandomNamesAreAllTakenDeletesTheFileWhereItIs)
{
    const fs::path file = MakeFile("rapport.txt", Original(100));
    // nameBytes returns these same bytes on every draw, and a file already holds the resulting
    // name. Every draw clashes, so the file is deleted under rapport.txt.
    const std::array<std::uint8_t, 20> bytes{};
    const std::string taken = RandomFileName(bytes);
    MakeFile(taken, "other");
    EraseOptions options = Options();
    options.nameBytes = [bytes] { return bytes; };

    EXPECT_EQ(SecureEraseFile(file, options), EraseOutcome::Erased);

    EXPECT_EQ(m_sink.messages,
              std::vector<std::string>{std::string(kErasedUnderNamePrefix) +
                                       "rapport.txt : " + std::string(kRandomNamesTakenReason)});
    EXPECT_EQ(Entries(), std::set<std::string>{taken});
    EXPECT_EQ(ReadFile(m_folder.Path() / taken), "other");
}

TEST_F(EraseTest, WithoutAnInjectedGeneratorTheRandomPassIsNotTheOriginal)
{
    const std::string original(4096, 'z');
    const fs::path file = MakeFile("victim.bin", original);
    EraseOptions options = Options();
    // With no generator injected, the engine uses its own keystream. The check is that all 256
    // byte values appear, which the constant 'z' content cannot produce.
    options.generator = nullptr;

    ASSERT_EQ(SecureDeleteSSD(file, options), EraseOutcome::Erased);

    ASSERT_EQ(m_probe.passes.size(), 1U);
    EXPECT_EQ(m_probe.passes[0].size(), original.size());
    // 4096 keystream bytes hold every value with near certainty.
    EXPECT_EQ(std::set<char>(m_probe.passes[0].begin(), m_probe.passes[0].end()).size(), 256U);
}

// ---- A kernel that refuses random bytes -------------------------------------

// A sink that keeps the last report as it is.
struct LastReport final : EraseReportSink
{
    void Receive(const EraseReport& report) override { last = report; }
    EraseReport last;
};

// Makes getrandom fail with ENOSYS in this process from now on.
bool RefuseRandomBytes()
{
    // Loads the syscall number from seccomp_data. For getrandom it returns ENOSYS, and every other
    // call is allowed.
    std::array<sock_filter, 4> filter{{
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_getrandom, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | (ENOSYS & SECCOMP_RET_DATA)),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    }};
    const sock_fprog program{static_cast<unsigned short>(filter.size()), filter.data()};
    // PR_SET_NO_NEW_PRIVS must be set before an unprivileged process may install a filter. The
    // filter then stays on this process and any child it forks.
    return ::prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           ::prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

class KernelRandomTest : public EraseFixture, public ::testing::Test
{
};

// The engine's own generator is keyed from the kernel: its refusal is a Failed
// report with the errno, not an exception out of the erase; the file stays.
TEST_F(KernelRandomTest, RefusalIsAFailedReport)
{
    const fs::path file = MakeFile("kept.txt", "keep me");
    // An installed filter cannot be removed, so it goes into a forked child. The parent only reads
    // the child's exit status.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (!RefuseRandomBytes()) {
            ::_exit(2);
        }
        try {
            LastReport sink;
            EraseOptions options;
            options.reports = &sink;
            // Exit status 0 means a Failed outcome carrying ENOSYS, 1 any other result, 2 a filter
            // that could not be installed, and 3 an exception.
            const EraseOutcome outcome = SecureDeleteSSD(file, options);
            ::_exit(outcome == EraseOutcome::Failed && sink.last.errorNumber == ENOSYS ? 0 : 1);
        } catch (...) {
            ::_exit(3); // the child never returns into the test runner
        }
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    // The parent checks that the file still holds its original content after the refused key draw.
    EXPECT_EQ(ReadFile(file), "keep me");
}

} // namespace
} // namespace ombrelis::filetools
