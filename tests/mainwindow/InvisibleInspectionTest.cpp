/*
 * Tests the window's inspection of invisible characters in the cover text, which runs an inspector
 * window as a modal dialog. Scripted callbacks receive each dialog the window runs, cast it to the
 * expected type, then read from it or click in it. The progress test queues its progress dialog
 * script before the inspector's. The tests check that the inspection opens on the cover, that
 * cleaning replaces the cover in one undo step, and that a slow reading shows progress and can be
 * abandoned. They also check that a locked window offers no cleaning.
 */
#include "mainwindow/InvisibleInspection.h"

#include "WindowFixture.h"
#include "inspectorwindow/InspectorWindow.h"
#include "mainwindow/BackgroundTextLoader.h"
#include "mainwindow/CoverImport.h"
#include "mainwindow/LoadProgressDialog.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <chrono>
#include <stdexcept>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

// Throws instead of returning null, so a script given the wrong dialog stops with an error rather
// than dereferencing null.
inspectorwindow::InspectorWindow& InspectorOf(QDialog& dialog)
{
    auto* window = qobject_cast<inspectorwindow::InspectorWindow*>(&dialog);
    if (window == nullptr) {
        throw std::logic_error("not the inspector window");
    }
    return *window;
}

// Mixes characters the cleaner removes with ones it keeps; the inspector counts one zero-width
// character in it.
const QString kCoverWithInvisibles = u"Bonjour\u200B le\u00A0monde \u2764\uFE0F\u00AD"_s;

class InvisibleInspectionTest : public WindowFixture
{
protected:
    QString Cover() const { return m_window->TextAreaCover()->Text(); }

    void CleanInWindow()
    {
        // The script clicks Clean as soon as the inspector is shown.
        m_scripted.dialogs.dialogScripts.push_back(
            [](QDialog& dialog) { InspectorOf(dialog).ButtonClean()->click(); });
        m_window->Inspection().InspectInvisibleCharacters();
    }
};

TEST_F(InvisibleInspectionTest, OpensOnTheCoverText)
{
    SetAreas(kCoverWithInvisibles, u"secret"_s);
    QString seen;
    bool waitCursorWhileShown = true;
    m_scripted.dialogs.dialogScripts.push_back([&](QDialog& dialog) {
        // Sampled while the window is open: a non-empty application cursor stack would mean the
        // wait cursor is still up.
        waitCursorWhileShown = !m_scripted.cursors.applicationStack.empty();
        inspectorwindow::InspectorWindow& window = InspectorOf(dialog);
        // The kind's enum value picks the row, and column 1 of that row holds the text checked
        // below.
        seen = window.KindsTable()->item(static_cast<int>(inspector::Kind::ZeroWidth), 1)->text();
        // Closing without cleaning must leave the cover exactly as set.
        window.ButtonClose()->click();
    });

    m_window->Inspection().InspectInvisibleCharacters();

    EXPECT_EQ(m_scripted.dialogs.dialogTitles, std::vector<QString>{u"Caractères invisibles"_s});
    EXPECT_EQ(seen, u"1"_s);
    // The wait cursor covers the reading only, not the time the window is open.
    EXPECT_FALSE(waitCursorWhileShown);
    EXPECT_EQ(Cover(), kCoverWithInvisibles);
}

TEST_F(InvisibleInspectionTest, CleaningReplacesTheCoverAndOneUndoBringsItBack)
{
    SetAreas(kCoverWithInvisibles, u"secret"_s);

    CleanInWindow();

    // The emoji keeps its selector, the no-break space stays.
    EXPECT_EQ(Cover(), u"Bonjour le\u00A0monde \u2764\uFE0F"_s);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"secret"_s);
    // The whole cleaning is a single edit step, so one undo restores the original cover.
    m_window->TextAreaCover()->undo();
    EXPECT_EQ(Cover(), kCoverWithInvisibles);
}

// A long reading shows its progress first; given up, it shows no window and
// leaves the cover as it was.
TEST_F(InvisibleInspectionTest, ReadingPastTheDelayShowsItsProgress)
{
    for (const bool cancelled : {false, true}) {
        SCOPED_TRACE(cancelled ? "cancelled" : "waited for");
        SetAreas(kCoverWithInvisibles, u"secret"_s);
        m_scripted.dialogs.dialogTitles.clear();
        // A zero delay makes the loader show its progress dialog at once.
        m_window->Import().Loader().SetProgressDelay(std::chrono::milliseconds(0));
        m_scripted.dialogs.dialogScripts.push_back([cancelled](QDialog& dialog) {
            auto* progress = qobject_cast<LoadProgressDialog*>(&dialog);
            ASSERT_NE(progress, nullptr);
            if (cancelled) {
                progress->CancelButton()->click();
            } else {
                // Waits up to a minute for the loader to finish and accept the progress dialog by
                // itself.
                EXPECT_TRUE(QTest::qWaitFor(
                    [&dialog] { return dialog.result() == QDialog::Accepted; }, 60'000));
            }
        });
        QString seen;
        if (!cancelled) {
            m_scripted.dialogs.dialogScripts.push_back([&seen](QDialog& dialog) {
                inspectorwindow::InspectorWindow& window = InspectorOf(dialog);
                seen = window.KindsTable()
                           ->item(static_cast<int>(inspector::Kind::ZeroWidth), 1)
                           ->text();
                window.ButtonClose()->click();
            });
        }

        m_window->Inspection().InspectInvisibleCharacters();

        // The progress dialog and the inspector share the title, so a waited-for run logs it twice
        // and an abandoned one once.
        const std::vector<QString> titles(cancelled ? 1 : 2, u"Caractères invisibles"_s);
        EXPECT_EQ(m_scripted.dialogs.dialogTitles, titles);
        // Every queued script was used, so no expected dialog was skipped.
        EXPECT_TRUE(m_scripted.dialogs.dialogScripts.empty());
        EXPECT_EQ(seen, cancelled ? QString() : u"1"_s);
        EXPECT_EQ(Cover(), kCoverWithInvisibles);
        // No wait cursor is left pushed, whether the reading finished or was abandoned.
        EXPECT_TRUE(m_scripted.cursors.applicationStack.empty());
    }
}

TEST_F(InvisibleInspectionTest, LockedAreasCannotBeCleaned)
{
    SetAreas(kCoverWithInvisibles, QString());
    // One toggle from the default state locks the areas.
    m_window->Lock().Toggle();
    bool cleanable = true;
    m_scripted.dialogs.dialogScripts.push_back([&](QDialog& dialog) {
        // Read while the inspector is open; the result is checked after the inspection returns.
        cleanable = InspectorOf(dialog).ButtonClean()->isEnabled();
        InspectorOf(dialog).ButtonClose()->click();
    });

    m_window->Inspection().InspectInvisibleCharacters();

    EXPECT_FALSE(cleanable);
    EXPECT_EQ(Cover(), kCoverWithInvisibles);
}

} // namespace
} // namespace ombrelis::mainwindow
