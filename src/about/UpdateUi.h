#pragma once

// What the update check needs from the desktop, kept this small so that the
// application adapts its own services to it and tests record it.

#include <QString>
#include <QUrl>

namespace ombrelis::about {

struct UpdateChoice
{
    QString message;
    QString explanation;
    QString defaultCaption; // shown beside the usual cancel button
};

class UpdateUi
{
public:
    virtual ~UpdateUi() = default;
    // A modal message box.
    virtual void ShowMessage(const QString& text) = 0;
    // A modal message dialog; true when the default button was pressed,
    // false for the cancel button.
    virtual bool AskChoice(const UpdateChoice& choice) = 0;
    // Opens the address in the default browser and returns at once.
    virtual void OpenUrl(const QUrl& url) = 0;
    // The application-wide wait cursor, on while the check waits.
    virtual void SetWaitCursor(bool on) = 0;
};

} // namespace ombrelis::about
