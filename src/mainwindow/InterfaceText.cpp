/*
 * Clamps a 64-bit count into int range for tr's plural argument; 5000000000 becomes 2147483647.
 */
#include "mainwindow/InterfaceText.h"

#include <algorithm>
#include <limits>

namespace ombrelis::mainwindow {

int PluralCount(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(),
                                               std::numeric_limits<int>::max()));
}

} // namespace ombrelis::mainwindow
