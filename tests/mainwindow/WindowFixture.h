#pragma once

// A main window over scripted services, for tests. Its menu bar is a plain one
// holding only the items the window shows its state in: the window needs
// nothing of the application's own bar.

#include "QtPrinters.h"
#include "RowName.h"
#include "commands/MenuItemNames.h"
#include "mainwindow/CarrierText.h"
#include "mainwindow/Composition.h"
#include "mainwindow/EditLock.h"
#include "mainwindow/SpyMode.h"
#include "mainwindow/TextArea.h"
#include "mainwindow/Window1.h"
#include "platform/scripted/ScriptedServices.h"
#include "speech/FrenchVoices.h"
#include "speech/MessageSpeech.h"
#include "splitter/imSplitter.h"

#include <QAction>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace ombrelis::mainwindow {

// A bar with the items the window reads and writes, each named as in the
// application's bar and checkable where that one is.
inline std::unique_ptr<QMenuBar> MenuBarWithWindowItems()
{
    namespace item = commands::item;
    auto bar = std::make_unique<QMenuBar>();
    QMenu* menu = bar->addMenu(QStringLiteral("Menu"));
    const auto add = [menu](QLatin1StringView name, bool checkable) {
        QAction* action = menu->addAction(name);
        action->setObjectName(name);
        action->setCheckable(checkable);
    };
    add(item::kFileSaveMsg, false);
    add(item::kEditAllowModif, false);
    add(item::kMenuItemSpyMode, true);
    add(item::kMenuItemCenter, false);
    add(item::kMenuItemVocalMsg, false);
    for (const speech::FrenchVoice& voice : speech::FrenchVoices()) {
        add(QLatin1StringView(voice.itemName), true);
    }
    return bar;
}

class WindowFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        menuBar = MenuBarWithWindowItems();
        window = std::make_unique<Window1>(scripted.Bundle(), menuBar.get());
    }

    void TearDown() override
    {
        window.reset();
        menuBar.reset();
    }

    void setAreas(const QString& cover, const QString& message)
    {
        window->TextAreaCover()->SetText(cover);
        window->TextAreaSecret()->SetText(message);
    }

    QString counterText() const { return window->LabelCharacterCount()->text(); }
    QColor counterColour() const
    {
        return window->LabelCharacterCount()->palette().color(QPalette::WindowText);
    }
    bool spyModeOn() const { return window->Spy().IsOn(); }
    void setSpyMode(bool on) { window->Spy().SetOn(on); }

    platform::scripted::ScriptedServices scripted;
    std::unique_ptr<QMenuBar> menuBar;
    std::unique_ptr<Window1> window;
};

} // namespace ombrelis::mainwindow
