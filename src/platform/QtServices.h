#pragma once

// The real services, over Qt and the desktop it runs on.

#include "platform/Preferences.h"
#include "platform/RememberingDialogs.h"
#include "platform/Services.h"
#include "speech/EspeakSynthesizer.h"

#include <memory>

namespace ombrelis::platform {

class QtDialogs final : public Dialogs
{
public:
    void ShowMessage(const QString& text) override;
    int AskChoice(const MessageDialogRequest& request) override;
    std::optional<QString> OpenFileName(const FileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest& request) override;
    int RunModal(QDialog& dialog) override;
};

// Our passphrase dialog (PassphraseDialog), run through the dialog service.
class QtPassphraseDialogs final : public PassphraseDialogs
{
public:
    explicit QtPassphraseDialogs(Dialogs& dialogs) : m_dialogs(dialogs) {}
    std::optional<PassphraseEntry> AskPassphrase(const PassphraseRequest& request) override;

private:
    Dialogs& m_dialogs;
};

class QtClipboard final : public Clipboard
{
public:
    QString Text() const override;
    void SetText(const QString& text) override;
    void SetSecretText(const QString& text) override;
};

class QtKeyboard final : public Keyboard
{
public:
    bool IsAltDown() const override;
};

class QtCursors final : public Cursors
{
public:
    void SetApplicationCursor(CursorShape shape) override;
    void RestoreApplicationCursor() override;
    void SetWidgetCursor(QWidget& widget, CursorShape shape) override;

private:
    int m_overrides = 0;
};

class QtUrlOpener final : public UrlOpener
{
public:
    bool OpenUrl(const QUrl& url) override;
};

class QtSystemInfo final : public SystemInfo
{
public:
    QSize MainScreenSize() const override;
    QRect MainScreenAvailableArea() const override;
    bool CanPlaceWindows() const override;
};

// Owns one of each real service; create it after the QApplication.
class QtServices
{
public:
    QtServices();
    Services& Bundle() { return m_services; }
    // What the application keeps between runs (~/.config/Ombrelis/Ombrelis.conf).
    Preferences& KeptPreferences() { return m_preferences; }
    // Starts, on a worker thread, what is slow to get ready (the voices), so
    // that the first use does not wait for it.
    void LoadInBackground() { m_speech.LoadVoices(); }

private:
    QtDialogs m_qtDialogs;
    SettingsPreferences m_preferences;
    // The file dialogs start in the last folder used.
    RememberingDialogs m_dialogs{m_qtDialogs, m_preferences};
    QtClipboard m_clipboard;
    QtKeyboard m_keyboard;
    QtCursors m_cursors;
    QtUrlOpener m_urls;
    QtSystemInfo m_system;
    speech::EspeakSynthesizer m_speech;
    QtPassphraseDialogs m_passphrases{m_dialogs};
    Services m_services;
};

// Qt's name filter for a type list: "Texte (*.txt)".
QString NameFilter(const FileTypeFilter& filter);

} // namespace ombrelis::platform
