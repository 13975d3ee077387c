/*
 * Checks which interface language is chosen from the four locale variables LANGUAGE, LC_ALL,
 * LC_MESSAGES and LANG, with one table row per case. As the rows show, French is the default when
 * nothing is set or the locale is C or POSIX, and LC_ALL comes before LC_MESSAGES, which comes
 * before LANG. A LANGUAGE list is read in order, skipping empty and C entries, and its first
 * remaining entry decides; when nothing remains, the locale variables decide. Any language other
 * than French gives English.
 */
#include "i18n/InterfaceLanguage.h"

#include "RowName.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>

namespace ombrelis::i18n {
namespace {

struct LanguageRow
{
    const char* name;
    // LANGUAGE, LC_ALL, LC_MESSAGES, LANG; unset where null.
    std::array<const char*, 4> environment;
    InterfaceLanguage expected;
};

// Names the row in failure output instead of printing its pointers.
void PrintTo(const LanguageRow& row, std::ostream* out)
{
    *out << row.name;
}

class LanguageChoice : public ::testing::TestWithParam<LanguageRow>
{
};

TEST_P(LanguageChoice, FollowsTheSystemsPreferences)
{
    const auto& [language, lcAll, lcMessages, lang] = GetParam().environment;
    // A null pointer becomes an empty QString, standing for an unset variable.
    const LocaleSettings settings{QString::fromUtf8(language), QString::fromUtf8(lcAll),
                                  QString::fromUtf8(lcMessages), QString::fromUtf8(lang)};
    EXPECT_EQ(ChooseInterfaceLanguage(settings), GetParam().expected);
}

using enum InterfaceLanguage;

// CLcAllHidesLang shows that an LC_ALL of C wins over LANG and gives the French default.
// UpperCaseLanguage shows that the language code is matched regardless of case.
INSTANTIATE_TEST_SUITE_P(
    I18n, LanguageChoice,
    ::testing::Values(
        LanguageRow{"NothingSet", {}, French},
        LanguageRow{"FrenchLang", {nullptr, nullptr, nullptr, "fr_FR.UTF-8"}, French},
        LanguageRow{"CanadianFrenchLang", {nullptr, nullptr, nullptr, "fr_CA.UTF-8"}, French},
        LanguageRow{"EnglishLang", {nullptr, nullptr, nullptr, "en_US.UTF-8"}, English},
        LanguageRow{"GermanLang", {nullptr, nullptr, nullptr, "de_DE.UTF-8"}, English},
        LanguageRow{"CLang", {nullptr, nullptr, nullptr, "C"}, French},
        LanguageRow{"CUtf8Lang", {nullptr, nullptr, nullptr, "C.UTF-8"}, French},
        LanguageRow{"PosixLang", {nullptr, nullptr, nullptr, "POSIX"}, French},
        LanguageRow{"LcAllBeforeLang", {nullptr, "en_GB.UTF-8", nullptr, "fr_FR.UTF-8"}, English},
        LanguageRow{
            "LcAllBeforeLcMessages", {nullptr, "fr_FR.UTF-8", "en_US.UTF-8", nullptr}, French},
        LanguageRow{
            "LcMessagesBeforeLang", {nullptr, nullptr, "fr_BE.UTF-8", "en_US.UTF-8"}, French},
        LanguageRow{"CLcAllHidesLang", {nullptr, "C", nullptr, "en_US.UTF-8"}, French},
        LanguageRow{"ModifierAndCodeset", {nullptr, nullptr, nullptr, "en_IE.UTF-8@euro"}, English},
        LanguageRow{"LanguageEnglish", {"en", nullptr, nullptr, "fr_FR.UTF-8"}, English},
        LanguageRow{"LanguageFrench", {"fr", nullptr, nullptr, "en_US.UTF-8"}, French},
        LanguageRow{"LanguageFrenchThenEnglish", {"fr:en", nullptr, nullptr, nullptr}, French},
        LanguageRow{"LanguageEnglishThenFrench", {"en_GB:fr", nullptr, nullptr, nullptr}, English},
        LanguageRow{
            "LanguageOtherBeforeFrench", {"de:fr", nullptr, nullptr, "fr_FR.UTF-8"}, English},
        LanguageRow{
            "LanguageFrenchBeforeOther", {"fr_CH:de", nullptr, nullptr, "de_CH.UTF-8"}, French},
        LanguageRow{"LanguageEmptyEntries", {"::fr", nullptr, nullptr, "en_US.UTF-8"}, French},
        LanguageRow{"LanguageCEntrySkipped", {"C:fr", nullptr, nullptr, "en_US.UTF-8"}, French},
        LanguageRow{"LanguageReadUnderCLocale", {"en", nullptr, nullptr, "C.UTF-8"}, English},
        LanguageRow{"LanguageOfOnlyCThenLocale", {"C", nullptr, nullptr, "en_US.UTF-8"}, English},
        LanguageRow{"UpperCaseLanguage", {nullptr, nullptr, nullptr, "FR_fr"}, French}),
    RowName{});

} // namespace
} // namespace ombrelis::i18n
