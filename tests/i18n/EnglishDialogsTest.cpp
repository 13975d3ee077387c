// The dialogs and tools in English, with the translation the application
// installs; and the numbers of the inspector grouped as each language groups
// them.

#include "RowName.h"
#include "TemporaryFolder.h"
#include "about/AboutBox.h"
#include "about/UpdateCheck.h"
#include "about/UpdateUi.h"
#include "help/GuideWindow.h"
#include "i18n/Translators.h"
#include "inspectorwindow/InspectorWindow.h"
#include "platform/PassphraseDialog.h"
#include "platform/QtServices.h"
#include "scripted/ScriptedServices.h"
#include "shredder/EraseProgressDialog.h"
#include "shredder/Wnd_SecureErase.h"
#include "sources/LoremIpsum.h"
#include "sources/widgets/Wnd_Inputbox.h"

#include <QHeaderView>
#include <QHostAddress>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTcpServer>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

using namespace Qt::StringLiterals;

namespace ombrelis {
namespace {

using i18n::InterfaceLanguage;

// Installs the English translation for each test's lifetime. SetUp stops the test at once when the
// program's own English texts did not load, instead of failing on every string compared.
class InEnglish : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(m_english.HasOwnTexts()); }

private:
    // Constructed with the fixture, before SetUp runs, and destroyed with it after the test.
    i18n::Translators m_english{InterfaceLanguage::English};
};

// Collects the horizontal header texts from left to right; every column is expected to have a
// header item, since each one is dereferenced.
QStringList Headers(const QTableWidget& table)
{
    QStringList headers;
    for (int column = 0; column < table.columnCount(); ++column) {
        headers << table.horizontalHeaderItem(column)->text();
    }
    return headers;
}

TEST_F(InEnglish, PassphraseDialogButtons)
{
    platform::scripted::ScriptedDialogs dialogs;
    platform::QtPassphraseDialogs passphrases{dialogs};
    QStringList seen;
    // The script gets the dialog the service shows, records the caption and accessible name of
    // both buttons, then cancels it.
    dialogs.dialogScripts.emplace_back([&seen](QDialog& shown) {
        auto& dialog = dynamic_cast<platform::PassphraseDialog&>(shown);
        seen << dialog.ButtonOK()->text() << dialog.ButtonOK()->accessibleName()
             << dialog.ButtonCancel()->text() << dialog.ButtonCancel()->accessibleName();
        dialog.ButtonCancel()->click();
    });

    // Cancelling yields no passphrase; each accessible name is expected to equal its translated
    // caption.
    EXPECT_FALSE(passphrases.AskPassphrase({u"Passphrase"_s, u"Passphrase:"_s, {}}).has_value());
    EXPECT_EQ(seen, (QStringList{u"OK"_s, u"OK"_s, u"Cancel"_s, u"Cancel"_s}));
}

TEST_F(InEnglish, InspectorWindowTitleHeadersAndKinds)
{
    const inspectorwindow::InspectorWindow window(u"a\u200Bb"_s);

    EXPECT_EQ(window.windowTitle(), u"Invisible Characters"_s);
    EXPECT_EQ(Headers(*window.KindsTable()), (QStringList{u"Type"_s, u"Count"_s}));
    EXPECT_EQ(Headers(*window.MessagesTable()),
              (QStringList{u"Format"_s, u"Position"_s, u"Text"_s}));
    EXPECT_EQ(Headers(*window.SizesTable()), (QStringList{u"Platform"_s, u"Size"_s, u"Limit"_s}));
    // A kind's row in the kinds table is its Index; column 0 holds its translated name.
    const int zeroWidth = static_cast<int>(inspector::Index(inspector::Kind::ZeroWidth));
    EXPECT_EQ(window.KindsTable()->item(zeroWidth, 0)->text(), u"Zero-width characters"_s);
}

TEST_F(InEnglish, ShredderCaptionAndMessages)
{
    platform::scripted::ScriptedServices scripted;
    shredder::Wnd_SecureErase window(scripted.Bundle());
    // An empty answer stands for a cancelled file dialog, which makes the click end with the "No
    // file selected." message.
    scripted.dialogs.openAnswers.emplace_back(std::nullopt);

    window.BevelButton1->click();

    EXPECT_EQ(window.windowTitle(), u"File Shredder"_s);
    EXPECT_EQ(window.Label1->text(), u"Click the icon to erase a file permanently."_s);
    ASSERT_EQ(scripted.dialogs.openRequests.size(), 1u);
    EXPECT_EQ(scripted.dialogs.openRequests.front().title, u"Choose the File to Destroy"_s);
    EXPECT_EQ(scripted.dialogs.messages, std::vector<QString>{u"No file selected."_s});
    EXPECT_EQ(shredder::Wnd_SecureErase::ConfirmationRequest(u"notes.txt"_s).message,
              u"Permanently destroy \"notes.txt\"? This cannot be undone."_s);
    // Pass 3 of 7 with the DoD method while overwriting; the fraction 0.5 does not appear in the
    // text.
    EXPECT_EQ(shredder::StageText(
                  {filetools::EraseMethod::DoD, filetools::EraseStage::Overwriting, 3, 7, 0.5}),
              u"Pass 3 of 7"_s);
}

// The engine's sentence is made on the erasing thread, in English too.
TEST_F(InEnglish, ShredderSaysAMissingFileIsNotFound)
{
    const TemporaryFolder folder{"ombrelis-english-shredder"};
    const QString path = QString::fromStdString((folder.Path() / "absent.txt").string());
    platform::scripted::ScriptedServices scripted;
    shredder::Wnd_SecureErase window(scripted.Bundle());
    // Shows the progress dialog and waits up to 60 seconds for it to be accepted, which lets the
    // erasing thread finish and report.
    scripted.dialogs.whileModal = [](QDialog& dialog) {
        dialog.show();
        EXPECT_TRUE(
            QTest::qWaitFor([&dialog] { return dialog.result() == QDialog::Accepted; }, 60000));
    };
    scripted.dialogs.openAnswers.emplace_back(path);
    // The file dialog answers with the absent path and the confirmation with destroy, so the erase
    // runs and finds no file.
    scripted.dialogs.choiceAnswers.push_back(shredder::Wnd_SecureErase::kAnswerDestroy);

    window.BevelButton1->click();

    // The engine's message comes first, then the summary naming the path.
    EXPECT_EQ(scripted.dialogs.messages,
              (std::vector<QString>{u"File not found."_s,
                                    u"The file "_s + path + u" has been processed."_s}));
}

TEST_F(InEnglish, AboutBox)
{
    // The version string is shown in the version label as "Version 1.2".
    const about::AboutBox box(u"1.2"_s, {});

    EXPECT_EQ(box.accessibleName(), u"About Ombrelis"_s);
    EXPECT_EQ(box.lb_Version->text(), u"Version 1.2"_s);
    EXPECT_EQ(box.lb_url->text(), u"Click here to visit our website"_s);
    EXPECT_EQ(box.lb_Copyright->text(), u"© 2026 The Ombrelis developers"_s);
}

TEST_F(InEnglish, WordCountDialogAndGuide)
{
    const sources::Wnd_Inputbox words;
    EXPECT_EQ(words.windowTitle(), u"Generate Text"_s);
    // The prompt constant is translated through Wnd_Inputbox's context, where its English text
    // must be found.
    EXPECT_EQ(sources::Wnd_Inputbox::tr(sources::kWordCountPrompt.data()),
              u"Enter the number of words to generate:"_s);

    const help::GuideWindow guide(help::GuideLanguage::English, QSize(800, 600));
    EXPECT_EQ(guide.windowTitle(), u"Ombrelis Guide"_s);
}

// Records every message shown, declines every choice, and ignores URLs and the wait cursor, so
// only the messages are checked.
class RecordingUi final : public about::UpdateUi
{
public:
    std::vector<QString> messages;

    void ShowMessage(const QString& text) override { messages.push_back(text); }
    bool AskChoice(const about::UpdateChoice&) override { return false; }
    void OpenUrl(const QUrl&) override {}
    void SetWaitCursor(bool) override {}
};

TEST_F(InEnglish, UpdateCheckFailure)
{
    // A port nothing listens on any more: the connection is refused at once.
    QTcpServer probe;
    // Port 0 lets the system pick a free port, which the URL takes before the server closes.
    ASSERT_TRUE(probe.listen(QHostAddress::LocalHost, 0));
    QUrl address(u"http://127.0.0.1/version.txt"_s);
    address.setPort(probe.serverPort());
    probe.close();
    RecordingUi ui;

    // The failed check must show exactly one message: the refusal, in English.
    about::UpdateCheck(ui, address, QUrl(u"https://example.test/"_s)).Run(1, 2, 0);

    EXPECT_EQ(
        ui.messages,
        std::vector<QString>{u"Unable to check for updates: the server refused the connection."_s});
}

// The inspector's counts: English grouping in English, none in French.
struct NumbersRow
{
    const char* name;
    InterfaceLanguage language;
    QString summary;
    QString count;
};

class InspectorNumbers : public ::testing::TestWithParam<NumbersRow>
{
};

TEST_P(InspectorNumbers, FollowTheLanguage)
{
    const NumbersRow& row = GetParam();
    // Installs the row's language for this test only.
    const i18n::Translators translators(row.language);
    // 1234 soft hyphens between two letters. A count above 999 is needed for a thousands separator
    // to appear: "1,234" in English and none in French.
    const inspectorwindow::InspectorWindow window(u"a"_s + QString(1234, QChar(0x00AD)) + u"b"_s);

    const int softHyphen = static_cast<int>(inspector::Index(inspector::Kind::SoftHyphen));
    // Column 1 of a kind's row holds its count, formatted in the installed language.
    EXPECT_EQ(window.KindsTable()->item(softHyphen, 1)->text(), row.count);
    EXPECT_EQ(window.Summary()->text(), row.summary);
}

INSTANTIATE_TEST_SUITE_P(
    Languages, InspectorNumbers,
    ::testing::Values(NumbersRow{"French", InterfaceLanguage::French,
                                 u"1234 caractère(s) invisible(s), 0 message(s) caché(s)."_s,
                                 u"1234"_s},
                      NumbersRow{"English", InterfaceLanguage::English,
                                 u"1,234 invisible character(s), 0 hidden message(s)."_s,
                                 u"1,234"_s}),
    RowName{});

} // namespace
} // namespace ombrelis
