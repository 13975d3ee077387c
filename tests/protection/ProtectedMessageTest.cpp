/*
 * Tests protected carriers end to end. EncodeProtectedMessage seals a message under a passphrase
 * and hides it behind a cover. The codec decodes the carrier's payload characters back to bytes,
 * and RevealMessage or ReadCarrierMessage opens those bytes. The tests compare the result with
 * what the plain carrier path yields, check the payload's leading bytes, and check that trailing
 * text is tolerated. They also check that a cut carrier is reported as damage rather than a wrong
 * passphrase, and that whole-carrier reading reports the expected outcome in each case.
 */
#include "protection/ProtectedMessage.h"

#include "ProtectionTestSupport.h"
#include "codec/Codec.h"
#include "protection/ReceivedText.h"

#include <gtest/gtest.h>
#include <string>

namespace ombrelis::protection {
namespace {

using testing::kTestCosts;
using testing::Secret;

// Decodes only the payload characters of the carrier into bytes, then opens those bytes with a
// SecretBytes copy of the passphrase.
RevealedMessage RevealCarrier(const std::string& carrier, std::string_view passphrase)
{
    return RevealMessage(codec::DecodePayloadBytes(carrier), Secret(passphrase));
}

TEST(ProtectedMessage, ReadsBackExactlyAsThePlainCarrierWould)
{
    // The message mixes CRLF, lone CR and LF line breaks, an emoji, an accented letter and a
    // literal "<LF>", so any rewriting on the plain path is exercised.
    const std::string message = "Ligne un\r\nligne deux\rligne trois\n😀 é <LF> fin";
    const std::string carrier =
        EncodeProtectedMessage("Lorem ipsum", message, Secret("phrase"), kTestCosts);

    const RevealedMessage revealed = RevealCarrier(carrier, "phrase");

    EXPECT_EQ(revealed.outcome, ReadOutcome::Revealed);
    // The expected text comes from a plain encode and decode round trip rather than from the raw
    // input. A protected message must therefore come back exactly as a plain carrier would return
    // it, including any change to line breaks.
    EXPECT_EQ(revealed.message, codec::DecodeMessage(codec::EncodeMessage("", message)));
}

TEST(ProtectedMessage, CarrierKeepsItsCoverAndIsMadeOfPayloadCharacters)
{
    const std::string carrier =
        EncodeProtectedMessage("Lorem ipsum", "abc", Secret("phrase"), kTestCosts);

    // The cover "Lorem ipsum" is 11 bytes long, so the first payload character starts at byte 11.
    EXPECT_EQ(codec::PayloadStart(carrier), 11u);
    EXPECT_EQ(codec::RemovePayloadChars(carrier), "Lorem ipsum");
    // 3 + 87 bytes give 30 base64 groups of four payload characters.
    EXPECT_EQ(codec::CountCodePoints(carrier), 11 + 120);
    EXPECT_TRUE(codec::RevealsMessage(carrier));
}

TEST(ProtectedMessage, PayloadBytesStartWithTheMagic)
{
    const std::string carrier = EncodeProtectedMessage("", "abc", Secret("phrase"), kTestCosts);
    const std::string bytes = codec::DecodePayloadBytes(carrier);

    ASSERT_GE(bytes.size(), kMagic.size());
    // The leading bytes are compared with the literal magic and also checked through
    // IsProtectedPayload.
    EXPECT_EQ(bytes.substr(0, 4), "\xFF\x4F\x4D\x42");
    EXPECT_TRUE(IsProtectedPayload(bytes));
}

TEST(ProtectedMessage, ToleratesTextAddedAfterThePayloadAsPlainCarriersDo)
{
    // A signature block is appended after the payload, as a mail client might add one.
    const std::string carrier =
        EncodeProtectedMessage("Salut", "abc", Secret("phrase"), kTestCosts) + "\n-- \nSignature";

    EXPECT_EQ(RevealCarrier(carrier, "phrase").message, "abc");
}

TEST(ProtectedMessage, CarrierCutShortIsDamageNotAWrongPassphrase)
{
    const std::string carrier = EncodeProtectedMessage("", "abc", Secret("phrase"), kTestCosts);
    // Whole payload characters of four bytes each: cut after 100 of them.
    const std::string cut = carrier.substr(0, 400);

    const RevealedMessage revealed = RevealCarrier(cut, "phrase");

    // The outcome name is streamed on failure so that the actual outcome is readable.
    EXPECT_TRUE(IsDamage(revealed.outcome)) << OutcomeName(revealed.outcome);
    // A wrong passphrase on the same cut carrier also reports damage, so damage is decided before
    // the passphrase matters.
    EXPECT_TRUE(IsDamage(RevealCarrier(cut, "autre").outcome));
}

TEST(ProtectedMessage, WrongPassphraseRevealsNothing)
{
    const std::string carrier = EncodeProtectedMessage("", "abc", Secret("phrase"), kTestCosts);

    const RevealedMessage revealed = RevealCarrier(carrier, "Phrase");

    EXPECT_EQ(revealed.outcome, ReadOutcome::WrongPassphrase);
    EXPECT_TRUE(revealed.message.empty());
}

TEST(ProtectedMessage, WholeCarrierReadingTellsEveryOutcome)
{
    const std::string protectedCarrier =
        EncodeProtectedMessage("Lorem", "abc", Secret("phrase"), kTestCosts);
    const SecretBytes right = Secret("phrase");
    const SecretBytes wrong = Secret("Phrase");
    struct Row
    {
        std::string name;
        std::string carrier;
        // A null pointer stands for "no passphrase given".
        const SecretBytes* passphrase;
        bool found;
        bool isProtected;
        ReadOutcome outcome;
        std::string message;
    };
    // The "Nothing" row shows that text without a payload reports found as false with outcome
    // Revealed and an empty message. The cut rows keep the 5-byte cover "Lorem" plus 100 payload
    // bytes, which is 25 whole payload characters of four bytes each.
    const Row rows[] = {
        {"Plain", codec::EncodeMessage("Lorem", "abc"), nullptr, true, false, ReadOutcome::Revealed,
         "abc"},
        {"Nothing", "Lorem ipsum", &right, false, false, ReadOutcome::Revealed, ""},
        {"NoPassphrase", protectedCarrier, nullptr, true, true, ReadOutcome::WrongPassphrase, ""},
        {"WrongPassphrase", protectedCarrier, &wrong, true, true, ReadOutcome::WrongPassphrase, ""},
        {"RightPassphrase", protectedCarrier, &right, true, true, ReadOutcome::Revealed, "abc"},
        // Damage found without a key comes first, with or without a passphrase.
        {"CutWithoutPassphrase", protectedCarrier.substr(0, 5 + 100), nullptr, true, true,
         ReadOutcome::Truncated, ""},
        {"CutWithPassphrase", protectedCarrier.substr(0, 5 + 100), &right, true, true,
         ReadOutcome::Truncated, ""},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // ReadCarrierMessage reports, in one result, whether anything was found, whether it was
        // protected, the outcome and the message.
        const CarrierMessage read = ReadCarrierMessage(row.carrier, row.passphrase);
        EXPECT_EQ(read.found, row.found);
        EXPECT_EQ(read.isProtected, row.isProtected);
        EXPECT_EQ(read.outcome, row.outcome) << OutcomeName(read.outcome);
        EXPECT_EQ(read.message, row.message);
    }
}

} // namespace
} // namespace ombrelis::protection
