#include "mainwindow/CarrierTransfer.h"

#include "codec/Codec.h"
#include "filetools/AtomicFile.h"
#include "mainwindow/CarrierText.h"
#include "mainwindow/MessageProtection.h"
#include "mainwindow/TextArea.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {

CarrierTransfer::CarrierTransfer(TextArea& cover, TextArea& message, platform::Dialogs& dialogs,
                                 platform::Clipboard& clipboard)
    : m_cover(cover), m_message(message), m_dialogs(dialogs), m_clipboard(clipboard)
{
}

void CarrierTransfer::CopySecretToClipboard()
{
    const std::optional<std::string> carrier = BuildCarrier(m_cover.Text(), m_message.Text());
    if (!carrier) {
        return;
    }
    m_clipboard.SetText(FromUtf8(*carrier));
    m_dialogs.ShowMessage(u"Texte avec message caché copié dans le presse-papier !"_s);
}

void CarrierTransfer::PasteSecretFromClipboard()
{
    const QString clipboard = m_clipboard.Text();
    if (clipboard.isEmpty()) {
        m_dialogs.ShowMessage(u"Le presse-papier est vide ou ne contient pas de texte valide."_s);
        return;
    }
    const std::optional<QString> revealed = RevealHiddenMessage(clipboard);
    if (!revealed) {
        return;
    }
    const QString& message = *revealed;
    if (message.isEmpty()) {
        m_dialogs.ShowMessage(u"Aucun message caché trouvé dans le contenu du presse-papier."_s);
        return;
    }
    // The cover first: the message's change then counts against the new cover.
    m_cover.SetText(CoverOfCarrier(clipboard));
    m_message.SetText(message);
    m_dialogs.ShowMessage(u"Le message a été collé et décodé avec succès."_s);
}

void CarrierTransfer::SaveCarrierToFile()
{
    const QString cover = m_cover.Text();
    const QString message = m_message.Text();
    const qint64 capacity = MaxHiddenMessageSize(CodePointCount(cover));
    if (capacity < CodePointCount(message) + MessageOverhead()) {
        m_dialogs.ShowMessage(u"Le message secret dépasse la taille maximale de "_s +
                              QString::number(capacity) + u" caractères."_s);
        return;
    }
    const std::optional<std::string> carrier = BuildCarrier(cover, message);
    if (!carrier) {
        return;
    }

    platform::FileDialogRequest request;
    request.suggestedName = u"message.txt"_s;
    request.filters = {{u"Texte"_s, {u"txt"_s}}};
    const std::optional<QString> path = m_dialogs.SaveFileName(request);
    if (!path) {
        return;
    }
    const QByteArray nativePath = QFile::encodeName(*path);
    const auto result = filetools::WriteFileAtomically(
        std::string(nativePath.constData(), static_cast<std::size_t>(nativePath.size())), *carrier);
    if (!result.ok) {
        ReportSaveError(QString::fromLocal8Bit(result.error));
    }
}

std::optional<std::string> CarrierTransfer::BuildCarrier(const QString& cover,
                                                         const QString& message)
{
    if (m_protection == nullptr) {
        return codec::EncodeMessage(ToUtf8(cover), ToUtf8(message));
    }
    return m_protection->EncodeCarrier(ToUtf8(cover), ToUtf8(message));
}

std::optional<QString> CarrierTransfer::RevealHiddenMessage(const QString& text)
{
    if (m_protection == nullptr) {
        return DecodeMessage(text);
    }
    const std::string utf8 = ToUtf8(text);
    const std::optional<std::string> message =
        m_protection->RevealMessage(std::string_view(utf8).substr(codec::PayloadStart(utf8)));
    return message ? std::optional<QString>(FromUtf8(*message)) : std::nullopt;
}

qint64 CarrierTransfer::MessageOverhead() const
{
    return m_protection != nullptr ? m_protection->MessageOverhead() : 0;
}

void CarrierTransfer::ReportSaveError(const QString& description)
{
    m_dialogs.ShowMessage(u"Erreur lors de l'enregistrement du fichier : "_s + description);
}

} // namespace ombrelis::mainwindow
