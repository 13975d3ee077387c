/*
 * Runs espeak-ng speech on one worker thread that the constructor starts. Speak stores the single
 * pending request under m_mutex, Stop drops it, and both bump m_generation and wake the thread
 * through m_wake. The thread first waits for a load request and checks which candidate voices the
 * shared EspeakEngine can load. It then loops, taking the latest pending request and playing it
 * with the lock released. Playback compares the generation at every sample block, so a newer Speak
 * or Stop cuts it short within one block. Synthesize skips the thread and renders into memory on
 * the calling thread.
 */
#include "speech/EspeakSynthesizer.h"

#include "speech/EspeakEngine.h"
#include "speech/FrenchVoices.h"

#include <QMetaObject>
#include <QObject>
#include <algorithm>
#include <cmath>

namespace ombrelis::speech {
namespace {

// espeak-ng's own bounds and default, in words per minute.
constexpr int kSlowestWpm = 80;
constexpr int kNormalWpm = 175;
constexpr int kFastestWpm = 450;

} // namespace

EspeakSynthesizer::VoiceTable EspeakSynthesizer::FrenchVoiceTable()
{
    VoiceTable table;
    for (const FrenchVoice& voice : FrenchVoices()) {
        table.insert(QString::fromLatin1(voice.identifier), QByteArray(voice.espeakName));
    }
    return table;
}

// Piecewise linear: 0..kNormalRate maps onto 80..175 and kNormalRate..1 onto 175..450. For
// example, 0.25 gives 80 + 95 × 0.5 = 127.5, rounded to 128, and 0.75 gives 175 + 275 × 0.5 =
// 312.5, rounded to 313.
int EspeakSynthesizer::WordsPerMinute(float rate)
{
    // NaN and infinities fall back to the normal rate, and other values are clamped, so the result
    // stays within 80..450.
    const float r = std::isfinite(rate) ? std::clamp(rate, 0.0F, 1.0F) : kNormalRate;
    const float wpm =
        r <= kNormalRate
            ? kSlowestWpm + (kNormalWpm - kSlowestWpm) * (r / kNormalRate)
            : kNormalWpm + (kFastestWpm - kNormalWpm) * ((r - kNormalRate) / (1.0F - kNormalRate));
    return static_cast<int>(std::lround(wpm));
}

EspeakSynthesizer::EspeakSynthesizer()
    : EspeakSynthesizer(MakeDeviceAudioOutput(), FrenchVoiceTable())
{
}

EspeakSynthesizer::EspeakSynthesizer(std::unique_ptr<AudioOutput> output, VoiceTable voices)
    : m_output(std::move(output)), m_candidates(std::move(voices))
{
    // Started in the body, after every member is initialised, because Run reads them at once.
    m_thread = std::thread([this] { Run(); });
}

EspeakSynthesizer::~EspeakSynthesizer()
{
    {
        const std::scoped_lock lock(m_mutex);
        // Set under the lock so that the thread sees it in either of its waits.
        m_quit = true;
        m_pending.reset();
        // Makes a playback under way stop at its next block; join then waits for the thread to
        // return.
        ++m_generation;
    }
    m_wake.notify_all();
    m_thread.join();
}

void EspeakSynthesizer::LoadVoices()
{
    {
        const std::scoped_lock lock(m_mutex);
        m_loadRequested = true;
    }
    m_wake.notify_all();
}

const EspeakSynthesizer::VoiceTable& EspeakSynthesizer::InstalledVoices() const
{
    std::unique_lock lock(m_mutex);
    // Requesting the load here means a caller that never called LoadVoices still gets an answer.
    // m_loadRequested is mutable so that this const method can set it.
    m_loadRequested = true;
    m_wake.notify_all();
    // Blocks the caller until FindInstalledVoices has run on the worker thread.
    m_wake.wait(lock, [this] { return m_voicesKnown; });
    // Written once, before m_voicesKnown, and never again.
    return m_voices;
}

bool EspeakSynthesizer::IsVoiceInstalled(const QString& voiceIdentifier) const
{
    return InstalledVoices().contains(voiceIdentifier);
}

void EspeakSynthesizer::Speak(const QString& text, const QString& voiceIdentifier, float rate)
{
    {
        const std::scoped_lock lock(m_mutex);
        // Only installed voices speak; before they are known the thread checks.
        if (m_voicesKnown && !m_voices.contains(voiceIdentifier)) {
            return;
        }
        // A Speak also starts the voice search. Only one request is kept, so a second Speak before
        // the thread takes the first replaces it.
        m_loadRequested = true;
        m_pending = Request{text, voiceIdentifier, WordsPerMinute(rate)};
        ++m_generation;
    }
    m_wake.notify_all();
}

void EspeakSynthesizer::Stop()
{
    {
        const std::scoped_lock lock(m_mutex);
        // Dropping the pending request stops one that has not started yet; the generation bump
        // halts one that is already playing.
        m_pending.reset();
        ++m_generation;
    }
    m_wake.notify_all();
}

std::optional<SynthesizedAudio>
EspeakSynthesizer::Synthesize(const QString& text, const QString& voiceIdentifier, float rate) const
{
    const VoiceTable& voices = InstalledVoices();
    const auto voice = voices.constFind(voiceIdentifier);
    if (voice == voices.cend()) {
        return std::nullopt;
    }
    EspeakEngine& engine = EspeakEngine::Instance();
    SynthesizedAudio audio;
    audio.sampleRate = engine.SampleRate();
    // The sink never stops synthesis; it appends every block. The engine's own mutex keeps this
    // from overlapping with the playback thread.
    const EspeakEngine::SampleSink sink = [&audio](std::span<const std::int16_t> block) {
        audio.samples.insert(audio.samples.end(), block.begin(), block.end());
        return true;
    };
    if (!engine.Synthesize(voice.value(), WordsPerMinute(rate), text, sink)) {
        return std::nullopt;
    }
    return audio;
}

void EspeakSynthesizer::SetOutcomeHandler(std::function<void(SpeechOutcome)> handler)
{
    const std::scoped_lock lock(m_mutex);
    m_outcomeHandler = std::move(handler);
}

void EspeakSynthesizer::NotifyAudioUnavailable(QObject* context, std::function<void()> handler)
{
    const std::scoped_lock lock(m_noticeMutex);
    // An empty handler clears the registration only for the context that made it, so another
    // context's handler stays in place.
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

void EspeakSynthesizer::FindInstalledVoices()
{
    // Outside the lock: starting the engine reads its data files.
    EspeakEngine& engine = EspeakEngine::Instance();
    VoiceTable installed;
    // m_mutex is not held during this search, so Speak and Stop still return at once while voices
    // are probed one by one through the engine's lock.
    for (auto it = m_candidates.cbegin(); it != m_candidates.cend(); ++it) {
        if (engine.CanLoad(it.value())) {
            installed.insert(it.key(), it.value());
        }
    }
    {
        const std::scoped_lock lock(m_mutex);
        // m_voices is written only here, before m_voicesKnown; InstalledVoices relies on this to
        // hand out a reference that it reads without the lock.
        m_voices = std::move(installed);
        m_voicesKnown = true;
    }
    m_wake.notify_all();
}

void EspeakSynthesizer::Run()
{
    {
        std::unique_lock lock(m_mutex);
        // Phase one waits only for a load request or for quit. A Speak made earlier stays in
        // m_pending until the voices are known.
        m_wake.wait(lock, [this] { return m_quit || m_loadRequested; });
        if (m_quit) {
            return;
        }
    }
    FindInstalledVoices();

    std::unique_lock lock(m_mutex);
    for (;;) {
        m_wake.wait(lock, [this] { return m_quit || m_pending.has_value(); });
        if (m_quit) {
            return;
        }
        // Clearing m_pending lets the next Speak store a request while this one plays.
        const Request request = std::move(*m_pending);
        m_pending.reset();
        const auto voice = m_voices.constFind(request.voiceIdentifier);
        // A request queued before the voices were known is dropped here, silently, when its voice
        // turned out not to be installed.
        if (voice == m_voices.cend()) {
            continue;
        }
        const QByteArray voiceName = voice.value();
        // Read under the lock after the request is taken, so any later Speak or Stop makes it
        // stale.
        const std::uint64_t generation = m_generation.load();
        // Copied under the lock, so it can be called after unlocking.
        const auto handler = m_outcomeHandler;
        // The lock is released during playback so that Speak, Stop and the voice queries are not
        // blocked.
        lock.unlock();
        const SpeechOutcome outcome = Play(request, voiceName, generation);
        if (outcome == SpeechOutcome::AudioUnavailable) {
            // m_noticeMutex is held while the notice is queued to the context's thread. A context
            // that removes its handler waits on this mutex.
            const std::scoped_lock notice(m_noticeMutex);
            if (m_noticeContext != nullptr && m_noticeHandler) {
                QMetaObject::invokeMethod(m_noticeContext, m_noticeHandler, Qt::QueuedConnection);
            }
        }
        if (handler) {
            handler(outcome);
        }
        lock.lock();
    }
}

SpeechOutcome EspeakSynthesizer::Play(const Request& request, const QByteArray& voiceName,
                                      std::uint64_t generation)
{
    const auto superseded = [this, generation] { return m_generation.load() != generation; };
    EspeakEngine& engine = EspeakEngine::Instance();
    // Without an output or an open device, nothing is synthesized.
    if (!m_output || !m_output->Open(engine.SampleRate())) {
        return SpeechOutcome::AudioUnavailable;
    }
    bool failed = false;
    // Returning false ends espeak_Synth early, either when a newer request came or when the device
    // rejected a block.
    const EspeakEngine::SampleSink sink = [&](std::span<const std::int16_t> block) {
        if (superseded()) {
            return false;
        }
        failed = !m_output->Write(block);
        return !failed;
    };
    // The result is ignored: the outcome comes only from superseded and failed.
    engine.Synthesize(voiceName, request.wordsPerMinute, request.text, sink);
    // A write failure is reported as AudioUnavailable even when a stop also happened.
    if (superseded() || failed) {
        m_output->Abort();
        return failed ? SpeechOutcome::AudioUnavailable : SpeechOutcome::Stopped;
    }
    m_output->Finish();
    return SpeechOutcome::Spoken;
}

} // namespace ombrelis::speech
