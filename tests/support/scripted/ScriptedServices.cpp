#include "scripted/ScriptedServices.h"

#include <QDialog>

namespace ombrelis::platform::scripted {

namespace {

// Moves the front answer out before popping it, so each answer serves exactly one request, in
// order; an empty deque throws without changing anything.
template <typename Answer> Answer TakeAnswer(std::deque<Answer>& answers, const char* what)
{
    if (answers.empty()) {
        throw UnscriptedDialog(what);
    }
    Answer answer = std::move(answers.front());
    answers.pop_front();
    return answer;
}

} // namespace

void ScriptedDialogs::ShowMessage(const QString& text)
{
    messages.push_back(text);
}

int ScriptedDialogs::AskChoice(const MessageDialogRequest& request)
{
    choices.push_back(request);
    return TakeAnswer(choiceAnswers, "message dialog without a scripted answer");
}

std::optional<QString> ScriptedDialogs::OpenFileName(const FileDialogRequest& request)
{
    openRequests.push_back(request);
    return TakeAnswer(openAnswers, "open dialog without a scripted answer");
}

std::optional<QString> ScriptedDialogs::SaveFileName(const FileDialogRequest& request)
{
    saveRequests.push_back(request);
    return TakeAnswer(saveAnswers, "save dialog without a scripted answer");
}

int ScriptedDialogs::RunModal(QDialog& dialog)
{
    modalWindows.push_back(dialog.objectName());
    dialogTitles.push_back(dialog.windowTitle());
    // A dialog that is not shown still takes its result from accept() and reject().
    dialog.setResult(QDialog::Rejected);
    // A queued script wins over whileModal, and only queued scripts are consumed: whileModal stays
    // set and acts on every later dialog once the queue runs dry.
    if (!dialogScripts.empty()) {
        const auto script = std::move(dialogScripts.front());
        dialogScripts.pop_front();
        script(dialog);
    } else if (whileModal) {
        whileModal(dialog);
    }
    return dialog.result();
}

QString ScriptedDialogs::LastMessage() const
{
    return messages.empty() ? QString() : messages.back();
}

std::optional<PassphraseEntry>
ScriptedPassphraseDialogs::AskPassphrase(const PassphraseRequest& request)
{
    requests.push_back(request);
    const std::optional<Typed> typed = TakeAnswer(answers, "passphrase dialog without an answer");
    if (!typed) {
        return std::nullopt;
    }
    const auto secret = [](const QString& text) {
        const QByteArray utf8 = text.toUtf8();
        return protection::SecretBytes::CopyOf(
            std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
    };
    return PassphraseEntry{secret(typed->passphrase), secret(typed->confirmation)};
}

void ScriptedCursors::SetWidgetCursor(QWidget& widget, CursorShape shape)
{
    widget.setProperty("scriptedCursor", static_cast<int>(shape));
    widgetShapes.push_back(shape);
}

} // namespace ombrelis::platform::scripted
