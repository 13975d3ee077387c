#include "mainwindow/TextArea.h"

#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QPlainTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

// Marks a line separator that is the text's own in a document of joined lines.
constexpr int kOwnSeparator = QTextFormat::UserProperty + 1;

std::unique_ptr<QTextDocument> NewDocument(const TextArea::Settings& settings)
{
    auto document = std::make_unique<QTextDocument>();
    document->setDefaultFont(settings.font);
    document->setDocumentMargin(settings.documentMargin);
    // As setPlainText does: the new text is no step to undo.
    document->setUndoRedoEnabled(false);
    return document;
}

// Where the surrogate pairs of `text` start, from `position` on.
void AppendPairs(QStringView text, int position, std::vector<int>& pairs)
{
    for (qsizetype i = 0; i + 1 < text.size(); ++i) {
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            pairs.push_back(position + static_cast<int>(i));
            ++i;
        }
    }
}

bool IsPayloadPair(QChar high, QChar low)
{
    const char32_t codePoint = QChar::surrogateToUcs4(high, low);
    return codePoint >= 0xE0100 && codePoint <= 0xE01EF;
}

// Forgets the positions in [first, end) of the sorted `positions` and moves
// those after by `shift`.
void ForgetAndShift(std::vector<int>& positions, int first, int end, int shift)
{
    const auto from = std::lower_bound(positions.begin(), positions.end(), first);
    const auto to = std::lower_bound(from, positions.end(), end);
    const auto kept = positions.erase(from, to);
    for (auto it = kept; it != positions.end(); ++it) {
        *it += shift;
    }
}

// Where the line separators of `text` are.
std::vector<qsizetype> SeparatorsIn(QStringView text)
{
    std::vector<qsizetype> found;
    for (qsizetype at = text.indexOf(QChar::LineSeparator); at >= 0;
         at = text.indexOf(QChar::LineSeparator, at + 1)) {
        found.push_back(at);
    }
    return found;
}

// Inserts `text`, the line separators at `own` marked as the text's own: a
// document of joined lines reads the others as line breaks.
void InsertMarking(QTextCursor& cursor, const QString& text, const std::vector<qsizetype>& own,
                   const QTextCharFormat& plain)
{
    if (own.empty()) {
        cursor.insertText(text, plain);
        return;
    }
    QTextCharFormat marked = plain;
    marked.setProperty(kOwnSeparator, true);
    qsizetype from = 0;
    for (const qsizetype at : own) {
        if (at > from) {
            cursor.insertText(text.sliced(from, at - from), plain);
        }
        cursor.insertText(QString(QChar::LineSeparator), marked);
        from = at + 1;
    }
    if (from < text.size()) {
        cursor.insertText(text.sliced(from), plain);
    }
}

// A paragraph of joined lines: its breaks as the document reads them
// ("\r\n" and "\r" are one, as for setPlainText), each but a last one made
// a line separator. Returns where the text's own line separators are.
std::vector<qsizetype> JoinLines(QString& paragraph)
{
    paragraph.replace(u"\r\n"_s, u"\n"_s);
    paragraph.replace(u'\r', u'\n');
    std::vector<qsizetype> own = SeparatorsIn(paragraph);
    const qsizetype last = paragraph.size() - 1;
    for (qsizetype i = 0; i < last; ++i) {
        if (paragraph[i] == u'\n') {
            paragraph[i] = QChar::LineSeparator;
        }
    }
    return own;
}

} // namespace

TextArea::TextArea(QWidget* parent) : QPlainTextEdit(parent)
{
    setFrameShape(QFrame::StyledPanel);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setTabChangesFocus(true);

    // The scheme's own colours (white on a light desktop, dark on a dark one),
    // with no visible selection without the focus.
    QPalette colours = palette();
    colours.setColor(QPalette::Inactive, QPalette::Highlight,
                     colours.color(QPalette::Active, QPalette::Base));
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText,
                     colours.color(QPalette::Active, QPalette::Text));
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
    if (!m_linesJoined) {
        return raw;
    }
    // The text's own line separators stay; the others join lines.
    std::vector<int> own;
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
            const QTextFragment piece = fragment.fragment();
            if (!piece.charFormat().hasProperty(kOwnSeparator)) {
                continue;
            }
            const QString text = piece.text();
            for (qsizetype i = 0; i < text.size(); ++i) {
                if (text[i] == QChar::LineSeparator) {
                    own.push_back(piece.position() + static_cast<int>(i));
                }
            }
        }
    }
    raw.replace(QChar::LineSeparator, u'\n');
    for (const int position : own) {
        raw[position] = QChar::LineSeparator;
    }
    return raw;
}

void TextArea::SetText(const QString& text)
{
    // Line breaks stay one character each, so the text's pairs are at the
    // same places in the document, unless "\r\n" becomes one break.
    m_newText = text.contains(u'\r') ? nullptr : &text;
    m_linesJoined = false;
    setPlainText(text);
    m_newText = nullptr;
}

void TextArea::ReplaceText(const QString& text)
{
    QTextCursor cursor(document());
    cursor.beginEditBlock();
    cursor.select(QTextCursor::Document);
    InsertText(cursor, text);
    cursor.endEditBlock();
}

void TextArea::ReplaceText(PreparedText prepared)
{
    if (prepared.linesJoined) {
        SetText(std::move(prepared));
        return;
    }
    QString text = prepared.document->toRawText();
    text.replace(QChar::ParagraphSeparator, u'\n');
    prepared.document.reset();
    ReplaceText(text);
}

void TextArea::insertFromMimeData(const QMimeData* source)
{
    if (source == nullptr || !source->hasText() || !TypeMarking(source->text())) {
        QPlainTextEdit::insertFromMimeData(source);
    }
}

void TextArea::keyPressEvent(QKeyEvent* event)
{
    if (TypeMarking(event->text())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void TextArea::inputMethodEvent(QInputMethodEvent* event)
{
    // A plain commit, with nothing being composed around it.
    const bool plainCommit = event->preeditString().isEmpty() && event->replacementLength() == 0;
    if (plainCommit && TypeMarking(event->commitString())) {
        event->accept();
        return;
    }
    QPlainTextEdit::inputMethodEvent(event);
}

bool TextArea::TypeMarking(const QString& text)
{
    if (!m_linesJoined || isReadOnly() || !text.contains(QChar::LineSeparator)) {
        return false;
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    InsertText(cursor, text);
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
    return true;
}

void TextArea::InsertText(QTextCursor& cursor, const QString& text) const
{
    if (m_linesJoined) {
        cursor.removeSelectedText();
        QTextCharFormat plain = cursor.charFormat();
        plain.clearProperty(kOwnSeparator);
        InsertMarking(cursor, text, SeparatorsIn(text), plain);
    } else {
        cursor.insertText(text);
    }
}

TextArea::Settings TextArea::DocumentSettings() const
{
    return {document()->defaultFont(), document()->documentMargin(), thread()};
}

TextArea::PreparedText TextArea::Prepare(const QString& text, const Settings& settings)
{
    PreparedText prepared;
    prepared.document = NewDocument(settings);
    QTextDocument& document = *prepared.document;
    document.setPlainText(text);
    document.setUndoRedoEnabled(true);
    if (text.contains(u'\r')) {
        // "\r\n" became one break: the pairs are found where they now are.
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            AppendPairs(block.text(), block.position(), prepared.pairs);
        }
    } else {
        AppendPairs(text, 0, prepared.pairs);
    }
    if (settings.thread != nullptr) {
        document.moveToThread(settings.thread);
    }
    return prepared;
}

std::optional<TextArea::PreparedText>
TextArea::PrepareJoined(std::string_view utf8, const Settings& settings,
                        const std::function<bool(double)>& keepGoing, std::size_t paragraphBytes)
{
    PreparedText prepared;
    prepared.linesJoined = true;
    prepared.document = NewDocument(settings);
    QTextDocument& document = *prepared.document;
    QTextCursor cursor(&document);
    const QTextCharFormat plain = cursor.charFormat();
    qsizetype position = 0;
    std::size_t offset = 0;
    while (offset < utf8.size()) {
        // Up to the end of the line that reaches the paragraph's size: a
        // line break is a whole character, and so is "\r\n".
        const std::size_t reach = offset + std::max<std::size_t>(paragraphBytes, 1) - 1;
        const std::size_t newline = reach < utf8.size() ? utf8.find('\n', reach) : utf8.npos;
        const std::size_t end = newline == utf8.npos ? utf8.size() : newline + 1;
        QString paragraph = QString::fromUtf8(utf8.substr(offset, end - offset));
        const std::vector<qsizetype> own = JoinLines(paragraph);
        AppendPairs(paragraph, static_cast<int>(position), prepared.pairs);
        InsertMarking(cursor, paragraph, own, plain);
        position += paragraph.size();
        offset = end;
        if (!keepGoing(static_cast<double>(offset) / static_cast<double>(utf8.size()))) {
            return std::nullopt;
        }
    }
    document.setUndoRedoEnabled(true);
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
    m_payloads.clear();
    for (const int pair : m_pairs) {
        if (IsPayloadPair(next->characterAt(pair), next->characterAt(pair + 1))) {
            m_payloads.push_back(pair);
        }
    }
    m_size = next->characterCount() - 1;
    m_linesJoined = prepared.linesJoined;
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
    AppendPairs(text, position, found);
    const auto at = std::lower_bound(m_pairs.begin(), m_pairs.end(), position);
    m_pairs.insert(at, found.begin(), found.end());
    std::erase_if(found, [text, position](int pair) {
        const qsizetype i = pair - position;
        return !IsPayloadPair(text[i], text[i + 1]);
    });
    const auto payloadsAt = std::lower_bound(m_payloads.begin(), m_payloads.end(), position);
    m_payloads.insert(payloadsAt, found.begin(), found.end());
}

void TextArea::TrackChange(int position, int removed, int added)
{
    // The document counts one more character than its text: the end of its
    // last block. A change reaching it (a whole new text) is read afresh.
    const qsizetype textSize = document()->characterCount() - 1;
    if (m_newText != nullptr && m_newText->size() == textSize) {
        m_pairs.clear();
        m_payloads.clear();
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
    const int shift = added - removed;
    ForgetAndShift(m_pairs, first, position + removed, shift);
    ForgetAndShift(m_payloads, first, position + removed, shift);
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
    m_payloads.clear();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        AddPairs(block.text(), block.position());
    }
    m_size = document()->characterCount() - 1;
}

} // namespace ombrelis::mainwindow

#include "moc_TextArea.cpp"
