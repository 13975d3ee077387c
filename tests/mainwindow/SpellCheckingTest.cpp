// Spell checking attached to the main window's two areas: misspelt words are
// underlined in both, the edit lock keeps the underlines, and the underlines
// are not edits (the counter and save availability do not react to them).

#include "WindowFixture.h"
#include "spelling/SpellChecker.h"

#include <QTemporaryDir>
#include <QTextBlock>
#include <QTextLayout>

namespace ombrelis::mainwindow {
namespace {

// Walks every block and reads the formats stored on its layout, keeping the text of each range
// drawn with the spell-check underline. The list follows document order, and it is empty when
// nothing is underlined.
QStringList UnderlinedWords(const QTextDocument& document)
{
    QStringList words;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (const QTextLayout::FormatRange& range : block.layout()->formats()) {
            if (range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline) {
                // Range starts count from the start of the block, not of the document, so the word
                // is cut from the block's own text.
                words.append(block.text().mid(range.start, range.length));
            }
        }
    }
    return words;
}

// Loaded once for all the cases: loading the French dictionary takes a while.
const std::shared_ptr<spelling::Dictionary>& FrenchDictionary()
{
    // A function-local static is built on first use only. Every test then shares the one
    // dictionary, and each test's checker gets its own shared_ptr to it.
    static const auto dictionary =
        spelling::SpellChecker::LoadDictionary(spelling::SpellChecker::DefaultDictionaryFolder());
    return dictionary;
}

class SpellCheckedWindow : public WindowFixture
{
protected:
    void SetUp() override
    {
        WindowFixture::SetUp();
        // Asserting inside SetUp stops this test before a checker is made on a folder that could
        // not be created.
        ASSERT_TRUE(personalFolder.isValid());
        checker =
            std::make_unique<spelling::SpellChecker>(FrenchDictionary(), personalFolder.path());
        // A disabled checker makes the test skip instead of fail. Skipping inside SetUp also keeps
        // the test body from running.
        if (!checker->IsEnabled()) {
            GTEST_SKIP() << "no French dictionary on this machine";
        }
        m_window->AttachSpellChecking(*checker);
    }

    void TearDown() override
    {
        // The window is torn down before the checker is destroyed, so the checker the window was
        // attached to outlives the window.
        WindowFixture::TearDown();
        checker.reset();
    }

    // Each test gets a fresh, empty folder as the checker's personal folder. The folder is removed
    // with the fixture.
    QTemporaryDir personalFolder;
    std::unique_ptr<spelling::SpellChecker> checker;
};

TEST_F(SpellCheckedWindow, UnderlinesMisspeltWordsInBothAreas)
{
    SetAreas(QStringLiteral("Une maisson au bord de la mer."),
             QStringLiteral("Rendez-vous demin à midi."));

    EXPECT_EQ(UnderlinedWords(*m_window->TextAreaCover()->document()),
              QStringList{QStringLiteral("maisson")});
    EXPECT_EQ(UnderlinedWords(*m_window->TextAreaSecret()->document()),
              QStringList{QStringLiteral("demin")});
}

TEST_F(SpellCheckedWindow, LockedAreasKeepTheirUnderlines)
{
    SetAreas(QStringLiteral("Une maisson au bord de la mer."), QString());
    m_window->Lock().Toggle();
    ASSERT_TRUE(m_window->TextAreaCover()->isReadOnly());

    EXPECT_EQ(UnderlinedWords(*m_window->TextAreaCover()->document()),
              QStringList{QStringLiteral("maisson")});
}

TEST_F(SpellCheckedWindow, IgnoringAWordIsNoEditOfTheCover)
{
    SetAreas(QStringLiteral("Une maisson au bord de la mer."), QStringLiteral("abc"));
    // Snapshot of the counter, taken after the areas are set, so that only the Ignore call can
    // change it.
    const QString counterBefore = CounterText();
    // The modified flag is cleared here, so any later change to it can only come from ignoring the
    // word.
    m_window->TextAreaCover()->document()->setModified(false);

    checker->Ignore(QStringLiteral("maisson"));

    // Nothing is called on the window: the checker alone has to make the attached cover drop its
    // underline.
    EXPECT_TRUE(UnderlinedWords(*m_window->TextAreaCover()->document()).isEmpty());
    EXPECT_FALSE(m_window->TextAreaCover()->document()->isModified());
    EXPECT_EQ(CounterText(), counterBefore);
}

} // namespace
} // namespace ombrelis::mainwindow
