#pragma once

// The protected payload: the bytes a carrier holds under its base64 instead of
// a message's UTF-8 when the message is protected by a passphrase. The layout
// is documented in docs/FORMAT.md:
//
//   magic FF 4F 4D 42 | version | opslimit | m | salt (16) | nonce (24)
//   | key check (16) | XChaCha20-Poly1305 ciphertext and tag (n + 16)
//   | checksum (8)
//
// K = Argon2id v1.3 (64 bytes) of the passphrase, the salt, opslimit and
// 2^m KiB. The key check is BLAKE2b-128 of bytes 0..46 keyed with K[32..64];
// the cipher uses K[0..32] with bytes 0..62 as associated data; the checksum
// is unkeyed BLAKE2b-64 of every byte before it.
//
// A reader decides in this order, so that a hostile payload costs nothing
// before its shape is known to be sound: length and magic, checksum, version
// and cost ranges (all without a key), then the key check (wrong passphrase),
// then the tag (damaged or forged). Every primitive comes from libsodium.

#include "protection/SecretBytes.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace ombrelis::protection {

inline constexpr std::array<unsigned char, 4> kMagic{0xFF, 0x4F, 0x4D, 0x42};
inline constexpr unsigned char kFormatVersion = 1;
inline constexpr std::size_t kSaltSize = 16;
inline constexpr std::size_t kNonceSize = 24;
inline constexpr std::size_t kKeyCheckSize = 16;
inline constexpr std::size_t kTagSize = 16;
inline constexpr std::size_t kChecksumSize = 8;
inline constexpr std::size_t kKeySize = 64;
// Bytes 0..62: everything the key check and the cipher's associated data cover.
inline constexpr std::size_t kHeaderSize = 4 + 1 + 1 + 1 + kSaltSize + kNonceSize + kKeyCheckSize;
// What protection adds to the plaintext: 87 bytes.
inline constexpr std::size_t kOverheadSize = kHeaderSize + kTagSize + kChecksumSize;

// Argon2id costs as the payload stores them: operations, and memory as 2^m KiB.
struct Costs
{
    std::uint8_t opsLimit = 0;
    std::uint8_t memoryLog2 = 0;

    friend bool operator==(const Costs&, const Costs&) = default;
    std::size_t MemoryBytes() const { return (std::size_t{1} << memoryLog2) * 1024; }
};

// The range a reader accepts: 1..10 operations, 8 MiB .. 1 GiB.
inline constexpr Costs kMinimumCosts{1, 13};
inline constexpr Costs kMaximumCosts{10, 20};
// Chosen by bench/protection: about half a second on a current desktop core.
inline constexpr Costs kDefaultCosts{3, 16};

bool AreAcceptedCosts(Costs costs);

enum class ReadOutcome
{
    Revealed,
    // The bytes do not start like a protected payload: a plain message.
    NotProtected,
    // Damage found without a key.
    BadMagic,
    Truncated,
    ChecksumMismatch,
    UnknownVersion,
    CostsOutOfRange,
    // The key check fails: not the passphrase the payload was made with.
    WrongPassphrase,
    // The key check passes but the tag does not: changed after it was made.
    Forged,
};

// Whether `outcome` says the payload is damaged (truncated, changed, of an
// unknown version or with costs out of range), as opposed to a wrong passphrase.
bool IsDamage(ReadOutcome outcome);
// A short English name, for tests and diagnostics.
std::string_view OutcomeName(ReadOutcome outcome);

// Whether the bytes are meant as a protected payload: their first byte is FF,
// which never occurs in UTF-8, so no plain message starts this way.
bool IsProtectedPayload(std::string_view payload);

// The checks made without a key: nothing when the payload is sound enough to
// derive a key for, else the damage found.
std::optional<ReadOutcome> FindDamage(std::string_view payload);

// The costs a sound payload asks for (after FindDamage found nothing).
Costs CostsOf(std::string_view payload);

struct Opened
{
    ReadOutcome outcome = ReadOutcome::NotProtected;
    // The plaintext, when the outcome is Revealed.
    std::string plaintext;
};

// Reads a protected payload. Derives a key only once the checks without a key
// have passed. Throws std::bad_alloc when the costs' memory cannot be had.
Opened Open(std::string_view payload, const SecretBytes& passphrase);

// A protected payload of `plaintext` with a fresh random salt and nonce.
// Throws std::bad_alloc when the costs' memory cannot be had;
// `costs` must be accepted ones (std::invalid_argument otherwise).
std::string Seal(std::string_view plaintext, const SecretBytes& passphrase, Costs costs);

// Seal with a given salt and nonce: for known-answer vectors only, since a
// nonce must never be used twice with one key.
std::string SealWithSaltAndNonce(std::string_view plaintext, const SecretBytes& passphrase,
                                 Costs costs, const std::array<unsigned char, kSaltSize>& salt,
                                 const std::array<unsigned char, kNonceSize>& nonce);

} // namespace ombrelis::protection
