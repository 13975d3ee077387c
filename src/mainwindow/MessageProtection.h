#pragma once

#include "platform/Services.h"
#include "protection/ProtectedPayload.h"
#include "protection/ReceivedText.h"
#include "protection/SecretBytes.h"

#include <QObject>
#include <QString>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace ombrelis::mainwindow {

// Passphrase protection of the hidden message: the switch and the passphrase,
// kept in guarded memory (unreadable between uses) while protection is on.
// While on, every carrier written is a protected one; a protected carrier
// revealed from anywhere asks for its passphrase. Key derivation runs off the
// interface thread under the busy cursor, so the window keeps painting.
class MessageProtection : public QObject
{
    Q_OBJECT

public:
    // What protection adds to a message, counted as characters by the counter.
    static constexpr qint64 kCounterOverhead = static_cast<qint64>(protection::kOverheadSize);

    MessageProtection(platform::Dialogs& dialogs, platform::PassphraseDialogs& passphrases,
                      platform::Cursors& cursors, QObject* parent = nullptr);

    bool IsOn() const { return m_on; }
    // The menu command: while off, asks for a new passphrase twice and turns
    // protection on once both agree (an easy one only once the user chose to
    // keep it); while on, asks, then turns it off and forgets the passphrase.
    void Switch();
    // What the counter and the save check add to the message's length.
    qint64 MessageOverhead() const { return m_on ? kCounterOverhead : 0; }

    // The carrier of `cover` and `message` (UTF-8): plain while protection is
    // off, protected while on. Nothing when the user was told it failed.
    std::optional<std::string> EncodeCarrier(std::string_view cover, std::string_view message);

    // The message of a protected hidden part (protection::ReadReceivedText),
    // once the user has given its passphrase. Nothing when the user cancelled
    // or was told that the carrier is damaged.
    std::optional<std::string> RevealMessage(const protection::HiddenPart& hidden);

    // The Argon2id costs of the carriers written from now on.
    void SetCosts(protection::Costs costs) { m_costs = costs; }

    static platform::PassphraseRequest NewPassphraseRequest();
    static platform::PassphraseRequest RevealRequest();
    static platform::MessageDialogRequest EasyToGuessRequest();
    static platform::MessageDialogRequest TurnOffRequest();

    static constexpr int kAnswerUse = 0;
    static constexpr int kAnswerChange = 1;
    static constexpr int kAnswerYes = 0;
    static constexpr int kAnswerNo = 1;

Q_SIGNALS:
    void OnChanged(bool on);

private:
    std::optional<protection::SecretBytes> AskNewPassphrase();
    // Runs `work` on a worker thread under the busy cursor; the interface
    // thread keeps handling everything but the user's input meanwhile.
    void RunOffInterfaceThread(const std::function<void()>& work);
    void ReportDamage();
    void ReportOutOfMemory();

    platform::Dialogs& m_dialogs;
    platform::PassphraseDialogs& m_passphrases;
    platform::Cursors& m_cursors;
    bool m_on = false;
    protection::SecretBytes m_passphrase;
    protection::Costs m_costs = protection::kDefaultCosts;
};

} // namespace ombrelis::mainwindow
