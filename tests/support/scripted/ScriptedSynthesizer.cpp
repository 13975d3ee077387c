/*
 * Fake speech synthesizer that starts with every French voice installed, logs speech only for
 * installed voices and drops the rest without a word. With audioAvailable false, each logged
 * request calls the registered notice handler right away.
 */
#include "scripted/ScriptedSynthesizer.h"

#include "speech/FrenchVoices.h"

namespace ombrelis::speech::scripted {

ScriptedSynthesizer::ScriptedSynthesizer()
{
    for (const FrenchVoice& voice : FrenchVoices()) {
        installedVoices.insert(QString::fromLatin1(voice.identifier));
    }
}

bool ScriptedSynthesizer::IsVoiceInstalled(const QString& voiceIdentifier) const
{
    return installedVoices.contains(voiceIdentifier);
}

void ScriptedSynthesizer::Speak(const QString& text, const QString& voiceIdentifier, float rate)
{
    if (IsVoiceInstalled(voiceIdentifier)) {
        requests.push_back({text, voiceIdentifier, rate});
        if (!audioAvailable && m_noticeHandler) {
            m_noticeHandler();
        }
    }
}

void ScriptedSynthesizer::NotifyAudioUnavailable(QObject* context, std::function<void()> handler)
{
    // An empty handler unregisters, but only for the context that registered it; a call from any
    // other context leaves the current handler in place.
    if (!handler) {
        if (m_noticeContext == context) {
            m_noticeContext = nullptr;
            m_noticeHandler = nullptr;
        }
        return;
    }
    m_noticeContext = context;
    m_noticeHandler = std::move(handler);
}

} // namespace ombrelis::speech::scripted
