#pragma once

// The speech service: speaks a text with a voice named by its identifier, in
// the background. The application uses EspeakSynthesizer; tests use
// scripted::ScriptedSynthesizer (tests/support/scripted), which records the
// requests.

#include <QString>
#include <functional>

class QObject;

namespace ombrelis::speech {

// The normal speaking rate on the 0..1 rate scale the application passes.
inline constexpr float kNormalRate = 0.5F;

class SpeechSynthesizer
{
public:
    virtual ~SpeechSynthesizer() = default;

    // Whether the voice with this identifier can be used. An identifier the
    // synthesizer does not know counts as a voice that is not installed.
    virtual bool IsVoiceInstalled(const QString& voiceIdentifier) const = 0;

    // Starts speaking `text` and returns at once; speech still under way
    // stops first. Does nothing when the voice is not installed. `rate` is on
    // a 0..1 scale where kNormalRate is the normal rate.
    virtual void Speak(const QString& text, const QString& voiceIdentifier, float rate) = 0;

    // Stops speech under way, if any; returns at once.
    virtual void Stop() = 0;

    // Runs `handler` in `context`'s thread each time a request cannot be
    // heard because no sound output is available. A later call replaces it;
    // an empty handler removes the one `context` registered. The context
    // must remove its handler before it is destroyed.
    virtual void NotifyAudioUnavailable(QObject* context, std::function<void()> handler) = 0;
};

} // namespace ombrelis::speech
