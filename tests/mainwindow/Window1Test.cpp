#include "AccessibleNames.h"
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
    auto* control = m_window->findChild<QWidget*>(QString::fromLatin1(row.name));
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
    EXPECT_EQ(m_window->windowTitle(), u"Ombrelis"_s);
    EXPECT_TRUE(m_window->TextAreaCover()->Text().isEmpty());
    EXPECT_TRUE(m_window->TextAreaSecret()->Text().isEmpty());
    EXPECT_FALSE(m_window->TextAreaCover()->isReadOnly());
    EXPECT_FALSE(m_window->TextAreaSecret()->isReadOnly());
    EXPECT_TRUE(CounterText().isEmpty());
    EXPECT_FALSE(m_window->ButtonSave()->isEnabled());
    EXPECT_FALSE(m_window->FileSaveMsg()->isEnabled());
    EXPECT_TRUE(m_window->ButtonSave()->isDefault());
    EXPECT_FALSE(SpyModeOn());
    EXPECT_EQ(m_window->MenuItemSpyMode()->text(), u"Masquer le message caché   \u2325"_s);
    EXPECT_TRUE(m_window->mnuHommeThomas()->isChecked());
    EXPECT_TRUE(m_window->MenuItemCenter()->isVisible());
    EXPECT_TRUE(m_window->Spy().messageCache.isEmpty());
    EXPECT_TRUE(m_window->Spy().tempMessage.isEmpty());
    EXPECT_FALSE(m_window->Spy().dernierEtatTouche);
    EXPECT_TRUE(m_window->Voices().voiceIdentifier.isEmpty());
}

TEST_F(WindowFixture, TimerTicksEveryHundredMilliseconds)
{
    EXPECT_EQ(m_window->Timer1()->interval(), 100);
    EXPECT_TRUE(m_window->Timer1()->isActive());
    EXPECT_FALSE(m_window->Timer1()->isSingleShot());
}

TEST_F(WindowFixture, TabOrderRunsThroughAreasAndTheirSplitterThenButtons)
{
    const std::vector<QWidget*> expected{
        m_window->TextAreaCover(), m_window->imSplitter0(), m_window->TextAreaSecret(),
        m_window->ButtonSave(),    m_window->ButtonClear(), m_window->ButtonClearMessage()};
    // The next control that Tab reaches, skipping parts that take no focus.
    const auto nextTabStop = [](QWidget* from) {
        QWidget* next = from->nextInFocusChain();
        while (next != from && !(next->focusPolicy() & Qt::TabFocus))
            next = next->nextInFocusChain();
        return next;
    };
    for (std::size_t i = 0; i + 1 < expected.size(); ++i)
        EXPECT_EQ(nextTabStop(expected[i]), expected[i + 1]) << "after control " << i;
    EXPECT_TRUE(m_window->TextAreaCover()->tabChangesFocus());
}

TEST_F(WindowFixture, EmptyAreasSayWhatGoesWhereAndButtonsWhatTheyDo)
{
    EXPECT_EQ(m_window->TextAreaCover()->placeholderText(), Window1::kCoverPlaceholder);
    EXPECT_EQ(m_window->TextAreaSecret()->placeholderText(), Window1::kSecretPlaceholder);
    EXPECT_EQ(m_window->ButtonSave()->toolTip(),
              u"Enregistre le texte de couverture avec son message caché dans un fichier."_s);
    EXPECT_EQ(m_window->ButtonClear()->toolTip(),
              u"Vide le texte de couverture, le message et le presse-papiers."_s);
    EXPECT_EQ(m_window->ButtonClearMessage()->toolTip(),
              u"Retire les caractères invisibles d'un fichier texte choisi."_s);
}

TEST_F(WindowFixture, IsNotResizable)
{
    m_window->show();
    const QSize before = m_window->size();
    m_window->resize(before + QSize(200, 200));
    EXPECT_EQ(m_window->size(), before);
    EXPECT_EQ(m_window->centralWidget()->size(), QSize(600, 425));
    EXPECT_FALSE(m_window->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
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
    m_scripted.system.screenSize = GetParam().screen;
    const Window1 opened(m_scripted.Bundle(), nullptr);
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

// --- Plain text in the areas --------------------------------------------------------------

TEST_F(WindowFixture, AreasKeepEveryCharacterAsSet)
{
    const QString text = u"Caf\u00e9\u00a0: d\u00e9j\u00e0\ttab\nligne 2\n\U0001F600\n"_s;
    m_window->TextAreaCover()->SetText(text);
    EXPECT_EQ(m_window->TextAreaCover()->Text(), text);
}

TEST_F(WindowFixture, PastingStyledTextKeepsOnlyItsCharacters)
{
    auto mime = std::make_unique<QMimeData>();
    mime->setHtml(u"<b>Gras</b> et <i>italique</i>"_s);
    mime->setText(u"Gras et italique"_s);
    QApplication::clipboard()->setMimeData(mime.release());
    m_window->TextAreaCover()->paste();
    EXPECT_EQ(m_window->TextAreaCover()->Text(), u"Gras et italique"_s);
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
    SetAreas(row.cover, row.message);
    EXPECT_EQ(CounterText(), row.expected);
    EXPECT_EQ(CounterColour(), row.red ? kRed : kBlack);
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
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    m_window->TextAreaCover()->SetText(u"Lorem ipsum dolor sit amet"_s);
    EXPECT_EQ(CounterText(), u"3 caractères saisis sur 8 max."_s);
    m_window->TextAreaSecret()->SetText(u"abcd"_s);
    EXPECT_EQ(CounterText(), u"4 caractères saisis sur 19 max."_s);
}

TEST_F(WindowFixture, CounterFrozenWhileSpyModeOnThenRefreshedOnNextChange)
{
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    SetSpyMode(true);
    m_window->TextAreaSecret()->SetText(u"123456789012"_s);
    EXPECT_EQ(CounterText(), u"3 caractères saisis sur 8 max."_s);
    EXPECT_EQ(CounterColour(), kBlack);
    SetSpyMode(false);
    EXPECT_EQ(CounterText(), u"3 caractères saisis sur 8 max."_s);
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
    m_scripted.clipboard.contents = u"sans rapport"_s;

    m_window->ButtonClear()->click();

    EXPECT_TRUE(m_window->TextAreaCover()->Text().isEmpty());
    EXPECT_TRUE(m_window->TextAreaSecret()->Text().isEmpty());
    EXPECT_TRUE(m_window->Spy().messageCache.isEmpty());
    EXPECT_TRUE(m_window->Spy().tempMessage.isEmpty());
    EXPECT_TRUE(m_scripted.clipboard.contents.isEmpty());
    EXPECT_EQ(m_scripted.clipboard.writes, 1);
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
    EXPECT_EQ(CounterText(), u"3 caractères saisis sur 8 max."_s);
}

// --- Accessibility ----------------------------------------------------------------

TEST_F(WindowFixture, EveryControlAScreenReaderReachesHasItsOwnName)
{
    EXPECT_EQ(accessibility::UnnamedWidgets(*m_window), QStringList());
    EXPECT_EQ(accessibility::RepeatedNames(*m_window), QStringList());
    EXPECT_EQ(m_window->accessibleName(), u"Ombrelis"_s);
    EXPECT_FALSE(m_window->accessibleDescription().isEmpty());
}

struct NamedControl
{
    const char* name;
    QWidget* (*control)(const Window1&);
    const char16_t* accessibleName;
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
    EXPECT_EQ(m_window->LabelCharacterCount()->accessibleName(),
              u"Compteur de caractères : "_s + shown);
    EXPECT_FALSE(m_window->LabelCharacterCount()->accessibleDescription().isEmpty());
}

} // namespace
} // namespace ombrelis::mainwindow
