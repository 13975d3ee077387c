#pragma once

#include <QString>
#include <QtGlobal>

namespace ombrelis::i18n {

// A number shown inside the interface, in its language
// (`CurrentInterfaceLanguage`): French writes it as it always has, without
// grouping ("12345"); English groups the digits ("12,345"), whatever the
// system's locale is.
QString NumberText(qint64 value);

} // namespace ombrelis::i18n
