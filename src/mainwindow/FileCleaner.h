#pragma once

#include "filetools/AtomicFile.h"
#include "platform/Services.h"

#include <QString>

namespace ombrelis::mainwindow {

// Removes a hidden payload from a .txt file the user picks, after asking. The
// file is replaced atomically, so a failed write leaves it as it was, and a
// file without payload is not rewritten. A file with other names, a read-only
// file and anything but a regular file are refused before they are read. The
// window's areas are not touched.
class FileCleaner
{
public:
    explicit FileCleaner(platform::Dialogs& dialogs);

    // One run, ending in at most one message.
    void CleanFileOfInvisibleUnicode();

    static platform::FileDialogRequest OpenRequest();
    static platform::MessageDialogRequest ConfirmationRequest();

    static constexpr int kAnswerYes = 0;
    static constexpr int kAnswerNo = 1;

private:
    void ShowRefusal(filetools::WriteRefusal refusal);

    platform::Dialogs& m_dialogs;
};

} // namespace ombrelis::mainwindow
