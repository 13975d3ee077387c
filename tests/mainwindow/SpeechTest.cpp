/*
 * Tests the command that speaks the hidden message, and the voice items that choose the voice.
 * Each speech row sets the message area, spy mode and spy cache, runs the command, and checks
 * either the single scripted speech request or the "nothing to say" box. The default voice is
 * filled in on the first request. Each voice item moves the one check mark and sets the identifier
 * the next request uses, and a new window starts again from the default.
 */
#include "WindowFixture.h"

#include <algorithm>
#include <optional>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

// Default voice identifier, expected on every request until another voice is chosen.
const QString kThomas = u"com.apple.eloquence.fr-FR.Thomas"_s;
const QString kNothingToSay = u"Je n'ai rien à dire !"_s;

// What the window holds when "Énoncer le message caché" is chosen, and what
// comes of it: a text spoken, or the message box.
struct SpeakRow
{
    const char* name;
    bool spyMode;
    QString area;
    QString cache;
    // A text that is blank or empty leaves this unset and expects the message box instead.
    std::optional<QString> spoken; // nothing: "Je n'ai rien à dire !"
};

class SpeakingTheMessage : public WindowFixture, public ::testing::WithParamInterface<SpeakRow>
{
};

TEST_P(SpeakingTheMessage, SpeaksTheChosenTextOrSaysThereIsNothing)
{
    const SpeakRow& row = GetParam();
    m_window->TextAreaSecret()->SetText(row.area);
    SetSpyMode(row.spyMode);
    // Assigned after `SetSpyMode`, so the row's cache is what the command sees, whatever switching
    // does.
    m_window->Spy().messageCache = row.cache;

    // The handler reports true in every row, including when there is nothing to say.
    EXPECT_TRUE(m_window->MenuItemVocalMsg_Action());

    if (row.spoken) {
        ASSERT_EQ(m_scripted.speech.requests.size(), 1U);
        EXPECT_EQ(m_scripted.speech.requests[0].text, *row.spoken);
        EXPECT_EQ(m_scripted.speech.requests[0].voiceIdentifier, kThomas);
        // Every request uses half rate.
        EXPECT_FLOAT_EQ(m_scripted.speech.requests[0].rate, 0.5F);
        EXPECT_TRUE(m_scripted.dialogs.messages.empty());
    } else {
        EXPECT_TRUE(m_scripted.speech.requests.empty());
        EXPECT_EQ(m_scripted.dialogs.messages, std::vector<QString>{kNothingToSay});
    }
    // The area is never changed by speaking.
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), row.area);
}

INSTANTIATE_TEST_SUITE_P(
    Window1, SpeakingTheMessage,
    ::testing::Values(SpeakRow{"AreaTextUntrimmed", false, u"  Bonjour\u00A0!\n"_s, u"caché"_s,
                               u"  Bonjour\u00A0!\n"_s},
                      SpeakRow{"EmptyArea", false, {}, u"caché"_s, std::nullopt},
                      SpeakRow{"BlanksOnly", false, u" \t\n \n\t"_s, u"caché"_s, std::nullopt},
                      SpeakRow{"SpyModeSpeaksTheCacheNotTheArea", true, u"leurre"_s,
                               u"le vrai message"_s, u"le vrai message"_s},
                      SpeakRow{"SpyModeTestsTheCacheForEmptiness", true, u"leurre"_s, u" \t"_s,
                               std::nullopt}),
    RowName{});

TEST_F(WindowFixture, TheFirstRequestFillsInThomas)
{
    // No voice is set before the first request.
    EXPECT_TRUE(m_window->Voices().voiceIdentifier.isEmpty());
    m_window->TextAreaSecret()->SetText(u"abc"_s);
    m_window->SaySomething();
    EXPECT_EQ(m_window->Voices().voiceIdentifier, kThomas);
    EXPECT_EQ(m_window->Voices().s, &m_scripted.speech);
}

TEST_F(WindowFixture, AVoiceThatIsNotInstalledDoesNothingVisible)
{
    // With no voices installed, neither the request nor the empty-area call shows anything, not
    // even the "nothing to say" box.
    m_scripted.speech.installedVoices.clear();
    m_window->TextAreaSecret()->SetText(u"abc"_s);
    m_window->SaySomething();
    m_window->TextAreaSecret()->SetText(QString());
    m_window->SaySomething();
    EXPECT_TRUE(m_scripted.speech.requests.empty());
    EXPECT_TRUE(m_scripted.dialogs.messages.empty());
}

// --- The voice items ------------------------------------------------------------------

using VoiceHandler = bool (Window1::*)();

// One voice item: its handler, its menu item name and the identifier it must select.
struct VoiceRow
{
    const char* name;
    VoiceHandler handler;
    QLatin1StringView item;
    QString identifier;
};

class ChoosingAVoice : public WindowFixture, public ::testing::WithParamInterface<VoiceRow>
{
protected:
    // Names of the checked items among `speech::FrenchVoices()`, in that list's order.
    std::vector<QString> checkedItems() const
    {
        std::vector<QString> checked;
        for (const speech::FrenchVoice& voice : speech::FrenchVoices()) {
            const QString name = QLatin1StringView(voice.itemName);
            if (m_window->MenuItem(name)->isChecked()) {
                checked.push_back(name);
            }
        }
        return checked;
    }
};

TEST_P(ChoosingAVoice, MovesTheOneCheckMarkAndIsUsedByTheNextRequest)
{
    const VoiceRow& row = GetParam();
    // A new window starts with Thomas checked.
    EXPECT_EQ(checkedItems(), std::vector<QString>{u"mnuHommeThomas"_s});

    // Calls the row's handler through the pointer to member.
    EXPECT_TRUE((m_window.get()->*row.handler)());
    EXPECT_EQ(checkedItems(), std::vector<QString>{row.item});
    EXPECT_EQ(m_window->Voices().voiceIdentifier, row.identifier);
    // Choosing does not speak.
    EXPECT_TRUE(m_scripted.speech.requests.empty());

    // Choosing it again changes nothing.
    EXPECT_TRUE((m_window.get()->*row.handler)());
    EXPECT_EQ(checkedItems(), std::vector<QString>{row.item});

    m_window->TextAreaSecret()->SetText(u"abc"_s);
    m_window->SaySomething();
    ASSERT_EQ(m_scripted.speech.requests.size(), 1U);
    // The next spoken request uses the chosen identifier.
    EXPECT_EQ(m_scripted.speech.requests[0].voiceIdentifier, row.identifier);
}

INSTANTIATE_TEST_SUITE_P(
    Window1, ChoosingAVoice,
    ::testing::Values(
        VoiceRow{"Eddy", &Window1::mnuHommeEddy_Action, commands::item::kMnuHommeEddy,
                 u"com.apple.eloquence.fr-FR.Eddy"_s},
        VoiceRow{"Rocko", &Window1::mnuHommeRocko_Action, commands::item::kMnuHommeRocko,
                 u"com.apple.eloquence.fr-FR.Rocko"_s},
        VoiceRow{"Thomas", &Window1::mnuHommeThomas_Action, commands::item::kMnuHommeThomas,
                 u"com.apple.eloquence.fr-FR.Thomas"_s},
        VoiceRow{"Flo", &Window1::mnuFemmeFlo_Action, commands::item::kMnuFemmeFlo,
                 u"com.apple.eloquence.fr-FR.Flo"_s},
        VoiceRow{"Sandy", &Window1::mnuFemmeSandy_Action, commands::item::kMnuFemmeSandy,
                 u"com.apple.eloquence.fr-FR.Sandy"_s},
        VoiceRow{"Shelley", &Window1::mnuFemmeShelley_Action, commands::item::kMnuFemmeShelley,
                 u"com.apple.eloquence.fr-FR.Shelley"_s}),
    RowName{});

TEST_F(WindowFixture, SetSelectedVoiceTakesTheItemAndStoresTheIdentifierAsGiven)
{
    // The identifier is stored as given, even when it does not match the checked item.
    m_window->SetSelectedVoice(m_window->MenuItem(commands::item::kMnuFemmeFlo), u"autre"_s);
    EXPECT_TRUE(m_window->MenuItem(commands::item::kMnuFemmeFlo)->isChecked());
    EXPECT_FALSE(m_window->mnuHommeThomas()->isChecked());
    EXPECT_EQ(m_window->Voices().voiceIdentifier, u"autre"_s);
}

TEST_F(WindowFixture, ANewWindowOnTheSameBarShowsItsOwnVoice)
{
    // Sandy is chosen, then the window is destroyed and a new one is built on the same menu bar.
    m_window->mnuFemmeSandy_Action();
    m_window.reset();
    m_window = std::make_unique<Window1>(m_scripted.Bundle(), m_menuBar.get());
    // The new window shows its own default, Thomas, and not the choice left on the shared bar.
    EXPECT_TRUE(m_window->mnuHommeThomas()->isChecked());
    EXPECT_FALSE(m_window->MenuItem(commands::item::kMnuFemmeSandy)->isChecked());
}

} // namespace
} // namespace ombrelis::mainwindow
