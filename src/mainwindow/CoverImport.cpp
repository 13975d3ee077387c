#include "mainwindow/CoverImport.h"

#include "codec/Codec.h"
#include "mainwindow/CarrierText.h"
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
    return {QFile::encodeName(file).toStdString()};
}

sources::CoverFileKind KindOf(const QString& file)
{
    const std::string name = QFileInfo(file).fileName().toUtf8().toStdString();
    return sources::ClassifyCoverFile(std::string_view(name));
}

} // namespace

CoverImport::CoverImport(TextArea& cover, TextArea& message, SpyMode& spyMode,
                         platform::Dialogs& dialogs)
    : m_cover(cover), m_message(message), m_spyMode(spyMode), m_dialogs(dialogs)
{
}

platform::FileDialogRequest CoverImport::OpenRequest()
{
    platform::FileDialogRequest request;
    request.title = u"Sélectionner un fichier texte"_s;
    request.initialFolder = DesktopFolder();
    request.filters = {{u"Texte TXT"_s, {u"txt"_s}}, {u"Texte RTF"_s, {u"rtf"_s}}};
    return request;
}

QString CoverImport::DesktopFolder()
{
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    return !desktop.isEmpty() && QDir(desktop).exists() ? desktop : QDir::homePath();
}

void CoverImport::ChooseAndOpen()
{
    const std::optional<QString> file = m_dialogs.OpenFileName(OpenRequest());
    if (!file) {
        ShowMessage(sources::kMessageNothingChosen);
        return;
    }
    OpenChosenFile(*file);
}

void CoverImport::OpenChosenFile(const QString& file)
{
    if (!OpenByExtension(file)) {
        ShowMessage(sources::kMessageMenuUnsupported);
    }
}

void CoverImport::DropObject(const QMimeData& item)
{
    if (!item.hasUrls() || item.urls().isEmpty()) {
        return;
    }
    const QString file = item.urls().constFirst().toLocalFile();
    if (file.isEmpty() || !QFileInfo::exists(file)) {
        ShowMessage(sources::kMessageInvalidFile);
        return;
    }
    if (!OpenByExtension(file)) {
        ShowMessage(sources::kMessageDropUnsupported);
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
    return false;
}

void CoverImport::OpenFileTxt(const QString& file)
{
    const std::optional<std::string> read = ReadCoverFile(file, sources::kMessageTextNotFound);
    if (!read) {
        return;
    }
    const std::string_view content = *read;
    const std::size_t payloadStart = codec::PayloadStart(content);
    if (payloadStart == content.size()) {
        m_cover.SetText(FromUtf8(content));
        m_message.SetText(QString());
        return;
    }
    // Everything from the first payload character on is the hidden part,
    // ordinary characters after the payload included.
    const QString message = FromUtf8(codec::DecodeMessage(content.substr(payloadStart)));
    m_cover.SetText(FromUtf8(content.substr(0, payloadStart)));
    m_spyMode.ShowRevealedMessage(message);
}

void CoverImport::ExtractTextFromRTF(const QString& file)
{
    if (const std::optional<std::string> text = ReadCoverFile(file, sources::kMessageInvalidFile)) {
        m_cover.SetText(FromUtf8(*text));
    }
}

std::optional<std::string> CoverImport::ReadCoverFile(const QString& file,
                                                      std::string_view noFileMessage)
{
    if (file.isEmpty()) {
        ShowMessage(noFileMessage);
        return std::nullopt;
    }
    sources::ImportedCover imported =
        sources::ImportCoverFile(NativePath(file), sources::kCoverFileLimit);
    if (!imported.Succeeded()) {
        ShowMessage(sources::ImportFailureMessage(imported));
        return std::nullopt;
    }
    return std::move(imported.text);
}

void CoverImport::ShowMessage(std::string_view text)
{
    m_dialogs.ShowMessage(FromUtf8(text));
}

} // namespace ombrelis::mainwindow
