#pragma once

// Where synthesized speech goes: the sound device in the application, a
// recorder in tests. Used from the playback thread only.

#include <cstdint>
#include <memory>
#include <span>

namespace ombrelis::speech {

class AudioOutput
{
public:
    virtual ~AudioOutput() = default;
    // Prepares mono signed 16-bit samples at `sampleRate`; false when no
    // device can play them.
    virtual bool Open(int sampleRate) = 0;
    // Plays samples, blocking while the device is busy; false on failure.
    virtual bool Write(std::span<const std::int16_t> samples) = 0;
    // Lets what was written play to its end, then closes.
    virtual void Finish() = 0;
    // Drops what was written and not yet played, then closes.
    virtual void Abort() = 0;
};

// The default sound device (PulseAudio, ALSA or OSS, whichever answers).
std::unique_ptr<AudioOutput> MakeDeviceAudioOutput();

} // namespace ombrelis::speech
