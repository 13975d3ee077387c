#include "WindowFixture.h"

#include <QApplication>
#include <QClipboard>
#include <QMimeData>
#include <QTimer>
#include <gmock/gmock.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

const QColor kBlack(0, 0, 0);
const QColor kRed(0xFF, 0, 0);

// --- Layout and opening state --------------------------------------------------------

struct ControlRow
{
    const char* name;
    QRect geometry;
    const char* text;
};

void PrintTo(const ControlRow& row, std::ostream* out)
{
    *out << row.name;
}

class ControlLayout : public WindowFixture, public ::testing::WithParamInterface<ControlRow>
{
};

TEST_P(ControlLayout, HasItsDesignGeometryAndText)
{
    const ControlRow& row = GetParam();
    auto* control = window->findChild<QWidget*>(QString::fromLatin1(row.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->geometry(), row.geometry);
    const QString expected = QString::fromUtf8(row.text);
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        EXPECT_EQ(button->text(), expected);
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        EXPECT_EQ(label->text(), expected);
    } else if (auto* area = qobject_cast<TextArea*>(control)) {
        EXPECT_EQ(area->Text(), expected);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window1, ControlLayout,
    ::testing::Values(ControlRow{"TextAreaCover", {20, 20, 560, 190}, ""},
                      ControlRow{"TextAreaSecret", {20, 229, 560, 113}, ""},
                      ControlRow{"ButtonSave", {430, 386, 150, 20}, "Enregistrer..."},
                      ControlRow{"ButtonClear", {254, 386, 150, 20}, "Effacer"},
                      ControlRow{"lb1", {20, 349, 153, 20}, "Nombre de caractères :"},
                      ControlRow{"LabelCharacterCount", {175, 349, 376, 20}, ""},
                      ControlRow{"imSplitter0", {20, 215, 560, 10}, ""},
                      ControlRow{"ButtonClearMessage", {20, 386, 150, 20}, "Nettoyer..."}),
    RowName{});

TEST_F(WindowFixture, OpensEmptyEditableWithSavingOffAndSpyModeOff)
{
    EXPECT_EQ(window->windowTitle(), u"Ombrelis"_s);
    EXPECT_TRUE(window->TextAreaCover()->Text().isEmpty());
    EXPECT_TRUE(window->TextAreaSecret()->Text().isEmpty());
    EXPECT_FALSE(window->TextAreaCover()->isReadOnly());
    EXPECT_FALSE(window->TextAreaSecret()->isReadOnly());
    EXPECT_TRUE(counterText().isEmpty());
    EXPECT_FALSE(window->ButtonSave()->isEnabled());
    EXPECT_FALSE(window->FileSaveMsg()->isEnabled());
    EXPECT_TRUE(window->ButtonSave()->isDefault());
    EXPECT_FALSE(spyModeOn());
    EXPECT_EQ(window->MenuItemSpyMode()->text(), u"Masquer le message caché   \u2325"_s);
    EXPECT_TRUE(window->mnuHommeThomas()->isChecked());
    EXPECT_TRUE(window->MenuItemCenter()->isVisible());
    EXPECT_TRUE(window->Spy().messageCache.isEmpty());
    EXPECT_TRUE(window->Spy().tempMessage.isEmpty());
    EXPECT_FALSE(window->Spy().dernierEtatTouche);
    EXPECT_TRUE(window->Voices().voiceIdentifier.isEmpty());
}

TEST_F(WindowFixture, TimerTicksEveryHundredMilliseconds)
{
    EXPECT_EQ(window->Timer1()->interval(), 100);
    EXPECT_TRUE(window->Timer1()->isActive());
    EXPECT_FALSE(window->Timer1()->isSingleShot());
}

TEST_F(WindowFixture, TabOrderRunsThroughAreasThenButtons)
{
    const std::vector<QWidget*> expected{window->TextAreaCover(), window->TextAreaSecret(),
                                         window->ButtonSave(), window->ButtonClear(),
                                         window->ButtonClearMessage()};
    // The next control that Tab reaches, skipping parts that take no focus.
    const auto nextTabStop = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (next != from && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };
    for (std::size_t i = 0; i + 1 < expected.size(); ++i)
        EXPECT_EQ(nextTabStop(expected[i]), expected[i + 1]) << "after control " << i;
    EXPECT_EQ(window->imSplitter0()->focusPolicy(), Qt::NoFocus);
    EXPECT_TRUE(window->TextAreaCover()->tabChangesFocus());
}

TEST_F(WindowFixture, IsNotResizable)
{
    window->show();
    const QSize before = window->size();
    window->resize(before + QSize(200, 200));
    EXPECT_EQ(window->size(), before);
    EXPECT_EQ(window->centralWidget()->size(), QSize(600, 425));
    EXPECT_FALSE(window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
}

struct ScreenRow
{
    QSize screen;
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
    scripted.system.screenSize = GetParam().screen;
    const Window1 opened(scripted.Bundle(), nullptr);
    EXPECT_EQ(opened.pos(), GetParam().topLeft);
}

INSTANTIATE_TEST_SUITE_P(Window1, Centring,
                         ::testing::Values(ScreenRow{{1440, 900}, {420, 237}},
                                           ScreenRow{{1366, 768}, {383, 171}},
                                           ScreenRow{{601, 426}, {0, 0}}),
                         [](const auto& row) {
                             return std::to_string(row.param.screen.width()) + "x" +
                                    std::to_string(row.param.screen.height());
                         });

TEST_F(WindowFixture, CentreItemHiddenOnSystemsWithAVersionFifteenOrLater)
{
    scripted.system.majorVersion = 15;
    const Window1 opened(scripted.Bundle(), menuBar.get());
    EXPECT_FALSE(opened.MenuItemCenter()->isVisible());
}

// --- Plain text in the areas --------------------------------------------------------------

TEST_F(WindowFixture, AreasKeepEveryCharacterAsSet)
{
    const QString text = u"Caf\u00e9\u00a0: d\u00e9j\u00e0\ttab\nligne 2\n\U0001F600\n"_s;
    window->TextAreaCover()->SetText(text);
    EXPECT_EQ(window->TextAreaCover()->Text(), text);
}

TEST_F(WindowFixture, PastingStyledTextKeepsOnlyItsCharacters)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setHtml(u"<b>Gras</b> et <i>italique</i>"_s);
    mime->setText(u"Gras et italique"_s);
    QApplication::clipboard()->setMimeData(mime.release());
    window->TextAreaCover()->paste();
    EXPECT_EQ(window->TextAreaCover()->Text(), u"Gras et italique"_s);
}

TEST(CodePointCount, CountsCharactersNotUtf16Units)
{
    EXPECT_EQ(CodePointCount(u""_s), 0);
    EXPECT_EQ(CodePointCount(u"\u00e9"_s), 1);
    EXPECT_EQ(CodePointCount(u"\U0001F600"_s), 1);
    EXPECT_EQ(CodePointCount(u"a\U000E0141b"_s), 3);
    // A lone surrogate is one character.
    EXPECT_EQ(CodePointCount(QString(QChar(0xD800))), 1);
    EXPECT_EQ(CodePointCount(QString(QString(QChar(0xDC00)) + QChar(0xD800))), 2);
}

// --- Counter -------------------------------------------------------------------------------

struct CounterRow
{
    const char* name;
    QString cover;
    QString message;
    QString expected;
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
    setAreas(row.cover, row.message);
    EXPECT_EQ(counterText(), row.expected);
    EXPECT_EQ(counterColour(), row.red ? kRed : kBlack);
}

const QString kFourPayloadCharacters = u"\U000E0159\U000E0157\U000E014A\U000E016A"_s;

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

TEST_F(WindowFixture, EditingTheCoverAloneLeavesTheCounter)
{
    setAreas(u"Lorem ipsum"_s, u"abc"_s);
    window->TextAreaCover()->SetText(u"Lorem ipsum dolor sit amet"_s);
    EXPECT_EQ(counterText(), u"3 caractères saisis sur 8 max."_s);
    window->TextAreaSecret()->SetText(u"abcd"_s);
    EXPECT_EQ(counterText(), u"4 caractères saisis sur 19 max."_s);
}

TEST_F(WindowFixture, CounterFrozenWhileSpyModeOnThenRefreshedOnNextChange)
{
    setAreas(u"Lorem ipsum"_s, u"abc"_s);
    setSpyMode(true);
    window->TextAreaSecret()->SetText(u"123456789012"_s);
    EXPECT_EQ(counterText(), u"3 caractères saisis sur 8 max."_s);
    EXPECT_EQ(counterColour(), kBlack);
    setSpyMode(false);
    EXPECT_EQ(counterText(), u"3 caractères saisis sur 8 max."_s);
    window->TextAreaSecret()->SetText(u"1234567890123"_s);
    EXPECT_EQ(counterText(), u"13 caractères saisis sur 8 max."_s);
    EXPECT_EQ(counterColour(), kRed);
}

TEST_F(WindowFixture, TypingUpdatesCounterAndSaving)
{
    window->show();
    QTest::keyClicks(window->TextAreaCover(), u"Lorem"_s);
    EXPECT_TRUE(window->ButtonSave()->isEnabled());
    EXPECT_TRUE(window->FileSaveMsg()->isEnabled());
    QTest::keyClicks(window->TextAreaSecret(), u"abc"_s);
    EXPECT_EQ(counterText(), u"3 caractères saisis sur 3 max."_s);
    QTest::keyClick(window->TextAreaSecret(), Qt::Key_X);
    EXPECT_EQ(counterText(), u"4 caractères saisis sur 3 max."_s);
    EXPECT_EQ(counterColour(), kRed);
}

// --- Save availability ---------------------------------------------------------------------

TEST_F(WindowFixture, SavingFollowsWhetherTheCoverHoldsText)
{
    window->TextAreaCover()->SetText(u"L"_s);
    EXPECT_TRUE(window->ButtonSave()->isEnabled());
    EXPECT_TRUE(window->FileSaveMsg()->isEnabled());
    window->TextAreaCover()->SetText(QString());
    EXPECT_FALSE(window->ButtonSave()->isEnabled());
    EXPECT_FALSE(window->FileSaveMsg()->isEnabled());
    // The message does not matter.
    window->TextAreaSecret()->SetText(u"secret"_s);
    EXPECT_FALSE(window->ButtonSave()->isEnabled());
    window->TextAreaCover()->SetText(u"\n"_s);
    EXPECT_TRUE(window->ButtonSave()->isEnabled());
}

// --- "Effacer" -------------------------------------------------------------------------------

TEST_F(WindowFixture, ClearEmptiesAreasStateAndClipboard)
{
    setAreas(u"Lorem ipsum"_s, u"abcdefghijkl"_s);
    window->Spy().messageCache = u"caché"_s;
    window->Spy().tempMessage = u"avant"_s;
    window->Spy().dernierEtatTouche = true;
    scripted.clipboard.contents = u"sans rapport"_s;

    window->ButtonClear()->click();

    EXPECT_TRUE(window->TextAreaCover()->Text().isEmpty());
    EXPECT_TRUE(window->TextAreaSecret()->Text().isEmpty());
    EXPECT_TRUE(window->Spy().messageCache.isEmpty());
    EXPECT_TRUE(window->Spy().tempMessage.isEmpty());
    EXPECT_TRUE(scripted.clipboard.contents.isEmpty());
    EXPECT_EQ(scripted.clipboard.writes, 1);
    EXPECT_EQ(counterText(), u"0 caractères saisis sur 0 max."_s);
    EXPECT_EQ(counterColour(), kBlack);
    EXPECT_FALSE(window->ButtonSave()->isEnabled());
    EXPECT_FALSE(window->FileSaveMsg()->isEnabled());
    // Left as they were.
    EXPECT_TRUE(window->Spy().dernierEtatTouche);
    EXPECT_TRUE(scripted.dialogs.messages.empty());
}

TEST_F(WindowFixture, ClearKeepsSpyModeAndTheFrozenCounter)
{
    setAreas(u"Lorem ipsum"_s, u"abc"_s);
    setSpyMode(true);
    window->ButtonClear()->click();
    EXPECT_TRUE(spyModeOn());
    EXPECT_EQ(counterText(), u"3 caractères saisis sur 8 max."_s);
}

} // namespace
} // namespace ombrelis::mainwindow
