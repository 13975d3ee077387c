/*
 * Chooses the item that inspects invisible characters and checks that it opens the inspector
 * modally over the main window, with its French title, on the cover text. The dialog script clicks
 * Clean while the window is open. The cover must then come back without its zero-width space.
 */
#include "AppFixture.h"
#include "commands/MenuItemNames.h"
#include "inspectorwindow/InspectorWindow.h"
#include "mainwindow/TextArea.h"

#include <QPushButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ombrelis::app {
namespace {

using InspectCommand = AppFixture;

TEST_F(InspectCommand, OptionsItemOpensTheWindowOnTheCoverAndCleansIt)
{
    m_window->TextAreaCover()->SetText(u"Bon\u200Bjour"_s);
    QWidget* parent = nullptr;
    // The script runs on the modal dialog. An ASSERT inside it leaves only the lambda, so parent
    // and the checks after Choose still report.
    m_scripted.dialogs.dialogScripts.push_back([&](QDialog& dialog) {
        parent = dialog.parentWidget();
        auto* window = qobject_cast<inspectorwindow::InspectorWindow*>(&dialog);
        ASSERT_NE(window, nullptr);
        window->ButtonClean()->click();
    });

    Choose(commands::item::kOptionsInspectInvisible);

    EXPECT_EQ(m_scripted.dialogs.modalWindows, std::vector<QString>{u"InspectorWindow"_s});
    EXPECT_EQ(m_scripted.dialogs.dialogTitles, std::vector<QString>{u"Caractères invisibles"_s});
    EXPECT_EQ(parent, m_window);
    EXPECT_EQ(m_window->TextAreaCover()->Text(), u"Bonjour"_s);
}

} // namespace
} // namespace ombrelis::app
