#pragma once

// What the window's sentences need from the translation beyond tr().

#include <QString>
#include <QtGlobal>

namespace ombrelis::mainwindow {

// A French source text kept in a constant (marked with QT_TR_NOOP in the
// class `Context`), in the interface's language.
template <typename Context> QString Translated(const QString& source)
{
    return Context::tr(source.toUtf8().constData());
}

// A number inside a sentence. French texts write it as they always have,
// without grouping ("12345"); a translation groups digits as its own
// language does ("12,345" in English).
QString NumberText(qint64 value);

// The count that chooses a translation's plural form (tr's `n`), kept in
// an int's range.
int PluralCount(qint64 value);

} // namespace ombrelis::mainwindow
