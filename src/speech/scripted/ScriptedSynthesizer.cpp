/*
 * Records speech requests for tests instead of playing them. Every identifier in the voice table
 * counts as installed at construction; tests can edit installedVoices to change that.
 */
#include "speech/scripted/ScriptedSynthesizer.h"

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
    // Unknown voices leave no record, just as Speak does nothing for a voice that is not
    // installed.
    if (IsVoiceInstalled(voiceIdentifier)) {
        requests.push_back({text, voiceIdentifier, rate});
    }
}

} // namespace ombrelis::speech::scripted
