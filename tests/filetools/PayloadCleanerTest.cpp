/*
 * Tests PrepareCleaning and WriteCleanedFile. The plan is built from a read of the file that
 * leaves the file unchanged. It records whether a codec payload is present, counts other invisible
 * characters by kind and holds the cleaned text. WriteCleanedFile then applies the plan. The
 * parameterised suite makes another process act between the two calls: appending, rewriting at the
 * same size, replacing by rename, or removing. In each case it expects a ChangedMeanwhile refusal
 * with errno 0, and the file left exactly as the other process left it.
 */
#include "filetools/PayloadCleaner.h"

#include "FileHelpers.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "codec/Codec.h"

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace ombrelis::filetools {
namespace {

namespace fs = std::filesystem;

TEST(PayloadCleaner, PreparesTheCleanedContentWithoutTouchingTheFile)
{
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "a.txt";
    // EncodeMessage hides "secret" inside "visible", so the cleaned text must be the visible part
    // alone. The last check shows that preparing the plan wrote nothing.
    const std::string carrier = codec::EncodeMessage("visible", "secret");
    WriteFile(file, carrier);
    const CleaningPlan plan = PrepareCleaning(file);
    EXPECT_TRUE(plan.readOk);
    EXPECT_TRUE(plan.hasPayload);
    EXPECT_EQ(plan.cleaned, "visible");
    EXPECT_EQ(ReadFile(file), carrier);
}

TEST(PayloadCleaner, AMissingFileIsAReadError)
{
    const TemporaryFolder folder;
    const CleaningPlan plan = PrepareCleaning(folder.Path() / "absent.txt");
    EXPECT_FALSE(plan.readOk);
    // A failed read is reported in the plan with its errno, here ENOENT, rather than by throwing.
    EXPECT_EQ(plan.readErrorNumber, ENOENT);
}

TEST(PayloadCleaner, AFileWithoutPayloadHasNothingToClean)
{
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "b.txt";
    WriteFile(file, "rien");
    const CleaningPlan plan = PrepareCleaning(file);
    EXPECT_TRUE(plan.readOk);
    EXPECT_FALSE(plan.hasPayload);
}

TEST(PayloadCleaner, OtherInvisibleCharactersAreCountedByKindAndCleaned)
{
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "c.txt";
    // Two zero-width spaces, a message in tags ("hi" and the cancel tag), and
    // an emoji's presentation selector, which belongs to the text.
    const std::string content = "Bon\u200Bjour\u200B\U000E0068\U000E0069\U000E007F \u2764\uFE0F";
    WriteFile(file, content);
    const CleaningPlan plan = PrepareCleaning(file);
    // The tag run counts as three Tag characters (two letters and the cancel tag) but is not read
    // as a payload. The selector after the heart is kept in the cleaned text and not counted, so
    // the total is 2 + 3 = 5.
    EXPECT_FALSE(plan.hasPayload);
    EXPECT_EQ(plan.otherInvisible[inspector::Index(inspector::Kind::ZeroWidth)], 2);
    EXPECT_EQ(plan.otherInvisible[inspector::Index(inspector::Kind::Tag)], 3);
    EXPECT_EQ(plan.OtherInvisibleCount(), 5);
    EXPECT_EQ(plan.cleaned, "Bonjour \u2764\uFE0F");
    EXPECT_EQ(ReadFile(file), content);
}

TEST(PayloadCleaner, InvisibleCharactersThatBelongToTheTextAreNotCounted)
{
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "d.txt";
    // A subdivision flag (black flag, tags, cancel tag), a country flag and a
    // family joined by zero-width joiners.
    WriteFile(file, "\U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074\U000E007F "
                    "\U0001F1EB\U0001F1F7 \U0001F468\u200D\U0001F469\u200D\U0001F467");
    const CleaningPlan plan = PrepareCleaning(file);
    EXPECT_FALSE(plan.hasPayload);
    EXPECT_EQ(plan.OtherInvisibleCount(), 0);
    // With nothing to remove, cleaned stays empty rather than holding a copy of the text. An empty
    // cleaned string therefore does not mean the file is empty.
    EXPECT_TRUE(plan.cleaned.empty());
}

TEST(PayloadCleaner, ASymbolicLinkStaysALinkToTheCleanedFile)
{
    const TemporaryFolder folder;
    const fs::path target = folder.Path() / "cible.txt";
    const fs::path link = folder.Path() / "lien.txt";
    WriteFile(target, codec::EncodeMessage("garde", "m"));
    fs::create_symlink(target, link);
    const CleaningPlan plan = PrepareCleaning(link);
    // The replacement goes through the link. Afterwards the link must still be a link, and the
    // target must hold only the visible text.
    ASSERT_TRUE(WriteCleanedFile(link, plan).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "garde");
}

// ---- Another process writes between the read and the replacement ------------------

void AppendLines(const fs::path& file)
{
    // O_APPEND makes each write land at the current end. The 100 lines grow the file, so this row
    // changes its size.
    const int fd = ::open(file.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    for (int line = 0; line < 100; ++line) {
        const std::string text = "ligne " + std::to_string(line) + "\n";
        ASSERT_EQ(::write(fd, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    }
    ::close(fd);
}

// The same size, and a later modification time, set outright: two writes
// within one tick of the file system's clock may share a time.
void RewriteAtTheSameSize(const fs::path& file)
{
    // The old times are read before writing, so the new modification time can be set to exactly
    // one second past the old one. Access time is left as it was.
    struct stat status
    {
    };
    ASSERT_EQ(::stat(file.c_str(), &status), 0);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    // Seven bytes at offset 0 overwrite the start of the carrier in place, so the length is
    // unchanged and only content and time differ.
    ASSERT_EQ(::pwrite(fd, "VISIBLE", 7, 0), 7);
    const std::array<struct timespec, 2> times{
        status.st_atim, timespec{status.st_mtim.tv_sec + 1, status.st_mtim.tv_nsec}};
    ASSERT_EQ(::futimens(fd, times.data()), 0);
    ::close(fd);
}

void ReplaceByRename(const fs::path& file)
{
    // A new file takes the name through rename. The path stays the same, but the file behind it is
    // a different inode with different content.
    WriteFile(file.parent_path() / "nouveau", "another program's version");
    fs::rename(file.parent_path() / "nouveau", file);
}

void Remove(const fs::path& file)
{
    // Leaves no file under the name. The test then expects the folder to be empty after the
    // refused write.
    fs::remove(file);
}

// A change row. The name feeds RowName and PrintTo, and change runs between PrepareCleaning and
// WriteCleanedFile.
struct ChangedRow
{
    std::string name;
    void (*change)(const fs::path& file);

    friend void PrintTo(const ChangedRow& row, std::ostream* out) { *out << row.name; }
};

class PayloadCleanerChangedTest : public ::testing::TestWithParam<ChangedRow>
{
protected:
    TemporaryFolder m_folder;
};

TEST_P(PayloadCleanerChangedTest, TheFileStaysAsTheOtherProcessLeftIt)
{
    const fs::path file = m_folder.Path() / "a.txt";
    WriteFile(file, codec::EncodeMessage("visible", "secret"));
    // The plan is taken before the change, so it describes content the other process then alters
    // or replaces.
    const CleaningPlan plan = PrepareCleaning(file);
    ASSERT_TRUE(plan.hasPayload);
    GetParam().change(file);
    // Keeps what the other process left, or nullopt in the Removed row, to compare with after the
    // refused write.
    const std::optional<std::string> leftByTheOther =
        fs::exists(file) ? std::optional(ReadFile(file)) : std::nullopt;

    const WriteResult result = WriteCleanedFile(file, plan);

    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.refusal, WriteRefusal::ChangedMeanwhile);
    // errorNumber 0 marks the result as a refusal rather than a failed system call.
    EXPECT_EQ(result.errorNumber, 0);
    if (leftByTheOther) {
        EXPECT_EQ(ReadFile(file), *leftByTheOther);
        // Only a.txt may remain, so the refused write leaves no extra entry in the folder.
        EXPECT_EQ(EntriesOf(m_folder.Path()), std::set<std::string>{"a.txt"});
    } else {
        EXPECT_TRUE(EntriesOf(m_folder.Path()).empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, PayloadCleanerChangedTest,
                         ::testing::Values(ChangedRow{"Appended", AppendLines},
                                           ChangedRow{"RewrittenAtTheSameSize",
                                                      RewriteAtTheSameSize},
                                           ChangedRow{"ReplacedByRename", ReplaceByRename},
                                           ChangedRow{"Removed", Remove}),
                         RowName{});

} // namespace
} // namespace ombrelis::filetools
