/*
 * Checks that the user's guide shown by the help item follows the interface language. Each test
 * creates Translators for one language in its body, after the fixture has opened the application.
 * The translators stay alive while the guide is chosen, and the shown text must hold that
 * language's heading and not the other's.
 */
#include "AppFixture.h"
#include "help/GuideWindow.h"
#include "i18n/Translators.h"

#include <QTextBrowser>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ombrelis::app {
namespace {

class GuideLanguageTest : public AppFixture
{
protected:
    // The text of the guide that F1 shows.
    QString ShownGuide()
    {
        QString shown;
        // Runs while each modal dialog is open; qobject_cast leaves other dialogs aside, so shown
        // stays empty if no guide appears.
        m_scripted.dialogs.whileModal = [&](QDialog& dialog) {
            if (auto* guide = qobject_cast<help::GuideWindow*>(&dialog)) {
                shown = guide->Browser().toPlainText();
            }
        };
        Choose(u"HelpUserGuide"_s);
        return shown;
    }
};

TEST_F(GuideLanguageTest, AnEnglishInterfaceShowsTheEnglishGuide)
{
    const i18n::Translators english(i18n::InterfaceLanguage::English);
    const QString shown = ShownGuide();
    EXPECT_TRUE(shown.contains(u"The main window"_s)) << shown.left(200).toStdString();
    EXPECT_FALSE(shown.contains(u"La fenêtre principale"_s));
}

TEST_F(GuideLanguageTest, AFrenchInterfaceShowsTheFrenchGuide)
{
    const i18n::Translators french(i18n::InterfaceLanguage::French);
    const QString shown = ShownGuide();
    EXPECT_TRUE(shown.contains(u"La fenêtre principale"_s)) << shown.left(200).toStdString();
    EXPECT_FALSE(shown.contains(u"The main window"_s));
}

} // namespace
} // namespace ombrelis::app
