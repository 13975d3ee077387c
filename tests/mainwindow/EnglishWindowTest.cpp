// The main window with the English translation installed: what the user reads
// and hears described, through the scripted dialogs.

#include "FilePermissionsApply.h"
#include "TemporaryFolder.h"
#include "WindowFixture.h"
#include "i18n/Translators.h"
#include "mainwindow/CoverImport.h"
#include "mainwindow/FileCleaner.h"
#include "mainwindow/InterfaceText.h"
#include "mainwindow/LoadProgressDialog.h"
#include "mainwindow/MessageProtection.h"
#include "protection/PassphraseStrength.h"

#include <QDir>
#include <QFile>
#include <QProgressBar>
#include <ostream>
#include <sys/stat.h>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

using Typed = platform::scripted::ScriptedPassphraseDialogs::Typed;

// Payload characters for base64 text: U+E0100 plus each character's code.
QString PayloadOf(QLatin1StringView base64)
{
    QString payload;
    for (const char c : base64) {
        // fromUcs4 is needed because these code points lie beyond U+FFFF and take two UTF-16 units
        // in a QString; e.g. 'Y' (0x59) becomes U+E0159.
        payload += QChar::fromUcs4(char32_t(0xE0100) + static_cast<char32_t>(c));
    }
    return payload;
}

// Builds the window with the English translation installed and reuses the scripted dialogs of the
// French tests.
class EnglishWindow : public WindowFixture
{
protected:
    void SetUp() override
    {
        // The translators are installed before WindowFixture::SetUp builds the window, so every
        // text set at construction is already English.
        m_english = std::make_unique<i18n::Translators>(i18n::InterfaceLanguage::English);
        // Stops early if the English texts are unavailable, rather than letting every check
        // compare against French.
        ASSERT_TRUE(m_english->HasOwnTexts());
        WindowFixture::SetUp();
        // Protection runs with its minimum costs throughout these tests.
        m_window->Protection().SetCosts(protection::kMinimumCosts);
    }

    void TearDown() override
    {
        // The window is torn down first, then the translators, the reverse of SetUp.
        WindowFixture::TearDown();
        m_english.reset();
    }

    // Writes the bytes into this test's scratch folder and returns the full path. Open and write
    // failures are reported but do not stop the test.
    QString WriteFile(const QString& name, const QByteArray& bytes) const
    {
        QString path = QDir(QString::fromStdString(m_folder.Path().string())).filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        EXPECT_EQ(file.write(bytes), bytes.size());
        return path;
    }

    const std::vector<QString>& Messages() const { return m_scripted.dialogs.messages; }

    TemporaryFolder m_folder;
    // Held for the whole test, so the translation stays installed as long as the window exists.
    std::unique_ptr<i18n::Translators> m_english;
};

TEST_F(EnglishWindow, ControlsNamesAndHelpsAreEnglish)
{
    // Captions are compared exactly as set, with their ellipses and ampersand mnemonics.
    EXPECT_EQ(m_window->ButtonSave()->text(), u"Save…"_s);
    EXPECT_EQ(m_window->ButtonClear()->text(), u"Clear"_s);
    EXPECT_EQ(m_window->ButtonClearMessage()->text(), u"Clean File…"_s);
    EXPECT_EQ(m_window->lb1()->text(), u"Character count:"_s);
    EXPECT_EQ(m_window->TextAreaCover()->placeholderText(),
              u"Cover text: type or paste the visible text that will carry the message here."_s);
    EXPECT_EQ(m_window->TextAreaCover()->accessibleName(), u"Cover text"_s);
    EXPECT_EQ(m_window->ButtonSave()->accessibleName(), u"Save…"_s);
    EXPECT_EQ(m_window->ButtonSave()->toolTip(),
              u"Saves the cover text with its hidden message to a file."_s);
    EXPECT_EQ(m_window->MenuItemSpyMode()->text(), u"&Hide Secret Message   Alt"_s);
    EXPECT_EQ(m_window->EditAllowModif()->text(), u"Pre&vent Changes"_s);
    // Toggling the lock swaps the menu text between preventing and allowing changes.
    m_window->Lock().Toggle();
    EXPECT_EQ(m_window->EditAllowModif()->text(), u"Allo&w Changes"_s);
}

// --- The counter ------------------------------------------------------------------------------

struct EnglishCounterRow
{
    const char* name;
    QString cover;
    QString message;
    QString expected;
};

void PrintTo(const EnglishCounterRow& row, std::ostream* out)
{
    *out << row.name;
}

class EnglishCounter : public EnglishWindow, public ::testing::WithParamInterface<EnglishCounterRow>
{
};

TEST_P(EnglishCounter, CountsInTheRightNumberWithEnglishGrouping)
{
    const EnglishCounterRow& row = GetParam();
    SetAreas(row.cover, row.message);
    EXPECT_EQ(CounterText(), row.expected);
    // The accessible name repeats the visible count after a prefix, so a screen reader hears the
    // same figures.
    EXPECT_EQ(m_window->LabelCharacterCount()->accessibleName(),
              u"Character counter: "_s + row.expected);
}

// The maximum depends on the cover: "Lorem ipsum" allows 8 characters and a 2,000-character cover
// allows 1,500. Only 1 takes the singular, so 0 is plural. Numbers of four digits or more get
// comma grouping.
INSTANTIATE_TEST_SUITE_P(
    Counts, EnglishCounter,
    ::testing::Values(
        EnglishCounterRow{"One", u"Lorem ipsum"_s, u"a"_s, u"1 character typed of 8 max."_s},
        EnglishCounterRow{"Two", u"Lorem ipsum"_s, u"ab"_s, u"2 characters typed of 8 max."_s},
        EnglishCounterRow{"None", u"Lorem ipsum"_s, QString(), u"0 characters typed of 8 max."_s},
        EnglishCounterRow{"Grouped", QString(2000, u'a'), QString(1234, u'b'),
                          u"1,234 characters typed of 1,500 max."_s}),
    RowName());

TEST_F(EnglishWindow, TheCounterNamesWhatProtectionAdds)
{
    // When a share for protection is given, the counter names it in parentheses after the maximum.
    EXPECT_EQ(Composition::CounterText(1234, 98765, 87),
              u"1,234 characters typed of 98,765 max. (including 87 for protection)"_s);
}

TEST_F(EnglishWindow, NumbersAreGroupedTheEnglishWay)
{
    // 999 stays as it is, since grouping starts at four digits.
    EXPECT_EQ(NumberText(1234567), u"1,234,567"_s);
    EXPECT_EQ(NumberText(999), u"999"_s);
}

// A plain TEST installs no translators, so French formatting applies and numbers are written
// without grouping.
TEST(FrenchNumbers, AreWrittenWithoutGrouping)
{
    EXPECT_EQ(NumberText(1234567), u"1234567"_s);
    EXPECT_EQ(Composition::CounterText(1, 12345), u"1 caractères saisis sur 12345 max."_s);
}

// --- Copy, paste, save, open ----------------------------------------------------------------

TEST_F(EnglishWindow, CopyHidesTheMessageAndSaysSo)
{
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    // The clipboard receives the cover followed by the payload of "YWJj", the base64 form of
    // "abc", and one message confirms the copy.
    m_window->CopySecretToClipboard();
    EXPECT_EQ(m_scripted.clipboard.contents, u"Lorem ipsum"_s + PayloadOf("YWJj"_L1));
    EXPECT_EQ(Messages(),
              std::vector<QString>{u"Text with hidden message copied to the clipboard!"_s});
}

TEST_F(EnglishWindow, PasteRevealsTheMessageOrSaysWhyNot)
{
    // The first paste runs with an empty clipboard and must fail. The second, with a carrier,
    // decodes "abc". Messages are checked in that order.
    m_window->PasteSecretFromClipboard();
    m_scripted.clipboard.contents = u"Lorem ipsum"_s + PayloadOf("YWJj"_L1);
    m_window->PasteSecretFromClipboard();
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"abc"_s);
    EXPECT_EQ(Messages(), (std::vector<QString>{
                              u"The clipboard is empty or holds no valid text."_s,
                              u"The message was pasted and decoded successfully."_s,
                          }));
}

TEST_F(EnglishWindow, SaveOffersEnglishFiltersAndWritesTheCarrier)
{
    // An existing file is chosen, so the save overwrites its old content; a successful save shows
    // no message.
    const QString path = WriteFile(u"old.txt"_s, "old");
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    m_scripted.dialogs.saveAnswers.emplace_back(path);
    m_window->SaveCarrierToFile();
    ASSERT_EQ(m_scripted.dialogs.saveRequests.size(), 1U);
    const platform::FileDialogRequest& request = m_scripted.dialogs.saveRequests.front();
    EXPECT_EQ(request.suggestedName, u"message.txt"_s);
    ASSERT_EQ(request.filters.size(), 1);
    EXPECT_EQ(request.filters[0].label, u"Text"_s);
    QFile saved(path);
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    // Read back as UTF-8, the file holds the cover followed by the payload characters.
    EXPECT_EQ(QString::fromUtf8(saved.readAll()), u"Lorem ipsum"_s + PayloadOf("YWJj"_L1));
    EXPECT_TRUE(Messages().empty());
}

struct EnglishCapacityRow
{
    const char* name;
    QString cover;
    QString message;
    QString expected;
};

void PrintTo(const EnglishCapacityRow& row, std::ostream* out)
{
    *out << row.name;
}

class EnglishCapacity : public EnglishWindow,
                        public ::testing::WithParamInterface<EnglishCapacityRow>
{
};

TEST_P(EnglishCapacity, SaveRefusesAMessageTooLong)
{
    const EnglishCapacityRow& row = GetParam();
    SetAreas(row.cover, row.message);
    m_window->SaveCarrierToFile();
    // A message over the capacity is refused before any save dialog opens.
    EXPECT_TRUE(m_scripted.dialogs.saveRequests.empty());
    EXPECT_EQ(Messages(), std::vector<QString>{row.expected});
}

// With "ab" as cover the capacity is 1, so the refusal uses the singular. With a 2,000-character
// cover it is 1,500, written with a comma.
INSTANTIATE_TEST_SUITE_P(
    Refusals, EnglishCapacity,
    ::testing::Values(
        EnglishCapacityRow{"One", u"ab"_s, u"xy"_s,
                           u"The secret message exceeds the maximum size of 1 character."_s},
        EnglishCapacityRow{"Grouped", QString(2000, u'a'), QString(1501, u'b'),
                           u"The secret message exceeds the maximum size of 1,500 characters."_s}),
    RowName());

TEST_F(EnglishWindow, OpenAsksForATextFileInEnglish)
{
    // A null answer cancels after the request is recorded, which is all this test inspects.
    m_scripted.dialogs.openAnswers.emplace_back(std::nullopt);
    m_window->Import().ChooseAndOpen();
    ASSERT_EQ(m_scripted.dialogs.openRequests.size(), 1U);
    const platform::FileDialogRequest& request = m_scripted.dialogs.openRequests.front();
    EXPECT_EQ(request.title, u"Select a Text File"_s);
    ASSERT_EQ(request.filters.size(), 3);
    EXPECT_EQ(request.filters[0].label, u"Text files"_s);
    EXPECT_EQ(request.filters[1].label, u"TXT text"_s);
    EXPECT_EQ(request.filters[2].label, u"RTF text"_s);
}

TEST_F(EnglishWindow, OpeningACarrierCutShortSaysSo)
{
    // "abc" is "YWJj": without its last character the group is not whole.
    const QString path = WriteFile(u"cut.txt"_s, (u"Lorem ipsum"_s + PayloadOf("YWJ"_L1)).toUtf8());
    m_scripted.dialogs.openAnswers.emplace_back(path);
    m_window->Import().ChooseAndOpen();
    // A carrier cut short still leaves the cover in place, and only the truncation warning is
    // shown.
    EXPECT_EQ(m_window->TextAreaCover()->Text(), u"Lorem ipsum"_s);
    EXPECT_EQ(Messages(),
              std::vector<QString>{
                  u"The message seems incomplete: the received text may have been cut short."_s});
}

// The system's reason after the window's prefix: English both.
TEST_F(EnglishWindow, SaveIntoAMissingFolderSaysWhyInEnglish)
{
    // The folder is never created, so the save fails. The system's reason follows the English
    // prefix, with the path in curly quotes.
    const QString folder =
        QDir(QString::fromStdString(m_folder.Path().string())).filePath(u"absent"_s);
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    m_scripted.dialogs.saveAnswers.emplace_back(folder + u"/message.txt"_s);
    m_window->SaveCarrierToFile();
    EXPECT_EQ(Messages(), std::vector<QString>{u"Error while saving the file: “"_s + folder +
                                               u"” does not exist."_s});
}

TEST_F(EnglishWindow, SaveIntoAReadOnlyFolderSaysWhyInEnglish)
{
    const QString folder =
        QDir(QString::fromStdString(m_folder.Path().string())).filePath(u"read-only"_s);
    ASSERT_TRUE(QDir().mkdir(folder));
    // Mode 0555 leaves the folder readable and listable but not writable.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    SetAreas(u"Lorem ipsum"_s, u"abc"_s);
    m_scripted.dialogs.saveAnswers.emplace_back(folder + u"/message.txt"_s);
    {
        // This check only means something when the scoped object applies, since root would
        // otherwise ignore the folder's mode. Its scope ends right after the save.
        const FilePermissionsApply permissions;
        ASSERT_TRUE(permissions.Applies()) << "cannot give up root's rights over files";
        m_window->SaveCarrierToFile();
    }
    EXPECT_EQ(Messages(), std::vector<QString>{u"Error while saving the file: permission denied "
                                               u"for “"_s +
                                               folder + u"”."_s});
    // The failed save leaves no file behind in the folder.
    EXPECT_TRUE(QDir(folder).isEmpty());
}

TEST_F(EnglishWindow, OpeningAnRtfNameThatIsNotRtfSaysSoInEnglish)
{
    // A .rtf name with plain content is refused with the RTF reader's English wording.
    m_scripted.dialogs.openAnswers.emplace_back(WriteFile(u"fake.rtf"_s, "just some text"));
    m_window->Import().ChooseAndOpen();
    EXPECT_EQ(Messages(), std::vector<QString>{u"This file is not an RTF document."_s});
}

// --- Protection ---------------------------------------------------------------------------

TEST_F(EnglishWindow, ProtectionAsksAndAnswersInEnglish)
{
    // Two scripted answers are queued: two different passphrases, then a cancel. The mismatch
    // shows its message and the dialog asks again, so two requests are recorded and protection
    // stays off.
    m_scripted.passphrases.answers = {Typed{u"un"_s, u"deux"_s}, std::nullopt};
    m_window->MenuItemPassphrase_Action();
    ASSERT_FALSE(m_window->Protection().IsOn());
    ASSERT_EQ(m_scripted.passphrases.requests.size(), 2U);
    const platform::PassphraseRequest& asked = m_scripted.passphrases.requests.front();
    EXPECT_EQ(asked.title, u"Passphrase"_s);
    EXPECT_EQ(asked.label, u"Passphrase:"_s);
    EXPECT_EQ(asked.confirmationLabel, u"Confirm:"_s);
    EXPECT_EQ(Messages(), std::vector<QString>{u"The two passphrases do not match."_s});

    const QString strong = u"cheval orange escalier nuage 47"_s;
    // The passphrase is confirmed strong first, so the next step turns protection on instead of
    // meeting a strength refusal.
    ASSERT_FALSE(protection::IsEasyToGuess(protection::SecretBytes::CopyOf(ToUtf8(strong))));
    m_scripted.passphrases.answers = {Typed{strong, strong}};
    m_window->MenuItemPassphrase_Action();
    ASSERT_TRUE(m_window->Protection().IsOn());
    EXPECT_EQ(m_window->windowTitle(), u"Ombrelis — protected message"_s);

    // With protection on, the same menu item asks whether to stop; answering No keeps it on.
    m_scripted.dialogs.choiceAnswers.push_back(MessageProtection::kAnswerNo);
    m_window->MenuItemPassphrase_Action();
    ASSERT_EQ(m_scripted.dialogs.choices.size(), 1U);
    const platform::MessageDialogRequest& question = m_scripted.dialogs.choices.front();
    EXPECT_EQ(question.message, u"Stop protecting messages and forget the passphrase?"_s);
    EXPECT_EQ(question.buttonCaptions, (QStringList{u"Yes"_s, u"No"_s}));
    EXPECT_TRUE(m_window->Protection().IsOn());
}

// --- The cleaner's refusal and question ---------------------------------------------------

TEST_F(EnglishWindow, CleanerRefusesAFileWithoutMessage)
{
    // A file with no invisible characters is refused, and the open dialog suggests an English
    // default name.
    m_scripted.dialogs.openAnswers.emplace_back(WriteFile(u"clean.txt"_s, "Nothing hidden"));
    m_window->CleanFileOfInvisibleUnicode();
    ASSERT_EQ(m_scripted.dialogs.openRequests.size(), 1U);
    EXPECT_EQ(m_scripted.dialogs.openRequests.front().suggestedName, u"file_to_clean.txt"_s);
    EXPECT_EQ(Messages(), std::vector<QString>{u"No hidden message was found in this file."_s});
}

TEST_F(EnglishWindow, CleanerCountsOneOtherInvisibleCharacterInTheSingular)
{
    // U+200B is one invisible character outside any Ombrelis payload, so the cleaner asks before
    // removing it. Only the start and end of the question are checked, because its middle
    // describes the character.
    m_scripted.dialogs.openAnswers.emplace_back(
        WriteFile(u"space.txt"_s, (u"a\u200Bb"_s).toUtf8()));
    // Choosing Cancel leads to the message that the file was left unchanged.
    m_scripted.dialogs.choiceAnswers.push_back(FileCleaner::kAnswerCancel);
    m_window->CleanFileOfInvisibleUnicode();
    ASSERT_EQ(m_scripted.dialogs.choices.size(), 1U);
    const platform::MessageDialogRequest& question = m_scripted.dialogs.choices.front();
    EXPECT_TRUE(question.message.startsWith(
        u"This file holds no Ombrelis message, but 1 invisible character of another kind ("_s))
        << question.message.toStdString();
    EXPECT_TRUE(question.message.endsWith(u"). Remove it?"_s)) << question.message.toStdString();
    EXPECT_EQ(question.buttonCaptions, (QStringList{u"Remove"_s, u"Cancel"_s}));
    EXPECT_EQ(Messages(),
              std::vector<QString>{u"Operation canceled. The original file was not changed."_s});
}

// --- The progress dialog and speech -------------------------------------------------------

TEST_F(EnglishWindow, TheProgressDialogSpeaksEnglish)
{
    // The dialog is built directly for a file read and checked without being shown.
    const LoadProgressDialog dialog(LoadProgressDialog::Reading::File(u"novel.txt"_s));
    EXPECT_EQ(dialog.windowTitle(), u"Opening File"_s);
    EXPECT_EQ(dialog.Description()->text(), u"Reading “novel.txt”…"_s);
    EXPECT_EQ(dialog.CancelButton()->text(), u"Cancel"_s);
    EXPECT_EQ(dialog.CancelButton()->accessibleName(), u"Cancel"_s);
    EXPECT_EQ(dialog.CancelButton()->accessibleDescription(),
              u"Stops opening the file; the cover text stays as it is."_s);
    // %p is Qt's placeholder for the bar's percentage.
    EXPECT_EQ(dialog.Bar()->format(), u"%p%"_s);
    // Reading from the clipboard uses its own dialog title.
    EXPECT_EQ(LoadProgressDialog::Reading::Clipboard().title, u"Pasting Message"_s);
}

TEST_F(EnglishWindow, NothingToSayIsSaidInEnglish)
{
    // Here the action returns true, sends no request to the speech service and shows one message
    // instead.
    EXPECT_TRUE(m_window->MenuItemVocalMsg_Action());
    EXPECT_TRUE(m_scripted.speech.requests.empty());
    EXPECT_EQ(Messages(), std::vector<QString>{u"I have nothing to say!"_s});
}

} // namespace
} // namespace ombrelis::mainwindow
