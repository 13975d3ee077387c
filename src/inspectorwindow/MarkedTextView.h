#pragma once

#include "inspector/Kinds.h"

#include <QPlainTextEdit>
#include <optional>
#include <vector>

namespace ombrelis::inspectorwindow {

// A read-only view of a text in which each invisible character stands as a
// small mark coloured by its kind; hovering a mark names the character.
// Marks are painted for the visible blocks only, so a long text costs nothing
// more to show than its plain text.
class MarkedTextView : public QPlainTextEdit
{
    Q_OBJECT

public:
    struct Mark
    {
        // Position in the view's document.
        int position = 0;
        char32_t codePoint = 0;
        inspector::Kind kind = inspector::Kind::OtherFormat;
    };

    // The character that stands in the text for each invisible one.
    static constexpr char16_t kPlaceholder = u'\u25AE';

    explicit MarkedTextView(QWidget* parent = nullptr);

    // `text` already holds a placeholder at each mark's position, and its line
    // breaks are all "\n"; `marks` are in the order of their positions. A
    // line longer than kShownParagraphChars is shown cut into paragraphs
    // where DisplayCuts says, as the cover area cuts it: the marks move with
    // their placeholders.
    void Show(QString text, std::vector<Mark> marks);

    // A paragraph costs the document and its layout a few hundred bytes, ten
    // times a short line: from this size on, lines are shown joined a few
    // thousand characters to a paragraph, by line separators (U+2028).
    static constexpr qsizetype kJoinedLinesFrom = qsizetype{1} << 20;
    static constexpr qsizetype kJoinedParagraphChars = 4096;

    const std::vector<Mark>& Marks() const { return m_marks; }
    // The mark drawn at `point` of the viewport, if any.
    std::optional<Mark> MarkAt(const QPoint& point) const;
    // "U+200B ZERO WIDTH SPACE": what hovering a mark shows.
    static QString Describe(char32_t codePoint);
    static QColor ColorOf(inspector::Kind kind);

protected:
    void paintEvent(QPaintEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    static void JoinLines(QString& text);
    static void CutLongLines(QString& text, std::vector<Mark>& marks);
    QRect MarkRect(int position) const;

    std::vector<Mark> m_marks;
};

} // namespace ombrelis::inspectorwindow
