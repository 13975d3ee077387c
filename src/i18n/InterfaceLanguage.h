#pragma once

#include <QString>

namespace ombrelis::i18n {

// The languages of the interface. French is the language of the sources and
// the default; English comes from translations/ombrelis_en.ts.
enum class InterfaceLanguage
{
    French,
    English
};

// The system's language settings, as the environment gives them.
struct LocaleSettings
{
    QString language;   // LANGUAGE: a colon-separated list of preferences
    QString lcAll;      // LC_ALL
    QString lcMessages; // LC_MESSAGES
    QString lang;       // LANG

    static LocaleSettings FromEnvironment();
};

// English where the user prefers English, or a language we do not have, before
// French; French otherwise. LANGUAGE's list comes first, then the locale of
// messages (the first of LC_ALL, LC_MESSAGES and LANG that is set). A C or
// POSIX locale names no language and gives French, the default. Unlike
// gettext, and like Qt's own QLocale::uiLanguages, LANGUAGE is read even where
// the locale is C: setting it is a deliberate choice.
InterfaceLanguage ChooseInterfaceLanguage(const LocaleSettings& settings);

} // namespace ombrelis::i18n
