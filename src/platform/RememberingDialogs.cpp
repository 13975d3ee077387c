/*
 * Wraps another Dialogs so that open and save dialogs start in the folder last chosen, which is
 * kept in the preferences. Each request is rewritten by InLastFolder before being passed on, and
 * the answer goes through Remember, which stores the chosen file's folder.
 */
#include "platform/RememberingDialogs.h"

#include <QDir>
#include <QFileInfo>

namespace ombrelis::platform {

RememberingDialogs::RememberingDialogs(Dialogs& dialogs, Preferences& preferences)
    : m_dialogs(dialogs), m_preferences(preferences)
{
}

FileDialogRequest RememberingDialogs::InLastFolder(FileDialogRequest request) const
{
    const QString folder = m_preferences.Value(kLastFolderKey);
    // A kept folder that is gone or is no longer a folder is ignored, so the request keeps its own
    // starting folder.
    if (!folder.isEmpty() && QFileInfo(folder).isDir()) {
        request.initialFolder = folder;
    }
    return request;
}

std::optional<QString> RememberingDialogs::Remember(std::optional<QString> chosen)
{
    if (chosen && !chosen->isEmpty()) {
        // The folder, not the file, is kept: "/home/u/notes/a.txt" stores "/home/u/notes". A
        // cancelled or empty answer stores nothing.
        m_preferences.SetValue(kLastFolderKey, QFileInfo(*chosen).absolutePath());
    }
    return chosen;
}

std::optional<QString> RememberingDialogs::OpenFileName(const FileDialogRequest& request)
{
    return Remember(m_dialogs.OpenFileName(InLastFolder(request)));
}

std::optional<QString> RememberingDialogs::SaveFileName(const FileDialogRequest& request)
{
    return Remember(m_dialogs.SaveFileName(InLastFolder(request)));
}

} // namespace ombrelis::platform
