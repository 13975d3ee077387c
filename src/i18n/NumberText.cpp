/*
 * Formats interface numbers by the current interface language: US-English digit grouping for
 * English, QString::number's plain digits for French.
 */
#include "i18n/NumberText.h"

#include "i18n/Translators.h"

#include <QLocale>

namespace ombrelis::i18n {

QString NumberText(qint64 value)
{
    switch (CurrentInterfaceLanguage()) {
    case InterfaceLanguage::English:
        return QLocale(QLocale::English, QLocale::UnitedStates).toString(value);
    case InterfaceLanguage::French:
        break;
    }
    return QString::number(value);
}

} // namespace ombrelis::i18n
