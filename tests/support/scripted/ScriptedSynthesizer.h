#pragma once

// A synthesizer for tests: it records every request and speaks nothing.

#include "speech/SpeechSynthesizer.h"

#include <QSet>
#include <QString>
#include <vector>

namespace ombrelis::speech::scripted {

struct SpeechRequest
{
    QString text;
    QString voiceIdentifier;
    float rate = 0;
};

class ScriptedSynthesizer final : public SpeechSynthesizer
{
public:
    // The six French voices are installed unless a test says otherwise.
    ScriptedSynthesizer();

    QSet<QString> installedVoices;
    // Requests for an installed voice, in order.
    std::vector<SpeechRequest> requests;
    int stops = 0;
    // Without a sound output, every request for an installed voice calls the
    // registered handler at once.
    bool audioAvailable = true;

    bool IsVoiceInstalled(const QString& voiceIdentifier) const override;
    void Speak(const QString& text, const QString& voiceIdentifier, float rate) override;
    void Stop() override { ++stops; }
    void NotifyAudioUnavailable(QObject* context, std::function<void()> handler) override;

private:
    QObject* m_noticeContext = nullptr;
    std::function<void()> m_noticeHandler;
};

} // namespace ombrelis::speech::scripted
