/*
 * Checks for a newer release by fetching a version string from the maker's site and comparing it
 * with the running version. Run builds the current version text and waits for the fetch inside a
 * nested event loop with the wait cursor on. Only then does it talk to the user through UpdateUi:
 * a failure message, an up-to-date message, or a choice that opens the home page. An optional
 * Deadline replaces the clock-based time-out for the fetch.
 */
#include "about/UpdateCheck.h"

#include "about/MakerSite.h"
#include "about/VersionFetcher.h"
#include "about/VersionText.h"

#include <QEventLoop>
#include <optional>

namespace ombrelis::about {
namespace {

// Turns the wait cursor on for its lifetime and off in its destructor, so the cursor is cleared on
// every way out of the enclosing block.
class WaitCursor
{
public:
    explicit WaitCursor(UpdateUi& ui) : m_ui(ui) { m_ui.SetWaitCursor(true); }
    ~WaitCursor() { m_ui.SetWaitCursor(false); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    UpdateUi& m_ui;
};

struct FetchOutcome
{
    std::optional<QString> version;
    QString failure;
};

FetchOutcome FetchVersion(const QUrl& address, std::chrono::milliseconds timeout,
                          Deadline* deadline)
{
    FetchOutcome outcome;
    // The loop is the context object of both connections, so neither lambda can run once
    // FetchVersion has returned. Each lambda fills `outcome` and quits the loop.
    QEventLoop loop;
    VersionFetcher fetcher;
    fetcher.SetTimeout(timeout);
    if (deadline != nullptr) {
        fetcher.SetDeadline(*deadline);
    }
    QObject::connect(&fetcher, &VersionFetcher::Succeeded, &loop, [&](const QString& version) {
        outcome.version = version;
        loop.quit();
    });
    QObject::connect(&fetcher, &VersionFetcher::Failed, &loop, [&](const QString& reason) {
        outcome.failure = reason;
        loop.quit();
    });
    fetcher.Fetch(address);
    // The fetcher always ends by its deadline, so this loop does too.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    return outcome;
}

} // namespace

UpdateCheck::UpdateCheck(UpdateUi& ui, QUrl versionFile, QUrl homePage,
                         std::chrono::milliseconds timeout)
    : m_ui(ui), m_versionFile(versionFile.isEmpty() ? VersionFileAddress() : versionFile),
      m_homePage(homePage.isEmpty() ? MakerHomePage() : homePage), m_timeout(timeout)
{
}

void UpdateCheck::Run(int MajorVersion, int MinorVersion, int BugVersion)
{
    const QString current = VersionText(MajorVersion, MinorVersion, BugVersion);
    FetchOutcome fetched;
    {
        const WaitCursor wait(m_ui);
        fetched = FetchVersion(m_versionFile, m_timeout, m_deadline);
    }

    if (!fetched.version) {
        m_ui.ShowMessage(
            tr("Impossible de rechercher les mises à jour : %1.").arg(fetched.failure));
        return;
    }
    const QString& remote = *fetched.version;
    // A comparison result of zero or less ends the check with the up-to-date message.
    if (CompareVersions(remote, current) <= 0) {
        m_ui.ShowMessage(tr("Vous avez la dernière version à jour."));
        return;
    }
    m_ui.ShowMessage(remote);
    const UpdateChoice choice{tr("Une version plus récente (%1) est disponible.").arg(remote),
                              tr("Vous utilisez actuellement la version %1.").arg(current),
                              tr("Télécharger")};
    // The home page opens only when the user presses the default button; cancelling does nothing
    // more.
    if (m_ui.AskChoice(choice)) {
        m_ui.OpenUrl(m_homePage);
    }
}

} // namespace ombrelis::about
