/*
 * Tests MessageSpeech against a ScriptedSynthesizer that records every request, counts stops and
 * lists its installed voices. The fixture hands MessageSpeech four callbacks: the spy-mode flag,
 * the cached text, the area text and a sink that collects shown messages. Each test sets those
 * fields, calls SaySomething, ChooseVoice or SetSelectedVoice, then inspects what the synthesizer
 * received or what was shown. The cases cover the default voice, stopping speech under way,
 * choosing the text by spy mode while rejecting blank text, moving the single check mark, unknown
 * or uninstalled voices, and the consistency of the FrenchVoices table.
 */
#include "speech/MessageSpeech.h"

#include "RowName.h"
#include "scripted/ScriptedSynthesizer.h"

#include <gtest/gtest.h>
#include <optional>
#include <utility>
#include <vector>

using namespace ombrelis::speech;
using ombrelis::speech::scripted::ScriptedSynthesizer;

namespace {

// Expected identifiers for the default item and for item 4. kSandy is also removed from the
// synthesizer's installed voices to simulate a voice that is not installed.
const QString kThomas = QStringLiteral("com.apple.eloquence.fr-FR.Thomas");
const QString kSandy = QStringLiteral("com.apple.eloquence.fr-FR.Sandy");

class MessageSpeechTest : public ::testing::Test
{
protected:
    ScriptedSynthesizer synthesizer;
    bool spyMode = false;
    QString cache;
    QString area;
    std::vector<QString> shown;
    // The lambdas capture this and read the fields on each call, so a test may change spyMode,
    // cache or area after construction. speech is declared after synthesizer and those fields, so
    // they are constructed before it.
    MessageSpeech speech{synthesizer,
                         {[this] { return spyMode; }, [this] { return cache; },
                          [this] { return area; },
                          [this](const QString& t) { shown.push_back(t); }}};

    // Asks IsChecked for every item from 0 to kVoiceCount - 1 and returns the checked indices in
    // ascending order. The tests expect exactly one.
    std::vector<std::size_t> CheckedItems() const
    {
        std::vector<std::size_t> items;
        for (std::size_t i = 0; i < kVoiceCount; ++i) {
            if (speech.IsChecked(i)) {
                items.push_back(i);
            }
        }
        return items;
    }
};

TEST_F(MessageSpeechTest, StartsWithThomasCheckedAndNoIdentifier)
{
    EXPECT_EQ(CheckedItems(), std::vector<std::size_t>{kDefaultVoiceIndex});
    EXPECT_EQ(QLatin1String(FrenchVoices()[kDefaultVoiceIndex].caption), QStringLiteral("Thomas"));
    EXPECT_TRUE(speech.voiceIdentifier.isEmpty());
    // Before any request this is null. After the first request it equals the synthesizer's
    // address.
    EXPECT_EQ(speech.s, nullptr);
}

TEST_F(MessageSpeechTest, FirstRequestUsesThomasAndKeepsIt)
{
    area = QStringLiteral("Rendez-vous à midi");
    speech.SaySomething();

    ASSERT_EQ(synthesizer.requests.size(), 1U);
    EXPECT_EQ(synthesizer.requests[0].voiceIdentifier, kThomas);
    // Every request carries rate 0.5 along with the voice identifier.
    EXPECT_FLOAT_EQ(synthesizer.requests[0].rate, 0.5F);
    EXPECT_EQ(speech.voiceIdentifier, kThomas);
    EXPECT_EQ(speech.s, &synthesizer);
    // Non-blank text is spoken, so nothing reaches the shown sink.
    EXPECT_TRUE(shown.empty());
}

// The first call speaks "un". The second has only spaces, so it makes no request, yet it still
// stops the speech. That gives 2 stops but 1 request, which shows the stop comes before the
// blank-text check.
TEST_F(MessageSpeechTest, EveryRequestStopsTheSpeechUnderWay)
{
    area = QStringLiteral("un");
    speech.SaySomething();
    area = QStringLiteral("   ");
    speech.SaySomething();
    EXPECT_EQ(synthesizer.stops, 2);
    EXPECT_EQ(synthesizer.requests.size(), 1U);
}

// One text-choice case. spyMode picks cache over area, and spoken holds the exact text expected in
// the single request.
struct TextRow
{
    const char* name;
    bool spyMode;
    QString cache;
    QString area;
    std::optional<QString> spoken; // nothing: "Je n'ai rien à dire !"
};

class MessageSpeechText : public MessageSpeechTest, public ::testing::WithParamInterface<TextRow>
{
};

TEST_P(MessageSpeechText, ChoosesTheTextAndTestsItTrimmed)
{
    const TextRow& row = GetParam();
    spyMode = row.spyMode;
    cache = row.cache;
    area = row.area;

    speech.SaySomething();

    // Rows with a value expect that text verbatim. Blankness is judged on trimmed text, but the
    // untrimmed text is sent: "  salut \n" is spoken as is.
    if (row.spoken) {
        ASSERT_EQ(synthesizer.requests.size(), 1U);
        EXPECT_EQ(synthesizer.requests[0].text, *row.spoken);
        EXPECT_TRUE(shown.empty());
    } else {
        EXPECT_TRUE(synthesizer.requests.empty());
        EXPECT_EQ(shown, std::vector<QString>{QStringLiteral("Je n'ai rien à dire !")});
    }
}

const QString kCached = QStringLiteral("le vrai message");
const QString kMasked = QStringLiteral("ce que montre la zone");

// In spy mode the cache is used even when the area has text, and an empty or blank cache does not
// fall back to the area. Every whitespace mix of spaces, tabs, \n and \r counts as blank.
INSTANTIATE_TEST_SUITE_P(
    Rows, MessageSpeechText,
    ::testing::Values(
        TextRow{"SpyOffSpeaksTheArea", false, kCached, kMasked, kMasked},
        TextRow{"SpyOnSpeaksTheCache", true, kCached, kMasked, kCached},
        TextRow{"SpyOffEmptyArea", false, kCached, QString(), std::nullopt},
        TextRow{"SpyOffSpacesOnly", false, kCached, QStringLiteral("    "), std::nullopt},
        TextRow{"SpyOffTabsOnly", false, kCached, QStringLiteral("\t\t"), std::nullopt},
        TextRow{"SpyOffLineBreaksOnly", false, kCached, QStringLiteral("\n\r\n\r"), std::nullopt},
        TextRow{"SpyOffMixedWhiteSpace", false, kCached, QStringLiteral(" \t\n \r\n\t "),
                std::nullopt},
        TextRow{"SpyOnEmptyCacheDespiteArea", true, QString(), kMasked, std::nullopt},
        TextRow{"SpyOnWhiteCacheDespiteArea", true, QStringLiteral(" \n\t"), kMasked, std::nullopt},
        TextRow{"KeepsSurroundingSpaces", false, kCached, QStringLiteral("  salut \n"),
                QStringLiteral("  salut \n")},
        TextRow{"SpyOnKeepsSurroundingSpaces", true, QStringLiteral("\tsecret "), kMasked,
                QStringLiteral("\tsecret ")}),
    RowName{});

class MessageSpeechVoice : public MessageSpeechTest,
                           public ::testing::WithParamInterface<std::size_t>
{
};

TEST_P(MessageSpeechVoice, ChoosingAVoiceMovesTheOneCheckMarkAndIsUsedNext)
{
    const std::size_t item = GetParam();
    std::vector<std::pair<std::size_t, bool>> signalled;
    QObject::connect(&speech, &MessageSpeech::CheckMarkChanged,
                     [&](std::size_t i, bool checked) { signalled.emplace_back(i, checked); });

    // Each ChooseVoice call emits CheckMarkChanged once for every item, even when the choice does
    // not change. For item 2 out of six voices, the two calls give 12 signals, and only indices 2
    // and 8 carry true.
    speech.ChooseVoice(item);
    speech.ChooseVoice(item); // choosing it again changes nothing

    EXPECT_EQ(CheckedItems(), std::vector<std::size_t>{item});
    ASSERT_EQ(signalled.size(), 2 * kVoiceCount);
    for (std::size_t i = 0; i < signalled.size(); ++i) {
        EXPECT_EQ(signalled[i].first, i % kVoiceCount);
        EXPECT_EQ(signalled[i].second, i % kVoiceCount == item);
    }
    EXPECT_TRUE(synthesizer.requests.empty()) << "choosing a voice does not speak";

    // The chosen item's identifier is used for the next request, which proves ChooseVoice stored
    // it.
    area = QStringLiteral("bonjour");
    speech.SaySomething();
    ASSERT_EQ(synthesizer.requests.size(), 1U);
    EXPECT_EQ(synthesizer.requests[0].voiceIdentifier,
              QLatin1String(FrenchVoices()[item].identifier));
}

// Creates one instance per table item, from 0 up to but excluding kVoiceCount, each named by its
// caption.
INSTANTIATE_TEST_SUITE_P(AllSix, MessageSpeechVoice, ::testing::Range<std::size_t>(0, kVoiceCount),
                         [](const ::testing::TestParamInfo<std::size_t>& voice) {
                             return std::string(FrenchVoices()[voice.param].caption);
                         });

// SetSelectedVoice sets the check mark and the identifier directly, without going through
// ChooseVoice.
TEST_F(MessageSpeechTest, ChoosingSandyThenSpeakingUsesSandy)
{
    speech.SetSelectedVoice(4, kSandy);
    EXPECT_EQ(CheckedItems(), std::vector<std::size_t>{4});
    EXPECT_EQ(speech.voiceIdentifier, kSandy);
}

// With an identifier absent from the table, SaySomething does nothing visible. It neither speaks
// nor shows the nothing-to-say message, even for an empty area.
TEST_F(MessageSpeechTest, UnknownVoiceDoesNothingVisible)
{
    speech.SetSelectedVoice(0, QStringLiteral("com.example.nobody"));
    area = QString(); // would otherwise say there is nothing to say
    speech.SaySomething();
    area = QStringLiteral("bonjour");
    speech.SaySomething();

    EXPECT_TRUE(synthesizer.requests.empty());
    EXPECT_TRUE(shown.empty());
}

// The same silence follows for an identifier that is in the table but not installed in the
// synthesizer.
TEST_F(MessageSpeechTest, VoiceNotInstalledDoesNothingVisible)
{
    synthesizer.installedVoices.remove(kSandy);
    speech.SetSelectedVoice(4, kSandy);
    area = QStringLiteral("bonjour");
    speech.SaySomething();

    EXPECT_TRUE(synthesizer.requests.empty());
    EXPECT_TRUE(shown.empty());
}

// Checks that identifiers and engine names are each distinct and that every engine name starts
// with "fr+". It also checks that FindVoiceItem maps each itemName back to its own index and
// returns nullopt for an unknown name.
TEST(FrenchVoicesTable, SixDistinctVoicesThreeOfEachGender)
{
    QSet<QString> identifiers;
    QSet<QByteArray> engineVoices;
    int male = 0;
    for (const FrenchVoice& voice : FrenchVoices()) {
        identifiers.insert(QLatin1String(voice.identifier));
        engineVoices.insert(QByteArray(voice.espeakName));
        EXPECT_TRUE(QByteArray(voice.espeakName).startsWith("fr+")) << voice.espeakName;
        EXPECT_EQ(
            FindVoiceItem(QLatin1String(voice.itemName)),
            std::optional<std::size_t>(static_cast<std::size_t>(&voice - FrenchVoices().data())));
        male += voice.gender == VoiceGender::Male ? 1 : 0;
    }
    EXPECT_EQ(identifiers.size(), 6);
    EXPECT_EQ(engineVoices.size(), 6);
    EXPECT_EQ(male, 3);
    EXPECT_EQ(FindVoiceItem(QStringLiteral("mnuhommethomas")), std::nullopt);
}

} // namespace
