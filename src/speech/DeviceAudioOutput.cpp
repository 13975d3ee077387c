/*
 * Plays speech samples on the system sound device through pcaudiolib, behind the AudioOutput
 * interface that MakeDeviceAudioOutput returns. The pcaudiolib device object is created on the
 * first Open and kept until destruction. Each Open followed by Finish or Abort opens and then
 * closes a stream on it. m_open makes Write return false, and Finish and Abort do nothing, unless
 * a stream is open.
 */
#include "speech/AudioOutput.h"

#include <pcaudiolib/audio.h>

namespace ombrelis::speech {
namespace {

class DeviceAudioOutput final : public AudioOutput
{
public:
    DeviceAudioOutput() = default;
    DeviceAudioOutput(const DeviceAudioOutput&) = delete;
    DeviceAudioOutput& operator=(const DeviceAudioOutput&) = delete;

    ~DeviceAudioOutput() override
    {
        if (m_device != nullptr) {
            audio_object_destroy(m_device);
        }
    }

    bool Open(int sampleRate) override
    {
        // Created on first use so that a machine without sound pays nothing
        // until something is spoken.
        if (m_device == nullptr) {
            m_device = create_audio_device_object(nullptr, "Ombrelis", "Message");
        }
        // A non-positive rate, such as the 0 an engine that failed to start reports, is refused
        // here instead of being cast to a huge unsigned value.
        if (m_device == nullptr || sampleRate <= 0) {
            return false;
        }
        const auto rate = static_cast<std::uint32_t>(sampleRate);
        // Mono, signed 16-bit little-endian. A failed open leaves m_open false, so later Writes
        // fail without reaching the device.
        m_open = audio_object_open(m_device, AUDIO_OBJECT_FORMAT_S16LE, rate, 1) == 0;
        return m_open;
    }

    bool Write(std::span<const std::int16_t> samples) override
    {
        // size_bytes is twice the sample count, since each sample is two bytes.
        return m_open && audio_object_write(m_device, samples.data(), samples.size_bytes()) == 0;
    }

    void Finish() override
    {
        if (m_open) {
            audio_object_drain(m_device);
            Close();
        }
    }

    void Abort() override
    {
        if (m_open) {
            audio_object_flush(m_device);
            Close();
        }
    }

private:
    // Only the stream closes; the device object stays for the next Open.
    void Close()
    {
        audio_object_close(m_device);
        m_open = false;
    }

    audio_object* m_device = nullptr;
    bool m_open = false;
};

} // namespace

std::unique_ptr<AudioOutput> MakeDeviceAudioOutput()
{
    return std::make_unique<DeviceAudioOutput>();
}

} // namespace ombrelis::speech
