#include "mainwindow/TextArea.h"

#include "mainwindow/CarrierText.h"

#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace ombrelis::mainwindow {

namespace {

// Surrogate pairs starting at an index in [first, last): a pair is a high
// surrogate followed by a low one, so pairs never overlap and each is found
// from its own index alone.
qsizetype PairsStartingIn(const QString& text, qsizetype first, qsizetype last)
{
    qsizetype pairs = 0;
    const qsizetype end = std::min(last, text.size() - 1);
    for (qsizetype i = std::max<qsizetype>(first, 0); i < end; ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            ++pairs;
        }
    }
    return pairs;
}

} // namespace

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);

    QPalette colours = palette();
    for (const auto group : {QPalette::Active, QPalette::Inactive}) {
        colours.setColor(group, QPalette::Base, Qt::white);
        colours.setColor(group, QPalette::Text, Qt::black);
    }
    // No visible selection without the focus.
    colours.setColor(QPalette::Inactive, QPalette::Highlight, Qt::white);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    setPalette(colours);

    connect(document(), &QTextDocument::contentsChange, this, &TextArea::TrackChange);
    Resync();
}

QString TextArea::Text() const
{
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return raw;
}

void TextArea::SetText(const QString& text)
{
    setPlainText(text);
}

qsizetype TextArea::Length() const
{
    return m_mirror.size() - m_surrogatePairs;
}

void TextArea::TrackChange(int position, int removed, int added)
{
    // The document counts one more character than its text: the end of its
    // last block. A change reaching it (a whole new text) is read afresh.
    const qsizetype textSize = document()->characterCount() - 1;
    if (position < 0 || removed < 0 || added < 0 || position + removed > m_mirror.size() ||
        position + added > textSize) {
        Resync();
        return;
    }
    QTextCursor cursor(document());
    cursor.setPosition(position);
    cursor.setPosition(position + added, QTextCursor::KeepAnchor);
    // A pair is changed when either of its halves is: it starts at most one
    // character before the change.
    m_surrogatePairs -= PairsStartingIn(m_mirror, position - 1, position + removed);
    m_mirror.replace(position, removed, cursor.selectedText());
    m_surrogatePairs += PairsStartingIn(m_mirror, position - 1, position + added);
    if (m_mirror.size() != textSize) {
        Resync();
    }
}

void TextArea::Resync()
{
    m_mirror = document()->toRawText();
    m_surrogatePairs = m_mirror.size() - CodePointCount(m_mirror);
}

} // namespace ombrelis::mainwindow
