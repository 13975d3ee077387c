/*
 * Holds the fixed table of the six selectable voices, built once on first use as a function-local
 * static, plus two lookups over it: the default voice's identifier and a voice's index from its
 * menu item name.
 */
#include "speech/FrenchVoices.h"

namespace ombrelis::speech {

const std::array<FrenchVoice, kVoiceCount>& FrenchVoices()
{
    // Each identifier gets its own variant so that no two of them sound alike.
    static const std::array<FrenchVoice, kVoiceCount> voices{{
        {"mnuHommeEddy", "Eddy", "com.apple.eloquence.fr-FR.Eddy", VoiceGender::Male, "fr+m1"},
        {"mnuHommeRocko", "Rocko", "com.apple.eloquence.fr-FR.Rocko", VoiceGender::Male, "fr+m3"},
        {"mnuHommeThomas", "Thomas", "com.apple.eloquence.fr-FR.Thomas", VoiceGender::Male,
         "fr+m2"},
        {"mnuFemmeFlo", "Flo", "com.apple.eloquence.fr-FR.Flo", VoiceGender::Female, "fr+f1"},
        {"mnuFemmeSandy", "Sandy", "com.apple.eloquence.fr-FR.Sandy", VoiceGender::Female, "fr+f2"},
        {"mnuFemmeShelley", "Shelley", "com.apple.eloquence.fr-FR.Shelley", VoiceGender::Female,
         "fr+f3"},
    }};
    return voices;
}

QString DefaultVoiceIdentifier()
{
    // Index 2 is the third entry, "mnuHommeThomas".
    return QString::fromLatin1(FrenchVoices()[kDefaultVoiceIndex].identifier);
}

// A linear scan with an exact, case-sensitive comparison; nullopt when no item has this name.
std::optional<std::size_t> FindVoiceItem(QAnyStringView itemName)
{
    const auto& voices = FrenchVoices();
    for (std::size_t i = 0; i < voices.size(); ++i) {
        if (itemName == QLatin1StringView(voices[i].itemName)) {
            return i;
        }
    }
    return std::nullopt;
}

} // namespace ombrelis::speech
