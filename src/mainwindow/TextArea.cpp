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
// Marks a paragraph break that is there for display only.
constexpr int kDisplayBreak = QTextFormat::UserProperty + 2;

using inspectorwindow::DisplayCuts;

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

// Inserts `text`, the line separators at `own` marked as the text's own (a
// document of joined lines reads the others as line breaks), and display
// breaks where a paragraph would be too long. Returns how many it made.
std::size_t InsertShown(QTextCursor& cursor, const QString& text, const std::vector<qsizetype>& own,
                        const QTextCharFormat& plain)
{
    const std::vector<qsizetype> cuts = DisplayCuts(text, cursor.positionInBlock());
    if (own.empty() && cuts.empty()) {
        cursor.insertText(text, plain);
        return 0;
    }
    QTextCharFormat marked = plain;
    marked.setProperty(kOwnSeparator, true);
    QTextCharFormat displayBreak = plain;
    displayBreak.setProperty(kDisplayBreak, true);
    // One edit: between its steps the cursor would otherwise lay out the
    // paragraph it stands in, and keep a copy of its text.
    cursor.beginEditBlock();
    qsizetype from = 0;
    auto nextOwn = own.begin();
    auto nextCut = cuts.begin();
    while (nextOwn != own.end() || nextCut != cuts.end()) {
        // A cut and a separator at the same place: the cut goes first.
        const bool cutFirst =
            nextCut != cuts.end() && (nextOwn == own.end() || *nextCut <= *nextOwn);
        const qsizetype at = cutFirst ? *nextCut : *nextOwn;
        if (at > from) {
            cursor.insertText(text.sliced(from, at - from), plain);
        }
        if (cutFirst) {
            cursor.insertBlock(cursor.blockFormat(), displayBreak);
            from = at;
            ++nextCut;
        } else {
            cursor.insertText(QString(QChar::LineSeparator), marked);
            from = at + 1;
            ++nextOwn;
        }
    }
    if (from < text.size()) {
        cursor.insertText(text.sliced(from), plain);
    }
    cursor.endEditBlock();
    return cuts.size();
}

bool IsDisplayBreakBefore(const QTextBlock& block)
{
    return block.charFormat().hasProperty(kDisplayBreak);
}

// The surrogate pairs and display breaks of `document` from `position` on.
void ScanDocument(const QTextDocument& document, int position, std::vector<int>& pairs,
                  std::vector<int>& displayBreaks)
{
    for (QTextBlock block = document.findBlock(position); block.isValid(); block = block.next()) {
        const int start = block.position();
        if (start > position && IsDisplayBreakBefore(block)) {
            displayBreaks.push_back(start - 1);
        }
        const QString text = block.text();
        const int skipped = std::max(position - start, 0);
        AppendPairs(QStringView(text).sliced(std::min<qsizetype>(skipped, text.size())),
                    start + skipped, pairs);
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
    return TextBetween(0, static_cast<int>(document()->characterCount() - 1));
}

QString TextArea::TextBetween(int from, int to) const
{
    const QTextDocument& document = *this->document();
    const bool whole = from == 0 && to == document.characterCount() - 1;
    QString raw;
    if (whole) {
        raw = document.toRawText();
    } else {
        QTextCursor selection(this->document());
        selection.setPosition(from);
        selection.setPosition(to, QTextCursor::KeepAnchor);
        raw = selection.selectedText();
    }
    raw.replace(QChar::ParagraphSeparator, u'\n');
    if (m_linesJoined) {
        // The text's own line separators stay; the others join lines.
        std::vector<int> own;
        for (QTextBlock block = document.findBlock(from); block.isValid() && block.position() < to;
             block = block.next()) {
            for (auto fragment = block.begin(); !fragment.atEnd(); ++fragment) {
                const QTextFragment piece = fragment.fragment();
                if (!piece.charFormat().hasProperty(kOwnSeparator)) {
                    continue;
                }
                const QString text = piece.text();
                for (qsizetype i = 0; i < text.size(); ++i) {
                    const int position = piece.position() + static_cast<int>(i);
                    if (text[i] == QChar::LineSeparator && position >= from && position < to) {
                        own.push_back(position - from);
                    }
                }
            }
        }
        raw.replace(QChar::LineSeparator, u'\n');
        for (const int position : own) {
            raw[position] = QChar::LineSeparator;
        }
    }
    // The display breaks go, in one pass.
    const auto first = std::lower_bound(m_displayBreaks.begin(), m_displayBreaks.end(), from);
    const auto last = std::lower_bound(first, m_displayBreaks.end(), to);
    if (first != last) {
        QChar* const characters = raw.data();
        qsizetype kept = *first - from;
        auto next = first;
        for (qsizetype read = kept; read < raw.size(); ++read) {
            if (next != last && read == *next - from) {
                ++next;
                continue;
            }
            characters[kept++] = characters[read];
        }
        raw.truncate(kept);
    }
    return raw;
}

bool TextArea::IsDisplayBreak(int position) const
{
    return std::binary_search(m_displayBreaks.begin(), m_displayBreaks.end(), position);
}

void TextArea::SetText(const QString& text)
{
    if (!DisplayCuts(text, 0).empty()) {
        SetText(Prepare(text, DocumentSettings()));
        return;
    }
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
    // Display breaks are not the text's: drop them, the last first.
    for (auto at = prepared.displayBreaks.rbegin(); at != prepared.displayBreaks.rend(); ++at) {
        text.remove(*at, 1);
    }
    text.replace(QChar::ParagraphSeparator, u'\n');
    prepared.document.reset();
    ReplaceText(text);
}

QMimeData* TextArea::createMimeDataFromSelection() const
{
    const QTextCursor cursor = textCursor();
    auto* data = new QMimeData;
    data->setText(TextBetween(cursor.selectionStart(), cursor.selectionEnd()));
    return data;
}

void TextArea::insertFromMimeData(const QMimeData* source)
{
    if (source == nullptr || !source->hasText() || isReadOnly() || !PastesMarking(source->text())) {
        QPlainTextEdit::insertFromMimeData(source);
        return;
    }
    QTextCursor cursor = textCursor();
    cursor.beginEditBlock();
    InsertText(cursor, source->text());
    cursor.endEditBlock();
    setTextCursor(cursor);
    ensureCursorVisible();
}

bool TextArea::PastesMarking(const QString& text) const
{
    if (m_linesJoined && text.contains(QChar::LineSeparator)) {
        return true;
    }
    // Qt would give the pasted paragraph breaks the format before them,
    // which after a display break is its mark.
    if (!m_displayBreaks.empty()) {
        return true;
    }
    return !DisplayCuts(text, textCursor().positionInBlock()).empty();
}

void TextArea::keyPressEvent(QKeyEvent* event)
{
    if (EditAroundDisplayBreak(event) || TypeMarking(event->text())) {
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

bool TextArea::EditAroundDisplayBreak(QKeyEvent* event)
{
    if (m_displayBreaks.empty() || isReadOnly()) {
        return false;
    }
    QTextCursor cursor = textCursor();
    const bool plainKey = (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier)) == 0;
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == 0 &&
        cursor.charFormat().hasProperty(kDisplayBreak)) {
        // At the start of an emptied paragraph after a display break the
        // new break would take its mark: it is a line break of the text.
        QTextCharFormat plain = cursor.charFormat();
        plain.clearProperty(kDisplayBreak);
        cursor.insertBlock(cursor.blockFormat(), plain);
        setTextCursor(cursor);
        ensureCursorVisible();
        return true;
    }
    if (cursor.hasSelection() || !plainKey) {
        return false;
    }
    // Backspace and Delete reach the character on the far side of a display
    // break: the one the user sees next to the cursor. Qt then deletes it.
    if (event->key() == Qt::Key_Backspace && IsDisplayBreak(cursor.position() - 1)) {
        cursor.movePosition(QTextCursor::PreviousCharacter);
        setTextCursor(cursor);
    } else if (event->key() == Qt::Key_Delete && IsDisplayBreak(cursor.position())) {
        cursor.movePosition(QTextCursor::NextCharacter);
        setTextCursor(cursor);
    }
    return false;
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
    cursor.removeSelectedText();
    QTextCharFormat plain = cursor.charFormat();
    plain.clearProperty(kOwnSeparator);
    plain.clearProperty(kDisplayBreak);
    InsertShown(cursor, text, m_linesJoined ? SeparatorsIn(text) : std::vector<qsizetype>{}, plain);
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
    // As setPlainText does, with display breaks in long lines.
    QTextCursor cursor(&document);
    const std::size_t cuts = InsertShown(cursor, text, {}, cursor.charFormat());
    document.setUndoRedoEnabled(true);
    if (cuts > 0 || text.contains(u'\r')) {
        // Display breaks, or "\r\n" become one break: the pairs are found
        // where they now are.
        ScanDocument(document, 0, prepared.pairs, prepared.displayBreaks);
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
    const std::size_t step = std::max<std::size_t>(paragraphBytes, 1);
    std::size_t offset = 0;
    while (offset < utf8.size()) {
        // Up to the end of the line that reaches the paragraph's size: a
        // line break is a whole character, and so is "\r\n".
        const std::size_t reach = offset + step - 1;
        const std::size_t newline = reach < utf8.size() ? utf8.find('\n', reach) : utf8.npos;
        std::size_t end = newline == utf8.npos ? utf8.size() : newline + 1;
        // A long line is read a piece at a time, ending on a whole
        // character and never between "\r" and "\n".
        const std::size_t longest = step + kLongLinePieceBytes;
        if (end - offset > longest) {
            end = offset + longest;
            for (int back = 0; back < 3 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80;
                 ++back) {
                --end;
            }
            if (utf8[end - 1] == '\r') {
                --end;
            }
        }
        QString paragraph = QString::fromUtf8(utf8.substr(offset, end - offset));
        const std::vector<qsizetype> own = JoinLines(paragraph);
        const int position = cursor.position();
        if (InsertShown(cursor, paragraph, own, plain) > 0) {
            ScanDocument(document, position, prepared.pairs, prepared.displayBreaks);
        } else {
            AppendPairs(paragraph, position, prepared.pairs);
        }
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
    m_displayBreaks = std::move(prepared.displayBreaks);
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
    return m_size - static_cast<qsizetype>(m_pairs.size()) -
           static_cast<qsizetype>(m_displayBreaks.size());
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
        m_displayBreaks.clear();
        m_size = textSize;
        AddPairs(*m_newText, 0);
        return;
    }
    if (position < 0 || removed < 0 || added < 0 || position + removed > m_size ||
        position + added > textSize || m_size - removed + added != textSize) {
        Resync();
        return;
    }
    const int shift = added - removed;
    // The display breaks removed go, those after the change move, and those
    // the change brought (pasted, or back through an undo) are found by
    // their mark.
    {
        const auto from =
            std::lower_bound(m_displayBreaks.begin(), m_displayBreaks.end(), position);
        const auto to = std::lower_bound(from, m_displayBreaks.end(), position + removed);
        const auto kept = m_displayBreaks.erase(from, to);
        for (auto it = kept; it != m_displayBreaks.end(); ++it) {
            *it += shift;
        }
        std::vector<int> found;
        for (QTextBlock block = document()->findBlock(position).next();
             block.isValid() && block.position() <= position + added; block = block.next()) {
            if (IsDisplayBreakBefore(block)) {
                found.push_back(block.position() - 1);
            }
        }
        m_displayBreaks.insert(kept, found.begin(), found.end());
    }
    // A pair is changed when either of its halves is: it starts at most one
    // character before the change.
    const int first = std::max(position - 1, 0);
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
    m_displayBreaks.clear();
    ScanDocument(*document(), 0, m_pairs, m_displayBreaks);
    for (const int pair : m_pairs) {
        if (IsPayloadPair(document()->characterAt(pair), document()->characterAt(pair + 1))) {
            m_payloads.push_back(pair);
        }
    }
    m_size = document()->characterCount() - 1;
}

} // namespace ombrelis::mainwindow

#include "moc_TextArea.cpp"
