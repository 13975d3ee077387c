/*
 * Tests the Qt-backed platform services against the running application: the clipboard, message
 * boxes, choices, modal windows, the speech voice lookup, file name filters, the screen size and
 * override cursors. It also checks once that the scripted dialogs used elsewhere refuse unscripted
 * questions. Modal calls block inside their own event loop. Each such test therefore schedules its
 * answer first with a zero-delay timer, which fires once that loop is running and the box is
 * shown.
 */
#include "platform/QtServices.h"

#include "QtPrinters.h"
#include "scripted/ScriptedServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMessageBox>
#include <QMimeData>
#include <QTimer>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

using namespace ombrelis::platform;

// Clicks the button captioned `caption` in the next message box that opens.
void ClickWhenShown(const QString& caption)
{
    // The search runs over all top-level widgets, skips hidden message boxes, and clicks the first
    // button whose caption matches exactly. If no button matches, it records a failure.
    QTimer::singleShot(0, [caption] {
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(widget);
            if (!box || !box->isVisible())
                continue;
            for (QAbstractButton* button : box->buttons()) {
                if (button->text() == caption) {
                    button->click();
                    return;
                }
            }
        }
        ADD_FAILURE() << "no visible button " << caption.toStdString();
    });
}

TEST(QtServices, ClipboardTextRoundTripsThroughTheSystemClipboard)
{
    QtClipboard clipboard;
    const QString carrier = u"Lorem ipsum\U000E0159\U000E0157\U000E014A\U000E016A"_s;
    clipboard.SetText(carrier);
    EXPECT_EQ(QApplication::clipboard()->text(), carrier);
    EXPECT_EQ(clipboard.Text(), carrier);
    // Setting an empty string leaves the clipboard with empty text.
    clipboard.SetText(QString());
    EXPECT_TRUE(clipboard.Text().isEmpty());
}

// A secret text is offered as plain text and with the mark clipboard
// managers read to leave it out of their history; a plain one without it.
TEST(QtServices, SecretTextCarriesThePasswordManagerHint)
{
    QtClipboard clipboard;
    const QString carrier = u"Lorem ipsum\U000E0159\U000E0157\U000E014A\U000E016A"_s;
    clipboard.SetSecretText(carrier);
    const QMimeData* offered = QApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    EXPECT_TRUE(offered->formats().contains(u"text/plain"_s))
        << offered->formats().join(u' ').toStdString();
    // The hint's value is the bytes "secret", while Text() still returns the carrier unchanged.
    EXPECT_EQ(offered->data(u"x-kde-passwordManagerHint"_s), QByteArray("secret"));
    EXPECT_EQ(clipboard.Text(), carrier);

    // A later plain SetText replaces the offered data, so the hint does not carry over from the
    // secret text.
    clipboard.SetText(u"ordinaire"_s);
    offered = QApplication::clipboard()->mimeData();
    ASSERT_NE(offered, nullptr);
    EXPECT_FALSE(offered->hasFormat(u"x-kde-passwordManagerHint"_s));
}

TEST(QtServices, MessageShowsTheTextModallyUntilDismissed)
{
    QString shownText;
    QTimer::singleShot(0, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // An ASSERT inside the lambda leaves only the lambda, not the test. The later EXPECT on
        // shownText then reports the miss.
        ASSERT_NE(box, nullptr);
        shownText = box->text();
        box->button(QMessageBox::Ok)->click();
    });
    QtDialogs().ShowMessage(u"Texte avec message caché copié dans le presse-papier !"_s);
    EXPECT_EQ(shownText, u"Texte avec message caché copié dans le presse-papier !"_s);
}

TEST(QtServices, ChoiceAnswersTheIndexOfTheClickedButton)
{
    MessageDialogRequest request;
    request.message = u"Nettoyer ce fichier ?"_s;
    request.buttonCaptions = {u"Nettoyer"_s, u"Annuler"_s};
    // AskChoice returns the position of the clicked caption in buttonCaptions: "Annuler" gives 1
    // and "Nettoyer" gives 0.
    request.cancelButton = 1;
    ClickWhenShown(u"Annuler"_s);
    EXPECT_EQ(QtDialogs().AskChoice(request), 1);
    ClickWhenShown(u"Nettoyer"_s);
    EXPECT_EQ(QtDialogs().AskChoice(request), 0);
}

TEST(QtServices, RunModalShowsTheWindowModallyUntilItIsClosed)
{
    QDialog window;
    bool wasModal = false;
    QTimer::singleShot(0, [&] {
        wasModal = QApplication::activeModalWidget() == &window && window.isVisible();
        window.close();
    });
    QtDialogs().RunModal(window);
    EXPECT_TRUE(wasModal);
    EXPECT_FALSE(window.isVisible());
}

TEST(QtServices, ServicesHoldTheSpeechSynthesizer)
{
    QtServices services;
    // Whatever the machine's sound, the French voices are known to the engine.
    EXPECT_TRUE(services.Bundle().speech.IsVoiceInstalled(u"com.apple.eloquence.fr-FR.Thomas"_s));
    EXPECT_FALSE(services.Bundle().speech.IsVoiceInstalled(u"inconnue"_s));
}

TEST(QtServices, NameFilterListsEveryExtension)
{
    // Each extension becomes "*." plus the extension; they are joined by spaces and put in
    // parentheses after the description.
    EXPECT_EQ(NameFilter({u"Texte"_s, {u"txt"_s}}), u"Texte (*.txt)"_s);
    EXPECT_EQ(NameFilter({u"Documents"_s, {u"txt"_s, u"rtf"_s}}), u"Documents (*.txt *.rtf)"_s);
}

TEST(QtServices, TheMainScreenHasASize)
{
    const QtSystemInfo system;
    EXPECT_FALSE(system.MainScreenSize().isEmpty());
}

TEST(QtServices, OnlyTheOverridesSetAreRestored)
{
    QtCursors cursors;
    // Restoring with no override set must not pop anything. After one Set, one Restore returns the
    // application to no override cursor.
    cursors.RestoreApplicationCursor(); // nothing set: no effect
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    cursors.SetApplicationCursor(CursorShape::Wait);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    cursors.RestoreApplicationCursor();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(ScriptedServices, AnUnscriptedQuestionFailsLoudly)
{
    scripted::ScriptedDialogs dialogs;
    // With empty answer queues, the scripted dialogs throw UnscriptedDialog. Every call is still
    // recorded, the failing one included, so two save requests are counted.
    EXPECT_THROW(dialogs.SaveFileName({}), scripted::UnscriptedDialog);
    EXPECT_THROW(dialogs.AskChoice({}), scripted::UnscriptedDialog);
    dialogs.saveAnswers.push_back(u"/tmp/x.txt"_s);
    EXPECT_EQ(dialogs.SaveFileName({}), u"/tmp/x.txt"_s);
    EXPECT_EQ(dialogs.saveRequests.size(), 2u);
}

} // namespace
