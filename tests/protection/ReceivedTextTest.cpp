/*
 * Tests how received text is split into a cover and a hidden part, and how the hidden part is
 * classified as Nothing, Plain, PlainCutShort, Protected or DamagedProtected. Each table row is
 * read twice: whole through ReadReceivedText, and in three-byte pieces through HiddenPartReader,
 * which is fed with Append, closed with Finish and emptied with TakeHiddenPart. Both readings must
 * agree. Further tests check that a protected part opens only with its own passphrase, that damage
 * is reported before any passphrase is used, and that the reader enforces its size limit.
 */
#include "protection/ReceivedText.h"

#include "CodecTestSupport.h"
#include "ProtectionTestSupport.h"
#include "RowName.h"
#include "codec/Codec.h"
#include "protection/ProtectedMessage.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <vector>

namespace ombrelis::protection {
namespace {

using codec::testing::Payload;
using codec::testing::Utf8;
using testing::kTestCosts;
using testing::Secret;

// The payload characters of "abc" protected by "phrase", made once.
const std::string& ProtectedPayloadCharacters()
{
    // Sealed once and reused by every row. ProtectMessage returns payload characters with no
    // cover, so rows put their own cover in front.
    static const std::string payload = ProtectMessage("abc", Secret("phrase"), kTestCosts);
    return payload;
}

// The same payload with byte `at` of its bytes changed.
std::string WithByteChanged(std::size_t at)
{
    // The payload characters are decoded to bytes, byte `at` has its low bit flipped, and the
    // bytes are re-encoded. Byte 70 gives ChecksumMismatch and byte 1, inside the magic, gives
    // BadMagic.
    std::string bytes = codec::DecodePayloadBytes(ProtectedPayloadCharacters());
    bytes[at] = static_cast<char>(bytes[at] ^ 0x01);
    return codec::EncodePayloadBytes(bytes);
}

// U+FFFD, the replacement character, in UTF-8. It stands in for undecodable message bytes.
const std::string kReplacement = "\xEF\xBF\xBD";

struct ReadRow
{
    std::string name;
    std::string text;
    HiddenKind kind;
    std::string cover;
    std::string message;
    // Rows that expect no damage keep the NotProtected default.
    ReadOutcome damage = ReadOutcome::NotProtected;

    friend void PrintTo(const ReadRow& row, std::ostream* out) { *out << row.name; }
};

std::vector<ReadRow> ReadRows()
{
    const std::string& sealed = ProtectedPayloadCharacters();
    // The cover ends at the first payload character. In "PayloadMixedInTheCover" the cover is only
    // "Lo", and the two payload pieces around "rem" still join into "abc". Invalid UTF-8 around
    // the payload stays in the cover byte for byte.
    return {
        {"Plain", "Lorem ipsum" + Payload("YWJj"), HiddenKind::Plain, "Lorem ipsum", "abc"},
        {"PlainLineBreaks", "Lorem" + Payload("YTxMRj5i"), HiddenKind::Plain, "Lorem", "a\nb"},
        {"Empty", "", HiddenKind::Nothing, "", ""},
        {"NoPayload", "Lorem ipsum", HiddenKind::Nothing, "Lorem ipsum", ""},
        // U+E0100 carries no base64 digit: a stray character hides nothing.
        {"StrayPayloadCharacter", "Lorem" + Utf8(0xE0100) + " ipsum", HiddenKind::Nothing, "Lorem",
         ""},
        {"LoneDigitSpellsNothing", "Lorem" + Payload("Y"), HiddenKind::Nothing, "Lorem", ""},
        // A digit past a whole group: the group is cut.
        {"CutShortGroup", "Lorem" + Payload("YWJjZ"), HiddenKind::PlainCutShort, "Lorem", "abc"},
        // F0 9F 98, the first three bytes of U+1F600.
        {"CutShortCharacter", "Lorem" + Payload("8J+Y"), HiddenKind::PlainCutShort, "Lorem",
         kReplacement},
        {"PayloadMixedInTheCover", "Lo" + Payload("YW") + "rem" + Payload("Jj") + " ipsum",
         HiddenKind::Plain, "Lo", "abc"},
        {"InvalidUtf8InTheCover", "Lo\xFFrem\xC3" + Payload("YWJj") + "\xE2\x82", HiddenKind::Plain,
         "Lo\xFFrem\xC3", "abc"},
        // 61 80: a byte that opens no character becomes U+FFFD.
        {"InvalidUtf8InTheMessage", "Lorem" + Payload("YYA="), HiddenKind::Plain, "Lorem",
         "a" + kReplacement},
        {"Protected", "Lorem" + sealed, HiddenKind::Protected, "Lorem", ""},
        {"ProtectedTextAfter", "Lorem" + sealed + "\n-- \nSignature", HiddenKind::Protected,
         "Lorem", ""},
        {"ProtectedChanged", "Lorem" + WithByteChanged(70), HiddenKind::DamagedProtected, "Lorem",
         "", ReadOutcome::ChecksumMismatch},
        {"ProtectedCutShort", "Lorem" + sealed.substr(0, 4 * 100), HiddenKind::DamagedProtected,
         "Lorem", "", ReadOutcome::Truncated},
        {"ProtectedOtherMagic", "Lorem" + WithByteChanged(1), HiddenKind::DamagedProtected, "Lorem",
         "", ReadOutcome::BadMagic},
        // FF alone: the start of a magic, cut.
        {"ProtectedCutInsideItsMagic", "Lorem" + Payload("/w"), HiddenKind::DamagedProtected,
         "Lorem", "", ReadOutcome::Truncated},
    };
}

void ExpectRead(const ReadRow& row, const HiddenPart& hidden, const std::string& message)
{
    // The enum is cast to int so that gtest can print both values on failure.
    EXPECT_EQ(static_cast<int>(hidden.kind), static_cast<int>(row.kind));
    EXPECT_EQ(message, row.message);
    EXPECT_EQ(hidden.damage, row.damage) << OutcomeName(hidden.damage);
    // The cut marker must report truncation for PlainCutShort rows and for no others.
    EXPECT_EQ(hidden.cut.LooksTruncated(), row.kind == HiddenKind::PlainCutShort);
    // A hidden part counts as protected exactly when it holds payload bytes.
    EXPECT_EQ(hidden.IsProtected(), !hidden.payloadBytes.empty());
}

class ReceivedTextTest : public ::testing::TestWithParam<ReadRow>
{
};

TEST_P(ReceivedTextTest, WholeTextReadsAsExpected)
{
    const ReadRow& row = GetParam();
    const ReceivedText received = ReadReceivedText(row.text);

    EXPECT_EQ(received.cover, row.cover);
    ExpectRead(row, received.hidden, received.hidden.message);
}

TEST_P(ReceivedTextTest, TextFedInPiecesReadsTheSame)
{
    const ReadRow& row = GetParam();
    // The cover is a prefix of the text in every row, so the hidden part starts right after it.
    const std::string_view hiddenPart = std::string_view(row.text).substr(row.cover.size());
    HiddenPartReader reader;
    std::string message;
    // Three-byte pieces split the four-byte payload characters across calls, so the reader must
    // carry partial characters from one Append to the next.
    for (std::size_t at = 0; at < hiddenPart.size(); at += 3) {
        reader.Append(hiddenPart.substr(at, 3), message);
    }
    // Finish must come before TakeHiddenPart so that any pending partial group is settled.
    reader.Finish(message);
    const HiddenPart hidden = reader.TakeHiddenPart();

    ExpectRead(row, hidden, message);
    // The piece reader writes the plain message into the caller's string, which leaves the message
    // field of the taken hidden part empty.
    EXPECT_TRUE(hidden.message.empty());
    EXPECT_EQ(reader.HidesMessage(), row.kind != HiddenKind::Nothing);
}

INSTANTIATE_TEST_SUITE_P(Rows, ReceivedTextTest, ::testing::ValuesIn(ReadRows()), RowName{});

TEST(ReceivedText, ProtectedPartOpensWithItsPassphraseOnly)
{
    // The hidden part keeps the sealed bytes, so it can be opened later with any passphrase
    // without reading the text again.
    const HiddenPart hidden = ReadReceivedText("Lorem" + ProtectedPayloadCharacters()).hidden;
    const SecretBytes right = Secret("phrase");
    const SecretBytes wrong = Secret("Phrase");

    const RevealedMessage revealed = RevealHiddenMessage(hidden, &right);
    EXPECT_EQ(revealed.outcome, ReadOutcome::Revealed);
    EXPECT_EQ(revealed.message, "abc");
    EXPECT_EQ(RevealHiddenMessage(hidden, &wrong).outcome, ReadOutcome::WrongPassphrase);
    // No passphrase at all reports the same outcome as a wrong one.
    EXPECT_EQ(RevealHiddenMessage(hidden, nullptr).outcome, ReadOutcome::WrongPassphrase);
}

TEST(ReceivedText, DamageIsToldBeforeAnyPassphrase)
{
    // No cover here: the text is the changed payload alone.
    const HiddenPart hidden = ReadReceivedText(WithByteChanged(70)).hidden;
    const SecretBytes right = Secret("phrase");

    // Damage found at reading time is reported whatever passphrase is offered, including none.
    EXPECT_EQ(RevealHiddenMessage(hidden, &right).outcome, ReadOutcome::ChecksumMismatch);
    EXPECT_EQ(RevealHiddenMessage(hidden, nullptr).outcome, ReadOutcome::ChecksumMismatch);
}

// "/09P" carries FF 4F 4F (a protected payload starts with FF); "YWJj" is "abc".
TEST(HiddenPartReader, ProtectedPayloadIsKeptWholeAcrossPieces)
{
    HiddenPartReader reader;
    std::string message;
    // Text after the payload is also fed in three-byte pieces and must not join the protected
    // bytes.
    const std::string carrier = "Lorem" + Payload("/09PYWJj") + "\n-- \n";
    for (std::size_t at = 0; at < carrier.size(); at += 3) {
        reader.Append(std::string_view(carrier).substr(at, 3), message);
    }
    reader.Finish(message);

    EXPECT_TRUE(reader.IsProtected());
    // All payload bytes from the leading FF onward are kept as one payload, including "abc"
    // decoded from a later group.
    EXPECT_EQ(reader.PayloadBytes(), "\xFFOOabc");
    EXPECT_TRUE(message.empty());
}

TEST(HiddenPartReader, PlainMessageIsNotKept)
{
    HiddenPartReader reader;
    std::string message;
    // The first group decides the kind. Once it reads as plain, a later group that would start
    // with FF does not make the part protected.
    reader.Append("Lorem" + Payload("YWJj"), message);
    reader.Append(Payload("/09P"), message);
    reader.Finish(message);

    EXPECT_FALSE(reader.IsProtected());
    EXPECT_FALSE(reader.IsTooLarge());
    EXPECT_TRUE(reader.PayloadBytes().empty());
    EXPECT_EQ(message.substr(0, 3), "abc");
}

TEST(HiddenPartReader, TextAfterAStrayPayloadCharacterIsNotKept)
{
    // U+E0100, an ideographic variation selector: a payload character that spells nothing.
    HiddenPartReader reader;
    std::string message;
    // A CJK character followed by U+E0100. The stray selector spells no digit.
    reader.Append("\xE8\x91\x9B\xF3\xA0\x84\x80", message);
    // Eight blocks of 1 MiB each, for 8 MiB of ordinary text after the stray character.
    const std::string text(std::size_t{1} << 20, 'x');
    for (int block = 0; block < 8; ++block) {
        reader.Append(text, message);
        // Payload bytes stay empty after every block, so the ordinary text is not buffered as
        // payload.
        EXPECT_TRUE(reader.PayloadBytes().empty());
    }
    reader.Finish(message);

    EXPECT_FALSE(reader.IsProtected());
    EXPECT_TRUE(reader.PayloadBytes().empty());
    EXPECT_EQ(reader.TakeHiddenPart().kind, HiddenKind::Nothing);
}

TEST(HiddenPartReader, ProtectedPayloadPastTheLimitIsRefusedAndDropped)
{
    // The limit is 6 payload bytes. "/09PYWJj" decodes to exactly 6 bytes (FF 4F 4F plus "abc"),
    // and "YQ" adds a seventh.
    HiddenPartReader reader(6);
    std::string message;
    reader.Append(Payload("/09PYWJj"), message);
    EXPECT_TRUE(reader.IsProtected());
    reader.Append(Payload("YQ"), message);
    reader.Finish(message);

    // Once past the limit the reader flags the payload as too large, stops calling it protected
    // and drops the bytes.
    EXPECT_TRUE(reader.IsTooLarge());
    EXPECT_FALSE(reader.IsProtected());
    EXPECT_TRUE(reader.PayloadBytes().empty());
}

TEST(HiddenPartReader, ProtectedPayloadAtTheLimitIsKept)
{
    HiddenPartReader reader(6);
    std::string message;
    reader.Append(Payload("/09PYWJj"), message);
    reader.Finish(message);

    EXPECT_TRUE(reader.IsProtected());
    // Exactly 6 bytes is within the limit, so the limit is inclusive.
    EXPECT_EQ(reader.PayloadBytes().size(), 6U);
}

} // namespace
} // namespace ombrelis::protection
