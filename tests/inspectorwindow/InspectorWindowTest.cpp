/*
 * Drives InspectorWindow, the dialog built from a text, through its tables, its marked text view,
 * its static Analyse, and its clean and close buttons. The kinds table has the row for each Kind
 * at Index(kind), with its name in column 0, its count in column 1, and a check state choosing
 * what cleaning removes. The view shows each invisible character as kPlaceholder, and a Mark gives
 * its position, kind and code point. Long texts have their lines joined and are cut into
 * paragraphs of at most kShownParagraphChars; the tests check that marks, hovering and cleaning
 * stay right across those cuts.
 */
#include "inspectorwindow/InspectorWindow.h"

#include "AccessibleNames.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "inspectorwindow/DisplayCuts.h"
#include "inspectorwindow/MarkedTextView.h"

#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <ostream>

using namespace Qt::StringLiterals;

namespace ombrelis::inspectorwindow {

using inspector::Index;
using inspector::Kind;

namespace {

const QString kZeroWidthSpace = u"\u200B"_s;
const QString kSoftHyphen = u"\u00AD"_s;
const QString kHeart = u"\u2764\uFE0F"_s;

// Returns an empty string when the cell has no item, so a missing item fails the comparison
// instead of being dereferenced.
QString Cell(const QTableWidget& table, int row, int column)
{
    const QTableWidgetItem* item = table.item(row, column);
    return item == nullptr ? QString() : item->text();
}

int RowOf(Kind kind)
{
    return static_cast<int>(Index(kind));
}

// In the shown text, a sits at 0, the zero-width space at 1, b at 2, a space at 3, the heart at
// 4–5, a space at 6, c at 7, the soft hyphen at 8 and the last zero-width space at 9. The three
// invisible characters become three placeholders, so the first mark is at 1 and the soft hyphen's
// mark is at 8.
TEST(InspectorWindow, ShowsKindsCountsAndMarks)
{
    InspectorWindow window(u"a"_s + kZeroWidthSpace + u"b "_s + kHeart + u" c"_s + kSoftHyphen +
                           kZeroWidthSpace);

    EXPECT_EQ(window.windowTitle(), u"Caractères invisibles"_s);
    const QTableWidget& kinds = *window.KindsTable();
    EXPECT_EQ(Cell(kinds, RowOf(Kind::ZeroWidth), 0), u"Caractères de largeur nulle"_s);
    EXPECT_EQ(Cell(kinds, RowOf(Kind::ZeroWidth), 1), u"2"_s);
    EXPECT_EQ(Cell(kinds, RowOf(Kind::SoftHyphen), 1), u"1"_s);
    // The heart's selector is part of the emoji: not counted, not marked.
    EXPECT_EQ(Cell(kinds, RowOf(Kind::VariationSelector), 1), u"0"_s);

    const std::vector<MarkedTextView::Mark>& marks = window.TextView()->Marks();
    ASSERT_EQ(marks.size(), 3u);
    EXPECT_EQ(marks[0].position, 1);
    EXPECT_EQ(marks[0].kind, Kind::ZeroWidth);
    EXPECT_EQ(marks[1].kind, Kind::SoftHyphen);
    const QString shown = window.TextView()->toPlainText();
    EXPECT_EQ(shown.at(marks[1].position), QChar(MarkedTextView::kPlaceholder));
    EXPECT_EQ(shown.count(QChar(MarkedTextView::kPlaceholder)), 3);
    EXPECT_TRUE(shown.contains(kHeart));
}

TEST(InspectorWindow, HoveringAMarkNamesTheCharacter)
{
    InspectorWindow window(u"abc"_s + kZeroWidthSpace + u"def"_s);
    // The window must be shown and exposed before cursorRect returns real geometry to aim at.
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    MarkedTextView& view = *window.TextView();

    QTextCursor cursor(view.document());
    cursor.setPosition(view.Marks().at(0).position);
    const QRect caret = view.cursorRect(cursor);
    // Two pixels right of the caret's left edge, at mid height, lands on the placeholder glyph
    // that follows the cursor position.
    const QPoint onMark = caret.topLeft() + QPoint(2, caret.height() / 2);

    const std::optional<MarkedTextView::Mark> mark = view.MarkAt(onMark);
    ASSERT_TRUE(mark.has_value());
    EXPECT_EQ(MarkedTextView::Describe(mark->codePoint), u"U+200B ZERO WIDTH SPACE"_s);
    // The document's start holds "a", which carries no mark, so MarkAt must return nothing there.
    EXPECT_FALSE(view.MarkAt(view.cursorRect(QTextCursor(view.document())).center()));
}

struct LineBreakRow
{
    const char* name;
    QString text;
};

void PrintTo(const LineBreakRow& row, std::ostream* out)
{
    *out << row.name;
}

class InspectorLineBreaks : public ::testing::TestWithParam<LineBreakRow>
{
};

// Every mark stands on its placeholder in the view, whatever the text's line
// breaks, and however long the text.
TEST_P(InspectorLineBreaks, MarksStandOnTheirPlaceholders)
{
    InspectorWindow window(GetParam().text);
    const MarkedTextView& view = *window.TextView();
    const std::vector<MarkedTextView::Mark>& marks = view.Marks();
    // The rows hold no invisible character other than zero-width spaces, so equal counts also mean
    // that no line break was marked.
    ASSERT_EQ(static_cast<qsizetype>(marks.size()), GetParam().text.count(kZeroWidthSpace));
    for (const MarkedTextView::Mark& mark : marks) {
        EXPECT_EQ(view.document()->characterAt(mark.position), QChar(MarkedTextView::kPlaceholder))
            << "mark at " << mark.position;
    }
    // Lines are counted as line feeds plus one. Once the text reaches kJoinedLinesFrom, the view
    // must hold fewer than a tenth as many blocks.
    const qsizetype lines = GetParam().text.count(u'\n') + 1;
    if (GetParam().text.size() >= MarkedTextView::kJoinedLinesFrom) {
        EXPECT_LT(view.document()->blockCount(), lines / 10) << "the lines were not joined";
    }
}

// Lines of a long text, an invisible character on each hundredth.
QString LongText(const QString& lineBreak)
{
    QString text;
    for (int line = 0; text.size() < MarkedTextView::kJoinedLinesFrom * 5 / 4; ++line) {
        text += u"Ligne %1 d'un long texte"_s.arg(line);
        if (line % 100 == 0) {
            text += kZeroWidthSpace;
        }
        text += lineBreak;
    }
    return text;
}

INSTANTIATE_TEST_SUITE_P(
    InspectorWindow, InspectorLineBreaks,
    ::testing::Values(
        LineBreakRow{"LineFeeds", u"a\nb"_s + kZeroWidthSpace + u"\nc"_s + kZeroWidthSpace},
        LineBreakRow{"CarriageReturnLineFeeds",
                     u"a\r\nb"_s + kZeroWidthSpace + u"\r\n\r\nc"_s + kZeroWidthSpace},
        LineBreakRow{"CarriageReturns", u"a\rb"_s + kZeroWidthSpace + u"\r"_s + kZeroWidthSpace},
        LineBreakRow{"MarkBetweenReturnAndFeed",
                     u"a\r"_s + kZeroWidthSpace + u"\nb"_s + kZeroWidthSpace},
        LineBreakRow{"LongTextOfLineFeeds", LongText(u"\n"_s)},
        LineBreakRow{"LongTextOfCarriageReturnLineFeeds", LongText(u"\r\n"_s)}),
    RowName{});

// The invisible characters the long lines below hold, each counted: none
// stands where it would belong to the text.
bool IsPlanted(char32_t codePoint)
{
    // Covers the zero-width space, U+2060, the soft hyphen and U+E0100–U+E01EF. The heart's U+FE0F
    // and the family's joiner are left out, and the tests expect no mark on them.
    return codePoint == U'\u200B' || codePoint == U'\u2060' || codePoint == U'\u00AD' ||
           (codePoint >= 0xE0100 && codePoint <= 0xE01EF);
}

// `text` with each planted character made `replacement`, or dropped when it is
// empty; and the planted characters in order.
QString ReplacePlanted(const QString& text, const QString& replacement,
                       std::vector<char32_t>* planted = nullptr)
{
    QString result;
    // Walks code points rather than UTF-16 units, so a supplementary character is tested and
    // replaced whole, never as a lone surrogate.
    for (const char32_t codePoint : text.toUcs4()) {
        if (!IsPlanted(codePoint)) {
            result += QString::fromUcs4(&codePoint, 1);
            continue;
        }
        result += replacement;
        if (planted != nullptr) {
            planted->push_back(codePoint);
        }
    }
    return result;
}

const QString kFamily = u"\U0001F468\u200D\U0001F469"_s;
const QString kPayload = QString::fromUcs4(U"\U000E0101\U000E0102");

// A line of `length` units of `filler`, with `around` put in at a few units
// either side of each place a paragraph would have to end.
QString LongLine(qsizetype length, const QString& filler, const QString& around)
{
    QString line;
    while (line.size() < length) {
        // next is the following multiple of kShownParagraphChars, where a paragraph must end.
        // Filling stops at least 6 units short of it and around is appended there. With a 1-unit
        // filler and a paragraph size P, around starts at P − 6, so an around longer than 6 units
        // straddles P.
        const qsizetype next = (line.size() / kShownParagraphChars + 1) * kShownParagraphChars;
        while (line.size() < next - 6 && line.size() < length) {
            line += filler;
        }
        line += around;
    }
    return line;
}

// Short lines up to past the size from which lines are joined, then a long one.
QString ShortLinesThenOneLong()
{
    QString text;
    // The short lines first push the text to kJoinedLinesFrom, so the long line also goes through
    // the joined-lines path.
    while (text.size() < MarkedTextView::kJoinedLinesFrom) {
        text += u"Une ligne courte\n"_s;
    }
    return text + LongLine(3 * kShownParagraphChars, u"e"_s, kZeroWidthSpace + kFamily);
}

class InspectorLongLines : public ::testing::TestWithParam<LineBreakRow>
{
};

// A long line is shown in bounded paragraphs, cut between whole characters;
// each mark stands on its character's placeholder and names it on hover; and
// "Nettoyer" gives the text without them, byte for byte.
TEST_P(InspectorLongLines, ShowsBoundedParagraphsWithTheirMarks)
{
    const QString& text = GetParam().text;
    std::vector<char32_t> planted;
    // placeheld is the text as the view should show it, and planted lists, in order, the code
    // points the marks should carry.
    const QString placeheld =
        ReplacePlanted(text, QString(QChar(MarkedTextView::kPlaceholder)), &planted);
    InspectorWindow window(text);
    MarkedTextView& view = *window.TextView();
    const QTextDocument& document = *view.document();

    const std::vector<MarkedTextView::Mark>& marks = view.Marks();
    ASSERT_EQ(marks.size(), planted.size());
    for (std::size_t i = 0; i < marks.size(); ++i) {
        EXPECT_EQ(marks[i].codePoint, planted[i]) << "mark " << i;
        EXPECT_EQ(document.characterAt(marks[i].position), QChar(MarkedTextView::kPlaceholder))
            << "mark " << i << " at " << marks[i].position;
    }
    EXPECT_GT(document.blockCount(), 2);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        // length() counts the block's trailing separator, hence the − 1. A block starting with a
        // low surrogate would mean a pair was cut in two.
        EXPECT_LE(block.length() - 1, kShownParagraphChars) << "block at " << block.position();
        EXPECT_FALSE(!block.text().isEmpty() && block.text().front().isLowSurrogate())
            << "block at " << block.position();
    }
    // Nothing lost, doubled or moved, and no emoji cut in two.
    const auto withoutBreaks = [](QString shown) {
        return shown.remove(QChar::ParagraphSeparator).remove(QChar::LineSeparator).remove(u'\n');
    };
    const QString raw = document.toRawText();
    EXPECT_EQ(withoutBreaks(raw), withoutBreaks(placeheld));
    // Each family emoji must still be whole in the view, so no cut may fall inside one.
    EXPECT_EQ(raw.count(kFamily), text.count(kFamily));

    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QTextCursor cursor(view.document());
    cursor.setPosition(marks.back().position);
    view.setTextCursor(cursor);
    // The last mark may lie far down, so the cursor is moved there and scrolled into view before
    // its caret rectangle is used for hovering.
    view.ensureCursorVisible();
    const QRect caret = view.cursorRect(cursor);
    const std::optional<MarkedTextView::Mark> hovered =
        view.MarkAt(caret.topLeft() + QPoint(2, caret.height() / 2));
    ASSERT_TRUE(hovered.has_value());
    EXPECT_EQ(hovered->codePoint, planted.back());

    window.ButtonClean()->click();
    ASSERT_TRUE(window.CleanedText().has_value());
    // toUtf8 makes the comparison byte for byte, so cleaning must return the text minus the
    // planted characters, with nothing else changed.
    EXPECT_EQ(window.CleanedText()->toUtf8(), ReplacePlanted(text, QString()).toUtf8());
}

INSTANTIATE_TEST_SUITE_P(
    InspectorWindow, InspectorLongLines,
    ::testing::Values(
        LineBreakRow{"OneWordWithZeroWidthAtCuts",
                     LongLine(4 * kShownParagraphChars, u"e"_s,
                              u"ab"_s + kZeroWidthSpace + u"\u2060cd\u200B"_s)},
        LineBreakRow{"EmojiAndPayloadAtCuts",
                     LongLine(4 * kShownParagraphChars, u"lettres"_s,
                              kFamily + kPayload + kHeart + kZeroWidthSpace + kFamily)},
        LineBreakRow{"WordsWithSpaces",
                     LongLine(3 * kShownParagraphChars, u"mot"_s + kSoftHyphen + u"s "_s, kFamily)},
        LineBreakRow{"LongRunOfPayload",
                     u"a"_s + LongLine(6 * kShownParagraphChars, kPayload, kZeroWidthSpace)},
        LineBreakRow{"ShortLinesThenOneLong", ShortLinesThenOneLong()}),
    RowName{});

// The analysis reports its progress a mebibyte at a time and stops when asked.
TEST(InspectorWindow, AnalysisReportsItsProgressAndStopsWhenAsked)
{
    // The text is 5 << 19 bytes, or 2.5 × 2^20. After each whole mebibyte the share done is 1 /
    // 2.5 = 0.4, then 2 / 2.5 = 0.8, then 1.0 at the end.
    const std::string text(std::size_t{5} << 19, 'a'); // 2.5 MiB
    std::vector<double> shares;
    const auto record = [&shares](double done) {
        shares.push_back(done);
        return true;
    };
    ASSERT_TRUE(InspectorWindow::Analyse(text, record).has_value());
    EXPECT_EQ(shares, (std::vector<double>{0.4, 0.8, 1.0}));

    int asked = 0;
    // The callback returns true on the first call and false on the second. Analyse must then give
    // no result and call it no more, so asked stays at 2.
    const auto stopAtTheSecond = [&asked](double) { return ++asked < 2; };
    EXPECT_FALSE(InspectorWindow::Analyse(text, stopAtTheSecond).has_value());
    EXPECT_EQ(asked, 2);
}

TEST(InspectorWindow, ListsMessagesWithTheirFrenchNames)
{
    // "hi" as tag characters, then our protected format's magic as payload ("/09NQg==").
    const QString tags = QString::fromUcs4(U"\U000E0068\U000E0069");
    const QString protectedRun = QString::fromUcs4(
        U"\U000E012F\U000E0130\U000E0139\U000E014E\U000E0151\U000E0167\U000E013D\U000E013D");
    // Two rows are expected: the tag-character message with its text shown, and the protected
    // message, whose text is never displayed.
    InspectorWindow window(u"Salut"_s + tags + u" x"_s + protectedRun);

    const QTableWidget& messages = *window.MessagesTable();
    ASSERT_EQ(messages.rowCount(), 2);
    EXPECT_EQ(Cell(messages, 0, 0), u"Texte en étiquettes Unicode"_s);
    EXPECT_EQ(Cell(messages, 0, 1), u"5"_s);
    EXPECT_EQ(Cell(messages, 0, 2), u"hi"_s);
    EXPECT_EQ(Cell(messages, 1, 0), u"Message Ombrelis protégé"_s);
    EXPECT_EQ(Cell(messages, 1, 2), u"(protégé : texte non affiché)"_s);
}

TEST(InspectorWindow, SizesStandAgainstEachLimit)
{
    // A count of 281 passes X's limit of 280, so that cell turns red, while the limit of 300 is
    // not reached. As GSM text of more than 160 characters but within 2 × 153 = 306, it needs 2
    // SMS segments.
    InspectorWindow window(QString(281, u'a'));

    const QTableWidget& sizes = *window.SizesTable();
    EXPECT_EQ(Cell(sizes, 0, 0), u"X (longueur pondérée)"_s);
    EXPECT_EQ(Cell(sizes, 0, 1), u"281"_s);
    EXPECT_EQ(Cell(sizes, 0, 2), u"280"_s);
    EXPECT_EQ(sizes.item(0, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(Cell(sizes, 1, 1), u"281"_s);
    EXPECT_EQ(Cell(sizes, 1, 2), u"300"_s);
    EXPECT_NE(sizes.item(1, 1)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(Cell(sizes, 2, 2), u"3000"_s);
    EXPECT_EQ(Cell(sizes, 3, 0), u"SMS (segments)"_s);
    EXPECT_EQ(Cell(sizes, 3, 1), u"2"_s);
}

TEST(InspectorWindow, CleaningStripsOnlyTheCheckedKinds)
{
    InspectorWindow window(u"a"_s + kZeroWidthSpace + u"b"_s + kSoftHyphen + kHeart);
    // Unchecking the soft-hyphen row keeps that character. The heart's selector is never counted,
    // so only the zero-width space is removed.
    window.KindsTable()->item(RowOf(Kind::SoftHyphen), 0)->setCheckState(Qt::Unchecked);

    window.ButtonClean()->click();

    // Cleaning closes the dialog as accepted.
    EXPECT_EQ(window.result(), QDialog::Accepted);
    ASSERT_TRUE(window.CleanedText().has_value());
    EXPECT_EQ(*window.CleanedText(), u"ab"_s + kSoftHyphen + kHeart);
}

TEST(InspectorWindow, ClosingGivesNoText)
{
    InspectorWindow window(u"a"_s + kZeroWidthSpace);
    window.ButtonClose()->click();

    // Close rejects the dialog and gives no cleaned text at all, not an empty one.
    EXPECT_EQ(window.result(), QDialog::Rejected);
    EXPECT_FALSE(window.CleanedText().has_value());
}

TEST(InspectorWindow, EveryControlIsNamedForScreenReaders)
{
    InspectorWindow window(u"a"_s + kZeroWidthSpace);

    // Both lists being empty means every control has a screen-reader name and no two controls
    // share one.
    EXPECT_EQ(accessibility::UnnamedWidgets(window), QStringList{});
    EXPECT_EQ(accessibility::RepeatedNames(window), QStringList{});
}

} // namespace
} // namespace ombrelis::inspectorwindow
