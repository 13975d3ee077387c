/*
 * Drives the copy, save, paste and speak commands through one table of rows. Each row sets the
 * cover, message, clipboard and audio availability, queues answers to replace questions, and may
 * queue a save path. After the command the test compares the questions asked, the messages shown,
 * both text areas, the clipboard and any saved file with the row. Rows cover replacing a message
 * already hidden in the cover, pasting carriers cut part-way through the final payload characters,
 * and speaking without audio output. A last test checks the replace question's wording and button
 * order directly.
 */
#include "FileHelpers.h"
#include "WindowFixture.h"
#include "mainwindow/CarrierTransfer.h"

#include <QFile>
#include <QTemporaryDir>
#include <filesystem>
#include <optional>
#include <ostream>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

// Asked when the cover already carries a hidden message.
const QString kAskReplace =
    u"Le texte de couverture cache déjà un message. Le remplacer par le nouveau ?"_s;
// Shown when speaking finds no audio output.
const QString kNoAudio =
    u"Impossible d'énoncer le message : aucune sortie audio n'est disponible."_s;

// "Lorem ipsum" carrying "abc": a received carrier pasted as a new cover.
const QString kOldCarrier = u"Lorem ipsum\U000E0159\U000E0157\U000E014A\U000E016A"_s;
// Clipboard contents before the command; they must stay whenever nothing is copied.
const QString kOldClipboard = u"presse-papier d'avant"_s;

// The window command each row runs.
enum class Command
{
    Copy,
    Save,
    Paste,
    Speak,
};

// Button indices of the replace question, in the order of its captions.
constexpr int kReplace = 0;
constexpr int kCancel = 1;

// One command through the scripted dialogs: the answers given, then what the
// user saw and what was written or kept.
struct MendedRow
{
    const char* name;
    Command command;
    // Text put in the cover area before the command.
    QString cover;
    // Text put in the message area before the command.
    QString message;
    // Scripted clipboard contents before the command.
    QString clipboard;
    std::vector<int> answers; // to the questions, in order
    // Question texts expected, in the order asked.
    std::vector<QString> questions;
    // Messages expected in the dialog log.
    std::vector<QString> shown;
    // Expected cover text after the command.
    QString coverAfter;
    QString messageAfter;
    // Expected clipboard contents after the command.
    QString clipboardAfter;
    // The saved file's text; nothing when no file may be written.
    std::optional<QString> saved;
    // False makes the scripted speech report that no audio output exists.
    bool audio = true;

    // Prints a row by its name in failure output.
    friend void PrintTo(const MendedRow& row, std::ostream* out) { *out << row.name; }
};

// The carrier of "abcdef" (YWJjZGVm) after "Lorem ipsum", cut after `digits`
// of its eight payload characters.
QString CutCarrier(int digits)
{
    // QString::left counts UTF-16 code units, and each payload character here takes two, so digits
    // * 2 keeps `digits` characters; 8 keeps the whole carrier, 5 cuts it after five.
    return u"Lorem ipsum"_s + EncodeMessage(QString(), u"abcdef"_s).left(digits * 2);
}

class MendedPaths : public WindowFixture, public ::testing::WithParamInterface<MendedRow>
{
protected:
    // Save path inside this fixture's temporary folder.
    QString SavedPath() const { return m_folder.filePath(u"message.txt"_s); }

    // QTemporaryDir deletes the folder and its contents when the fixture is destroyed.
    QTemporaryDir m_folder;
};

TEST_P(MendedPaths, AsksSaysAndKeepsWhatItShould)
{
    const MendedRow& row = GetParam();
    SetAreas(row.cover, row.message);
    m_scripted.clipboard.contents = row.clipboard;
    m_scripted.speech.audioAvailable = row.audio;
    // Answers are queued in order; any left unused makes the check further down fail.
    for (const int answer : row.answers) {
        m_scripted.dialogs.choiceAnswers.push_back(answer);
    }
    // A save path is queued only for rows that expect a written file.
    if (row.saved) {
        m_scripted.dialogs.saveAnswers.push_back(SavedPath());
    }

    switch (row.command) {
    case Command::Copy:
        m_window->CopySecretToClipboard();
        break;
    case Command::Save:
        m_window->SaveCarrierToFile();
        break;
    case Command::Paste:
        m_window->PasteSecretFromClipboard();
        break;
    case Command::Speak:
        m_window->SaySomething();
        break;
    }

    std::vector<QString> asked;
    // Every question asked must be a replace question, with Remplacer and Annuler as its captions
    // and Annuler as the cancel button.
    for (const platform::MessageDialogRequest& question : m_scripted.dialogs.choices) {
        asked.push_back(question.message);
        EXPECT_EQ(question.buttonCaptions, (QStringList{u"Remplacer"_s, u"Annuler"_s}));
        EXPECT_EQ(question.cancelButton, kCancel);
    }
    EXPECT_EQ(asked, row.questions);
    // A leftover answer means the command asked fewer questions than the row expects.
    EXPECT_TRUE(m_scripted.dialogs.choiceAnswers.empty()) << "a scripted answer was not asked for";
    EXPECT_EQ(m_scripted.dialogs.messages, row.shown);
    EXPECT_EQ(m_window->TextAreaCover()->Text(), row.coverAfter);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), row.messageAfter);
    EXPECT_EQ(m_scripted.clipboard.contents, row.clipboardAfter);
    // The saved bytes are read back and compared with the expected carrier text.
    if (row.saved) {
        EXPECT_EQ(QString::fromStdString(ReadFile(QFile::encodeName(SavedPath()).toStdString())),
                  *row.saved);
    } else {
        // Without an expected file, no save dialog may be opened and no file may exist.
        EXPECT_TRUE(m_scripted.dialogs.saveRequests.empty());
        EXPECT_FALSE(QFile::exists(SavedPath()));
    }
}

// Expected carrier after a replace: the old payload is stripped and the new message is hidden in
// the bare cover.
const QString kNewCarrier = EncodeMessage(u"Lorem ipsum"_s, u"xyz"_s);

// In the copy and save rows, a Replace answer strips the old payload from the cover before hiding
// the new message, while Cancel leaves the cover, clipboard and disk as they were. The paste rows
// cut after 5, 6 and 7 of the 8 characters and expect abc, abcd and abcde recovered with a
// truncation warning; all 8 give abcdef and the pasted message.
INSTANTIATE_TEST_SUITE_P(Window1, MendedPaths,
                         ::testing::Values(MendedRow{"CopyReplacesTheOldMessage",
                                                     Command::Copy,
                                                     kOldCarrier,
                                                     u"xyz"_s,
                                                     kOldClipboard,
                                                     {kReplace},
                                                     {kAskReplace},
                                                     {kCopied},
                                                     u"Lorem ipsum"_s,
                                                     u"xyz"_s,
                                                     kNewCarrier,
                                                     std::nullopt},
                                           MendedRow{"CopyCancelledCopiesNothing",
                                                     Command::Copy,
                                                     kOldCarrier,
                                                     u"xyz"_s,
                                                     kOldClipboard,
                                                     {kCancel},
                                                     {kAskReplace},
                                                     {},
                                                     kOldCarrier,
                                                     u"xyz"_s,
                                                     kOldClipboard,
                                                     std::nullopt},
                                           MendedRow{"CopyOfACleanCoverAsksNothing",
                                                     Command::Copy,
                                                     u"Lorem ipsum"_s,
                                                     u"xyz"_s,
                                                     kOldClipboard,
                                                     {},
                                                     {},
                                                     {kCopied},
                                                     u"Lorem ipsum"_s,
                                                     u"xyz"_s,
                                                     kNewCarrier,
                                                     std::nullopt},
                                           MendedRow{"SaveReplacesTheOldMessage",
                                                     Command::Save,
                                                     kOldCarrier,
                                                     u"xyz"_s,
                                                     kOldClipboard,
                                                     {kReplace},
                                                     {kAskReplace},
                                                     {},
                                                     u"Lorem ipsum"_s,
                                                     u"xyz"_s,
                                                     kOldClipboard,
                                                     kNewCarrier},
                                           MendedRow{"SaveCancelledSavesNothing",
                                                     Command::Save,
                                                     kOldCarrier,
                                                     u"xyz"_s,
                                                     kOldClipboard,
                                                     {kCancel},
                                                     {kAskReplace},
                                                     {},
                                                     kOldCarrier,
                                                     u"xyz"_s,
                                                     kOldClipboard,
                                                     std::nullopt},
                                           MendedRow{"PasteOfAWholeCarrier",
                                                     Command::Paste,
                                                     QString(),
                                                     QString(),
                                                     CutCarrier(8),
                                                     {},
                                                     {},
                                                     {kPasted},
                                                     u"Lorem ipsum"_s,
                                                     u"abcdef"_s,
                                                     CutCarrier(8),
                                                     std::nullopt},
                                           MendedRow{"PasteCutAfterOneDigitOfAGroup",
                                                     Command::Paste,
                                                     QString(),
                                                     QString(),
                                                     CutCarrier(5),
                                                     {},
                                                     {},
                                                     {kLooksTruncated},
                                                     u"Lorem ipsum"_s,
                                                     u"abc"_s,
                                                     CutCarrier(5),
                                                     std::nullopt},
                                           MendedRow{"PasteCutAfterTwoDigitsOfAGroup",
                                                     Command::Paste,
                                                     QString(),
                                                     QString(),
                                                     CutCarrier(6),
                                                     {},
                                                     {},
                                                     {kLooksTruncated},
                                                     u"Lorem ipsum"_s,
                                                     u"abcd"_s,
                                                     CutCarrier(6),
                                                     std::nullopt},
                                           MendedRow{"PasteCutAfterThreeDigitsOfAGroup",
                                                     Command::Paste,
                                                     QString(),
                                                     QString(),
                                                     CutCarrier(7),
                                                     {},
                                                     {},
                                                     {kLooksTruncated},
                                                     u"Lorem ipsum"_s,
                                                     u"abcde"_s,
                                                     CutCarrier(7),
                                                     std::nullopt},
                                           MendedRow{"SpeakingWithoutSoundOutput",
                                                     Command::Speak,
                                                     QString(),
                                                     u"bonjour"_s,
                                                     QString(),
                                                     {},
                                                     {},
                                                     {kNoAudio},
                                                     QString(),
                                                     u"bonjour"_s,
                                                     QString(),
                                                     std::nullopt,
                                                     false},
                                           MendedRow{"SpeakingWithSoundSaysNothing",
                                                     Command::Speak,
                                                     QString(),
                                                     u"bonjour"_s,
                                                     QString(),
                                                     {},
                                                     {},
                                                     {},
                                                     QString(),
                                                     u"bonjour"_s,
                                                     QString(),
                                                     std::nullopt}),
                         RowName{});

TEST_F(WindowFixture, TheReplaceQuestionOffersReplaceFirst)
{
    // ReplaceRequest is called without an object, so the question can be checked without running
    // any command.
    const platform::MessageDialogRequest request = CarrierTransfer::ReplaceRequest();
    EXPECT_EQ(request.message, kAskReplace);
    EXPECT_EQ(request.buttonCaptions, (QStringList{u"Remplacer"_s, u"Annuler"_s}));
    // Replace, at index 0, is the default, and Cancel, at index 1, is what dismissing the question
    // answers.
    EXPECT_EQ(request.defaultButton, 0);
    EXPECT_EQ(request.cancelButton, 1);
}

} // namespace
} // namespace ombrelis::mainwindow
