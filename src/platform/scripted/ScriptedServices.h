#pragma once

// Services for tests: they record what the application showed or asked, and
// answer from a script set up by the test beforehand. Nothing reaches the
// desktop, so tests run under the offscreen platform and never block.

#include "platform/Services.h"

#include <QSet>
#include <QWidget>
#include <deque>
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

    void showMessage(const QString& text) override;
    int askChoice(const MessageDialogRequest& request) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;

    // The last message shown, or an empty text when none was.
    QString lastMessage() const;
};

class ScriptedClipboard final : public Clipboard
{
public:
    QString contents;
    int writes = 0;

    QString text() const override { return contents; }
    void setText(const QString& text) override
    {
        contents = text;
        ++writes;
    }
};

class ScriptedKeyboard final : public Keyboard
{
public:
    bool altDown = false;
    bool isAltDown() const override { return altDown; }
};

class ScriptedCursors final : public Cursors
{
public:
    std::vector<CursorShape> applicationStack;

    void setApplicationCursor(CursorShape shape) override { applicationStack.push_back(shape); }
    void restoreApplicationCursor() override
    {
        if (!applicationStack.empty())
            applicationStack.pop_back();
    }
    void setWidgetCursor(QWidget& widget, CursorShape shape) override;
};

class ScriptedUrlOpener final : public UrlOpener
{
public:
    std::vector<QUrl> opened;
    bool succeed = true;

    bool openUrl(const QUrl& url) override
    {
        opened.push_back(url);
        return succeed;
    }
};

class ScriptedSystemInfo final : public SystemInfo
{
public:
    QSize screenSize{1440, 900};
    std::optional<int> majorVersion;

    QSize mainScreenSize() const override { return screenSize; }
    std::optional<int> osMajorVersion() const override { return majorVersion; }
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

    Services& services() { return m_services; }

private:
    Services m_services{dialogs, clipboard, keyboard, cursors, urls, system};
};

} // namespace ombrelis::platform::scripted
