/*
 * Produces overwrite bytes. FillFromKernel draws them from getrandom. ChaChaGenerator turns a key
 * and nonce into a ChaCha20 keystream addressed by byte position, so successive Fill calls
 * continue the one stream whatever their sizes, even when the last call stopped mid-block.
 */
#include "filetools/ByteGenerator.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <sodium.h>
#include <stdexcept>
#include <sys/random.h>
#include <system_error>

namespace ombrelis::filetools {
namespace {

void EnsureSodium()
{
    // sodium_init() is thread-safe and cheap once done; it returns 1 when
    // already initialised.
    static const int status = ::sodium_init();
    if (status < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

} // namespace

void FillFromKernel(std::span<std::uint8_t> bytes)
{
    std::size_t done = 0;
    while (done < bytes.size()) {
        // getrandom may return fewer bytes than asked, for a large request or a signal, so the
        // loop asks again for the rest.
        const ssize_t got = ::getrandom(bytes.data() + done, bytes.size() - done, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::system_error(errno, std::generic_category(), "getrandom");
        }
        done += static_cast<std::size_t>(got);
    }
}

ChaChaGenerator::ChaChaGenerator(const Key& key, const Nonce& nonce) : m_key(key), m_nonce(nonce)
{
    EnsureSodium();
}

ChaChaGenerator ChaChaGenerator::FromKernel()
{
    Key key{};
    Nonce nonce{};
    FillFromKernel(key);
    FillFromKernel(nonce);
    ChaChaGenerator generator(key, nonce);
    ::sodium_memzero(key.data(), key.size());
    return generator;
}

void ChaChaGenerator::Fill(std::span<std::uint8_t> bytes)
{
    if (bytes.empty()) {
        return;
    }
    // XORing zeros with the keystream leaves the keystream itself in the span.
    std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
    std::size_t done = 0;
    // A position inside a 64-byte block: finish that block first.
    if (const std::size_t into = m_position % kBlockSize; into != 0) {
        std::array<std::uint8_t, kBlockSize> block{};
        ::crypto_stream_chacha20_xor_ic(block.data(), block.data(), block.size(), m_nonce.data(),
                                        m_position / kBlockSize, m_key.data());
        done = std::min(bytes.size(), kBlockSize - into);
        std::memcpy(bytes.data(), block.data() + into, done);
    }
    if (done < bytes.size()) {
        ::crypto_stream_chacha20_xor_ic(bytes.data() + done, bytes.data() + done,
                                        bytes.size() - done, m_nonce.data(),
                                        (m_position + done) / kBlockSize, m_key.data());
    }
    m_position += bytes.size();
}

std::unique_ptr<ByteGenerator> ChaChaGenerator::Clone() const
{
    return std::make_unique<ChaChaGenerator>(*this);
}

} // namespace ombrelis::filetools
