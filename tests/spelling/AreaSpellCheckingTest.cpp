/*
 * Tests AreaSpellChecking attached to a shown QPlainTextEdit that shares the fixture's checker.
 * Each test sends a real context-menu event at a character position and inspects the resulting
 * popup by caption and objectName. The expected layout is: suggestions, a separator, "Ignorer",
 * "Ajouter au dictionnaire", another separator, then the area's standard items. The tests cover a
 * suggestion replacing the word as a single undo step, keeping kPayload characters, locked areas,
 * session-wide ignore versus the persistent personal list, places that get no spelling items,
 * keyboard requests, custom menu policy, a missing dictionary, and the red underline as drawn on
 * screen.
 */
#include "spelling/AreaSpellChecking.h"

#include "QtPrinters.h"
#include "RowName.h"
#include "SpellingFixture.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QImage>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>
#include <gmock/gmock.h>

using namespace Qt::StringLiterals;
using ombrelis::spelling::AreaSpellChecking;
using ombrelis::spelling::AttachSpellChecking;
using ombrelis::spelling::SpellChecker;
using ::testing::Contains;
using ::testing::Not;

namespace {

// These characters are placed inside words. Replacement must keep them, and a run of them alone
// gets no spelling items.
const QString kPayload = QString::fromUcs4(U"\U000E0141\U000E0100");

// Separators become "--" so tests can check where they sit relative to the spelling items.
QStringList captions(const QMenu& menu)
{
    QStringList texts;
    for (const QAction* action : menu.actions()) {
        texts.append(action->isSeparator() ? u"--"_s : action->text());
    }
    return texts;
}

QStringList objectNames(const QMenu& menu)
{
    QStringList names;
    for (const QAction* action : menu.actions()) {
        names.append(action->objectName());
    }
    return names;
}

QAction* actionNamed(const QMenu& menu, const QString& text)
{
    for (QAction* action : menu.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// Counts format ranges, not characters, so one misspelt word gives 1. The ranges are read from
// each block's layout, where the underlines are drawn.
int underlineCount(const QTextDocument& document)
{
    int count = 0;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (const auto& range : block.layout()->formats()) {
            count += range.format.underlineStyle() == QTextCharFormat::SpellCheckUnderline;
        }
    }
    return count;
}

class AreaMenu : public SpellingFixture
{
protected:
    // The area is sized and shown so that cursorRect returns real geometry. Checking is attached
    // only after the fixture's SetUp has created checker.
    void SetUp() override
    {
        SpellingFixture::SetUp();
        area.resize(400, 200);
        area.show();
        attached = AttachSpellChecking(area, *checker);
    }

    // Closes any menu left open so the next test's activePopupWidget lookup cannot find a stale
    // popup.
    void TearDown() override
    {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            popup->close();
        }
    }

    // Right-click in the middle of the character at `position`, as the user
    // does; the menu shown, if any.
    QMenu* rightClickAt(int position)
    {
        // For position 6 in "Une maisson bleue.", the point lies halfway between the left edges of
        // the cursor rects at 6 and 7, which is the middle of the "i".
        QTextCursor cursor(area.document());
        cursor.setPosition(position);
        const QRect before = area.cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QPoint point((before.left() + area.cursorRect(cursor).left()) / 2,
                           before.center().y());
        QContextMenuEvent event(QContextMenuEvent::Mouse, point,
                                area.viewport()->mapToGlobal(point));
        QApplication::sendEvent(area.viewport(), &event);
        // Returns null when the event opened no menu.
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }

    QPlainTextEdit area;
    AreaSpellChecking* attached = nullptr;
};

// ignore > 1 means at least one suggestion precedes the first separator. ignore - 1 ≤ 8 caps the
// suggestions at eight.
TEST_F(AreaMenu, OffersSuggestionsIgnoreAddThenTheUsualEditingItems)
{
    area.setPlainText(u"Une maisson bleue."_s);
    QMenu* menu = rightClickAt(6);
    ASSERT_NE(menu, nullptr);

    const QStringList texts = captions(*menu);
    const qsizetype ignore = texts.indexOf(u"Ignorer"_s);
    ASSERT_GT(ignore, 1);
    EXPECT_EQ(texts.at(ignore + 1), u"Ajouter au dictionnaire"_s);
    EXPECT_EQ(texts.at(ignore - 1), u"--"_s);
    EXPECT_EQ(texts.at(ignore + 2), u"--"_s);
    EXPECT_THAT(texts.first(ignore - 1), Contains(u"maison"_s));
    EXPECT_LE(ignore - 1, 8);
    // The area's own items follow, editable ones included.
    const QStringList names = objectNames(*menu).sliced(ignore + 2);
    EXPECT_THAT(names, Contains(u"edit-copy"_s));
    EXPECT_THAT(names, Contains(u"edit-paste"_s));
    EXPECT_THAT(names, Contains(u"select-all"_s));
}

// A single undo restores the original text, which shows the replacement was one edit. The
// underline disappears with the word.
TEST_F(AreaMenu, ChoosingASuggestionReplacesTheWordAsOneEdit)
{
    area.setPlainText(u"Une maisson bleue."_s);
    QSignalSpy textChanged(&area, &QPlainTextEdit::textChanged);
    QMenu* menu = rightClickAt(6);
    ASSERT_NE(menu, nullptr);
    QAction* fix = actionNamed(*menu, u"maison"_s);
    ASSERT_NE(fix, nullptr);
    fix->trigger();

    EXPECT_EQ(area.toPlainText(), u"Une maison bleue."_s);
    EXPECT_GE(textChanged.count(), 1);
    EXPECT_EQ(underlineCount(*area.document()), 0);
    area.undo();
    EXPECT_EQ(area.toPlainText(), u"Une maisson bleue."_s);
}

// Position 5 is inside the word that contains kPayload. The suggestion replaces the letters, and
// the payload characters end up right after "maison".
TEST_F(AreaMenu, AReplacedWordKeepsItsPayloadCharacters)
{
    area.setPlainText(u"Une mai"_s + kPayload + u"sson."_s);
    QMenu* menu = rightClickAt(5);
    ASSERT_NE(menu, nullptr);
    QAction* fix = actionNamed(*menu, u"maison"_s);
    ASSERT_NE(fix, nullptr);
    fix->trigger();
    EXPECT_EQ(area.toPlainText(), u"Une maison"_s + kPayload + u"."_s);
}

// Checking continues on a read-only area, since one underline is present. Suggestions are
// disabled, and triggering one leaves the text unchanged. Paste is dropped but copy stays, and
// Ignorer remains enabled and clears the underline.
TEST_F(AreaMenu, ALockedAreaOffersNoEditButStillIgnoresAndAdds)
{
    area.setPlainText(u"Une maisson bleue."_s);
    area.setReadOnly(true);
    EXPECT_EQ(underlineCount(*area.document()), 1);
    QMenu* menu = rightClickAt(6);
    ASSERT_NE(menu, nullptr);

    QAction* fix = actionNamed(*menu, u"maison"_s);
    ASSERT_NE(fix, nullptr);
    EXPECT_FALSE(fix->isEnabled());
    fix->trigger(); // even when forced
    EXPECT_EQ(area.toPlainText(), u"Une maisson bleue."_s);
    EXPECT_THAT(objectNames(*menu), Not(Contains(u"edit-paste"_s)));
    EXPECT_THAT(objectNames(*menu), Contains(u"edit-copy"_s));

    QAction* ignore = actionNamed(*menu, u"Ignorer"_s);
    ASSERT_NE(ignore, nullptr);
    EXPECT_TRUE(ignore->isEnabled());
    ignore->trigger();
    EXPECT_EQ(underlineCount(*area.document()), 0);
}

// Ignoring a word clears it in every area sharing the checker. It writes no personal list, and a
// fresh checker from MakeChecker still rejects the word, so the ignore lasts only for this
// checker.
TEST_F(AreaMenu, IgnoreClearsTheWordInEveryAreaForTheSession)
{
    QPlainTextEdit other;
    AttachSpellChecking(other, *checker);
    area.setPlainText(u"Une maisson bleue."_s);
    other.setPlainText(u"maisson"_s);
    ASSERT_EQ(underlineCount(*other.document()), 1);

    QMenu* menu = rightClickAt(6);
    ASSERT_NE(menu, nullptr);
    actionNamed(*menu, u"Ignorer"_s)->trigger();

    EXPECT_EQ(underlineCount(*area.document()), 0);
    EXPECT_EQ(underlineCount(*other.document()), 0);
    EXPECT_FALSE(QFile::exists(checker->PersonalListPath()));
    EXPECT_FALSE(MakeChecker()->IsCorrect(u"maisson"_s));
}

// Position 9 lies in "ombrelisse", after the elision "l’". Only the bare word is written, followed
// by a newline. A new checker then accepts it even with a different elision, as in "d’ombrelisse".
TEST_F(AreaMenu, AddWritesTheWordWithoutItsElisionToThePersonalList)
{
    area.setPlainText(u"C’est l’ombrelisse."_s);
    QMenu* menu = rightClickAt(9);
    ASSERT_NE(menu, nullptr);
    actionNamed(*menu, u"Ajouter au dictionnaire"_s)->trigger();

    EXPECT_EQ(underlineCount(*area.document()), 0);
    QFile list(checker->PersonalListPath());
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    EXPECT_EQ(list.readAll(), "ombrelisse\n");
    EXPECT_TRUE(MakeChecker()->IsCorrect(u"d’ombrelisse"_s));
}

struct PlaceRow
{
    const char* name;
    QString text;
    int position;
};

class MenuWithoutSpellingItems : public AreaMenu, public ::testing::WithParamInterface<PlaceRow>
{
};

// In each row the menu still opens with the area's own items but without Ignorer. The rows cover a
// correct word, the comma at position 12, a run of kPayload characters, and a misspelling inside a
// web address.
TEST_P(MenuWithoutSpellingItems, ShowsOnlyTheEditingItems)
{
    area.setPlainText(GetParam().text);
    QMenu* menu = rightClickAt(GetParam().position);
    ASSERT_NE(menu, nullptr);
    EXPECT_THAT(captions(*menu), Not(Contains(u"Ignorer"_s)));
    EXPECT_THAT(objectNames(*menu), Contains(u"select-all"_s));
}

INSTANTIATE_TEST_SUITE_P(Places, MenuWithoutSpellingItems,
                         ::testing::Values(PlaceRow{"CorrectWord", u"Une maison bleue."_s, 6},
                                           PlaceRow{"Punctuation", u"Une maisson , bleue."_s, 12},
                                           PlaceRow{"PayloadRun",
                                                    u"Un "_s + kPayload + kPayload + u" chat"_s, 4},
                                           PlaceRow{"Address", u"Voir www.exmple.fr ici"_s, 10}),
                         RowName{});

// A keyboard request ignores the event point (1, 1) and uses the text cursor at 7, which is inside
// "maisson".
TEST_F(AreaMenu, KeyboardRequestUsesTheTextCursor)
{
    area.setPlainText(u"Une maisson bleue."_s);
    QTextCursor cursor(area.document());
    cursor.setPosition(7);
    area.setTextCursor(cursor);
    QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(1, 1),
                            area.mapToGlobal(QPoint(1, 1)));
    QApplication::sendEvent(&area, &event);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_THAT(captions(*menu), Contains(u"maison"_s));
}

// With CustomContextMenu, no popup is shown. The area emits customContextMenuRequested once
// instead.
TEST_F(AreaMenu, AnAreaWithItsOwnMenuKeepsIt)
{
    area.setPlainText(u"Une maisson bleue."_s);
    area.setContextMenuPolicy(Qt::CustomContextMenu);
    QSignalSpy requested(&area, &QWidget::customContextMenuRequested);
    EXPECT_EQ(rightClickAt(6), nullptr);
    EXPECT_EQ(requested.count(), 1);
}

// A checker built on an empty folder has no dictionary. CreateContextMenu returns a menu the
// caller owns, holding only the editing items, and paste stays available because the area is
// editable.
TEST(AreaWithoutDictionary, MenuHasOnlyTheEditingItems)
{
    QTemporaryDir empty;
    SpellChecker checker(empty.path(), empty.path());
    QPlainTextEdit area;
    area.setPlainText(u"Une maisson bleue."_s);
    AreaSpellChecking* attached = AttachSpellChecking(area, checker);
    const std::unique_ptr<QMenu> menu(attached->CreateContextMenu(QPoint(2, 2)));
    EXPECT_THAT(captions(*menu), Not(Contains(u"Ignorer"_s)));
    EXPECT_THAT(objectNames(*menu), Contains(u"edit-paste"_s));
}

// What the user sees: red pixels under the misspelt word, none elsewhere.
int redPixels(const QImage& image, const QRect& within)
{
    int count = 0;
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // A pixel counts as red when its red channel is above 160 and both green and blue are
            // below 110. Both rectangle edges are included.
            count += colour.red() > 160 && colour.green() < 110 && colour.blue() < 110;
        }
    }
    return count;
}

TEST_F(AreaMenu, DrawsARedUnderlineUnderTheMisspeltWordOnly)
{
    // The word rect runs from the cursor before "m" at position 4 to the cursor after "maisson" at
    // 11. It extends 4 pixels below the line so the underline is inside it.
    area.setPlainText(u"Une maisson bleue."_s);
    const QImage shot = area.viewport()->grab().toImage();
    QTextCursor cursor(area.document());
    cursor.setPosition(4);
    const QRect start = area.cursorRect(cursor);
    cursor.setPosition(11);
    const QRect end = area.cursorRect(cursor);
    // From the word's left edge to its right edge, down to a little below it.
    const QRect word(start.left(), start.top(), end.left() - start.left(), start.height() + 4);
    // before ends one pixel left of the word and after starts two pixels past the end cursor, so
    // edge anti-aliasing cannot count as a stray underline.
    const QRect before(0, 0, word.left() - 1, shot.height());
    const QRect after(end.right() + 2, 0, shot.width() - end.right() - 2, shot.height());

    EXPECT_GT(redPixels(shot, word & shot.rect()), 5);
    EXPECT_EQ(redPixels(shot, before), 0);
    EXPECT_EQ(redPixels(shot, after), 0);

    // Once the text is correct, no red pixel remains anywhere in the viewport.
    area.setPlainText(u"Une maison bleue."_s);
    const QImage correct = area.viewport()->grab().toImage();
    EXPECT_EQ(redPixels(correct, correct.rect()), 0);
}

} // namespace
