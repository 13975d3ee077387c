/*
 * Builds and reads the protected payload byte by byte at fixed offsets. Seal draws a random salt
 * and nonce for SealWithSaltAndNonce, which writes the header, derives the 64-byte key, stores the
 * key check, encrypts with the header as associated data and appends the checksum. Open runs
 * FindDamage first, which needs no key, and only then derives the key, compares the key check and
 * decrypts. DeriveKey, KeyCheck and Checksum serve both directions, so a change to any of them
 * changes what both the writer and the reader compute.
 */
#include "protection/ProtectedPayload.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <sodium.h>
#include <stdexcept>

namespace ombrelis::protection {
namespace {

constexpr std::size_t kVersionOffset = 4;
constexpr std::size_t kOpsOffset = 5;
constexpr std::size_t kMemoryOffset = 6;
constexpr std::size_t kSaltOffset = 7;
// Salt at 7 plus 16 bytes puts the nonce at 23; 24 nonce bytes put the key check at 47, and 47 +
// 16 = 63 is the header size.
constexpr std::size_t kNonceOffset = kSaltOffset + kSaltSize;      // 23
constexpr std::size_t kKeyCheckOffset = kNonceOffset + kNonceSize; // 47
constexpr std::size_t kCipherKeySize = crypto_aead_xchacha20poly1305_ietf_KEYBYTES;

// These tie the layout to libsodium's sizes, so a library with other sizes fails to build instead
// of writing a different layout.
static_assert(kHeaderSize == 63 && kOverheadSize == 87);
static_assert(kSaltSize == crypto_pwhash_SALTBYTES);
static_assert(kNonceSize == crypto_aead_xchacha20poly1305_ietf_NPUBBYTES);
static_assert(kTagSize == crypto_aead_xchacha20poly1305_ietf_ABYTES);
static_assert(kCipherKeySize == 32 && kKeySize == 2 * kCipherKeySize);

const unsigned char* Bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* Bytes(std::string& text)
{
    return reinterpret_cast<unsigned char*>(text.data());
}

// K: Argon2id v1.3 over the passphrase's bytes, in guarded memory.
SecretBytes DeriveKey(const SecretBytes& passphrase, const unsigned char* salt, Costs costs)
{
    InitializeSodium();
    SecretBytes key(kKeySize);
    const auto* password = reinterpret_cast<const char*>(passphrase.Data());
    // An empty passphrase may have no data pointer, so an empty C string is passed instead, with
    // length Size(), which is zero.
    if (crypto_pwhash(key.Data(), key.Size(), password == nullptr ? "" : password,
                      passphrase.Size(), salt, costs.opsLimit, costs.MemoryBytes(),
                      crypto_pwhash_ALG_ARGON2ID13) != 0) {
        // Within the accepted costs the only failure is memory.
        throw std::bad_alloc();
    }
    return key;
}

// The check uses K[32..64] and the cipher K[0..32], so the two never share key bytes.
std::array<unsigned char, kKeyCheckSize> KeyCheck(const SecretBytes& key,
                                                  const unsigned char* header)
{
    std::array<unsigned char, kKeyCheckSize> check{};
    // kKeyCheckOffset doubles as the length: the check covers bytes 0..46, everything before
    // itself.
    crypto_generichash(check.data(), check.size(), header, kKeyCheckOffset,
                       key.Data() + kCipherKeySize, kKeySize - kCipherKeySize);
    return check;
}

std::array<unsigned char, kChecksumSize> Checksum(std::string_view bytes)
{
    std::array<unsigned char, kChecksumSize> checksum{};
    // Unkeyed, so damage is found without any passphrase.
    crypto_generichash(checksum.data(), checksum.size(), Bytes(bytes), bytes.size(), nullptr, 0);
    return checksum;
}

} // namespace

bool AreAcceptedCosts(Costs costs)
{
    // Both bounds are inclusive: {3, 16} is accepted, {3, 21} is refused.
    return costs.opsLimit >= kMinimumCosts.opsLimit && costs.opsLimit <= kMaximumCosts.opsLimit &&
           costs.memoryLog2 >= kMinimumCosts.memoryLog2 &&
           costs.memoryLog2 <= kMaximumCosts.memoryLog2;
}

bool IsDamage(ReadOutcome outcome)
{
    switch (outcome) {
    case ReadOutcome::BadMagic:
    case ReadOutcome::Truncated:
    case ReadOutcome::ChecksumMismatch:
    case ReadOutcome::UnknownVersion:
    case ReadOutcome::CostsOutOfRange:
    case ReadOutcome::Forged:
        return true;
    case ReadOutcome::Revealed:
    case ReadOutcome::NotProtected:
    case ReadOutcome::WrongPassphrase:
        return false;
    }
    // A value outside the enum counts as damage.
    return true;
}

std::string_view OutcomeName(ReadOutcome outcome)
{
    switch (outcome) {
    case ReadOutcome::Revealed:
        return "Revealed";
    case ReadOutcome::NotProtected:
        return "NotProtected";
    case ReadOutcome::BadMagic:
        return "BadMagic";
    case ReadOutcome::Truncated:
        return "Truncated";
    case ReadOutcome::ChecksumMismatch:
        return "ChecksumMismatch";
    case ReadOutcome::UnknownVersion:
        return "UnknownVersion";
    case ReadOutcome::CostsOutOfRange:
        return "CostsOutOfRange";
    case ReadOutcome::WrongPassphrase:
        return "WrongPassphrase";
    case ReadOutcome::Forged:
        return "Forged";
    }
    return "Unknown";
}

bool IsProtectedPayload(std::string_view payload)
{
    // Only the first byte is tested; a payload with the right first byte but other wrong magic
    // bytes becomes BadMagic in FindDamage, not NotProtected.
    return !payload.empty() && Bytes(payload)[0] == kMagic[0];
}

std::optional<ReadOutcome> FindDamage(std::string_view payload)
{
    if (!IsProtectedPayload(payload)) {
        return ReadOutcome::NotProtected;
    }
    // A payload cut inside its magic is a cut payload, not some other format.
    const std::size_t magicBytes = std::min(payload.size(), kMagic.size());
    if (!std::equal(kMagic.begin(), kMagic.begin() + static_cast<std::ptrdiff_t>(magicBytes),
                    Bytes(payload))) {
        return ReadOutcome::BadMagic;
    }
    // 87 bytes is a payload with an empty plaintext; anything shorter cannot hold the header, tag
    // and checksum.
    if (payload.size() < kOverheadSize) {
        return ReadOutcome::Truncated;
    }
    const std::string_view covered = payload.substr(0, payload.size() - kChecksumSize);
    const auto checksum = Checksum(covered);
    // The checksum covers the version and cost bytes, so damage there is reported as
    // ChecksumMismatch before the checks below.
    if (sodium_memcmp(checksum.data(), Bytes(payload) + covered.size(), kChecksumSize) != 0) {
        return ReadOutcome::ChecksumMismatch;
    }
    if (Bytes(payload)[kVersionOffset] != kFormatVersion) {
        return ReadOutcome::UnknownVersion;
    }
    // Checked before any derivation, so Open never asks Argon2id for more than the maximum costs.
    if (!AreAcceptedCosts(CostsOf(payload))) {
        return ReadOutcome::CostsOutOfRange;
    }
    return std::nullopt;
}

Costs CostsOf(std::string_view payload)
{
    // Reads bytes 5 and 6 without a length check: the caller must already know the payload holds
    // at least kOverheadSize bytes.
    return {Bytes(payload)[kOpsOffset], Bytes(payload)[kMemoryOffset]};
}

Opened Open(std::string_view payload, const SecretBytes& passphrase)
{
    if (const std::optional<ReadOutcome> damage = FindDamage(payload)) {
        return {*damage, {}};
    }
    const unsigned char* const bytes = Bytes(payload);
    // The costly derivation is reached only after FindDamage found nothing.
    const SecretBytes key = DeriveKey(passphrase, bytes + kSaltOffset, CostsOf(payload));
    const auto check = KeyCheck(key, bytes);
    if (sodium_memcmp(check.data(), bytes + kKeyCheckOffset, kKeyCheckSize) != 0) {
        return {ReadOutcome::WrongPassphrase, {}};
    }
    // For a 100-byte payload this gives 100 − 63 − 8 = 29 cipher bytes, so 13 bytes of plaintext;
    // the 87-byte minimum keeps cipherSize at 16 or more.
    const std::size_t cipherSize = payload.size() - kHeaderSize - kChecksumSize;
    Opened opened{ReadOutcome::Revealed, std::string(cipherSize - kTagSize, '\0')};
    unsigned long long plainSize = 0;
    if (crypto_aead_xchacha20poly1305_ietf_decrypt(
            Bytes(opened.plaintext), &plainSize, nullptr, bytes + kHeaderSize, cipherSize, bytes,
            kHeaderSize, bytes + kNonceOffset, key.Data()) != 0) {
        // The buffer is wiped so that nothing decrypt left in it outlives the failed read.
        sodium_memzero(opened.plaintext.data(), opened.plaintext.size());
        return {ReadOutcome::Forged, {}};
    }
    opened.plaintext.resize(static_cast<std::size_t>(plainSize));
    return opened;
}

std::string Seal(std::string_view plaintext, const SecretBytes& passphrase, Costs costs)
{
    InitializeSodium();
    std::array<unsigned char, kSaltSize> salt{};
    std::array<unsigned char, kNonceSize> nonce{};
    randombytes_buf(salt.data(), salt.size());
    randombytes_buf(nonce.data(), nonce.size());
    return SealWithSaltAndNonce(plaintext, passphrase, costs, salt, nonce);
}

std::string SealWithSaltAndNonce(std::string_view plaintext, const SecretBytes& passphrase,
                                 Costs costs, const std::array<unsigned char, kSaltSize>& salt,
                                 const std::array<unsigned char, kNonceSize>& nonce)
{
    if (!AreAcceptedCosts(costs)) {
        throw std::invalid_argument("Argon2id costs outside the accepted range");
    }
    // Sized exactly: a 10-byte plaintext gives a 97-byte payload.
    std::string payload(kOverheadSize + plaintext.size(), '\0');
    unsigned char* const bytes = Bytes(payload);
    std::copy(kMagic.begin(), kMagic.end(), bytes);
    bytes[kVersionOffset] = kFormatVersion;
    bytes[kOpsOffset] = costs.opsLimit;
    bytes[kMemoryOffset] = costs.memoryLog2;
    std::copy(salt.begin(), salt.end(), bytes + kSaltOffset);
    std::copy(nonce.begin(), nonce.end(), bytes + kNonceOffset);

    const SecretBytes key = DeriveKey(passphrase, salt.data(), costs);
    // The key check hashes bytes 0..46, so the magic, version, costs, salt and nonce must all be
    // written before this call.
    const auto check = KeyCheck(key, bytes);
    std::copy(check.begin(), check.end(), bytes + kKeyCheckOffset);

    unsigned long long cipherSize = 0;
    // The header passed as associated data includes the key check, which is why the check is
    // stored first; the ciphertext and tag are written in place right after the header.
    crypto_aead_xchacha20poly1305_ietf_encrypt(bytes + kHeaderSize, &cipherSize, Bytes(plaintext),
                                               plaintext.size(), bytes, kHeaderSize, nullptr,
                                               nonce.data(), key.Data());
    const std::size_t checksumOffset = kHeaderSize + static_cast<std::size_t>(cipherSize);
    // The checksum goes last because it covers the ciphertext and tag.
    const auto checksum = Checksum(std::string_view(payload).substr(0, checksumOffset));
    std::copy(checksum.begin(), checksum.end(), bytes + checksumOffset);
    return payload;
}

} // namespace ombrelis::protection
