/*
 * Holds the protection switch and the passphrase, and drives the dialogs around them: it asks for
 * a new passphrase until one is confirmed, and asks for a reveal passphrase until the part opens
 * or the user gives up. Encoding and revealing with a key go through RunOffInterfaceThread, which
 * runs the work on a std::thread while a local event loop keeps the window painting. A bad_alloc
 * during that work is caught and shown as a message, so callers see only an empty optional.
 */
#include "mainwindow/MessageProtection.h"

#include "codec/Codec.h"
#include "protection/PassphraseStrength.h"
#include "protection/ProtectedMessage.h"
#include "protection/ReceivedText.h"

#include <QEventLoop>
#include <QMetaObject>
#include <exception>
#include <new>
#include <thread>

namespace ombrelis::mainwindow {

MessageProtection::MessageProtection(platform::Dialogs& dialogs,
                                     platform::PassphraseDialogs& passphrases,
                                     platform::Cursors& cursors, QObject* parent)
    : QObject(parent), m_dialogs(dialogs), m_passphrases(passphrases), m_cursors(cursors)
{
}

platform::PassphraseRequest MessageProtection::NewPassphraseRequest()
{
    return {tr("Phrase secrète"), tr("Phrase secrète :"), tr("Confirmation :")};
}

platform::PassphraseRequest MessageProtection::RevealRequest()
{
    return {tr("Message protégé"), tr("Ce message est protégé par une phrase secrète :"), {}};
}

platform::MessageDialogRequest MessageProtection::EasyToGuessRequest()
{
    platform::MessageDialogRequest request;
    request.message = tr("Cette phrase secrète est facile à deviner. L'utiliser quand même ?");
    request.buttonCaptions = {tr("Utiliser"), tr("Changer")};
    request.defaultButton = kAnswerChange;
    // Default and cancel are both Change, so Enter or Escape sends the user back to pick another
    // phrase.
    request.cancelButton = kAnswerChange;
    return request;
}

platform::MessageDialogRequest MessageProtection::TurnOffRequest()
{
    platform::MessageDialogRequest request;
    request.message = tr("Ne plus protéger les messages et oublier la phrase secrète ?");
    request.buttonCaptions = {tr("Oui"), tr("Non")};
    request.defaultButton = kAnswerYes;
    request.cancelButton = kAnswerNo;
    return request;
}

void MessageProtection::Switch()
{
    if (m_on) {
        if (m_dialogs.AskChoice(TurnOffRequest()) != kAnswerYes) {
            return;
        }
        // Assigning an empty SecretBytes drops the stored passphrase before the switch reads off.
        m_passphrase = protection::SecretBytes();
        m_on = false;
        Q_EMIT OnChanged(m_on);
        return;
    }
    std::optional<protection::SecretBytes> passphrase = AskNewPassphrase();
    if (!passphrase) {
        return;
    }
    m_passphrase = std::move(*passphrase);
    // DenyAccess puts the stored passphrase in the unreadable state it keeps between uses.
    m_passphrase.DenyAccess();
    m_on = true;
    Q_EMIT OnChanged(m_on);
}

std::optional<protection::SecretBytes> MessageProtection::AskNewPassphrase()
{
    // Loops until a usable phrase is returned or the dialog is cancelled; a mismatch or a refused
    // easy phrase asks again.
    for (;;) {
        std::optional<platform::PassphraseEntry> entry =
            m_passphrases.AskPassphrase(NewPassphraseRequest());
        if (!entry) {
            return std::nullopt;
        }
        if (entry->passphrase.IsEmpty()) {
            continue; // the dialog's OK stays disabled; an empty phrase protects nothing
        }
        if (!entry->passphrase.Equals(entry->confirmation)) {
            m_dialogs.ShowMessage(tr("Les deux phrases secrètes ne sont pas identiques."));
            continue;
        }
        // The strength check comes after the match, so the warning concerns only a phrase the user
        // typed the same way twice.
        if (protection::IsEasyToGuess(entry->passphrase) &&
            m_dialogs.AskChoice(EasyToGuessRequest()) != kAnswerUse) {
            continue;
        }
        return std::move(entry->passphrase);
    }
}

std::optional<std::string> MessageProtection::EncodeCarrier(std::string_view cover,
                                                            std::string_view message)
{
    if (!m_on) {
        return codec::EncodeMessage(cover, message);
    }
    std::optional<std::string> carrier;
    try {
        // Declared outside the lambda so it stays alive until the worker has finished with
        // m_passphrase.
        const protection::SecretReader reader(m_passphrase);
        RunOffInterfaceThread([&] {
            carrier = protection::EncodeProtectedMessage(cover, message, m_passphrase, m_costs);
        });
    } catch (const std::bad_alloc&) {
        ReportOutOfMemory();
        return std::nullopt;
    }
    return carrier;
}

std::optional<std::string> MessageProtection::RevealMessage(const protection::HiddenPart& hidden)
{
    // Damage found without a key is told at once: no passphrase would help.
    if (hidden.kind == protection::HiddenKind::DamagedProtected) {
        ReportDamage();
        return std::nullopt;
    }
    for (;;) {
        const std::optional<platform::PassphraseEntry> entry =
            m_passphrases.AskPassphrase(RevealRequest());
        if (!entry) {
            return std::nullopt;
        }
        // An empty phrase is not tried; the dialog comes back.
        if (entry->passphrase.IsEmpty()) {
            continue;
        }
        protection::RevealedMessage revealed;
        try {
            RunOffInterfaceThread(
                [&] { revealed = protection::RevealHiddenMessage(hidden, &entry->passphrase); });
        } catch (const std::bad_alloc&) {
            ReportOutOfMemory();
            return std::nullopt;
        }
        // A wrong passphrase asks again; every outcome other than Revealed and WrongPassphrase is
        // reported as damage and ends the loop.
        switch (revealed.outcome) {
        case protection::ReadOutcome::Revealed:
            return std::move(revealed.message);
        case protection::ReadOutcome::WrongPassphrase:
            m_dialogs.ShowMessage(tr("Phrase secrète incorrecte."));
            continue;
        default:
            ReportDamage();
            return std::nullopt;
        }
    }
}

void MessageProtection::RunOffInterfaceThread(const std::function<void()>& work)
{
    m_cursors.SetApplicationCursor(platform::CursorShape::Wait);
    QEventLoop loop;
    std::exception_ptr failure;
    // The lambda captures loop and failure by reference; join below waits for the thread before
    // either goes out of scope.
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            // The exception is stored and rethrown on the calling thread once the worker has
            // joined.
            failure = std::current_exception();
        }
        // Queued: delivered by loop.exec() below, even when the work ends first.
        QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
    });
    // User input is excluded, so no menu command can start while the work runs, yet painting and
    // timers are still handled.
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    worker.join();
    m_cursors.RestoreApplicationCursor();
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void MessageProtection::ReportDamage()
{
    m_dialogs.ShowMessage(tr("Le message caché est endommagé ou incomplet."));
}

void MessageProtection::ReportOutOfMemory()
{
    m_dialogs.ShowMessage(
        tr("La mémoire manque pour dériver la clé de la phrase secrète. Fermez d'autres "
           "applications, puis réessayez."));
}

} // namespace ombrelis::mainwindow

#include "moc_MessageProtection.cpp"
