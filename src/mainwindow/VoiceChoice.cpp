/*
 * Keeps the chosen voice. A six-entry table maps each voice menu item to a speech identifier.
 * Choose and SetSelectedVoice move the check mark, store the identifier and announce the item
 * through CheckedItemChanged. IdentifierForSpeech falls back to the Thomas default when nothing is
 * stored.
 */
#include "mainwindow/VoiceChoice.h"

#include "commands/MenuItemNames.h"

namespace ombrelis::mainwindow {

namespace item = commands::item;

// The check mark starts on Thomas while voiceIdentifier stays empty until a choice or the first
// speech request.
VoiceChoice::VoiceChoice(QObject* parent) : QObject(parent), m_checkedItem(item::kMnuHommeThomas) {}

const std::array<VoiceEntry, 6>& VoiceChoice::Voices()
{
    static constexpr std::array<VoiceEntry, 6> kVoices{{
        {item::kMnuHommeEddy, QLatin1StringView("com.apple.eloquence.fr-FR.Eddy")},
        {item::kMnuHommeRocko, QLatin1StringView("com.apple.eloquence.fr-FR.Rocko")},
        {item::kMnuHommeThomas, kDefaultVoiceIdentifier},
        {item::kMnuFemmeFlo, QLatin1StringView("com.apple.eloquence.fr-FR.Flo")},
        {item::kMnuFemmeSandy, QLatin1StringView("com.apple.eloquence.fr-FR.Sandy")},
        {item::kMnuFemmeShelley, QLatin1StringView("com.apple.eloquence.fr-FR.Shelley")},
    }};
    return kVoices;
}

void VoiceChoice::SetSelectedVoice(const QString& itemName, const QString& identifier)
{
    m_checkedItem = itemName;
    voiceIdentifier = identifier;
    Q_EMIT CheckedItemChanged(m_checkedItem);
}

bool VoiceChoice::Choose(const VoiceEntry& voice)
{
    SetSelectedVoice(voice.itemName, voice.identifier);
    return true;
}

QString VoiceChoice::IdentifierForSpeech()
{
    if (voiceIdentifier.isEmpty()) {
        // The default is written back, so voiceIdentifier itself holds Thomas from then on.
        voiceIdentifier = kDefaultVoiceIdentifier;
    }
    return voiceIdentifier;
}

} // namespace ombrelis::mainwindow
