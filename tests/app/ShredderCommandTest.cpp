/*
 * Tests the shredder command: the App opens a Wnd_SecureErase window through the scripted dialog
 * service, which runs a queued script on the dialog it shows. OpenShredder checks that the menu
 * item is enabled, queues a script that casts the dialog and passes it to the test's callback, and
 * then runs the command. The callbacks record what they see while the window is open, and the
 * assertions run after it has closed.
 */
#include "QtPrinters.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "mainwindow/Window1.h"
#include "scripted/ScriptedServices.h"
#include "shredder/Wnd_SecureErase.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ombrelis::app {
namespace {

using shredder::Wnd_SecureErase;

class ShredderCommand : public ::testing::Test
{
protected:
    // Each test opens the App first, so the menu bar exists when OpenShredder looks up its item.
    void SetUp() override { app.Open(); }

    // Runs the command of the enabled "Broyeur de fichiers..." item, with
    // `whileOpen` acting on the window it opens; whether it was handled.
    bool OpenShredder(const std::function<void(Wnd_SecureErase&)>& whileOpen)
    {
        QAction* item = app.MenuBar()->Item(u"FileShredder"_s);
        EXPECT_NE(item, nullptr);
        if (item == nullptr || !item->isEnabled()) {
            return false;
        }
        // The script captures whileOpen by reference; this works because RunCommand below runs the
        // script before OpenShredder returns.
        scripted.dialogs.dialogScripts.push_back([&](QDialog& dialog) {
            auto* shredder = qobject_cast<Wnd_SecureErase*>(&dialog);
            EXPECT_NE(shredder, nullptr) << "no shredder window";
            if (shredder != nullptr) {
                whileOpen(*shredder);
            }
        });
        return app.RunCommand(u"FileShredder"_s);
    }

    // Declared before app so it is constructed first, because app's initializer reads
    // scripted.Bundle().
    platform::scripted::ScriptedServices scripted;
    App app{scripted.Bundle()};
};

TEST_F(ShredderCommand, OpensTheWindowThroughTheDialogsLeavingTheMainWindowUsable)
{
    // A QPointer turns null when its window is destroyed, and the last check relies on that.
    QPointer<Wnd_SecureErase> opened;
    bool blocksNoOtherWindow = false;
    ASSERT_TRUE(OpenShredder([&](Wnd_SecureErase& shredder) {
        opened = &shredder;
        // Window-modal without a parent: it blocks no window of the application.
        blocksNoOtherWindow =
            shredder.windowModality() == Qt::WindowModal && shredder.parentWidget() == nullptr;
    }));
    EXPECT_EQ(scripted.dialogs.modalWindows, std::vector<QString>{u"Wnd_SecureErase"_s});
    EXPECT_TRUE(blocksNoOtherWindow);
    // Closing destroys it: nothing lives on between openings.
    EXPECT_TRUE(opened.isNull());
}

TEST_F(ShredderCommand, EveryOpeningStartsAtTheFirstMethod)
{
    int firstIndex = -1;
    ASSERT_TRUE(OpenShredder([&](Wnd_SecureErase& shredder) {
        firstIndex = shredder.SelectedIndex();
        // The selection changed in the first opening must not carry into the second, because each
        // opening starts from a new window.
        shredder.SetSelectedIndex(2);
    }));
    int secondIndex = -1;
    ASSERT_TRUE(
        OpenShredder([&](Wnd_SecureErase& shredder) { secondIndex = shredder.SelectedIndex(); }));
    EXPECT_EQ(firstIndex, 0);
    EXPECT_EQ(secondIndex, 0);
}

} // namespace
} // namespace ombrelis::app
