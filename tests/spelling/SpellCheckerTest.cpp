#include "FilePermissionsApply.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "SpellingFixture.h"

#include <QFile>
#include <QSignalSpy>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ombrelis::spelling::SpellChecker;

namespace {

struct VerdictRow
{
    const char* name;
    QString word;
    bool correct;
};

// One checker for the whole table, on the program's one dictionary.
class FrenchVerdicts : public ::testing::TestWithParam<VerdictRow>
{
protected:
    static void SetUpTestSuite()
    {
        personal = std::make_unique<QTemporaryDir>();
        shared = std::make_unique<SpellChecker>(SharedDictionary(), personal->path());
    }
    static void TearDownTestSuite()
    {
        shared.reset();
        personal.reset();
    }

    static inline std::unique_ptr<QTemporaryDir> personal;
    static inline std::unique_ptr<SpellChecker> shared;
};

TEST_P(FrenchVerdicts, MatchTheDictionary)
{
    const VerdictRow& row = GetParam();
    SpellChecker* checker = shared.get();
    ASSERT_TRUE(checker->IsEnabled());
    EXPECT_EQ(checker->IsCorrect(row.word), row.correct);
    // Asked again, the cached answer is the same.
    EXPECT_EQ(checker->IsCorrect(row.word), row.correct);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Words, FrenchVerdicts, ::testing::Values(
    VerdictRow{"Plain", u"maison"_s, true},
    VerdictRow{"Misspelt", u"maisson"_s, false},
    VerdictRow{"Accented", u"élève"_s, true},
    VerdictRow{"MissingAccent", u"élevè"_s, false},
    VerdictRow{"TypographicElision", u"l’homme"_s, true},
    VerdictRow{"StraightElision", u"qu'il"_s, true},
    VerdictRow{"ElisionOfAMisspeltWord", u"l’hommme"_s, false},
    VerdictRow{"Hyphenated", u"peut-être"_s, true},
    VerdictRow{"HyphenatedPronoun", u"dit-il"_s, true},
    VerdictRow{"SentenceStart", u"Maison"_s, true},
    VerdictRow{"Capitals", u"MAISON"_s, true},
    VerdictRow{"Cedilla", u"garçon"_s, true},
    VerdictRow{"Ligature", u"cœur"_s, true},
    VerdictRow{"OutsideTheDictionaryScript", u"ουρανός"_s, false},
    VerdictRow{"TooLongForAnyDictionary", QString(150, u'a'), false}),
    RowName{});
// clang-format on

TEST_F(SpellingFixture, SuggestsTheIntendedWord)
{
    EXPECT_THAT(checker->Suggestions(u"maisson"_s), ::testing::Contains(u"maison"_s));
    EXPECT_THAT(checker->Suggestions(u"garcon"_s), ::testing::Contains(u"garçon"_s));
}

TEST_F(SpellingFixture, IgnoredWordIsAcceptedForTheSessionOnly)
{
    QSignalSpy changed(checker.get(), &SpellChecker::WordsChanged);
    ASSERT_FALSE(checker->IsCorrect(u"Ombrelisse"_s)); // cached as wrong
    checker->Ignore(u"Ombrelisse"_s);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(checker->IsCorrect(u"Ombrelisse"_s));
    EXPECT_TRUE(checker->IsCorrect(u"OMBRELISSE"_s));
    EXPECT_FALSE(QFile::exists(checker->PersonalListPath()));

    EXPECT_FALSE(MakeChecker()->IsCorrect(u"Ombrelisse"_s));
}

TEST_F(SpellingFixture, PersonalWordIsKeptForTheNextSession)
{
    ASSERT_TRUE(checker->AddToPersonalDictionary(u"ombrelisse"_s));
    ASSERT_TRUE(checker->AddToPersonalDictionary(u"l’Xyzzyé"_s));
    EXPECT_TRUE(checker->IsCorrect(u"ombrelisse"_s));

    QFile list(checker->PersonalListPath());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(list.readAll()), u"ombrelisse\nXyzzyé\n"_s);

    const auto next = MakeChecker();
    EXPECT_TRUE(next->IsCorrect(u"ombrelisse"_s));
    EXPECT_TRUE(next->IsCorrect(u"Ombrelisse"_s)); // start of a sentence
    EXPECT_TRUE(next->IsCorrect(u"d’ombrelisse"_s));
    EXPECT_TRUE(next->IsCorrect(u"Xyzzyé"_s));
    EXPECT_FALSE(next->IsCorrect(u"ombrelise"_s));
    EXPECT_FALSE(next->IsCorrect(u"xyzzyé"_s)); // added with a capital
}

TEST_F(SpellingFixture, AddingTwiceWritesTheWordOnce)
{
    ASSERT_TRUE(checker->AddToPersonalDictionary(u"ombrelisse"_s));
    ASSERT_TRUE(MakeChecker()->AddToPersonalDictionary(u"ombrelisse"_s));
    QFile list(checker->PersonalListPath());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), "ombrelisse\n");
}

TEST_F(SpellingFixture, UnwritableDataFolderKeepsTheWordForTheSession)
{
    // A file where the data folder should be: the folder cannot be made.
    const QString blocked = personal.filePath(u"bloque"_s);
    QFile blocker(blocked);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    SpellChecker stuck(DictionaryFolder(), blocked + u"/sous-dossier"_s);
    QSignalSpy notSaved(&stuck, &SpellChecker::PersonalListNotSaved);

    EXPECT_FALSE(stuck.AddToPersonalDictionary(u"ombrelisse"_s));
    EXPECT_TRUE(stuck.IsCorrect(u"ombrelisse"_s));
    ASSERT_EQ(notSaved.count(), 1);
    EXPECT_FALSE(notSaved.at(0).at(0).toString().isEmpty());
}

TEST_F(SpellingFixture, UnreadableListIsNeitherReplacedNorLost)
{
    ASSERT_TRUE(checker->AddToPersonalDictionary(u"ombrelisse"_s));
    QFile list(checker->PersonalListPath());
    ASSERT_TRUE(list.setPermissions(QFileDevice::WriteOwner));
    QSignalSpy notSaved(checker.get(), &SpellChecker::PersonalListNotSaved);

    {
        const FilePermissionsApply permissions;
        ASSERT_TRUE(permissions.Applies()) << "cannot give up root's rights over files";
        ASSERT_FALSE(list.open(QIODevice::ReadOnly));
        EXPECT_FALSE(checker->AddToPersonalDictionary(u"zorglubesque"_s));
    }
    EXPECT_EQ(notSaved.count(), 1);
    ASSERT_TRUE(list.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), "ombrelisse\n");
}

TEST(SpellCheckerWithoutDictionary, IsOffAndAcceptsEverything)
{
    QTemporaryDir empty;
    ASSERT_TRUE(empty.isValid());
    SpellChecker checker(empty.path(), empty.path());
    EXPECT_FALSE(checker.IsEnabled());
    EXPECT_TRUE(checker.IsCorrect(u"maisson"_s));
    EXPECT_THAT(checker.Suggestions(u"maisson"_s), ::testing::IsEmpty());
}

// A dictionary in a single-byte encoding: words are converted both ways.
TEST(SpellCheckerEncoding, ConvertsWordsToTheDictionaryEncoding)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QFile aff(folder.filePath(u"fr.aff"_s));
    ASSERT_TRUE(aff.open(QIODevice::WriteOnly));
    aff.write("SET ISO8859-1\nTRY aeéiou\n");
    aff.close();
    QFile dic(folder.filePath(u"fr.dic"_s));
    ASSERT_TRUE(dic.open(QIODevice::WriteOnly));
    dic.write("2\ncaf\xE9\nth\xE9\n");
    dic.close();

    SpellChecker checker(folder.path(), folder.path());
    ASSERT_TRUE(checker.IsEnabled());
    EXPECT_TRUE(checker.IsCorrect(u"café"_s));
    EXPECT_FALSE(checker.IsCorrect(u"cafe"_s));
    EXPECT_FALSE(checker.IsCorrect(u"caf€"_s)); // not in ISO 8859-1
    EXPECT_THAT(checker.Suggestions(u"cafe"_s), ::testing::Contains(u"café"_s));
}

} // namespace
