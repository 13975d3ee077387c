/*
 * Checks that Translators installs a language's texts for as long as it lives. English comes from
 * a resource inside the program, French brings Qt's own standard texts in French, and destroying
 * one restores the language before it. The tests expect French, with no translators installed, at
 * the start.
 */
#include "i18n/Translators.h"

#include <QCoreApplication>
#include <QFile>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace ombrelis::i18n {
namespace {

// A text of Qt's own standard buttons, as the interface shows it.
QString QtCancelCaption()
{
    // Qt looks up its standard button captions in the QPlatformTheme context.
    return QCoreApplication::translate("QPlatformTheme", "Cancel");
}

TEST(Translators, EnglishIsBuiltIntoTheProgram)
{
    EXPECT_TRUE(QFile::exists(u":/i18n/ombrelis_en.qm"_s));
    const Translators english(InterfaceLanguage::English);
    // English needs no Qt translation, since Qt's own texts are already English.
    EXPECT_FALSE(english.HasQtTexts());
    EXPECT_EQ(QtCancelCaption(), u"Cancel"_s);
    EXPECT_EQ(CurrentInterfaceLanguage(), InterfaceLanguage::English);
}

TEST(Translators, FrenchGivesQtsStandardTextsInFrench)
{
    const Translators french(InterfaceLanguage::French);
    EXPECT_FALSE(french.HasOwnTexts());
    ASSERT_TRUE(french.HasQtTexts()) << "qtbase_fr.qm (qt6-translations-l10n) is missing";
    EXPECT_EQ(QtCancelCaption(), u"Annuler"_s);
    EXPECT_EQ(CurrentInterfaceLanguage(), InterfaceLanguage::French);
}

TEST(Translators, RemovingThemGivesBackTheLanguageBefore)
{
    EXPECT_EQ(CurrentInterfaceLanguage(), InterfaceLanguage::French);
    {
        const Translators french(InterfaceLanguage::French);
        {
            const Translators english(InterfaceLanguage::English);
            EXPECT_EQ(CurrentInterfaceLanguage(), InterfaceLanguage::English);
        }
        EXPECT_EQ(CurrentInterfaceLanguage(), InterfaceLanguage::French);
        EXPECT_EQ(QtCancelCaption(), u"Annuler"_s);
    }
    EXPECT_EQ(QtCancelCaption(), u"Cancel"_s);
}

} // namespace
} // namespace ombrelis::i18n
