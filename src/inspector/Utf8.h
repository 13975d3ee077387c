#pragma once

// UTF-8 as the inspector reads it: a byte that starts no well-formed character
// (overlong form, surrogate, past U+10FFFF, cut) is one malformed character,
// and reading goes on at the next byte.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace ombrelis::inspector {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

enum class DecodeStatus
{
    Complete,
    Malformed,
    // The bytes so far begin a well-formed character that the end cuts.
    NeedMore,
};

struct DecodedCharacter
{
    DecodeStatus status = DecodeStatus::Complete;
    char32_t codePoint = 0;
    std::size_t size = 0;
};

// The character at `at`; `at` < `end`.
DecodedCharacter DecodeUtf8(const unsigned char* at, const unsigned char* end);

void AppendUtf8(char32_t codePoint, std::string& out);

// Checks bytes fed one at a time.
class Utf8Checker
{
public:
    // False once the bytes so far cannot be well-formed UTF-8.
    bool Push(unsigned char byte);
    // Whether every byte was well-formed and no character is cut.
    bool Complete() const { return m_valid && m_needed == 0; }
    bool Valid() const { return m_valid; }

private:
    bool m_valid = true;
    int m_needed = 0;
    unsigned char m_lower = 0x80;
    unsigned char m_upper = 0xBF;
};

// Whether `text` is well-formed UTF-8 of at least `minimum` printable characters
// (general categories other than C).
bool HasPrintableCharacters(std::string_view text, int minimum);

} // namespace ombrelis::inspector
