#pragma once

#include "mainwindow/BackgroundTextLoader.h"
#include "mainwindow/CarrierReading.h"
#include "mainwindow/TextArea.h"
#include "platform/Services.h"
#include "sources/CoverFile.h"

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

class QMimeData;

namespace ombrelis::mainwindow {

class MessageProtection;
class SpyMode;

// Filling the cover area from a .txt or .rtf file: chosen in the open dialog,
// dropped on the area, or named when the program starts. A carrier text
// reveals its message into the message area, masked while spy mode is on.
// Nothing changes before a file has been read whole. Files are read on a
// worker thread (BackgroundTextLoader), so a large one does not freeze the
// window and can be cancelled.
class CoverImport
{
    Q_DECLARE_TR_FUNCTIONS(CoverImport)

public:
    CoverImport(TextArea& cover, TextArea& message, SpyMode& spyMode, platform::Dialogs& dialogs,
                BackgroundTextLoader& loader);

    // The open command: asks for a file, then opens it.
    void ChooseAndOpen();
    // Opens `file` as the open command does once a file is chosen: the
    // type test (the extension, else the content) with the command's
    // message naming the file, then the reader.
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

    BackgroundTextLoader& Loader() { return m_loader; }

private:
    // The type test: the reader for `file`, by its extension or else by its
    // first bytes; false when there is none.
    bool OpenByExtension(const QString& file);
    // The file read as `kind` and split (the message revealed from a plain
    // text), or nothing once the user was told why (`noFileMessage` for an
    // empty `file`, else the failure) or has cancelled.
    std::optional<ReadCarrier> ReadCoverFile(const QString& file, sources::CoverFileKind kind,
                                             const char* noFileMessage);
    void ShowMessage(std::string_view text);

    TextArea& m_cover;
    TextArea& m_message;
    SpyMode& m_spyMode;
    platform::Dialogs& m_dialogs;
    BackgroundTextLoader& m_loader;
    MessageProtection* m_protection = nullptr;
};

} // namespace ombrelis::mainwindow
