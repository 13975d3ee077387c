#pragma once

#include "platform/Services.h"

#include <optional>
#include <string>

namespace ombrelis::mainwindow {

class MessageProtection;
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

    // Carriers are written protected while `protection` is on, and protected
    // carriers are revealed through it.
    void UseProtection(MessageProtection& protection) { m_protection = &protection; }

private:
    // The carrier of both areas, or nothing when the user was told why not.
    std::optional<std::string> BuildCarrier(const QString& cover, const QString& message);
    // The message `text` hides, or nothing when the user was told why not.
    std::optional<QString> RevealHiddenMessage(const QString& text);
    qint64 MessageOverhead() const;

    void ReportSaveError(const QString& description);

    TextArea& m_cover;
    TextArea& m_message;
    platform::Dialogs& m_dialogs;
    platform::Clipboard& m_clipboard;
    MessageProtection* m_protection = nullptr;
};

} // namespace ombrelis::mainwindow
