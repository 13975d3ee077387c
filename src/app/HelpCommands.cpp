/*
 * Runs the About box, the donation page and the update check, sending every URL and message
 * through the platform services. The About box runs in a modal loop and the update check waits in
 * an event loop. A guarded pointer and the m_checking flag stop a second request from opening a
 * second box or nesting a second check.
 */
#include "app/HelpCommands.h"

#include "about/AboutBox.h"
#include "about/Donation.h"
#include "about/UpdateCheck.h"
#include "app/ServicesUpdateUi.h"
#include "mainwindow/InterfaceText.h"

#include <QScopedValueRollback>

namespace ombrelis::app {

HelpCommands::HelpCommands(platform::Services& services) : m_services(services) {}

HelpCommands::~HelpCommands() = default;

about::AboutBox* HelpCommands::OpenAboutBox() const
{
    return m_aboutBox;
}

void HelpCommands::OpenUrl(platform::Services& services, const QUrl& url)
{
    if (!services.urls.OpenUrl(url)) {
        // The message text is translated through HelpCommands' tr context.
        services.dialogs.ShowMessage(mainwindow::Translated<HelpCommands>(kNoBrowser));
    }
}

void HelpCommands::ShowAbout(const QString& versionString)
{
    if (m_aboutBox) {
        m_aboutBox->raise();
        m_aboutBox->activateWindow();
        return;
    }
    // The box lives on this stack frame. The QPointer reads null once the box is destroyed, as the
    // function returns after RunModal.
    about::AboutBox box(versionString, [this](const QUrl& url) { OpenUrl(url); });
    box.setObjectName(QStringLiteral("AboutBox"));
    box.CenterOnMainScreen(m_services.system.MainScreenSize());
    m_aboutBox = &box;
    m_services.dialogs.RunModal(box);
}

void HelpCommands::OpenDonationPage()
{
    about::OpenDonationPage([this](const QUrl& url) { OpenUrl(url); });
}

void HelpCommands::CheckForUpdate(int major, int minor, int bug)
{
    // The check waits in an event loop; a second request meanwhile is not
    // nested, and the user is told why no answer comes for it.
    if (m_checking) {
        m_services.dialogs.ShowMessage(mainwindow::Translated<HelpCommands>(kCheckUnderWay));
        return;
    }
    // The flag goes back to false when this scope ends, however Run returns.
    const QScopedValueRollback<bool> checking(m_checking, true);
    ServicesUpdateUi ui(m_services);
    // Uses the source and timeout from the last call to SetUpdateSource, or the defaults.
    about::UpdateCheck check(ui, m_versionFile, {}, m_timeout);
    check.Run(major, minor, bug);
}

void HelpCommands::SetUpdateSource(const QUrl& versionFile, std::chrono::milliseconds timeout)
{
    m_versionFile = versionFile;
    m_timeout = timeout;
}

} // namespace ombrelis::app
