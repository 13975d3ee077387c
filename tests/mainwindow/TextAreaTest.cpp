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
#include <memory>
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

constexpr qsizetype kBound = TextArea::kShownParagraphChars;

// `piece` repeated up to at least `units` UTF-16 units.
QString Repeated(const QString& piece, qsizetype units)
{
    QString text;
    while (text.size() < units) {
        text += piece;
    }
    return text;
}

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
        EditRow{"EmptyText", QString(), {{0, 0, u"a\nb"_s}}},
        // Cut for display about every 8 Ki units: edits across and beside
        // the first cuts, halves of pairs included.
        EditRow{"LongLineEditedAtItsCuts",
                Repeated(u"ab "_s + kEmoji + kPayload, 3 * kBound),
                {{static_cast<int>(kBound) - 8, 16, {}},
                 {{}, {}, {}, true},
                 {static_cast<int>(kBound) - 3, 0, kEmoji + u"\n"_s},
                 {static_cast<int>(kBound) - 1, 3, kPayload},
                 {{}, {}, {}, true},
                 {0, static_cast<int>(kBound), {}}}}),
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

// --- Long lines -----------------------------------------------------------------------------

// The text as the area reads it back: "\r\n" and "\r" are line breaks.
QString Normalized(const QString& text)
{
    return QString(text).replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
}

// Long texts compared: where they part, not the whole of them.
::testing::AssertionResult SameText(const QString& actual, const QString& expected)
{
    if (actual == expected) {
        return ::testing::AssertionSuccess();
    }
    qsizetype at = 0;
    while (at < actual.size() && at < expected.size() && actual[at] == expected[at]) {
        ++at;
    }
    return ::testing::AssertionFailure()
           << "sizes " << actual.size() << " and " << expected.size() << ", first difference at "
           << at << ": \"" << actual.mid(std::max<qsizetype>(at - 10, 0), 20).toStdString()
           << "\" instead of \"" << expected.mid(std::max<qsizetype>(at - 10, 0), 20).toStdString()
           << "\"";
}

// What the document shows: each paragraph within the bound, and no surrogate
// pair or "\r\n" cut in two by a paragraph break.
void ExpectShownInBoundedParagraphs(const TextArea& area)
{
    QString previous;
    for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
        const QString text = block.text();
        EXPECT_LE(text.size(), kBound) << "paragraph at " << block.position();
        if (!previous.isEmpty() && !text.isEmpty()) {
            EXPECT_FALSE(previous.back().isHighSurrogate() && text.front().isLowSurrogate())
                << "pair cut at " << block.position();
        }
        previous = text;
    }
}

// Replaces the text from the start of mark `from` to the end of mark `to`
// (or of `from` alone) with `inserted`; or undoes the last edit.
struct MarkedEdit
{
    QString from;
    QString to;
    QString inserted;
    bool undo = false;
    bool paste = false; // inserted as a paste is, rather than typed
};

struct LongLineRow
{
    const char* name;
    QString text;
    std::vector<MarkedEdit> edits;
};

void PrintTo(const LongLineRow& row, std::ostream* out)
{
    *out << row.name;
}

class TextAreaLongLine : public ::testing::TestWithParam<LongLineRow>
{
};

void ApplyMarked(PastingArea& area, const MarkedEdit& edit)
{
    if (edit.undo) {
        area.undo();
        return;
    }
    const QTextCursor start = area.document()->find(edit.from);
    ASSERT_FALSE(start.isNull()) << "no mark " << edit.from.toStdString();
    int end = start.selectionEnd();
    if (!edit.to.isEmpty()) {
        const QTextCursor last = area.document()->find(edit.to);
        ASSERT_FALSE(last.isNull()) << "no mark " << edit.to.toStdString();
        end = last.selectionEnd();
    }
    QTextCursor cursor(area.document());
    cursor.setPosition(start.selectionStart());
    cursor.setPosition(end, QTextCursor::KeepAnchor);
    if (edit.paste) {
        area.setTextCursor(cursor);
        QMimeData pasted;
        pasted.setText(edit.inserted);
        area.insertFromMimeData(&pasted);
    } else {
        cursor.insertText(edit.inserted);
    }
}

QString AppliedTo(const QString& text, const MarkedEdit& edit)
{
    const qsizetype start = text.indexOf(edit.from);
    const qsizetype end =
        edit.to.isEmpty() ? start + edit.from.size() : text.indexOf(edit.to) + edit.to.size();
    return QString(text).replace(start, end - start, edit.inserted);
}

// However a long line comes in, the area shows it in bounded paragraphs and
// gives back, counts and edits the very text, display breaks left out.
TEST_P(TextAreaLongLine, ReadsBackAndEditsTheVeryText)
{
    const LongLineRow& row = GetParam();
    const std::string utf8 = ToUtf8(row.text);
    const auto shownBy = [&](int way, PastingArea& area) {
        switch (way) {
        case 0:
            area.SetText(row.text);
            break;
        case 1:
            area.ReplaceText(row.text);
            break;
        default:
            ShowJoined(area, utf8, kParagraphSizes[way - 2]);
        }
    };
    const char* const ways[] = {"SetText", "ReplaceText", "Joined1", "Joined6", "JoinedWhole"};
    for (int way = 0; way < 5; ++way) {
        SCOPED_TRACE(ways[way]);
        PastingArea area;
        shownBy(way, area);
        const QString text = Normalized(row.text);
        ASSERT_TRUE(SameText(area.Text(), text));
        EXPECT_EQ(area.Length(), CodePointCount(text));
        ExpectShownInBoundedParagraphs(area);
        std::vector<QString> history{text};
        std::size_t step = 0;
        for (const MarkedEdit& edit : row.edits) {
            SCOPED_TRACE(step++);
            ApplyMarked(area, edit);
            if (edit.undo) {
                history.pop_back();
            } else {
                history.push_back(AppliedTo(history.back(), edit));
            }
            EXPECT_TRUE(SameText(area.Text(), history.back()));
            EXPECT_EQ(area.Length(), CodePointCount(history.back()));
            if (edit.paste || edit.undo) {
                ExpectShownInBoundedParagraphs(area);
            }
        }
    }
}

const QString kWords = u"des mots à l’écart, "_s;
const QString kFamily = u"\U0001F469\u200D\U0001F469\u200D\U0001F467"_s;

INSTANTIATE_TEST_SUITE_P(
    TextArea, TextAreaLongLine,
    ::testing::Values(
        LongLineRow{"WordsWithMarksAcrossBreaks",
                    Repeated(kWords, kBound - 20) + u"«A» "_s + Repeated(kWords, kBound) +
                        u"«B» fin"_s,
                    {{u"«A»"_s, u"«B»"_s, u"x"_s},
                     {{}, {}, {}, true},
                     {u"«B»"_s, {}, Repeated(kEmoji + u" "_s + kPayload, 3 * kBound), false, true},
                     {u"«A»"_s, {}, u"\n«C»"_s},
                     {{}, {}, {}, true},
                     {{}, {}, {}, true}}},
        LongLineRow{"EmojiAtEveryPlace", Repeated(u"ab "_s + kEmoji + kEmoji, 3 * kBound), {}},
        LongLineRow{"OneWordOfEmoji", Repeated(u"a"_s + kEmoji, 3 * kBound + 1), {}},
        LongLineRow{"JoinedEmojiFamilies", Repeated(kFamily, 2 * kBound), {}},
        LongLineRow{"CoverWordAndLongPayload", u"Lorem"_s + Repeated(kPayload, 3 * kBound), {}},
        LongLineRow{"NoBreakSpacesOnly", Repeated(u"mot\u00A0:\u202F"_s, 2 * kBound), {}},
        LongLineRow{"ShortLinesThenALongOne",
                    u"un\r\ndeux\u2028\n"_s + Repeated(u"«L» mot "_s, 2 * kBound) +
                        u"\u2028suite\r\n"_s + Repeated(u"trois "_s, kBound),
                    {{u"deux"_s, u"«L»"_s, u"\n"_s, false, true}, {{}, {}, {}, true}}},
        LongLineRow{"LineJustAtTheBound",
                    Repeated(u"a"_s, kBound) + u"\n"_s + Repeated(u"b"_s, kBound + 1),
                    {}}),
    RowName{});

// The edit keys work on the characters the user sees either side of a
// display break, and a copy leaves the break out.
struct EditingArea : PastingArea
{
    using TextArea::createMimeDataFromSelection;
};

void Press(TextArea& area, Qt::Key key, const QString& text = {})
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QCoreApplication::sendEvent(&area, &press);
}

// Where the first display break of `area` is: the end of its first paragraph.
int FirstBreak(const TextArea& area)
{
    const QTextBlock first = area.document()->firstBlock();
    return first.position() + first.length() - 1;
}

TEST(TextAreaLongLine, EditsAroundADisplayBreakAsIfItWereNotThere)
{
    EditingArea area;
    const QString text = Repeated(u"mot\u00A0! "_s, 2 * kBound);
    area.SetText(text);
    ASSERT_GT(area.document()->blockCount(), 1);
    const int cut = FirstBreak(area);
    const qsizetype before = cut; // the text's characters before the break

    QTextCursor cursor(area.document());
    cursor.setPosition(cut + 1);
    area.setTextCursor(cursor);
    Press(area, Qt::Key_Backspace);
    EXPECT_TRUE(SameText(area.Text(), QString(text).remove(before - 1, 1)));
    area.undo();
    ASSERT_TRUE(SameText(area.Text(), text));

    cursor.setPosition(FirstBreak(area));
    area.setTextCursor(cursor);
    Press(area, Qt::Key_Delete);
    EXPECT_TRUE(SameText(area.Text(), QString(text).remove(before, 1)));
    area.undo();
    ASSERT_TRUE(SameText(area.Text(), text));

    // A copy across the break: the text's characters, no-break spaces kept.
    cursor.setPosition(FirstBreak(area) - 5);
    cursor.setPosition(FirstBreak(area) + 6, QTextCursor::KeepAnchor);
    area.setTextCursor(cursor);
    const std::unique_ptr<QMimeData> copied(area.createMimeDataFromSelection());
    EXPECT_EQ(copied->text(), text.mid(before - 5, 10));

    // Enter in a paragraph emptied after a break is a line break of the text.
    cursor.setPosition(FirstBreak(area) + 1);
    cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
    cursor.removeSelectedText();
    area.setTextCursor(cursor);
    Press(area, Qt::Key_Return, u"\r"_s);
    Press(area, Qt::Key_X, u"x"_s);
    const QString edited = area.Text();
    EXPECT_TRUE(edited.startsWith(text.first(before) + u"\nx"_s)) << edited.size();
    EXPECT_EQ(area.Length(), CodePointCount(edited));
}

// A long line read from UTF-8 in pieces: a piece ends on a whole character
// and never between "\r" and "\n".
TEST(TextAreaLongLine, PiecesOfALongLineEndOnWholeCharacters)
{
    constexpr std::size_t kPiece = TextArea::kLongLinePieceBytes;
    // With one-byte paragraphs the first piece ends kPiece + 1 bytes in.
    std::string accents;
    while (accents.size() < 3 * kPiece) {
        accents += "é😀 ";
    }
    std::string crlf(kPiece, 'a');
    crlf += "\r\n";
    crlf += std::string(kPiece, 'b');
    for (const std::string& utf8 :
         {accents, std::string("x") + accents, std::string("xxxx") + accents, crlf}) {
        TextArea area;
        ShowJoined(area, utf8, 1);
        const QString text = Normalized(FromUtf8(utf8));
        EXPECT_TRUE(SameText(area.Text(), text));
        EXPECT_EQ(area.Length(), CodePointCount(text));
        ExpectShownInBoundedParagraphs(area);
    }
}

} // namespace
} // namespace ombrelis::mainwindow
