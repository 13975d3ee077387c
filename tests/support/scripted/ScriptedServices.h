#pragma once

// Services for tests: they record what the application showed or asked, and
// answer from a script set up by the test beforehand. Nothing reaches the
// desktop, so tests run under the offscreen platform and never block.

#include "platform/Preferences.h"
#include "platform/Services.h"
#include "scripted/ScriptedSynthesizer.h"

#include <QHash>
#include <QSet>
#include <QWidget>
#include <deque>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

namespace ombrelis::platform::scripted {

// Thrown when the application asks a question that the test did not script:
// a test must say how every dialog is answered.
class UnscriptedDialog : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

class ScriptedDialogs final : public Dialogs
{
public:
    // What the application asked, in order.
    std::vector<QString> messages;
    std::vector<MessageDialogRequest> choices;
    std::vector<FileDialogRequest> openRequests;
    std::vector<FileDialogRequest> saveRequests;

    // Answers, consumed in order.
    std::deque<int> choiceAnswers;
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;
    // Each acts on one of the program's own dialogs as the user would (types,
    // clicks a button) and returns; the dialog's result is then its answer.
    std::deque<std::function<void(QDialog&)>> dialogScripts;
    // The titles of the dialogs run, in order.
    std::vector<QString> dialogTitles;

    void ShowMessage(const QString& text) override;
    int AskChoice(const MessageDialogRequest& request) override;
    std::optional<QString> OpenFileName(const FileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest& request) override;
    // Records the window, then plays the user: the next of `dialogScripts`, or
    // else `whileModal`; returns at once with the result they left (Rejected
    // when they did not accept).
    int RunModal(QDialog& dialog) override;

    // Windows shown modally, by object name, in order.
    std::vector<QString> modalWindows;
    std::function<void(QDialog&)> whileModal;

    // The last message shown, or an empty text when none was.
    QString LastMessage() const;
};

class ScriptedClipboard final : public Clipboard
{
public:
    QString contents;
    int writes = 0;
    // The last text written was marked to stay out of clipboard histories.
    bool secret = false;

    QString Text() const override { return contents; }
    void SetText(const QString& text) override
    {
        contents = text;
        secret = false;
        ++writes;
    }
    void SetSecretText(const QString& text) override
    {
        SetText(text);
        secret = true;
    }
};

class ScriptedKeyboard final : public Keyboard
{
public:
    bool altDown = false;
    bool IsAltDown() const override { return altDown; }
};

class ScriptedCursors final : public Cursors
{
public:
    std::vector<CursorShape> applicationStack;
    // Every shape set for the whole application, in order.
    std::vector<CursorShape> applicationShapes;
    // Every shape given to a control, in order.
    std::vector<CursorShape> widgetShapes;

    void SetApplicationCursor(CursorShape shape) override
    {
        applicationStack.push_back(shape);
        applicationShapes.push_back(shape);
    }
    void RestoreApplicationCursor() override
    {
        if (!applicationStack.empty()) {
            applicationStack.pop_back();
        }
    }
    void SetWidgetCursor(QWidget& widget, CursorShape shape) override;
};

class ScriptedUrlOpener final : public UrlOpener
{
public:
    std::vector<QUrl> opened;
    // False: as on a machine without a web browser.
    bool succeed = true;

    bool OpenUrl(const QUrl& url) override
    {
        opened.push_back(url);
        return succeed;
    }
};

class ScriptedPreferences final : public Preferences
{
public:
    QHash<QString, QString> values;

    QString Value(const QString& key) const override { return values.value(key); }
    void SetValue(const QString& key, const QString& value) override { values[key] = value; }
};

class ScriptedSystemInfo final : public SystemInfo
{
public:
    QSize screenSize{1440, 900};
    // The free area; nothing: the whole screen.
    std::optional<QRect> availableArea;
    // False: as on Wayland.
    bool canPlaceWindows = true;

    QSize MainScreenSize() const override { return screenSize; }
    QRect MainScreenAvailableArea() const override
    {
        return availableArea.value_or(QRect(QPoint(0, 0), screenSize));
    }
    bool CanPlaceWindows() const override { return canPlaceWindows; }
};

class ScriptedPassphraseDialogs final : public PassphraseDialogs
{
public:
    // What the user types; an empty confirmation for a dialog of one field.
    struct Typed
    {
        QString passphrase;
        QString confirmation;
    };

    // What the application asked, in order.
    std::vector<PassphraseRequest> requests;
    // Answers, consumed in order; nothing stands for "Annuler".
    std::deque<std::optional<Typed>> answers;

    std::optional<PassphraseEntry> AskPassphrase(const PassphraseRequest& request) override;
};

// One of each, bundled the way the application takes them.
class ScriptedServices
{
public:
    ScriptedDialogs dialogs;
    ScriptedClipboard clipboard;
    ScriptedKeyboard keyboard;
    ScriptedCursors cursors;
    ScriptedUrlOpener urls;
    ScriptedSystemInfo system;
    speech::scripted::ScriptedSynthesizer speech;
    ScriptedPassphraseDialogs passphrases;

    Services& Bundle() { return m_services; }

private:
    Services m_services{dialogs, clipboard, keyboard, cursors, urls, system, speech, passphrases};
};

} // namespace ombrelis::platform::scripted
