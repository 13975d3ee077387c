#include "speech/MessageSpeech.h"

namespace ombrelis::speech {

MessageSpeech::MessageSpeech(SpeechSynthesizer& synthesizer, Inputs inputs, QObject* parent)
    : QObject(parent), m_synthesizer(synthesizer), m_inputs(std::move(inputs))
{
    m_checked.at(kDefaultVoiceIndex) = true;
    // Speech is heard, or not, after SaySomething has returned: the
    // synthesizer tells when there was nothing to play it on.
    m_synthesizer.NotifyAudioUnavailable(this, [this] {
        if (m_inputs.showMessage) {
            m_inputs.showMessage(tr(kNoAudioOutput.toUtf8().constData()));
        }
    });
}

MessageSpeech::~MessageSpeech()
{
    m_synthesizer.NotifyAudioUnavailable(this, {});
}

void MessageSpeech::SaySomething()
{
    // Every request replaces the previous one, also those that end without
    // speaking: speech still under way stops here.
    m_synthesizer.Stop();
    s = &m_synthesizer;

    if (voiceIdentifier.isEmpty()) {
        voiceIdentifier = DefaultVoiceIdentifier();
    }
    if (!m_synthesizer.IsVoiceInstalled(voiceIdentifier)) {
        return;
    }

    const bool spyMode = m_inputs.spyModeChecked && m_inputs.spyModeChecked();
    const auto& source = spyMode ? m_inputs.messageCache : m_inputs.messageAreaText;
    const QString text = source ? source() : QString();

    if (text.trimmed().isEmpty()) {
        if (m_inputs.showMessage) {
            m_inputs.showMessage(tr(kNothingToSay.toUtf8().constData()));
        }
        return;
    }
    // Only the emptiness test trims: the text is spoken as it is.
    m_synthesizer.Speak(text, voiceIdentifier, kNormalRate);
}

void MessageSpeech::SetSelectedVoice(std::size_t item, const QString& identifier)
{
    for (std::size_t i = 0; i < m_checked.size(); ++i) {
        m_checked[i] = i == item;
        Q_EMIT CheckMarkChanged(i, m_checked[i]);
    }
    voiceIdentifier = identifier;
}

void MessageSpeech::ChooseVoice(std::size_t item)
{
    SetSelectedVoice(item, QString::fromLatin1(FrenchVoices().at(item).identifier));
}

bool MessageSpeech::IsChecked(std::size_t item) const
{
    return item < m_checked.size() && m_checked[item];
}

} // namespace ombrelis::speech

#include "moc_MessageSpeech.cpp"
