#include "mainwindow/TextArea.h"

#include "QtPrinters.h"
#include "RowName.h"
#include "mainwindow/CarrierText.h"

#include <QTextCursor>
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

// The length kept edit by edit always equals a fresh count of the text.
TEST_P(TextAreaLength, FollowsEveryEdit)
{
    TextArea area;
    area.SetText(GetParam().initial);
    ASSERT_EQ(area.Length(), CodePointCount(area.Text()));
    std::size_t step = 0;
    for (const Edit& edit : GetParam().edits) {
        if (edit.undo) {
            area.undo();
        } else {
            QTextCursor cursor(area.document());
            cursor.setPosition(edit.position);
            cursor.setPosition(edit.position + edit.removed, QTextCursor::KeepAnchor);
            cursor.insertText(edit.inserted);
        }
        EXPECT_EQ(area.Length(), CodePointCount(area.Text())) << "after edit " << step;
        ++step;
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
                {{3, 0, kEmoji}, {0, 1, {}}}}),
    RowName{});

} // namespace
} // namespace ombrelis::mainwindow
