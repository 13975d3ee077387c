// The started application with the English translation installed before it:
// the menu bar's captions and mnemonics, and commands chosen from it.

#include "AppFixture.h"
#include "commands/MenuItemNames.h"
#include "i18n/Translators.h"
#include "mainwindow/TextArea.h"
#include "speech/FrenchVoices.h"

#include <QKeySequence>
#include <QMenu>

using namespace Qt::StringLiterals;

namespace ombrelis::app {
namespace {

namespace item = commands::item;

// Installed before the application is built, removed after it is gone.
struct EnglishInterface
{
    i18n::Translators translators{i18n::InterfaceLanguage::English};
};

// EnglishInterface is the first base, so its translators are built before AppFixture's services
// and App and destroyed after them; bases are constructed in declaration order.
class EnglishApp : private EnglishInterface, public AppFixture
{
protected:
    void SetUp() override
    {
        // A fatal failure here ends SetUp before the fixture opens the application, and the test
        // body is then skipped.
        ASSERT_TRUE(translators.HasOwnTexts());
        AppFixture::SetUp();
    }
};

// True when name is the item name of one of the French voices; those items are exempted from the
// mnemonic check below because their captions are the voices' own names.
bool IsVoiceItem(const QString& name)
{
    for (const speech::FrenchVoice& voice : speech::FrenchVoices()) {
        if (name == QLatin1StringView(voice.itemName)) {
            return true;
        }
    }
    return false;
}

TEST_F(EnglishApp, MenusAndItemsAreEnglish)
{
    QStringList menus;
    for (const QAction* menu : m_app.MenuBar()->actions()) {
        menus.append(menu->text());
    }
    EXPECT_EQ(menus,
              (QStringList{u"&File"_s, u"&Edit"_s, u"&Options"_s, u"&Window"_s, u"&Help"_s}));
    EXPECT_EQ(Item(item::kFileOpenText)->text(), u"&Open Text File…"_s);
    EXPECT_EQ(Item(item::kFileSaveMsg)->text(), u"&Save…"_s);
    EXPECT_EQ(Item(item::kEditCopySecret)->text(), u"Copy &Secret Message"_s);
    EXPECT_EQ(Item(item::kMenuItemSpyMode)->text(), u"&Hide Secret Message   Alt"_s);
    EXPECT_EQ(Item(item::kMenuItemSelectVoice)->text(), u"Select &Voice"_s);
    // The voices keep their names.
    EXPECT_EQ(Item(item::kMnuHommeThomas)->text(), u"Thomas"_s);
    EXPECT_EQ(m_app.MenuBar()->accessibleName(), u"Menu bar"_s);
}

TEST_F(EnglishApp, EveryItemHasAMnemonicOfItsOwnWithinItsMenu)
{
    std::vector<const QMenu*> menus;
    for (const QAction* top : m_app.MenuBar()->actions()) {
        menus.push_back(top->menu());
    }
    // An index, not an iterator, walks menus because submenus found below are appended while it is
    // read, so the walk reaches the voice submenus too. The mnemonics list starts empty for each
    // menu, so one letter may serve in two different menus.
    for (std::size_t i = 0; i < menus.size(); ++i) {
        QList<QKeySequence> mnemonics;
        for (const QAction* action : menus[i]->actions()) {
            if (action->menu() != nullptr) {
                menus.push_back(action->menu());
            }
            // Separators have no caption, and voice items carry no marked letter, so both are left
            // out of the check.
            if (action->isSeparator() || IsVoiceItem(action->objectName())) {
                continue;
            }
            // The key that the ampersand marks, for example Alt+O for "&Options"; empty when the
            // caption has no mark.
            const QKeySequence mnemonic = QKeySequence::mnemonic(action->text());
            EXPECT_FALSE(mnemonic.isEmpty()) << action->text().toStdString();
            EXPECT_FALSE(mnemonics.contains(mnemonic)) << action->text().toStdString();
            mnemonics.append(mnemonic);
        }
    }
}

TEST_F(EnglishApp, ACommandChosenFromTheMenuAnswersInEnglish)
{
    m_window->TextAreaCover()->SetText(u"Lorem ipsum"_s);
    m_window->TextAreaSecret()->SetText(u"abc"_s);
    // The cover and secret areas are filled first. Choose fails unless the item is enabled, and
    // the answer is read back from the scripted dialogs.
    Choose(item::kEditCopySecret);
    EXPECT_EQ(m_scripted.dialogs.LastMessage(),
              u"Text with hidden message copied to the clipboard!"_s);
}

TEST_F(EnglishApp, ARefusalOfTheDesktopIsEnglish)
{
    // The scripted URL opener now fails, so the donation item can only answer with a message.
    m_scripted.urls.succeed = false;
    Choose(item::kMnuDonate);
    EXPECT_EQ(m_scripted.dialogs.LastMessage(), u"Cannot open the web browser."_s);
}

} // namespace
} // namespace ombrelis::app
