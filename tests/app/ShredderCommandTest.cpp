#include "QtPrinters.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "filetools/Wnd_SecureErase.h"
#include "mainwindow/Window1.h"
#include "platform/scripted/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QPointer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ombrelis::app {
namespace {

using filetools::Wnd_SecureErase;

class ShredderCommand : public ::testing::Test
{
protected:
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
        QTimer::singleShot(0, &app, [&] {
            auto* shredder = qobject_cast<Wnd_SecureErase*>(QApplication::activeModalWidget());
            EXPECT_NE(shredder, nullptr) << "no modal shredder window";
            if (shredder != nullptr) {
                whileOpen(*shredder);
                shredder->close();
            }
        });
        return app.RunCommand(u"FileShredder"_s);
    }

    platform::scripted::ScriptedServices scripted;
    App app{scripted.Bundle()};
};

TEST_F(ShredderCommand, OpensTheWindowModallyUntilItIsClosed)
{
    QPointer<Wnd_SecureErase> opened;
    bool modal = false;
    ASSERT_TRUE(OpenShredder([&](Wnd_SecureErase& shredder) {
        opened = &shredder;
        modal = shredder.isModal() && shredder.isVisible();
    }));
    EXPECT_TRUE(modal);
    // Closing destroys it: nothing lives on between openings.
    EXPECT_TRUE(opened.isNull());
}

TEST_F(ShredderCommand, EveryOpeningStartsAtTheFirstMethod)
{
    int firstIndex = -1;
    ASSERT_TRUE(OpenShredder([&](Wnd_SecureErase& shredder) {
        firstIndex = shredder.SelectedIndex();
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
