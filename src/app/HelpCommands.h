#pragma once

// The application's own commands about itself: the About box, the donation
// page and the update check. Everything reaches the desktop through the
// services, so tests run them offscreen.

#include "platform/Services.h"

#include <QCoreApplication>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <chrono>

namespace ombrelis::about {
class AboutBox;
}

namespace ombrelis::app {

class HelpCommands
{
    Q_DECLARE_TR_FUNCTIONS(HelpCommands)

public:
    // French sources: shown through tr().
    static inline const QString kNoBrowser =
        QStringLiteral(QT_TR_NOOP("Impossible d'ouvrir le navigateur web."));
    // Asked for while a check is still waiting for its answer.
    static inline const QString kCheckUnderWay =
        QStringLiteral(QT_TR_NOOP("La recherche de mises à jour est déjà en cours."));

    explicit HelpCommands(platform::Services& services);
    ~HelpCommands();
    HelpCommands(const HelpCommands&) = delete;
    HelpCommands& operator=(const HelpCommands&) = delete;

    // Shows the About box modally and returns once it is closed. While one
    // is open, asking again brings that one to the front.
    void ShowAbout(const QString& versionString);
    // Opens the donation page in the browser; shows no window.
    void OpenDonationPage();
    // Asks the maker's site for the latest version and tells the user.
    void CheckForUpdate(int major, int minor, int bug);

    // Where the version file is fetched from and how long the check waits:
    // the maker's site and 10 seconds unless a test says otherwise.
    void SetUpdateSource(const QUrl& versionFile, std::chrono::milliseconds timeout);

    // The About box while it is open, else null.
    about::AboutBox* OpenAboutBox() const;

    // Opens `url` in the browser, or tells the user there is none.
    static void OpenUrl(platform::Services& services, const QUrl& url);

private:
    void OpenUrl(const QUrl& url) { OpenUrl(m_services, url); }

    platform::Services& m_services;
    QPointer<about::AboutBox> m_aboutBox;
    QUrl m_versionFile;
    std::chrono::milliseconds m_timeout = std::chrono::seconds(10);
    bool m_checking = false;
};

} // namespace ombrelis::app
