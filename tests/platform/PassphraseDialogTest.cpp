/*
 * Tests the passphrase dialog two ways: built directly, and shown through QtPassphraseDialogs over
 * the scripted dialog service. Ask queues one script, which the scripted service runs on the next
 * dialog it shows. It then calls AskPassphrase. The script fills the fields and clicks a button,
 * and the test reads the returned entry and the recorded titles.
 */
#include "platform/PassphraseDialog.h"

#include "AccessibleNames.h"
#include "platform/QtServices.h"
#include "scripted/ScriptedServices.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ombrelis::platform {
namespace {

using accessibility::UnnamedWidgets;

// A request with a confirmation label gets two fields. kReveal leaves that label empty, so its
// dialog has no confirmation field at all.
const PassphraseRequest kNewPassphrase{u"Phrase secrète"_s, u"Phrase secrète :"_s,
                                       u"Confirmation :"_s};
const PassphraseRequest kReveal{
    u"Message protégé"_s, u"Ce message est protégé par une phrase secrète :"_s, {}};

// The real dialog, run through the scripted dialog service, which plays the
// user with `script`.
class PassphraseDialogTest : public ::testing::Test
{
protected:
    std::optional<PassphraseEntry> Ask(const PassphraseRequest& request,
                                       std::function<void(PassphraseDialog&)> script)
    {
        // The reference dynamic_cast throws std::bad_cast if the service shows a dialog of another
        // type, so the script never drives the wrong dialog.
        m_dialogs.dialogScripts.push_back([script = std::move(script)](QDialog& dialog) {
            script(dynamic_cast<PassphraseDialog&>(dialog));
        });
        return m_passphrases.AskPassphrase(request);
    }

    scripted::ScriptedDialogs m_dialogs;
    // Declared after m_dialogs, so that member is already constructed when it is passed in here.
    QtPassphraseDialogs m_passphrases{m_dialogs};
};

TEST_F(PassphraseDialogTest, TypedEntriesComeBackInGuardedMemory)
{
    const auto entry = Ask(kNewPassphrase, [](PassphraseDialog& dialog) {
        // One field is filled by inserting text and the other by simulated key presses, so both
        // ways of editing must reach the returned entry.
        dialog.FieldPassphrase()->insert(u"phrase secrète"_s); // as typed, accents included
        QTest::keyClicks(dialog.FieldConfirmation(), u"confirm"_s);
        dialog.ButtonOK()->click();
    });

    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->passphrase.View(), "phrase secrète");
    EXPECT_EQ(entry->confirmation.View(), "confirm");
    // Exactly one dialog was shown, titled with the request's first member.
    EXPECT_EQ(m_dialogs.dialogTitles, std::vector<QString>{u"Phrase secrète"_s});
}

TEST_F(PassphraseDialogTest, OkIsUnavailableWhileThePassphraseIsEmpty)
{
    bool okBefore = true;
    bool okAfter = false;
    const auto entry = Ask(kReveal, [&](PassphraseDialog& dialog) {
        // OK is read before and after the first typed character, inside the running dialog, where
        // the enabling logic is live.
        okBefore = dialog.ButtonOK()->isEnabled();
        QTest::keyClicks(dialog.FieldPassphrase(), u"x"_s);
        okAfter = dialog.ButtonOK()->isEnabled();
        dialog.ButtonOK()->click();
    });

    EXPECT_FALSE(okBefore);
    EXPECT_TRUE(okAfter);
    ASSERT_TRUE(entry.has_value());
    EXPECT_EQ(entry->passphrase.View(), "x");
    // kReveal has no confirmation field, so the entry's confirmation comes back empty rather than
    // absent.
    EXPECT_TRUE(entry->confirmation.IsEmpty());
}

TEST_F(PassphraseDialogTest, CancelGivesNothing)
{
    const auto entry = Ask(kReveal, [](PassphraseDialog& dialog) {
        QTest::keyClicks(dialog.FieldPassphrase(), u"abc"_s);
        dialog.ButtonCancel()->click();
    });

    // Cancel yields no entry even after text has been typed.
    EXPECT_FALSE(entry.has_value());
}

TEST(PassphraseDialog, FieldsHideWhatIsTypedAndAreNamedForScreenReaders)
{
    const PassphraseDialog twoFields(kNewPassphrase);
    const PassphraseDialog oneField(kReveal);

    EXPECT_EQ(twoFields.FieldPassphrase()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(twoFields.FieldConfirmation()->echoMode(), QLineEdit::Password);
    EXPECT_EQ(oneField.FieldConfirmation(), nullptr);
    EXPECT_EQ(twoFields.ButtonOK()->text(), u"OK"_s);
    EXPECT_EQ(twoFields.ButtonCancel()->text(), u"Annuler"_s);
    // On failure, the streamed list names the widgets that lack an accessible name.
    EXPECT_TRUE(UnnamedWidgets(twoFields).isEmpty())
        << UnnamedWidgets(twoFields).join(u", "_s).toStdString();
    EXPECT_TRUE(UnnamedWidgets(oneField).isEmpty());
}

} // namespace
} // namespace ombrelis::platform
