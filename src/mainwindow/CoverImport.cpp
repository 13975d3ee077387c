/*
 * Brings a cover in from a file chosen in a dialog, opened by path or dropped on the window. The
 * file's kind, by extension or content, chooses plain text or RTF. ReadCoverFile reads either on a
 * worker thread through BackgroundTextLoader. A plain text is also split from its hidden message,
 * revealed on the interface thread and handed to SpyMode. An RTF document's text only replaces the
 * cover; failures reach the user as messages.
 */
#include "mainwindow/CoverImport.h"

#include "errors/FailureText.h"
#include "mainwindow/CarrierText.h"
#include "mainwindow/CarrierTransfer.h"
#include "mainwindow/InterfaceText.h"
#include "mainwindow/SpyMode.h"
#include "mainwindow/TextArea.h"
#include "sources/CoverFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QStandardPaths>
#include <QUrl>
#include <filesystem>
#include <utility>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {

namespace {

std::filesystem::path NativePath(const QString& file)
{
    // QFile::encodeName's bytes become the path, as the file system names the file.
    return {QFile::encodeName(file).toStdString()};
}

// By the name's extension, else by the content, as the desktop decides
// which files it offers to open with us. A missing file has no content: the
// plain-text reader says it is not there.
sources::CoverFileKind KindOf(const QString& file)
{
    const std::filesystem::path path = NativePath(file);
    // Only an unknown extension on a missing file skips the content check and is forced to plain
    // text.
    if (sources::ClassifyCoverFile(path) == sources::CoverFileKind::Unsupported &&
        !QFileInfo::exists(file)) {
        return sources::CoverFileKind::PlainText;
    }
    return sources::ClassifyCoverFileByContent(path);
}

} // namespace

CoverImport::CoverImport(TextArea& cover, TextArea& message, SpyMode& spyMode,
                         platform::Dialogs& dialogs, BackgroundTextLoader& loader)
    : m_cover(cover), m_message(message), m_spyMode(spyMode), m_dialogs(dialogs), m_loader(loader)
{
}

platform::FileDialogRequest CoverImport::OpenRequest()
{
    platform::FileDialogRequest request;
    request.title = tr("Sélectionner un fichier texte");
    request.initialFolder = DesktopFolder();
    request.filters = {{tr("Textes"), {u"txt"_s, u"rtf"_s}},
                       {tr("Texte TXT"), {u"txt"_s}},
                       {tr("Texte RTF"), {u"rtf"_s}}};
    return request;
}

QString CoverImport::DesktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // Falls back to the home folder when no desktop is named or it does not exist.
    return !desktop.isEmpty() && QDir(desktop).exists() ? desktop : QDir::homePath();
}

void CoverImport::ChooseAndOpen()
{
    const std::optional<QString> file = m_dialogs.OpenFileName(OpenRequest());
    if (!file) {
        // Cancelling the dialog is reported, not silently ignored.
        ShowMessage(errors::Fill(errors::kMessageNothingChosen));
        return;
    }
    OpenChosenFile(*file);
}

void CoverImport::OpenChosenFile(const QString& file)
{
    if (!OpenByExtension(file)) {
        // Only the file's name, without its folder, goes into the message.
        ShowMessage(errors::DescribeMenuUnsupported(ToUtf8(QFileInfo(file).fileName())));
    }
}

void CoverImport::DropObject(const QMimeData& item)
{
    // A drop without URLs does nothing; of several, only the first is opened.
    if (!item.hasUrls() || item.urls().isEmpty()) {
        return;
    }
    const QString file = item.urls().constFirst().toLocalFile();
    // A non-local URL gives an empty path and is reported like a missing file.
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        ShowMessage(errors::Fill(errors::kMessageInvalidFile));
        return;
    }
    if (!OpenByExtension(file)) {
        ShowMessage(errors::Fill(errors::kMessageDropUnsupported));
    }
}

bool CoverImport::OpenByExtension(const QString& file)
{
    switch (KindOf(file)) {
    case sources::CoverFileKind::PlainText:
        OpenFileTxt(file);
        return true;
    case sources::CoverFileKind::Rtf:
        ExtractTextFromRTF(file);
        return true;
    case sources::CoverFileKind::Unsupported:
        break;
    }
    // Unsupported leaves the switch and reports false, so the caller shows its own message.
    return false;
}

void CoverImport::OpenFileTxt(const QString& file)
{
    std::optional<ReadCarrier> read =
        ReadCoverFile(file, sources::CoverFileKind::PlainText, errors::kMessageTextNotFound);
    // A cancelled read, a failed import or a refused reveal leaves both areas unchanged.
    if (!read || !RevealProtectedPart(*read, m_protection)) {
        return;
    }
    // The cover first: the message's change then counts against the new
    // cover. Each is a step to undo.
    m_cover.ReplaceText(std::move(read->cover));
    // Any found message goes through SpyMode. A text with no payload empties the message area, so
    // no earlier message stays beside the new cover.
    if (read->message) {
        m_spyMode.ShowRevealedMessage(*read->message);
    } else {
        m_message.ReplaceText(QString());
    }
    if (read->looksTruncated) {
        m_dialogs.ShowMessage(Translated<CarrierTransfer>(CarrierTransfer::kLooksTruncated));
    }
}

void CoverImport::ExtractTextFromRTF(const QString& file)
{
    // An RTF file only replaces the cover; the message area keeps its text.
    if (std::optional<ReadCarrier> read =
            ReadCoverFile(file, sources::CoverFileKind::Rtf, errors::kMessageInvalidFile)) {
        m_cover.ReplaceText(std::move(read->cover));
    }
}

std::optional<ReadCarrier> CoverImport::ReadCoverFile(const QString& file,
                                                      sources::CoverFileKind kind,
                                                      const char* noFileMessage)
{
    // A plain text may be a carrier; an RTF document's text is not examined.
    const bool revealMessage = kind == sources::CoverFileKind::PlainText;
    // An empty path is reported with the caller's own message and starts no worker.
    if (file.isEmpty()) {
        ShowMessage(errors::Fill(noFileMessage));
        return std::nullopt;
    }
    sources::ImportedCover imported;
    ReadCarrier read;
    // Outputs are captured by reference; the native path and document settings are captured by
    // value, so the worker reads nothing from the widgets.
    const auto job = [&imported, &read, kind, revealMessage, path = NativePath(file),
                      settings =
                          m_cover.DocumentSettings()](BackgroundTextLoader::Progress& progress) {
        imported = sources::ImportCoverFile(path, kind, sources::kCoverFileLimit);
        // Stops on failure or cancel; a failure is reported below, after Run returns.
        if (!imported.Succeeded() || progress.IsCancelled()) {
            return;
        }
        // Progress steps: 40 once read, 60 once split, then PrepareCover carries it to 100.
        progress.Report(40);
        std::string text = std::move(imported.text);
        if (revealMessage) {
            SplitOffHiddenPart(text, read);
        }
        progress.Report(60);
        // A cancelled build leaves read.cover empty, but Run then returns false and it is never
        // shown.
        if (auto cover = PrepareCover(std::move(text), settings, progress)) {
            read.cover = std::move(*cover);
        }
    };
    // False only when the user cancelled: nothing more is said.
    if (!m_loader.Run(file, job)) {
        return std::nullopt;
    }
    // Read after Run, when the job has returned, so imported is no longer written by the worker.
    if (!imported.Succeeded()) {
        ShowMessage(
            errors::DescribeImportFailure(imported, ToUtf8(QDir::toNativeSeparators(file))));
        return std::nullopt;
    }
    // A protected part is still to be revealed by the caller.
    return read;
}

void CoverImport::ShowMessage(std::string_view text)
{
    m_dialogs.ShowMessage(FromUtf8(text));
}

} // namespace ombrelis::mainwindow
