/*
 * Tests the command that strips hidden payload characters and other invisible Unicode from a text
 * file the user picks. Each test queues the open dialog's answer and, when a question is expected,
 * the confirmation answer, then runs the clean command. It then checks the dialog requests, the
 * one message shown and the file's bytes afterwards. Helper builders make carriers with scattered
 * payloads, foreign invisible characters, and emoji whose invisible parts belong to the text; a
 * parameter table pairs each with its answer and outcome. Separate tests cover the cases that
 * leave the file untouched: unreadable paths, hard links, FIFOs, a failed replacement and a
 * concurrent writer. Further tests cover kept permissions and the wait cursor.
 */
#include "mainwindow/FileCleaner.h"

#include "TemporaryFolder.h"
#include "WindowFixture.h"

#include <QDir>
#include <QFile>
#include <filesystem>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

namespace fs = std::filesystem;

// Expected message texts; they are compared whole, so they must match the cleaner's wording
// exactly.
const QString kNoPayload = u"Aucun message caché n'a été trouvé dans ce fichier."_s;
const QString kCleaned = u"Fichier nettoyé avec succès."_s;
const QString kCancelled = u"Opération annulée. Le fichier original n'a pas été modifié."_s;
// Only this prefix is compared; the text after it is just required to be non-empty.
const QString kWriteErrorPrefix = u"Erreur lors de l'écrasement du fichier : "_s;

// Answer indices of the overwrite question, taken from FileCleaner so the tests follow its button
// order.
constexpr int kYes = FileCleaner::kAnswerYes;
constexpr int kNo = FileCleaner::kAnswerNo;

// Returns an empty array when the file cannot be opened, so a comparison with expected bytes then
// fails visibly.
QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "a" and "b" with payload characters scattered around and between them.
QByteArray scattered()
{
    // An empty cover yields the payload characters alone, so they can be spliced between the
    // visible bytes; after cleaning, only a, the two-byte UTF-8 sequence and b must remain.
    const QByteArray payload = EncodeMessage(QString(), u"xy"_s).toUtf8();
    return payload + "a" + payload + "\xC3\xA9" + payload + "b" + payload;
}

// A message hidden in Unicode tags ("hi"), and zero-width spaces between
// letters: no payload of ours, five invisible characters of two other kinds.
QByteArray tagsAndZeroWidth()
{
    return u"Bon\u200Bjour\u200B\U000E0068\U000E0069\U000E007F !"_s.toUtf8();
}

// Invisible characters that belong to the text: an emoji's presentation
// selector, a subdivision flag's tags, joiners inside an emoji sequence.
QByteArray emojiAndFlags()
{
    // None of these may be counted as a payload or as foreign invisible characters: the row using
    // this text expects no question and an unchanged file.
    return u"Bravo \u2764\uFE0F \U0001F3F4\U000E0067\U000E0062\U000E0073\U000E0063\U000E0074"
           u"\U000E007F \U0001F1EB\U0001F1F7 \U0001F468\u200D\U0001F469\u200D\U0001F467"_s.toUtf8();
}

// Answer indices of the second question, asked when only foreign invisible characters are found.
constexpr int kRemove = FileCleaner::kAnswerRemove;
constexpr int kCancelRemoval = FileCleaner::kAnswerCancel;

class Cleaner : public WindowFixture
{
protected:
    // Writes the bytes into this test's folder and returns the full path; it uses EXPECT rather
    // than ASSERT because GoogleTest's ASSERT macros only work in functions returning void.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = QDir(QString::fromStdString(folder.Path().string())).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    // Queues the file dialog's answer and at most one confirmation answer, then runs the window's
    // command; a nullopt path plays a cancelled file dialog.
    void run(const std::optional<QString>& chosen, std::optional<int> answer = std::nullopt)
    {
        m_scripted.dialogs.openAnswers.push_back(chosen);
        if (answer) {
            m_scripted.dialogs.choiceAnswers.push_back(*answer);
        }
        m_window->CleanFileOfInvisibleUnicode();
    }

    const std::vector<QString>& messages() const { return m_scripted.dialogs.messages; }

    // A fresh fixture and folder are made for each test, so file names can repeat across tests.
    TemporaryFolder folder;
};

TEST_F(Cleaner, AsksForATextFileThenForConfirmation)
{
    const QString path = write(u"porteur.txt"_s, EncodeMessage(u"Bonjour"_s, u"s"_s).toUtf8());
    // Answering No keeps the file, so this test only inspects the two requests.
    run(path, kNo);
    ASSERT_EQ(m_scripted.dialogs.openRequests.size(), 1U);
    const platform::FileDialogRequest& open = m_scripted.dialogs.openRequests.front();
    EXPECT_TRUE(open.initialFolder.isEmpty()); // the Documents folder
    EXPECT_EQ(open.suggestedName, u"fichier_a_nettoyer.txt"_s);
    ASSERT_EQ(open.filters.size(), 1);
    EXPECT_EQ(open.filters[0].label, u"Texte TXT"_s);
    EXPECT_EQ(open.filters[0].extensions, QStringList{u"txt"_s});

    ASSERT_EQ(m_scripted.dialogs.choices.size(), 1U);
    const platform::MessageDialogRequest& ask = m_scripted.dialogs.choices.front();
    EXPECT_EQ(ask.message,
              u"Êtes-vous sûr de vouloir écraser le fichier original avec la version nettoyée ?"_s);
    EXPECT_TRUE(ask.explanation.isEmpty());
    EXPECT_EQ(ask.buttonCaptions, (QStringList{u"Oui"_s, u"Non"_s}));
    // No is also the cancel button, so dismissing the question declines the overwrite.
    EXPECT_EQ(ask.cancelButton, kNo);
}

// One run on a file: the answer given, the message seen, the file afterwards.
struct CleanRow
{
    const char* name;
    QByteArray content;
    std::optional<int> answer; // none: the confirmation must not be asked
    // The single message expected in the dialog log after the run.
    QString shown;
    // Expected file bytes after the run, compared exactly, including invalid UTF-8.
    QByteArray after;
};

class CleanerRows : public Cleaner, public ::testing::WithParamInterface<CleanRow>
{
};

TEST_P(CleanerRows, EndsInOneMessage)
{
    const CleanRow& row = GetParam();
    const QString path = write(u"fichier.txt"_s, row.content);
    run(path, row.answer);
    // Every path through the command ends in exactly one message.
    EXPECT_EQ(messages(), std::vector<QString>{row.shown});
    // A question is expected only in rows that supply an answer.
    EXPECT_EQ(m_scripted.dialogs.choices.size(), row.answer ? 1U : 0U);
    EXPECT_EQ(readAll(path), row.after);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, CleanerRows,
    ::testing::Values(
        CleanRow{"CarrierBecomesItsCover", EncodeMessage(u"Chère amie,\n"_s, u"rdv"_s).toUtf8(),
                 kYes, kCleaned, "Ch\xC3\xA8re amie,\n"},
        CleanRow{"ScatteredPayloadAllRemoved", scattered(), kYes, kCleaned,
                 "a\xC3\xA9"
                 "b"},
        CleanRow{"InvalidUtf8AroundThePayloadKept",
                 "\xE9t\xE9 " + EncodeMessage(QString(), u"k"_s).toUtf8() + "\xFF", kYes, kCleaned,
                 "\xE9t\xE9 \xFF"},
        CleanRow{"NonLeavesTheFile", EncodeMessage(u"Garder"_s, u"tout"_s).toUtf8(), kNo,
                 kCancelled, EncodeMessage(u"Garder"_s, u"tout"_s).toUtf8()},
        CleanRow{"NoPayload", "Rien de cach\xC3\xA9", std::nullopt, kNoPayload,
                 "Rien de cach\xC3\xA9"},
        CleanRow{"EmptyFile", "", std::nullopt, kNoPayload, ""},
        CleanRow{"OtherInvisibleRemoved", tagsAndZeroWidth(), kRemove, kCleaned, "Bonjour !"},
        CleanRow{"OtherInvisibleKept", tagsAndZeroWidth(), kCancelRemoval, kCancelled,
                 tagsAndZeroWidth()},
        CleanRow{"EmojiAndFlagsOnly", emojiAndFlags(), std::nullopt, kNoPayload, emojiAndFlags()}),
    RowName());

TEST_F(Cleaner, OtherInvisibleCharactersAreCountedAndNamedByKind)
{
    const QString path = write(u"etiquettes.txt"_s, tagsAndZeroWidth());
    run(path, kCancelRemoval);
    ASSERT_EQ(m_scripted.dialogs.choices.size(), 1U);
    const platform::MessageDialogRequest& ask = m_scripted.dialogs.choices.front();
    // The question counts every foreign invisible character and names each kind found.
    EXPECT_EQ(ask.message,
              u"Ce fichier ne contient pas de message Ombrelis, mais 5 caractères invisibles "
              u"d'autres sortes (Caractères de largeur nulle, Étiquettes Unicode). Les "
              u"supprimer ?"_s);
    EXPECT_EQ(ask.buttonCaptions, (QStringList{u"Supprimer"_s, u"Annuler"_s}));
    // Remove is the default, and Cancel is what dismissing the question answers.
    EXPECT_EQ(ask.defaultButton, kRemove);
    EXPECT_EQ(ask.cancelButton, kCancelRemoval);
}

TEST_F(Cleaner, CancellingTheFileDialogEndsSilently)
{
    // A cancelled file dialog stops the command before any read, so nothing is shown or asked.
    run(std::nullopt);
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(m_scripted.dialogs.choices.empty());
}

TEST_F(Cleaner, AFileThatCannotBeReadIsReported)
{
    // A folder stands where the file is expected, so opening it for reading fails.
    const QString path = QDir(QString::fromStdString(folder.Path().string())).filePath(u"d.txt"_s);
    ASSERT_TRUE(QDir().mkdir(path));
    run(path);
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_TRUE(messages().front().startsWith(kReadErrorPrefix));
    // The prefix must be followed by some description of the failure.
    EXPECT_GT(messages().front().size(), kReadErrorPrefix.size());
}

TEST_F(Cleaner, AFileWithoutPayloadIsNotRewritten)
{
    const QString path = write(u"propre.txt"_s, "Propre");
    const fs::path native(QFile::encodeName(path).toStdString());
    // The modification time is moved a day back, so a rewrite within the same second would still
    // show up in the check below.
    const fs::file_time_type old = fs::last_write_time(native) - std::chrono::hours(24);
    fs::last_write_time(native, old);
    // The entry's type is recorded, to confirm after the run that the same kind of entry is still
    // there.
    const auto inode = fs::status(native).type();
    run(path);
    EXPECT_EQ(fs::last_write_time(native), old);
    EXPECT_EQ(fs::status(native).type(), inode);
    EXPECT_EQ(messages(), std::vector<QString>{kNoPayload});
}

TEST_F(Cleaner, ACleanedFileKeepsItsPermissions)
{
    const QString path = write(u"droits.txt"_s, EncodeMessage(u"Texte"_s, u"m"_s).toUtf8());
    const fs::path native(QFile::encodeName(path).toStdString());
    // The check after the run expects exactly this mode on the cleaned file.
    fs::permissions(native, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    run(path, kYes);
    EXPECT_EQ(readAll(path), "Texte");
    EXPECT_EQ(fs::status(native).permissions(),
              fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
}

TEST_F(Cleaner, AFailedOverwriteLeavesTheOriginalByteIdentical)
{
    // The temporary file beside the original needs a name longer than the
    // 255 bytes a folder entry may have, so the replacement fails before the original is touched.
    const QString name = QString(248, u'n') + u".txt"_s;
    const QByteArray original = EncodeMessage(u"Intact"_s, u"secret"_s).toUtf8();
    const QString path = write(name, original);
    run(path, kYes);
    ASSERT_EQ(messages().size(), 1U);
    EXPECT_TRUE(messages().front().startsWith(kWriteErrorPrefix))
        << messages().front().toStdString();
    EXPECT_GT(messages().front().size(), kWriteErrorPrefix.size());
    // After the failed replacement the original bytes are all still there.
    EXPECT_EQ(readAll(path), original);
    // Only the original remains in the folder; no temporary file is left behind.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

TEST_F(Cleaner, AFileWithOtherNamesIsRefusedBeforeTheQuestion)
{
    const QByteArray carrier = EncodeMessage(u"Bonjour"_s, u"s"_s).toUtf8();
    const QString path = write(u"h1.txt"_s, carrier);
    // A second hard link gives the same file two names.
    fs::create_hard_link(path.toStdString(), folder.Path() / "h2.txt");
    run(path);
    EXPECT_EQ(messages(), std::vector<QString>{u"Ce fichier porte d'autres noms (liens "
                                               u"physiques) : le modifier sous un seul nom "
                                               u"laisserait les autres inchangés. Il n'a pas été "
                                               u"modifié."_s});
    // The refusal comes before the confirmation question is asked.
    EXPECT_TRUE(m_scripted.dialogs.choices.empty());
    EXPECT_EQ(readAll(path), carrier);
    // Both names still read the original carrier bytes.
    EXPECT_EQ(readAll(QString::fromStdString((folder.Path() / "h2.txt").string())), carrier);
}

TEST_F(Cleaner, AFifoIsRefusedWithoutWaitingForAWriter)
{
    const fs::path fifo = folder.Path() / "tube.txt";
    // mkfifo returns 0 on success; opening a FIFO for reading blocks until a writer appears, so
    // this test only returns if the cleaner checks the entry type before opening it.
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    run(QString::fromStdString(fifo.string()));
    EXPECT_EQ(messages(), std::vector<QString>{u"Ce n'est pas un fichier ordinaire "
                                               u"(périphérique, tube nommé ou socket) : il n'a pas "
                                               u"été modifié."_s});
    // The FIFO is still in place afterwards.
    EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST_F(Cleaner, CleaningDoesNotChangeTheWindow)
{
    // Cleaning works on the chosen file only; the window's two areas keep their text.
    SetAreas(u"Couverture"_s, u"Message"_s);
    run(write(u"p.txt"_s, EncodeMessage(u"X"_s, u"y"_s).toUtf8()), kYes);
    EXPECT_EQ(m_window->TextAreaCover()->Text(), u"Couverture"_s);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"Message"_s);
}

TEST_F(Cleaner, TheButtonRunsItUnderAWaitCursorOnTheButton)
{
    QPushButton* button = m_window->ButtonClearMessage();
    EXPECT_EQ(button->text(), u"Nettoyer..."_s);
    // The file dialog is cancelled, so only the cursor handling around the command is observed.
    m_scripted.dialogs.openAnswers.push_back(std::nullopt);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(m_scripted.dialogs.openRequests.size(), 1U);
    // The button gets the wait cursor first, then the arrow back, in that order.
    EXPECT_EQ(m_scripted.cursors.widgetShapes,
              (std::vector<platform::CursorShape>{platform::CursorShape::Wait,
                                                  platform::CursorShape::Arrow}));
    EXPECT_EQ(button->property("scriptedCursor").toInt(),
              static_cast<int>(platform::CursorShape::Arrow));
    // No application-wide cursor is left pushed.
    EXPECT_TRUE(m_scripted.cursors.applicationStack.empty());
}

// The scripted dialogs, with another program writing to the file while the
// question is open.
class WriterDuringQuestion final : public platform::Dialogs
{
public:
    // Keeps a reference to the scripted dialogs, which must outlive this wrapper; every call is
    // forwarded to them.
    WriterDuringQuestion(platform::scripted::ScriptedDialogs& scripted, QString file,
                         QByteArray appended)
        : m_scripted(scripted), m_file(std::move(file)), m_appended(std::move(appended))
    {
    }

    void ShowMessage(const QString& text) override { m_scripted.ShowMessage(text); }
    // Appends the bytes to the file before answering, so the file changes between the cleaner's
    // reading and its overwrite.
    int AskChoice(const platform::MessageDialogRequest& request) override
    {
        QFile file(m_file);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Append));
        EXPECT_EQ(file.write(m_appended), m_appended.size());
        return m_scripted.AskChoice(request);
    }
    std::optional<QString> OpenFileName(const platform::FileDialogRequest& request) override
    {
        return m_scripted.OpenFileName(request);
    }
    std::optional<QString> SaveFileName(const platform::FileDialogRequest& request) override
    {
        return m_scripted.SaveFileName(request);
    }
    int RunModal(QDialog& dialog) override { return m_scripted.RunModal(dialog); }

private:
    platform::scripted::ScriptedDialogs& m_scripted;
    QString m_file;
    QByteArray m_appended;
};

TEST_F(Cleaner, AFileAnotherProgramWroteToMeanwhileIsLeftAsItLeftIt)
{
    const QByteArray carrier = EncodeMessage(u"Journal"_s, u"s"_s).toUtf8();
    const QString path = write(u"journal.txt"_s, carrier);
    const QByteArray appended = "ligne écrite entre-temps\n";
    // The cleaner is built directly on the wrapper instead of the window's dialogs, so its
    // question triggers the concurrent write.
    WriterDuringQuestion dialogs(m_scripted.dialogs, path, appended);
    FileCleaner cleaner(dialogs);
    // Answers are still queued on the scripted dialogs, which the wrapper forwards to.
    m_scripted.dialogs.openAnswers.push_back(path);
    m_scripted.dialogs.choiceAnswers.push_back(kYes);

    cleaner.CleanFileOfInvisibleUnicode();

    EXPECT_EQ(messages(), std::vector<QString>{u"Un autre programme a modifié ce fichier pendant "
                                               u"l'opération : il n'a pas été remplacé et reste "
                                               u"tel que cet autre programme l'a laissé."_s});
    // The file holds the carrier plus the appended line: the cleaned version was not put in its
    // place.
    EXPECT_EQ(readAll(path), carrier + appended);
    // No temporary file remains beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.Path()), fs::directory_iterator()), 1);
}

} // namespace
} // namespace ombrelis::mainwindow
