// The dictionary loaded on a worker thread after the window is up: spell
// checking is off until it is there, then the texts already typed are
// checked, and a word ignored meanwhile stays accepted. A large new text is
// checked from its top at once and the rest while the window is idle.

#include "SpellingFixture.h"
#include "spelling/SpellChecker.h"
#include "spelling/SpellingHighlighter.h"

#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>

using namespace Qt::StringLiterals;
using ombrelis::spelling::SpellChecker;
using ombrelis::spelling::SpellingHighlighter;

namespace {

// The text of the ranges drawn with the spelling underline.
QStringList Underlined(const QTextDocument& document)
{
    QStringList found;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
                found.append(block.text().mid(range.start, range.length));
            }
        }
    }
    return found;
}

class DeferredLoading : public SpellingFixture
{
protected:
    std::unique_ptr<SpellChecker> MakeLaterChecker() const
    {
        return std::make_unique<SpellChecker>(DictionaryFolder(), personal.path(),
                                              SpellChecker::Loading::Later);
    }
};

TEST_F(DeferredLoading, IsOffUntilTheDictionaryIsLoaded)
{
    const auto later = MakeLaterChecker();
    EXPECT_FALSE(later->IsLoaded());
    EXPECT_FALSE(later->IsEnabled());
    EXPECT_TRUE(later->IsCorrect(u"eror"_s));
    QSignalSpy loaded(later.get(), &SpellChecker::Loaded);

    later->LoadInBackground();

    ASSERT_TRUE(loaded.wait(10'000));
    EXPECT_TRUE(later->IsLoaded());
    EXPECT_TRUE(later->IsEnabled());
    EXPECT_FALSE(later->IsCorrect(u"eror"_s));
    EXPECT_TRUE(later->IsCorrect(u"maison"_s));
}

TEST_F(DeferredLoading, TextTypedBeforeTheLoadIsCheckedOnceLoaded)
{
    const auto later = MakeLaterChecker();
    QPlainTextEdit area;
    new SpellingHighlighter(area.document(), *later);
    area.setPlainText(u"La maison bleeue."_s);
    EXPECT_TRUE(Underlined(*area.document()).isEmpty());
    QSignalSpy changed(&area, &QPlainTextEdit::textChanged);

    later->LoadInBackground();

    ASSERT_TRUE(QTest::qWaitFor([&] { return later->IsLoaded(); }, 10'000));
    EXPECT_EQ(Underlined(*area.document()), QStringList{u"bleeue"_s});
    EXPECT_EQ(changed.count(), 0) << "underlines are no change of the text";
}

TEST_F(DeferredLoading, AWordIgnoredBeforeTheLoadStaysAccepted)
{
    const auto later = MakeLaterChecker();
    later->Ignore(u"Ombrelis"_s);
    later->LoadInBackground();
    ASSERT_TRUE(QTest::qWaitFor([&] { return later->IsLoaded(); }, 10'000));
    ASSERT_TRUE(later->IsEnabled());
    EXPECT_TRUE(later->IsCorrect(u"Ombrelis"_s));
    EXPECT_FALSE(later->IsCorrect(u"Ombrelys"_s));
}

// The loading thread holds a copy of the folder's name until it ends: once the
// checker is gone, nothing but the test may share it any more.
TEST_F(DeferredLoading, ACheckerDestroyedWhileLoadingWaitsForIt)
{
    QString folder = DictionaryFolder();
    folder.detach();
    auto later =
        std::make_unique<SpellChecker>(folder, personal.path(), SpellChecker::Loading::Later);
    later->LoadInBackground();
    ASSERT_FALSE(folder.isDetached());

    later.reset(); // must neither crash nor leave the thread behind

    EXPECT_TRUE(folder.isDetached()) << "the loading thread outlived its checker";
    // The installation the thread queued went with the checker.
    QCoreApplication::processEvents();
}

// A text far larger than one pass checks: its first words are underlined as
// soon as it is set, its last ones once the idle slices have reached them.
TEST_F(DeferredLoading, ALargeTextIsCheckedFromItsTopThenWhileIdle)
{
    QPlainTextEdit area;
    auto* highlighter = new SpellingHighlighter(area.document(), *checker);
    QString text = u"Une lignne.\n"_s;
    while (text.size() < 4 * SpellingHighlighter::kCheckedAtOnce) {
        text += u"La maison est belle.\n"_s;
    }
    text += u"Une fautte."_s;

    area.setPlainText(text);

    EXPECT_EQ(Underlined(*area.document()), QStringList{u"lignne"_s});
    EXPECT_TRUE(highlighter->HasUncheckedText());
    ASSERT_TRUE(QTest::qWaitFor([&] { return !highlighter->HasUncheckedText(); }, 30'000));
    EXPECT_EQ(Underlined(*area.document()), (QStringList{u"lignne"_s, u"fautte"_s}));
}

} // namespace
