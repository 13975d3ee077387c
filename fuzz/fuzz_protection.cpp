// libFuzzer harness for the protected-payload reader: arbitrary bytes, a sound
// payload damaged by accident, and one changed by a forger who redoes the
// checksum. The reader never crashes, decides damage before deriving any key,
// never calls accidental damage a wrong passphrase, and reveals nothing but
// the sound payload.

#include "protection/ProtectedPayload.h"
#include "protection/SecretBytes.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sodium.h>
#include <string>
#include <string_view>

namespace {

using namespace ombrelis::protection;

void Require(bool condition, const char* property)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

const SecretBytes& Passphrase()
{
    static const SecretBytes passphrase = SecretBytes::CopyOf("phrase du fuzzer");
    return passphrase;
}

// Made once at the cheapest costs, so a forged payload costs 8 MiB at most.
const std::string& SoundPayload()
{
    static const std::string payload = Seal("message du fuzzer", Passphrase(), kMinimumCosts);
    return payload;
}

// XORs the fuzzer's bytes over the payload from `offset` on, then keeps
// `length` bytes (which may add zero bytes at the end).
std::string Damaged(std::string_view data)
{
    std::string payload = SoundPayload();
    if (data.size() < 3) {
        return payload;
    }
    const auto byte = [&data](std::size_t index) {
        return static_cast<std::size_t>(static_cast<unsigned char>(data[index]));
    };
    const std::size_t length = (byte(0) << 8 | byte(1)) % (payload.size() + 16);
    const std::size_t offset = byte(2) % payload.size();
    data.remove_prefix(3);
    for (std::size_t i = 0; i < data.size() && offset + i < payload.size(); ++i) {
        payload[offset + i] = static_cast<char>(payload[offset + i] ^ data[i]);
    }
    payload.resize(length, '\0');
    return payload;
}

void RedoChecksum(std::string& payload)
{
    if (payload.size() < kOverheadSize) {
        return;
    }
    const std::size_t covered = payload.size() - kChecksumSize;
    crypto_generichash(reinterpret_cast<unsigned char*>(payload.data()) + covered, kChecksumSize,
                       reinterpret_cast<const unsigned char*>(payload.data()), covered, nullptr, 0);
}

void CheckArbitraryBytes(std::string_view bytes)
{
    const Opened opened = Open(bytes, Passphrase());
    const auto damage = FindDamage(bytes);
    if (damage) {
        Require(opened.outcome == *damage, "damage found without a key is the outcome");
    } else {
        Require(opened.outcome != ReadOutcome::NotProtected, "a sound payload is protected");
    }
    Require(opened.outcome == ReadOutcome::Revealed || opened.plaintext.empty(),
            "nothing is revealed unless the payload opens");
}

void CheckAccidentalDamage(std::string_view data)
{
    const std::string payload = Damaged(data);
    const Opened opened = Open(payload, Passphrase());
    if (payload == SoundPayload()) {
        Require(opened.outcome == ReadOutcome::Revealed, "the sound payload opens");
        return;
    }
    Require(opened.outcome != ReadOutcome::WrongPassphrase,
            "accidental damage is never a wrong passphrase");
    Require(opened.outcome != ReadOutcome::Revealed, "a damaged payload reveals nothing");
}

void CheckForgery(std::string_view data)
{
    std::string payload = Damaged(data);
    if (payload.size() > 6) {
        // The costs stay the cheapest, so every run derives at most 8 MiB.
        payload[5] = static_cast<char>(kMinimumCosts.opsLimit);
        payload[6] = static_cast<char>(kMinimumCosts.memoryLog2);
    }
    RedoChecksum(payload);
    const Opened opened = Open(payload, Passphrase());
    if (payload != SoundPayload()) {
        Require(opened.outcome != ReadOutcome::Revealed, "a forged payload reveals nothing");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        CheckArbitraryBytes(rest);
        break;
    case 1:
        CheckAccidentalDamage(rest);
        break;
    default:
        CheckForgery(rest);
        break;
    }
    return 0;
}
