#include "protection/SecretBytes.h"

#include <cstring>
#include <new>
#include <sodium.h>
#include <stdexcept>
#include <utility>

namespace ombrelis::protection {

void InitializeSodium()
{
    // sodium_init is thread-safe and returns 1 once the library is ready.
    if (sodium_init() < 0) {
        throw std::runtime_error("libsodium could not be initialised");
    }
}

void WipeString(std::string& bytes)
{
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
    if (size == 0) {
        return;
    }
    InitializeSodium();
    m_data = static_cast<unsigned char*>(sodium_malloc(size));
    if (m_data == nullptr) {
        throw std::bad_alloc();
    }
    m_size = size;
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
        // sodium_free wipes the bytes before giving the pages back.
        sodium_mprotect_readwrite(m_data);
        sodium_free(m_data);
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
    return m_size == 0 || sodium_memcmp(m_data, other.m_data, m_size) == 0;
}

void SecretBytes::DenyAccess()
{
    if (m_data != nullptr) {
        sodium_mprotect_noaccess(m_data);
    }
}

void SecretBytes::AllowRead()
{
    if (m_data != nullptr) {
        sodium_mprotect_readonly(m_data);
    }
}

} // namespace ombrelis::protection
