/*
 * Tests the version text helpers: CompareVersions orders dotted numbers part by part,
 * IsPlausibleVersion accepts only dotted groups of ASCII digits, VersionText joins three numbers,
 * and TrimmedVersionText strips the whitespace around a response body.
 */
#include "about/VersionText.h"

#include "RowName.h"

#include <gtest/gtest.h>

using namespace ombrelis::about;

namespace {

struct CompareRow
{
    const char* name;
    const char16_t* a;
    const char16_t* b;
    int order; // -1 a older, 0 same, 1 a newer
};

class VersionOrder : public ::testing::TestWithParam<CompareRow>
{
};

TEST_P(VersionOrder, ComparesPartByPartAsNumbers)
{
    const CompareRow& row = GetParam();
    const QString a = QString::fromUtf16(row.a);
    const QString b = QString::fromUtf16(row.b);
    EXPECT_EQ(CompareVersions(a, b), row.order);
    // Each row is also checked in reverse, so swapping a and b must negate the order.
    EXPECT_EQ(CompareVersions(b, a), -row.order) << "the order is antisymmetric";
}

// "1.2" equals "1.2.0" because missing parts count as zero, and "1.02" equals "1.2" because
// leading zeros do not count; the huge parts exceed the 32-bit range and must still compare
// correctly.
INSTANTIATE_TEST_SUITE_P(
    Rows, VersionOrder,
    ::testing::Values(CompareRow{"NewerMinor", u"1.3.0", u"1.2.0", 1},
                      CompareRow{"Equal", u"1.2.0", u"1.2.0", 0},
                      CompareRow{"OlderBug", u"1.2.0", u"1.2.1", -1},
                      CompareRow{"TwoDigitPartIsNewer", u"1.10.0", u"1.9.0", 1},
                      CompareRow{"MissingPartIsZero", u"1.2", u"1.2.0", 0},
                      CompareRow{"MissingPartsAreZero", u"2", u"2.0.0.0", 0},
                      CompareRow{"ExtraNonZeroPartIsNewer", u"1.2.0.1", u"1.2", 1},
                      CompareRow{"LeadingZerosDoNotCount", u"1.02.0", u"1.2", 0},
                      CompareRow{"MajorWinsOverMinor", u"2.0", u"1.99.99", 1},
                      CompareRow{"HugePartsDoNotOverflow", u"1.99999999999999", u"1.99999999999998",
                                 1}),
    RowName{});

struct PlausibleRow
{
    const char* name;
    const char16_t* text;
    bool plausible;
};

class VersionPlausibility : public ::testing::TestWithParam<PlausibleRow>
{
};

TEST_P(VersionPlausibility, AcceptsDottedNumbersOnly)
{
    EXPECT_EQ(IsPlausibleVersion(QString::fromUtf16(GetParam().text)), GetParam().plausible);
}

// "1234.456.789.012" is one digit longer than the longest accepted text and is rejected.
// Arabic-Indic digits are Unicode digits but not ASCII, and are rejected too.
INSTANTIATE_TEST_SUITE_P(
    Rows, VersionPlausibility,
    ::testing::Values(
        PlausibleRow{"ThreeParts", u"1.3.0", true}, PlausibleRow{"OnePart", u"2", true},
        PlausibleRow{"LongestAllowed", u"123.456.789.012", true},
        PlausibleRow{"TooLong", u"1234.456.789.012", false}, PlausibleRow{"Empty", u"", false},
        PlausibleRow{"HtmlPage", u"<!DOCTYPE html>", false},
        PlausibleRow{"Letters", u"1.3.0b", false}, PlausibleRow{"LeadingDot", u".1", false},
        PlausibleRow{"TrailingDot", u"1.", false}, PlausibleRow{"DoubleDot", u"1..2", false},
        PlausibleRow{"InnerSpace", u"1. 2", false},
        PlausibleRow{"ArabicIndicDigits", u"\u0661.\u0662", false}),
    RowName{});

TEST(VersionText, JoinsTheThreeNumbers)
{
    EXPECT_EQ(VersionText(1, 2, 0), QStringLiteral("1.2.0"));
    EXPECT_EQ(VersionText(10, 0, 7), QStringLiteral("10.0.7"));
}

TEST(VersionText, TrimsWhiteSpaceAroundTheBody)
{
    EXPECT_EQ(TrimmedVersionText("1.3.0\n"), QStringLiteral("1.3.0"));
    EXPECT_EQ(TrimmedVersionText(" \t1.3.0\r\n"), QStringLiteral("1.3.0"));
    // A body of whitespace only trims to an empty string.
    EXPECT_EQ(TrimmedVersionText("\n"), QString());
}

} // namespace
