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

TEST(PayloadCleaner, ASymbolicLinkStaysALinkToTheCleanedFile)
{
    const TemporaryFolder folder;
    const fs::path target = folder.Path() / "cible.txt";
    const fs::path link = folder.Path() / "lien.txt";
    WriteFile(target, codec::EncodeMessage("garde", "m"));
    fs::create_symlink(target, link);
    const CleaningPlan plan = PrepareCleaning(link);
    ASSERT_TRUE(WriteCleanedFile(link, plan).ok);
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(ReadFile(target), "garde");
}

} // namespace
} // namespace ombrelis::filetools
