#include "speech/EspeakEngine.h"

#include <espeak-ng/speak_lib.h>

namespace ombrelis::speech {
namespace {

// Length of the blocks handed to the sink; also bounds how late a stop is.
constexpr int kBlockMilliseconds = 100;

} // namespace

EspeakEngine& EspeakEngine::Instance()
{
    static EspeakEngine engine;
    return engine;
}

EspeakEngine::EspeakEngine()
{
    // Synchronous mode: espeak-ng starts no thread and opens no sound device.
    const int rate = espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, kBlockMilliseconds, nullptr, 0);
    if (rate > 0) {
        m_sampleRate = rate;
        espeak_SetSynthCallback([](short* samples, int count, espeak_EVENT* events) {
            return OnSamples(samples, count, events);
        });
    }
}

int EspeakEngine::OnSamples(short* samples, int count, void* /*events*/)
{
    // Called from inside espeak_Synth, with m_mutex held by Synthesize.
    EspeakEngine& engine = Instance();
    if (engine.m_sink == nullptr || samples == nullptr || count <= 0) {
        return 0;
    }
    const std::span<const std::int16_t> block(samples, static_cast<std::size_t>(count));
    return (*engine.m_sink)(block) ? 0 : 1;
}

bool EspeakEngine::HasVariant(const QByteArray& variant) const
{
    espeak_VOICE filter{};
    filter.languages = "variant";
    const espeak_VOICE** voices = espeak_ListVoices(&filter);
    const QByteArray wanted = "!v/" + variant;
    for (; voices != nullptr && *voices != nullptr; ++voices) {
        if ((*voices)->identifier != nullptr && wanted == (*voices)->identifier) {
            return true;
        }
    }
    return false;
}

bool EspeakEngine::LoadVoice(const QByteArray& voiceName)
{
    if (m_sampleRate == 0 || voiceName.isEmpty()) {
        return false;
    }
    const qsizetype plus = voiceName.indexOf('+');
    if (plus >= 0 && !HasVariant(voiceName.mid(plus + 1))) {
        return false;
    }
    return espeak_SetVoiceByName(voiceName.constData()) == EE_OK;
}

bool EspeakEngine::CanLoad(const QByteArray& voiceName)
{
    const std::scoped_lock lock(m_mutex);
    return LoadVoice(voiceName);
}

bool EspeakEngine::Synthesize(const QByteArray& voiceName, int wordsPerMinute, const QString& text,
                              const SampleSink& sink)
{
    const std::scoped_lock lock(m_mutex);
    if (!LoadVoice(voiceName)) {
        return false;
    }
    espeak_SetParameter(espeakRATE, wordsPerMinute, 0);
    // Plain text: no markup, no phoneme input, whatever the message holds.
    const QByteArray utf8 = text.toUtf8();
    m_sink = &sink;
    const espeak_ERROR result =
        espeak_Synth(utf8.constData(), static_cast<std::size_t>(utf8.size()) + 1, 0, POS_CHARACTER,
                     0, espeakCHARS_UTF8, nullptr, nullptr);
    m_sink = nullptr;
    return result == EE_OK;
}

} // namespace ombrelis::speech
