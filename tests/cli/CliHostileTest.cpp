// The tool under hostile conditions, run as a real child process: endless or
// huge inputs, file-size limits, signals, symbolic links. Whatever happens, the
// target stays whole, nothing is left beside it, and memory stays bounded.

#include "CliProcess.h"
#include "FileHelpers.h"
#include "RowName.h"
#include "TemporaryFolder.h"

#include <array>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <ostream>
#include <set>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace ombrelis::cli {
namespace {

namespace fs = std::filesystem;

#if defined(__SANITIZE_ADDRESS__)
// GCC defines __SANITIZE_ADDRESS__ under AddressSanitizer, while Clang reports it through
// __has_feature; a compiler with neither counts as unsanitized.
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// Peak memory allowed to a command whatever its input's size; the sanitizers'
// own bookkeeping needs more room.
constexpr long kMemoryBoundKiB = kSanitized ? 32 * 1024 : 16 * 1024;
// Measures the peak from a small process: a child forked from this test would
// carry the test's own memory into its figure.
constexpr const char* kTimeProgram = "/usr/bin/time";
constexpr rlim_t kMiB = rlim_t{1} << 20;
// Twice the memory bound: a command that held its output in memory would pass
// the bound before the file reached this size.
constexpr rlim_t kPastTheBound = 64 * kMiB;

// Hides a base64 string as payload characters: each digit's byte value b becomes code point
// 0xE0100 + b, written as four UTF-8 bytes. An empty input gives an empty string.
std::string PayloadOf(std::string_view base64)
{
    std::string payload;
    for (const char digit : base64) {
        // Base64 digits are ASCII, so the code point stays within 0xE0100..0xE017F. For 'A' (0x41)
        // it is 0xE0141, which the code below writes as F3 A0 85 81.
        const char32_t codePoint = 0xE0100 + static_cast<unsigned char>(digit);
        // Four-byte UTF-8: the lead byte 11110xxx holds bits 18-20, and each 10xxxxxx byte holds
        // the next six bits.
        payload += static_cast<char>(0xF0 | (codePoint >> 18));
        payload += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        payload += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        payload += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return payload;
}

// The payload spells the base64 'YWJj', so this carrier decodes to 'abc', the content the link
// rows expect.
const std::string kHostileCarrier = "Lorem ipsum" + PayloadOf("YWJj");

// status is as waitpid fills it, err is the child's whole standard error, and peakKiB is time's
// figure, which stays 0 when it cannot be read.
struct ChildOutcome
{
    int status = 0;
    std::string err;
    long peakKiB = 0;
};

// RLIM_INFINITY sets no file-size limit, so rows that write {} for limits run unbounded.
struct Limits
{
    rlim_t fileSize = RLIM_INFINITY;
};

// Runs the tool with standard input from `inputPath` and standard output to
// /dev/null, under `limits`; collects standard error and the peak memory.
ChildOutcome RunLimited(const std::vector<std::string>& arguments, const std::string& inputPath,
                        Limits limits, const fs::path& peakFile)
{
    // O_CLOEXEC closes both original ends at exec. dup2 clears the flag on descriptor 2, so that
    // is the tool's only write end, and read reaches end of file once it closes.
    std::array<int, 2> errPipe{};
    EXPECT_EQ(::pipe2(errPipe.data(), O_CLOEXEC), 0);
    // GNU time with -f %M records the peak resident set size in KiB, and -o sends it to peakFile.
    // That keeps the figure out of standard error, which must start with the tool's prefix. -q
    // stops time reporting the child's status.
    std::vector<std::string> storage{kTimeProgram,     "-q", "-f", "%M", "-o", peakFile.string(),
                                     OMBRELIS_CLI_PATH};
    storage.insert(storage.end(), arguments.begin(), arguments.end());
    // argv points into storage's strings, so storage must outlive execv. Both are built before
    // fork, so the child only calls open, dup2, setrlimit, execv and _exit.
    std::vector<char*> argv;
    for (std::string& argument : storage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    // Any failed setup step or failed exec in the child ends it with 127, an exit code no row
    // expects.
    const pid_t child = ::fork();
    if (child == 0) {
        const int in = ::open(inputPath.c_str(), O_RDONLY);
        const int out = ::open("/dev/null", O_WRONLY);
        // Soft and hard limits are set before exec, so time and the tool inherit them and cannot
        // raise them. A write past the limit raises SIGXFSZ; if the tool survives that, the write
        // fails with EFBIG, 'File too large'.
        const rlimit fileSize{limits.fileSize, limits.fileSize};
        if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0 ||
            ::dup2(errPipe[1], 2) < 0 || ::setrlimit(RLIMIT_FSIZE, &fileSize) != 0) {
            ::_exit(127);
        }
        ::execv(kTimeProgram, argv.data());
        ::_exit(127);
    }
    ::close(errPipe[1]);
    ChildOutcome outcome;
    std::array<char, 4096> buffer{};
    // Standard error is drained to end of file before waitpid, so a child writing much to it
    // cannot block on a full pipe. EINTR retries the read; any other error stops collecting.
    for (ssize_t got = 0; (got = ::read(errPipe[0], buffer.data(), buffer.size())) != 0;) {
        if (got > 0) {
            outcome.err.append(buffer.data(), static_cast<std::size_t>(got));
        } else if (errno != EINTR) {
            break;
        }
    }
    ::close(errPipe[0]);
    EXPECT_EQ(::waitpid(child, &outcome.status, 0), child);
    // time writes the figure after the child ends, so it is read only after waitpid.
    std::ifstream(peakFile) >> outcome.peakKiB;
    return outcome;
}

// ---- Faults: each row a command that must fail cleanly ---------------------------

struct HostileRow
{
    std::string name;
    // "{dir}" stands for the test's folder, which holds carrier.txt and
    // target.txt ("previous"), and the large file big.txt when asked.
    std::vector<std::string> arguments;
    std::string input; // the standard input's path
    Limits limits;
    int expectedExit;
    // A fragment that must appear in standard error, such as strerror's 'File too large' for
    // EFBIG.
    std::string expectedInError;
    bool needsBigFile = false;
    // Also stray.txt: a Japanese text of 24 MiB with one ideographic variation
    // selector (U+E0100, a payload character that spells nothing) near its start.
    bool needsStrayFile = false;

    friend void PrintTo(const HostileRow& row, std::ostream* out) { *out << row.name; }
};

// The peak file lives in its own folder, so it never shows among the entries compared before and
// after the run.
class CliHostileTest : public ::testing::TestWithParam<HostileRow>
{
protected:
    // Replaces the first '{dir}' of each argument (5 characters) with the folder's path, so
    // '{dir}/target.txt' becomes '<folder>/target.txt'.
    std::vector<std::string> Arguments() const
    {
        std::vector<std::string> arguments = GetParam().arguments;
        for (std::string& argument : arguments) {
            if (const std::size_t at = argument.find("{dir}"); at != std::string::npos) {
                argument.replace(at, 5, m_folder.Path().string());
            }
        }
        return arguments;
    }

    TemporaryFolder m_folder{"ombrelis-hostile"};
    TemporaryFolder m_peakFolder{"ombrelis-peak"};
};

TEST_P(CliHostileTest, FailsWithMessageAndLeavesTargetWhole)
{
    const HostileRow& row = GetParam();
    WriteFile(m_folder.Path() / "carrier.txt", kHostileCarrier);
    WriteFile(m_folder.Path() / "target.txt", "previous");
    if (row.needsBigFile) {
        // Payload characters throughout, so that cleaning works on every block.
        std::string block;
        // Each piece is 12 bytes of text plus 4 payload characters of 4 bytes, 28 bytes in all.
        // 37450 pieces give 1048600 bytes, and the 24 copies give 25166400.
        while (block.size() < (std::size_t{1} << 20)) {
            block += "Lorem ipsum " + PayloadOf("QUJD");
        }
        std::ofstream out(m_folder.Path() / "big.txt", std::ios::binary);
        for (int i = 0; i < 24; ++i) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    if (row.needsStrayFile) {
        std::string block;
        while (block.size() < (std::size_t{1} << 20)) {
            block += "\xE6\x97\xA5\xE6\x9C\xAC\xE8\xAA\x9E\xE3\x81\xAE\xE6\x96\x87\xE7\xAB\xA0\xE3"
                     "\x80\x82\n";
        }
        std::ofstream out(m_folder.Path() / "stray.txt", std::ios::binary);
        // The prefix is written once before the blocks; nothing after it carries another payload
        // character.
        out << "\xE8\x91\x9B\xF3\xA0\x84\x80";
        for (int i = 0; i < 24; ++i) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }
    // Taken after every input exists, so any file the tool leaves behind, such as a temporary one,
    // makes the sets differ.
    const std::set<std::string> before = EntriesOf(m_folder.Path());
    if (::access(kTimeProgram, X_OK) != 0) {
        GTEST_SKIP() << kTimeProgram << " is needed to measure the peak memory";
    }

    const ChildOutcome outcome =
        RunLimited(Arguments(), row.input, row.limits, m_peakFolder.Path() / "peak");

    // WEXITSTATUS means nothing for a child ended by a signal, such as SIGXFSZ at the file-size
    // limit.
    ASSERT_TRUE(WIFEXITED(outcome.status)) << "ended by signal " << WTERMSIG(outcome.status);
    EXPECT_EQ(WEXITSTATUS(outcome.status), row.expectedExit);
    EXPECT_TRUE(outcome.err.starts_with("ombrelis-cli: ")) << outcome.err;
    EXPECT_NE(outcome.err.find(row.expectedInError), std::string::npos) << outcome.err;
    EXPECT_EQ(ReadFile(m_folder.Path() / "target.txt"), "previous");
    EXPECT_EQ(EntriesOf(m_folder.Path()), before);
    // A peak of 0 means time wrote no figure, and the bound below would then prove nothing.
    EXPECT_GT(outcome.peakKiB, 0);
    EXPECT_LT(outcome.peakKiB, kMemoryBoundKiB);
}

// Fields in order: name, arguments, standard input, limits, exit, error fragment, then whether
// big.txt and stray.txt are needed. /dev/zero never ends, so those rows stop only at
// kPastTheBound. The in-place and decode rows set 4 MiB and 1 MiB, far below big.txt's 25166400
// bytes.
INSTANTIATE_TEST_SUITE_P(
    Rows, CliHostileTest,
    ::testing::Values(HostileRow{"CleanEndlessInputPastFileSizeLimit",
                                 {"clean", "/dev/zero", "-o", "{dir}/target.txt"},
                                 "/dev/null",
                                 {kPastTheBound},
                                 3,
                                 "File too large"},
                      HostileRow{"CleanEndlessStandardInputPastFileSizeLimit",
                                 {"clean", "-o", "{dir}/target.txt"},
                                 "/dev/zero",
                                 {kPastTheBound},
                                 3,
                                 "File too large"},
                      HostileRow{"EncodeEndlessCoverPastFileSizeLimit",
                                 {"encode", "--cover", "/dev/zero", "--message-text", "abc", "-o",
                                  "{dir}/target.txt"},
                                 "/dev/null",
                                 {kPastTheBound},
                                 3,
                                 "File too large"},
                      HostileRow{"EncodeEndlessMessagePastFileSizeLimit",
                                 {"encode", "--cover", "{dir}/carrier.txt", "--replace",
                                  "--message", "-", "-o", "{dir}/target.txt"},
                                 "/dev/zero",
                                 {kPastTheBound},
                                 3,
                                 "File too large"},
                      HostileRow{"CleanLargeFileInPlacePastFileSizeLimit",
                                 {"clean", "--in-place", "{dir}/big.txt"},
                                 "/dev/null",
                                 {4 * kMiB},
                                 3,
                                 "File too large",
                                 true},
                      HostileRow{"DecodePastFileSizeLimit",
                                 {"decode", "{dir}/big.txt", "-o", "{dir}/target.txt"},
                                 "/dev/null",
                                 {kMiB},
                                 3,
                                 "File too large",
                                 true},
                      HostileRow{"DecodeAfterStrayPayloadCharacterKeepsNothing",
                                 {"decode", "{dir}/stray.txt", "-o", "{dir}/target.txt"},
                                 "/dev/null",
                                 {},
                                 1,
                                 "no hidden message",
                                 false,
                                 true},
                      HostileRow{"EncodeIntoCoverHidingAMessage",
                                 {"encode", "--cover", "{dir}/carrier.txt", "--message-text", "new",
                                  "-o", "{dir}/target.txt"},
                                 "/dev/null",
                                 {},
                                 2,
                                 "--replace"},
                      HostileRow{"OutputIntoMissingFolderNamesTheFolder",
                                 {"clean", "{dir}/carrier.txt", "-o", "{dir}/missing/target.txt"},
                                 "/dev/null",
                                 {},
                                 3,
                                 "folder '"}),
    RowName{});

// ---- Signals: a command stopped while writing its target ------------------------

struct SignalRow
{
    std::string name;
    // Sent while the child still reads its input. SIGKILL cannot be caught, so that row shows what
    // remains with no handler at all.
    int signalNumber;

    friend void PrintTo(const SignalRow& row, std::ostream* out) { *out << row.name; }
};

class CliSignalTest : public ::testing::TestWithParam<SignalRow>
{
protected:
    TemporaryFolder m_folder{"ombrelis-signal"};
};

TEST_P(CliSignalTest, StoppedCommandLeavesTargetWholeAndNothingBeside)
{
    const fs::path target = m_folder.Path() / "target.txt";
    WriteFile(target, "previous");
    std::array<int, 2> in{};
    // The test keeps the write end, so the tool never reaches end of input and cannot finish
    // before the signal.
    ASSERT_EQ(::pipe(in.data()), 0);
    // The tool runs without time, so the signal reaches it directly and the wait status is its
    // own.
    std::vector<std::string> storage{OMBRELIS_CLI_PATH, "clean", "-o", target.string()};
    std::vector<char*> argv;
    for (std::string& argument : storage) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // As from a terminal: a background shell or the test itself may have
        // left these ignored, and an ignored signal stays ignored.
        for (const int signalNumber : {SIGINT, SIGTERM, SIGHUP, SIGPIPE}) {
            ::signal(signalNumber, SIG_DFL);
        }
        ::dup2(in[0], 0);
        ::close(in[0]);
        ::close(in[1]);
        ::execv(OMBRELIS_CLI_PATH, argv.data());
        ::_exit(127);
    }
    ::close(in[0]);
    // Once this much has gone through the pipe, the child has written blocks
    // of its target's temporary file.
    const std::string text(std::size_t{4} << 20, 'x');
    // write may take only part of rest and blocks while the pipe is full. The loop therefore ends
    // only once the tool has read all but at most one pipe buffer.
    std::string_view rest = text;
    while (!rest.empty()) {
        const ssize_t written = ::write(in[1], rest.data(), rest.size());
        ASSERT_GT(written, 0);
        rest.remove_prefix(static_cast<std::size_t>(written));
    }
    // in[1] is closed only after waitpid, so the signal lands mid-command.
    ASSERT_EQ(::kill(child, GetParam().signalNumber), 0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ::close(in[1]);

    // The tool must end by the signal itself; an ordinary exit after handling it fails here.
    ASSERT_TRUE(WIFSIGNALED(status));
    EXPECT_EQ(WTERMSIG(status), GetParam().signalNumber);
    EXPECT_EQ(ReadFile(target), "previous");
    // Only the unchanged target.txt may remain, even after SIGKILL, when no handler can remove a
    // temporary file.
    EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"target.txt"});
}

INSTANTIATE_TEST_SUITE_P(Rows, CliSignalTest,
                         ::testing::Values(SignalRow{"Interrupt", SIGINT},
                                           SignalRow{"Terminate", SIGTERM},
                                           SignalRow{"HangUp", SIGHUP},
                                           SignalRow{"BrokenPipe", SIGPIPE},
                                           SignalRow{"Kill", SIGKILL}),
                         RowName{});

// ---- -o onto a symbolic link -------------------------------------------------------

struct LinkRow
{
    std::string name;
    std::string linkTarget; // relative to the link's folder
    std::string written;    // the file that receives the output

    friend void PrintTo(const LinkRow& row, std::ostream* out) { *out << row.name; }
};

class CliLinkTest : public ::testing::TestWithParam<LinkRow>
{
protected:
    TemporaryFolder m_folder{"ombrelis-link"};
};

TEST_P(CliLinkTest, OutputGoesThroughTheLink)
{
    const LinkRow& row = GetParam();
    fs::create_directory(m_folder.Path() / "sub");
    WriteFile(m_folder.Path() / "existing.txt", "old");
    WriteFile(m_folder.Path() / "carrier.txt", kHostileCarrier);
    const fs::path link = m_folder.Path() / "link.txt";
    // create_symlink stores linkTarget as given, so a relative path resolves from the link's
    // folder; for the dangling rows that file does not exist yet.
    fs::create_symlink(row.linkTarget, link);

    const testing::ProcessResult result =
        testing::RunCli({"decode", (m_folder.Path() / "carrier.txt").string(), "-o", link});

    ASSERT_EQ(result.exitCode, 0) << result.err;
    // The link must still be a link: the output went to the file it names, not over the link.
    EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
    EXPECT_EQ(ReadFile(m_folder.Path() / row.written), "abc");
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CliLinkTest,
    ::testing::Values(LinkRow{"ToExistingFile", "existing.txt", "existing.txt"},
                      LinkRow{"Dangling", "new.txt", "new.txt"},
                      LinkRow{"DanglingIntoSubfolder", "sub/new.txt", "sub/new.txt"}),
    RowName{});

// ---- detect answers as decode does --------------------------------------------------

struct DetectRow
{
    std::string name;
    std::string text;
    // True: detect exits 0 and decode writes a message; false: both exit 1 and decode writes
    // nothing.
    bool revealsMessage;
    // decode then says so and exits with 5.
    bool cutShort = false;

    friend void PrintTo(const DetectRow& row, std::ostream* out) { *out << row.name; }
};

class CliDetectTest : public ::testing::TestWithParam<DetectRow>
{
};

TEST_P(CliDetectTest, DetectAgreesWithDecode)
{
    const DetectRow& row = GetParam();

    const testing::ProcessResult detected = testing::RunCli({"detect"}, row.text);
    const testing::ProcessResult decoded = testing::RunCli({"decode"}, row.text);

    EXPECT_EQ(detected.exitCode, row.revealsMessage ? 0 : 1);
    // decode exits 5 for a message read from cut digits, while detect still exits 0 for it.
    EXPECT_EQ(decoded.exitCode, row.revealsMessage ? (row.cutShort ? 5 : 0) : 1);
    EXPECT_EQ(decoded.out.empty(), !row.revealsMessage);
}

// LonePayloadCharacter holds one 6-bit digit, less than a byte, and PaddingFirst opens with '='.
// DigitsCutByBlockEnd puts 'YQ', unpadded base64 for 'a', two bytes before the 1 MiB mark, so the
// mark splits its first 4-byte character.
INSTANTIATE_TEST_SUITE_P(
    Rows, CliDetectTest,
    ::testing::Values(DetectRow{"Carrier", kHostileCarrier, true},
                      DetectRow{"NothingHidden", "Lorem ipsum", false},
                      DetectRow{"LonePayloadCharacter", "Lorem" + PayloadOf("Q"), false},
                      DetectRow{"MillionInvalidDigits",
                                "x" + std::string(1'000'000, ' ') +
                                    [] {
                                        // A million copies of one payload character, 4000000
                                        // bytes, after a million spaces.
                                        std::string zeros;
                                        for (int i = 0; i < 1'000'000; ++i) {
                                            zeros += "\xF3\xA0\x84\x80";
                                        }
                                        return zeros;
                                    }(),
                                false},
                      DetectRow{"PaddingFirst", PayloadOf("=YWJj"), false},
                      DetectRow{"MessageAfterTwoBlocks",
                                std::string(std::size_t{2} << 20, 'a') + kHostileCarrier, true},
                      DetectRow{"DigitsCutByBlockEnd",
                                std::string((std::size_t{1} << 20) - 2, 'a') + PayloadOf("YQ"),
                                true, true}),
    RowName{});

// ---- A carrier cut short ----------------------------------------------------------

struct CutCarrierRow
{
    std::string name;
    std::string carrier;
    std::string message; // what decode writes
    int expectedExit;

    friend void PrintTo(const CutCarrierRow& row, std::ostream* out) { *out << row.name; }
};

class CliCutCarrierTest : public ::testing::TestWithParam<CutCarrierRow>
{
protected:
    TemporaryFolder m_folder{"ombrelis-cut"};
};

TEST_P(CliCutCarrierTest, WritesWhatCouldBeReadAndSaysTheCarrierIsCut)
{
    // 'YcO' is 18 bits, bytes 61 C3, and the lone C3 starts a two-byte character, so only 'a' is
    // written. 'w6nD' gives C3 A9 C3 and keeps one 'é'. 'w6' gives C3 alone and writes nothing.
    // 'YWJjZ' leaves one 6-bit digit after 'abc'.
    const CutCarrierRow& row = GetParam();
    const fs::path output = m_folder.Path() / "message.txt";

    // Decoded twice, to standard output and to a file; both runs must give the same exit and
    // bytes.
    const testing::ProcessResult piped = testing::RunCli({"decode"}, row.carrier);
    const testing::ProcessResult toFile =
        testing::RunCli({"decode", "-o", output.string()}, row.carrier);

    EXPECT_EQ(piped.exitCode, row.expectedExit) << piped.err;
    EXPECT_EQ(piped.out, row.message);
    EXPECT_EQ(toFile.exitCode, row.expectedExit) << toFile.err;
    EXPECT_EQ(ReadFile(output), row.message);
    // A cut carrier gets this exact sentence, which names standard input because both runs read
    // from it.
    if (row.expectedExit == 0) {
        EXPECT_EQ(piped.err, "");
    } else {
        EXPECT_EQ(piped.err, "ombrelis-cli: the carrier in standard input seems cut short: the "
                             "message written may be incomplete\n");
    }
}

// "aé" is 61 C3 A9, YcOp; "éé" is C3 A9 C3 A9, w6nDqQ==; "abc" is YWJj.
INSTANTIATE_TEST_SUITE_P(
    Carriers, CliCutCarrierTest,
    ::testing::Values(
        CutCarrierRow{"Whole", "Lorem" + PayloadOf("YcOp"), "a\xC3\xA9", 0},
        CutCarrierRow{"WholeWithPadding", "Lorem" + PayloadOf("w6nDqQ==") + "\r\n",
                      "\xC3\xA9\xC3\xA9", 0},
        CutCarrierRow{"CutAfterALoneDigit", "Lorem" + PayloadOf("YWJjZ"), "abc", 5},
        CutCarrierRow{"PaddingMissing", "Lorem" + PayloadOf("w6nDqQ"), "\xC3\xA9\xC3\xA9", 5},
        CutCarrierRow{"CutInsideACharacter", "Lorem" + PayloadOf("YcO"), "a", 5},
        CutCarrierRow{"CutInsideACharacterOnAGroup", "Lorem" + PayloadOf("w6nD"), "\xC3\xA9", 5},
        CutCarrierRow{"NothingWholeLeft", "Lorem" + PayloadOf("w6"), "", 5}),
    RowName{});

// ---- A protected payload too large to hold --------------------------------------------

TEST(CliLargeProtectedPayload, IsRefusedBeforeItIsHeld)
{
    TemporaryFolder folder("ombrelis-large");
    const fs::path carrier = folder.Path() / "carrier.txt";
    {
        // "/w" carries FF, the first byte of a protected payload; then A's past
        // the payload characters of 100 MiB.
        const std::string block = PayloadOf(std::string(std::size_t{1} << 18, 'A'));
        std::ofstream out(carrier, std::ios::binary);
        out << "Lorem" << PayloadOf("/w");
        // written runs 0, 1 MiB, ... 100 MiB inclusive: 101 blocks, so the payload after '/w'
        // reaches 101 MiB.
        for (std::size_t written = 0; written <= (std::size_t{100} << 20);
             written += block.size()) {
            out.write(block.data(), static_cast<std::streamsize>(block.size()));
        }
    }

    const testing::ProcessResult result =
        testing::RunCli({"decode", carrier.string(), "-o", (folder.Path() / "out.txt").string()});

    EXPECT_EQ(result.exitCode, 3);
    EXPECT_EQ(result.err, "ombrelis-cli: the protected message in '" + carrier.string() +
                              "' is too large: its payload characters pass 100 MiB\n");
    // No out.txt at all shows the refusal comes before any output is opened.
    EXPECT_FALSE(fs::exists(folder.Path() / "out.txt"));
}

} // namespace
} // namespace ombrelis::cli
