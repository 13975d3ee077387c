/*
 * Shows a text whose invisible characters are placeholders, paints a coloured box over each one,
 * and gives a tool tip naming the character. Show reshapes the text before Qt lays it out. Long
 * texts first get their short lines joined with line separators, then over-long paragraphs get
 * display breaks, with mark positions shifted to match. paintEvent and MarkAt find marks by binary
 * search, so m_marks must stay sorted by position.
 */
#include "inspectorwindow/MarkedTextView.h"

#include "inspectorwindow/DisplayCuts.h"

#include <QHelpEvent>
#include <QPainter>
#include <QTextBlock>
#include <QToolTip>
#include <algorithm>
#include <array>
#include <unicode/uchar.h>

using namespace Qt::StringLiterals;

namespace ombrelis::inspectorwindow {

using inspector::Index;
using inspector::Kind;
using inspector::kKindCount;

MarkedTextView::MarkedTextView(QWidget* parent) : QPlainTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
}

void MarkedTextView::Show(QString text, std::vector<Mark> marks)
{
    m_marks = std::move(marks);
    // Joining comes before cutting: U+2028 does not end a paragraph for DisplayCuts, so a joined
    // paragraph that grows too long still gets cut.
    if (text.size() >= kJoinedLinesFrom) {
        JoinLines(text);
    }
    CutLongLines(text, m_marks);
    setPlainText(text);
}

void MarkedTextView::CutLongLines(QString& text, std::vector<Mark>& marks)
{
    const std::vector<qsizetype> cuts = DisplayCuts(text);
    if (cuts.empty()) {
        return;
    }
    // Each cut is one more character: the marks after it move by one.
    QString shown;
    shown.reserve(text.size() + static_cast<qsizetype>(cuts.size()));
    auto mark = marks.begin();
    qsizetype from = 0;
    int shift = 0;
    for (const qsizetype cut : cuts) {
        for (; mark != marks.end() && mark->position < cut; ++mark) {
            // A mark before a cut moves by the breaks already inserted. With cuts at 8192 and
            // 16384, a mark at 10000 becomes 10001. A mark at exactly 8192 also moves, since the
            // break stands before it.
            mark->position += shift;
        }
        shown += QStringView(text).sliced(from, cut - from);
        shown += u'\n';
        from = cut;
        ++shift;
    }
    for (; mark != marks.end(); ++mark) {
        mark->position += shift;
    }
    shown += QStringView(text).sliced(from);
    text = std::move(shown);
}

void MarkedTextView::JoinLines(QString& text)
{
    // Each join is one character, as the break it stands for: the marks stay
    // where they are.
    qsizetype paragraphStart = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] != u'\n') {
            continue;
        }
        // A "\n" becomes U+2028 while its paragraph is shorter than kJoinedParagraphChars. The
        // first "\n" at or past that length stays and starts the next paragraph, so a single long
        // line keeps its break.
        if (i - paragraphStart < kJoinedParagraphChars) {
            text[i] = QChar::LineSeparator;
        } else {
            paragraphStart = i + 1;
        }
    }
}

QColor MarkedTextView::ColorOf(Kind kind)
{
    // Indexed by Index(kind), as KindName's names are.
    static constexpr std::array<QRgb, kKindCount> kColors{
        0xd62728, // variation selectors, supplement: our own payload
        0xff7f0e, 0x1f77b4, 0x9467bd, 0x2ca02c, 0xe377c2, 0x8c564b, 0x17becf, 0x7f7f7f,
    };
    return QColor::fromRgb(kColors[Index(kind)]);
}

QString MarkedTextView::Describe(char32_t codePoint)
{
    std::array<char, 128> name{};
    UErrorCode status = U_ZERO_ERROR;
    // The buffer starts zeroed, so name[0] tells whether ICU wrote anything.
    u_charName(static_cast<UChar32>(codePoint), U_EXTENDED_CHAR_NAME, name.data(),
               static_cast<int32_t>(name.size()), &status);
    // Padded to at least four hex digits and upper-cased: 0x200B gives "U+200B" and 0x1F600 gives
    // "U+1F600".
    const QString code = u"U+%1"_s.arg(static_cast<uint>(codePoint), 4, 16, QChar(u'0')).toUpper();
    if (U_FAILURE(status) || name[0] == '\0') {
        return code;
    }
    return code + u' ' + QString::fromLatin1(name.data());
}

QRect MarkedTextView::MarkRect(int position) const
{
    QTextCursor cursor(document());
    cursor.setPosition(position);
    const QRect caret = cursorRect(cursor);
    // At least 4 pixels wide, so a mark stays visible even when the font's placeholder glyph is
    // narrow.
    const int width = std::max(4, fontMetrics().horizontalAdvance(QChar(kPlaceholder)));
    return {caret.left(), caret.top(), width, caret.height()};
}

std::optional<MarkedTextView::Mark> MarkedTextView::MarkAt(const QPoint& point) const
{
    // cursorForPosition gives the nearest position, which may fall just after the placeholder, so
    // the position before it is tried too. The rectangle check stops points beside a mark from
    // matching.
    const int position = cursorForPosition(point).position();
    for (const int candidate : {position, position - 1}) {
        const auto found = std::ranges::lower_bound(m_marks, candidate, {}, &Mark::position);
        if (found != m_marks.end() && found->position == candidate &&
            MarkRect(candidate).contains(point)) {
            return *found;
        }
    }
    return std::nullopt;
}

void MarkedTextView::paintEvent(QPaintEvent* event)
{
    QPlainTextEdit::paintEvent(event);
    if (m_marks.empty()) {
        return;
    }
    // Only the blocks on screen: the first visible one down to the viewport's bottom.
    const QTextBlock first = firstVisibleBlock();
    int end = first.position();
    for (QTextBlock block = first; block.isValid(); block = block.next()) {
        // end takes in the first block below the viewport, because it is assigned before the check
        // breaks out.
        end = block.position() + block.length();
        if (blockBoundingGeometry(block).translated(contentOffset()).top() > viewport()->height()) {
            break;
        }
    }
    QPainter painter(viewport());
    auto mark = std::ranges::lower_bound(m_marks, first.position(), {}, &Mark::position);
    for (; mark != m_marks.end() && mark->position < end; ++mark) {
        // Inset 2 pixels at top and bottom, with 1 pixel of white left showing at each side.
        const QRect rect = MarkRect(mark->position).adjusted(0, 2, 0, -2);
        painter.fillRect(rect, Qt::white);
        painter.fillRect(rect.adjusted(1, 0, -1, 0), ColorOf(mark->kind));
    }
}

bool MarkedTextView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (const std::optional<Mark> mark = MarkAt(help->pos())) {
            QToolTip::showText(help->globalPos(), Describe(mark->codePoint), viewport());
        } else {
            QToolTip::hideText();
        }
        // The event counts as handled either way, so the base class shows no tool tip of its own.
        return true;
    }
    return QPlainTextEdit::viewportEvent(event);
}

} // namespace ombrelis::inspectorwindow

#include "moc_MarkedTextView.cpp"
