/*
 * Tests passphrase protection in the main window by driving its menu and clipboard commands
 * against scripted dialogs. Each test queues the passphrases and button answers up front in
 * `Passphrases().answers` and `Dialogs().choiceAnswers`, which the dialogs use in order. It then
 * checks what was asked (`requests`, `choices`) and what was shown (`messages`). The fixture's
 * helpers turn protection on or off and put a protected carrier on the clipboard, so the reveal
 * and damage tests start from a real carrier with protection already off.
 */
#include "mainwindow/MessageProtection.h"

#include "TemporaryFolder.h"
#include "WindowFixture.h"
#include "codec/Codec.h"
#include "mainwindow/CarrierTransfer.h"
#include "mainwindow/CoverImport.h"
#include "protection/PassphraseStrength.h"

#include <QDir>
#include <QFile>
#include <QTimer>
#include <deque>

using namespace Qt::StringLiterals;

namespace ombrelis::mainwindow {
namespace {

using Typed = platform::scripted::ScriptedPassphraseDialogs::Typed;

// Expected message-box texts; the tests compare them exactly against `Dialogs().messages`.
const QString kMismatch = u"Les deux phrases secrètes ne sont pas identiques."_s;
const QString kWrong = u"Phrase secrète incorrecte."_s;
const QString kDamaged = u"Le message caché est endommagé ou incomplet."_s;

// Long enough for the message and the protection's 87 characters.
const QString kLongCover =
    u"Bonjour à tous, voici une couverture assez longue pour cacher un message "
    u"protégé par une phrase secrète, avec ses quatre-vingt-sept caractères de "
    u"plus, sans que le compteur ne vire au rouge."_s;
// The newline checks that a line break survives protection and reveal unchanged.
const QString kTwoLineMessage = u"Rendez-vous à midi\nsous l'horloge"_s;

class ProtectionFixture : public WindowFixture
{
protected:
    // Costs are set here, before any test turns protection on, and carriers written afterwards
    // record them; the copy test reads them back.
    void SetUp() override
    {
        WindowFixture::SetUp();
        // The cheapest accepted costs keep each derivation to milliseconds.
        Protection().SetCosts(protection::kMinimumCosts);
    }

    MessageProtection& Protection() { return m_window->Protection(); }
    auto& Passphrases() { return m_scripted.passphrases; }
    auto& Dialogs() { return m_scripted.dialogs; }

    // Queues one entry typed identically in both fields and, only for a passphrase the strength
    // check flags, a "use it" answer. The final assertion needs the queue empty afterwards, so a
    // prediction that disagrees with the window's own strength check leaves an unused answer and
    // fails.
    void TurnOn(const QString& passphrase)
    {
        Passphrases().answers.push_back(Typed{passphrase, passphrase});
        // An easy passphrase is kept when the user says so.
        if (protection::IsEasyToGuess(protection::SecretBytes::CopyOf(ToUtf8(passphrase)))) {
            Dialogs().choiceAnswers.push_back(MessageProtection::kAnswerUse);
        }
        m_window->MenuItemPassphrase_Action();
        ASSERT_TRUE(Protection().IsOn());
        ASSERT_TRUE(Dialogs().choiceAnswers.empty());
    }

    // Choosing the item while protection is on asks for confirmation instead of a passphrase;
    // "yes" is queued for it.
    void TurnOff()
    {
        Dialogs().choiceAnswers.push_back(MessageProtection::kAnswerYes);
        m_window->MenuItemPassphrase_Action();
        ASSERT_FALSE(Protection().IsOn());
    }

    // A carrier of kLongCover and kTwoLineMessage protected by `passphrase`, on the
    // clipboard; protection is then switched off again, as on another computer.
    QString CopyProtected(const QString& passphrase)
    {
        // The areas are set after turning on, so the copied carrier is protected. They are then
        // reset to the "avant" texts so `ExpectAreasUnchanged` can tell whether a later reveal
        // touched them. Messages and requests are cleared so tests see only what their own command
        // causes.
        TurnOn(passphrase);
        SetAreas(kLongCover, kTwoLineMessage);
        m_window->CopySecretToClipboard();
        TurnOff();
        SetAreas(u"avant"_s, u"message d'avant"_s);
        Dialogs().messages.clear();
        Passphrases().requests.clear();
        return m_scripted.clipboard.contents;
    }

    void ExpectAreasUnchanged()
    {
        EXPECT_EQ(m_window->TextAreaCover()->Text(), u"avant"_s);
        EXPECT_EQ(m_window->TextAreaSecret()->Text(), u"message d'avant"_s);
    }
};

// ---- Switching protection on and off ---------------------------------------------------

TEST_F(ProtectionFixture, TurningOnAsksForThePassphraseTwiceAndChecksTheItem)
{
    // One dialog with a confirmation field counts as a single request, though the passphrase is
    // typed twice in it.
    TurnOn(u"phrase"_s);

    ASSERT_EQ(Passphrases().requests.size(), 1u);
    EXPECT_EQ(Passphrases().requests[0].title, u"Phrase secrète"_s);
    EXPECT_EQ(Passphrases().requests[0].label, u"Phrase secrète :"_s);
    EXPECT_EQ(Passphrases().requests[0].confirmationLabel, u"Confirmation :"_s);
    EXPECT_TRUE(m_window->MenuItemPassphrase()->isChecked());
    EXPECT_TRUE(Dialogs().messages.empty());
}

TEST_F(ProtectionFixture, DifferentEntriesAreToldThenAskedAgain)
{
    // The first pair differs, so the mismatch message is shown and the dialog comes back. The
    // second, matching pair is accepted.
    Passphrases().answers = {Typed{u"une"_s, u"autre"_s}, Typed{u"même"_s, u"même"_s}};
    Dialogs().choiceAnswers.push_back(MessageProtection::kAnswerUse); // "même" is easy

    m_window->MenuItemPassphrase_Action();

    EXPECT_EQ(Dialogs().messages, std::vector<QString>{kMismatch});
    EXPECT_EQ(Passphrases().requests.size(), 2u);
    EXPECT_TRUE(Protection().IsOn());
}

TEST_F(ProtectionFixture, CancelLeavesProtectionOff)
{
    // Cancelling the retry after a mismatch must leave both the state and the menu check mark off.
    Passphrases().answers = {Typed{u"une"_s, u"autre"_s}, std::nullopt};

    m_window->MenuItemPassphrase_Action();

    EXPECT_FALSE(Protection().IsOn());
    EXPECT_FALSE(m_window->MenuItemPassphrase()->isChecked());
}

TEST_F(ProtectionFixture, EmptyPassphraseIsNotAccepted)
{
    // An empty pair is not accepted and the dialog is shown again; the second answer cancels it.
    Passphrases().answers = {Typed{QString(), QString()}, std::nullopt};

    m_window->MenuItemPassphrase_Action();

    EXPECT_EQ(Passphrases().requests.size(), 2u);
    EXPECT_FALSE(Protection().IsOn());
}

TEST_F(ProtectionFixture, ChoosingTheItemWhileOnAsksThenTurnsItOff)
{
    TurnOn(u"phrase"_s);
    Passphrases().requests.clear();
    Dialogs().choices.clear();
    // Two confirmations are queued: "no" answers the first choice and keeps protection on, "yes"
    // answers the second.
    Dialogs().choiceAnswers = {MessageProtection::kAnswerNo, MessageProtection::kAnswerYes};

    m_window->MenuItemPassphrase_Action();
    EXPECT_TRUE(Protection().IsOn());
    EXPECT_EQ(m_window->windowTitle(), u"Ombrelis — message protégé"_s);

    m_window->MenuItemPassphrase_Action();
    EXPECT_FALSE(Protection().IsOn());
    EXPECT_FALSE(m_window->MenuItemPassphrase()->isChecked());
    EXPECT_EQ(m_window->windowTitle(), u"Ombrelis"_s);
    // Turning off never asks for a passphrase, only for confirmation.
    EXPECT_TRUE(Passphrases().requests.empty());
    ASSERT_EQ(Dialogs().choices.size(), 2u);
    for (const platform::MessageDialogRequest& asked : Dialogs().choices) {
        EXPECT_EQ(asked.message, u"Ne plus protéger les messages et oublier la phrase secrète ?"_s);
        EXPECT_EQ(asked.buttonCaptions, (QStringList{u"Oui"_s, u"Non"_s}));
        // "Non" is the cancel button, so dismissing the question keeps protection on.
        EXPECT_EQ(asked.cancelButton, MessageProtection::kAnswerNo);
    }
}

// What the user types and answers when turning protection on, and the result.
struct StrengthRow
{
    std::string name;
    QString passphrase;
    // Answers to "facile à deviner", in order; none when it must not be asked.
    std::deque<int> answers;
    // Whether protection must end up on.
    bool on;
    // How often the passphrase is typed; off: the dialog is then cancelled.
    std::size_t typed;

    // Used by googletest to name each row in test output.
    friend void PrintTo(const StrengthRow& row, std::ostream* out) { *out << row.name; }
};

class PassphraseStrengthRows : public ProtectionFixture,
                               public ::testing::WithParamInterface<StrengthRow>
{
};

TEST_P(PassphraseStrengthRows, AnEasyPassphraseIsKeptOnlyWhenTheUserSaysSo)
{
    const StrengthRow& row = GetParam();
    // The same entry is queued once for each time it is to be typed, in both fields.
    for (std::size_t i = 0; i < row.typed; ++i) {
        Passphrases().answers.push_back(Typed{row.passphrase, row.passphrase});
    }
    // A row that ends off needs one more answer, a cancel, for the dialog shown after the last
    // "change".
    if (!row.on) {
        Passphrases().answers.push_back(std::nullopt);
    }
    Dialogs().choiceAnswers = row.answers;

    m_window->MenuItemPassphrase_Action();

    EXPECT_EQ(Protection().IsOn(), row.on);
    // Example: "OneLetterChangedThenCancelled" types "a" once, answers "change", then cancels,
    // giving two requests and one choice.
    EXPECT_EQ(Passphrases().requests.size(), row.typed + (row.on ? 0 : 1));
    // One strength question per easy entry typed, so every queued answer is used exactly once.
    ASSERT_EQ(Dialogs().choices.size(), row.answers.size());
    for (const platform::MessageDialogRequest& asked : Dialogs().choices) {
        EXPECT_EQ(asked.message,
                  u"Cette phrase secrète est facile à deviner. L'utiliser quand même ?"_s);
        EXPECT_EQ(asked.buttonCaptions, (QStringList{u"Utiliser"_s, u"Changer"_s}));
        // "Changer" is both the default and the cancel button, so dismissing the question means
        // choosing another passphrase.
        EXPECT_EQ(asked.defaultButton, MessageProtection::kAnswerChange);
        EXPECT_EQ(asked.cancelButton, MessageProtection::kAnswerChange);
    }
    EXPECT_TRUE(Dialogs().messages.empty());
}

// The last two rows pass without a choice, so the window must not flag a long sentence or random
// characters as easy.
INSTANTIATE_TEST_SUITE_P(
    Window1, PassphraseStrengthRows,
    ::testing::Values(
        StrengthRow{"OneLetterUsedAnyway", u"a"_s, {MessageProtection::kAnswerUse}, true, 1},
        StrengthRow{
            "OneLetterChangedThenCancelled", u"a"_s, {MessageProtection::kAnswerChange}, false, 1},
        StrengthRow{"CommonWordChangedTwiceThenUsed",
                    u"password"_s,
                    {MessageProtection::kAnswerChange, MessageProtection::kAnswerChange,
                     MessageProtection::kAnswerUse},
                    true,
                    3},
        StrengthRow{"LongSentenceNotAsked", u"rendez-vous sous l'horloge à midi"_s, {}, true, 1},
        StrengthRow{"RandomCharactersNotAsked", u"x7#Kq9!vLm2p"_s, {}, true, 1}),
    RowName{});

TEST_F(ProtectionFixture, TurnedOffAndOnAgainAsksForANewPassphrase)
{
    // The first carrier is made under "première"; turning off then on again asks for "seconde",
    // and the clipboard is overwritten.
    const QString carrier = CopyProtected(u"première"_s);
    TurnOn(u"seconde"_s);
    SetAreas(kLongCover, kTwoLineMessage);
    m_window->CopySecretToClipboard();
    TurnOff();
    SetAreas(QString(), QString());
    Dialogs().messages.clear();
    // Reveal dialogs have no confirmation field, hence the empty second entry.
    Passphrases().answers = {Typed{u"première"_s, {}}, Typed{u"seconde"_s, {}}};

    m_window->PasteSecretFromClipboard();

    // The clipboard must now hold the second carrier. "première" is refused and only "seconde"
    // opens it.
    EXPECT_NE(m_scripted.clipboard.contents, carrier);
    EXPECT_EQ(Dialogs().messages, (std::vector<QString>{kWrong, kPasted}));
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), kTwoLineMessage);
}

// ---- Writing protected carriers -----------------------------------------------------

TEST_F(ProtectionFixture, CopyWritesAProtectedCarrierThatKeepsTheCover)
{
    const QString carrier = CopyProtected(u"phrase"_s);

    // The cover text is kept verbatim at the start, and the protected payload differs from a plain
    // encoding of the same texts.
    EXPECT_TRUE(carrier.startsWith(kLongCover));
    EXPECT_NE(carrier, EncodeMessage(kLongCover, kTwoLineMessage));
    // A plain decode must not expose the message text.
    EXPECT_FALSE(DecodeMessage(carrier).contains(u"Rendez-vous"_s));
    const std::string bytes = codec::DecodePayloadBytes(ToUtf8(carrier));
    // The costs recorded in the payload bytes are the ones set in `SetUp`.
    EXPECT_EQ(protection::CostsOf(bytes), protection::kMinimumCosts);
}

TEST_F(ProtectionFixture, DerivationRunsUnderTheBusyCursorWhileEventsGoOn)
{
    TurnOn(u"phrase"_s);
    SetAreas(kLongCover, kTwoLineMessage);
    bool timerRan = false;
    // A zero-delay timer can fire during the copy only if the event loop runs while the key is
    // derived.
    QTimer::singleShot(0, m_window.get(), [&timerRan] { timerRan = true; });

    m_window->CopySecretToClipboard();

    // The event loop ran while the key was derived, so the window kept painting.
    EXPECT_TRUE(timerRan);
    // Exactly one wait cursor is pushed, and the empty stack shows it was taken off again.
    EXPECT_EQ(m_scripted.cursors.applicationShapes,
              std::vector<platform::CursorShape>{platform::CursorShape::Wait});
    EXPECT_TRUE(m_scripted.cursors.applicationStack.empty());
    EXPECT_EQ(Dialogs().LastMessage(), kCopied);
}

TEST_F(ProtectionFixture, CounterAddsTheOverheadWhileProtectionIsOn)
{
    // A 200-character cover gives a capacity of 150, and the 3-character message is counted alone.
    SetAreas(QString(200, u'x'), u"abc"_s);
    EXPECT_EQ(CounterText(), u"3 caractères saisis sur 150 max."_s);

    TurnOn(u"phrase"_s);
    // With protection on, the counted length is 3 + 87 = 90, and the overhead is named in the
    // text.
    EXPECT_EQ(CounterText(), u"90 caractères saisis sur 150 max. (dont 87 pour la protection)"_s);
    EXPECT_EQ(m_window->windowTitle(), u"Ombrelis — message protégé"_s);

    // Either area's change keeps the overhead shown.
    m_window->TextAreaCover()->SetText(QString(100, u'x'));
    // A 100-character cover lowers the capacity to 75. 90 exceeds 75, so the counter turns red.
    EXPECT_EQ(CounterText(), u"90 caractères saisis sur 75 max. (dont 87 pour la protection)"_s);
    EXPECT_EQ(CounterColour(), QColor(0xFF, 0, 0));

    TurnOff();
    // Turning off drops the 87 again and keeps the new capacity of 75.
    EXPECT_EQ(CounterText(), u"3 caractères saisis sur 75 max."_s);
    EXPECT_EQ(m_window->windowTitle(), u"Ombrelis"_s);
}

TEST_F(ProtectionFixture, SaveRefusesAMessageThatFitsOnlyWithoutProtection)
{
    SetAreas(QString(100, u'x'), QString(10, u'm')); // capacity 75; 10 + 87 is too long
    TurnOn(u"phrase"_s);

    m_window->SaveCarrierToFile(); // a save dialog would throw: none is scripted

    EXPECT_EQ(Dialogs().LastMessage(),
              u"Le message secret dépasse la taille maximale de 75 caractères."_s);
    // 10 message characters + 87 overhead = 97, over the capacity of 75.
    EXPECT_EQ(CounterText(), u"97 caractères saisis sur 75 max. (dont 87 pour la protection)"_s);
}

TEST_F(ProtectionFixture, SavedProtectedCarrierOpensWithItsPassphrase)
{
    // Scratch folder for the saved carrier file.
    TemporaryFolder folder{"ombrelis-protection"};
    const QString path =
        QDir(QString::fromStdString(folder.Path().string())).filePath(u"message.txt"_s);
    SetAreas(kLongCover, kTwoLineMessage);
    TurnOn(u"phrase"_s);
    // The path answers the save dialog.
    Dialogs().saveAnswers.push_back(path);
    m_window->SaveCarrierToFile();
    TurnOff();
    SetAreas(QString(), QString());
    // One reveal entry; opening the file must ask for it.
    Passphrases().answers.push_back(Typed{u"phrase"_s, {}});

    m_window->OpenFileTxt(path);

    EXPECT_EQ(m_window->TextAreaCover()->Text(), kLongCover);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), kTwoLineMessage);
    // The revealed message also goes into the spy cache, as a plain open would put it.
    EXPECT_EQ(m_window->Spy().messageCache, kTwoLineMessage);
}

// ---- Revealing protected carriers ---------------------------------------------------

TEST_F(ProtectionFixture, PasteAsksForThePassphraseAndRevealsAsAPlainPasteWould)
{
    CopyProtected(u"phrase"_s);
    Passphrases().answers.push_back(Typed{u"phrase"_s, {}});

    m_window->PasteSecretFromClipboard();

    ASSERT_EQ(Passphrases().requests.size(), 1u);
    EXPECT_EQ(Passphrases().requests[0].title, u"Message protégé"_s);
    EXPECT_EQ(Passphrases().requests[0].label,
              u"Ce message est protégé par une phrase secrète :"_s);
    // A reveal asks once, without confirmation.
    EXPECT_TRUE(Passphrases().requests[0].confirmationLabel.isEmpty());
    EXPECT_EQ(m_window->TextAreaCover()->Text(), kLongCover);
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), kTwoLineMessage);
    // A correct passphrase shows only the normal paste message.
    EXPECT_EQ(Dialogs().messages, std::vector<QString>{kPasted});
}

TEST_F(ProtectionFixture, WrongPassphraseIsToldThenAskedAgainUntilTheRightOne)
{
    CopyProtected(u"phrase"_s);
    // "Phrase" and "phrase " are both refused, so the comparison neither folds case nor trims
    // spaces.
    Passphrases().answers = {Typed{u"Phrase"_s, {}}, Typed{u"phrase "_s, {}},
                             Typed{u"phrase"_s, {}}};

    m_window->PasteSecretFromClipboard();

    EXPECT_EQ(Dialogs().messages, (std::vector<QString>{kWrong, kWrong, kPasted}));
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), kTwoLineMessage);
}

TEST_F(ProtectionFixture, CancelAfterAWrongPassphraseChangesNothing)
{
    CopyProtected(u"phrase"_s);
    // A wrong entry and then a cancel show one refusal and leave both areas as they were.
    Passphrases().answers = {Typed{u"autre"_s, {}}, std::nullopt};

    m_window->PasteSecretFromClipboard();

    EXPECT_EQ(Dialogs().messages, std::vector<QString>{kWrong});
    ExpectAreasUnchanged();
}

TEST_F(ProtectionFixture, PlainCarrierIsPastedWithoutAnyPassphrase)
{
    TurnOn(u"phrase"_s);
    Passphrases().requests.clear();
    // A carrier without protection is revealed even while protection is on, and no passphrase is
    // asked.
    m_scripted.clipboard.contents = EncodeMessage(kLongCover, kTwoLineMessage);

    m_window->PasteSecretFromClipboard();

    EXPECT_TRUE(Passphrases().requests.empty());
    EXPECT_EQ(m_window->TextAreaSecret()->Text(), kTwoLineMessage);
}

struct DamageRow
{
    std::string name;
    // Changes the carrier's UTF-8; payload characters are four bytes each.
    std::function<std::string(const std::string&)> damage;

    friend void PrintTo(const DamageRow& row, std::ostream* out) { *out << row.name; }
};

class ProtectionDamageTest : public ProtectionFixture,
                             public ::testing::WithParamInterface<DamageRow>
{
};

TEST_P(ProtectionDamageTest, DamageIsToldWithoutAskingAndNothingChanges)
{
    // Works on the UTF-8 bytes so damage can be placed on exact payload characters.
    const std::string carrier = ToUtf8(CopyProtected(u"phrase"_s));
    m_scripted.clipboard.contents = FromUtf8(GetParam().damage(carrier));

    m_window->PasteSecretFromClipboard(); // a passphrase dialog would throw

    EXPECT_EQ(Dialogs().messages, std::vector<QString>{kDamaged});
    // Damage is found before any passphrase is asked.
    EXPECT_TRUE(Passphrases().requests.empty());
    ExpectAreasUnchanged();
}

// Byte offset of payload character `character`; for example, character 80 starts 320 bytes after
// `PayloadStart`.
std::size_t PayloadOffset(const std::string& carrier, std::size_t character)
{
    return codec::PayloadStart(carrier) + 4 * character;
}

INSTANTIATE_TEST_SUITE_P(
    Damages, ProtectionDamageTest,
    ::testing::Values(
        DamageRow{"CutShort",
                  [](const std::string& c) { return c.substr(0, PayloadOffset(c, 80)); }},
        DamageRow{"CutToItsMagic",
                  [](const std::string& c) { return c.substr(0, PayloadOffset(c, 8)); }},
        // Up to two last characters are padding, which carries nothing.
        DamageRow{"LastThreeCharactersLost",
                  [](const std::string& c) { return c.substr(0, c.size() - 12); }},
        DamageRow{"CharacterChanged",
                  [](const std::string& c) {
                      std::string changed = c;
                      // Last byte of the 91st payload character.
                      const std::size_t at = PayloadOffset(c, 90) + 3;
                      // Toggling between 0x81 and 0x82 always changes the byte. Both are UTF-8
                      // continuation bytes, so the text stays valid UTF-8 and only the payload's
                      // value is altered.
                      changed[at] = static_cast<char>(changed[at] == '\x81' ? '\x82' : '\x81');
                      return changed;
                  }}),
    RowName{});

TEST_F(ProtectionFixture, DamagedCarrierFileIsToldAndNothingChanges)
{
    TemporaryFolder folder{"ombrelis-protection"};
    const std::string carrier = ToUtf8(CopyProtected(u"phrase"_s));
    const QString path =
        QDir(QString::fromStdString(folder.Path().string())).filePath(u"message.txt"_s);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Drops the last 40 bytes, ten payload characters, before writing the file.
    file.write(QByteArray::fromStdString(carrier.substr(0, carrier.size() - 40)));
    file.close();

    m_window->OpenFileTxt(path);

    EXPECT_EQ(Dialogs().messages, std::vector<QString>{kDamaged});
    // A damaged file is refused the same way as a damaged paste.
    ExpectAreasUnchanged();
}

} // namespace
} // namespace ombrelis::mainwindow
