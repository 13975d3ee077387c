#pragma once

// Speech through espeak-ng. Synthesis and playback run on a thread of their
// own, so Speak and Stop return at once; a new request stops the one still
// speaking. Without a sound device, speaking fails silently.
//
// Starting espeak-ng and finding which voices it has takes a noticeable part
// of the application's start, so it is done on that thread too, on the first
// of LoadVoices, Speak, IsVoiceInstalled or Synthesize. A request made before
// the voices are known is played once they are; IsVoiceInstalled and
// Synthesize wait for them.

#include "speech/AudioOutput.h"
#include "speech/SpeechSynthesizer.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace ombrelis::speech {

// Mono signed 16-bit samples.
struct SynthesizedAudio
{
    int sampleRate = 0;
    std::vector<std::int16_t> samples;
};

// How a request accepted by Speak ended.
enum class SpeechOutcome
{
    Spoken,          // played to its end
    Stopped,         // a new request or Stop cut it short
    AudioUnavailable // no sound device could play it
};

class EspeakSynthesizer final : public SpeechSynthesizer
{
public:
    // identifier -> espeak-ng voice name
    using VoiceTable = QHash<QString, QByteArray>;

    // The six French voices, played on the default sound device.
    EspeakSynthesizer();
    EspeakSynthesizer(std::unique_ptr<AudioOutput> output, VoiceTable voices);
    ~EspeakSynthesizer() override;

    EspeakSynthesizer(const EspeakSynthesizer&) = delete;
    EspeakSynthesizer& operator=(const EspeakSynthesizer&) = delete;

    static VoiceTable FrenchVoiceTable();

    // espeak-ng's words per minute for a rate on the 0..1 scale: kNormalRate
    // is espeak-ng's normal rate; 0 and 1 its slowest and fastest.
    static int WordsPerMinute(float rate);

    // Starts finding the installed voices, if not yet started; returns at once.
    void LoadVoices();

    bool IsVoiceInstalled(const QString& voiceIdentifier) const override;
    void Speak(const QString& text, const QString& voiceIdentifier, float rate) override;
    void Stop() override;
    void NotifyAudioUnavailable(QObject* context, std::function<void()> handler) override;

    // The audio of `text` in memory, on the calling thread; nothing when the
    // voice is not installed.
    std::optional<SynthesizedAudio> Synthesize(const QString& text, const QString& voiceIdentifier,
                                               float rate) const;

    // Called on the playback thread when a request ends. Set it before the
    // first Speak.
    void SetOutcomeHandler(std::function<void(SpeechOutcome)> handler);

private:
    struct Request
    {
        QString text;
        QString voiceIdentifier;
        int wordsPerMinute = 0;
    };

    void Run();
    void FindInstalledVoices();
    // The installed voices, once known; asks for them and waits.
    const VoiceTable& InstalledVoices() const;
    SpeechOutcome Play(const Request& request, const QByteArray& voiceName,
                       std::uint64_t generation);

    const std::unique_ptr<AudioOutput> m_output;
    const VoiceTable m_candidates; // the voices asked for
    VoiceTable m_voices;           // installed voices only, once m_voicesKnown
    std::function<void(SpeechOutcome)> m_outcomeHandler;
    // Held while a notice is posted, so that a context removing its handler
    // never receives one afterwards.
    std::mutex m_noticeMutex;
    QObject* m_noticeContext = nullptr;
    std::function<void()> m_noticeHandler;

    mutable std::mutex m_mutex;
    mutable std::condition_variable m_wake;
    mutable bool m_loadRequested = false;
    bool m_voicesKnown = false;
    std::optional<Request> m_pending;
    bool m_quit = false;
    // Bumped by every Speak and Stop: playback of an older request stops.
    std::atomic<std::uint64_t> m_generation{0};
    std::thread m_thread;
};

} // namespace ombrelis::speech
