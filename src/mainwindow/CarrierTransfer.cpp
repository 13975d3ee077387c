/*
 * Moves the carrier text between the two areas and the outside. Copying and saving first strip any
 * message the cover already hides, then build a carrier from both areas. Pasting reads the
 * clipboard's carrier on a worker thread through BackgroundTextLoader, then fills both areas.
 * Encoding and reveal go through MessageProtection once UseProtection set one, else straight
 * through the codec.
 */
#include "mainwindow/CarrierTransfer.h"

#include "codec/Codec.h"
#include "errors/FailureText.h"
#include "filetools/AtomicFile.h"
#include "mainwindow/BackgroundTextLoader.h"
#include "mainwindow/CarrierReading.h"
#include "mainwindow/CarrierText.h"
#include "mainwindow/InterfaceText.h"
#include "mainwindow/MessageProtection.h"
#include "mainwindow/TextArea.h"

#include <QFile>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {

CarrierTransfer::CarrierTransfer(TextArea& cover, TextArea& message, platform::Dialogs& dialogs,
                                 platform::Clipboard& clipboard, BackgroundTextLoader& loader)
    : m_cover(cover), m_message(message), m_dialogs(dialogs), m_clipboard(clipboard),
      m_loader(loader)
{
}

platform::MessageDialogRequest CarrierTransfer::ReplaceRequest()
{
    platform::MessageDialogRequest request;
    request.message = Translated<CarrierTransfer>(kCoverHidesAMessage);
    request.buttonCaptions = {tr("Remplacer"), tr("Annuler")};
    request.defaultButton = kAnswerReplace;
    request.cancelButton = kAnswerCancel;
    return request;
}

bool CarrierTransfer::CoverReadyForANewMessage()
{
    const QString cover = m_cover.Text();
    if (!HasPayloadChars(cover)) {
        return true;
    }
    // Any answer but kAnswerReplace leaves the cover as it is and stops the caller.
    if (m_dialogs.AskChoice(ReplaceRequest()) != kAnswerReplace) {
        return false;
    }
    // Only the payload goes; the visible cover stays, so the carrier will hide just the new
    // message.
    m_cover.SetText(RemovePayloadChars(cover));
    return true;
}

void CarrierTransfer::CopySecretToClipboard()
{
    if (!CoverReadyForANewMessage()) {
        return;
    }
    // Unlike SaveCarrierToFile, no capacity check. An empty result means the user was already told
    // why.
    const std::optional<std::string> carrier = BuildCarrier(m_cover.Text(), m_message.Text());
    if (!carrier) {
        return;
    }
    m_clipboard.SetSecretText(FromUtf8(*carrier));
    m_dialogs.ShowMessage(tr("Texte avec message caché copié dans le presse-papier !"));
}

void CarrierTransfer::PasteSecretFromClipboard()
{
    const QString clipboard = m_clipboard.Text();
    // The clipboard is read once, on the interface thread; the job works on this copy.
    if (clipboard.isEmpty()) {
        m_dialogs.ShowMessage(tr("Le presse-papier est vide ou ne contient pas de texte valide."));
        return;
    }
    ReadCarrier read;
    // The job runs on the worker and writes into read by reference. The cover's settings are
    // captured by value, so the worker never touches the area.
    const auto job = [&read, &clipboard, settings = m_cover.DocumentSettings()](
                         BackgroundTextLoader::Progress& progress) {
        std::string text = ToUtf8(clipboard);
        SplitOffHiddenPart(text, read);
        progress.Report(40);
        // A text that hides nothing changes neither area: no document for it.
        if (read.message && (!read.message->isEmpty() || read.protectedPart)) {
            // Progress continues from the 40 reported above.
            if (auto cover = PrepareCover(std::move(text), settings, progress)) {
                read.cover = std::move(*cover);
            }
        }
    };
    // A cancelled load, or a reveal that failed or was cancelled, leaves both areas as they were.
    if (!m_loader.Run(LoadProgressDialog::Reading::Clipboard(), job) ||
        !RevealProtectedPart(read, m_protection)) {
        return;
    }
    // Also reached for a payload whose message is empty, for which the job built no document.
    if (!read.message || read.message->isEmpty()) {
        m_dialogs.ShowMessage(tr("Aucun message caché trouvé dans le contenu du presse-papier."));
        return;
    }
    // The cover first: the message's change then counts against the new cover.
    // Each a step to undo.
    m_cover.ReplaceText(std::move(read.cover));
    m_message.ReplaceText(*read.message);
    m_dialogs.ShowMessage(
        Translated<CarrierTransfer>(read.looksTruncated ? kLooksTruncated : kPasted));
}

void CarrierTransfer::SaveCarrierToFile()
{
    if (!CoverReadyForANewMessage()) {
        return;
    }
    const QString cover = m_cover.Text();
    const QString message = m_message.Text();
    // The cover holds no payload here, since CoverReadyForANewMessage removed it. The message
    // counts with the protection's overhead: 10 characters plus 87 against a capacity of 90 is
    // refused.
    const qint64 capacity = MaxHiddenMessageSize(CodePointCount(cover));
    if (capacity < CodePointCount(message) + MessageOverhead()) {
        m_dialogs.ShowMessage(tr("Le message secret dépasse la taille maximale de %1 caractères.",
                                 nullptr, PluralCount(capacity))
                                  .arg(NumberText(capacity)));
        return;
    }
    // Built before the file dialog, so a failed encoding stops before the user picks a name.
    const std::optional<std::string> carrier = BuildCarrier(cover, message);
    if (!carrier) {
        return;
    }

    platform::FileDialogRequest request;
    request.suggestedName = u"message.txt"_s;
    request.filters = {{tr("Texte"), {u"txt"_s}}};
    const std::optional<QString> path = m_dialogs.SaveFileName(request);
    if (!path) {
        return;
    }
    // The path in the file system's encoding, as the atomic writer takes it as a std::string.
    const QByteArray nativePath = QFile::encodeName(*path);
    const auto result = filetools::WriteFileAtomically(
        std::string(nativePath.constData(), static_cast<std::size_t>(nativePath.size())), *carrier);
    // A refusal has its own text and is reported instead of any system error.
    if (result.refusal != filetools::WriteRefusal::None) {
        m_dialogs.ShowMessage(QString::fromStdString(errors::DescribeWriteRefusal(result.refusal)));
    } else if (!result.ok) {
        ReportSaveError(result, *path);
    }
}

std::optional<std::string> CarrierTransfer::BuildCarrier(const QString& cover,
                                                         const QString& message)
{
    // Without protection the areas' text is encoded as it stands.
    if (m_protection == nullptr) {
        return codec::EncodeMessage(ToUtf8(cover), ToUtf8(message));
    }
    return m_protection->EncodeCarrier(ToUtf8(cover), ToUtf8(message));
}

qint64 CarrierTransfer::MessageOverhead() const
{
    // Without protection the carrier adds nothing to the message.
    return m_protection != nullptr ? m_protection->MessageOverhead() : 0;
}

void CarrierTransfer::ReportSaveError(const filetools::WriteResult& result, const QString& path)
{
    // A folder that refuses the file is named rather than the file itself.
    const QString concerned =
        result.folder.empty() ? path : QFile::decodeName(result.folder.native().c_str());
    // The system error's text ends the fixed prefix and names the concerned path.
    m_dialogs.ShowMessage(tr("Erreur lors de l'enregistrement du fichier : %1")
                              .arg(DescribeSystemError(result.errorNumber, concerned)));
}

} // namespace ombrelis::mainwindow
