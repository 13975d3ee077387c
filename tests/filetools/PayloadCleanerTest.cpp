#include "filetools/PayloadCleaner.h"

#include "FileHelpers.h"
#include "TemporaryFolder.h"
#include "codec/Codec.h"

#include <gtest/gtest.h>

namespace ombrelis::filetools {
namespace {

namespace fs = std::filesystem;

TEST(PayloadCleaner, PreparesTheCleanedContentWithoutTouchingTheFile)
{
    const TemporaryFolder folder;
    const fs::path file = folder.Path() / "a.txt";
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
    EXPECT_FALSE(plan.readError.empty());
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
    ASSERT_TRUE(WriteCleanedFile(link, plan.cleaned).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "garde");
}

} // namespace
} // namespace ombrelis::filetools
