/*
 * Each dialog call first records its request, then takes the next answer from the matching queue,
 * and throws UnscriptedDialog when the test left that queue empty. A test therefore fills the
 * answer queues before driving the code, and afterwards reads the recorded requests in the order
 * they were made.
 */
#include "platform/scripted/ScriptedServices.h"

#include <QDialog>

namespace ombrelis::platform::scripted {

namespace {

// Answers come out first in, first out; an empty queue throws rather than returning a default
// answer.
template <typename Answer> Answer takeAnswer(std::deque<Answer>& answers, const char* what)
{
    if (answers.empty())
        throw UnscriptedDialog(what);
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
    // The request is recorded before the answer is taken, so a call that throws still appears in
    // choices.
    return takeAnswer(choiceAnswers, "message dialog without a scripted answer");
}

std::optional<QString> ScriptedDialogs::OpenFileName(const FileDialogRequest& request)
{
    openRequests.push_back(request);
    return takeAnswer(openAnswers, "open dialog without a scripted answer");
}

std::optional<QString> ScriptedDialogs::SaveFileName(const FileDialogRequest& request)
{
    saveRequests.push_back(request);
    return takeAnswer(saveAnswers, "save dialog without a scripted answer");
}

int ScriptedDialogs::RunDialog(QDialog& dialog)
{
    dialogTitles.push_back(dialog.windowTitle());
    const auto script = takeAnswer(dialogScripts, "dialog without a scripted user");
    // A dialog that is not shown still takes its result from accept() and reject().
    dialog.setResult(QDialog::Rejected);
    script(dialog);
    return dialog.result();
}

QString ScriptedDialogs::LastMessage() const
{
    return messages.empty() ? QString() : messages.back();
}

void ScriptedCursors::SetWidgetCursor(QWidget& widget, CursorShape shape)
{
    // The shape is stored as an int property on the widget itself, so a test can read each
    // widget's shape, while widgetShapes keeps the order of the calls.
    widget.setProperty("scriptedCursor", static_cast<int>(shape));
    widgetShapes.push_back(shape);
}

} // namespace ombrelis::platform::scripted
