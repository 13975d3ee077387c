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
#include "scripted/ScriptedServices.h"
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

// The window's messages and the areas' texts before a change, as several
// files' tests expect them.
inline const QString kCopied =
    QStringLiteral("Texte avec message caché copié dans le presse-papier !");
inline const QString kPasted = QStringLiteral("Le message a été collé et décodé avec succès.");
inline const QString kLooksTruncated =
    QStringLiteral("Le message semble incomplet : le texte reçu a peut-être été coupé.");
inline const QString kReadErrorPrefix = QStringLiteral("Erreur lors de la lecture du fichier : ");
inline const QString kCoverBefore = QStringLiteral("Couverture d'avant");
inline const QString kMessageBefore = QStringLiteral("Message d'avant");
// "abc" as a payload alone.
inline const QString kMasked = QStringLiteral("\U000E0159\U000E0157\U000E014A\U000E016A");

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
    add(item::kMenuItemPassphrase, true);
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
        m_menuBar = MenuBarWithWindowItems();
        m_window = std::make_unique<Window1>(m_scripted.Bundle(), m_menuBar.get());
    }

    void TearDown() override
    {
        m_window.reset();
        m_menuBar.reset();
    }

    void SetAreas(const QString& cover, const QString& message)
    {
        m_window->TextAreaCover()->SetText(cover);
        m_window->TextAreaSecret()->SetText(message);
    }

    QString CounterText() const { return m_window->LabelCharacterCount()->text(); }
    QColor CounterColour() const
    {
        return m_window->LabelCharacterCount()->palette().color(QPalette::WindowText);
    }
    bool SpyModeOn() const { return m_window->Spy().IsOn(); }
    void SetSpyMode(bool on) { m_window->Spy().SetOn(on); }

    platform::scripted::ScriptedServices m_scripted;
    std::unique_ptr<QMenuBar> m_menuBar;
    std::unique_ptr<Window1> m_window;
};

} // namespace ombrelis::mainwindow
