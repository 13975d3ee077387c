#pragma once

// Bytes that must not linger: a passphrase, a derived key. They live in
// libsodium's guarded memory (locked out of swap, fenced by guard pages) and
// are wiped when freed. Compiled to WebAssembly, which has no such pages, they
// live in ordinary memory, wiped when freed all the same.

#include <cstddef>
#include <string>
#include <string_view>

namespace ombrelis::protection {

class SecretBytes
{
public:
    SecretBytes() = default;
    // `size` zeroed bytes; throws std::bad_alloc when guarded memory runs out.
    explicit SecretBytes(std::size_t size);
    static SecretBytes CopyOf(std::string_view bytes);

    SecretBytes(SecretBytes&& other) noexcept;
    SecretBytes& operator=(SecretBytes&& other) noexcept;
    SecretBytes(const SecretBytes&) = delete;
    SecretBytes& operator=(const SecretBytes&) = delete;
    ~SecretBytes();

    std::size_t Size() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }
    unsigned char* Data() { return m_data; }
    const unsigned char* Data() const { return m_data; }
    std::string_view View() const;

    // Constant-time comparison of equal sizes; different sizes differ.
    bool Equals(const SecretBytes& other) const;

    // Between uses, a long-kept secret is made unreadable, so a stray read
    // through a dangling pointer faults instead of leaking it.
    void DenyAccess();
    void AllowRead();

private:
    void Release() noexcept;

    unsigned char* m_data = nullptr;
    std::size_t m_size = 0;
};

// Read access to a secret kept unreadable, for the life of this object.
class SecretReader
{
public:
    explicit SecretReader(SecretBytes& secret) : m_secret(secret) { m_secret.AllowRead(); }
    ~SecretReader() { m_secret.DenyAccess(); }
    SecretReader(const SecretReader&) = delete;
    SecretReader& operator=(const SecretReader&) = delete;

private:
    SecretBytes& m_secret;
};

// Zeroes every byte a string holds, its spare capacity included, then empties
// it: for a secret that had to pass through ordinary memory.
void WipeString(std::string& bytes);
void WipeMemory(void* data, std::size_t size);

// Makes libsodium ready; safe to call from any thread, any number of times.
// Throws std::runtime_error when the library cannot start.
void InitializeSodium();

} // namespace ombrelis::protection
