#pragma once

#include "platform/Services.h"

#include <QString>
#include <optional>
#include <string>
#include <string_view>

class QMimeData;

namespace ombrelis::mainwindow {

class MessageProtection;
class SpyMode;
class TextArea;

// Filling the cover area from a .txt or .rtf file: chosen in the open dialog,
// dropped on the area, or named when the program starts. A carrier text
// reveals its message into the message area, masked while spy mode is on.
// Nothing changes before a file has been read whole.
class CoverImport
{
public:
    CoverImport(TextArea& cover, TextArea& message, SpyMode& spyMode, platform::Dialogs& dialogs);

    // The open command: asks for a file, then opens it.
    void ChooseAndOpen();
    // Opens `file` as the open command does once a file is chosen: the
    // extension test with the command's message, then the reader.
    void OpenChosenFile(const QString& file);
    // A drop on the cover area: the first file only.
    void DropObject(const QMimeData& item);

    // The plain-text reader; an empty `file` means none.
    void OpenFileTxt(const QString& file);
    // The RTF reader; an empty `file` means none.
    void ExtractTextFromRTF(const QString& file);

    // Protected carriers are revealed through `protection`.
    void UseProtection(MessageProtection& protection) { m_protection = &protection; }

    // The open dialog's settings.
    static platform::FileDialogRequest OpenRequest();
    // The user's Desktop folder, or the home folder where there is none.
    static QString DesktopFolder();

private:
    // The extension test: the reader for `file`; false when there is none.
    bool OpenByExtension(const QString& file);
    // The text the import puts in the cover area, or nothing once the user
    // was told why: `noFileMessage` for an empty `file`, else the failure.
    std::optional<std::string> ReadCoverFile(const QString& file, std::string_view noFileMessage);
    void ShowMessage(std::string_view text);
    // The message of a carrier's hidden part, or nothing once the user was told why not.
    std::optional<std::string> RevealHiddenMessage(std::string_view hiddenPart);

    TextArea& m_cover;
    TextArea& m_message;
    SpyMode& m_spyMode;
    platform::Dialogs& m_dialogs;
    MessageProtection* m_protection = nullptr;
};

} // namespace ombrelis::mainwindow
