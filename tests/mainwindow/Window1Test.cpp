/*
 * Tests the Window1 main window that WindowFixture builds. They cover its layout and opening
 * state, tab order, centring on scripted screens, plain-text editing, the character counter, when
 * saving is available, the "Effacer" button and the names given to screen readers. Each
 * parameterised suite pairs a row struct with a PrintTo overload, so a failing row prints by its
 * name, and RowName names each instance. Most tests change the areas through TextArea::SetText, a
 * text cursor or real key events, then read the result back through fixture helpers such as
 * CounterText, CounterColour and SpyModeOn. While spy mode is on, the counter keeps its last text
 * and colour; it is refreshed only by the next edit after spy mode is turned off.
 */
#include "AccessibleNames.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTextCursor>
#include <QTimer>
#include <functional>
#include <gmock/gmock.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

// The counter's colours on the default palette: black while the message fits, pure red once it
// goes over capacity.
const QColor kBlack(0, 0, 0);
const QColor kRed(0xFF, 0, 0);

// --- Layout and opening state --------------------------------------------------------

struct ControlRow
{
    // Looked up with findChild, so it must match the widget's object name exactly.
    const char* name;
    // An empty text checks that the control starts blank.
    const char* text;
};

// Lets GoogleTest print a failing row by its name instead of its raw bytes.
void PrintTo(const ControlRow& row, std::ostream* out)
{
    *out << row.name;
}

class ControlLayout : public WindowFixture, public ::testing::WithParamInterface<ControlRow>
{
};

TEST_P(ControlLayout, HasItsText)
{
    const ControlRow& row = GetParam();
    auto* control = m_window->findChild<QWidget*>(QString::fromLatin1(row.name));
    // ASSERT ends the test here, so the casts below never see a null pointer.
    ASSERT_NE(control, nullptr);
    const QString expected = QString::fromUtf8(row.text);
    // Only the first matching type is checked; a control of none of the three types passes on
    // existence alone.
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        EXPECT_EQ(button->text(), expected);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        EXPECT_EQ(label->text(), expected);
    } else if (auto* area = qobject_cast<TextArea*>(control)) {
        EXPECT_EQ(area->Text(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Window1, ControlLayout,
                         ::testing::Values(ControlRow{"TextAreaCover", ""},
                                           ControlRow{"TextAreaSecret", ""},
                                           ControlRow{"ButtonSave", "Enregistrer..."},
                                           ControlRow{"ButtonClear", "Effacer"},
                                           ControlRow{"lb1", "Nombre de caractères :"},
                                           ControlRow{"LabelCharacterCount", ""},
                                           ControlRow{"imSplitter0", ""},
                                           ControlRow{"ButtonClearMessage", "Nettoyer..."}),
                         RowName{});

// The design's margins and distances, whatever height the font gives the rows.
TEST_F(WindowFixture, OpensAtTheDesignSizeWithTheDesignMargins)
{
    // Shown so that the layouts have run and the geometries read below are final.
    m_window->show();
    const QSize content = m_window->centralWidget()->size();
    // Measured on the central widget, so the title bar and any menu bar are left out.
    EXPECT_EQ(content, QSize(Window1::kDesignWidth, Window1::kDesignHeight));
    const QRect cover = m_window->TextAreaCover()->geometry();
    const QRect bar = m_window->imSplitter0()->geometry();
    const QRect secret = m_window->TextAreaSecret()->geometry();
    const QRect label = m_window->lb1()->geometry();
    const QRect counter = m_window->LabelCharacterCount()->geometry();
    const QRect clean = m_window->ButtonClearMessage()->geometry();
    const QRect clear = m_window->ButtonClear()->geometry();
    const QRect save = m_window->ButtonSave()->geometry();

    // The cover area and the splitter where the design has them; the message
    // area ends above rows as tall as their font needs.
    EXPECT_EQ(cover, QRect(20, 20, 560, 190));
    // QRect::bottom() is top + height - 1, so the cover ends at 20 + 190 - 1 = 209 and the
    // splitter starts six rows later, at 215.
    EXPECT_EQ(bar, QRect(20, 215, 560, 10));
    EXPECT_EQ(bar.top(), cover.bottom() + 6);
    // The splitter ends at 215 + 10 - 1 = 224, so the message area starts at 229.
    EXPECT_EQ(secret.top(), bar.bottom() + 5);
    EXPECT_EQ(secret.left(), 20);
    EXPECT_EQ(secret.width(), 560);
    EXPECT_EQ(label.left(), 20);
    EXPECT_EQ(label.top(), secret.bottom() + 8);
    EXPECT_EQ(counter.left(), label.right() + 3);
    EXPECT_EQ(clean.left(), 20);
    // 20 + 560 - 1: the save button's right edge lines up with the areas' right edge.
    EXPECT_EQ(save.right(), 579);
    // clear.right() + 27 == save.left() leaves 26 free columns between the two buttons.
    EXPECT_EQ(clear.right() + 27, save.left());
    for (const QRect& button : {clean, clear, save}) {
        EXPECT_GE(button.width(), 150);
        // The buttons go below whichever of the caption and the counter reaches lower, because the
        // counter may wrap to two lines.
        EXPECT_EQ(button.top(), std::max(label.bottom(), counter.bottom()) + 18);
        // Tied to the content height rather than to fixed numbers, so the check holds whatever
        // height the rows' font gives them.
        EXPECT_EQ(button.bottom(), content.height() - 20);
    }
}

TEST_F(WindowFixture, OpensEmptyEditableWithSavingOffAndSpyModeOff)
{
    EXPECT_EQ(m_window->windowTitle(), u"Ombrelis"_s);
    EXPECT_TRUE(m_window->TextAreaCover()->Text().isEmpty());
    EXPECT_TRUE(m_window->TextAreaSecret()->Text().isEmpty());
    EXPECT_FALSE(m_window->TextAreaCover()->isReadOnly());
    EXPECT_FALSE(m_window->TextAreaSecret()->isReadOnly());
    EXPECT_TRUE(CounterText().isEmpty());
    EXPECT_FALSE(m_window->ButtonSave()->isEnabled());
    // FileSaveMsg is expected to be enabled and disabled together with ButtonSave throughout these
    // tests.
    EXPECT_FALSE(m_window->FileSaveMsg()->isEnabled());
    EXPECT_TRUE(m_window->ButtonSave()->isDefault());
    EXPECT_FALSE(SpyModeOn());
    // Compared character for character, including the spaces before the "Alt" hint.
    EXPECT_EQ(m_window->MenuItemSpyMode()->text(), u"Masquer le message caché   Alt"_s);
    EXPECT_TRUE(m_window->mnuHommeThomas()->isChecked());
    EXPECT_TRUE(m_window->MenuItemCenter()->isVisible());
    // The spy state starts with both texts empty and the key flag false.
    EXPECT_TRUE(m_window->Spy().messageCache.isEmpty());
    EXPECT_TRUE(m_window->Spy().tempMessage.isEmpty());
    EXPECT_FALSE(m_window->Spy().dernierEtatTouche);
    EXPECT_TRUE(m_window->Voices().voiceIdentifier.isEmpty());
}

TEST_F(WindowFixture, TimerTicksEveryHundredMilliseconds)
{
    // A repeating 100 ms timer that is already running once the window is built.
    EXPECT_EQ(m_window->Timer1()->interval(), 100);
    EXPECT_TRUE(m_window->Timer1()->isActive());
    EXPECT_FALSE(m_window->Timer1()->isSingleShot());
}

TEST_F(WindowFixture, TabOrderRunsThroughAreasAndTheirSplitterThenButtons)
{
    // Reading order: down the window, then the buttons from left to right.
    const std::vector<QWidget*> expected{m_window->TextAreaCover(),  m_window->imSplitter0(),
                                         m_window->TextAreaSecret(), m_window->ButtonClearMessage(),
                                         m_window->ButtonClear(),    m_window->ButtonSave()};
    // The next control that Tab reaches, skipping parts that take no focus.
    const auto nextTabStop = [](QWidget* from) {
        // nextInFocusChain visits every widget, including ones that never take focus, hence the
        // filter on Qt::TabFocus.
        QWidget* next = from->nextInFocusChain();
        // The walk stops back at `from` if no other widget takes Tab focus, so it cannot loop
        // forever.
        while (next != from && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };
    // Each neighbouring pair is checked: five links for the six controls.
    for (std::size_t i = 0; i + 1 < expected.size(); ++i)
        EXPECT_EQ(nextTabStop(expected[i]), expected[i + 1]) << "after control " << i;
    // With tabChangesFocus set, Tab in the cover moves on instead of typing a tab character, so
    // the chain above can be followed from the keyboard.
    EXPECT_TRUE(m_window->TextAreaCover()->tabChangesFocus());
}

TEST_F(WindowFixture, EmptyAreasSayWhatGoesWhereAndButtonsWhatTheyDo)
{
    // Compared with Window1's own constants, so the placeholder wording can change without
    // breaking this test.
    EXPECT_EQ(m_window->TextAreaCover()->placeholderText(), Window1::kCoverPlaceholder);
    EXPECT_EQ(m_window->TextAreaSecret()->placeholderText(), Window1::kSecretPlaceholder);
    EXPECT_EQ(m_window->ButtonSave()->toolTip(),
              u"Enregistre le texte de couverture avec son message caché dans un fichier."_s);
    EXPECT_EQ(m_window->ButtonClear()->toolTip(),
              u"Vide le texte de couverture, le message et le presse-papiers."_s);
    EXPECT_EQ(m_window->ButtonClearMessage()->toolTip(),
              u"Retire les caractères invisibles d'un fichier texte choisi."_s);
}

TEST_F(WindowFixture, IsResizableAndTheAreasTakeTheRoom)
{
    m_window->show();
    const QSize before = m_window->size();
    const QRect cover = m_window->TextAreaCover()->geometry();
    const QRect secret = m_window->TextAreaSecret()->geometry();
    const QRect save = m_window->ButtonSave()->geometry();
    m_window->resize(before + QSize(200, 100));
    // Resizing a shown window may take effect only after the window system answers, hence the
    // wait.
    ASSERT_TRUE(QTest::qWaitFor([&] { return m_window->size() == before + QSize(200, 100); }));

    // The widths take the whole 200 extra pixels.
    EXPECT_EQ(m_window->TextAreaCover()->width(), cover.width() + 200);
    EXPECT_EQ(m_window->TextAreaSecret()->width(), secret.width() + 200);
    // Both areas grow, the cover area keeping its share of the height.
    const int grown = m_window->TextAreaCover()->height() + m_window->TextAreaSecret()->height() -
                      cover.height() - secret.height();
    EXPECT_EQ(grown, 100);
    // For example, with a 190-pixel cover and a 190-pixel message area, the cover takes 100 * 190
    // / 380 = 50 of the 100 extra rows; the tolerance of 1 absorbs rounding.
    EXPECT_NEAR(m_window->TextAreaCover()->height(),
                cover.height() + 100 * cover.height() / (cover.height() + secret.height()), 1);
    // The rows below keep their height and follow the bottom edge.
    EXPECT_EQ(m_window->ButtonSave()->geometry(), save.translated(200, 100));
    // Without this hint the title bar would offer no maximise button.
    EXPECT_TRUE(m_window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

struct ScreenRow
{
    // The scripted main screen's size.
    QSize screen;
    // The position the window is expected to open at on that screen.
    QPoint topLeft;
};

void PrintTo(const ScreenRow& row, std::ostream* out)
{
    *out << row.screen.width() << 'x' << row.screen.height();
}

class Centring : public WindowFixture, public ::testing::WithParamInterface<ScreenRow>
{
};

TEST_P(Centring, OpensInTheMiddleOfTheMainScreen)
{
    // Set before the window is built, because the opening position is expected to come from the
    // screen the constructor sees.
    m_scripted.system.screenSize = GetParam().screen;
    // A fresh window, built after the screen size is set.
    const Window1 opened(m_scripted.Bundle(), nullptr);
    EXPECT_EQ(opened.pos(), GetParam().topLeft);
}

// A 600 x 425 window fits these rows: (1440 - 600) / 2 = 420 and (900 - 425) / 2 = 237.5,
// truncated to 237; likewise (1366 - 600) / 2 = 383 and (768 - 425) / 2 = 171.5, truncated to 171.
INSTANTIATE_TEST_SUITE_P(Window1, Centring,
                         ::testing::Values(ScreenRow{{1440, 900}, {420, 237}},
                                           ScreenRow{{1366, 768}, {383, 171}},
                                           // Shorter than the window and its title
                                           // bar: it shrinks to fit, at the top.
                                           ScreenRow{{601, 426}, {0, 0}}),
                         [](const auto& row) {
                             // These rows have no name field, so instance names such as "1440x900"
                             // are built from the screen size.
                             return std::to_string(row.param.screen.width()) + "x" +
                                    std::to_string(row.param.screen.height());
                         });

// --- Plain text in the areas --------------------------------------------------------------

TEST_F(WindowFixture, AreasKeepEveryCharacterAsSet)
{
    // A no-break space, a tab, newlines and a character outside the BMP (a surrogate pair in
    // UTF-16) must all come back unchanged.
    const QString text = u"Caf\u00e9\u00a0: d\u00e9j\u00e0\ttab\nligne 2\n\U0001F600\n"_s;
    m_window->TextAreaCover()->SetText(text);
    EXPECT_EQ(m_window->TextAreaCover()->Text(), text);
}

TEST_F(WindowFixture, PastingStyledTextKeepsOnlyItsCharacters)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setHtml(u"<b>Gras</b> et <i>italique</i>"_s);
    mime->setText(u"Gras et italique"_s);
    // setMimeData takes ownership of the data, hence release(); this test uses the real
    // application clipboard, not the scripted one.
    QApplication::clipboard()->setMimeData(mime.release());
    m_window->TextAreaCover()->paste();
    // Only the plain-text form reaches the area; the HTML form and its styling are dropped.
    EXPECT_EQ(m_window->TextAreaCover()->Text(), u"Gras et italique"_s);
}

TEST(CodePointCount, CountsCharactersNotUtf16Units)
{
    EXPECT_EQ(CodePointCount(u""_s), 0);
    EXPECT_EQ(CodePointCount(u"\u00e9"_s), 1);
    EXPECT_EQ(CodePointCount(u"\U0001F600"_s), 1);
    // U+E0141 lies outside the BMP, so its two UTF-16 units count as one code point: 4 units, 3
    // characters.
    EXPECT_EQ(CodePointCount(u"a\U000E0141b"_s), 3);
    // A lone surrogate is one character.
    EXPECT_EQ(CodePointCount(QString(QChar(0xD800))), 1);
    // A low surrogate placed before a high one forms no pair, so each counts alone.
    EXPECT_EQ(CodePointCount(QString(QString(QChar(0xDC00)) + QChar(0xD800))), 2);
}

// --- Counter -------------------------------------------------------------------------------

struct CounterRow
{
    const char* name;
    // The text put in the cover area.
    QString cover;
    // The text put in the message area.
    QString message;
    // The counter's exact expected text.
    QString expected;
    // Whether the counter is expected in red rather than black.
    bool red;
};

void PrintTo(const CounterRow& row, std::ostream* out)
{
    *out << row.name;
}

class Counter : public WindowFixture, public ::testing::WithParamInterface<CounterRow>
{
};

TEST_P(Counter, ShowsLengthAgainstCapacity)
{
    const CounterRow& row = GetParam();
    // Fixture helper that fills both areas before the counter is read.
    SetAreas(row.cover, row.message);
    EXPECT_EQ(CounterText(), row.expected);
    EXPECT_EQ(CounterColour(), row.red ? kRed : kBlack);
}

// Four code points outside the BMP, each two UTF-16 units; the counter must count 4, not 8.
const QString kFourPayloadCharacters = u"\U000E0159\U000E0157\U000E014A\U000E016A"_s;

// Every row's expected capacity is three quarters of the cover's characters, rounded down: 11
// gives 8, 4 gives 3, 1 gives 0 and 4000 gives 3000. Red starts only above the capacity, so 8 of 8
// stays black while 1 of 0 is red; with no cover and no message, 0 of 0 is black.
INSTANTIATE_TEST_SUITE_P(
    Window1, Counter,
    ::testing::Values(
        CounterRow{"WithinCapacity", u"Lorem ipsum"_s, u"abc"_s,
                   u"3 caractères saisis sur 8 max."_s, false},
        CounterRow{"ExactlyCapacity", u"Lorem ipsum"_s, u"12345678"_s,
                   u"8 caractères saisis sur 8 max."_s, false},
        CounterRow{"OneOverCapacity", u"Lorem ipsum"_s, u"123456789"_s,
                   u"9 caractères saisis sur 8 max."_s, true},
        CounterRow{"NoSingularForm", u"Lorem ipsum"_s, u"a"_s, u"1 caractères saisis sur 8 max."_s,
                   false},
        CounterRow{"CapacityZero", u"x"_s, u"a"_s, u"1 caractères saisis sur 0 max."_s, true},
        CounterRow{"EmptyBoth", QString(), QString(), u"0 caractères saisis sur 0 max."_s, false},
        CounterRow{"AccentsCountOne", u"\u00e9\u00e9\u00e9\u00e9"_s, u"\u00e9\u00e9\u00e9"_s,
                   u"3 caractères saisis sur 3 max."_s, false},
        CounterRow{"EmojiCountOne", u"\U0001F600\U0001F600\U0001F600\U0001F600"_s,
                   u"\U0001F600\U0001F600\U0001F600\U0001F600"_s,
                   u"4 caractères saisis sur 3 max."_s, true},
        CounterRow{"PayloadCharactersCountOne", u"abcd"_s, kFourPayloadCharacters,
                   u"4 caractères saisis sur 3 max."_s, true},
        CounterRow{"NoDigitGrouping", QString(4000, u'x'), QString(2000, u'y'),
                   u"2000 caractères saisis sur 3000 max."_s, false}),
    RowName{});

TEST_F(WindowFixture, EditingTheCoverAloneRefreshesTheCounter)
{
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    m_window->TextAreaCover()->SetText(u"Lorem ipsum dolor sit amet"_s);
    // The 26 characters of the new cover give three quarters, rounded down, of 19; the message
    // count of 3 is kept.
    EXPECT_EQ(CounterText(), u"3 caractères saisis sur 19 max."_s);
    m_window->TextAreaSecret()->SetText(u"abcd"_s);
    EXPECT_EQ(CounterText(), u"4 caractères saisis sur 19 max."_s);
}

// Edits of either area, in order: the counter always measures the message
// against the cover shown, the payload of a carrier pasted as cover left out.
struct EditOrderRow
{
    const char* name;
    // Applied to the window in order before the counter is read.
    std::vector<std::function<void(Window1&)>> edits;
    QString expected;
    bool red;
};

void PrintTo(const EditOrderRow& row, std::ostream* out)
{
    *out << row.name;
}

class CounterAcrossEdits : public WindowFixture, public ::testing::WithParamInterface<EditOrderRow>
{
};

TEST_P(CounterAcrossEdits, MeasuresAgainstTheCoverShown)
{
    for (const auto& edit : GetParam().edits) {
        edit(*m_window);
    }
    EXPECT_EQ(CounterText(), GetParam().expected);
    EXPECT_EQ(CounterColour(), GetParam().red ? kRed : kBlack);
}

// Captures the text by value, so the returned edit still holds it when the row runs it later.
std::function<void(Window1&)> SetCover(const QString& text)
{
    return [text](Window1& window) { window.TextAreaCover()->SetText(text); };
}

std::function<void(Window1&)> SetMessage(const QString& text)
{
    return [text](Window1& window) { window.TextAreaSecret()->SetText(text); };
}

// Typed or pasted at the end of the cover: one edit, not a whole new text.
std::function<void(Window1&)> AppendToCover(const QString& text)
{
    return [text](Window1& window) {
        QTextCursor cursor(window.TextAreaCover()->document());
        cursor.movePosition(QTextCursor::End);
        // Goes through the document, so it reaches the area as an insertion at the end.
        cursor.insertText(text);
    };
}

// Deletes `count` characters (UTF-16 units) before the end of the cover.
std::function<void(Window1&)> DeleteFromCoverEnd(int count)
{
    return [count](Window1& window) {
        // By position: a cursor's move would take a letter and the
        // selectors after it as one character.
        QTextCursor cursor(window.TextAreaCover()->document());
        cursor.movePosition(QTextCursor::End);
        const int end = cursor.position();
        cursor.setPosition(end - count);
        cursor.setPosition(end, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
    };
}

// Turns spy mode on through Spy() directly, in the middle of an edit list.
const std::function<void(Window1&)> kSpyModeOn = [](Window1& window) { window.Spy().SetOn(true); };

// The encoded form of a message, appended to a cover or placed inside one, standing in for the
// hidden part of a carrier that the counter must leave out.
const QString kHiddenPart = EncodeMessage(QString(), u"un message caché"_s);

// "Lorem ipsum" (11 characters) gives 8 in every carrier row: the encoded part adds nothing to the
// capacity wherever it sits. After six UTF-16 units of it are deleted and "!" is appended, the
// visible cover has 12 characters, so the capacity is 9. Shortening the cover to "Lor" leaves 2,
// under the message's 3, hence red. With spy mode on, the change of cover to "L" leaves the 8 the
// counter had.
INSTANTIATE_TEST_SUITE_P(
    Window1, CounterAcrossEdits,
    ::testing::Values(
        EditOrderRow{"MessageThenCover",
                     {SetMessage(u"bonjour"_s), SetCover(u"Lorem ipsum"_s)},
                     u"7 caractères saisis sur 8 max."_s,
                     false},
        EditOrderRow{"CoverThenMessage",
                     {SetCover(u"Lorem ipsum"_s), SetMessage(u"bonjour"_s)},
                     u"7 caractères saisis sur 8 max."_s,
                     false},
        EditOrderRow{"CoverShortenedAfterTheMessage",
                     {SetCover(u"Lorem ipsum"_s), SetMessage(u"abc"_s), SetCover(u"Lor"_s)},
                     u"3 caractères saisis sur 2 max."_s,
                     true},
        EditOrderRow{"CarrierPastedAsCover",
                     {SetMessage(u"abc"_s), SetCover(u"Lorem ipsum"_s + kHiddenPart)},
                     u"3 caractères saisis sur 8 max."_s,
                     false},
        EditOrderRow{"PayloadAppendedToTheCover",
                     {SetCover(u"Lorem ipsum"_s), SetMessage(u"abc"_s), AppendToCover(kHiddenPart)},
                     u"3 caractères saisis sur 8 max."_s,
                     false},
        EditOrderRow{"PartOfThePayloadDeleted",
                     {SetCover(u"Lorem ipsum"_s + kHiddenPart), SetMessage(u"abc"_s),
                      DeleteFromCoverEnd(6), AppendToCover(u"!"_s)},
                     u"3 caractères saisis sur 9 max."_s,
                     false},
        EditOrderRow{"PayloadBetweenLetters",
                     {SetCover(u"Lo"_s + kHiddenPart + u"rem ipsum"_s), SetMessage(u"abc"_s)},
                     u"3 caractères saisis sur 8 max."_s,
                     false},
        EditOrderRow{
            "EmojiStillCount",
            {SetCover(u"\U0001F600\U0001F600\U0001F600\U0001F600"_s), SetMessage(u"abc"_s)},
            u"3 caractères saisis sur 3 max."_s,
            false},
        EditOrderRow{
            "CoverChangedWhileSpyModeIsOn",
            {SetCover(u"Lorem ipsum"_s), SetMessage(u"abc"_s), kSpyModeOn, SetCover(u"L"_s)},
            u"3 caractères saisis sur 8 max."_s,
            false}),
    RowName{});

TEST_F(WindowFixture, CounterFrozenWhileSpyModeOnThenRefreshedOnNextChange)
{
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    SetSpyMode(true);
    // The 12-character message would be red against 8, but the counter keeps its last text and
    // colour.
    m_window->TextAreaSecret()->SetText(u"123456789012"_s);
    EXPECT_EQ(CounterText(), u"3 caractères saisis sur 8 max."_s);
    EXPECT_EQ(CounterColour(), kBlack);
    SetSpyMode(false);
    // Turning spy mode off does not refresh the counter by itself.
    EXPECT_EQ(CounterText(), u"3 caractères saisis sur 8 max."_s);
    // The next edit does: 13 is over 8, so red.
    m_window->TextAreaSecret()->SetText(u"1234567890123"_s);
    EXPECT_EQ(CounterText(), u"13 caractères saisis sur 8 max."_s);
    EXPECT_EQ(CounterColour(), kRed);
}

TEST_F(WindowFixture, TypingUpdatesCounterAndSaving)
{
    m_window->show();
    QTest::keyClicks(m_window->TextAreaCover(), u"Lorem"_s);
    EXPECT_TRUE(m_window->ButtonSave()->isEnabled());
    EXPECT_TRUE(m_window->FileSaveMsg()->isEnabled());
    QTest::keyClicks(m_window->TextAreaSecret(), u"abc"_s);
    // "Lorem" has 5 characters, which gives a capacity of 3; 3 of 3 stays black, and one more key
    // makes it red.
    EXPECT_EQ(CounterText(), u"3 caractères saisis sur 3 max."_s);
    QTest::keyClick(m_window->TextAreaSecret(), Qt::Key_X);
    EXPECT_EQ(CounterText(), u"4 caractères saisis sur 3 max."_s);
    EXPECT_EQ(CounterColour(), kRed);
}

// --- Save availability ---------------------------------------------------------------------

TEST_F(WindowFixture, SavingFollowsWhetherTheCoverHoldsText)
{
    m_window->TextAreaCover()->SetText(u"L"_s);
    EXPECT_TRUE(m_window->ButtonSave()->isEnabled());
    EXPECT_TRUE(m_window->FileSaveMsg()->isEnabled());
    m_window->TextAreaCover()->SetText(QString());
    EXPECT_FALSE(m_window->ButtonSave()->isEnabled());
    EXPECT_FALSE(m_window->FileSaveMsg()->isEnabled());
    // The message does not matter.
    m_window->TextAreaSecret()->SetText(u"secret"_s);
    EXPECT_FALSE(m_window->ButtonSave()->isEnabled());
    // A lone newline counts as text, so saving turns on although nothing visible was typed.
    m_window->TextAreaCover()->SetText(u"\n"_s);
    EXPECT_TRUE(m_window->ButtonSave()->isEnabled());
}

// --- "Effacer" -------------------------------------------------------------------------------

TEST_F(WindowFixture, ClearEmptiesAreasStateAndClipboard)
{
    SetAreas(u"Lorem ipsum"_s, u"abcdefghijkl"_s);
    m_window->Spy().messageCache = u"caché"_s;
    m_window->Spy().tempMessage = u"avant"_s;
    m_window->Spy().dernierEtatTouche = true;
    // Unrelated clipboard contents, to show that Clear empties the clipboard whatever it held.
    m_scripted.clipboard.contents = u"sans rapport"_s;

    m_window->ButtonClear()->click();

    EXPECT_TRUE(m_window->TextAreaCover()->Text().isEmpty());
    EXPECT_TRUE(m_window->TextAreaSecret()->Text().isEmpty());
    EXPECT_TRUE(m_window->Spy().messageCache.isEmpty());
    EXPECT_TRUE(m_window->Spy().tempMessage.isEmpty());
    EXPECT_TRUE(m_scripted.clipboard.contents.isEmpty());
    // Exactly one write to the scripted clipboard.
    EXPECT_EQ(m_scripted.clipboard.writes, 1);
    // With spy mode off, the counter is refreshed to 0 of 0 in black.
    EXPECT_EQ(CounterText(), u"0 caractères saisis sur 0 max."_s);
    EXPECT_EQ(CounterColour(), kBlack);
    EXPECT_FALSE(m_window->ButtonSave()->isEnabled());
    EXPECT_FALSE(m_window->FileSaveMsg()->isEnabled());
    // Left as they were.
    EXPECT_TRUE(m_window->Spy().dernierEtatTouche);
    EXPECT_TRUE(m_scripted.dialogs.messages.empty());
}

TEST_F(WindowFixture, ClearKeepsSpyModeAndTheFrozenCounter)
{
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    SetSpyMode(true);
    m_window->ButtonClear()->click();
    EXPECT_TRUE(SpyModeOn());
    // With spy mode on, even Clear leaves the counter at its last 3 of 8.
    EXPECT_EQ(CounterText(), u"3 caractères saisis sur 8 max."_s);
}

// --- Accessibility ----------------------------------------------------------------

TEST_F(WindowFixture, EveryControlAScreenReaderReachesHasItsOwnName)
{
    // Both helpers are expected to return empty lists for the whole window.
    EXPECT_EQ(accessibility::UnnamedWidgets(*m_window), QStringList());
    EXPECT_EQ(accessibility::RepeatedNames(*m_window), QStringList());
    EXPECT_EQ(m_window->accessibleName(), u"Ombrelis"_s);
    EXPECT_FALSE(m_window->accessibleDescription().isEmpty());
}

struct NamedControl
{
    const char* name;
    // A captureless lambda in each row converts to this function pointer.
    QWidget* (*control)(const Window1&);
    const char16_t* accessibleName;
    // Only whether a description exists is checked, not its wording.
    bool described;
};

class WindowControlNames : public WindowFixture, public ::testing::WithParamInterface<NamedControl>
{
};

TEST_P(WindowControlNames, SayWhatTheControlIs)
{
    const QWidget* control = GetParam().control(*m_window);
    EXPECT_EQ(control->accessibleName(), QString::fromUtf16(GetParam().accessibleName));
    EXPECT_EQ(!control->accessibleDescription().isEmpty(), GetParam().described);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, WindowControlNames,
    ::testing::Values(
        NamedControl{"cover", [](const Window1& w) -> QWidget* { return w.TextAreaCover(); },
                     u"Texte de couverture", true},
        NamedControl{"message", [](const Window1& w) -> QWidget* { return w.TextAreaSecret(); },
                     u"Message secret", true},
        NamedControl{"splitter", [](const Window1& w) -> QWidget* { return w.imSplitter0(); },
                     u"Séparateur entre le texte de couverture et le message", true},
        NamedControl{"caption", [](const Window1& w) -> QWidget* { return w.lb1(); },
                     u"Nombre de caractères", false},
        NamedControl{"save", [](const Window1& w) -> QWidget* { return w.ButtonSave(); },
                     u"Enregistrer...", true},
        NamedControl{"clear", [](const Window1& w) -> QWidget* { return w.ButtonClear(); },
                     u"Effacer", true},
        NamedControl{"clean", [](const Window1& w) -> QWidget* { return w.ButtonClearMessage(); },
                     u"Nettoyer...", true}),
    RowName());

TEST_F(WindowFixture, TheCounterIsReadAsItIsShown)
{
    SetAreas(u"Un texte de couverture assez long pour cacher trois lettres."_s, u"abc"_s);
    const QString shown = CounterText();
    ASSERT_FALSE(shown.isEmpty());
    // The accessible name repeats the visible counter text after a fixed prefix.
    EXPECT_EQ(m_window->LabelCharacterCount()->accessibleName(),
              u"Compteur de caractères : "_s + shown);
    EXPECT_FALSE(m_window->LabelCharacterCount()->accessibleDescription().isEmpty());
}

} // namespace
} // namespace ombrelis::mainwindow
