#include "i18n/InterfaceLanguage.h"

#include <QStringList>
#include <QtGlobal>
#include <optional>

using namespace Qt::StringLiterals;

namespace ombrelis::i18n {
namespace {

// "fr_CA.UTF-8@euro" → "fr"; C and POSIX, with or without a codeset, name no
// language and give an empty string.
QString LanguageOfLocaleName(const QString& name)
{
    qsizetype end = 0;
    while (end < name.size() && name[end] != u'_' && name[end] != u'.' && name[end] != u'@' &&
           name[end] != u'-') {
        ++end;
    }
    const QString language = name.first(end).toLower();
    if (language == u"c"_s || language == u"posix"_s) {
        return {};
    }
    return language;
}

// The language a locale name asks for, or nothing when it names none.
std::optional<InterfaceLanguage> PreferenceOf(const QString& localeName)
{
    const QString language = LanguageOfLocaleName(localeName);
    if (language.isEmpty()) {
        return std::nullopt;
    }
    // A language we do not have: English is more widely read than French.
    return language == u"fr"_s ? InterfaceLanguage::French : InterfaceLanguage::English;
}

} // namespace

LocaleSettings LocaleSettings::FromEnvironment()
{
    return {qEnvironmentVariable("LANGUAGE"), qEnvironmentVariable("LC_ALL"),
            qEnvironmentVariable("LC_MESSAGES"), qEnvironmentVariable("LANG")};
}

InterfaceLanguage ChooseInterfaceLanguage(const LocaleSettings& settings)
{
    for (const QString& entry : settings.language.split(u':', Qt::SkipEmptyParts)) {
        if (const auto preference = PreferenceOf(entry)) {
            return *preference;
        }
    }
    for (const QString* locale : {&settings.lcAll, &settings.lcMessages, &settings.lang}) {
        if (!locale->isEmpty()) {
            return PreferenceOf(*locale).value_or(InterfaceLanguage::French);
        }
    }
    return InterfaceLanguage::French;
}

} // namespace ombrelis::i18n
