#pragma once

// Reading the hidden message aloud and choosing the voice. The window hands
// in what it knows through small callbacks and shows the voice check marks
// from the signal, so this runs without any window.

#include "speech/FrenchVoices.h"
#include "speech/SpeechSynthesizer.h"

#include <QObject>
#include <QString>
#include <array>
#include <cstddef>
#include <functional>

namespace ombrelis::speech {

class MessageSpeech : public QObject
{
    Q_OBJECT

public:
    struct Inputs
    {
        std::function<bool()> spyModeChecked;            // the spy-mode item's check mark
        std::function<QString()> messageCache;           // the revealed message
        std::function<QString()> messageAreaText;        // what the message area holds
        std::function<void(const QString&)> showMessage; // a modal message box
    };

    // French sources: shown through tr().
    static inline const QString kNothingToSay = QStringLiteral(QT_TR_NOOP("Je n'ai rien à dire !"));
    static inline const QString kNoAudioOutput = QStringLiteral(
        QT_TR_NOOP("Impossible d'énoncer le message : aucune sortie audio n'est disponible."));

    MessageSpeech(SpeechSynthesizer& synthesizer, Inputs inputs, QObject* parent = nullptr);
    ~MessageSpeech() override;
    MessageSpeech(const MessageSpeech&) = delete;
    MessageSpeech& operator=(const MessageSpeech&) = delete;

    // Speaks the message with the chosen voice, without waiting.
    void SaySomething();

    // Makes the voice item `item` (an index into FrenchVoices()) the chosen
    // one: it alone carries the check mark, and `identifier` is stored.
    void SetSelectedVoice(std::size_t item, const QString& identifier);

    // The item's voice, from the table: what its menu command does.
    void ChooseVoice(std::size_t item);

    bool IsChecked(std::size_t item) const;

    // Empty until a voice is chosen or the first request fills in Thomas.
    QString voiceIdentifier;
    // The synthesizer of the latest request; none before the first.
    SpeechSynthesizer* s = nullptr;

Q_SIGNALS:
    // Emitted for each of the six items, in menu order, by SetSelectedVoice.
    void CheckMarkChanged(std::size_t item, bool checked);

private:
    SpeechSynthesizer& m_synthesizer;
    Inputs m_inputs;
    std::array<bool, kVoiceCount> m_checked{};
};

} // namespace ombrelis::speech
