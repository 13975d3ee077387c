/*
 * Pins down the hidden-message codec. EncodeMessage appends a message to a cover text as invisible
 * characters, and DecodeMessage reads it back. HasPayloadChars, RemovePayloadChars and
 * PayloadStart find or strip those characters, while MaxHiddenMessageSize and CountCodePoints give
 * sizes. The rows show the payload as base64 of the message, with each digit and the padding
 * carried by a code point in U+E0100 to U+E01EF, four bytes in UTF-8; other code points of that
 * block count as payload but carry no digit. Line breaks of any style travel as a token and come
 * back as line feeds.
 */
#include "CodecTestSupport.h"
#include "RowName.h"
#include "codec/Codec.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace ombrelis::codec {
namespace {

using testing::Payload;
using testing::Utf8;

// ---- The worked example, byte for byte ------------------------------------

TEST(CodecWorkedExample, CarrierIsCoverFollowedByFourPayloadCharacters)
{
    const std::string carrier = EncodeMessage("Lorem ipsum", "abc");

    // Eleven cover bytes are followed by four payload characters. "abc" is three bytes, which
    // base64 writes as four digits with no padding.
    EXPECT_EQ(carrier, "Lorem ipsum"
                       "\xF3\xA0\x85\x99"
                       "\xF3\xA0\x85\x97"
                       "\xF3\xA0\x85\x8A"
                       "\xF3\xA0\x85\xAA");
    // 27 = 11 + 4 × 4 bytes, while the code-point count is 11 + 4 = 15.
    EXPECT_EQ(carrier.size(), 27u);
    EXPECT_EQ(CountCodePoints(carrier), 15);
}

TEST(CodecWorkedExample, CarrierDecodesDetectsAndStrips)
{
    const std::string carrier = EncodeMessage("Lorem ipsum", "abc");

    EXPECT_EQ(DecodeMessage(carrier), "abc");
    EXPECT_TRUE(HasPayloadChars(carrier));
    EXPECT_EQ(RemovePayloadChars(carrier), "Lorem ipsum");
    // PayloadStart is the byte offset of the first payload character, here just past the 11-byte
    // cover.
    EXPECT_EQ(PayloadStart(carrier), 11u);
}

// ---- Encoding ----------------------------------------------------------------

struct EncodeRow
{
    std::string name;
    std::string cover;
    std::string message;
    std::string expectedCarrier;

    // Shows the row by name in test listings.
    friend void PrintTo(const EncodeRow& row, std::ostream* out) { *out << row.name; }
};

class EncodeMessageTest : public ::testing::TestWithParam<EncodeRow>
{
};

TEST_P(EncodeMessageTest, BuildsExpectedCarrier)
{
    const EncodeRow& row = GetParam();
    EXPECT_EQ(EncodeMessage(row.cover, row.message), row.expectedCarrier);
}

// CR LF, a lone CR and a lone LF all give the same payload, a single line-break token, while LF
// followed by CR makes two breaks. The cover's own line endings are copied untouched, and an empty
// message returns the cover with no payload at all.
INSTANTIATE_TEST_SUITE_P(
    Rows, EncodeMessageTest,
    ::testing::Values(
        EncodeRow{"WorkedExample", "Lorem ipsum", "abc", "Lorem ipsum" + Payload("YWJj")},
        EncodeRow{"EmptyMessageReturnsCover", "Lorem ipsum", "", "Lorem ipsum"},
        EncodeRow{"EmptyCoverGivesPayloadAlone", "", "abc", Payload("YWJj")},
        EncodeRow{"BothEmpty", "", "", ""},
        EncodeRow{"CrLfIsOneToken", "", "a\r\nb", Payload("YTxMRj5i")},
        EncodeRow{"LoneCrIsOneToken", "", "a\rb", Payload("YTxMRj5i")},
        EncodeRow{"LoneLfIsOneToken", "", "a\nb", Payload("YTxMRj5i")},
        EncodeRow{"LfCrIsTwoTokens", "", "a\n\rb", Payload("YTxMRj48TEY+Yg==")},
        EncodeRow{"CrThenCrLfIsTwoTokens", "", "\r\r\n", Payload("PExGPjxMRj4=")},
        EncodeRow{"AccentedLetterEndsInPadding", "", "\xC3\xA9", Payload("w6k=")},
        EncodeRow{"NonBmpCharacter", "", "\xF0\x9F\x98\x80", Payload("8J+YgA==")},
        EncodeRow{"CoverLineEndingsLeftAlone", "a\r\nb\r", "a", "a\r\nb\r" + Payload("YQ==")}),
    RowName{});

TEST(EncodeMessageSizes, CrLfMessageGivesEightPayloadCharacters)
{
    // Eight digits with no padding encode 6 bytes. a and b take two of them, which leaves four
    // bytes for the single line-break token.
    const std::string carrier = EncodeMessage("", "a\r\nb");
    EXPECT_EQ(CountCodePoints(carrier), 8);
}

TEST(EncodeMessageSizes, AccentedLetterGivesFourCharactersEndingInPadding)
{
    // Two bytes need three digits plus one padding digit, and the rows show the padding digit is
    // U+E013D.
    const std::string carrier = EncodeMessage("", "\xC3\xA9");
    EXPECT_EQ(CountCodePoints(carrier), 4);
    EXPECT_TRUE(carrier.ends_with(Utf8(0xE013D)));
}

// ---- Decoding ----------------------------------------------------------------

struct DecodeRow
{
    std::string name;
    std::string text;
    std::string expectedMessage;

    // Shows the row by name in test listings.
    friend void PrintTo(const DecodeRow& row, std::ostream* out) { *out << row.name; }
};

class DecodeMessageTest : public ::testing::TestWithParam<DecodeRow>
{
};

TEST_P(DecodeMessageTest, RevealsExpectedMessage)
{
    const DecodeRow& row = GetParam();
    EXPECT_EQ(DecodeMessage(row.text), row.expectedMessage);
}

// Short name for the text that each invalid stretch of decoded bytes turns into.
const std::string kR = testing::kReplacement;

// Decoding accepts missing padding and drops a lone trailing digit. It stops at the first padding
// digit and skips anything that is not a base64 digit: other text inside or after the run, and
// block code points without a digit. Lowercase <lf> is not the line-break token. Invalid UTF-8 in
// the decoded bytes yields one replacement per maximal subpart. A truncated sequence gives one, an
// overlong form two, a surrogate three, and a value above U+10FFFF four.
INSTANTIATE_TEST_SUITE_P(
    Rows, DecodeMessageTest,
    ::testing::Values(
        DecodeRow{"EmptyText", "", ""}, DecodeRow{"CoverWithoutPayload", "Lorem ipsum", ""},
        DecodeRow{"PayloadAlone", Payload("YWJj"), "abc"},
        DecodeRow{"TokenBecomesLineFeed", Payload("YTxMRj5i"), "a\nb"},
        DecodeRow{"LowerCaseTokenStays", Payload("YTxsZj5i"), "a<lf>b"},
        DecodeRow{"MissingPaddingOneByte", Payload("YQ"), "a"},
        DecodeRow{"MissingPaddingTwoBytes", Payload("YWI"), "ab"},
        DecodeRow{"LoneTrailingDigitDropped", Payload("YWJjZ"), "abc"},
        DecodeRow{"PaddingEndsTheData", Payload("YQ==YWJj"), "a"},
        DecodeRow{"TrailingLineFeedIgnored", "Lorem" + Payload("YWJj") + "\n", "abc"},
        DecodeRow{"TrailingSignatureIgnored", "Lorem" + Payload("YWJj") + "\r\n-- \r\nJean Dupont",
                  "abc"},
        DecodeRow{"TextAfterPaddingIgnored", Payload("YWI=") + "\n" + Payload("YQ=="), "ab"},
        DecodeRow{"OtherCharactersInsideRunSkipped", Payload("YW") + "x\xC3\xA9" + Payload("Jj"),
                  "abc"},
        DecodeRow{"NonDigitPayloadCharactersSkipped",
                  Payload("YW") + Utf8(0xE0100) + Utf8(0xE01EF) + Utf8(0xE0140) + Payload("Jj"),
                  "abc"},
        DecodeRow{"NeighboursOfBlockSkipped",
                  Payload("YW") + Utf8(0xE00FF) + Utf8(0xE01F0) + Payload("Jj"), "abc"},
        DecodeRow{"InvalidByteAfterPayloadStartSkipped", Payload("YW") + "\xFF\xF3" + Payload("Jj"),
                  "abc"},
        DecodeRow{"StrayByteBecomesReplacement", Payload("/w=="), kR},
        DecodeRow{"TruncatedSequenceIsOneReplacement", Payload("4oJB"), kR + "A"},
        DecodeRow{"SurrogateIsThreeReplacements", Payload("7aCA"), kR + kR + kR},
        DecodeRow{"OverlongIsTwoReplacements", Payload("wK8="), kR + kR},
        DecodeRow{"AboveUnicodeIsFourReplacements", Payload("9JCAgA=="), kR + kR + kR + kR},
        // The example of maximal subparts given with Unicode's Table 3-8.
        DecodeRow{"MaximalSubparts", Payload("YfGAgOGAwmKAY4C/ZA=="),
                  "a" + kR + kR + kR + "b" + kR + "c" + kR + kR + "d"}),
    RowName{});

TEST(DecodeMessageCover, CoverAlreadyHoldingPayloadHidesTheNewMessage)
{
    const std::string previousCarrier = EncodeMessage("Lorem", "a");
    // Encoding keeps the earlier payload, so the carrier holds two runs and decoding starts at the
    // first one. Its padding ends the data after "a", as in the PaddingEndsTheData row, and
    // PayloadStart points just past "Lorem".
    const std::string carrier = EncodeMessage(previousCarrier, "abc");

    EXPECT_EQ(carrier, previousCarrier + Payload("YWJj"));
    EXPECT_NE(DecodeMessage(carrier), "abc");
    EXPECT_EQ(DecodeMessage(carrier), "a");
    EXPECT_EQ(PayloadStart(carrier), 5u);
    // Stripping removes both runs, not only the newer one.
    EXPECT_EQ(RemovePayloadChars(carrier), "Lorem");
}

// ---- Line endings survive the trip ---------------------------------------------

struct LineEndingRow
{
    std::string name;
    std::string message;
    std::string expectedMessage;

    // Shows the row by name in test listings.
    friend void PrintTo(const LineEndingRow& row, std::ostream* out) { *out << row.name; }
};

class LineEndingRoundTripTest : public ::testing::TestWithParam<LineEndingRow>
{
};

TEST_P(LineEndingRoundTripTest, ComesBackWithLineFeeds)
{
    const LineEndingRow& row = GetParam();
    // A fixed cover around each message checks that encoding then decoding turns every break into
    // LF.
    EXPECT_EQ(DecodeMessage(EncodeMessage("Lorem ipsum dolor", row.message)), row.expectedMessage);
}

// MixedEndings shows that LF then CR counts as two breaks, giving the empty line between 4 and 5.
// A typed <LF> in the message also comes back as a line feed.
INSTANTIATE_TEST_SUITE_P(
    Rows, LineEndingRoundTripTest,
    ::testing::Values(LineEndingRow{"Cr", "un\rdeux", "un\ndeux"},
                      LineEndingRow{"Lf", "un\ndeux", "un\ndeux"},
                      LineEndingRow{"CrLf", "un\r\ndeux", "un\ndeux"},
                      LineEndingRow{"MixedEndings", "1\r2\n3\r\n4\n\r5", "1\n2\n3\n4\n\n5"},
                      LineEndingRow{"TrailingLineBreakKept", "fin\r\n", "fin\n"},
                      LineEndingRow{"OnlyLineBreak", "\r", "\n"},
                      LineEndingRow{"TypedTokenBecomesLineBreak", "avant<LF>apres", "avant\napres"},
                      LineEndingRow{"AccentsAndEmojiUntouched",
                                    "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80",
                                    "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80"}),
    RowName{});

// ---- Capacity ----------------------------------------------------------------

struct CapacityRow
{
    std::string name;
    std::int64_t coverLength;
    std::int64_t expectedCapacity;

    // Shows the row by name in test listings.
    friend void PrintTo(const CapacityRow& row, std::ostream* out) { *out << row.name; }
};

class MaxHiddenMessageSizeTest : public ::testing::TestWithParam<CapacityRow>
{
};

TEST_P(MaxHiddenMessageSizeTest, IsThreeQuartersRoundedDown)
{
    const CapacityRow& row = GetParam();
    EXPECT_EQ(MaxHiddenMessageSize(row.coverLength), row.expectedCapacity);
}

// Capacity is three quarters of the cover length rounded down, for example 7 × 3 / 4 = 5.25 gives
// 5. The trillion row needs values beyond the 32-bit range, and a negative length gives 0.
INSTANTIATE_TEST_SUITE_P(
    Rows, MaxHiddenMessageSizeTest,
    ::testing::Values(CapacityRow{"Zero", 0, 0}, CapacityRow{"One", 1, 0}, CapacityRow{"Two", 2, 1},
                      CapacityRow{"Three", 3, 2}, CapacityRow{"Four", 4, 3},
                      CapacityRow{"Five", 5, 3}, CapacityRow{"Seven", 7, 5},
                      CapacityRow{"Hundred", 100, 75},
                      CapacityRow{"Trillion", 1'000'000'000'001, 750'000'000'000},
                      CapacityRow{"NegativeIsZero", -8, 0}),
    RowName{});

// ---- Block bounds: detection, stripping and the start of decoding ------------

struct BoundRow
{
    std::string name;
    char32_t codePoint;
    bool isPayload;

    // Shows the row by name in test listings.
    friend void PrintTo(const BoundRow& row, std::ostream* out) { *out << row.name; }
};

class PayloadBlockBoundsTest : public ::testing::TestWithParam<BoundRow>
{
};

TEST_P(PayloadBlockBoundsTest, DetectStripAndStartAgree)
{
    const BoundRow& row = GetParam();
    // The code point sits at byte offset 2, after "ab". So PayloadStart is 2 when it counts as
    // payload, and the text's full size when there is none.
    const std::string text = "ab" + Utf8(row.codePoint) + "cd";

    EXPECT_EQ(HasPayloadChars(text), row.isPayload);
    EXPECT_EQ(RemovePayloadChars(text), row.isPayload ? "abcd" : text);
    EXPECT_EQ(PayloadStart(text), row.isPayload ? 2u : text.size());
}

TEST_P(PayloadBlockBoundsTest, BoundaryCharacterBeforePayloadLeavesMessageIntact)
{
    const BoundRow& row = GetParam();
    // None of these rows carries a base64 digit: inside the payload run they are
    // skipped, before it they belong to the cover.
    const std::string text = "x" + Utf8(row.codePoint) + Payload("YWJj");

    // Outside the block, the boundary character belongs to the cover, so the payload starts after
    // its bytes.
    EXPECT_EQ(PayloadStart(text), row.isPayload ? 1u : 1u + Utf8(row.codePoint).size());
    EXPECT_EQ(DecodeMessage(text), "abc");
}

// The block runs from U+E0100 to U+E01EF inclusive. Its two neighbours and the ordinary variation
// selector U+FE0F are not payload.
INSTANTIATE_TEST_SUITE_P(Rows, PayloadBlockBoundsTest,
                         ::testing::Values(BoundRow{"BelowBlock", 0xE00FF, false},
                                           BoundRow{"FirstOfBlock", 0xE0100, true},
                                           BoundRow{"UpperHalf", 0xE0180, true},
                                           BoundRow{"LastOfBlock", 0xE01EF, true},
                                           BoundRow{"AboveBlock", 0xE01F0, false},
                                           BoundRow{"BasicVariationSelector", 0xFE0F, false}),
                         RowName{});

// U+E013D is the padding digit. Placed right after "x", it comes before the digits of YWJj, so an
// empty result rules out decoding that skipped it.
TEST(PayloadBlockBounds, DecodingBeginsAtThePaddingDigitWhenItComesFirst)
{
    // The padding digit ends the data, so an early one shows where decoding began.
    EXPECT_EQ(DecodeMessage("x" + Utf8(0xE013D) + Payload("YWJj")), "");
}

// ---- Detection and stripping -----------------------------------------------------

struct StripRow
{
    std::string name;
    std::string text;
    std::string expectedText;

    // Shows the row by name in test listings.
    friend void PrintTo(const StripRow& row, std::ostream* out) { *out << row.name; }
};

class RemoveInvisibleUnicodeTest : public ::testing::TestWithParam<StripRow>
{
};

TEST_P(RemoveInvisibleUnicodeTest, RemovesEveryPayloadCharacter)
{
    const StripRow& row = GetParam();
    const std::string stripped = RemovePayloadChars(row.text);

    EXPECT_EQ(stripped, row.expectedText);
    // Checked apart from the expected text: whatever is left must hold no payload character.
    EXPECT_FALSE(HasPayloadChars(stripped));
}

// Invalid bytes outside the payload stay. When removing a payload character would join the bytes
// on either side into a new one, those bytes go too, repeatedly for nested seams, so the last row
// ends empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, RemoveInvisibleUnicodeTest,
    ::testing::Values(
        StripRow{"EmptyText", "", ""},
        StripRow{"NothingHidden", "Lorem\r\nipsum", "Lorem\r\nipsum"},
        StripRow{"TrailingPayload", "Lorem" + Payload("YWJj"), "Lorem"},
        StripRow{"PayloadEverywhere", Payload("YQ") + "a" + Payload("=") + "b\n" + Utf8(0xE01EF),
                 "ab\n"},
        StripRow{"OtherVariationSelectorsStay", "\xE2\x9D\xA4\xEF\xB8\x8F",
                 "\xE2\x9D\xA4\xEF\xB8\x8F"},
        StripRow{"InvalidBytesStay", "\xF3\xA0" + Payload("Q") + "zz", "\xF3\xA0zz"},
        // Removing U+E0141 would glue F3 A0 and 84 80 into U+E0100.
        StripRow{"SeamThatWouldFormPayloadIsRemoved", "a\xF3\xA0" + Payload("A") + "\x84\x80z",
                 "az"},
        StripRow{"NestedSeamsAreRemoved",
                 "\xF3\xA0\x84" + std::string("\xF3") + Payload("A") + "\xA0\x84\x80\x80", ""}),
    RowName{});

TEST(HasPayloadChars, EmptyTextHoldsNone)
{
    EXPECT_FALSE(HasPayloadChars(""));
    // With no payload, PayloadStart is the text size, which is 0 here.
    EXPECT_EQ(PayloadStart(""), 0u);
}

TEST(HasPayloadChars, TruncatedPayloadCharacterIsNotOne)
{
    // Only three of the four bytes are present, so this is invalid UTF-8 rather than a payload
    // character, and decoding finds nothing.
    EXPECT_FALSE(HasPayloadChars("abc\xF3\xA0\x85"));
    EXPECT_EQ(DecodeMessage("abc\xF3\xA0\x85"), "");
}

// ---- Counting code points -----------------------------------------------------------

struct CountRow
{
    std::string name;
    std::string text;
    std::int64_t expectedCount;

    // Shows the row by name in test listings.
    friend void PrintTo(const CountRow& row, std::ostream* out) { *out << row.name; }
};

class CountCodePointsTest : public ::testing::TestWithParam<CountRow>
{
};

TEST_P(CountCodePointsTest, CountsCharactersNotBytes)
{
    const CountRow& row = GetParam();
    EXPECT_EQ(CountCodePoints(row.text), row.expectedCount);
}

// A complete sequence counts once, and each byte of an invalid or truncated sequence counts on its
// own. So "\xE2\x82" then "a" is 3, and the three surrogate bytes are 3.
INSTANTIATE_TEST_SUITE_P(
    Rows, CountCodePointsTest,
    ::testing::Values(CountRow{"Empty", "", 0}, CountRow{"Ascii", "Lorem ipsum", 11},
                      CountRow{"LongAscii", std::string(1000, 'x') + "y", 1001},
                      CountRow{"TwoByteCharacters", "\xC3\xA9t\xC3\xA9", 3},
                      CountRow{"ThreeAndFourByteCharacters", "\xE2\x82\xAC\xF0\x9F\x98\x80", 2},
                      CountRow{"AsciiAfterAccent", "\xC3\xA9" + std::string(20, 'a'), 21},
                      CountRow{"StrayByte",
                               "a\xFF"
                               "b",
                               3},
                      CountRow{"EachBadByteCountsOne",
                               "\xE2\x82"
                               "a",
                               3},
                      CountRow{"TruncatedAtEnd", "a\xF0\x9F\x98", 4},
                      CountRow{"SurrogateBytes", "\xED\xA0\x80", 3}),
    RowName{});

} // namespace
} // namespace ombrelis::codec
