#pragma once

#include "platform/Services.h"

namespace ombrelis::mainwindow {

class TextArea;

// The carrier text leaving and coming back: copy to the clipboard, paste and
// reveal from it, save to a file.
class CarrierTransfer
{
public:
    CarrierTransfer(TextArea& cover, TextArea& message, platform::Dialogs& dialogs,
                    platform::Clipboard& clipboard);

    // Encodes what the areas show; checks nothing.
    void CopySecretToClipboard();
    // Reveals the clipboard's carrier into both areas, or says why not.
    void PasteSecretFromClipboard();
    // Checks the capacity, asks for a file and writes the carrier in UTF-8.
    void SaveCarrierToFile();

private:
    void ReportSaveError(const QString& description);

    TextArea& m_cover;
    TextArea& m_message;
    platform::Dialogs& m_dialogs;
    platform::Clipboard& m_clipboard;
};

} // namespace ombrelis::mainwindow
