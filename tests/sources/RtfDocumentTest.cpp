/*
 * Tests ReadRtfText on fixtures from several writers, on inputs it must refuse as NotRtf, and on
 * cut or hostile inputs where it must keep the text read before the problem. Fixtures come from
 * the OMBRELIS_SOURCES_TEST_DATA folder, each .rtf compared with a .txt holding the expected text.
 * The nesting tests check that a million levels neither fail nor lose text, and that group state
 * is restored even past the depth whose state is kept. The French descriptions of each RtfProblem
 * are checked at the end.
 */
#include "RowName.h"
#include "errors/FailureText.h"
#include "sources/RtfReader.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <ostream>
#include <string>

namespace ombrelis::sources {
namespace {

std::string ReadFixture(const std::string& name)
{
    // Binary mode keeps the fixture's bytes, line endings included, exactly as stored.
    std::ifstream in(std::filesystem::path(OMBRELIS_SOURCES_TEST_DATA) / name, std::ios::binary);
    // A non-fatal check: a missing fixture is reported, the stream gives an empty string, and the
    // caller fails again on its own comparison.
    EXPECT_TRUE(in.good()) << "missing fixture " << name;
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct DocumentRow
{
    const char* name;
    // data/<file>.rtf read into data/<file>.txt
    const char* file;

    friend std::ostream& operator<<(std::ostream& out, const DocumentRow& row)
    {
        return out << row.name;
    }
};

class RtfDocuments : public ::testing::TestWithParam<DocumentRow>
{
};

TEST_P(RtfDocuments, ReadIntoTheirText)
{
    const std::string file = GetParam().file;
    // A well-formed document must give no problem and exactly the expected text.
    const RtfText result = ReadRtfText(ReadFixture(file + ".rtf"));
    EXPECT_EQ(result.problem, RtfProblem::None);
    EXPECT_EQ(result.text, ReadFixture(file + ".txt"));
}

INSTANTIATE_TEST_SUITE_P(Writers, RtfDocuments,
                         ::testing::Values(DocumentRow{"Word", "word"},
                                           DocumentRow{"WordPad", "wordpad"},
                                           DocumentRow{"LibreOffice", "libreoffice"},
                                           DocumentRow{"TextEdit", "textedit"},
                                           DocumentRow{"Pandoc", "pandoc"},
                                           DocumentRow{"DeepNesting", "deep-nesting"},
                                           DocumentRow{"BinaryWithBraces", "bin-braces"}),
                         RowName{});

TEST(RtfHostile, TruncatedDocumentGivesTheTextReadSoFar)
{
    const RtfText result = ReadRtfText(ReadFixture("truncated.rtf"));
    const std::string whole = ReadFixture("word.txt");
    EXPECT_EQ(result.problem, RtfProblem::Truncated);
    EXPECT_TRUE(result.IsRtf());
    // The expected text stops mid-word ("Montr") and must be a prefix of word.txt's expected text.
    EXPECT_EQ(result.text, "Rapport d’activité\nVoir le site exemple.fr\u202f: ok.\n•\tPremier "
                           "point\nVille\tPopulation\nMontr");
    EXPECT_TRUE(whole.starts_with(result.text));
}

TEST(RtfHostile, FileThatIsNotRtfIsRefused)
{
    const RtfText result = ReadRtfText(ReadFixture("not-rtf.rtf"));
    EXPECT_EQ(result.problem, RtfProblem::NotRtf);
    EXPECT_FALSE(result.IsRtf());
    EXPECT_TRUE(result.text.empty());
}

struct RefusedRow
{
    const char* name;
    std::string bytes;

    friend std::ostream& operator<<(std::ostream& out, const RefusedRow& row)
    {
        return out << row.name;
    }
};

class RtfRefused : public ::testing::TestWithParam<RefusedRow>
{
};

TEST_P(RtfRefused, AreNotRtf)
{
    EXPECT_EQ(ReadRtfText(GetParam().bytes).problem, RtfProblem::NotRtf);
}

INSTANTIATE_TEST_SUITE_P(Inputs, RtfRefused,
                         ::testing::Values(RefusedRow{"Empty", ""}, RefusedRow{"Blank", " \r\n"},
                                           RefusedRow{"PlainText", "Bonjour"},
                                           RefusedRow{"Utf8Rtf", R"({\urtf1 a})"},
                                           RefusedRow{"BraceOnly", "{"},
                                           RefusedRow{"PngHeader", "\x89PNG\r\n\x1a\n"}),
                         RowName{});

struct TruncatedRow
{
    const char* name;
    std::string bytes;
    std::string text;

    friend std::ostream& operator<<(std::ostream& out, const TruncatedRow& row)
    {
        return out << row.name;
    }
};

class RtfTruncated : public ::testing::TestWithParam<TruncatedRow>
{
};

TEST_P(RtfTruncated, KeepTheTextReadSoFar)
{
    const RtfText result = ReadRtfText(GetParam().bytes);
    EXPECT_EQ(result.problem, RtfProblem::Truncated);
    EXPECT_EQ(result.text, GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, RtfTruncated,
    ::testing::Values(TruncatedRow{"HeaderOnly", R"({\rtf)", ""},
                      TruncatedRow{"OpenGroups", R"({\rtf1 a{\b b{\i c)", "abc"},
                      TruncatedRow{"BinaryPastTheEnd", R"({\rtf1 a\bin99 bc)", "a"},
                      TruncatedRow{"HugeBinaryLength", R"({\rtf1 a\bin99999999999999999 bc)", "a"},
                      TruncatedRow{"BackslashAtEnd", "{\\rtf1 a\\", "a"},
                      TruncatedRow{"HalfHexEscape", R"({\rtf1 a\'e)", "a"},
                      TruncatedRow{"LeadByteAtEnd", R"({\rtf1\ansicpg936 a\'c4)", "a\uFFFD"},
                      TruncatedRow{"UnicodeFallbackAtEnd", R"({\rtf1 a\uc5\u233)", "aé"}),
    RowName{});

TEST(RtfHostile, MillionNestedGroupsKeepTheirText)
{
    // A million balanced levels must read without any problem and keep the text from every level.
    const std::size_t depth = 1'000'000;
    const std::string document =
        "{\\rtf1 a" + std::string(depth, '{') + "b" + std::string(depth, '}') + "c}";
    const RtfText result = ReadRtfText(document);
    EXPECT_EQ(result.problem, RtfProblem::None);
    EXPECT_EQ(result.text, "abc");
}

TEST(RtfHostile, MillionUnclosedGroupsAreTruncated)
{
    // Unclosed groups are reported as Truncated, with all of their text kept.
    const std::string document = "{\\rtf1 a" + std::string(1'000'000, '{') + "b";
    const RtfText result = ReadRtfText(document);
    EXPECT_EQ(result.problem, RtfProblem::Truncated);
    EXPECT_EQ(result.text, "ab");
}

TEST(RtfHostile, GroupsBelowTheKeptDepthStillRestoreTheirState)
{
    // Past the depth whose state is kept, a hidden group must not hide the
    // text after the deep part closes again.
    const std::size_t depth = 10'000;
    // The hidden groups must drop x and y, giving "az" at a depth of 10,000.
    const std::string document =
        "{\\rtf1 a" + std::string(depth, '{') + "{\\v x}" + std::string(depth, '}') + "{\\v y}z}";
    EXPECT_EQ(ReadRtfText(document).text, "az");
}

TEST(RtfProblems, HaveFrenchDescriptions)
{
    // No problem gives an empty description.
    EXPECT_EQ(errors::DescribeRtfProblem(RtfProblem::None), "");
    EXPECT_EQ(errors::DescribeRtfProblem(RtfProblem::NotRtf),
              "Ce fichier n’est pas un document RTF.");
    EXPECT_EQ(errors::DescribeRtfProblem(RtfProblem::Truncated),
              "Le document RTF est incomplet : seul son début a pu être lu.");
}

} // namespace
} // namespace ombrelis::sources
