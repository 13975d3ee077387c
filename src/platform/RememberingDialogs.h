#pragma once

// File dialogs that open in the folder of the last file chosen in any of
// them, this run or an earlier one, instead of each dialog's own starting
// folder. Everything else is passed to the dialogs it wraps unchanged.

#include "platform/Preferences.h"
#include "platform/Services.h"

namespace ombrelis::platform {

class RememberingDialogs final : public Dialogs
{
public:
    static inline const QString kLastFolderKey = QStringLiteral("dialogues/dernierDossier");

    RememberingDialogs(Dialogs& dialogs, Preferences& preferences);

    void ShowMessage(const QString& text) override { m_dialogs.ShowMessage(text); }
    int AskChoice(const MessageDialogRequest& request) override
    {
        return m_dialogs.AskChoice(request);
    }
    std::optional<QString> OpenFileName(const FileDialogRequest& request) override;
    std::optional<QString> SaveFileName(const FileDialogRequest& request) override;
    int RunModal(QDialog& dialog) override { return m_dialogs.RunModal(dialog); }

private:
    // `request` starting in the last folder, when there is one that still exists.
    FileDialogRequest InLastFolder(FileDialogRequest request) const;
    std::optional<QString> Remember(std::optional<QString> chosen);

    Dialogs& m_dialogs;
    Preferences& m_preferences;
};

} // namespace ombrelis::platform
