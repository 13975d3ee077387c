#pragma once

// The operating-system services the windows use, each behind a small interface
// so that tests can answer dialogs, hold keys and read the clipboard without a
// real desktop. The application uses the Qt implementations (QtServices.h);
// tests use the scripted ones (tests/support/scripted/ScriptedServices.h).

#include "protection/SecretBytes.h"
#include "speech/SpeechSynthesizer.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <optional>

class QDialog;
class QWidget;

namespace ombrelis::platform {

// One entry of a file dialog's type list, e.g. {"Texte", {"txt"}}.
struct FileTypeFilter
{
    QString label;
    QStringList extensions; // without the dot
};

struct FileDialogRequest
{
    QString title;
    QString initialFolder; // empty: the user's Documents folder
    QString suggestedName; // save dialogs only
    QList<FileTypeFilter> filters;
    QString acceptCaption; // the accept button's caption; empty: the platform's
};

struct MessageDialogRequest
{
    QString message;
    QString explanation;        // may be empty
    QStringList buttonCaptions; // in display order
    int defaultButton = 0;      // index into buttonCaptions
    int cancelButton = -1;      // index answered when the dialog is dismissed; -1: none
};

// Modal dialogs. Every outcome the user is told about goes through here.
class Dialogs
{
public:
    virtual ~Dialogs() = default;
    virtual void ShowMessage(const QString& text) = 0;
    // The index of the chosen button in request.buttonCaptions.
    virtual int AskChoice(const MessageDialogRequest& request) = 0;
    // The chosen path, or nothing when the user cancels.
    virtual std::optional<QString> OpenFileName(const FileDialogRequest& request) = 0;
    virtual std::optional<QString> SaveFileName(const FileDialogRequest& request) = 0;
    // Shows a window of the application's own modally; its result code
    // (QDialog::Accepted or Rejected) once the user has closed it. A window
    // that set Qt::WindowModal blocks only the windows it was given as parent.
    virtual int RunModal(QDialog& dialog) = 0;
};

// The system clipboard's plain text.
class Clipboard
{
public:
    virtual ~Clipboard() = default;
    // Empty when the clipboard is empty or holds no text.
    virtual QString Text() const = 0;
    virtual void SetText(const QString& text) = 0;
    // Text that clipboard managers are asked to keep out of their history
    // (the "x-kde-passwordManagerHint" mark, set to "secret").
    virtual void SetSecretText(const QString& text) = 0;
};

// What a passphrase dialog asks: a title, the first field's label and, for a
// new passphrase, the label of a second field that confirms it.
struct PassphraseRequest
{
    QString title;
    QString label;
    QString confirmationLabel; // empty: one field
};

// What the user typed, already in guarded memory; `confirmation` is empty for
// a dialog of one field.
struct PassphraseEntry
{
    protection::SecretBytes passphrase;
    protection::SecretBytes confirmation;
};

// Asking for a passphrase. What is typed goes straight to guarded memory and
// is never shown, logged or kept by the dialog.
class PassphraseDialogs
{
public:
    virtual ~PassphraseDialogs() = default;
    // Nothing when the user cancels. The dialog accepts no empty first field.
    virtual std::optional<PassphraseEntry> AskPassphrase(const PassphraseRequest& request) = 0;
};

// The state of the keyboard at this moment, read by polling, not from events.
class Keyboard
{
public:
    virtual ~Keyboard() = default;
    // True while the left or the right Alt key is down.
    virtual bool IsAltDown() const = 0;
};

enum class CursorShape
{
    Arrow,
    Wait,
    PointingHand,
    SplitVertical,
    SplitHorizontal
};

class Cursors
{
public:
    virtual ~Cursors() = default;
    // Overrides the cursor for the whole application until restore.
    virtual void SetApplicationCursor(CursorShape shape) = 0;
    virtual void RestoreApplicationCursor() = 0;
    virtual void SetWidgetCursor(QWidget& widget, CursorShape shape) = 0;
};

class UrlOpener
{
public:
    virtual ~UrlOpener() = default;
    // Opens the address in the default browser; false when that failed.
    virtual bool OpenUrl(const QUrl& url) = 0;
};

class SystemInfo
{
public:
    virtual ~SystemInfo() = default;
    // The full size of the main screen.
    virtual QSize MainScreenSize() const = 0;
    // The part of the main screen that windows may take: without the desktop's
    // panels and docks.
    virtual QRect MainScreenAvailableArea() const = 0;
    // False where the desktop alone places windows (Wayland): a window's
    // requests to move itself are ignored there.
    virtual bool CanPlaceWindows() const = 0;
};

// The set handed to the application and its windows. The referenced objects
// outlive every user of the set.
struct Services
{
    Dialogs& dialogs;
    Clipboard& clipboard;
    Keyboard& keyboard;
    Cursors& cursors;
    UrlOpener& urls;
    SystemInfo& system;
    // Speech sits below this layer: the synthesizer's interface knows no window.
    speech::SpeechSynthesizer& speech;
    PassphraseDialogs& passphrases;
};

} // namespace ombrelis::platform
