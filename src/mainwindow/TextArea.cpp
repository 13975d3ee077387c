#include "mainwindow/TextArea.h"

#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <algorithm>

namespace ombrelis::mainwindow {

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

TextArea::~TextArea()
{
    document()->disconnect(this);
}

QString TextArea::Text() const
{
    QString raw = document()->toRawText();
    raw.replace(QChar::ParagraphSeparator, u'\n');
    return raw;
}

void TextArea::SetText(const QString& text)
{
    // Line breaks stay one character each, so the text's pairs are at the
    // same places in the document, unless "\r\n" becomes one break.
    m_newText = text.contains(u'\r') ? nullptr : &text;
    setPlainText(text);
    m_newText = nullptr;
}

TextArea::Settings TextArea::DocumentSettings() const
{
    return {document()->defaultFont(), document()->documentMargin(), thread()};
}

TextArea::PreparedText TextArea::Prepare(const QString& text, const Settings& settings)
{
    PreparedText prepared;
    prepared.document = std::make_unique<QTextDocument>();
    QTextDocument& document = *prepared.document;
    document.setDefaultFont(settings.font);
    document.setDocumentMargin(settings.documentMargin);
    // As setPlainText does: the new text is no step to undo.
    document.setUndoRedoEnabled(false);
    document.setPlainText(text);
    document.setUndoRedoEnabled(true);
    if (text.contains(u'\r')) {
        // "\r\n" became one break: the pairs are found where they now are.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            const QString paragraph = block.text();
            for (qsizetype i = 0; i + 1 < paragraph.size(); ++i) {
                if (paragraph[i].isHighSurrogate() && paragraph[i + 1].isLowSurrogate()) {
                    prepared.pairs.push_back(block.position() + static_cast<int>(i));
                    ++i;
                }
            }
        }
    } else {
        for (qsizetype i = 0; i + 1 < text.size(); ++i) {
            if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
                prepared.pairs.push_back(static_cast<int>(i));
                ++i;
            }
        }
    }
    if (settings.thread != nullptr) {
        document.moveToThread(settings.thread);
    }
    return prepared;
}

void TextArea::SetText(PreparedText prepared)
{
    QTextDocument* old = document();
    // Documents made here belong to the area; those Qt made, to Qt, which
    // deletes them when it lets them go.
    const bool adopted = old->parent() == this;
    disconnect(old, &QTextDocument::contentsChange, this, &TextArea::TrackChange);
    QTextDocument* next = prepared.document.release();
    next->setParent(this);
    // Made here rather than on the worker: a layout measures text with fonts,
    // which belong to the interface thread.
    next->setDocumentLayout(new QPlainTextDocumentLayout(next));
    // The length is right before the handlers, which the change runs, read it.
    m_pairs = std::move(prepared.pairs);
    m_size = next->characterCount() - 1;
    setDocument(next);
    connect(next, &QTextDocument::contentsChange, this, &TextArea::TrackChange);
    if (adopted) {
        delete old;
    }
}

qsizetype TextArea::Length() const
{
    return m_size - static_cast<qsizetype>(m_pairs.size());
}

void TextArea::AddPairs(QStringView text, int position)
{
    std::vector<int> found;
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            found.push_back(position + static_cast<int>(i));
            ++i;
        }
    }
    const auto at = std::lower_bound(m_pairs.begin(), m_pairs.end(), position);
    m_pairs.insert(at, found.begin(), found.end());
}

void TextArea::TrackChange(int position, int removed, int added)
{
    // The document counts one more character than its text: the end of its
    // last block. A change reaching it (a whole new text) is read afresh.
    const qsizetype textSize = document()->characterCount() - 1;
    if (m_newText != nullptr && m_newText->size() == textSize) {
        m_pairs.clear();
        m_size = textSize;
        AddPairs(*m_newText, 0);
        return;
    }
    if (position < 0 || removed < 0 || added < 0 || position + removed > m_size ||
        position + added > textSize || m_size - removed + added != textSize) {
        Resync();
        return;
    }
    // A pair is changed when either of its halves is: it starts at most one
    // character before the change.
    const int first = std::max(position - 1, 0);
    const auto from = std::lower_bound(m_pairs.begin(), m_pairs.end(), first);
    const auto to = std::lower_bound(from, m_pairs.end(), position + removed);
    const auto kept = m_pairs.erase(from, to);
    const int shift = added - removed;
    for (auto it = kept; it != m_pairs.end(); ++it) {
        *it += shift;
    }
    // The changed text with one character either side, for the pairs across
    // its edges.
    const int last = static_cast<int>(std::min<qsizetype>(position + added + 1, textSize));
    QTextCursor cursor(document());
    cursor.setPosition(first);
    cursor.setPosition(last, QTextCursor::KeepAnchor);
    const QString changed = cursor.selectedText();
    // Up to the first character after the change: a pair starting there is
    // one of those kept, and is not found again.
    const qsizetype scanned = std::min<qsizetype>(changed.size(), position + added - first + 1);
    AddPairs(QStringView(changed).first(scanned), first);
    m_size = textSize;
}

void TextArea::Resync()
{
    // Block by block: no copy of the whole text.
    m_pairs.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        AddPairs(block.text(), block.position());
    }
    m_size = document()->characterCount() - 1;
}

} // namespace ombrelis::mainwindow

#include "moc_TextArea.cpp"
