// The lines the tool prints where the cores' words reach it (the erase engine,
// the file writer, the import, the scanner's fix): English, whole lines, from
// the real binary.

#include "CliProcess.h"
#include "FileHelpers.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "Unprivileged.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace ombrelis::cli {
namespace {

namespace fs = std::filesystem;
using testing::ProcessResult;
using testing::RunCli;

// Prepares the files a row needs inside `folder`.
using Setup = std::function<void(const fs::path& folder)>;

// Describes one CLI run: setup prepares the folder, the arguments are passed after {dir}
// substitution, and the exit code, err and out are compared whole.
struct EnglishRow
{
    std::string name;
    Setup setup;
    // "{dir}" stands for the row's folder, in the arguments and the lines.
    std::vector<std::string> arguments;
    int exitCode;
    std::string err;
    // Not compared when absent.
    std::optional<std::string> out;
};

// Replaces every "{dir}" with folder, resuming the search just past the inserted folder so the
// folder itself is never rescanned. For example, "{dir}/a.txt" with folder "/tmp/x" has five
// characters replaced at 0, giving "/tmp/x/a.txt", and the next search starts at 6.
std::string InRowFolder(std::string text, const std::string& folder)
{
    for (std::size_t at = text.find("{dir}"); at != std::string::npos;
         at = text.find("{dir}", at + folder.size())) {
        text.replace(at, 5, folder);
    }
    return text;
}

bool IsAsciiOnly(const std::string& text)
{
    // The cast to unsigned char matters where char is signed, since bytes of 0x80 and above would
    // otherwise be negative and pass the check.
    return std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

class CliEnglishTest : public ::testing::TestWithParam<EnglishRow>
{
protected:
    TemporaryFolder m_folder{"ombrelis-english"};
};

TEST_P(CliEnglishTest, PrintsTheLineInEnglish)
{
    const EnglishRow& row = GetParam();
    const std::string folder = m_folder.Path().string();
    // Rows without a setup leave the folder empty.
    if (row.setup) {
        row.setup(m_folder.Path());
    }
    std::vector<std::string> arguments;
    for (const std::string& argument : row.arguments) {
        arguments.push_back(InRowFolder(argument, folder));
    }

    const ProcessResult result = RunCli(arguments);

    EXPECT_EQ(result.exitCode, row.exitCode) << result.err;
    EXPECT_EQ(result.err, InRowFolder(row.err, folder));
    // An empty out string still checks that stdout is empty; only nullopt skips the comparison.
    if (row.out) {
        EXPECT_EQ(result.out, InRowFolder(*row.out, folder));
    }
    // Before, these lines came in French ("Fichier non trouvé.", "n° 2"...).
    EXPECT_TRUE(IsAsciiOnly(result.err)) << result.err;
}

// Writes a small carrier and gives it a second name, b.txt, through a hard link, so the rows can
// trigger the refusals caused by extra links.
void HardLinkedCarrier(const fs::path& folder)
{
    WriteFile(folder / "a.txt", "a\xE2\x80\x8B"
                                "b\n");
    fs::create_hard_link(folder / "a.txt", folder / "b.txt");
}

// The shared ending of the write refusal and the in-place clean refusal; the shredder and scanner
// rows word their refusals differently.
const std::string kOtherNamesRefusal =
    "the file has other names (hard links); changing it under one "
    "name would leave the others unchanged";

// Failures exit with 3 and print nothing on stdout, a successful erase prints one line on stdout,
// and the refused scan fix exits with 1 while its JSON output goes unchecked.
INSTANTIATE_TEST_SUITE_P(
    Lines, CliEnglishTest,
    ::testing::Values(
        EnglishRow{"ShredMissingFile",
                   {},
                   {"shred", "{dir}/absent.txt"},
                   3,
                   "{dir}/absent.txt: file not found\n",
                   ""},
        EnglishRow{"ShredMissingFileSchneier",
                   {},
                   {"shred", "--method", "schneier", "{dir}/absent.txt"},
                   3,
                   "{dir}/absent.txt: file not found\n",
                   ""},
        EnglishRow{"ShredErased",
                   [](const fs::path& folder) { WriteFile(folder / "a.txt", "secret"); },
                   {"shred", "--method=dod", "{dir}/a.txt"},
                   0,
                   "",
                   "{dir}/a.txt: erased\n"},
        EnglishRow{"ShredFolder",
                   [](const fs::path& folder) { fs::create_directory(folder / "sub"); },
                   {"shred", "{dir}/sub"},
                   3,
                   "{dir}/sub: only a regular file can be erased; this is a folder\n",
                   ""},
        EnglishRow{"ShredFifo",
                   [](const fs::path& folder) { ::mkfifo((folder / "pipe").c_str(), 0600); },
                   {"shred", "{dir}/pipe"},
                   3,
                   "{dir}/pipe: only a regular file can be erased; this is a named pipe (FIFO)\n",
                   ""},
        EnglishRow{"ShredHardLinkedCarrier",
                   HardLinkedCarrier,
                   {"shred", "{dir}/a.txt"},
                   3,
                   "{dir}/a.txt: erase refused, nothing was written: the file has other names "
                   "(hard links); erasing it under one name would leave its content readable "
                   "under the others\n",
                   ""},
        EnglishRow{"WriteIntoMissingFolder",
                   HardLinkedCarrier,
                   {"clean", "{dir}/a.txt", "-o", "{dir}/none/out.txt"},
                   3,
                   "ombrelis-cli: cannot write '{dir}/none/out.txt': cannot create a file in "
                   "folder '{dir}/none': No such file or directory\n",
                   ""},
        EnglishRow{"WriteRefusedHardLinkedCarrier",
                   HardLinkedCarrier,
                   {"clean", "{dir}/a.txt", "-o", "{dir}/b.txt"},
                   3,
                   "ombrelis-cli: cannot write '{dir}/b.txt': " + kOtherNamesRefusal + "\n",
                   ""},
        EnglishRow{"CleanInPlaceRefusedHardLinkedCarrier",
                   HardLinkedCarrier,
                   {"clean", "--in-place", "{dir}/a.txt"},
                   3,
                   "ombrelis-cli: cannot clean '{dir}/a.txt' in place: " + kOtherNamesRefusal +
                       "\n",
                   ""},
        EnglishRow{"TextOfANonRtf",
                   [](const fs::path& folder) { WriteFile(folder / "a.rtf", "plain text\n"); },
                   {"text", "{dir}/a.rtf"},
                   3,
                   "ombrelis-cli: cannot import '{dir}/a.rtf': not an RTF document\n",
                   ""},
        EnglishRow{"TextOfAMissingRtf",
                   {},
                   {"text", "{dir}/absent.rtf"},
                   3,
                   "ombrelis-cli: cannot read '{dir}/absent.rtf': No such file or directory\n",
                   ""},
        EnglishRow{"ScanFixRefused",
                   HardLinkedCarrier,
                   {"scan", "--fix", "--format=json", "{dir}/a.txt"},
                   1,
                   "ombrelis-cli: scan: cannot fix '{dir}/a.txt': the file has other names "
                   "(hard links)\n",
                   std::nullopt}),
    RowName{});

// Root may create files anywhere: the folder's refusal is met as a user.
TEST(CliEnglishFolderTest, AReadOnlyFolderRefusesTheWriteInEnglish)
{
    // Without a user to switch to, the refusal cannot be observed, so the test is skipped.
    const std::optional<UnprivilegedUser> user = FindUnprivilegedUser();
    if (!user) {
        GTEST_SKIP() << "no unprivileged user to run as (set OMBRELIS_TEST_USER)";
    }
    const TemporaryFolder folder("ombrelis-english");
    const fs::path locked = folder.Path() / "locked";
    WriteFile(folder.Path() / "in.txt", "text\n");
    fs::create_directory(locked);
    for (const fs::path& path : {folder.Path(), folder.Path() / "in.txt", locked}) {
        ASSERT_TRUE(GiveTo(path, *user));
    }
    // Leaves the owner the read and enter rights but no write right, so creating out.txt inside
    // the folder fails.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_exec);
    const std::string out = (locked / "out.txt").string();
    const std::string expected = "ombrelis-cli: cannot write '" + out +
                                 "': cannot create a file in folder '" + locked.string() +
                                 "': Permission denied\n";

    // The check runs as the user, and only a status comes back, so the lambda reduces the outcome
    // to 0 or 1 and prints the actual exit code and line on a mismatch.
    const int status = RunAs(*user, [&] {
        const ProcessResult result =
            RunCli({"clean", (folder.Path() / "in.txt").string(), "-o", out});
        if (result.exitCode == 3 && result.err == expected) {
            return 0;
        }
        std::fprintf(stderr, "exit %d: %s", result.exitCode, result.err.c_str());
        return 1;
    });

    EXPECT_EQ(status, 0);
    // The refused write must leave no file behind.
    EXPECT_FALSE(fs::exists(out));
}

} // namespace
} // namespace ombrelis::cli
