/*
 * Converts between QString and the codec's UTF-8 std::string. Each wrapper converts its input,
 * calls the codec or error text function, and converts the result back.
 */
#include "mainwindow/CarrierText.h"

#include "codec/Codec.h"
#include "errors/SystemErrorText.h"

#include <QDir>

namespace ombrelis::mainwindow {

std::string ToUtf8(QStringView text)
{
    const QByteArray bytes = text.toUtf8();
    // The size is passed, so embedded zero bytes are kept.
    return {bytes.constData(), static_cast<std::size_t>(bytes.size())};
}

QString FromUtf8(std::string_view bytes)
{
    return QString::fromUtf8(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QString EncodeMessage(const QString& cover, const QString& message)
{
    return FromUtf8(codec::EncodeMessage(ToUtf8(cover), ToUtf8(message)));
}

QString DecodeMessage(const QString& text)
{
    return FromUtf8(codec::DecodeMessage(ToUtf8(text)));
}

qint64 MaxHiddenMessageSize(qint64 coverLength)
{
    return codec::MaxHiddenMessageSize(coverLength);
}

bool HasPayloadChars(const QString& text)
{
    return codec::HasPayloadChars(ToUtf8(text));
}

QString RemovePayloadChars(const QString& text)
{
    return FromUtf8(codec::RemovePayloadChars(ToUtf8(text)));
}

QString MaskedForm(const QString& message)
{
    return EncodeMessage(QString(), message);
}

qsizetype CodePointCount(QStringView text)
{
    qsizetype pairs = 0;
    const qsizetype size = text.size();
    // Stops one short of the end, since a pair needs two units.
    for (qsizetype i = 0; i + 1 < size; ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            ++pairs;
            // Skips the low half so it cannot start another pair.
            ++i;
        }
    }
    // UTF-16 units minus valid pairs: a letter and an emoji are 3 units with one pair, so 2.
    return size - pairs;
}

QString DescribeSystemError(int errorNumber, const QString& path)
{
    // Native separators, so the path reads as the system writes it.
    return FromUtf8(
        errors::DescribeSystemError(errorNumber, ToUtf8(QDir::toNativeSeparators(path))));
}

} // namespace ombrelis::mainwindow
