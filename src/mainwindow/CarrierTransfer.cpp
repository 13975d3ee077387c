#include "mainwindow/CarrierTransfer.h"

#include "codec/Codec.h"
#include "filetools/AtomicFile.h"
#include "mainwindow/CarrierText.h"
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
    m_clipboard.SetText(EncodeMessage(m_cover.Text(), m_message.Text()));
    m_dialogs.ShowMessage(u"Texte avec message caché copié dans le presse-papier !"_s);
}

void CarrierTransfer::PasteSecretFromClipboard()
{
    const QString clipboard = m_clipboard.Text();
    if (clipboard.isEmpty()) {
        m_dialogs.ShowMessage(u"Le presse-papier est vide ou ne contient pas de texte valide."_s);
        return;
    }
    const QString message = DecodeMessage(clipboard);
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
    if (capacity < CodePointCount(message)) {
        m_dialogs.ShowMessage(u"Le message secret dépasse la taille maximale de "_s +
                              QString::number(capacity) + u" caractères."_s);
        return;
    }
    const std::string carrier = codec::EncodeMessage(ToUtf8(cover), ToUtf8(message));

    platform::FileDialogRequest request;
    request.suggestedName = u"message.txt"_s;
    request.filters = {{u"Texte"_s, {u"txt"_s}}};
    const std::optional<QString> path = m_dialogs.SaveFileName(request);
    if (!path) {
        return;
    }
    const QByteArray nativePath = QFile::encodeName(*path);
    const auto result = filetools::WriteFileAtomically(
        std::string(nativePath.constData(), static_cast<std::size_t>(nativePath.size())), carrier);
    if (result.refusal != filetools::WriteRefusal::None) {
        const std::string_view refusal = filetools::RefusalMessage(result.refusal);
        m_dialogs.ShowMessage(
            QString::fromUtf8(refusal.data(), static_cast<qsizetype>(refusal.size())));
    } else if (!result.ok) {
        ReportSaveError(QString::fromLocal8Bit(result.error));
    }
}

void CarrierTransfer::ReportSaveError(const QString& description)
{
    m_dialogs.ShowMessage(u"Erreur lors de l'enregistrement du fichier : "_s + description);
}

} // namespace ombrelis::mainwindow
