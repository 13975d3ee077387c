#include "mainwindow/Composition.h"

#include "mainwindow/CarrierText.h"
#include "mainwindow/TextArea.h"

#include <QTextDocument>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {

Composition::Composition(TextArea& cover, TextArea& message, QObject* parent)
    : QObject(parent), m_cover(cover), m_message(message), m_coverLength(cover.Length())
{
}

void Composition::CoverChanged()
{
    m_coverLength = m_cover.Length();
    const bool available = m_coverLength > 0;
    if (available != m_saveAvailable) {
        m_saveAvailable = available;
        Q_EMIT SaveAvailableChanged(m_saveAvailable);
    }
}

void Composition::MessageChanged(bool counterFrozen)
{
    if (counterFrozen) {
        return;
    }
    const qint64 capacity = MaxHiddenMessageSize(m_coverLength);
    const qint64 messageLength = m_message.Length() + m_messageOverhead;
    Q_EMIT CounterChanged(CounterText(messageLength, capacity), capacity < messageLength);
}

QString Composition::CounterText(qint64 messageLength, qint64 capacity)
{
    return QString::number(messageLength) + u" caractères saisis sur "_s +
           QString::number(capacity) + u" max."_s;
}

} // namespace ombrelis::mainwindow

#include "moc_Composition.cpp"
