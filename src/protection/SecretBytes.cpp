/*
 * Keeps secrets in memory from libsodium's guarded allocator, or from malloc when built for
 * WebAssembly, and zeroes them before that memory is given back. A SecretBytes owns one such block
 * and its size. A move hands the block over and leaves the source empty, and Release frees it
 * through FreeSecret, which wipes it first. DenyAccess and AllowRead change the page protection of
 * a block between uses, and in the WebAssembly build they do nothing.
 */
#include "protection/SecretBytes.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <sodium.h>
#include <stdexcept>
#include <utility>

namespace ombrelis::protection {
namespace {

#ifdef __EMSCRIPTEN__
// WebAssembly has no pages to lock or fence: in the web page a secret lives in
// ordinary memory, still wiped before it is given back.
unsigned char* AllocateSecret(std::size_t size)
{
    return static_cast<unsigned char*>(std::malloc(size));
}

// The size is passed in because malloc keeps no size that the wipe could use.
void FreeSecret(unsigned char* data, std::size_t size)
{
    sodium_memzero(data, size);
    std::free(data);
}

void MakeUnreadable(unsigned char* /*data*/) {}
void MakeReadOnly(unsigned char* /*data*/) {}
#else
unsigned char* AllocateSecret(std::size_t size)
{
    return static_cast<unsigned char*>(sodium_malloc(size));
}

// A block left unreadable by DenyAccess is made writable first, otherwise sodium_free could not
// wipe it.
void FreeSecret(unsigned char* data, std::size_t /*size*/)
{
    // sodium_free wipes the bytes before giving the pages back.
    sodium_mprotect_readwrite(data);
    sodium_free(data);
}

void MakeUnreadable(unsigned char* data)
{
    sodium_mprotect_noaccess(data);
}

void MakeReadOnly(unsigned char* data)
{
    sodium_mprotect_readonly(data);
}
#endif

} // namespace

void InitializeSodium()
{
    // sodium_init is thread-safe and returns 1 once the library is ready.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

void WipeString(std::string& bytes)
{
    // Growing the string to its capacity brings the spare bytes past the old size into data(), so
    // the wipe reaches them too; clear then keeps the capacity, so the buffer stays zeroed.
    bytes.resize(bytes.capacity());
    sodium_memzero(bytes.data(), bytes.size());
    bytes.clear();
}

void WipeMemory(void* data, std::size_t size)
{
    if (data != nullptr && size > 0) {
        sodium_memzero(data, size);
    }
}

SecretBytes::SecretBytes(std::size_t size)
{
    // A zero size allocates nothing: m_data stays null, which View, Equals and Release all treat
    // as empty.
    if (size == 0) {
        return;
    }
    InitializeSodium();
    m_data = AllocateSecret(size);
    if (m_data == nullptr) {
        throw std::bad_alloc();
    }
    m_size = size;
    // Zeroing here makes a fresh secret start as zeros in both builds, since malloc hands back
    // uncleared bytes.
    sodium_memzero(m_data, m_size);
}

SecretBytes SecretBytes::CopyOf(std::string_view bytes)
{
    SecretBytes secret(bytes.size());
    if (!bytes.empty()) {
        std::memcpy(secret.m_data, bytes.data(), bytes.size());
    }
    return secret;
}

SecretBytes::SecretBytes(SecretBytes&& other) noexcept
    : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0))
{
}

SecretBytes& SecretBytes::operator=(SecretBytes&& other) noexcept
{
    // A self-move is skipped, because Release would otherwise free the block before it could be
    // taken back.
    if (this != &other) {
        Release();
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0);
    }
    return *this;
}

SecretBytes::~SecretBytes()
{
    Release();
}

void SecretBytes::Release() noexcept
{
    if (m_data != nullptr) {
        FreeSecret(m_data, m_size);
        m_data = nullptr;
        m_size = 0;
    }
}

std::string_view SecretBytes::View() const
{
    return m_size == 0 ? std::string_view()
                       : std::string_view(reinterpret_cast<const char*>(m_data), m_size);
}

bool SecretBytes::Equals(const SecretBytes& other) const
{
    if (m_size != other.m_size) {
        return false;
    }
    // Only the contents are compared in constant time; sizes are compared openly. Two empty
    // secrets are equal without their null pointers being read.
    return m_size == 0 || sodium_memcmp(m_data, other.m_data, m_size) == 0;
}

void SecretBytes::DenyAccess()
{
    if (m_data != nullptr) {
        MakeUnreadable(m_data);
    }
}

void SecretBytes::AllowRead()
{
    if (m_data != nullptr) {
        MakeReadOnly(m_data);
    }
}

} // namespace ombrelis::protection
