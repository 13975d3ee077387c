/*
 * Checks the word-count dialog Wnd_Inputbox, starting with its fixed layout before Init. It then
 * checks that Init, typing and the slider keep one value between kWordCountMinimum and
 * kWordCountMaximum (1 and 50 by these rows). OK, Cancel, Return, Escape and closing the window
 * set the class-wide Canceled and ParamValue results. Those results belong to the class, not to
 * one dialog, so the fixture first sets values Init must overwrite. TheOutcomeOutlivesTheDialog
 * reads them after its dialog is gone. The accessibility tests require every reachable control to
 * carry a distinct name and the number controls to be described by the prompt.
 */
#include "sources/widgets/Wnd_Inputbox.h"

#include "AccessibleNames.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "sources/LoremIpsum.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ombrelis::sources {
namespace {

// Checked as Label1's text, as the label's accessible name and as the accessible description of
// both the field and the slider.
const QString kPrompt = u"Veuillez saisir le nombre de mots à générer :"_s;

class WordCountDialog : public ::testing::Test
{
protected:
    // Canceled true and the out-of-range −7 are values Init must replace, so a result left by an
    // earlier test cannot pass for this one's.
    void SetUp() override
    {
        // What an earlier dialog left behind must not matter.
        Wnd_Inputbox::SetCanceled(true);
        Wnd_Inputbox::SetParamValue(-7);
        // The test below expects initial to still be 12 after this call.
        dialog.Init(kPrompt, kWordCountMinimum, kWordCountMaximum, initial);
    }

    int initial = kWordCountDefault;
    Wnd_Inputbox dialog;
};

// Without Init the slider keeps its designed 0–100 range, and OK stays disabled until Init
// supplies a value.
TEST(WordCountDialogAtCreation, ShowsTheDesignedControlsBeforeInit)
{
    const Wnd_Inputbox fresh;
    EXPECT_EQ(fresh.size(), QSize(320, 122));
    EXPECT_EQ(fresh.windowTitle(), u"Générer du texte"_s);
    EXPECT_EQ(fresh.Label1()->text(), u"Untitled"_s);
    EXPECT_FALSE(fresh.Button1()->isEnabled());
    EXPECT_EQ(fresh.Slider1()->minimum(), 0);
    EXPECT_EQ(fresh.Slider1()->maximum(), 100);
    EXPECT_EQ(fresh.Slider1()->value(), 0);
    EXPECT_EQ(fresh.Slider1()->pageStep(), 20);
    EXPECT_TRUE(fresh.TextField1()->text().isEmpty());
}

// Positions are absolute pixels in the 320×122 window, so any layout change must update these
// rectangles. Tab runs from OK to Cancel to slider to field.
TEST(WordCountDialogAtCreation, PlacesControlsAndOrdersTabs)
{
    const Wnd_Inputbox fresh;
    EXPECT_EQ(fresh.Button1()->geometry(), QRect(220, 82, 80, 20));
    EXPECT_EQ(fresh.Button2()->geometry(), QRect(120, 82, 80, 20));
    EXPECT_EQ(fresh.Slider1()->geometry(), QRect(45, 43, 174, 30));
    EXPECT_EQ(fresh.TextField1()->geometry(), QRect(231, 43, 45, 22));
    EXPECT_EQ(fresh.Label1()->geometry(), QRect(20, 8, 280, 20));
    EXPECT_TRUE(fresh.Button1()->isDefault());
    EXPECT_EQ(fresh.Button1()->nextInFocusChain(), fresh.Button2());
    EXPECT_EQ(fresh.Button2()->nextInFocusChain(), fresh.Slider1());
    EXPECT_EQ(fresh.Slider1()->nextInFocusChain(), fresh.TextField1());
}

// Init alone, before any button is pressed, must clear Canceled and replace the −7 with the
// default 12.
TEST_F(WordCountDialog, InitShowsTheValueInBothControlsAndEnablesOk)
{
    EXPECT_FALSE(Wnd_Inputbox::Canceled());
    EXPECT_EQ(Wnd_Inputbox::ParamValue(), 12);
    EXPECT_EQ(dialog.Label1()->text(), kPrompt);
    EXPECT_EQ(dialog.Slider1()->value(), 12);
    EXPECT_EQ(dialog.TextField1()->text(), u"12"_s);
    EXPECT_TRUE(dialog.Button1()->isEnabled());
    EXPECT_EQ(initial, 12);
}

// typed becomes the field's whole text. slider is the value the slider must then hold, and
// fieldAfter is the text the field is rewritten to.
struct FieldRow
{
    const char* name;
    QString typed;
    int slider;
    QString fieldAfter;
};

class FieldTyping : public WordCountDialog, public ::testing::WithParamInterface<FieldRow>
{
};

// The field is read from its leading number and clamped to 1..50. So '7.9' gives 7, '20 mots'
// gives 20, '4e1' gives 40 and '75' gives 50. Empty text, letters or −5 give 1, and a number too
// large for int still ends at 50. OK stays enabled in every case.
TEST_P(FieldTyping, MovesTheSliderWithinItsBounds)
{
    const FieldRow& row = GetParam();
    dialog.TextField1()->setText(row.typed);
    EXPECT_EQ(dialog.Slider1()->value(), row.slider);
    EXPECT_EQ(dialog.TextField1()->text(), row.fieldAfter);
    EXPECT_TRUE(dialog.Button1()->isEnabled());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FieldTyping,
    ::testing::Values(
        FieldRow{"InRange", u"30"_s, 30, u"30"_s}, FieldRow{"AboveMaximum", u"75"_s, 50, u"50"_s},
        FieldRow{"Letters", u"abc"_s, 1, u"1"_s}, FieldRow{"Empty", QString(), 1, u"1"_s},
        FieldRow{"Negative", u"-5"_s, 1, u"1"_s}, FieldRow{"FractionCutOff", u"7.9"_s, 7, u"7"_s},
        FieldRow{"LeadingNumberThenText", u"20 mots"_s, 20, u"20"_s},
        FieldRow{"Exponent", u"4e1"_s, 40, u"40"_s},
        FieldRow{"Huge", u"99999999999999999999"_s, 50, u"50"_s}),
    RowName());

// Real key events reach the same path as setText, and the final 75 is clamped to 50 in both
// controls.
TEST_F(WordCountDialog, TypingKeysKeepsSliderAndFieldInStep)
{
    dialog.TextField1()->clear();
    QTest::keyClicks(dialog.TextField1(), u"75"_s);
    EXPECT_EQ(dialog.Slider1()->value(), 50);
    EXPECT_EQ(dialog.TextField1()->text(), u"50"_s);
}

// setValue(80) stops at 50, so Init has narrowed the slider from its designed 0–100 to the
// dialog's own maximum.
TEST_F(WordCountDialog, MovingTheSliderWritesTheField)
{
    dialog.Slider1()->setValue(33);
    EXPECT_EQ(dialog.TextField1()->text(), u"33"_s);
    dialog.Slider1()->setValue(80);
    EXPECT_EQ(dialog.Slider1()->value(), 50);
    EXPECT_EQ(dialog.TextField1()->text(), u"50"_s);
}

// OK reads the slider, not the Init value: 40 replaces 12.
TEST_F(WordCountDialog, OkTakesTheSliderValue)
{
    dialog.Slider1()->setValue(40);
    QTest::mouseClick(dialog.Button1(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(Wnd_Inputbox::Canceled());
    EXPECT_EQ(Wnd_Inputbox::ParamValue(), 40);
}

// Return in the field triggers Button1, the default button, so the unchanged 12 is accepted.
TEST_F(WordCountDialog, ReturnPressesOk)
{
    dialog.show();
    dialog.TextField1()->setFocus();
    QTest::keyClick(dialog.TextField1(), Qt::Key_Return);
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Wnd_Inputbox::ParamValue(), 12);
}

// Cancel leaves ParamValue at the Init value 12 even though the slider moved to 40.
TEST_F(WordCountDialog, AnnulerCancels)
{
    dialog.Slider1()->setValue(40);
    QTest::mouseClick(dialog.Button2(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
    EXPECT_TRUE(Wnd_Inputbox::Canceled());
    EXPECT_EQ(Wnd_Inputbox::ParamValue(), 12);
}

// Escape rejects the dialog, which both sets Canceled and hides the window.
TEST_F(WordCountDialog, EscapePressesAnnuler)
{
    dialog.show();
    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(Wnd_Inputbox::Canceled());
    EXPECT_FALSE(dialog.isVisible());
}

// Closing the window counts as cancel too; the slider's 40 is discarded.
TEST_F(WordCountDialog, ClosingTheWindowCancels)
{
    dialog.show();
    dialog.Slider1()->setValue(40);
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(Wnd_Inputbox::Canceled());
    EXPECT_EQ(Wnd_Inputbox::ParamValue(), 12);
}

TEST_F(WordCountDialog, TheOutcomeOutlivesTheDialog)
{
    {
        // A second dialog writes the same class-wide results. They read 9 after it is destroyed,
        // replacing the 12 the fixture's dialog set.
        Wnd_Inputbox other;
        const int value = 5;
        other.Init(kPrompt, 1, 50, value);
        other.Slider1()->setValue(9);
        other.Button1()->click();
    }
    EXPECT_EQ(Wnd_Inputbox::ParamValue(), 9);
    EXPECT_FALSE(Wnd_Inputbox::Canceled());
}

// --- Accessibility ----------------------------------------------------------------

TEST_F(WordCountDialog, EveryControlAScreenReaderReachesHasItsOwnName)
{
    // Both helpers must find nothing on this dialog, and the dialog's own accessible name equals
    // its title.
    EXPECT_EQ(accessibility::UnnamedWidgets(dialog), QStringList());
    EXPECT_EQ(accessibility::RepeatedNames(dialog), QStringList());
    EXPECT_EQ(dialog.accessibleName(), dialog.windowTitle());
}

// control is a plain function pointer, so each row uses a captureless lambda that picks one
// accessor from a const dialog.
struct NamedControl
{
    const char* name;
    QWidget* (*control)(const Wnd_Inputbox&);
    const char16_t* accessibleName;
};

class WordCountControlNames : public WordCountDialog,
                              public ::testing::WithParamInterface<NamedControl>
{
};

TEST_P(WordCountControlNames, SayWhatTheControlIs)
{
    // Resolved against the fixture's dialog, which Init has already filled in.
    const QWidget* control = GetParam().control(dialog);
    EXPECT_EQ(control->accessibleName(), QString::fromUtf16(GetParam().accessibleName));
}

INSTANTIATE_TEST_SUITE_P(
    WordCount, WordCountControlNames,
    ::testing::Values(
        NamedControl{"ok", [](const Wnd_Inputbox& d) -> QWidget* { return d.Button1(); }, u"OK"},
        NamedControl{"cancel", [](const Wnd_Inputbox& d) -> QWidget* { return d.Button2(); },
                     u"Annuler"},
        NamedControl{"slider", [](const Wnd_Inputbox& d) -> QWidget* { return d.Slider1(); },
                     u"Curseur du nombre"},
        NamedControl{"field", [](const Wnd_Inputbox& d) -> QWidget* { return d.TextField1(); },
                     u"Nombre"},
        NamedControl{"prompt", [](const Wnd_Inputbox& d) -> QWidget* { return d.Label1(); },
                     u"Veuillez saisir le nombre de mots à générer :"}),
    RowName());

// The prompt serves as the description, so reaching either the field or the slider also tells the
// user what the number counts.
TEST_F(WordCountDialog, TheNumberIsDescribedByThePrompt)
{
    EXPECT_EQ(dialog.TextField1()->accessibleDescription(), kPrompt);
    EXPECT_EQ(dialog.Slider1()->accessibleDescription(), kPrompt);
}

} // namespace
} // namespace ombrelis::sources
