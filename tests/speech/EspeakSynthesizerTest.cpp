/*
 * Exercises EspeakSynthesizer against the real speech engine. Each French voice must be installed
 * and give audible speech of plausible length, and female voices must measure higher in pitch than
 * male ones. The rate scale must also map onto words per minute. For playback, RecordingOutput is
 * the AudioOutput the synthesizer writes to. It counts samples per utterance and, when gated,
 * holds the first write so a test can issue another Speak, a Stop or the destruction
 * mid-utterance. Outcomes gathers what the synthesizer reports from its playback thread and lets a
 * test wait for a given number of them.
 */
#include "speech/EspeakSynthesizer.h"

#include "RowName.h"
#include "speech/FrenchVoices.h"

#include <QCoreApplication>
#include <QObject>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdlib>
#include <gtest/gtest.h>
#include <limits>
#include <mutex>
#include <vector>

using namespace ombrelis::speech;

namespace {

// One sentence for every synthesis, so lengths and pitches are compared on the same input.
const QString kText = QStringLiteral("Bonjour, ceci est un message secret.");

// Turns the Latin-1 identifier of voice number index into the QString the synthesizer API takes.
QString Identifier(std::size_t index)
{
    return QString::fromLatin1(FrenchVoices().at(index).identifier);
}

// Root mean square of the samples, accumulated in double so squares of up to 32768² cannot
// overflow. Empty input gives 0 instead of dividing by zero.
double Rms(const std::vector<std::int16_t>& samples)
{
    double sum = 0;
    for (const std::int16_t s : samples) {
        sum += static_cast<double>(s) * s;
    }
    return samples.empty() ? 0 : std::sqrt(sum / static_cast<double>(samples.size()));
}

// The median fundamental frequency, in Hz, of the loud 30 ms frames, each
// estimated by the lag of its strongest autocorrelation between 70 and 400 Hz.
double MedianPitch(const SynthesizedAudio& audio)
{
    // At 22050 Hz, for example, a frame is 661 samples and lags run from 55 (about 401 Hz) to 315
    // (70 Hz). Integer division rounds each one down.
    const auto frame = static_cast<std::size_t>(audio.sampleRate * 3 / 100);
    const auto minLag = static_cast<std::size_t>(audio.sampleRate / 400);
    const auto maxLag = static_cast<std::size_t>(audio.sampleRate / 70);
    // The whole signal's RMS is the threshold, so only frames louder than the average are measured
    // and quiet stretches are left out.
    const double loud = Rms(audio.samples);
    std::vector<double> pitches;
    // The loop stops while frame + maxLag samples still remain, because the correlation reads up
    // to start + frame − 1 + maxLag.
    for (std::size_t start = 0; start + frame + maxLag < audio.samples.size(); start += frame) {
        const std::vector<std::int16_t> part(audio.samples.begin() + static_cast<long>(start),
                                             audio.samples.begin() +
                                                 static_cast<long>(start + frame));
        if (Rms(part) < loud) {
            continue;
        }
        double best = 0;
        std::size_t bestLag = 0;
        // Keeps the lag with the largest positive correlation. A frame whose correlations are all
        // zero or negative leaves bestLag at 0 and adds no pitch.
        for (std::size_t lag = minLag; lag <= maxLag; ++lag) {
            double sum = 0;
            for (std::size_t k = 0; k < frame; ++k) {
                sum +=
                    static_cast<double>(audio.samples[start + k]) * audio.samples[start + k + lag];
            }
            if (sum > best) {
                best = sum;
                bestLag = lag;
            }
        }
        if (bestLag > 0) {
            // A lag of 126 samples at 22050 Hz gives 22050 / 126 = 175 Hz.
            pitches.push_back(static_cast<double>(audio.sampleRate) / static_cast<double>(bestLag));
        }
    }
    if (pitches.empty()) {
        return 0;
    }
    // nth_element places the median without sorting the rest; for an even count it is the upper of
    // the two middle values.
    std::nth_element(pitches.begin(), pitches.begin() + static_cast<long>(pitches.size() / 2),
                     pitches.end());
    return pitches[pitches.size() / 2];
}

// Records what would have been played. With a gate, the first write of an
// utterance blocks until the test opens the gate, so a test can act while an
// utterance is still "speaking".
class RecordingOutput final : public AudioOutput
{
public:
    // One entry per successful Open. samples totals everything written to it, and aborted and
    // finished record how the synthesizer ended it.
    struct Utterance
    {
        std::size_t samples = 0;
        bool aborted = false;
        bool finished = false;
    };

    // While failOpens is positive, Open fails and creates no utterance, as when no sound device
    // can be opened.
    bool Open(int sampleRate) override
    {
        const std::scoped_lock lock(m_mutex);
        if (failOpens > 0) {
            --failOpens;
            return false;
        }
        EXPECT_GT(sampleRate, 0);
        utterances.push_back({});
        return true;
    }

    // Counts the write and wakes WaitForWrites before blocking. The test therefore learns the
    // utterance has started while the playback thread is still held inside Write.
    bool Write(std::span<const std::int16_t> samples) override
    {
        std::unique_lock lock(m_mutex);
        utterances.back().samples += samples.size();
        ++writes;
        m_changed.notify_all();
        // Every write blocks while gated. gated only ever goes from true to false through
        // OpenGate, so in practice only the first write waits.
        m_changed.wait(lock, [this] { return !gated; });
        return true;
    }

    void Finish() override
    {
        const std::scoped_lock lock(m_mutex);
        utterances.back().finished = true;
    }

    void Abort() override
    {
        const std::scoped_lock lock(m_mutex);
        utterances.back().aborted = true;
    }

    void WaitForWrites(int count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return writes >= count; });
    }

    void OpenGate()
    {
        const std::scoped_lock lock(m_mutex);
        gated = false;
        m_changed.notify_all();
    }

    std::vector<Utterance> Utterances()
    {
        const std::scoped_lock lock(m_mutex);
        return utterances;
    }

    // Set directly by a test before its first Speak.
    int failOpens = 0;
    bool gated = false;

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<Utterance> utterances;
    int writes = 0;
};

// Collects the outcomes reported on the playback thread.
class Outcomes
{
public:
    // The returned function captures this, so the Outcomes must outlive every call the synthesizer
    // makes to it. Tests declare it before the synthesizer so that it is destroyed last.
    std::function<void(SpeechOutcome)> Handler()
    {
        return [this](SpeechOutcome outcome) {
            const std::scoped_lock lock(m_mutex);
            m_outcomes.push_back(outcome);
            m_changed.notify_all();
        };
    }

    // Returns every outcome gathered so far, not just count of them, so an extra outcome that has
    // already arrived still shows in the comparison.
    std::vector<SpeechOutcome> WaitFor(std::size_t count)
    {
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [&] { return m_outcomes.size() >= count; });
        return m_outcomes;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<SpeechOutcome> m_outcomes;
};

// output does not own its object; it stays valid only while synthesizer, which owns it, is alive.
struct Recorded
{
    RecordingOutput* output;
    std::unique_ptr<EspeakSynthesizer> synthesizer;
};

Recorded MakeRecorded(EspeakSynthesizer::VoiceTable voices = EspeakSynthesizer::FrenchVoiceTable())
{
    auto output = std::make_unique<RecordingOutput>();
    RecordingOutput* raw = output.get();
    // The raw pointer is taken before the unique_ptr is moved into the synthesizer.
    return {raw, std::make_unique<EspeakSynthesizer>(std::move(output), std::move(voices))};
}

class EachVoice : public ::testing::TestWithParam<std::size_t>
{
};

TEST_P(EachVoice, IsInstalledAndProducesAudibleSpeech)
{
    const Recorded recorded = MakeRecorded();
    const QString identifier = Identifier(GetParam());
    // ASSERT stops the row at once if the voice is missing, rather than synthesizing with it.
    ASSERT_TRUE(recorded.synthesizer->IsVoiceInstalled(identifier));

    const auto audio = recorded.synthesizer->Synthesize(kText, identifier, kNormalRate);

    ASSERT_TRUE(audio.has_value());
    ASSERT_GT(audio->sampleRate, 0);
    const double seconds =
        static_cast<double>(audio->samples.size()) / static_cast<double>(audio->sampleRate);
    // Between 1 and 10 seconds brackets the sentence at the normal rate, and an RMS above 300
    // rules out near-silence.
    EXPECT_GT(seconds, 1.0);
    EXPECT_LT(seconds, 10.0);
    EXPECT_GT(Rms(audio->samples), 300.0) << "speech, not silence";
}

// Range is half-open, covering voices 0 to kVoiceCount − 1, and each row is named after its
// voice's caption.
INSTANTIATE_TEST_SUITE_P(AllSix, EachVoice, ::testing::Range<std::size_t>(0, kVoiceCount),
                         [](const ::testing::TestParamInfo<std::size_t>& voice) {
                             return std::string(FrenchVoices()[voice.param].caption);
                         });

TEST(EspeakSynthesizer, FemaleVoicesSpeakHigherThanMaleVoices)
{
    const Recorded recorded = MakeRecorded();
    double highestMale = 0;
    double lowestFemale = std::numeric_limits<double>::max();
    for (std::size_t i = 0; i < kVoiceCount; ++i) {
        const auto audio = recorded.synthesizer->Synthesize(kText, Identifier(i), kNormalRate);
        ASSERT_TRUE(audio.has_value());
        const double pitch = MedianPitch(*audio);
        if (FrenchVoices()[i].gender == VoiceGender::Male) {
            highestMale = std::max(highestMale, pitch);
        } else {
            lowestFemale = std::min(lowestFemale, pitch);
        }
    }
    // Requiring male pitch above 60 Hz keeps a failed estimate of 0 from passing by making every
    // voice look low.
    EXPECT_GT(highestMale, 60.0);
    EXPECT_GT(lowestFemale, highestMale);
}

TEST(EspeakSynthesizer, FasterRateGivesShorterSpeech)
{
    const Recorded recorded = MakeRecorded();
    // By the RateScale rows, 0.5 is the normal rate of 175 words per minute. 0.2 and 0.9 lie on
    // either side of it, so durations must strictly decrease from slow to fast.
    const auto slow = recorded.synthesizer->Synthesize(kText, Identifier(2), 0.2F);
    const auto normal = recorded.synthesizer->Synthesize(kText, Identifier(2), kNormalRate);
    const auto fast = recorded.synthesizer->Synthesize(kText, Identifier(2), 0.9F);
    ASSERT_TRUE(slow && normal && fast);
    EXPECT_GT(slow->samples.size(), normal->samples.size());
    EXPECT_GT(normal->samples.size(), fast->samples.size());
}

struct RateRow
{
    const char* name;
    float rate;
    int wordsPerMinute;
};

class RateScale : public ::testing::TestWithParam<RateRow>
{
};

TEST_P(RateScale, MapsOntoWordsPerMinute)
{
    // The rows show a scale through three points: 0 gives 80, 0.5 gives 175 and 1 gives 450 words
    // per minute. 0.25 lies halfway up the lower segment: 80 + 95 / 2 = 127.5, which becomes 128.
    // Values outside 0..1 are clamped, and NaN gives the normal 175.
    EXPECT_EQ(EspeakSynthesizer::WordsPerMinute(GetParam().rate), GetParam().wordsPerMinute);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, RateScale,
    ::testing::Values(RateRow{"HalfIsNormal", 0.5F, 175}, RateRow{"ZeroIsSlowest", 0.0F, 80},
                      RateRow{"OneIsFastest", 1.0F, 450}, RateRow{"QuarterIsBetween", 0.25F, 128},
                      RateRow{"BelowZeroClamps", -3.0F, 80}, RateRow{"AboveOneClamps", 7.0F, 450},
                      RateRow{"NotANumberIsNormal", std::numeric_limits<float>::quiet_NaN(), 175}),
    RowName{});

struct MissingVoiceRow
{
    const char* name;
    const char* engineVoice;
};

class MissingVoice : public ::testing::TestWithParam<MissingVoiceRow>
{
};

TEST_P(MissingVoice, CountsAsNotInstalledAndNothingHappens)
{
    const QString identifier = QStringLiteral("com.example.voice");
    Outcomes outcomes;
    // The table maps a made-up identifier to an engine voice that cannot load, next to one voice
    // that works. So the request with the missing voice must play nothing and report nothing,
    // while the second request still plays.
    Recorded recorded = MakeRecorded(
        {{identifier, QByteArray(GetParam().engineVoice)}, {Identifier(0), QByteArray("fr+m1")}});
    recorded.synthesizer->SetOutcomeHandler(outcomes.Handler());

    EXPECT_FALSE(recorded.synthesizer->IsVoiceInstalled(identifier));
    EXPECT_FALSE(recorded.synthesizer->Synthesize(kText, identifier, kNormalRate).has_value());

    recorded.synthesizer->Speak(kText, identifier, kNormalRate);
    recorded.synthesizer->Speak(QStringLiteral("oui"), Identifier(0), kNormalRate);
    // Any outcome reported for the first request before the second one ends would appear in this
    // vector and fail the comparison.
    EXPECT_EQ(outcomes.WaitFor(1), std::vector<SpeechOutcome>{SpeechOutcome::Spoken});
    EXPECT_EQ(recorded.output->Utterances().size(), 1U) << "the missing voice played nothing";
}

INSTANTIATE_TEST_SUITE_P(Rows, MissingVoice,
                         ::testing::Values(MissingVoiceRow{"UnknownLanguage", "xx-nowhere"},
                                           MissingVoiceRow{"UnknownVariant", "fr+nobody"},
                                           MissingVoiceRow{"EmptyName", ""}),
                         RowName{});

TEST(EspeakSynthesizer, UnknownIdentifierIsNotInstalled)
{
    const Recorded recorded = MakeRecorded();
    // An engine voice name is not accepted as an identifier, and neither is an empty string.
    EXPECT_FALSE(recorded.synthesizer->IsVoiceInstalled(QStringLiteral("fr+m1")));
    EXPECT_FALSE(recorded.synthesizer->IsVoiceInstalled(QString()));
}

TEST(EspeakSynthesizer, SpeakPlaysTheWholeUtteranceInTheBackground)
{
    Outcomes outcomes;
    const Recorded recorded = MakeRecorded();
    recorded.synthesizer->SetOutcomeHandler(outcomes.Handler());
    // Synthesizing first gives the reference length; the played samples must then come within 10 %
    // of it.
    const auto expected = recorded.synthesizer->Synthesize(kText, Identifier(3), kNormalRate);
    ASSERT_TRUE(expected.has_value());

    recorded.synthesizer->Speak(kText, Identifier(3), kNormalRate);

    EXPECT_EQ(outcomes.WaitFor(1), std::vector<SpeechOutcome>{SpeechOutcome::Spoken});
    const auto utterances = recorded.output->Utterances();
    ASSERT_EQ(utterances.size(), 1U);
    // espeak-ng varies its timing a little from one run to the next.
    EXPECT_NEAR(static_cast<double>(utterances[0].samples),
                static_cast<double>(expected->samples.size()),
                0.1 * static_cast<double>(expected->samples.size()));
    EXPECT_TRUE(utterances[0].finished);
    EXPECT_FALSE(utterances[0].aborted);
}

// The voices are found on the speech thread, after the window is up; a
// request made before then is played once they are known.
TEST(EspeakSynthesizer, ARequestBeforeTheVoicesAreKnownIsSpokenOnceTheyAre)
{
    Outcomes outcomes;
    const Recorded recorded = MakeRecorded();
    recorded.synthesizer->SetOutcomeHandler(outcomes.Handler());

    recorded.synthesizer->Speak(kText, Identifier(4), kNormalRate);

    EXPECT_EQ(outcomes.WaitFor(1), std::vector<SpeechOutcome>{SpeechOutcome::Spoken});
    EXPECT_TRUE(recorded.synthesizer->IsVoiceInstalled(Identifier(4)));
    const auto utterances = recorded.output->Utterances();
    ASSERT_EQ(utterances.size(), 1U);
    EXPECT_TRUE(utterances[0].finished);
}

TEST(EspeakSynthesizer, ANewRequestStopsTheOneStillSpeaking)
{
    Outcomes outcomes;
    const Recorded recorded = MakeRecorded();
    recorded.synthesizer->SetOutcomeHandler(outcomes.Handler());
    // Gating the output holds the first utterance inside its first write. The second Speak is
    // therefore issued while the first is still playing, and the first must end Stopped and
    // aborted, the second Spoken.
    recorded.output->gated = true;

    recorded.synthesizer->Speak(kText, Identifier(0), kNormalRate);
    recorded.output->WaitForWrites(1); // the first utterance is under way
    recorded.synthesizer->Speak(QStringLiteral("Deuxième."), Identifier(1), kNormalRate);
    recorded.output->OpenGate();

    EXPECT_EQ(outcomes.WaitFor(2),
              (std::vector<SpeechOutcome>{SpeechOutcome::Stopped, SpeechOutcome::Spoken}));
    const auto utterances = recorded.output->Utterances();
    ASSERT_EQ(utterances.size(), 2U);
    EXPECT_TRUE(utterances[0].aborted);
    EXPECT_FALSE(utterances[0].finished);
    EXPECT_TRUE(utterances[1].finished);
}

TEST(EspeakSynthesizer, StopCutsSpeechShort)
{
    Outcomes outcomes;
    const Recorded recorded = MakeRecorded();
    recorded.synthesizer->SetOutcomeHandler(outcomes.Handler());
    recorded.output->gated = true;

    // Stop during a held write must abort the utterance and report Stopped once the gate opens.
    recorded.synthesizer->Speak(kText, Identifier(5), kNormalRate);
    recorded.output->WaitForWrites(1);
    recorded.synthesizer->Stop();
    recorded.output->OpenGate();

    EXPECT_EQ(outcomes.WaitFor(1), std::vector<SpeechOutcome>{SpeechOutcome::Stopped});
    EXPECT_TRUE(recorded.output->Utterances().at(0).aborted);
}

TEST(EspeakSynthesizer, NoSoundDeviceFailsSilentlyAndLaterRequestsStillWork)
{
    Outcomes outcomes;
    const Recorded recorded = MakeRecorded();
    recorded.synthesizer->SetOutcomeHandler(outcomes.Handler());
    // Only the first Open fails, so the second request shows that the failure left the synthesizer
    // usable.
    recorded.output->failOpens = 1;

    recorded.synthesizer->Speak(kText, Identifier(2), kNormalRate);
    EXPECT_EQ(outcomes.WaitFor(1), std::vector<SpeechOutcome>{SpeechOutcome::AudioUnavailable});
    recorded.synthesizer->Speak(kText, Identifier(2), kNormalRate);
    EXPECT_EQ(outcomes.WaitFor(2),
              (std::vector<SpeechOutcome>{SpeechOutcome::AudioUnavailable, SpeechOutcome::Spoken}));
}

TEST(EspeakSynthesizer, NoSoundDeviceIsToldToTheRegisteredContextOnItsThread)
{
    Outcomes outcomes;
    const Recorded recorded = MakeRecorded();
    recorded.synthesizer->SetOutcomeHandler(outcomes.Handler());
    recorded.output->failOpens = 1;
    QObject context;
    int notices = 0;
    bool onItsThread = false;
    // The callback must run on context's thread. QTest::qWaitFor spins this thread's events for up
    // to 30 s so the queued notice can arrive.
    recorded.synthesizer->NotifyAudioUnavailable(&context, [&] {
        ++notices;
        onItsThread = QThread::currentThread() == context.thread();
    });

    recorded.synthesizer->Speak(kText, Identifier(2), kNormalRate);
    EXPECT_TRUE(QTest::qWaitFor([&] { return notices == 1; }, 30000));
    EXPECT_TRUE(onItsThread);

    // Once removed, a failure is told to nobody.
    recorded.synthesizer->NotifyAudioUnavailable(&context, {});
    recorded.output->failOpens = 1;
    recorded.synthesizer->Speak(kText, Identifier(2), kNormalRate);
    EXPECT_EQ(outcomes.WaitFor(2), (std::vector<SpeechOutcome>{SpeechOutcome::AudioUnavailable,
                                                               SpeechOutcome::AudioUnavailable}));
    // Delivers anything still queued, so a notice sent despite the removal would raise the count
    // to 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(notices, 1);
}

TEST(EspeakSynthesizer, RealDeviceEndsEachRequestWithOrWithoutSound)
{
    // Whatever this machine has for sound, a request ends and the
    // synthesizer shuts down cleanly; it is never reported as cut short.
    Outcomes outcomes;
    // Uses the synthesizer's own audio output, so the outcome may be Spoken or AudioUnavailable
    // depending on the machine.
    EspeakSynthesizer synthesizer;
    synthesizer.SetOutcomeHandler(outcomes.Handler());
    synthesizer.Speak(QStringLiteral("Oui."), Identifier(2), kNormalRate);
    const auto ended = outcomes.WaitFor(1);
    EXPECT_NE(ended.at(0), SpeechOutcome::Stopped);
}

TEST(EspeakSynthesizer, DestroyedWhileSpeakingStopsAndReturns)
{
    Outcomes outcomes;
    Recorded recorded = MakeRecorded();
    recorded.synthesizer->SetOutcomeHandler(outcomes.Handler());
    recorded.output->gated = true;
    recorded.synthesizer->Speak(kText, Identifier(4), kNormalRate);
    recorded.output->WaitForWrites(1);
    recorded.output->OpenGate();
    // The synthesizer is destroyed while its playback thread may still be writing. Exactly one
    // outcome must still be reported for the request.
    recorded.synthesizer.reset();
    EXPECT_EQ(outcomes.WaitFor(1).size(), 1U);
}

} // namespace
