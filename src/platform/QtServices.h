#pragma once

// The real services, over Qt and the desktop it runs on.

#include "platform/Services.h"

#include <memory>

namespace ombrelis::platform {

class QtDialogs final : public Dialogs
{
public:
    void showMessage(const QString& text) override;
    int askChoice(const MessageDialogRequest& request) override;
    std::optional<QString> openFileName(const FileDialogRequest& request) override;
    std::optional<QString> saveFileName(const FileDialogRequest& request) override;
};

class QtClipboard final : public Clipboard
{
public:
    QString text() const override;
    void setText(const QString& text) override;
};

class QtKeyboard final : public Keyboard
{
public:
    bool isAltDown() const override;
};

class QtCursors final : public Cursors
{
public:
    void setApplicationCursor(CursorShape shape) override;
    void restoreApplicationCursor() override;
    void setWidgetCursor(QWidget& widget, CursorShape shape) override;

private:
    int m_overrides = 0;
};

class QtUrlOpener final : public UrlOpener
{
public:
    bool openUrl(const QUrl& url) override;
};

class QtSystemInfo final : public SystemInfo
{
public:
    QSize mainScreenSize() const override;
    std::optional<int> osMajorVersion() const override;
};

// Owns one of each real service; create it after the QApplication.
class QtServices
{
public:
    QtServices();
    Services& services() { return m_services; }

private:
    QtDialogs m_dialogs;
    QtClipboard m_clipboard;
    QtKeyboard m_keyboard;
    QtCursors m_cursors;
    QtUrlOpener m_urls;
    QtSystemInfo m_system;
    Services m_services;
};

// Qt's name filter for a type list: "Texte (*.txt)".
QString nameFilter(const FileTypeFilter& filter);

} // namespace ombrelis::platform
