#pragma once

#include <QLatin1StringView>
#include <QObject>
#include <QString>
#include <array>

namespace ombrelis::mainwindow {

// One voice item of the Options menu and the system voice it names.
struct VoiceEntry
{
    QLatin1StringView itemName;
    QLatin1StringView identifier;
};

// The chosen voice: which of the six voice items carries the check mark and the
// identifier speech will use.
class VoiceChoice : public QObject
{
    Q_OBJECT

public:
    static constexpr QLatin1StringView kDefaultVoiceIdentifier{"com.apple.eloquence.fr-FR.Thomas"};

    explicit VoiceChoice(QObject* parent = nullptr);

    // The six voices, in menu order.
    static const std::array<VoiceEntry, 6>& Voices();

    // The item that carries the check mark: Thomas until a voice is chosen.
    const QString& CheckedItem() const { return m_checkedItem; }
    // Moves the check mark to `itemName` and keeps `identifier`.
    void SetSelectedVoice(const QString& itemName, const QString& identifier);
    // The menu command of one voice item; true (handled).
    bool Choose(const VoiceEntry& voice);
    // The voice a speech request uses: the chosen one, else Thomas from now on.
    QString IdentifierForSpeech();

    // Empty until a voice is chosen or the first speech request fills it.
    QString voiceIdentifier;

Q_SIGNALS:
    void CheckedItemChanged(const QString& itemName);

private:
    QString m_checkedItem;
};

} // namespace ombrelis::mainwindow
