#pragma once

#include <QStringView>
#include <vector>

namespace ombrelis::inspectorwindow {

// Qt lays a paragraph out whole, in a time that grows faster than its length,
// and holds tens of bytes a character meanwhile. So a text view never shows a
// stretch without a line break as a paragraph of more than this many UTF-16
// units: longer, it is cut into paragraphs by display breaks, after a space
// where the last kDisplayCutWindow units have one, else between grapheme
// clusters, else between code points, never inside a surrogate pair.
inline constexpr qsizetype kShownParagraphChars = 8192;
inline constexpr qsizetype kDisplayCutWindow = 1024;

// Where `text` needs display breaks, in order, when it goes into a paragraph
// that already holds `carried` units before it: a break at N stands before
// the unit at N. "\n", "\r" and U+2029 end a paragraph; a line separator
// (U+2028) does not.
std::vector<qsizetype> DisplayCuts(QStringView text, qsizetype carried = 0);

} // namespace ombrelis::inspectorwindow
