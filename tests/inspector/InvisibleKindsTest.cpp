/*
 * Checks how the inspector sorts invisible characters into kinds and which sequences it leaves
 * uncounted as part of the text. It also checks that feeding the text in two pieces, or byte by
 * byte, gives the same results as feeding it whole, and how StripInvisible and InvisibleCleaner
 * remove chosen kinds. Kind rows test single characters between letters, and sequence rows compare
 * the counts with what the cleaner removes. A shared mixed text with malformed bytes drives the
 * streaming and cleaning tests.
 */
#include "ForeignFormats.h"
#include "RowName.h"
#include "inspector/Inspector.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace ombrelis::inspector {
namespace {

using testing::kFlagEngland;
using testing::Utf8;

// ---- Each kind, at the edges of its ranges --------------------------------

struct KindRow
{
    std::string name;
    char32_t codePoint;
    // Empty when the character must be counted under no kind.
    std::optional<Kind> kind;

    friend void PrintTo(const KindRow& row, std::ostream* out) { *out << row.name; }
};

class KindTableTest : public ::testing::TestWithParam<KindRow>
{
};

TEST_P(KindTableTest, CountsTheCharacterUnderItsKindBetweenLetters)
{
    const KindRow& row = GetParam();
    // Letters on both sides leave no sequence to absorb the character, which sits at code point
    // position 1.
    const Report report = Inspect("a" + Utf8(row.codePoint) + "b");

    // Every kind is checked, so a character also counted under a second kind fails.
    for (const Kind kind : kAllKinds) {
        const bool expected = row.kind == kind;
        EXPECT_EQ(report.Of(kind).count, expected ? 1 : 0) << KindId(kind);
        if (expected) {
            EXPECT_EQ(report.Of(kind).firstPositions, std::vector<std::int64_t>{1});
        }
    }
}

// Ranges are tested at their ends: 0xE0100 and 0xE01EF are the first and last supplement
// selectors, and 0xE01F0, just past them, counts as nothing. Visible characters, the no-break
// space and a combining accent also count as nothing.
INSTANTIATE_TEST_SUITE_P(
    Kinds, KindTableTest,
    ::testing::Values(KindRow{"SupplementFirst", 0xE0100, Kind::VariationSelectorSupplement},
                      KindRow{"SupplementLast", 0xE01EF, Kind::VariationSelectorSupplement},
                      KindRow{"AfterSupplementIsNothing", 0xE01F0, std::nullopt},
                      KindRow{"SelectorFE00", 0xFE00, Kind::VariationSelector},
                      KindRow{"SelectorFE0F", 0xFE0F, Kind::VariationSelector},
                      KindRow{"Mongolian180B", 0x180B, Kind::VariationSelector},
                      KindRow{"Mongolian180F", 0x180F, Kind::VariationSelector},
                      KindRow{"ZeroWidthSpace", 0x200B, Kind::ZeroWidth},
                      KindRow{"ZeroWidthNonJoiner", 0x200C, Kind::ZeroWidth},
                      KindRow{"ZeroWidthJoiner", 0x200D, Kind::ZeroWidth},
                      KindRow{"WordJoiner", 0x2060, Kind::ZeroWidth},
                      KindRow{"ByteOrderMarkInside", 0xFEFF, Kind::ZeroWidth},
                      KindRow{"FunctionApplication", 0x2061, Kind::InvisibleOperator},
                      KindRow{"InvisiblePlus", 0x2064, Kind::InvisibleOperator},
                      KindRow{"ArabicLetterMark", 0x061C, Kind::BidiControl},
                      KindRow{"LeftToRightMark", 0x200E, Kind::BidiControl},
                      KindRow{"RightToLeftOverride", 0x202E, Kind::BidiControl},
                      KindRow{"PopDirectionalIsolate", 0x2069, Kind::BidiControl},
                      KindRow{"TagFirst", 0xE0000, Kind::Tag},
                      KindRow{"TagLatinSmallA", 0xE0061, Kind::Tag},
                      KindRow{"CancelTag", 0xE007F, Kind::Tag},
                      KindRow{"SoftHyphen", 0x00AD, Kind::SoftHyphen},
                      KindRow{"CombiningGraphemeJoiner", 0x034F, Kind::Filler},
                      KindRow{"HangulChoseongFiller", 0x115F, Kind::Filler},
                      KindRow{"KhmerVowelInherentAq", 0x17B4, Kind::Filler},
                      KindRow{"MongolianVowelSeparator", 0x180E, Kind::Filler},
                      KindRow{"BrailleBlank", 0x2800, Kind::Filler},
                      KindRow{"HangulFiller", 0x3164, Kind::Filler},
                      KindRow{"HalfwidthHangulFiller", 0xFFA0, Kind::Filler},
                      KindRow{"MusicalSymbolBeginBeam", 0x1D173, Kind::Filler},
                      KindRow{"MusicalSymbolEndPhrase", 0x1D17A, Kind::Filler},
                      KindRow{"ArabicNumberSignIsFormat", 0x0600, Kind::OtherFormat},
                      KindRow{"InterlinearAnchorIsFormat", 0xFFF9, Kind::OtherFormat},
                      KindRow{"ShorthandFormatIsFormat", 0x1BCA0, Kind::OtherFormat},
                      KindRow{"LetterShows", U'é', std::nullopt},
                      KindRow{"NoBreakSpaceShows", 0x00A0, std::nullopt},
                      KindRow{"CombiningAcuteShows", 0x0301, std::nullopt}),
    RowName{});

// ---- Sequences that are part of the text ----------------------------------

struct SequenceRow
{
    std::string name;
    std::string text;
    // Invisible characters counted, of every kind.
    std::int64_t hidden;

    friend void PrintTo(const SequenceRow& row, std::ostream* out) { *out << row.name; }
};

class SequenceTest : public ::testing::TestWithParam<SequenceRow>
{
};

TEST_P(SequenceTest, CountsOnlyWhatIsNotPartOfTheText)
{
    const SequenceRow& row = GetParam();

    EXPECT_EQ(Inspect(row.text).HiddenCount(), row.hidden);
    // What is part of the text survives the cleaner; the rest goes.
    const std::string cleaned = StripInvisible(row.text, AllKindsSet());
    EXPECT_EQ(Inspect(cleaned).HiddenCount(), 0);
    // Bytes must be removed exactly when something was counted as hidden; the number of bytes
    // removed is not compared.
    EXPECT_EQ(row.text.size() - cleaned.size() == 0, row.hidden == 0);
}

// A selector after an emoji belongs to it, but a second one, or one after a letter, is counted. A
// joiner counts unless it links emoji or sits where the script uses it, as in Persian and
// Devanagari. Tags count unless they complete a flag with its cancel tag, so two tags without a
// cancel count 2. A leading byte order mark is kept, but a second one counts.
INSTANTIATE_TEST_SUITE_P(
    Sequences, SequenceTest,
    ::testing::Values(
        SequenceRow{"HeartWithEmojiPresentation", "I " + Utf8(0x2764) + Utf8(0xFE0F) + " you", 0},
        SequenceRow{"HeartWithTextPresentation", Utf8(0x2764) + Utf8(0xFE0E), 0},
        SequenceRow{"Keycap", "1" + Utf8(0xFE0F) + Utf8(0x20E3), 0},
        SequenceRow{"SelectorAfterLetter", "a" + Utf8(0xFE0F), 1},
        SequenceRow{"TwoSelectorsAfterEmoji", Utf8(0x2764) + Utf8(0xFE0F) + Utf8(0xFE0F), 1},
        SequenceRow{"Family",
                    Utf8(0x1F468) + Utf8(0x200D) + Utf8(0x1F469) + Utf8(0x200D) + Utf8(0x1F467), 0},
        SequenceRow{"CoupleWithHeart",
                    Utf8(0x1F469) + Utf8(0x200D) + Utf8(0x2764) + Utf8(0xFE0F) + Utf8(0x200D) +
                        Utf8(0x1F468),
                    0},
        SequenceRow{"JoinerAfterSkinTone",
                    Utf8(0x1F468) + Utf8(0x1F3FD) + Utf8(0x200D) + Utf8(0x1F9B0), 0},
        SequenceRow{"JoinerBetweenEmojiAndLetter", Utf8(0x1F468) + Utf8(0x200D) + "a", 1},
        SequenceRow{"JoinerAtTheEnd", Utf8(0x1F468) + Utf8(0x200D), 1},
        SequenceRow{"FlagOfEngland", "Go " + kFlagEngland + "!", 0},
        SequenceRow{"FlagTagsWithoutCancel", Utf8(0x1F3F4) + Utf8(0xE0067) + Utf8(0xE0062) + "x",
                    2},
        SequenceRow{"TagsWithoutFlag", "x" + Utf8(0xE0067) + Utf8(0xE0062) + Utf8(0xE007F), 3},
        SequenceRow{"PersianNonJoiner",
                    "\u0645\u06CC" + Utf8(0x200C) + "\u062E\u0648\u0627\u0647\u0645", 0},
        SequenceRow{"DevanagariJoinerAfterVirama", "\u0915\u094D" + Utf8(0x200D) + "\u0937", 0},
        SequenceRow{"LatinNonJoiner", "Auf" + Utf8(0x200C) + "lage", 1},
        SequenceRow{"CyrillicJoiner", "\u0434" + Utf8(0x200D) + "\u0430", 1},
        SequenceRow{"JoinerBetweenPersianAndLatin", "\u0645" + Utf8(0x200C) + "a", 1},
        SequenceRow{"LeadingByteOrderMark", Utf8(0xFEFF) + "text", 0},
        SequenceRow{"SecondByteOrderMark", Utf8(0xFEFF) + Utf8(0xFEFF) + "text", 1}),
    RowName{});

// ---- Streaming -------------------------------------------------------------

const std::string kMixedText =
    Utf8(0xFEFF) + "Bonjour " + Utf8(0x2764) + Utf8(0xFE0F) + " \xFF" + Utf8(0x200B) + "\u0645" +
    Utf8(0x200C) + "\u062E " + kFlagEngland + " a" + Utf8(0x200D) + "b" + Utf8(0xE0141) +
    Utf8(0xE0142) + "\xE2\x80" + Utf8(0x1F468) + Utf8(0x200D) + Utf8(0x1F469) + "\xF0\x9F";

// kMixedText mixes sequences kept as text, removable characters and malformed bytes: a lone 0xFF,
// a truncated sequence in the middle and an unfinished one at the end. Each cut, including cuts
// inside a UTF-8 sequence, must give the same kinds, messages and sizes as inspecting the text
// whole.
TEST(InspectorStreaming, AnyCutGivesTheSameReport)
{
    const Report whole = Inspect(kMixedText);
    for (std::size_t cut = 0; cut <= kMixedText.size(); ++cut) {
        Inspector inspector;
        inspector.Append(std::string_view(kMixedText).substr(0, cut));
        inspector.Append(std::string_view(kMixedText).substr(cut));
        const Report pieces = inspector.Finish();
        EXPECT_EQ(pieces.kinds, whole.kinds) << "cut at " << cut;
        EXPECT_EQ(pieces.messages, whole.messages) << "cut at " << cut;
        EXPECT_EQ(pieces.sizes, whole.sizes) << "cut at " << cut;
    }
}

// Feeding one byte per call makes the cleaner hold incomplete sequences across calls; Finish
// writes out what it still holds, including the unfinished bytes at the end.
TEST(InspectorStreaming, ByteByByteCleaningMatchesTheWhole)
{
    const std::string whole = StripInvisible(kMixedText, AllKindsSet());
    InvisibleCleaner cleaner(AllKindsSet());
    std::string pieces;
    for (const char byte : kMixedText) {
        cleaner.Append(std::string_view(&byte, 1), pieces);
    }
    cleaner.Finish(pieces);
    EXPECT_EQ(pieces, whole);
}

// A hundred zero-width spaces sit at code point positions 1, 3, 5 and so on: every one is counted,
// but only the first five positions are kept.
TEST(InspectorStreaming, KeepsOnlyTheFirstPositions)
{
    std::string text;
    for (int i = 0; i < 100; ++i) {
        text += "a" + Utf8(0x200B);
    }
    const Report report = Inspect(text);
    const KindTally& tally = report.Of(Kind::ZeroWidth);
    EXPECT_EQ(tally.count, 100);
    EXPECT_EQ(tally.firstPositions, (std::vector<std::int64_t>{1, 3, 5, 7, 9}));
}

// ---- Cleaning ----------------------------------------------------------------

TEST(InvisibleCleaning, AllKindsLeaveTheVisibleTextAndWhatBelongsToIt)
{
    // The leading byte order mark, the heart's selector, the Persian non-joiner, the flag and the
    // family joiner stay, as do all malformed bytes. The zero-width space after 0xFF, the joiner
    // between a and b, and the two supplement selectors go.
    EXPECT_EQ(StripInvisible(kMixedText, AllKindsSet()),
              Utf8(0xFEFF) + "Bonjour " + Utf8(0x2764) + Utf8(0xFE0F) + " \xFF" + "\u0645" +
                  Utf8(0x200C) + "\u062E " + kFlagEngland + " ab" + "\xE2\x80" + Utf8(0x1F468) +
                  Utf8(0x200D) + Utf8(0x1F469) + "\xF0\x9F");
}

TEST(InvisibleCleaning, ChosenKindsOnly)
{
    // A zero-width space, a soft hyphen and a right-to-left override sit between two letters; only
    // the last two kinds are chosen.
    const std::string text = "a" + Utf8(0x200B) + Utf8(0x00AD) + Utf8(0x202E) + "b";
    KindSet kinds;
    kinds.set(Index(Kind::SoftHyphen));
    kinds.set(Index(Kind::BidiControl));

    InvisibleCleaner cleaner(kinds);
    std::string cleaned;
    cleaner.Append(text, cleaned);
    cleaner.Finish(cleaned);

    EXPECT_EQ(cleaned, "a" + Utf8(0x200B) + "b");
    // Two characters are removed: the soft hyphen and the override.
    EXPECT_EQ(cleaner.RemovedCount(), 2);
}

TEST(InvisibleCleaning, MalformedBytesDoNotJoinIntoAHiddenCharacter)
{
    // The first three bytes of tag 'e', a zero-width space, then the last byte:
    // removing the space must not make the tag whole.
    const std::string text = "ok\xF3\xA0\x81" + Utf8(0x200B) + "\xA5!";

    const std::string cleaned = StripInvisible(text, AllKindsSet());

    // The continuation byte after the space goes with it, so the fragment before it stays
    // incomplete and inspects as nothing hidden.
    EXPECT_EQ(cleaned, "ok\xF3\xA0\x81!");
    EXPECT_EQ(Inspect(cleaned).HiddenCount(), 0);
}

TEST(InvisibleCleaning, MalformedBytesAwayFromRemovalsStay)
{
    const std::string text = "a\xA5" + Utf8(0x200B) + "\xA5\xFF";
    // Here neither lone continuation byte nor the 0xFF can complete a sequence across the removed
    // space, and all of them are kept.
    EXPECT_EQ(StripInvisible(text, AllKindsSet()), "a\xA5\xA5\xFF");
}

TEST(InvisibleCleaning, KindIdsRoundTrip)
{
    // Every kind must map back from its id, so no two kinds share one.
    for (const Kind kind : kAllKinds) {
        EXPECT_EQ(KindFromId(KindId(kind)), kind);
    }
    // A string that KindId does not produce yields no kind.
    EXPECT_EQ(KindFromId("zero_width"), std::nullopt);
}

} // namespace
} // namespace ombrelis::inspector
