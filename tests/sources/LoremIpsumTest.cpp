/*
 * Tests GenerateLoremIpsum, ReadLeadingNumber and WordCountModel. The generator repeats the 36
 * words of kLoremIpsumBase in order, separated by spaces. ReadLeadingNumber takes the number at
 * the start of a text, truncated toward zero and held within long long. The model keeps a slider
 * and its text field in step, clamping typed or set values to the bounds given to Init.
 */
#include "sources/LoremIpsum.h"

#include "RowName.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace ombrelis::sources {
namespace {

struct LoremRow
{
    const char* name;
    int count;
    std::string text;

    friend std::ostream& operator<<(std::ostream& out, const LoremRow& row)
    {
        return out << row.name;
    }
};

class LoremIpsum : public ::testing::TestWithParam<LoremRow>
{
};

TEST_P(LoremIpsum, TakesWordsInOrderCyclically)
{
    // The count is the number of words, not characters.
    EXPECT_EQ(GenerateLoremIpsum(GetParam().count), GetParam().text);
}

// Negative and zero counts give empty text. 37 wraps back to "Lorem", and 50 gives the base
// followed by its first 14 words (36 + 14).
INSTANTIATE_TEST_SUITE_P(
    Counts, LoremIpsum,
    ::testing::Values(
        LoremRow{"Negative", -3, ""}, LoremRow{"Zero", 0, ""}, LoremRow{"One", 1, "Lorem"},
        LoremRow{"Twelve", 12,
                 "Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor"},
        LoremRow{"ThirtySix", 36, std::string(kLoremIpsumBase)},
        LoremRow{"ThirtySeven", 37, std::string(kLoremIpsumBase) + " Lorem"},
        LoremRow{"Fifty", 50,
                 std::string(kLoremIpsumBase) +
                     " Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod "
                     "tempor incididunt ut"}),
    RowName{});

TEST(LoremIpsumBase, HasThirtySixWordsInTwoHundredThirtyOneCharacters)
{
    // 35 spaces for 36 words: single spaces between words.
    EXPECT_EQ(kLoremIpsumBase.size(), 231u);
    EXPECT_EQ(std::count(kLoremIpsumBase.begin(), kLoremIpsumBase.end(), ' '), 35);
}

struct NumberRow
{
    const char* name;
    std::string text;
    long long value;

    friend std::ostream& operator<<(std::ostream& out, const NumberRow& row)
    {
        return out << row.name;
    }
};

class NumericReading : public ::testing::TestWithParam<NumberRow>
{
};

TEST_P(NumericReading, TakesTheLeadingNumber)
{
    EXPECT_EQ(ReadLeadingNumber(GetParam().text), GetParam().value);
}

// Exponents are read ("1e2" gives 100) but a bare "e" is ignored. Fractions are truncated toward
// zero ("12.9" gives 12, "-3.7" gives -3, ".5" gives 0). Values out of range stop at LLONG_MAX or
// LLONG_MIN, and a comma ends the number.
INSTANTIATE_TEST_SUITE_P(
    Texts, NumericReading,
    ::testing::Values(NumberRow{"Integer", "12", 12}, NumberRow{"Empty", "", 0},
                      NumberRow{"Letters", "abc", 0}, NumberRow{"TrailingLetters", "7mots", 7},
                      NumberRow{"LeadingSpaces", "  30", 30}, NumberRow{"Fraction", "12.9", 12},
                      NumberRow{"NegativeFraction", "-3.7", -3}, NumberRow{"Plus", "+8", 8},
                      NumberRow{"Exponent", "1e2", 100}, NumberRow{"BareExponent", "2e", 2},
                      NumberRow{"DotOnly", ".", 0}, NumberRow{"LeadingDot", ".5", 0},
                      NumberRow{"Huge", "99999999999999999999999", LLONG_MAX},
                      NumberRow{"HugeNegative", "-1e300", LLONG_MIN}, NumberRow{"Comma", "4,5", 4}),
    RowName{});

TEST(WordCountModel, OpensWithTheInitialValueAndOkEnabled)
{
    // Before Init the OK button is off; Init puts the default, 12, in both slider and field and
    // turns it on.
    WordCountModel model;
    EXPECT_FALSE(model.OkEnabled());
    model.Init(kWordCountMinimum, kWordCountMaximum, kWordCountDefault);
    EXPECT_EQ(model.SliderValue(), 12);
    EXPECT_EQ(model.FieldText(), "12");
    EXPECT_TRUE(model.OkEnabled());
}

struct TypingRow
{
    const char* name;
    std::string typed;
    int slider;
    std::string field;

    friend std::ostream& operator<<(std::ostream& out, const TypingRow& row)
    {
        return out << row.name;
    }
};

class WordCountTyping : public ::testing::TestWithParam<TypingRow>
{
};

TEST_P(WordCountTyping, KeepsSliderAndFieldInStep)
{
    WordCountModel model;
    model.Init(kWordCountMinimum, kWordCountMaximum, kWordCountDefault);
    // Typed text moves the slider to its clamped number and the field is rewritten to match: "75"
    // becomes 50, and letters, empty text or "-4" become 1.
    model.SetFieldText(GetParam().typed);
    EXPECT_EQ(model.SliderValue(), GetParam().slider);
    EXPECT_EQ(model.FieldText(), GetParam().field);
    EXPECT_TRUE(model.OkEnabled());
}

INSTANTIATE_TEST_SUITE_P(Typed, WordCountTyping,
                         ::testing::Values(TypingRow{"WithinBounds", "30", 30, "30"},
                                           TypingRow{"AboveMaximum", "75", 50, "50"},
                                           TypingRow{"Letters", "abc", 1, "1"},
                                           TypingRow{"Empty", "", 1, "1"},
                                           TypingRow{"BelowMinimum", "-4", 1, "1"},
                                           TypingRow{"Fraction", "20.8", 20, "20"},
                                           TypingRow{"NumberThenLetters", "20 mots", 20, "20"}),
                         RowName{});

TEST(WordCountModel, LettersWhileAtTheMinimumLeaveTheFieldAsTyped)
{
    // The slider does not move, so nothing writes the field back.
    WordCountModel model;
    // Starting at 1, unlike the Letters row that starts at 12, where the same text moves the
    // slider and rewrites the field.
    model.Init(kWordCountMinimum, kWordCountMaximum, 1);
    model.SetFieldText("abc");
    EXPECT_EQ(model.SliderValue(), 1);
    EXPECT_EQ(model.FieldText(), "abc");
}

TEST(WordCountModel, SliderWritesTheField)
{
    WordCountModel model;
    model.Init(kWordCountMinimum, kWordCountMaximum, kWordCountDefault);
    // Slider values are clamped as well: 500 becomes 50 in both slider and field.
    model.SetSliderValue(44);
    EXPECT_EQ(model.FieldText(), "44");
    model.SetSliderValue(500);
    EXPECT_EQ(model.SliderValue(), 50);
    EXPECT_EQ(model.FieldText(), "50");
}

} // namespace
} // namespace ombrelis::sources
