#include "mainwindow/TextArea.h"

#include "QtPrinters.h"
#include "RowName.h"
#include "mainwindow/CarrierText.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMimeData>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <gtest/gtest.h>
#include <ostream>
#include <vector>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

// One edit of the document, as the user's typing or the program makes it.
struct Edit
{
    int position = 0;
    int removed = 0;
    QString inserted;
    bool undo = false; // undo the last edit instead
};

struct EditRow
{
    const char* name;
    QString initial;
    std::vector<Edit> edits;
};

void PrintTo(const EditRow& row, std::ostream* out)
{
    *out << row.name;
}

class TextAreaLength : public ::testing::TestWithParam<EditRow>
{
};

void Apply(TextArea& area, const Edit& edit)
{
    if (edit.undo) {
        area.undo();
        return;
    }
    QTextCursor cursor(area.document());
    cursor.setPosition(edit.position);
    cursor.setPosition(edit.position + edit.removed, QTextCursor::KeepAnchor);
    cursor.insertText(edit.inserted);
}

bool KeepGoing(double)
{
    return true;
}

// `utf8` in `area` as its lines joined, `paragraphBytes` at least to a paragraph.
void ShowJoined(TextArea& area, std::string_view utf8, std::size_t paragraphBytes)
{
    std::optional<TextArea::PreparedText> prepared =
        TextArea::PrepareJoined(utf8, area.DocumentSettings(), KeepGoing, paragraphBytes);
    ASSERT_TRUE(prepared.has_value());
    area.SetText(std::move(*prepared));
}

// Paragraphs of one line, of a few lines and of the whole text.
constexpr std::size_t kParagraphSizes[] = {1, 6, std::size_t{1} << 20};

// The length kept edit by edit always equals a fresh count of the text.
TEST_P(TextAreaLength, FollowsEveryEdit)
{
    TextArea area;
    area.SetText(GetParam().initial);
    ASSERT_EQ(area.Length(), CodePointCount(area.Text()));
    std::size_t step = 0;
    for (const Edit& edit : GetParam().edits) {
        Apply(area, edit);
        EXPECT_EQ(area.Length(), CodePointCount(area.Text())) << "after edit " << step;
        ++step;
    }
}

// Lines joined into paragraphs read, count and edit as the same text as one
// paragraph a line.
TEST_P(TextAreaLength, JoinedLinesAreTheSameText)
{
    const std::string utf8 = ToUtf8(GetParam().initial);
    for (const std::size_t paragraphBytes : kParagraphSizes) {
        SCOPED_TRACE(paragraphBytes);
        TextArea ordinary;
        ordinary.SetText(FromUtf8(utf8));
        TextArea joined;
        ShowJoined(joined, utf8, paragraphBytes);
        ASSERT_EQ(joined.Text(), ordinary.Text());
        ASSERT_EQ(joined.Length(), ordinary.Length());
        std::size_t step = 0;
        for (const Edit& edit : GetParam().edits) {
            Apply(ordinary, edit);
            Apply(joined, edit);
            EXPECT_EQ(joined.Text(), ordinary.Text()) << "after edit " << step;
            EXPECT_EQ(joined.Length(), CodePointCount(joined.Text())) << "after edit " << step;
            ++step;
        }
    }
}

const QString kEmoji = u"\U0001F600"_s;
const QString kPayload = u"\U000E0159\U000E0157\U000E014A\U000E016A"_s;

INSTANTIATE_TEST_SUITE_P(
    TextArea, TextAreaLength,
    ::testing::Values(
        EditRow{"AppendAndDeleteAnEmoji", u"abc"_s, {{3, 0, kEmoji}, {3, 2, {}}}},
        EditRow{"DeleteHalfOfAPair", u"a"_s + kEmoji + u"b"_s, {{1, 1, {}}, {1, 1, {}}}},
        EditRow{"InsertBetweenTheHalves", u"a"_s + kEmoji + u"b"_s, {{2, 0, u"x"_s}}},
        EditRow{"JoinAndSplitLines", u"ligne 1\nligne 2"_s, {{7, 1, {}}, {3, 0, u"\n"_s}}},
        EditRow{"NewLineInsidePayload", u"Lorem"_s + kPayload, {{7, 0, u"\n"_s}, {7, 1, {}}}},
        EditRow{"ReplaceAcrossLines",
                u"un\ndeux\ntrois"_s + kEmoji,
                {{2, 8, kPayload + u"\n"_s}, {0, 0, kEmoji + kEmoji}}},
        EditRow{"UndoBringsBackThePairs",
                kPayload + u"\n"_s + kEmoji,
                {{0, 11, u"abc"_s}, {{}, {}, {}, true}, {4, 0, u"z"_s}, {{}, {}, {}, true}}},
        EditRow{"WholeTextReplaced", u"avant"_s + kEmoji, {{0, 7, kPayload + kPayload}}},
        EditRow{"LoneHalvesJoined",
                u"a"_s + kEmoji.front() + u"x"_s + kEmoji.back(),
                {{2, 1, {}}, {2, 0, u"y"_s}}},
        EditRow{"CarriageReturnsBecomeOneBreak",
                u"un\r\ndeux\r\n"_s + kPayload + u"\r"_s + kEmoji,
                {{3, 0, kEmoji}, {0, 1, {}}}},
        EditRow{"JoinedLineBrokenAndUndone",
                u"un\ndeux\ntrois\nquatre\n"_s,
                {{2, 1, {}}, {{}, {}, {}, true}, {7, 1, u"\n\n"_s}, {{}, {}, {}, true}}},
        EditRow{"OwnSeparatorsAndParagraphBreaks",
                u"un\u2028deux\ntrois\u2029quatre\u2028\n\u2028"_s,
                {{3, 1, {}}, {{}, {}, {}, true}, {0, 0, u"x\ny"_s}}},
        EditRow{"OwnSeparatorsAfterCarriageReturns",
                u"un\r\ndeux\u2028trois\r\rquatre\u2028"_s,
                {{2, 1, {}}, {{}, {}, {}, true}}},
        EditRow{"LongLineAndNoFinalBreak", u"une ligne bien plus longue\nfin"_s, {{26, 1, {}}}},
        EditRow{"EmptyText", QString(), {{0, 0, u"a\nb"_s}}}),
    RowName{});

// What a joined document reads as its own line separators, wherever they come
// from, stays a line separator; the other ones stay line breaks.
// An area that pastes as the clipboard or a drop does.
struct PastingArea : TextArea
{
    using TextArea::insertFromMimeData;
};

TEST(TextAreaJoined, KeepsTheTextsOwnLineSeparators)
{
    PastingArea area;
    ShowJoined(area, "un\ndeux\xE2\x80\xA8trois\nquatre", 6);
    const QString loaded = u"un\ndeux\u2028trois\nquatre"_s;
    ASSERT_EQ(area.Text(), loaded);
    EXPECT_LT(area.document()->blockCount(), 3) << "the lines were not joined";

    // Pasted at the end: the pasted separator is the text's own.
    area.moveCursor(QTextCursor::End);
    QMimeData pasted;
    pasted.setText(u"\u2028cinq\nsix"_s);
    area.insertFromMimeData(&pasted);
    EXPECT_EQ(area.Text(), loaded + u"\u2028cinq\nsix"_s);

    area.undo();
    EXPECT_EQ(area.Text(), loaded);

    // Typed, or committed by an input method, it is the text's own too.
    QKeyEvent typed(QEvent::KeyPress, 0, Qt::NoModifier, u"\u2028"_s);
    QCoreApplication::sendEvent(&area, &typed);
    QInputMethodEvent committed;
    committed.setCommitString(u"\u2028"_s);
    QCoreApplication::sendEvent(&area, &committed);
    EXPECT_EQ(area.Text(), loaded + u"\u2028\u2028"_s);
    area.undo();
    area.undo();
    EXPECT_EQ(area.Text(), loaded);

    // A whole new text in one step, separators kept; undone in one step.
    area.ReplaceText(u"a\u2028b\nc"_s);
    EXPECT_EQ(area.Text(), u"a\u2028b\nc"_s);
    area.undo();
    EXPECT_EQ(area.Text(), loaded);
}

// Joined lines are shown each on a line of its own.
TEST(TextAreaJoined, ShowsEachLineOnALineOfItsOwn)
{
    TextArea area;
    area.resize(600, 200);
    ShowJoined(area, "un\ndeux\ntrois", std::size_t{1} << 20);
    ASSERT_EQ(area.document()->blockCount(), 1);
    const QTextBlock paragraph = area.document()->firstBlock();
    // Laid out on demand, as for painting.
    area.document()->documentLayout()->blockBoundingRect(paragraph);
    EXPECT_EQ(paragraph.layout()->lineCount(), 3);
    EXPECT_EQ(paragraph.layout()->lineAt(1).textStart(), 3);
    // End stops before the join, as it does before a paragraph break.
    QTextCursor cursor(area.document());
    cursor.movePosition(QTextCursor::EndOfLine);
    EXPECT_EQ(cursor.position(), 2);
    cursor.movePosition(QTextCursor::Down);
    EXPECT_EQ(cursor.block().position() + cursor.positionInBlock(), 5);
}

// A stop asked for while reading leaves no document.
TEST(TextAreaJoined, StopsWhenAsked)
{
    TextArea area;
    int asked = 0;
    const auto stopAtTheSecond = [&asked](double) { return ++asked < 2; };
    EXPECT_FALSE(
        TextArea::PrepareJoined("un\ndeux\ntrois\n", area.DocumentSettings(), stopAtTheSecond, 1)
            .has_value());
    EXPECT_EQ(asked, 2);
}

} // namespace
} // namespace ombrelis::mainwindow
