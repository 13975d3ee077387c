/*
 * Drives the secure-erase window through scripted services. File, confirmation and message dialogs
 * answer from queues and record what they were asked. A probe passed to each erase pauses, fails
 * or alters the file at chosen passes, on the worker thread. ShredderFixture owns a temporary
 * folder, the services, the probe and the window, and records the progress dialog's method and
 * file texts when each erase starts. Tests cover layout and placement, the confirmation, the
 * messages shown for each outcome, cancelling mid-pass, progress texts and percentages, and
 * accessible names.
 */
#include "AccessibleNames.h"
#include "FileHelpers.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "TemporaryFolder.h"
#include "errors/FailureText.h"
#include "filetools/SecureErase.h"
#include "scripted/ScriptedServices.h"
#include "shredder/EraseProgressDialog.h"
#include "shredder/Wnd_SecureErase.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cerrno>
#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <functional>
#include <future>
#include <gtest/gtest.h>
#include <iterator>
#include <memory>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

using namespace Qt::StringLiterals;

namespace ombrelis::shredder {

using filetools::EraseMethod;
using filetools::EraseOptions;
using filetools::EraseProbe;
using filetools::EraseProgress;
using filetools::EraseStage;

namespace {

namespace fs = std::filesystem;
using errors::kEraseCancelledMessage;
using errors::kErasedMessage;
using errors::kOtherNamesMessage;

// Converts UTF-8 bytes with an explicit length, so the view need not be null-terminated.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Fault and pause points for the erases the window starts. Called on the
// worker thread.
class WindowProbe final : public EraseProbe
{
public:
    // Blocks the worker at the first write of pausePass until Resume is called, then reports
    // faultErrno as the write error for every write of faultPass. Any other write gets 0.
    int WriteFault(int pass, std::int64_t offset) override
    {
        if (pass == pausePass && offset == 0) {
            // Bounded, so that a broken test fails instead of hanging.
            m_resumed.wait_for(std::chrono::seconds(60));
        }
        return pass == faultPass ? faultErrno : 0;
    }

    // Flips the low bit of the byte at offset 10 once the chosen pass is done, so the file no
    // longer holds what that pass wrote. The outcome rows use it on a 5000-byte file, so offset 10
    // exists.
    void PassDone(int pass, const fs::path& file) override
    {
        if (pass == alterAfterPass) {
            // Something changes one byte on the disk before the read-back.
            const int fd = ::open(file.c_str(), O_RDWR | O_CLOEXEC);
            char byte = 0;
            if (::pread(fd, &byte, 1, 10) == 1) {
                byte = static_cast<char>(byte ^ 1);
                ::pwrite(fd, &byte, 1, 10);
            }
            ::close(fd);
        }
    }

    // A std::promise can be satisfied only once; each test gets a fresh probe through its fixture,
    // so each test may call this once.
    void Resume() { m_resume.set_value(); }

    int pausePass = 0;
    int faultPass = 0;
    int faultErrno = 0;
    int alterAfterPass = 0;

private:
    std::promise<void> m_resume;
    // Must be declared after m_resume, since its initialiser reads it. Sharing the future lets
    // wait_for be called at every paused write without using it up.
    std::shared_future<void> m_resumed = m_resume.get_future().share();
};

class ShredderFixture
{
protected:
    ShredderFixture()
    {
        // Every erase the window starts gets this probe through its options, so the probe's fields
        // set by a test reach the worker.
        m_window->SetEraseTuning([this](EraseOptions& options) { options.probe = &m_probe; });
        QObject::connect(m_window.get(), &Wnd_SecureErase::EraseStarted, m_window.get(), [this] {
            ++m_erasesStarted;
            // The texts are read at start because the window drops its progress dialog once the
            // erase ends, as Progress() being null in later checks shows.
            EraseProgressDialog* progress = m_window->Progress();
            m_progressMethod = progress != nullptr ? progress->MethodText()->text() : QString();
            m_progressFile = progress != nullptr ? progress->FileName()->text() : QString();
        });
        // The progress dialog, run as the dialog service runs it: shown, then
        // left to the user (`whileErasing`) until the erase has ended.
        m_scripted.dialogs.whileModal = [this](QDialog& dialog) {
            // Stands in for a modal run: the dialog is shown, the test's hook runs, and then the
            // call waits up to 60 seconds for the dialog to be accepted at the end of the erase.
            dialog.show();
            if (m_whileErasing) {
                m_whileErasing();
            }
            EXPECT_TRUE(
                QTest::qWaitFor([&dialog] { return dialog.result() == QDialog::Accepted; }, 60000));
        };
    }

    fs::path MakeFile(const std::string& name, const std::string& bytes) const
    {
        fs::path path = m_folder.Path() / name;
        // The temporary stream is closed at the end of the statement, so the file is complete when
        // the path is returned.
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }

    // The file dialog answers `path` and the confirmation `answer`; then the
    // picture button is pressed.
    void EraseThrough(const fs::path& path, int answer = Wnd_SecureErase::kAnswerDestroy)
    {
        m_scripted.dialogs.openAnswers.emplace_back(QString::fromStdString(path.string()));
        m_scripted.dialogs.choiceAnswers.push_back(answer);
        m_window->BevelButton1->click();
    }

    // A finished erase shows two messages in this order: the engine's own message, then the
    // window's message naming the path.
    std::vector<QString> Expected(std::string_view engineMessage, const fs::path& path) const
    {
        return {Text(engineMessage),
                Wnd_SecureErase::ProcessedMessage(QString::fromStdString(path.string()))};
    }

    // Declaration order matters: the window is built from m_scripted.Bundle() and points its
    // erases at m_probe, so both are declared before it and destroyed after it.
    TemporaryFolder m_folder{"ombrelis-shredder"};
    platform::scripted::ScriptedServices m_scripted;
    WindowProbe m_probe;
    std::unique_ptr<Wnd_SecureErase> m_window =
        std::make_unique<Wnd_SecureErase>(m_scripted.Bundle());
    int m_erasesStarted = 0;
    QString m_progressMethod;
    QString m_progressFile;
    std::function<void()> m_whileErasing;
};

// ---- The window as it opens ------------------------------------------------

class ShredderWindowTest : public ShredderFixture, public ::testing::Test
{
};

// Equal minimum and maximum sizes make the 420 by 162 window fixed.
TEST_F(ShredderWindowTest, HasItsSizeTitleAndOnlyACloseButton)
{
    EXPECT_EQ(m_window->size(), QSize(420, 162));
    EXPECT_EQ(m_window->minimumSize(), m_window->maximumSize());
    EXPECT_EQ(m_window->windowTitle(), u"Broyeur de fichiers"_s);
    const Qt::WindowFlags flags = m_window->windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::CustomizeWindowHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));
}

struct ScreenRow
{
    const char* name;
    QSize screen;
    QPoint position;
};

class ShredderPlacementTest : public ShredderFixture, public ::testing::TestWithParam<ScreenRow>
{
};

TEST_P(ShredderPlacementTest, IsCentredOnTheMainScreen)
{
    m_scripted.system.screenSize = GetParam().screen;
    // A second window is built because the fixture's window was placed before screenSize was
    // changed.
    const Wnd_SecureErase placed(m_scripted.Bundle());
    EXPECT_EQ(placed.pos(), GetParam().position);
}

// Centring subtracts the window size from the screen and halves it: (1440 − 420) / 2 = 510 and
// (900 − 162) / 2 = 369; FullHd gives 750, 459 and Small 190, 219.
INSTANTIATE_TEST_SUITE_P(Screens, ShredderPlacementTest,
                         ::testing::Values(ScreenRow{"Laptop", {1440, 900}, {510, 369}},
                                           ScreenRow{"FullHd", {1920, 1080}, {750, 459}},
                                           ScreenRow{"Small", {800, 600}, {190, 219}}),
                         RowName());

TEST_F(ShredderWindowTest, ControlsSitWhereTheyBelong)
{
    EXPECT_EQ(m_window->BevelButton1->geometry(), QRect(20, 10, 136, 142));
    EXPECT_EQ(m_window->Label1->geometry(), QRect(184, 13, 198, 52));
    EXPECT_EQ(m_window->RadioGroup1->geometry(), QRect(184, 59, 216, 75));
    EXPECT_EQ(m_window->Label1->text(),
              u"Cliquez sur l'icône pour nettoyer un fichier définitivement."_s);
    EXPECT_TRUE(m_window->Label1->wordWrap());
}

TEST_F(ShredderWindowTest, ThePictureButtonShowsTheShredderAndNoCaption)
{
    const QPixmap picture = Wnd_SecureErase::officepaperdocumentcuteshredder_128();
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), QSize(128, 128));
    EXPECT_TRUE(m_window->BevelButton1->text().isEmpty());
    EXPECT_FALSE(m_window->BevelButton1->icon().isNull());
    EXPECT_EQ(m_window->BevelButton1->iconSize(), QSize(128, 128));
}

TEST_F(ShredderWindowTest, TheRadioGroupListsTheMethodsAndStartsAtTheFirst)
{
    const QList<QRadioButton*> items = m_window->RadioGroup1->findChildren<QRadioButton*>();
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items.at(0)->text(), u"Effacement sécurisé (1 passe)"_s);
    EXPECT_EQ(items.at(1)->text(), u"DoD 5220.22-M (7 passes)"_s);
    EXPECT_EQ(items.at(2)->text(), u"Bruce Schneier (7 passes)"_s);
    EXPECT_EQ(m_window->SelectedIndex(), 0);
    EXPECT_TRUE(items.at(0)->isChecked());

    items.at(2)->click();
    EXPECT_EQ(m_window->SelectedIndex(), 2);
    // Radio index 2 maps to the Schneier method through MethodAt.
    EXPECT_EQ(Wnd_SecureErase::MethodAt(m_window->SelectedIndex()), EraseMethod::Schneier);
}

TEST_F(ShredderWindowTest, CancellingTheFileDialogShowsOnlyItsMessage)
{
    const fs::path file = MakeFile("garde.txt", "à garder");
    // std::nullopt stands for the file dialog being cancelled: only the message follows, with no
    // confirmation and no erase.
    m_scripted.dialogs.openAnswers.emplace_back(std::nullopt);

    m_window->BevelButton1->click();

    EXPECT_EQ(m_scripted.dialogs.messages, std::vector<QString>{u"Aucun fichier sélectionné."_s});
    ASSERT_EQ(m_scripted.dialogs.openRequests.size(), 1u);
    EXPECT_EQ(m_scripted.dialogs.openRequests.front().title, u"Choisir le fichier à détruire"_s);
    EXPECT_EQ(m_scripted.dialogs.openRequests.front().acceptCaption, u"Choisir"_s);
    EXPECT_TRUE(m_scripted.dialogs.openRequests.front().filters.isEmpty());
    EXPECT_TRUE(m_scripted.dialogs.choices.empty());
    EXPECT_EQ(m_erasesStarted, 0);
    EXPECT_EQ(ReadFile(file), "à garder");
}

// ---- The confirmation ------------------------------------------------------

TEST_F(ShredderWindowTest, AsksBeforeDestroyingNamingTheFileWithCancelByDefault)
{
    const fs::path file = MakeFile("lettre d'amour.txt", "à garder");

    EraseThrough(file, Wnd_SecureErase::kAnswerCancel);

    ASSERT_EQ(m_scripted.dialogs.choices.size(), 1u);
    const platform::MessageDialogRequest& asked = m_scripted.dialogs.choices.front();
    EXPECT_EQ(asked.message, u"Détruire définitivement « lettre d'amour.txt » ? Cette opération "
                             u"est irréversible."_s);
    EXPECT_EQ(asked.buttonCaptions, (QStringList{u"Détruire"_s, u"Annuler"_s}));
    // Both the default and the cancel button are "Annuler", so pressing Enter or Escape keeps the
    // file.
    EXPECT_EQ(asked.buttonCaptions.at(asked.defaultButton), u"Annuler"_s);
    EXPECT_EQ(asked.buttonCaptions.at(asked.cancelButton), u"Annuler"_s);
    // "Annuler": nothing more is said and the file is untouched.
    EXPECT_TRUE(m_scripted.dialogs.messages.empty());
    EXPECT_EQ(m_erasesStarted, 0);
    EXPECT_EQ(ReadFile(file), "à garder");
}

TEST_F(ShredderWindowTest, DestroyingAfterTheConfirmationShowsTheFileInTheProgress)
{
    const fs::path file = MakeFile("brouillon.txt", "à détruire");

    EraseThrough(file, Wnd_SecureErase::kAnswerDestroy);

    EXPECT_EQ(m_scripted.dialogs.choices.size(), 1u);
    EXPECT_EQ(m_scripted.dialogs.messages, Expected(kErasedMessage, file));
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(m_progressFile, u"Fichier : brouillon.txt"_s);
    // The progress dialog is the one window run modally during the erase.
    EXPECT_EQ(m_scripted.dialogs.modalWindows, std::vector<QString>{u"EraseProgressDialog"_s});
}

TEST_F(ShredderWindowTest, TheWindowStaysReadyForTheNextFile)
{
    const fs::path first = MakeFile("un.txt", "premier");
    const fs::path second = MakeFile("deux.txt", "second");

    EraseThrough(first);
    // The second erase uses index 1, so m_progressMethod, overwritten at each start, ends with the
    // DoD label.
    m_window->SetSelectedIndex(1);
    EraseThrough(second);

    std::vector<QString> expected = Expected(kErasedMessage, first);
    const std::vector<QString> then = Expected(kErasedMessage, second);
    expected.insert(expected.end(), then.begin(), then.end());
    EXPECT_EQ(m_scripted.dialogs.messages, expected);
    EXPECT_FALSE(fs::exists(first));
    EXPECT_FALSE(fs::exists(second));
    EXPECT_EQ(m_progressMethod, u"DoD 5220.22-M (7 passes)"_s);
    EXPECT_EQ(m_window->Progress(), nullptr);
}

// ---- What the user is told, in order, for each outcome --------------------

enum class Subject
{
    // What Prepare puts at the erased path; the last two also set the probe before making an
    // ordinary file.
    File,
    Missing,
    Folder,
    Fifo,
    HardLinked,
    AlteredBeforeReadBack,
    FailingDisk,
};

// index selects the radio method, engineMessage is the first expected message, and remains says
// whether the path still exists afterwards.
struct OutcomeRow
{
    const char* name;
    int index;
    Subject subject;
    std::string engineMessage;
    bool remains;
};

class ShredderOutcomeTest : public ShredderFixture, public ::testing::TestWithParam<OutcomeRow>
{
protected:
    // Missing returns a path that is never created. HardLinked gives a.txt a second name, b.txt.
    // AlteredBeforeReadBack and FailingDisk break out of the switch to the 5000-byte file below,
    // after arming the probe.
    fs::path Prepare(Subject subject)
    {
        switch (subject) {
        case Subject::Missing:
            return m_folder.Path() / "absent.txt";
        case Subject::Folder: {
            fs::path path = m_folder.Path() / "dossier";
            fs::create_directory(path);
            return path;
        }
        case Subject::Fifo: {
            fs::path path = m_folder.Path() / "tube";
            EXPECT_EQ(::mkfifo(path.c_str(), 0600), 0);
            return path;
        }
        case Subject::HardLinked: {
            fs::path path = MakeFile("a.txt", "S\n");
            fs::create_hard_link(path, m_folder.Path() / "b.txt");
            return path;
        }
        case Subject::AlteredBeforeReadBack:
            // With DoD's seven passes, pass 7 is the last one, so the byte changes just before the
            // read-back.
            m_probe.alterAfterPass = 7;
            break;
        case Subject::FailingDisk:
            // Every write in pass 2 fails with EIO.
            m_probe.faultPass = 2;
            m_probe.faultErrno = EIO;
            break;
        case Subject::File:
            break;
        }
        return MakeFile("victime.bin", std::string(5000, 'v'));
    }
};

TEST_P(ShredderOutcomeTest, TheEngineMessageComesFirstThenTheWindowsOwn)
{
    const OutcomeRow& row = GetParam();
    const fs::path path = Prepare(row.subject);
    m_window->SetSelectedIndex(row.index);

    EraseThrough(path);

    // "@" in a row's message stands for the file's path.
    const QString engineMessage =
        Text(row.engineMessage).replace(u'@', QString::fromStdString(path.string()));
    EXPECT_EQ(m_scripted.dialogs.messages,
              (std::vector<QString>{engineMessage, Wnd_SecureErase::ProcessedMessage(
                                                       QString::fromStdString(path.string()))}));
    // symlink_status checks the path itself without following it, so a FIFO or folder left in
    // place still counts as remaining.
    EXPECT_EQ(fs::exists(fs::symlink_status(path)), row.remains);
    EXPECT_EQ(m_erasesStarted, 1);
    EXPECT_EQ(m_progressMethod, MethodLabel(Wnd_SecureErase::MethodAt(row.index)));
    EXPECT_EQ(m_window->Progress(), nullptr);
}

// The refusal rows append the kind of item to this shared prefix.
const std::string kNotRegular("Seul un fichier ordinaire peut être effacé ; cet élément est ");

// The missing-file message differs for each method. Only rows where the erase completes leave
// nothing behind; refusals, a failed read-back and a write error keep the path.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ShredderOutcomeTest,
    ::testing::Values(
        OutcomeRow{"OnePassErases", 0, Subject::File, std::string(kErasedMessage), false},
        OutcomeRow{"DoDErases", 1, Subject::File, std::string(kErasedMessage), false},
        OutcomeRow{"SchneierErases", 2, Subject::File, std::string(kErasedMessage), false},
        OutcomeRow{"OnePassMissingFile", 0, Subject::Missing, "Fichier non trouvé.", false},
        OutcomeRow{"DoDMissingFile", 1, Subject::Missing, "Fichier introuvable.", false},
        OutcomeRow{"SchneierMissingFile", 2, Subject::Missing, "Le fichier spécifié n'existe pas.",
                   false},
        OutcomeRow{"DoDVerificationFails", 1, Subject::AlteredBeforeReadBack,
                   "Échec de la vérification après l'écrasement.", true},
        OutcomeRow{"OnePassRefusesAFolder", 0, Subject::Folder, kNotRegular + "un dossier.", true},
        OutcomeRow{"SchneierRefusesAFifo", 2, Subject::Fifo, kNotRegular + "un tube nommé.", true},
        OutcomeRow{"OnePassRefusesAFileWithOtherNames", 0, Subject::HardLinked,
                   std::string(kOtherNamesMessage), true},
        OutcomeRow{"DoDWriteError", 1, Subject::FailingDisk,
                   "Une erreur est survenue : erreur d'entrée-sortie sur le disque de « @ ».",
                   true}),
    RowName());

// ---- Progress and cancel ----------------------------------------------------

enum class CancelGesture
{
    AnnulerButton,
    EscapeKey,
    CloseRequest,
};

struct CancelRow
{
    const char* name;
    CancelGesture gesture;
};

class ShredderCancelTest : public ShredderFixture, public ::testing::TestWithParam<CancelRow>
{
};

TEST_P(ShredderCancelTest, StopsAfterTheCurrentBlockAndKeepsTheFile)
{
    // Four blocks of the engine; the erase waits at the start of pass 2 until
    // the gesture has been made, while the user interface keeps running.
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    // Three full 1 MiB blocks plus 17 bytes, so each pass writes four blocks, the last one short.
    constexpr std::size_t kLength = 3 * kBlock + 17;
    const fs::path path = MakeFile("gros.bin", std::string(kLength, 'v'));
    m_window->SetSelectedIndex(1);
    // The worker waits at the first write of pass 2, offset 0, until the hook below calls Resume.
    m_probe.pausePass = 2;

    bool modal = false;
    bool reachedPassTwo = false;
    QString cancelCaption;
    QString afterGesture;
    // Runs while the progress dialog is up. It waits for the stage to read pass 2, makes the
    // gesture, notes the stage text, and only then resumes the worker, so the cancel is already
    // requested when pass 2 writes its first block. Resume is called even without a dialog, so the
    // worker never waits out its 60 seconds.
    m_whileErasing = [&] {
        EraseProgressDialog* progress = m_window->Progress();
        if (progress != nullptr) {
            // Modal to the shredder window only: the main window stays usable.
            modal = progress->isVisible() && progress->windowModality() == Qt::WindowModal &&
                    progress->parentWidget() == m_window.get();
            cancelCaption = progress->CancelButton()->text();
            reachedPassTwo = QTest::qWaitFor(
                [&] { return progress->Stage()->text() == u"Passe 2 sur 7"_s; }, 30000);
            switch (GetParam().gesture) {
            case CancelGesture::AnnulerButton:
                QTest::mouseClick(progress->CancelButton(), Qt::LeftButton);
                break;
            case CancelGesture::EscapeKey:
                QTest::keyClick(progress, Qt::Key_Escape);
                break;
            case CancelGesture::CloseRequest:
                progress->close();
                break;
            }
            // Read right after the gesture: the stage already shows the cancelling text while the
            // worker is still paused.
            afterGesture = progress->Stage()->text();
            EXPECT_TRUE(progress->isVisible()) << "the dialog waits for the erase to stop";
        }
        m_probe.Resume();
    };

    EraseThrough(path);

    EXPECT_TRUE(modal);
    EXPECT_TRUE(reachedPassTwo);
    EXPECT_EQ(cancelCaption, u"Annuler"_s);
    EXPECT_EQ(afterGesture, EraseProgressDialog::kCancellingText);
    // The file was not processed: only the engine's message is shown.
    EXPECT_EQ(m_scripted.dialogs.messages, std::vector<QString>{Text(kEraseCancelledMessage)});
    ASSERT_TRUE(fs::exists(path));
    // Pass 1 (00) went over everything, pass 2 (FF) over its first block only.
    const std::string bytes = ReadFile(path);
    ASSERT_EQ(bytes.size(), kLength);
    // Pass 2's 0xFF covers exactly the first block; the next check finds only pass 1's zeros from
    // kBlock to the end.
    EXPECT_EQ(bytes.find_first_not_of('\xFF'), kBlock);
    EXPECT_EQ(bytes.find_first_not_of('\0', kBlock), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(Gestures, ShredderCancelTest,
                         ::testing::Values(CancelRow{"AnnulerButton", CancelGesture::AnnulerButton},
                                           CancelRow{"EscapeKey", CancelGesture::EscapeKey},
                                           CancelRow{"CloseRequest", CancelGesture::CloseRequest}),
                         RowName());

// ---- The progress dialog's texts --------------------------------------------

struct StageRow
{
    const char* name;
    // method, stage, step, passCount, then a fraction that runs from 0.0 to 1.0 in these rows.
    EraseProgress progress;
    QString stage;
    int percent; // of the stage
    int overall; // of the whole erase, as the bar shows it
};

class StageTextTest : public ::testing::TestWithParam<StageRow>
{
};

// Stage percent is the fraction rounded down, so 0.429 gives 42. The overall percent treats DoD
// and Schneier as eight equal parts and also rounds down: the third pass at 0.429 gives (2 +
// 0.429) / 8 = 30%, the read-back at half way gives (7 + 0.5) / 8 = 93%, and Schneier after pass 7
// gives 7 / 8 = 87%. The Schneier renaming row shows step 12 in its text while the bar reads 100.
TEST_P(StageTextTest, NamesTheStageAndTheWholeErasesPercentage)
{
    const StageRow& row = GetParam();
    EXPECT_EQ(StageText(row.progress), row.stage);
    EXPECT_EQ(StagePercent(row.progress), row.percent);
    EXPECT_EQ(OverallPercent(row.progress), row.overall);

    // The dialog must show the same texts and bar value as the free functions, with the bar text
    // being the number followed by " %".
    EraseProgressDialog dialog(row.progress.method, u"notes.txt"_s);
    dialog.ShowProgress(row.progress);
    EXPECT_EQ(dialog.FileName()->text(), u"Fichier : notes.txt"_s);
    EXPECT_EQ(dialog.MethodText()->text(), MethodLabel(row.progress.method));
    EXPECT_EQ(dialog.Stage()->text(), row.stage);
    EXPECT_EQ(dialog.Bar()->value(), row.overall);
    EXPECT_EQ(dialog.Bar()->text(), QString::number(row.overall) + u" %"_s);
}

// Seven passes and the read-back (DoD) or the renames (Schneier) are eight
// equal parts of the whole.
INSTANTIATE_TEST_SUITE_P(
    Stages, StageTextTest,
    ::testing::Values(StageRow{"OnePassStart",
                               {EraseMethod::OnePass, EraseStage::Overwriting, 1, 1, 0.0},
                               u"Passe 1 sur 1"_s,
                               0,
                               0},
                      StageRow{"OnePassHalfWay",
                               {EraseMethod::OnePass, EraseStage::Overwriting, 1, 1, 0.5},
                               u"Passe 1 sur 1"_s,
                               50,
                               50},
                      StageRow{"DoDThirdPass",
                               {EraseMethod::DoD, EraseStage::Overwriting, 3, 7, 0.429},
                               u"Passe 3 sur 7"_s,
                               42,
                               30},
                      StageRow{"DoDReadBack",
                               {EraseMethod::DoD, EraseStage::Verifying, 0, 7, 0.5},
                               u"Vérification"_s,
                               50,
                               93},
                      StageRow{"SchneierLastPassDone",
                               {EraseMethod::Schneier, EraseStage::Overwriting, 7, 7, 1.0},
                               u"Passe 7 sur 7"_s,
                               100,
                               87},
                      StageRow{"SchneierRenaming",
                               {EraseMethod::Schneier, EraseStage::Renaming, 12, 7, 1.0},
                               u"Renommage 12 sur 31"_s,
                               100,
                               100}),
    RowName());

// --- Accessibility ----------------------------------------------------------------

TEST(ShredderAccessibility, EveryControlAScreenReaderReachesHasItsOwnName)
{
    platform::scripted::ScriptedServices scripted;
    // Uses its own services and window rather than the fixture, so nothing set up by a fixture
    // affects the names checked.
    const Wnd_SecureErase window(scripted.Bundle());
    EXPECT_EQ(accessibility::UnnamedWidgets(window), QStringList());
    EXPECT_EQ(accessibility::RepeatedNames(window), QStringList());
    EXPECT_EQ(window.accessibleName(), u"Broyeur de fichiers"_s);
    EXPECT_EQ(window.RadioGroup1->accessibleName(), u"Méthode d'effacement"_s);
    EXPECT_FALSE(window.BevelButton1->accessibleName().isEmpty());
    EXPECT_FALSE(window.BevelButton1->accessibleDescription().isEmpty());
    // The picture button has no caption: its name is all a screen reader says.
    EXPECT_TRUE(window.BevelButton1->text().isEmpty());
    QStringList methods;
    for (const QRadioButton* item : window.RadioGroup1->findChildren<QRadioButton*>()) {
        methods << item->accessibleName();
    }
    EXPECT_EQ(methods,
              QStringList({u"Effacement sécurisé (1 passe)"_s, u"DoD 5220.22-M (7 passes)"_s,
                           u"Bruce Schneier (7 passes)"_s}));
}

TEST(ShredderAccessibility, TheProgressDialogNamesItsControlsAndReadsTheStage)
{
    EraseProgressDialog progress(EraseMethod::DoD, u"lettre.txt"_s);
    EXPECT_EQ(accessibility::UnnamedWidgets(progress), QStringList());
    EXPECT_EQ(accessibility::RepeatedNames(progress), QStringList());
    EXPECT_EQ(progress.accessibleName(), u"Effacement en cours"_s);
    EXPECT_EQ(progress.MethodText()->accessibleName(),
              u"Méthode d'effacement : DoD 5220.22-M (7 passes)"_s);
    EXPECT_EQ(progress.CancelButton()->accessibleName(), u"Annuler"_s);
    EXPECT_EQ(progress.FileName()->accessibleName(), u"Fichier : lettre.txt"_s);
    EXPECT_FALSE(progress.Bar()->accessibleName().isEmpty());

    // Starts from a default-constructed progress and sets only the fields the stage text needs.
    EraseProgress step;
    step.method = EraseMethod::DoD;
    step.stage = EraseStage::Overwriting;
    step.step = 3;
    step.passCount = 7;
    progress.ShowProgress(step);
    EXPECT_EQ(progress.Stage()->accessibleName(), u"Étape : Passe 3 sur 7"_s);
    // After cancel, the stage's accessible name keeps the "Étape : " prefix but switches to the
    // cancelling text.
    progress.CancelButton()->click();
    EXPECT_EQ(progress.Stage()->accessibleName(),
              u"Étape : "_s + EraseProgressDialog::kCancellingText);
}

} // namespace
} // namespace ombrelis::shredder
