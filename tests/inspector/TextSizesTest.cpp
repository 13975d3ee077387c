/*
 * Checks the sizes that Inspect reports for a text (code points, UTF-8 bytes, UTF-16 units,
 * graphemes, X weighted length and SMS segments) against hand-worked rows. It then checks the
 * grapheme count against ICU's character break iterator. Each row's name reaches gtest through
 * PrintTo and the RowName{} generator, so a failure names the case instead of printing raw bytes.
 * The grapheme suite also feeds each text to an Inspector in two Append calls, cut at every byte,
 * so the count must not depend on where a chunk ends.
 */
#include "ForeignFormats.h"
#include "RowName.h"
#include "inspector/Inspector.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <string>
#include <unicode/ubrk.h>
#include <unicode/ustring.h>
#include <vector>

namespace ombrelis::inspector {
namespace {

using testing::kFlagEngland;
using testing::Utf8;

// Concatenates piece the given number of times; a count of zero or less gives an empty string.
std::string Repeat(const std::string& piece, int times)
{
    std::string out;
    for (int i = 0; i < times; ++i) {
        out += piece;
    }
    return out;
}

// ---- The same text on each platform ----------------------------------------

struct SizesRow
{
    std::string name;
    std::string text;
    TextSizes expected;

    friend void PrintTo(const SizesRow& row, std::ostream* out) { *out << row.name; }
};

class TextSizesTest : public ::testing::TestWithParam<SizesRow>
{
};

TEST_P(TextSizesTest, CountsAsEachPlatformDoes)
{
    const SizesRow& row = GetParam();
    const TextSizes sizes = Inspect(row.text).sizes;

    EXPECT_EQ(sizes.codePoints, row.expected.codePoints);
    EXPECT_EQ(sizes.utf8Bytes, row.expected.utf8Bytes);
    EXPECT_EQ(sizes.utf16Units, row.expected.utf16Units);
    EXPECT_EQ(sizes.graphemes, row.expected.graphemes);
    EXPECT_EQ(sizes.xWeighted, row.expected.xWeighted);
    EXPECT_EQ(sizes.smsSegments, row.expected.smsSegments);
}

const std::string kLink = "https://example.com/a/very/long/path";
// "Voir " and " ici" add 5 + 4 = 9 units around the link, and the weighted column expects 32, so X
// counts this link as 32 − 9 = 23.
const auto kLinkLength = static_cast<std::int64_t>(kLink.size());
// Two UTF-8 bytes and one UTF-16 unit each, so 71 of them make 142 bytes and one unit more than a
// single 70-unit UCS-2 segment holds.
const std::string kZhe = "\u0436";
// Three emoji joined by two zero-width joiners make 4 + 3 + 4 + 3 + 4 = 18 UTF-8 bytes and 2 + 1 +
// 2 + 1 + 2 = 8 UTF-16 units, yet they form one grapheme.
const std::string kFamily =
    Utf8(0x1F468) + Utf8(0x200D) + Utf8(0x1F469) + Utf8(0x200D) + Utf8(0x1F467);
// In the euro row, the euro sign adds 2 bytes (19) and weighs 2 in X (18). Eighty two-septet
// braces plus a letter make 161 septets, which needs two segments. In the pair row, 66 units
// followed by the 2-unit emoji would pass a 67-unit part, so the emoji opens the second part and
// the 134 units need three. The emoji and each selector weigh 2, making 8. The malformed row is
// two literals so that the escape stops after FF; that byte counts once and weighs 2.
std::vector<SizesRow> SizesRows()
{
    // {code points, UTF-8 bytes, UTF-16 units, graphemes, X weighted, SMS segments}
    return {
        {"Empty", "", {0, 0, 0, 0, 0, 1}},
        {"Ascii", "Hello, world!", {13, 13, 13, 13, 13, 1}},
        {"GsmExtensionTakesTwoSeptets",
         "Prix: 5 " + Utf8(0x20AC) + " [promo]",
         {17, 19, 17, 17, 18, 1}},
        {"GsmOneSegmentFull", std::string(160, 'a'), {160, 160, 160, 160, 160, 1}},
        {"GsmTwoSegments", std::string(161, 'a'), {161, 161, 161, 161, 161, 2}},
        {"GsmExtensionsOverflow", std::string(80, '{') + "a", {81, 81, 81, 81, 81, 2}},
        {"Ucs2TwoSegments", Repeat(kZhe, 71), {71, 142, 71, 71, 71, 2}},
        {"Ucs2PairNeverSplit",
         Repeat(kZhe, 66) + Utf8(0x1F600) + Repeat(kZhe, 66),
         {133, 268, 134, 133, 134, 3}},
        {"FamilyIsOneEmoji", kFamily, {5, 18, 8, 1, 2, 1}},
        {"FlagOfEngland", kFlagEngland, {7, 28, 14, 1, 2, 1}},
        {"Keycap", "1" + Utf8(0xFE0F) + Utf8(0x20E3), {3, 7, 3, 1, 2, 1}},
        {"SelectorsHiddenAfterEmoji",
         Utf8(0x1F600) + Utf8(0xE0100) + Utf8(0xE0101) + Utf8(0xE0102),
         {4, 16, 8, 1, 8, 1}},
        {"LinkCountsTwentyThree",
         "Voir " + kLink + " ici",
         {kLinkLength + 9, kLinkLength + 9, kLinkLength + 9, kLinkLength + 9, 32, 1}},
        {"CarriageReturnLineFeed", "a\r\nb", {4, 4, 4, 3, 4, 1}},
        {"HangulJamo", "\u1112\u1161\u11AB", {3, 9, 3, 1, 6, 1}},
        {"MalformedByte",
         "a\xFF"
         "b",
         {3, 3, 3, 3, 4, 1}},
        {"FrenchPunctuationWeighsOne", "l\u2019\u00E9t\u00E9 \u2014 oui", {11, 17, 11, 11, 11, 1}},
    };
}

INSTANTIATE_TEST_SUITE_P(Platforms, TextSizesTest, ::testing::ValuesIn(SizesRows()), RowName{});

// ---- Graphemes against ICU's own break iterator -----------------------------

std::int64_t IcuGraphemes(const std::string& text)
{
    // The break iterator works on UTF-16, and UTF-16 never needs more units than UTF-8 has bytes,
    // so size + 1 leaves room for the terminator.
    UErrorCode status = U_ZERO_ERROR;
    std::vector<UChar> utf16(text.size() + 1);
    int32_t length = 0;
    u_strFromUTF8(utf16.data(), static_cast<int32_t>(utf16.size()), &length, text.data(),
                  static_cast<int32_t>(text.size()), &status);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    std::unique_ptr<UBreakIterator, decltype(&ubrk_close)> breaks(
        ubrk_open(UBRK_CHARACTER, "", utf16.data(), length, &status), &ubrk_close);
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    std::int64_t count = 0;
    // Each boundary after the first closes one grapheme, so the count is the number of ubrk_next
    // calls before UBRK_DONE; an empty text gives 0.
    for (int32_t at = ubrk_first(breaks.get()); ubrk_next(breaks.get()) != UBRK_DONE;) {
        ++count;
        (void)at;
    }
    return count;
}

struct GraphemeRow
{
    std::string name;
    std::string text;

    friend void PrintTo(const GraphemeRow& row, std::ostream* out) { *out << row.name; }
};

class GraphemeTest : public ::testing::TestWithParam<GraphemeRow>
{
};

TEST_P(GraphemeTest, AgreesWithIcuWholeAndCutAnywhere)
{
    const GraphemeRow& row = GetParam();
    const std::int64_t expected = IcuGraphemes(row.text);

    EXPECT_EQ(Inspect(row.text).sizes.graphemes, expected);
    // Cuts run over every byte from 0 to the full size, so the first and last cuts leave an empty
    // chunk on one side, and most cuts fall inside a UTF-8 sequence or a grapheme.
    for (std::size_t cut = 0; cut <= row.text.size(); ++cut) {
        Inspector inspector;
        inspector.Append(std::string_view(row.text).substr(0, cut));
        inspector.Append(std::string_view(row.text).substr(cut));
        EXPECT_EQ(inspector.Finish().sizes.graphemes, expected) << "cut at " << cut;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, GraphemeTest,
    ::testing::Values(
        GraphemeRow{"Latin", "Bonjour, le monde"},
        GraphemeRow{"CombiningAccents", "e\u0301te\u0301\u0327"},
        GraphemeRow{"Family", "a" + kFamily + "b"},
        GraphemeRow{"FlagsInARow",
                    Utf8(0x1F1EB) + Utf8(0x1F1F7) + Utf8(0x1F1E9) + Utf8(0x1F1EA) + Utf8(0x1F1EE)},
        GraphemeRow{"TagFlag", "x" + kFlagEngland + "y"},
        GraphemeRow{"PayloadJoinsTheCharacterBefore",
                    "Lorem" + Utf8(0xE0141) + Utf8(0xE0142) + Utf8(0xE0143)},
        GraphemeRow{"Devanagari", "\u0915\u094D\u0937\u093F \u0928\u092E\u0938\u094D\u0924\u0947"},
        GraphemeRow{"HangulSyllablesAndJamo", "\uD55C\u1112\u1161\u11AB\u1100\u1100\u1161"},
        GraphemeRow{"ControlsAndLineBreaks", "a\r\n\r\rb\n\t" + Utf8(0x0301)},
        GraphemeRow{"JoinerWithoutEmoji", "a" + Utf8(0x200D) + Utf8(0x1F600) + Utf8(0x200D) + "b"},
        GraphemeRow{"SkinToneAndHair", Utf8(0x1F468) + Utf8(0x1F3FD) + Utf8(0x200D) +
                                           Utf8(0x1F9B0) + Utf8(0x1F44D) + Utf8(0x1F3FF)},
        GraphemeRow{"ThaiSpacingMark", "\u0E01\u0E33\u0E19\u0E49\u0E33"},
        GraphemeRow{"PrependCharacter", "\u0600\u0661 \u0D4E\u0D15"}),
    RowName{});

} // namespace
} // namespace ombrelis::inspector
