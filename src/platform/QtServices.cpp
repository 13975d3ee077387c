/*
 * Implements each platform service over Qt. This covers message boxes and file dialogs parented to
 * the active window, the passphrase dialog run through the injected dialog service, the clipboard,
 * keyboard polling, override cursors, opening addresses and primary-screen information. Open and
 * save dialogs set their mode, folder and suffix, then share RunFileDialog for title, accept
 * caption, filters and running. QtServices binds its members into the Services bundle by
 * reference, giving the remembering wrapper as the dialog service rather than the bare Qt dialogs.
 */
#include "platform/QtServices.h"

#include "platform/PassphraseDialog.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace ombrelis::platform {

namespace {

// The mark KDE's Klipper introduced and other clipboard managers follow.
constexpr char kPasswordManagerHint[] = "x-kde-passwordManagerHint";

// When no application window is active this is null, and the dialog opens with no parent.
QWidget* DialogParent()
{
    return QApplication::activeWindow();
}

QString InitialFolder(const FileDialogRequest& request)
{
    if (!request.initialFolder.isEmpty()) {
        return request.initialFolder;
    }
    // The Documents location may name a folder that does not exist, hence the check and the fall
    // back to the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QDir(documents).exists() ? documents : QDir::homePath();
}

QStringList NameFilters(const FileDialogRequest& request)
{
    QStringList filters;
    for (const auto& filter : request.filters) {
        filters << NameFilter(filter);
    }
    return filters;
}

std::optional<QString> RunFileDialog(QFileDialog& dialog, const FileDialogRequest& request)
{
    if (!request.title.isEmpty()) {
        dialog.setWindowTitle(request.title);
    }
    if (!request.acceptCaption.isEmpty()) {
        dialog.setLabelText(QFileDialog::Accept, request.acceptCaption);
    }
    const QStringList filters = NameFilters(request);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
    }
    // A dialog accepted with no file selected counts as cancelled; otherwise only the first
    // selected path is returned.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

Qt::CursorShape ToQtShape(CursorShape shape)
{
    switch (shape) {
    case CursorShape::Arrow:
        return Qt::ArrowCursor;
    case CursorShape::Wait:
        return Qt::WaitCursor;
    case CursorShape::PointingHand:
        return Qt::PointingHandCursor;
    case CursorShape::SplitVertical:
        return Qt::SplitVCursor;
    case CursorShape::SplitHorizontal:
        return Qt::SplitHCursor;
    }
    // Reached only for a value outside the enumerators, such as one cast from an integer.
    return Qt::ArrowCursor;
}

} // namespace

QString NameFilter(const FileTypeFilter& filter)
{
    QStringList patterns;
    for (const auto& extension : filter.extensions) {
        // Each extension gets "*." in front: {"Texte", {"txt", "md"}} gives "Texte (*.txt *.md)".
        patterns << u"*."_s + extension;
    }
    return filter.label + u" ("_s + patterns.join(u' ') + u')';
}

void QtDialogs::ShowMessage(const QString& text)
{
    QMessageBox box(QMessageBox::NoIcon, QGuiApplication::applicationDisplayName(), text,
                    QMessageBox::Ok, DialogParent());
    box.exec();
}

int QtDialogs::AskChoice(const MessageDialogRequest& request)
{
    QMessageBox box(QMessageBox::Question, QGuiApplication::applicationDisplayName(),
                    request.message, QMessageBox::NoButton, DialogParent());
    box.setInformativeText(request.explanation);
    QList<QAbstractButton*> buttons;
    // Each caption becomes a button in order; only the cancel index gets RejectRole. A default or
    // cancel index outside the list matches no button and is simply not applied.
    for (qsizetype i = 0; i < request.buttonCaptions.size(); ++i) {
        const auto role =
            i == request.cancelButton ? QMessageBox::RejectRole : QMessageBox::AcceptRole;
        QPushButton* button = box.addButton(request.buttonCaptions.at(i), role);
        buttons << button;
        if (i == request.defaultButton) {
            box.setDefaultButton(button);
        }
        if (i == request.cancelButton) {
            box.setEscapeButton(button);
        }
    }
    box.exec();
    // The index in `buttons` is the caption's index, since buttons were appended in caption order.
    const auto chosen = buttons.indexOf(box.clickedButton());
    if (chosen < 0) {
        // With no clicked button, the answer is the cancel index, or the default index when
        // cancelButton is -1: captions {"Oui", "Non"} with cancel -1 and default 0 give 0.
        return request.cancelButton >= 0 ? request.cancelButton : request.defaultButton;
    }
    return static_cast<int>(chosen);
}

std::optional<QString> QtDialogs::OpenFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(DialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    // ExistingFile lets the user accept only one file that already exists.
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(InitialFolder(request));
    return RunFileDialog(dialog, request);
}

std::optional<QString> QtDialogs::SaveFileName(const FileDialogRequest& request)
{
    QFileDialog dialog(DialogParent());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDirectory(InitialFolder(request));
    // The first filter's first extension becomes the default suffix: with {"Texte", {"txt"}}, a
    // typed name "notes" is returned as "notes.txt".
    if (!request.filters.isEmpty() && !request.filters.constFirst().extensions.isEmpty()) {
        dialog.setDefaultSuffix(request.filters.constFirst().extensions.constFirst());
    }
    if (!request.suggestedName.isEmpty()) {
        dialog.selectFile(request.suggestedName);
    }
    return RunFileDialog(dialog, request);
}

int QtDialogs::RunModal(QDialog& dialog)
{
    return dialog.exec();
}

std::optional<PassphraseEntry> QtPassphraseDialogs::AskPassphrase(const PassphraseRequest& request)
{
    // Run through the injected dialog service instead of exec, so whatever implements RunModal
    // decides how it is shown.
    PassphraseDialog dialog(request, QApplication::activeWindow());
    if (m_dialogs.RunModal(dialog) != QDialog::Accepted) {
        // A cancelled dialog is emptied here; an accepted one is emptied by TakeEntry as its text
        // moves out.
        dialog.Forget();
        return std::nullopt;
    }
    return dialog.TakeEntry();
}

QString QtClipboard::Text() const
{
    return QGuiApplication::clipboard()->text();
}

void QtClipboard::SetText(const QString& text)
{
    QGuiApplication::clipboard()->setText(text);
}

void QtClipboard::SetSecretText(const QString& text)
{
    auto data = std::make_unique<QMimeData>();
    data->setText(text);
    data->setData(QString::fromLatin1(kPasswordManagerHint), QByteArrayLiteral("secret"));
    // The clipboard takes the data over.
    QGuiApplication::clipboard()->setMimeData(data.release());
}

bool QtKeyboard::IsAltDown() const
{
    // Asks the window system for the modifier state now, whichever window or
    // control has the focus; both Alt keys set the same modifier.
    return QGuiApplication::queryKeyboardModifiers().testFlag(Qt::AltModifier);
}

void QtCursors::SetApplicationCursor(CursorShape shape)
{
    QGuiApplication::setOverrideCursor(QCursor(ToQtShape(shape)));
    // Counts the overrides this object has pushed onto Qt's override-cursor stack.
    ++m_overrides;
}

void QtCursors::RestoreApplicationCursor()
{
    // A restore with no matching set is ignored, so it never pops an override pushed by other
    // code.
    if (m_overrides == 0) {
        return;
    }
    QGuiApplication::restoreOverrideCursor();
    --m_overrides;
}

void QtCursors::SetWidgetCursor(QWidget& widget, CursorShape shape)
{
    widget.setCursor(ToQtShape(shape));
}

bool QtUrlOpener::OpenUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

QSize QtSystemInfo::MainScreenSize() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen this is an invalid QSize.
    return screen ? screen->geometry().size() : QSize();
}

QRect QtSystemInfo::MainScreenAvailableArea() const
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen this is an empty QRect.
    return screen ? screen->availableGeometry() : QRect();
}

bool QtSystemInfo::CanPlaceWindows() const
{
    // The prefix test covers "wayland" and its variants such as "wayland-egl".
    return !QGuiApplication::platformName().startsWith(QStringLiteral("wayland"));
}

// Every referenced member is declared before m_services, so each exists when the bundle is bound;
// m_passphrases likewise takes m_dialogs, declared before it.
QtServices::QtServices()
    : m_services{m_dialogs, m_clipboard, m_keyboard, m_cursors,
                 m_urls,    m_system,    m_speech,   m_passphrases}
{
}

} // namespace ombrelis::platform
