#pragma once

// The codec over the areas' text: the one place where QString meets the
// codec's UTF-8 bytes.

#include <QString>
#include <QStringView>
#include <string>
#include <string_view>

namespace ombrelis::mainwindow {

std::string ToUtf8(QStringView text);
QString FromUtf8(std::string_view bytes);

QString EncodeMessage(const QString& cover, const QString& message);
QString DecodeMessage(const QString& text);
qint64 MaxHiddenMessageSize(qint64 coverLength);
bool HasPayloadChars(const QString& text);
QString RemovePayloadChars(const QString& text);
// A message's payload alone, which displays as nothing.
QString MaskedForm(const QString& message);

// Code points in `text`: a character outside the Basic Multilingual Plane (a
// payload character, an emoji) counts one, and so does a lone surrogate.
qsizetype CodePointCount(QStringView text);

// The French description of a system error naming the file or folder at
// `path`, shown after a message's fixed prefix.
QString DescribeSystemError(int errorNumber, const QString& path);

} // namespace ombrelis::mainwindow
