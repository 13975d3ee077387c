#pragma once

// Sources of overwrite bytes. A generator is a stream: successive Fill() calls
// continue where the last one stopped, so filling 1024 bytes at once gives the
// same bytes as 1024 draws of one byte. Clone() copies the position, which lets
// the erase engine read a random pass back without keeping it in memory.

#include <array>
#include <cstdint>
#include <memory>
#include <span>

namespace ombrelis::filetools {

class ByteGenerator
{
public:
    virtual ~ByteGenerator() = default;

    // Replaces `bytes` with the next bytes of the stream.
    virtual void Fill(std::span<std::uint8_t> bytes) = 0;
    // A generator at the same position, which yields the same bytes from here on.
    virtual std::unique_ptr<ByteGenerator> Clone() const = 0;
};

// A ChaCha20 keystream (libsodium): cryptographic quality at several GB/s.
class ChaChaGenerator final : public ByteGenerator
{
public:
    static constexpr std::size_t kKeySize = 32;
    static constexpr std::size_t kNonceSize = 8;
    using Key = std::array<std::uint8_t, kKeySize>;
    using Nonce = std::array<std::uint8_t, kNonceSize>;

    ChaChaGenerator(const Key& key, const Nonce& nonce);
    // Keyed from the kernel's random source.
    static ChaChaGenerator FromKernel();

    void Fill(std::span<std::uint8_t> bytes) override;
    std::unique_ptr<ByteGenerator> Clone() const override;

private:
    static constexpr std::size_t kBlockSize = 64;

    Key m_key;
    Nonce m_nonce;
    // Bytes of the keystream handed out so far; 64-bit, so a stream never wraps.
    std::uint64_t m_position = 0;
};

// Fills `bytes` from the kernel's random source (getrandom); throws
// std::system_error if the kernel refuses.
void FillFromKernel(std::span<std::uint8_t> bytes);

} // namespace ombrelis::filetools
