#pragma once

#include "filetools/AtomicFile.h"
#include "filetools/PayloadCleaner.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QString>
#include <filesystem>

namespace ombrelis::mainwindow {

// Removes a hidden payload from a .txt file the user picks, after asking. A
// file without payload but with other invisible characters that are not part
// of its text is offered their removal instead. The file is replaced
// atomically, so a failed write leaves it as it was, and a file left as it
// was is not rewritten. A file with other names, a read-only
// file and anything but a regular file are refused before they are read. The
// window's areas are not touched.
class FileCleaner
{
    Q_DECLARE_TR_FUNCTIONS(FileCleaner)

public:
    explicit FileCleaner(platform::Dialogs& dialogs);

    // One run, ending in at most one message.
    void CleanFileOfInvisibleUnicode();

    static platform::FileDialogRequest OpenRequest();
    static platform::MessageDialogRequest ConfirmationRequest();
    // "Ce fichier ne contient pas de message Ombrelis, mais 3 caractères
    // invisibles d'autres sortes (Étiquettes Unicode). Les supprimer ?"
    static platform::MessageDialogRequest
    OtherInvisibleRequest(const filetools::CleaningPlan& plan);

    static constexpr int kAnswerYes = 0;
    static constexpr int kAnswerNo = 1;
    static constexpr int kAnswerRemove = 0;
    static constexpr int kAnswerCancel = 1;

private:
    // Writes the plan's cleaned content in place of the file, with its message.
    void WriteCleaned(const std::filesystem::path& path, const QString& file,
                      const filetools::CleaningPlan& plan);
    void ShowRefusal(filetools::WriteRefusal refusal);

    platform::Dialogs& m_dialogs;
};

} // namespace ombrelis::mainwindow
