/*
 * Tests the commands that supply text: generating placeholder words through the word-count dialog,
 * opening a file from the menu or at start, reading the file argument, and the cleaner. Dialog
 * behaviour comes from scripts and answers queued on the scripted services before a command is
 * chosen, and each queued script runs on the dialog that the command shows. Carrier files are
 * written into a temporary folder from the cover's bytes plus a payload from the codec test
 * support, so the expected results do not depend on the encoder under test. Parameterised rows
 * cover word counts, files opened at start and argument lists.
 */
#include "AppFixture.h"
#include "CodecTestSupport.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "commands/MenuItemNames.h"
#include "mainwindow/TextArea.h"
#include "mainwindow/Window1.h"
#include "scripted/ScriptedServices.h"
#include "sources/widgets/Wnd_Inputbox.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

using namespace Qt::StringLiterals;

namespace ombrelis::app {
namespace {

using mainwindow::Window1;
using sources::Wnd_Inputbox;

// The cover expected when the dialog is accepted with its default count of 12.
const QString kTwelveWords =
    u"Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do eiusmod tempor"_s;

// A carrier made without the code under test: the cover's bytes, then one
// payload character per base64 digit of the message's UTF-8.
QByteArray Carrier(std::string_view cover, std::string_view messageBase64)
{
    return QByteArray::fromStdString(std::string(cover) + codec::testing::Payload(messageBase64));
}

Wnd_Inputbox& inputbox(QDialog& dialog)
{
    // Throws instead of returning null, so a script that meets another dialog fails the test
    // rather than dereferencing a null pointer.
    auto* box = qobject_cast<Wnd_Inputbox*>(&dialog);
    if (box == nullptr) {
        throw std::logic_error("not the word-count dialog");
    }
    return *box;
}

class SourcesCommands : public AppFixture
{
protected:
    // Writes the bytes to name inside the temporary folder and returns the full path; a failed
    // open or a short write is reported, but the path is returned anyway.
    QString write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = QDir(QString::fromStdString(folder.Path().string())).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    QString cover() const { return m_window->TextAreaCover()->Text(); }
    QString message() const { return m_window->TextAreaSecret()->Text(); }

    TemporaryFolder folder;
};

// --- Lorem ipsum ---------------------------------------------------------------------------

TEST_F(SourcesCommands, AcceptingTheWordCountUntouchedGeneratesTwelveWords)
{
    // Sets the secret so the test can check that generation leaves it untouched.
    m_window->TextAreaSecret()->SetText(u"message"_s);
    QWidget* parent = nullptr;
    // Records the dialog's parent and accepts the default field value, which must read 12 with the
    // OK button enabled.
    m_scripted.dialogs.dialogScripts.push_back([&](QDialog& dialog) {
        parent = dialog.parentWidget();
        Wnd_Inputbox& box = inputbox(dialog);
        EXPECT_EQ(box.TextField1()->text(), u"12"_s);
        EXPECT_TRUE(box.Button1()->isEnabled());
        box.Button1()->click();
    });
    Choose(commands::item::kOptionsGenerateText);
    EXPECT_EQ(parent, m_window);
    EXPECT_EQ(m_scripted.dialogs.dialogTitles, std::vector<QString>{u"Générer du texte"_s});
    EXPECT_EQ(cover(), kTwelveWords);
    EXPECT_EQ(message(), u"message"_s);
}

// typed is entered into the dialog's field, and words is how many words the cover must hold
// afterwards.
struct WordCountRow
{
    const char* name;
    QString typed;
    int words;
};

class WordCountRows : public SourcesCommands, public ::testing::WithParamInterface<WordCountRow>
{
};

TEST_P(WordCountRows, ReplacesTheCoverWithThatManyWords)
{
    const WordCountRow& row = GetParam();
    m_window->TextAreaCover()->SetText(u"ancienne couverture"_s);
    m_scripted.dialogs.dialogScripts.push_back([&](QDialog& dialog) {
        Wnd_Inputbox& box = inputbox(dialog);
        box.TextField1()->setText(row.typed);
        box.Button1()->click();
    });
    Choose(commands::item::kOptionsGenerateText);
    EXPECT_EQ(cover(), Window1::GenerateLoremIpsum(row.words));
    // Splitting on single spaces must give exactly words parts, which rules out a leading,
    // trailing or doubled space.
    EXPECT_EQ(cover().split(u' ').size(), row.words);
}

// The rows expect a count above 50 to give 50 words and non-numeric input to give one word.
INSTANTIATE_TEST_SUITE_P(Rows, WordCountRows,
                         ::testing::Values(WordCountRow{"One", u"1"_s, 1},
                                           WordCountRow{"ThirtySix", u"36"_s, 36},
                                           WordCountRow{"Fifty", u"50"_s, 50},
                                           WordCountRow{"AboveTheMaximum", u"75"_s, 50},
                                           WordCountRow{"Letters", u"abc"_s, 1}),
                         RowName());

TEST_F(SourcesCommands, TheGeneratedTextIsOneStepToUndo)
{
    m_window->TextAreaCover()->SetText(u"ancienne couverture"_s);
    m_scripted.dialogs.dialogScripts.push_back(
        [](QDialog& dialog) { inputbox(dialog).Button1()->click(); });
    Choose(commands::item::kOptionsGenerateText);
    ASSERT_EQ(cover(), kTwelveWords);

    // A single undo brings back the old cover whole and a single redo brings back the generated
    // text, so the replacement counts as one edit.
    m_window->TextAreaCover()->undo();
    EXPECT_EQ(cover(), u"ancienne couverture"_s);
    m_window->TextAreaCover()->redo();
    EXPECT_EQ(cover(), kTwelveWords);
}

TEST_F(SourcesCommands, AnnulerLeavesTheCoverAndTheNextOkGenerates)
{
    m_window->TextAreaCover()->SetText(u"garder"_s);
    m_scripted.dialogs.dialogScripts.push_back([](QDialog& dialog) {
        Wnd_Inputbox& box = inputbox(dialog);
        box.TextField1()->setText(u"3"_s);
        // Button2 cancels: the cover stays as it was and the Canceled flag is raised.
        box.Button2()->click();
    });
    Choose(commands::item::kOptionsGenerateText);
    EXPECT_EQ(cover(), u"garder"_s);
    EXPECT_TRUE(Wnd_Inputbox::Canceled());

    // The next opening starts with Canceled cleared, and accepting it generates the default text.
    m_scripted.dialogs.dialogScripts.push_back([](QDialog& dialog) {
        EXPECT_FALSE(Wnd_Inputbox::Canceled());
        inputbox(dialog).Button1()->click();
    });
    Choose(commands::item::kOptionsGenerateText);
    EXPECT_EQ(cover(), kTwelveWords);
}

TEST_F(SourcesCommands, ClosingTheDialogKeepsTheCover)
{
    m_window->TextAreaCover()->SetText(u"Ma lettre"_s);
    m_scripted.dialogs.dialogScripts.push_back([](QDialog& dialog) {
        // The window's close button reaches a shown dialog.
        dialog.show();
        // Moving the slider and then closing through the window does not apply the new value.
        inputbox(dialog).Slider1()->setValue(30);
        dialog.close();
    });
    Choose(commands::item::kOptionsGenerateText);
    EXPECT_EQ(cover(), u"Ma lettre"_s);
}

// --- Open ------------------------------------------------------------------------------------

TEST_F(SourcesCommands, TheOpenCommandRevealsACarrier)
{
    // openAnswers supplies the path that the open dialog returns; exactly one open request is
    // recorded, and success shows no message.
    const QString path = write(u"porteur.txt"_s, Carrier("Couverture", "c2VjcmV0"));
    m_scripted.dialogs.openAnswers.push_back(path);
    Choose(commands::item::kFileOpenText);
    EXPECT_EQ(m_scripted.dialogs.openRequests.size(), 1U);
    EXPECT_EQ(cover(), u"Couverture"_s);
    EXPECT_EQ(message(), u"secret"_s);
    EXPECT_TRUE(m_scripted.dialogs.messages.empty());
}

TEST_F(SourcesCommands, TheOpenCommandHasItsShortcut)
{
    EXPECT_EQ(m_app.MenuBar()->Item(commands::item::kFileOpenText)->shortcut(),
              QKeySequence(u"Ctrl+O"_s));
}

// "Open with": the same reveal and messages as the menu, right after start.
struct OpenWithRow
{
    const char* name;
    QString fileName;
    QByteArray content; // null: not created
    QString cover;      // null: empty
    QString shown;      // empty: none
};

class OpenWithRows : public ::testing::TestWithParam<OpenWithRow>
{
protected:
    TemporaryFolder folder;
    platform::scripted::ScriptedServices scripted;
    App app{scripted.Bundle()};
};

TEST_P(OpenWithRows, OpensAtStartAsTheMenuWould)
{
    const OpenWithRow& row = GetParam();
    const QString path =
        QDir(QString::fromStdString(folder.Path().string())).filePath(row.fileName);
    // The file is written only when content is non-null, so the missing-file row leaves no file.
    if (!row.content.isNull()) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(row.content);
    }
    // Opening with a path reads the file at start without any open dialog, as the last check
    // confirms.
    app.Open(path);
    ASSERT_NE(app.ExistingMainWindow(), nullptr);
    EXPECT_EQ(app.ExistingMainWindow()->TextAreaCover()->Text(),
              row.cover.isNull() ? QString() : row.cover);
    if (row.shown.isEmpty()) {
        EXPECT_TRUE(scripted.dialogs.messages.empty());
    } else {
        EXPECT_EQ(scripted.dialogs.messages, std::vector<QString>{row.shown});
    }
    EXPECT_TRUE(scripted.dialogs.openRequests.empty());
}

// The rows expect an upper-case .TXT extension to be accepted and an RTF file to be reduced to its
// text. A file without extension is read as text, while an unsupported type or a missing file each
// produce one message and leave the cover empty.
INSTANTIATE_TEST_SUITE_P(
    Rows, OpenWithRows,
    ::testing::Values(
        OpenWithRow{"Carrier", u"p.TXT"_s, Carrier("Vue", "Y2FjaMOp"), u"Vue"_s, {}},
        OpenWithRow{"Rtf", u"r.rtf"_s, "{\\rtf1 Texte riche}", u"Texte riche"_s, {}},
        OpenWithRow{"WrongType",
                    u"image.png"_s,
                    QByteArray("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16),
                    {},
                    u"Type de fichier non supporté pour « image.png ». Veuillez sélectionner un "
                    u"fichier .txt ou .rtf."_s},
        // As the desktop offers any plain text file.
        OpenWithRow{"TextWithoutExtension", u"notes"_s, "Bonjour", u"Bonjour"_s, {}},
        OpenWithRow{"MissingText", u"absent.txt"_s, QByteArray(), {}, u"Fichier introuvable."_s}),
    RowName());

// Checks the secret area as well, which the row tests do not compare.
TEST(OpenWithArgument, RevealsTheMessageToo)
{
    TemporaryFolder folder;
    const QString path = QDir(QString::fromStdString(folder.Path().string())).filePath(u"m.txt"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(Carrier("Vue", "Y2FjaMOp"));
    file.close();
    platform::scripted::ScriptedServices scripted;
    App app{scripted.Bundle()};
    app.Open(path);
    EXPECT_EQ(app.ExistingMainWindow()->TextAreaSecret()->Text(), u"caché"_s);
}

struct ArgumentRow
{
    const char* name;
    QStringList arguments;
    QString file;
};

class FileArgumentRows : public ::testing::TestWithParam<ArgumentRow>
{
};

// The rows expect the first element to be skipped as the program name and arguments starting with
// a dash to be skipped; after "--", the next argument is taken even if it starts with a dash.
TEST_P(FileArgumentRows, TakesTheFirstNonOption)
{
    EXPECT_EQ(App::FileArgument(GetParam().arguments), GetParam().file);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, FileArgumentRows,
    ::testing::Values(
        ArgumentRow{"None", {u"ombrelis"_s}, {}},
        ArgumentRow{"One", {u"ombrelis"_s, u"a.txt"_s}, u"a.txt"_s},
        ArgumentRow{"FirstOfTwo", {u"ombrelis"_s, u"a.txt"_s, u"b.rtf"_s}, u"a.txt"_s},
        ArgumentRow{"OptionsSkipped", {u"ombrelis"_s, u"--verbose"_s, u"a.txt"_s}, u"a.txt"_s},
        ArgumentRow{"OnlyOptions", {u"ombrelis"_s, u"-x"_s}, {}},
        ArgumentRow{"AfterDoubleDash", {u"ombrelis"_s, u"--"_s, u"-a.txt"_s}, u"-a.txt"_s}),
    RowName());

// --- Cleaner ---------------------------------------------------------------------------------

TEST_F(SourcesCommands, TheCleanerCommandRunsUnderTheApplicationWaitCursor)
{
    // The open dialog returns the carrier's path, and the choice dialog is answered with option 0.
    const QString path = write(u"c.txt"_s, Carrier("Visible", "Y2FjaA=="));
    m_scripted.dialogs.openAnswers.push_back(path);
    m_scripted.dialogs.choiceAnswers.push_back(0);
    Choose(commands::item::kFileCleaner);
    EXPECT_EQ(m_scripted.dialogs.messages, std::vector<QString>{u"Fichier nettoyé avec succès."_s});
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // After cleaning, the file holds only the cover bytes.
    EXPECT_EQ(file.readAll(), "Visible");
    // An empty cursor stack shows that every wait cursor pushed during the command was popped
    // again.
    EXPECT_TRUE(m_scripted.cursors.applicationStack.empty());
}

} // namespace
} // namespace ombrelis::app
