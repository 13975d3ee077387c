#include "spelling/WordFinder.h"

#include "QtPrinters.h"
#include "RowName.h"

#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ombrelis::spelling::FindWords;
using ombrelis::spelling::Word;

namespace ombrelis::spelling {
void PrintTo(const Word& word, std::ostream* out)
{
    *out << '{' << word.position << ", " << word.length << ", \"" << word.text.toStdString()
         << "\"}";
}
} // namespace ombrelis::spelling

namespace {

// Payload characters as they sit in a QString: surrogate pairs.
const QString kP1 = QString::fromUcs4(U"\U000E0100");
const QString kP2 = QString::fromUcs4(U"\U000E01EF");
const QString kSmile = QString::fromUcs4(U"\U0001F600");

struct WordRow
{
    const char* name;
    QString text;
    QList<Word> words;
};

class WordFinderTable : public ::testing::TestWithParam<WordRow>
{
};

TEST_P(WordFinderTable, FindsTheWordsADictionaryJudges)
{
    const WordRow& row = GetParam();
    EXPECT_THAT(FindWords(row.text), ::testing::ElementsAreArray(row.words));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Words, WordFinderTable, ::testing::Values(
    WordRow{"Empty", u""_s, {}},
    WordRow{"PlainWords", u"Le chat dort."_s,
            {{0, 2, u"Le"_s}, {3, 4, u"chat"_s}, {8, 4, u"dort"_s}}},
    WordRow{"AccentsAndNoBreakSpace", u"été\u00A0: oui"_s,
            {{0, 3, u"été"_s}, {6, 3, u"oui"_s}}},
    WordRow{"DecomposedAccentIsComposed", u"e\u0301te\u0301"_s, {{0, 5, u"été"_s}}},
    WordRow{"TypographicElision", u"l’homme qu’il"_s,
            {{0, 7, u"l’homme"_s}, {8, 5, u"qu’il"_s}}},
    WordRow{"StraightElision", u"d'accord"_s, {{0, 8, u"d'accord"_s}}},
    WordRow{"QuotesAreNotPartOfTheWord", u"'oui'"_s, {{1, 3, u"oui"_s}}},
    WordRow{"HyphenatedWord", u"peut-être"_s, {{0, 9, u"peut-être"_s}}},
    WordRow{"SeveralHyphens", u"va-t-en !"_s, {{0, 7, u"va-t-en"_s}}},
    WordRow{"ElisionAndHyphens", u"c’est-à-dire"_s, {{0, 12, u"c’est-à-dire"_s}}},
    WordRow{"NonBreakingHyphenBecomesHyphen", u"arc\u2011en\u2011ciel"_s,
            {{0, 11, u"arc-en-ciel"_s}}},
    WordRow{"TrailingAndSpacedHyphens", u"pré- et - post"_s,
            {{0, 3, u"pré"_s}, {5, 2, u"et"_s}, {10, 4, u"post"_s}}},
    WordRow{"NumbersAreSkipped", u"12 chats, 3,5 kg"_s,
            {{3, 5, u"chats"_s}, {14, 2, u"kg"_s}}},
    WordRow{"WordsWithDigitsAreSkipped", u"A4 1er XIXe"_s, {{7, 4, u"XIXe"_s}}},
    WordRow{"HyphenToADigitWordSkipsTheWhole", u"mp3-player ok"_s, {{11, 2, u"ok"_s}}},
    WordRow{"EmailAddressIsSkipped", u"écrire à jean.dupont@exemple.fr demain"_s,
            {{0, 6, u"écrire"_s}, {7, 1, u"à"_s}, {32, 6, u"demain"_s}}},
    WordRow{"WebAddressIsSkipped", u"voir https://www.exemple.fr/page?id=abc."_s,
            {{0, 4, u"voir"_s}}},
    WordRow{"BareWwwAddressIsSkipped", u"(www.exemple.fr) oui"_s, {{17, 3, u"oui"_s}}},
    WordRow{"PayloadInsideAWord", u"mai"_s + kP1 + u"son"_s, {{0, 8, u"maison"_s}}},
    WordRow{"PayloadInsideAnElision", u"l"_s + kP2 + u"’homme"_s,
            {{0, 9, u"l’homme"_s}}},
    WordRow{"PayloadAfterAWordIsNotPartOfIt", u"fin"_s + kP1 + kP2 + u" mot"_s,
            {{0, 3, u"fin"_s}, {8, 3, u"mot"_s}}},
    WordRow{"PayloadRunBetweenWordsIsNoWord", u"un "_s + kP1 + kP2 + kP1 + u" deux"_s,
            {{0, 2, u"un"_s}, {10, 4, u"deux"_s}}},
    WordRow{"PayloadOnlyIsNoWord", kP1 + kP2 + kP1, {}},
    WordRow{"LeadingPayload", kP1 + u"chat"_s, {{2, 4, u"chat"_s}}},
    WordRow{"EmojiIsNoWord", u"bon "_s + kSmile + u" jour"_s,
            {{0, 3, u"bon"_s}, {7, 4, u"jour"_s}}},
    WordRow{"EmojiAgainstAWord", u"chat"_s + kSmile + u"chien"_s,
            {{0, 4, u"chat"_s}, {6, 5, u"chien"_s}}}),
    RowName{});
// clang-format on

TEST(WordAt, FindsTheWordUnderACursorPositionIncludingItsEnd)
{
    const QString text = u"un mot ici"_s;
    EXPECT_EQ(ombrelis::spelling::WordAt(text, 2)->text, u"un"_s);
    EXPECT_EQ(ombrelis::spelling::WordAt(text, 3)->text, u"mot"_s);
    EXPECT_EQ(ombrelis::spelling::WordAt(text, 6)->text, u"mot"_s);
    EXPECT_FALSE(ombrelis::spelling::WordAt(u"un  mot"_s, 3).has_value());
}

TEST(PayloadOf, KeepsOnlyPayloadCharactersInOrder)
{
    EXPECT_EQ(ombrelis::spelling::PayloadOf(QString(u"a"_s + kP2 + u"b"_s + kSmile + kP1)),
              QString(kP2 + kP1));
    EXPECT_TRUE(ombrelis::spelling::HasPayload(QString(u"x"_s + kP1)));
    EXPECT_FALSE(ombrelis::spelling::HasPayload(QString(u"x"_s + kSmile)));
    // U+E00FF and U+E01F0 lie just outside the block.
    EXPECT_FALSE(ombrelis::spelling::HasPayload(QString::fromUcs4(U"\U000E00FF\U000E01F0")));
}

} // namespace
