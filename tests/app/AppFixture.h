#pragma once

// A started application over scripted services, its main window in front and
// the menus' enabled states current, for the tests that choose menu items.

#include "app/App.h"
#include "app/MainMenuBar.h"
#include "mainwindow/Window1.h"
#include "scripted/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QString>
#include <gtest/gtest.h>

namespace ombrelis::app {

class AppFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_app.Open();
        m_window = &m_app.MainWindow();
        QApplication::setActiveWindow(m_window);
        m_app.RefreshMenuStates();
    }

    QAction* Item(const QString& name) const { return m_app.MenuBar()->Item(name); }

    // Chooses a menu item the way the user does: only an enabled one.
    void Choose(const QString& name) const
    {
        QAction* action = Item(name);
        ASSERT_NE(action, nullptr) << name.toStdString();
        ASSERT_TRUE(action->isEnabled()) << name.toStdString();
        action->trigger();
    }

    platform::scripted::ScriptedServices m_scripted;
    App m_app{m_scripted.Bundle()};
    mainwindow::Window1* m_window = nullptr;
};

} // namespace ombrelis::app
