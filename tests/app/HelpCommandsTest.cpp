/*
 * Drives the help and option commands of a started application through its menu items and checks
 * what reaches the scripted services: speech requests, messages, modal windows, opened URLs and
 * cursors. Modal dialogs are read or clicked through the dialogs' whileModal hook while they are
 * open. Parameterised rows cover a missing browser and the update check, whose version file is
 * served by a local HTTP server or sought on a closed port. The update adapter is also tested
 * alone over its own scripted services.
 */
#include "app/HelpCommands.h"

#include "AppFixture.h"
#include "LocalHttpServer.h"
#include "QtPrinters.h"
#include "RowName.h"
#include "about/AboutBox.h"
#include "about/MakerSite.h"
#include "about/VersionText.h"
#include "app/App.h"
#include "app/MainMenuBar.h"
#include "app/ServicesUpdateUi.h"
#include "help/GuideWindow.h"
#include "mainwindow/SpyMode.h"
#include "mainwindow/TextArea.h"
#include "mainwindow/Window1.h"
#include "scripted/ScriptedServices.h"

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QTextBrowser>
#include <gtest/gtest.h>
#include <optional>

using namespace Qt::StringLiterals;
using namespace std::chrono_literals;

namespace ombrelis::app {
namespace {

using mainwindow::Window1;

// Adds nothing to AppFixture; it gives these tests a suite name and a base for the parameterised
// suites below.
class HelpCommandsTest : public AppFixture
{
};

// --- Speaking through the menu ----------------------------------------------------------

TEST_F(HelpCommandsTest, TheVocalMessageItemSpeaksTheAreaOrTheCacheInSpyMode)
{
    m_window->TextAreaSecret()->SetText(u"visible"_s);
    // The first request speaks the secret area. The cache is filled after spy mode is on, and the
    // second request must carry it instead of the area's text.
    Choose(u"MenuItemVocalMsg"_s);
    Choose(u"MenuItemSpyMode"_s);
    m_window->Spy().messageCache = u"caché"_s;
    Choose(u"MenuItemVocalMsg"_s);

    ASSERT_EQ(m_scripted.speech.requests.size(), 2U);
    EXPECT_EQ(m_scripted.speech.requests[0].text, u"visible"_s);
    EXPECT_EQ(m_scripted.speech.requests[1].text, u"caché"_s);
}

TEST_F(HelpCommandsTest, TheVocalMessageItemWithNothingToSay)
{
    // With every area empty no speech is requested, and a single French message says so.
    Choose(u"MenuItemVocalMsg"_s);
    EXPECT_TRUE(m_scripted.speech.requests.empty());
    EXPECT_EQ(m_scripted.dialogs.messages, std::vector<QString>{u"Je n'ai rien à dire !"_s});
}

TEST_F(HelpCommandsTest, VoiceItemsOfTheRealBarShowTheChoice)
{
    QAction* sandy = m_app.MenuBar()->Item(u"mnuFemmeSandy"_s);
    QAction* thomas = m_app.MenuBar()->Item(u"mnuHommeThomas"_s);
    EXPECT_TRUE(thomas->isChecked());
    // Thomas and Sandy sit in different submenus, yet checking one unchecks the other.
    Choose(u"mnuFemmeSandy"_s);
    EXPECT_TRUE(sandy->isChecked());
    EXPECT_FALSE(thomas->isChecked());
    // Choosing the checked item again leaves its check mark on.
    Choose(u"mnuFemmeSandy"_s);
    EXPECT_TRUE(sandy->isChecked());
}

// --- About and donation --------------------------------------------------------------

struct AboutContent
{
    QString title;
    QString version;
    QString link;
    QString copyright;
    bool modal = false;
    // Defaulted comparison, so the two snapshots are compared field by field.
    bool operator==(const AboutContent&) const = default;
};

TEST_F(HelpCommandsTest, AboutOpensOneModalBoxWithTheSameContentEachTime)
{
    std::vector<AboutContent> seen;
    m_scripted.dialogs.whileModal = [&](QDialog& dialog) {
        // A reference dynamic_cast throws if any other dialog becomes modal here.
        auto& box = dynamic_cast<about::AboutBox&>(dialog);
        seen.push_back({box.lb_Title->text(), box.lb_Version->text(), box.lb_url->text(),
                        box.lb_Copyright->text(), box.isModal()});
        // While the box is open, OpenAboutBox returns it. The command run again from inside still
        // reports handled, yet modalWindows ends with only two boxes for the two choices.
        EXPECT_EQ(m_app.Help().OpenAboutBox(), &box);
        // Asked again while it is open: no second box.
        EXPECT_TRUE(m_app.RunCommand(u"mnuAbout"_s));
    };

    Choose(u"mnuAbout"_s);
    // Between the choices no box is open, so the second choice builds a new one that must show the
    // same content.
    EXPECT_EQ(m_app.Help().OpenAboutBox(), nullptr);
    Choose(u"mnuAbout"_s);

    EXPECT_EQ(m_scripted.dialogs.modalWindows,
              (std::vector<QString>{u"AboutBox"_s, u"AboutBox"_s}));
    ASSERT_EQ(seen.size(), 2U);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0].title, u"Ombrelis"_s);
    EXPECT_EQ(seen[0].version, u"Version "_s + App::Version());
    EXPECT_TRUE(m_scripted.urls.opened.empty());
}

TEST_F(HelpCommandsTest, TheAboutLinkOpensTheSiteThroughTheServices)
{
    m_scripted.dialogs.whileModal = [](QDialog& dialog) {
        QTest::mouseClick(dynamic_cast<about::AboutBox&>(dialog).lb_url, Qt::LeftButton);
    };
    Choose(u"mnuAbout"_s);
    // Clicking the box's link goes through the scripted URL service, which records the maker's
    // home page and nothing else.
    EXPECT_EQ(m_scripted.urls.opened, std::vector<QUrl>{about::MakerHomePage()});
}

TEST_F(HelpCommandsTest, DonationOpensTheDonationPageWithoutAnyWindow)
{
    // Counts the visible top-level windows before and after, so the donation can be shown to open
    // none.
    const auto visibleWindows = [] {
        int count = 0;
        for (const QWidget* widget : QApplication::topLevelWidgets()) {
            count += widget->isVisible() && widget->isWindow() ? 1 : 0;
        }
        return count;
    };
    const int before = visibleWindows();
    Choose(u"mnuDonate"_s);
    EXPECT_EQ(m_scripted.urls.opened, std::vector<QUrl>{about::DonationPage()});
    EXPECT_EQ(visibleWindows(), before);
    // No modal box and no message either: the page opening succeeded silently.
    EXPECT_TRUE(m_scripted.dialogs.modalWindows.empty());
    EXPECT_TRUE(m_scripted.dialogs.messages.empty());
}

TEST_F(HelpCommandsTest, TheAboutBoxIsCentredOnTheMainScreenTheServicesReport)
{
    m_scripted.system.screenSize = QSize(1366, 768);
    QPoint placed;
    m_scripted.dialogs.whileModal = [&](QDialog& dialog) { placed = dialog.pos(); };
    Choose(u"mnuAbout"_s);
    // With a 1366 by 768 screen reported, the box must land at (538, 261).
    EXPECT_EQ(placed, QPoint((1366 - 290) / 2, (768 - 245) / 2));
}

// Without a web browser each link says so, and nothing else happens.
struct NoBrowserRow
{
    const char* name;
    QString command;
    bool throughTheAboutBox;

    // Prints only the row's name when gtest shows a parameter.
    friend void PrintTo(const NoBrowserRow& row, std::ostream* out) { *out << row.name; }
};

class NoBrowser : public HelpCommandsTest, public ::testing::WithParamInterface<NoBrowserRow>
{
};

TEST_P(NoBrowser, SaysTheBrowserCouldNotBeOpened)
{
    m_scripted.urls.succeed = false;
    // The about row reaches the link by clicking it inside the box, while the donation row opens
    // the page directly. Either way exactly one URL is attempted and one French message follows.
    if (GetParam().throughTheAboutBox) {
        m_scripted.dialogs.whileModal = [](QDialog& dialog) {
            QTest::mouseClick(dynamic_cast<about::AboutBox&>(dialog).lb_url, Qt::LeftButton);
        };
    }
    Choose(GetParam().command);
    EXPECT_EQ(m_scripted.urls.opened.size(), 1U);
    EXPECT_EQ(m_scripted.dialogs.messages,
              std::vector<QString>{u"Impossible d'ouvrir le navigateur web."_s});
}

INSTANTIATE_TEST_SUITE_P(Links, NoBrowser,
                         ::testing::Values(NoBrowserRow{"DonationPage", u"mnuDonate"_s, false},
                                           NoBrowserRow{"MakersSite", u"mnuAbout"_s, true}),
                         RowName{});

// --- The update check through the application's services ------------------------------

QString Current()
{
    // The running application's own version, formatted by VersionText; it is the body of the Same
    // row and part of the expected explanation.
    return about::VersionText(App::MajorVersion, App::MinorVersion, App::BugVersion);
}

struct UpdateRow
{
    const char* name;
    std::optional<QByteArray> body; // nothing: no server listens
    std::optional<int> answer;      // the dialog's button, when it is asked
    // Whether the served version is newer than Current, in which case the choice dialog is
    // expected.
    bool newer;
    // Whether the answer must lead to the maker's home page being opened.
    bool opensSite;
};

class UpdateThroughTheMenu : public HelpCommandsTest,
                             public ::testing::WithParamInterface<UpdateRow>
{
};

TEST_P(UpdateThroughTheMenu, TellsTheUserThroughTheServices)
{
    const UpdateRow& row = GetParam();
    // With a body, a local server answers 200 with it; without one, the address points at a closed
    // port so the request fails. The server lives until the test ends.
    std::optional<LocalHttpServer> server;
    QUrl address;
    if (row.body) {
        server.emplace(LocalHttpServer::Reply{200, *row.body, true});
        address = server->Address(u"/auto-update/olis/version.txt"_s);
    } else {
        address = QUrl(u"http://127.0.0.1:%1/version.txt"_s.arg(LocalHttpServer::ClosedPort()));
    }
    // The request is given a five-second limit.
    m_app.Help().SetUpdateSource(address, 5s);
    if (row.answer) {
        // Queued before choosing, so the choice dialog receives this button index.
        m_scripted.dialogs.choiceAnswers.push_back(*row.answer);
    }

    Choose(u"mnuCheckUpdate"_s);

    // The wait cursor must be popped on every path, success or failure.
    EXPECT_TRUE(m_scripted.cursors.applicationStack.empty());
    if (row.newer) {
        // The served text trimmed: with MajorVersion 1, NewerBody serves "2.0.0\n" and remote is
        // "2.0.0". It must appear both as a message and in the question.
        const QString remote = QString::fromUtf8(row.body->trimmed());
        EXPECT_EQ(m_scripted.dialogs.messages, std::vector<QString>{remote});
        ASSERT_EQ(m_scripted.dialogs.choices.size(), 1U);
        const platform::MessageDialogRequest& asked = m_scripted.dialogs.choices[0];
        EXPECT_EQ(asked.message, u"Une version plus récente ("_s + remote + u") est disponible."_s);
        EXPECT_EQ(asked.explanation,
                  u"Vous utilisez actuellement la version "_s + Current() + u'.');
        EXPECT_EQ(asked.buttonCaptions, (QStringList{u"Télécharger"_s, u"Annuler"_s}));
        EXPECT_EQ(asked.defaultButton, 0);
        EXPECT_EQ(asked.cancelButton, 1);
    } else {
        EXPECT_TRUE(m_scripted.dialogs.choices.empty());
        ASSERT_EQ(m_scripted.dialogs.messages.size(), 1U);
        if (row.body) {
            EXPECT_EQ(m_scripted.dialogs.messages[0], u"Vous avez la dernière version à jour."_s);
        } else {
            EXPECT_TRUE(m_scripted.dialogs.messages[0].startsWith(
                u"Impossible de rechercher les mises à jour : "_s))
                << m_scripted.dialogs.messages[0].toStdString();
        }
    }
    // Only the answer 0, the download button, opens the home page; cancel and the other rows open
    // nothing.
    EXPECT_EQ(m_scripted.urls.opened,
              row.opensSite ? std::vector<QUrl>{about::MakerHomePage()} : std::vector<QUrl>{});
    // The application goes on: the window still answers its commands.
    EXPECT_TRUE(m_app.RunCommand(u"MenuItemCenter"_s));
}

QByteArray NewerBody()
{
    // One major version above the application's, with minor and bug zero and a trailing newline.
    return QByteArray::number(App::MajorVersion + 1) + ".0.0\n";
}

// Answers 0 and 1 are the default and cancel buttons checked above. Same serves Current() itself,
// and NoServer has no server at all.
INSTANTIATE_TEST_SUITE_P(
    App, UpdateThroughTheMenu,
    ::testing::Values(UpdateRow{"NewerAndDownload", NewerBody(), 0, true, true},
                      UpdateRow{"NewerAndCancel", NewerBody(), 1, true, false},
                      UpdateRow{"Same", Current().toUtf8(), std::nullopt, false, false},
                      UpdateRow{"NoServer", std::nullopt, std::nullopt, false, false}),
    RowName{});

// --- The adapter itself --------------------------------------------------------------------

TEST(ServicesUpdateUiTest, WaitCursorIsTheApplicationCursorAndIsRestored)
{
    platform::scripted::ScriptedServices scripted;
    ServicesUpdateUi ui(scripted.Bundle());
    // true pushes one Wait shape on the application cursor stack; false pops it, leaving the stack
    // empty.
    ui.SetWaitCursor(true);
    EXPECT_EQ(scripted.cursors.applicationStack,
              std::vector<platform::CursorShape>{platform::CursorShape::Wait});
    ui.SetWaitCursor(false);
    EXPECT_TRUE(scripted.cursors.applicationStack.empty());
}

TEST(ServicesUpdateUiTest, DismissingTheDialogCountsAsCancel)
{
    platform::scripted::ScriptedServices scripted;
    ServicesUpdateUi ui(scripted.Bundle());
    // Answers are used in order: 1, the cancel index, gives false, and then 0 gives true.
    scripted.dialogs.choiceAnswers = {1, 0};
    const about::UpdateChoice choice{u"m"_s, u"e"_s, u"Télécharger"_s};
    EXPECT_FALSE(ui.AskChoice(choice));
    EXPECT_TRUE(ui.AskChoice(choice));
}

} // namespace
} // namespace ombrelis::app

namespace ombrelis::app {
namespace {

// --- The user's guide ------------------------------------------------------------------

TEST_F(HelpCommandsTest, F1ShowsTheFrenchGuideFromTheApplicationItself)
{
    QString shown;
    QString title;
    // Records the title of every modal dialog and, for the guide, its rendered text and that
    // OpenGuide returns it while it is open.
    m_scripted.dialogs.whileModal = [&](QDialog& dialog) {
        title = dialog.windowTitle();
        if (auto* guide = qobject_cast<help::GuideWindow*>(&dialog)) {
            shown = guide->Browser().toPlainText();
            EXPECT_EQ(m_app.OpenGuide(), guide);
        }
    };
    EXPECT_EQ(Item(u"HelpUserGuide"_s)->shortcut(), QKeySequence(Qt::Key_F1));
    Choose(u"HelpUserGuide"_s);

    EXPECT_EQ(m_scripted.dialogs.modalWindows, std::vector<QString>{u"GuideWindow"_s});
    EXPECT_EQ(title, u"Guide d'Ombrelis"_s);
    // Rendered, not raw: the headings' marks are gone and the French text is there.
    EXPECT_TRUE(shown.contains(u"La fenêtre principale"_s)) << shown.left(200).toStdString();
    EXPECT_FALSE(shown.contains(u"## "_s));
    // After the guide closes, OpenGuide is null again.
    EXPECT_EQ(m_app.OpenGuide(), nullptr);
}

} // namespace
} // namespace ombrelis::app
