/*
 * Passes the update check's requests on to the application's services: messages and choices go to
 * the dialogs service, links to HelpCommands, and the wait cursor to the cursors service.
 */
#include "app/ServicesUpdateUi.h"

#include "app/HelpCommands.h"
#include "mainwindow/InterfaceText.h"

namespace ombrelis::app {

void ServicesUpdateUi::ShowMessage(const QString& text)
{
    m_services.dialogs.ShowMessage(text);
}

bool ServicesUpdateUi::AskChoice(const about::UpdateChoice& choice)
{
    platform::MessageDialogRequest request;
    request.message = choice.message;
    request.explanation = choice.explanation;
    request.buttonCaptions = {choice.defaultCaption,
                              mainwindow::Translated<ServicesUpdateUi>(kCancelCaption)};
    request.defaultButton = 0;
    request.cancelButton = 1;
    // True only when the dialog answers with index 0, the default button; the cancel button at
    // index 1, or any other answer, counts as declining.
    return m_services.dialogs.AskChoice(request) == request.defaultButton;
}

void ServicesUpdateUi::OpenUrl(const QUrl& url)
{
    HelpCommands::OpenUrl(m_services, url);
}

void ServicesUpdateUi::SetWaitCursor(bool on)
{
    if (on) {
        m_services.cursors.SetApplicationCursor(platform::CursorShape::Wait);
    } else {
        m_services.cursors.RestoreApplicationCursor();
    }
}

} // namespace ombrelis::app
