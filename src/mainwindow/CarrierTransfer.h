#pragma once

#include "mainwindow/CarrierText.h"
#include "platform/Services.h"

#include <QCoreApplication>
#include <QString>
#include <optional>
#include <string>

namespace ombrelis::filetools {
struct WriteResult;
}

namespace ombrelis::mainwindow {

class BackgroundTextLoader;
class MessageProtection;
class TextArea;

// The carrier text leaving and coming back: copy to the clipboard, paste and
// reveal from it, save to a file.
class CarrierTransfer
{
    Q_DECLARE_TR_FUNCTIONS(CarrierTransfer)

public:
    // French sources: shown through tr().
    static inline const QString kPasted =
        QStringLiteral(QT_TR_NOOP("Le message a été collé et décodé avec succès."));
    // Instead of kPasted, and on opening such a file.
    static inline const QString kLooksTruncated = QStringLiteral(
        QT_TR_NOOP("Le message semble incomplet : le texte reçu a peut-être été coupé."));
    static inline const QString kCoverHidesAMessage = QStringLiteral(
        QT_TR_NOOP("Le texte de couverture cache déjà un message. Le remplacer par le nouveau ?"));
    static constexpr int kAnswerReplace = 0;
    static constexpr int kAnswerCancel = 1;

    CarrierTransfer(TextArea& cover, TextArea& message, platform::Dialogs& dialogs,
                    platform::Clipboard& clipboard, BackgroundTextLoader& loader);

    // The question asked before a cover that already hides a message is
    // sent on: the recipient would read the old message first.
    static platform::MessageDialogRequest ReplaceRequest();

    // Encodes what the areas show; checks only that the cover hides no
    // other message.
    void CopySecretToClipboard();
    // Reveals the clipboard's carrier into both areas, or says why not. The
    // carrier is decoded and its cover laid out on a worker thread.
    void PasteSecretFromClipboard();
    // Checks the capacity, asks for a file and writes the carrier in UTF-8.
    void SaveCarrierToFile();

    // Carriers are written protected while `protection` is on, and protected
    // carriers are revealed through it.
    void UseProtection(MessageProtection& protection) { m_protection = &protection; }

private:
    // True when the cover hides no message, or the user chose to replace it
    // (its payload is then removed from the cover area).
    bool CoverReadyForANewMessage();
    // The carrier of both areas, or nothing when the user was told why not.
    std::optional<std::string> BuildCarrier(const QString& cover, const QString& message);
    qint64 MessageOverhead() const;

    void ReportSaveError(const filetools::WriteResult& result, const QString& path);

    TextArea& m_cover;
    TextArea& m_message;
    platform::Dialogs& m_dialogs;
    platform::Clipboard& m_clipboard;
    BackgroundTextLoader& m_loader;
    MessageProtection* m_protection = nullptr;
};

} // namespace ombrelis::mainwindow
