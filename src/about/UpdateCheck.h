#pragma once

// "Rechercher les mises à jour...": asks the maker's site for the latest
// version number and tells the user whether a newer one exists.

#include "about/Deadline.h"
#include "about/UpdateUi.h"

#include <QCoreApplication>
#include <QString>
#include <QUrl>
#include <chrono>

namespace ombrelis::about {

class UpdateCheck
{
    Q_DECLARE_TR_FUNCTIONS(ombrelis::about::UpdateCheck)

public:
    // `versionFile` and `homePage` are the maker's; tests point them elsewhere.
    explicit UpdateCheck(UpdateUi& ui, QUrl versionFile = {}, QUrl homePage = {},
                         std::chrono::milliseconds timeout = std::chrono::seconds(10));

    // Runs the whole check and returns once the user has been told. The
    // wait cursor shows while the request is under way; user input is held
    // back meanwhile, but windows still repaint.
    // Gives the request up at `deadline` rather than after the time-out on
    // the clock; `deadline` outlives the checks.
    void SetDeadline(Deadline& deadline) { m_deadline = &deadline; }

    void Run(int MajorVersion, int MinorVersion, int BugVersion);

private:
    UpdateUi& m_ui;
    QUrl m_versionFile;
    QUrl m_homePage;
    std::chrono::milliseconds m_timeout;
    Deadline* m_deadline = nullptr;
};

} // namespace ombrelis::about
