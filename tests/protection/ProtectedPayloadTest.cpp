/*
 * Tests the sealed payload format at the byte level. Known-answer rows seal with a fixed salt and
 * nonce, compare the result with a hex payload, and open that payload back. Reader rows take one
 * sound payload, apply a mutation such as a byte flip, a byte set or a truncation, optionally
 * recompute the checksum, and assert which ReadOutcome Open reports. The remaining tests cover
 * fresh randomness per seal, stored costs, refusal of out-of-range costs, and the first-byte test
 * for protection.
 */
#include "protection/ProtectedPayload.h"

#include "ProtectionTestSupport.h"
#include "RowName.h"

#include <array>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <sodium.h>
#include <string>
#include <vector>

namespace ombrelis::protection {
namespace {

using testing::FromHex;
using testing::kTestCosts;
using testing::Secret;

// ---- Known-answer vectors --------------------------------------------------------
//
// Computed by tests/protection/reference_payload.py, an independent writer of
// the format (Python's BLAKE2b, Argon2id and ChaCha20-Poly1305, HChaCha20
// written out); the same vectors are printed in docs/FORMAT.md.

template <std::size_t N> std::array<unsigned char, N> Counting(unsigned char first)
{
    // Produces first, first+1, first+2, and so on. The cast wraps past 255, so Counting<24>(100)
    // gives the bytes 100 to 123.
    std::array<unsigned char, N> bytes{};
    for (std::size_t i = 0; i < N; ++i) {
        bytes[i] = static_cast<unsigned char>(first + i);
    }
    return bytes;
}

template <std::size_t N> std::array<unsigned char, N> Filled(unsigned char value)
{
    // Produces N copies of one byte value.
    std::array<unsigned char, N> bytes{};
    bytes.fill(value);
    return bytes;
}

// One known-answer row: the sealing inputs, including a fixed salt and nonce, and the complete
// expected payload in hex.
struct VectorRow
{
    std::string name;
    std::string passphrase;
    std::string plaintext;
    // The costs appear in the header right after the version byte. Costs {1, 13} is written as the
    // bytes 01 0d at offsets 5 and 6 of the expected hex.
    Costs costs;
    std::array<unsigned char, kSaltSize> salt;
    std::array<unsigned char, kNonceSize> nonce;
    std::string payloadHex;

    friend void PrintTo(const VectorRow& row, std::ostream* out) { *out << row.name; }
};

class KnownAnswerTest : public ::testing::TestWithParam<VectorRow>
{
};

TEST_P(KnownAnswerTest, SealGivesTheExactPayload)
{
    const VectorRow& row = GetParam();
    // Supplying the salt and nonce removes all randomness, so the sealed bytes must equal the
    // vector exactly.
    const std::string payload =
        SealWithSaltAndNonce(row.plaintext, Secret(row.passphrase), row.costs, row.salt, row.nonce);
    EXPECT_EQ(payload, FromHex(row.payloadHex));
    // Sealing adds a fixed overhead whatever the plaintext, including the empty plaintext of the
    // "empty" row.
    EXPECT_EQ(payload.size(), row.plaintext.size() + kOverheadSize);
}

TEST_P(KnownAnswerTest, OpenRevealsThePlaintext)
{
    const VectorRow& row = GetParam();
    // Opening needs only the payload and the passphrase, because the costs, salt and nonce are
    // read from the payload itself.
    const Opened opened = Open(FromHex(row.payloadHex), Secret(row.passphrase));
    EXPECT_EQ(opened.outcome, ReadOutcome::Revealed);
    EXPECT_EQ(opened.plaintext, row.plaintext);
}

INSTANTIATE_TEST_SUITE_P(
    Vectors, KnownAnswerTest,
    ::testing::Values(
        VectorRow{"abc",
                  "phrase secrète",
                  "abc",
                  {1, 13},
                  Counting<16>(0),
                  Counting<24>(0),
                  "ff4f4d4201010d000102030405060708090a0b0c0d0e0f000102030405060708090a0b0c0d0e0f"
                  "1011121314151617c7a4ef7cce550704662498281653dc0236af0aaab53e8b5b5bcbe8894371ca"
                  "4747ce761db283c9f124973e"},
        VectorRow{"empty",
                  "x",
                  "",
                  {1, 13},
                  Filled<16>(0xA5),
                  Filled<24>(0x5A),
                  "ff4f4d4201010da5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a55a5a5a5a5a5a5a5a5a5a5a5a5a5a5a5a"
                  "5a5a5a5a5a5a5a5a09cb06c18855b68e0c8fcf6b0d29829838d5391bb2c47cb2e197610104b067"
                  "34d34b45940f3a11aa"},
        VectorRow{"lines",
                  "Ombrelis 2026",
                  "Bonjour<LF>à demain",
                  {2, 14},
                  Counting<16>(16),
                  Counting<24>(100),
                  "ff4f4d4201020e101112131415161718191a1b1c1d1e1f6465666768696a6b6c6d6e6f70717273"
                  "7475767778797a7b7eedd0020cb8c8daa414561d62506c231256c8c15469dfcd488d09c7e56880"
                  "11e4e3d5fb650b913f02bf51165eead7757eb12f9a9b6f95c8c1270402"}),
    RowName{});

// ---- The reader's outcomes -------------------------------------------------------

constexpr std::string_view kPassphrase = "bonne phrase";
constexpr std::string_view kPlaintext = "Rendez-vous à midi<LF>près du pont";

const std::string& SoundPayload()
{
    // Sealed once and shared, so the key derivation runs once. Each reader row then mutates its
    // own copy of the same payload. The salt and nonce are fresh per seal, so the bytes differ
    // between runs but not between rows.
    static const std::string payload = Seal(kPlaintext, Secret(kPassphrase), kTestCosts);
    return payload;
}

// A forger who rewrites the checksum after a change: the unkeyed checksum
// only catches accidents, so the later checks must catch the rest.
std::string WithChecksumRedone(std::string payload)
{
    // The checksum takes the last kChecksumSize bytes and covers every byte before them.
    const std::size_t covered = payload.size() - kChecksumSize;
    // Unkeyed BLAKE2b (libsodium generichash with no key) is written over the old checksum in
    // place, so any edit made before this call passes the checksum test.
    crypto_generichash(reinterpret_cast<unsigned char*>(payload.data()) + covered, kChecksumSize,
                       reinterpret_cast<const unsigned char*>(payload.data()), covered, nullptr, 0);
    return payload;
}

using Mutation = std::function<std::string(std::string)>;

Mutation SetByte(std::size_t offset, unsigned char value)
{
    // The lambda captures offset and value by copy, so the Mutation can outlive this call.
    return [=](std::string payload) {
        payload[offset] = static_cast<char>(value);
        return payload;
    };
}

Mutation FlipByte(std::ptrdiff_t offsetFromStartOrEnd)
{
    return [=](std::string payload) {
        // A negative offset counts from the end: -1 is the last byte and -10 is size minus 10.
        const auto size = static_cast<std::ptrdiff_t>(payload.size());
        const auto offset = static_cast<std::size_t>(
            offsetFromStartOrEnd >= 0 ? offsetFromStartOrEnd : size + offsetFromStartOrEnd);
        // Flipping the low bit always changes the byte, whatever its value was.
        payload[offset] = static_cast<char>(payload[offset] ^ 0x01);
        return payload;
    };
}

Mutation Redone(Mutation mutation)
{
    // Applies the inner mutation first and then recomputes the checksum, so the damage gets past
    // the checksum and must be caught by a later check.
    return [=](std::string payload) { return WithChecksumRedone(mutation(std::move(payload))); };
}

Mutation TruncateTo(std::size_t size)
{
    // substr returns the whole payload when size exceeds its length.
    return [=](std::string payload) { return payload.substr(0, size); };
}

Mutation TruncateBy(std::size_t removed)
{
    // The caller must keep removed at or below the payload size, or the subtraction wraps.
    return [=](std::string payload) { return payload.substr(0, payload.size() - removed); };
}

struct OutcomeRow
{
    std::string name;
    // Turns the sound payload into the bytes given to Open.
    Mutation mutate;
    std::string passphrase;
    ReadOutcome expected;

    friend void PrintTo(const OutcomeRow& row, std::ostream* out) { *out << row.name; }
};

class ReaderOutcomeTest : public ::testing::TestWithParam<OutcomeRow>
{
};

TEST_P(ReaderOutcomeTest, ReaderDecidesInTheDocumentedOrder)
{
    const OutcomeRow& row = GetParam();
    // Each row works on a fresh copy of the shared sound payload.
    const Opened opened = Open(row.mutate(SoundPayload()), Secret(row.passphrase));

    // Outcome names are compared instead of the enum values so that a failure prints readable
    // names.
    EXPECT_EQ(OutcomeName(opened.outcome), OutcomeName(row.expected));
    if (row.expected == ReadOutcome::Revealed) {
        EXPECT_EQ(opened.plaintext, kPlaintext);
    } else {
        // Any outcome other than Revealed must leave the plaintext empty.
        EXPECT_TRUE(opened.plaintext.empty());
    }
}

// A std::string copy, so rows can build variants such as kRight + " ".
const std::string kRight(kPassphrase);
const Mutation kUnchanged = [](std::string payload) { return payload; };
// Offset 70 is used as a byte inside the ciphertext. Offset -10 from the end is used as a tag byte
// and -1 as a checksum byte.
constexpr std::ptrdiff_t kCiphertext = 70;
constexpr std::ptrdiff_t kTag = -10;
constexpr std::ptrdiff_t kChecksum = -1;

// The rows fix the order of the checks. An edited version byte gives ChecksumMismatch while the
// old checksum is kept, but gives UnknownVersion once the checksum is redone. Only the first magic
// byte separates NotProtected from BadMagic. Accepted costs are ops 1 to 10 and memory 13 to 20.
// Under a redone checksum a nonce change reads as WrongPassphrase, while a ciphertext or tag
// change reads as Forged. A cut below the overhead gives Truncated, but a small cut from a whole
// payload gives ChecksumMismatch.
INSTANTIATE_TEST_SUITE_P(
    Outcomes, ReaderOutcomeTest,
    ::testing::Values(
        OutcomeRow{"RightPassphrase", kUnchanged, kRight, ReadOutcome::Revealed},
        OutcomeRow{"WrongPassphrase", kUnchanged, "mauvaise phrase", ReadOutcome::WrongPassphrase},
        OutcomeRow{"PassphraseWithTrailingSpace", kUnchanged, kRight + " ",
                   ReadOutcome::WrongPassphrase},
        OutcomeRow{"EmptyPassphrase", kUnchanged, "", ReadOutcome::WrongPassphrase},
        // Accidental damage: the checksum catches it, with any passphrase.
        OutcomeRow{"CiphertextByteChanged", FlipByte(kCiphertext), kRight,
                   ReadOutcome::ChecksumMismatch},
        OutcomeRow{"CiphertextByteChangedWrongPassphrase", FlipByte(kCiphertext), "autre",
                   ReadOutcome::ChecksumMismatch},
        OutcomeRow{"SaltByteChanged", FlipByte(10), kRight, ReadOutcome::ChecksumMismatch},
        OutcomeRow{"KeyCheckByteChanged", FlipByte(50), kRight, ReadOutcome::ChecksumMismatch},
        OutcomeRow{"ChecksumByteChanged", FlipByte(kChecksum), kRight,
                   ReadOutcome::ChecksumMismatch},
        OutcomeRow{"ByteAppended", [](std::string payload) { return payload + '\0'; }, kRight,
                   ReadOutcome::ChecksumMismatch},
        OutcomeRow{"VersionChangedChecksumKept", SetByte(4, 2), kRight,
                   ReadOutcome::ChecksumMismatch},
        // The magic.
        OutcomeRow{"FirstByteNotFF", SetByte(0, 0x4F), kRight, ReadOutcome::NotProtected},
        OutcomeRow{"MagicSecondByteChanged", SetByte(1, 0x00), kRight, ReadOutcome::BadMagic},
        OutcomeRow{"MagicLastByteChanged", SetByte(3, 0x43), kRight, ReadOutcome::BadMagic},
        // Version and ranges, checked after the checksum and before any key.
        OutcomeRow{"VersionTwo", Redone(SetByte(4, 2)), kRight, ReadOutcome::UnknownVersion},
        OutcomeRow{"VersionZero", Redone(SetByte(4, 0)), kRight, ReadOutcome::UnknownVersion},
        OutcomeRow{"VersionTwoWrongPassphrase", Redone(SetByte(4, 2)), "autre",
                   ReadOutcome::UnknownVersion},
        OutcomeRow{"OpsZero", Redone(SetByte(5, 0)), kRight, ReadOutcome::CostsOutOfRange},
        OutcomeRow{"OpsEleven", Redone(SetByte(5, 11)), kRight, ReadOutcome::CostsOutOfRange},
        OutcomeRow{"OpsMax", Redone(SetByte(5, 255)), kRight, ReadOutcome::CostsOutOfRange},
        OutcomeRow{"MemoryTwelve", Redone(SetByte(6, 12)), kRight, ReadOutcome::CostsOutOfRange},
        OutcomeRow{"MemoryTwentyOne", Redone(SetByte(6, 21)), kRight, ReadOutcome::CostsOutOfRange},
        OutcomeRow{"MemoryZero", Redone(SetByte(6, 0)), kRight, ReadOutcome::CostsOutOfRange},
        // A forger who redoes the checksum: the key check, then the tag.
        OutcomeRow{"CiphertextForged", Redone(FlipByte(kCiphertext)), kRight, ReadOutcome::Forged},
        OutcomeRow{"TagForged", Redone(FlipByte(kTag)), kRight, ReadOutcome::Forged},
        OutcomeRow{"NonceForged", Redone(FlipByte(30)), kRight, ReadOutcome::WrongPassphrase},
        OutcomeRow{"CiphertextForgedWrongPassphrase", Redone(FlipByte(kCiphertext)), "autre",
                   ReadOutcome::WrongPassphrase},
        // Truncation, at several lengths.
        OutcomeRow{"Empty", TruncateTo(0), kRight, ReadOutcome::NotProtected},
        OutcomeRow{"CutToOneByte", TruncateTo(1), kRight, ReadOutcome::Truncated},
        OutcomeRow{"CutInsideMagic", TruncateTo(3), kRight, ReadOutcome::Truncated},
        OutcomeRow{"CutAfterMagic", TruncateTo(4), kRight, ReadOutcome::Truncated},
        OutcomeRow{"CutInsideHeader", TruncateTo(40), kRight, ReadOutcome::Truncated},
        OutcomeRow{"CutAfterHeader", TruncateTo(kHeaderSize), kRight, ReadOutcome::Truncated},
        OutcomeRow{"CutBelowOverhead", TruncateTo(kOverheadSize - 1), kRight,
                   ReadOutcome::Truncated},
        OutcomeRow{"CutByOneByte", TruncateBy(1), kRight, ReadOutcome::ChecksumMismatch},
        OutcomeRow{"CutByChecksum", TruncateBy(kChecksumSize), kRight,
                   ReadOutcome::ChecksumMismatch},
        OutcomeRow{"CutByHalf", TruncateBy(20), kRight, ReadOutcome::ChecksumMismatch}),
    RowName{});

TEST(ProtectedPayload, TwoSealsOfOneMessageDifferAndBothOpen)
{
    const std::string first = Seal("abc", Secret("p"), kTestCosts);
    const std::string second = Seal("abc", Secret("p"), kTestCosts);

    // Fresh salt and nonce make two seals of the same input differ, yet both open with the same
    // passphrase.
    EXPECT_NE(first, second); // fresh salt and nonce each time
    EXPECT_EQ(Open(first, Secret("p")).plaintext, "abc");
    EXPECT_EQ(Open(second, Secret("p")).plaintext, "abc");
}

TEST(ProtectedPayload, StoresTheCostsItWasMadeWith)
{
    // Costs {2, 14} differ from kTestCosts, so reading them back proves the header stores the
    // values that were used.
    const std::string payload = Seal("abc", Secret("p"), Costs{2, 14});

    EXPECT_EQ(CostsOf(payload), (Costs{2, 14}));
    // A payload straight from Seal must show no damage.
    EXPECT_FALSE(FindDamage(payload).has_value());
}

TEST(ProtectedPayload, RefusesToSealWithCostsOutsideTheAcceptedRange)
{
    // Ops 0 is below the accepted range and memory 21 is above it. Sealing refuses both with
    // std::invalid_argument rather than writing a payload that Open would reject as
    // CostsOutOfRange.
    EXPECT_THROW(Seal("abc", Secret("p"), Costs{0, 13}), std::invalid_argument);
    EXPECT_THROW(Seal("abc", Secret("p"), Costs{1, 21}), std::invalid_argument);
}

TEST(ProtectedPayload, DefaultCostsAreAcceptedAndUseAtLeast64MiB)
{
    EXPECT_TRUE(AreAcceptedCosts(kDefaultCosts));
    // 64 << 20 is 67,108,864 bytes, which is 64 MiB.
    EXPECT_GE(kDefaultCosts.MemoryBytes(), std::size_t{64} << 20);
}

TEST(ProtectedPayload, OnlyBytesStartingWithFFAreProtected)
{
    EXPECT_TRUE(IsProtectedPayload(SoundPayload()));
    // A lone FF byte counts as protected even though it is far too short to open. The test name
    // says only a leading FF decides this.
    EXPECT_TRUE(IsProtectedPayload("\xFF"));
    EXPECT_FALSE(IsProtectedPayload("abc"));
    EXPECT_FALSE(IsProtectedPayload(""));
    // A two-byte UTF-8 character whose first byte is not FF is not protected.
    EXPECT_FALSE(IsProtectedPayload("\xC3\xA9"));
}

} // namespace
} // namespace ombrelis::protection
