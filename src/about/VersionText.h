#pragma once

// Version texts: "1.2.0", "1.10", ... Dotted decimal numbers compared part by
// part as numbers, so 1.10.0 is newer than 1.9.0 and 1.2 equals 1.2.0.

#include <QByteArray>
#include <QString>
#include <QStringView>

namespace ombrelis::about {

// Longest version text taken as plausible, after trimming.
inline constexpr qsizetype kMaxVersionLength = 15;

// The three numbers joined by dots, e.g. "1.2.0".
QString VersionText(int major, int minor, int bug);

// A body as received: UTF-8, white space removed from both ends.
QString TrimmedVersionText(const QByteArray& body);

// Digits and single dots, starting and ending with a digit, at most
// kMaxVersionLength characters. Empty texts and web pages are not plausible.
bool IsPlausibleVersion(QStringView text);

// Negative, zero or positive as `a` is older than, the same as or newer than
// `b`. A missing part counts as 0; leading zeros do not count. Both must be
// plausible.
int CompareVersions(QStringView a, QStringView b);

} // namespace ombrelis::about
