#pragma once

// The one espeak-ng instance of the process. espeak-ng keeps global state and
// is not thread-safe, so every use goes through this object, one at a time.
// It synthesizes into memory only; playing the samples is up to the caller.

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <functional>
#include <mutex>
#include <span>

namespace ombrelis::speech {

class EspeakEngine
{
public:
    // Receives each block of samples; returns false to stop the synthesis.
    using SampleSink = std::function<bool(std::span<const std::int16_t>)>;

    static EspeakEngine& Instance();

    // 0 when espeak-ng or its data could not be initialised.
    int SampleRate() const { return m_sampleRate; }

    // Whether espeak-ng can load the voice "language+variant" (the variant
    // part optional). espeak-ng quietly ignores an unknown variant, so the
    // variant is looked up on its own.
    bool CanLoad(const QByteArray& voiceName);

    // Synthesizes the whole text with the voice at `wordsPerMinute`. False
    // when the voice cannot be loaded or synthesis fails; true when it ran to
    // its end or the sink stopped it.
    bool Synthesize(const QByteArray& voiceName, int wordsPerMinute, const QString& text,
                    const SampleSink& sink);

private:
    EspeakEngine();
    bool LoadVoice(const QByteArray& voiceName);
    bool HasVariant(const QByteArray& variant) const;
    static int OnSamples(short* samples, int count, void* events);

    std::mutex m_mutex;
    int m_sampleRate = 0;
    const SampleSink* m_sink = nullptr;
};

} // namespace ombrelis::speech
