#pragma once

// A main window over scripted services and the real menu bar, for tests.

#include "QtPrinters.h"
#include "RowName.h"
#include "app/MainMenuBar.h"
#include "mainwindow/TextArea.h"
#include "mainwindow/Window1.h"
#include "platform/scripted/ScriptedServices.h"
#include "splitter/imSplitter.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        menuBar = std::make_unique<MainMenuBar>();
        window = std::make_unique<Window1>(scripted.services(), menuBar.get());
    }

    void TearDown() override
    {
        window.reset();
        menuBar.reset();
    }

    void setAreas(const QString& cover, const QString& message)
    {
        window->TextAreaCover()->setText(cover);
        window->TextAreaSecret()->setText(message);
    }

    QString counterText() const { return window->LabelCharacterCount()->text(); }
    QColor counterColour() const
    {
        return window->LabelCharacterCount()->palette().color(QPalette::WindowText);
    }
    bool spyModeOn() const { return window->MenuItemSpyMode()->isChecked(); }
    void setSpyMode(bool on) { window->MenuItemSpyMode()->setChecked(on); }

    ombrelis::platform::scripted::ScriptedServices scripted;
    std::unique_ptr<MainMenuBar> menuBar;
    std::unique_ptr<Window1> window;
};
