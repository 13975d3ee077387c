/*
 * Runs UpdateCheck against a LocalHttpServer and records every UI call as a line of text, so each
 * test compares the exact sequence of wait-cursor changes, messages, choices and opened URLs. A
 * ScriptedDeadline replaces the clock, so the no-answer case expires exactly when the server
 * reports the request it left unanswered. The parameterised rows cover version ordering,
 * whitespace trimming, bodies that are not versions, oversized bodies, HTTP errors and silence.
 * Separate tests cover a refused connection, a second run, the timeout passed to the deadline, the
 * real timer and the site addresses.
 */
#include "about/UpdateCheck.h"

#include "LocalHttpServer.h"
#include "RowName.h"
#include "about/MakerSite.h"

#include <QSignalSpy>
#include <gtest/gtest.h>
#include <optional>
#include <vector>

using namespace ombrelis::about;
using namespace std::chrono_literals;

namespace {

// Records what the check showed and asked, in order, as readable lines.
class RecordingUi final : public UpdateUi
{
public:
    std::vector<QString> events;
    bool download = false;

    void ShowMessage(const QString& text) override { events.push_back(u"message: " + text); }
    bool AskChoice(const UpdateChoice& choice) override
    {
        events.push_back(u"choice: " + choice.message + u" | " + choice.explanation + u" | " +
                         choice.defaultCaption);
        // This is the scripted answer: true means the user chose to download.
        return download;
    }
    void OpenUrl(const QUrl& url) override { events.push_back(u"open: " + url.toString()); }
    void SetWaitCursor(bool on) override
    {
        events.push_back(on ? QStringLiteral("wait cursor on") : QStringLiteral("wait cursor off"));
    }
};

const QUrl kHome(QStringLiteral("https://example.test/"));

std::vector<QString> Waited(std::vector<QString> after)
{
    // Every expected flow begins with the wait cursor switched on and then off, before anything
    // else is shown.
    after.insert(after.begin(),
                 {QStringLiteral("wait cursor on"), QStringLiteral("wait cursor off")});
    return after;
}

std::vector<QString> NewerFlow(const QString& remote, const QString& current, bool download)
{
    // For remote "1.3.0", current "1.2.0" and download true, the expected lines are wait on, wait
    // off, "message: 1.3.0", the choice line, and finally the opening of kHome.
    std::vector<QString> events{u"message: " + remote,
                                u"choice: Une version plus récente (" + remote +
                                    u") est disponible. | Vous utilisez actuellement la version " +
                                    current + u". | Télécharger"};
    if (download) {
        events.push_back(u"open: " + kHome.toString());
    }
    return Waited(events);
}

std::vector<QString> UpToDate()
{
    return Waited({QStringLiteral("message: Vous avez la dernière version à jour.")});
}

std::vector<QString> CheckFailed(const QString& reason)
{
    return Waited({u"message: Impossible de rechercher les mises à jour : " + reason + u'.'});
}

// Expires when the test says so, never on the clock.
class ScriptedDeadline final : public Deadline
{
public:
    std::optional<std::chrono::milliseconds> running;

    void Start(std::chrono::milliseconds after) override { running = after; }
    void Stop() override { running.reset(); }
    void Expire()
    {
        // An ASSERT in a void helper fails the test and returns at once, so Expired is never
        // emitted unless the deadline was started.
        ASSERT_TRUE(running.has_value()) << "no request under way";
        Q_EMIT Expired();
    }
};

const QString kNotAVersion = QStringLiteral("la réponse du serveur n'est pas un numéro de version");

struct CheckRow
{
    const char* name;
    // The major, minor and bug numbers of the running version.
    int current[3];
    LocalHttpServer::Reply reply;
    bool download;
    std::vector<QString> expected;
};

class UpdateCheckFlow : public ::testing::TestWithParam<CheckRow>
{
};

TEST_P(UpdateCheckFlow, TellsTheUserInOrder)
{
    const CheckRow& row = GetParam();
    LocalHttpServer server(row.reply);
    RecordingUi ui;
    ui.download = row.download;
    // The silent server's request is given up as soon as the server has it.
    ScriptedDeadline deadline;
    // Expiring from the server's callback abandons the check while its request is still pending,
    // with no real time passing.
    server.WhenLeftUnanswered([&] { deadline.Expire(); });
    UpdateCheck check(ui, server.Address(QStringLiteral("/auto-update/olis/version.txt")), kHome);
    check.SetDeadline(deadline);

    check.Run(row.current[0], row.current[1], row.current[2]);

    EXPECT_EQ(ui.events, row.expected);
    // Each run makes exactly one GET of the configured path.
    EXPECT_EQ(server.requests(), 1);
    EXPECT_EQ(server.requestLine(), QByteArray("GET /auto-update/olis/version.txt HTTP/1.1"));
    // Every outcome must stop the deadline.
    EXPECT_FALSE(deadline.running.has_value()) << "the deadline outlived the request";
}

// The same HTML page is a "not a version" failure when sent with status 200, but an HTTP error
// when sent with 404.
const QByteArray kHtmlPage = "<!DOCTYPE html><html><body><h1>Not Found</h1></body></html>\n";

// The rows compare parts as numbers (10 beats 9), treat a missing part as zero, strip surrounding
// whitespace, and report a 257-byte body and a 4 MiB body as not a version.
INSTANTIATE_TEST_SUITE_P(
    Rows, UpdateCheckFlow,
    ::testing::Values(
        CheckRow{"NewerAndDownload",
                 {1, 2, 0},
                 {200, "1.3.0"},
                 true,
                 NewerFlow(u"1.3.0"_qs, u"1.2.0"_qs, true)},
        CheckRow{"NewerAndCancel",
                 {1, 2, 0},
                 {200, "1.3.0"},
                 false,
                 NewerFlow(u"1.3.0"_qs, u"1.2.0"_qs, false)},
        CheckRow{"Equal", {1, 2, 0}, {200, "1.2.0"}, true, UpToDate()},
        CheckRow{"Older", {1, 2, 0}, {200, "1.1.9"}, true, UpToDate()},
        CheckRow{"TwoDigitMinorIsNewer",
                 {1, 9, 0},
                 {200, "1.10.0"},
                 false,
                 NewerFlow(u"1.10.0"_qs, u"1.9.0"_qs, false)},
        CheckRow{"NineIsOlderThanTen", {1, 10, 0}, {200, "1.9.0"}, true, UpToDate()},
        CheckRow{"ShortFormEqualsLongForm", {1, 2, 0}, {200, "1.2"}, true, UpToDate()},
        CheckRow{"TrailingLineBreakRemoved",
                 {1, 2, 0},
                 {200, "1.3.0\n"},
                 false,
                 NewerFlow(u"1.3.0"_qs, u"1.2.0"_qs, false)},
        CheckRow{"SurroundingWhiteSpaceRemoved",
                 {1, 2, 0},
                 {200, " \t1.3.0\r\n"},
                 false,
                 NewerFlow(u"1.3.0"_qs, u"1.2.0"_qs, false)},
        CheckRow{"EmptyBody", {1, 2, 0}, {200, ""}, true, CheckFailed(kNotAVersion)},
        CheckRow{"WhiteSpaceBody", {1, 2, 0}, {200, "\r\n"}, true, CheckFailed(kNotAVersion)},
        CheckRow{"HtmlPageWithSuccessStatus",
                 {1, 2, 0},
                 {200, kHtmlPage},
                 true,
                 CheckFailed(kNotAVersion)},
        CheckRow{"HtmlErrorPage",
                 {1, 2, 0},
                 {404, kHtmlPage},
                 true,
                 CheckFailed(u"le serveur a répondu par l'erreur HTTP 404"_qs)},
        CheckRow{"ServerError",
                 {1, 2, 0},
                 {500, "1.3.0"},
                 true,
                 CheckFailed(u"le serveur a répondu par l'erreur HTTP 500"_qs)},
        CheckRow{"FarLargerThanTheBound",
                 {1, 2, 0},
                 {200, QByteArray(4 << 20, '1')},
                 true,
                 CheckFailed(kNotAVersion)},
        CheckRow{"JustOverTheBound",
                 {1, 2, 0},
                 {200, QByteArray(257, '1')},
                 true,
                 CheckFailed(kNotAVersion)},
        CheckRow{"NeverAnswers",
                 {1, 2, 0},
                 {200, "1.3.0", false},
                 true,
                 CheckFailed(u"le serveur n'a pas répondu à temps"_qs)}),
    RowName{});

TEST(UpdateCheck, ConnectionRefusedIsReportedAndTheCheckEnds)
{
    RecordingUi ui;
    QUrl address(QStringLiteral("http://127.0.0.1/auto-update/olis/version.txt"));
    // The closed port refuses the connection at once, so the 10-second timeout never comes into
    // play.
    address.setPort(LocalHttpServer::ClosedPort());
    UpdateCheck check(ui, address, kHome, 10s);

    check.Run(1, 2, 0);

    EXPECT_EQ(ui.events, CheckFailed(u"le serveur a refusé la connexion"_qs));
}

TEST(UpdateCheck, CanRunAgain)
{
    LocalHttpServer server({200, "1.2.0"});
    RecordingUi ui;
    UpdateCheck check(ui, server.Address(QStringLiteral("/v")), kHome, 10s);
    check.Run(1, 2, 0);
    check.Run(1, 2, 0);
    EXPECT_EQ(server.requests(), 2);
    // Two runs of three events each: wait cursor on, wait cursor off, and the up-to-date message.
    EXPECT_EQ(ui.events.size(), 6U);
}

TEST(UpdateCheck, TheDeadlineRunsForTheCheckTimeOut)
{
    LocalHttpServer server({200, "1.2.0", false});
    RecordingUi ui;
    ScriptedDeadline deadline;
    std::optional<std::chrono::milliseconds> startedFor;
    server.WhenLeftUnanswered([&] {
        startedFor = deadline.running;
        deadline.Expire();
    });
    UpdateCheck check(ui, server.Address(QStringLiteral("/v")), kHome, 7s);
    check.SetDeadline(deadline);

    check.Run(1, 2, 0);

    // The 7 seconds given to the constructor must reach Start as 7000 milliseconds.
    EXPECT_EQ(startedFor, std::chrono::milliseconds(7s));
}

TEST(TimerDeadline, ExpiresOnTheClock)
{
    TimerDeadline deadline;
    QSignalSpy expired(&deadline, &Deadline::Expired);
    // Even a zero delay expires only through the event loop, so the spy must wait; the 10 seconds
    // only bound a failing run.
    deadline.Start(0ms);
    EXPECT_TRUE(expired.wait(10'000));
}

TEST(MakerSite, OneSiteForTheVersionFileAndTheHomePage)
{
    EXPECT_EQ(MakerHomePage().scheme(), QStringLiteral("https"));
    EXPECT_EQ(VersionFileAddress().scheme(), QStringLiteral("https"));
    // The version file and the home page share one https host.
    EXPECT_EQ(VersionFileAddress().host(), MakerHomePage().host());
    EXPECT_EQ(VersionFileAddress().path(), QStringLiteral("/auto-update/olis/version.txt"));
    EXPECT_EQ(MakerHomePage().path(), QStringLiteral("/"));
}

TEST(MakerSite, DonationPageIsAnHttpsDonateAddressWithAButtonId)
{
    const QUrl page = DonationPage();
    EXPECT_EQ(page.scheme(), QStringLiteral("https"));
    EXPECT_EQ(page.path(), QStringLiteral("/donate/"));
    EXPECT_TRUE(page.query().startsWith(QStringLiteral("hosted_button_id=")));
    // The button id after "hosted_button_id=" must not be empty.
    EXPECT_GT(page.query().size(), QStringLiteral("hosted_button_id=").size());
}

} // namespace
