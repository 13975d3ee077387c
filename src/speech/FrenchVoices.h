#pragma once

// The six French voices the user chooses from, in menu order, and the
// espeak-ng voice each identifier stands for.

#include <QAnyStringView>
#include <QString>
#include <array>
#include <cstddef>
#include <optional>

namespace ombrelis::speech {

enum class VoiceGender
{
    Male,
    Female
};

struct FrenchVoice
{
    const char* itemName;   // the menu item's name
    const char* caption;    // the menu item's caption
    const char* identifier; // the identifier the application stores
    VoiceGender gender;
    const char* espeakName; // French voice plus one espeak-ng variant
};

inline constexpr std::size_t kVoiceCount = 6;

// Eddy, Rocko, Thomas (male), then Flo, Sandy, Shelley (female).
const std::array<FrenchVoice, kVoiceCount>& FrenchVoices();

// The voice chosen before the user chooses one: Thomas.
inline constexpr std::size_t kDefaultVoiceIndex = 2;
QString DefaultVoiceIdentifier();

// Index in FrenchVoices() of the voice whose menu item has this name.
std::optional<std::size_t> FindVoiceItem(QAnyStringView itemName);

} // namespace ombrelis::speech
