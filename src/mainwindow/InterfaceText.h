#pragma once

// What the window's sentences need from the translation beyond tr().

#include "i18n/NumberText.h"

#include <QString>
#include <QtGlobal>

namespace ombrelis::mainwindow {

// A French source text kept in a constant (marked with QT_TR_NOOP in the
// class `Context`), in the interface's language.
template <typename Context> QString Translated(const QString& source)
{
    return Context::tr(source.toUtf8().constData());
}

// A number inside a sentence, in the interface's language ("12345" in French,
// "12,345" in English).
using i18n::NumberText;

// The count that chooses a translation's plural form (tr's `n`), kept in
// an int's range.
int PluralCount(qint64 value);

} // namespace ombrelis::mainwindow
