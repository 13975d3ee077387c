#include "mainwindow/InterfaceText.h"

#include <QCoreApplication>
#include <QLocale>
#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {

QString NumberText(qint64 value)
{
    // The translation names its own language; without one the texts are
    // the French sources.
    const QString language = QCoreApplication::translate(
        "NumberText", "fr", "language of the translation, as an ISO 639 code");
    if (language == u"fr"_s) {
        return QString::number(value);
    }
    return QLocale(language).toString(value);
}

int PluralCount(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

} // namespace ombrelis::mainwindow
