#pragma once

// The update check's view of the desktop, made of the application's services.

#include "about/UpdateUi.h"
#include "platform/Services.h"

#include <QCoreApplication>

namespace ombrelis::app {

class ServicesUpdateUi final : public about::UpdateUi
{
    Q_DECLARE_TR_FUNCTIONS(ServicesUpdateUi)

public:
    // The cancel button's caption, as the desktop's standard dialogs write it
    // (a French source, shown through tr()).
    static inline const QString kCancelCaption = QStringLiteral(QT_TR_NOOP("Annuler"));

    explicit ServicesUpdateUi(platform::Services& services) : m_services(services) {}

    void ShowMessage(const QString& text) override;
    // "Télécharger" first and default, the cancel button after it.
    bool AskChoice(const about::UpdateChoice& choice) override;
    void OpenUrl(const QUrl& url) override;
    void SetWaitCursor(bool on) override;

private:
    platform::Services& m_services;
};

} // namespace ombrelis::app
