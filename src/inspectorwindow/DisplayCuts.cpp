#include "inspectorwindow/DisplayCuts.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace ombrelis::inspectorwindow {
namespace {

// Enough characters after a cut for the grapheme rules to see its far side.
constexpr qsizetype kGraphemeContext = 32;

// What ends a paragraph when Qt inserts text ("\r\n" being two of them, one
// after the other).
bool EndsParagraph(QChar c)
{
    return c == u'\n' || c == u'\r' || c == QChar::ParagraphSeparator;
}

// A space a line may wrap after: not a no-break one, which French puts
// before ":" or "!" precisely so that it does not.
bool IsBreakingSpace(QChar c)
{
    return c == u' ' || c == u'\t' || c == QChar(0x3000);
}

// Where to cut `text` at or before `limit` and after `floor` (or at `floor`
// when it is the text's start and the paragraph began before the text).
qsizetype CutBefore(QStringView text, qsizetype floor, qsizetype limit)
{
    const qsizetype from = std::max(floor, limit - kDisplayCutWindow);
    for (qsizetype at = limit; at > from; --at) {
        if (IsBreakingSpace(text[at - 1])) {
            return at;
        }
    }
    const qsizetype end = std::min(text.size(), limit + kGraphemeContext);
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, text.data() + from, end - from);
    graphemes.setPosition(limit - from);
    const qsizetype boundary =
        graphemes.isAtBoundary() ? limit - from : graphemes.toPreviousBoundary();
    if (boundary > 0) {
        return from + boundary;
    }
    // One cluster all along, as a long run of payload characters after a
    // letter makes: between two code points.
    qsizetype at = limit;
    if (at > 0 && at < text.size() && text[at - 1].isHighSurrogate() && text[at].isLowSurrogate()) {
        --at;
    }
    return at;
}

} // namespace

std::vector<qsizetype> DisplayCuts(QStringView text, qsizetype carried)
{
    constexpr qsizetype kBound = kShownParagraphChars;
    std::vector<qsizetype> cuts;
    qsizetype start = -carried; // where the current paragraph starts
    qsizetype at = 0;
    while (true) {
        qsizetype lineEnd = at;
        while (lineEnd < text.size() && !EndsParagraph(text[lineEnd])) {
            ++lineEnd;
        }
        while (lineEnd - start > kBound) {
            const qsizetype cut = CutBefore(text, std::max<qsizetype>(start, 0),
                                            std::max<qsizetype>(start + kBound, 0));
            cuts.push_back(cut);
            start = cut;
        }
        if (lineEnd >= text.size()) {
            return cuts;
        }
        at = lineEnd + 1;
        start = at;
    }
}

} // namespace ombrelis::inspectorwindow
