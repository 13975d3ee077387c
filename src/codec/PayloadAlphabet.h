#pragma once

// Internal to the codec: the payload characters. Each base64 digit of a
// message, and the padding digit '=', travels as the character U+E0100 + its
// ASCII code, four bytes of UTF-8: F3 A0 84..87 80..BF. Reading and writing
// them works on those bytes directly, with small tables built at compile time.

#include "codec/Bytes.h"
#include "codec/Codec.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string_view>

namespace ombrelis::codec::detail {

inline constexpr std::string_view kBase64Alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
inline constexpr char kPaddingDigit = '=';

inline constexpr std::size_t kPayloadCharBytes = 4;
inline constexpr std::size_t kPayloadBytesPerGroup = 4 * kPayloadCharBytes;
inline constexpr Byte kPayloadLeadByte = 0xF3;

constexpr std::array<char, kPayloadCharBytes> PayloadUtf8(Byte asciiCode)
{
    const char32_t codePoint = kFirstPayloadCodePoint + asciiCode;
    return {static_cast<char>(0xF0 | (codePoint >> 18)),
            static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)),
            static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)),
            static_cast<char>(0x80 | (codePoint & 0x3F))};
}

// The UTF-8 payload character of each sextet value, and of the padding digit.
inline constexpr auto kSextetPayload = [] {
    std::array<std::array<char, kPayloadCharBytes>, 64> table{};
    for (std::size_t value = 0; value < table.size(); ++value) {
        table[value] = PayloadUtf8(static_cast<Byte>(kBase64Alphabet[value]));
    }
    return table;
}();
inline constexpr auto kPaddingPayload = PayloadUtf8(kPaddingDigit);

// Sextet of each value 0..127 that a payload character can carry as its low
// seven bits; the upper half of the block never holds a base64 digit.
inline constexpr Byte kNotADigit = 0xFF;
inline constexpr Byte kPadding = 0xFE;
inline constexpr auto kValueSextet = [] {
    std::array<Byte, 128> table{};
    table.fill(kNotADigit);
    for (std::size_t value = 0; value < kBase64Alphabet.size(); ++value) {
        table[static_cast<Byte>(kBase64Alphabet[value])] = static_cast<Byte>(value);
    }
    table[static_cast<Byte>(kPaddingDigit)] = kPadding;
    return table;
}();

// Requires four readable bytes.
inline bool IsPayloadCharAt(const Byte* bytes)
{
    if (bytes[0] != kPayloadLeadByte || bytes[1] != 0xA0) {
        return false;
    }
    if (bytes[2] < 0x84 || bytes[2] > 0x87 || (bytes[3] & 0xC0) != 0x80) {
        return false;
    }
    return bytes[2] != 0x87 || bytes[3] <= 0xAF;
}

// Whether the one to three bytes up to `end` can still grow into a payload character.
inline bool IsPayloadCharStart(const Byte* bytes, const Byte* end)
{
    const auto count = end - bytes;
    return bytes[0] == kPayloadLeadByte && (count < 2 || bytes[1] == 0xA0) &&
           (count < 3 || (bytes[2] >= 0x84 && bytes[2] <= 0x87));
}

// The sextet, kPadding or kNotADigit for the four bytes at `bytes`. Only
// F3 A0 84|85 80..BF (U+E0100..U+E017F) can carry a digit. Branch-free so that
// the decoding loop runs at memory speed.
inline Byte SextetAt(const Byte* bytes)
{
    const auto word = LoadLittleEndian<std::uint32_t>(bytes);
    const bool carriesDigit = (word & 0xC0FEFFFFu) == 0x8084A0F3u;
    const std::uint32_t value = ((word >> 10) & 0x40u) | ((word >> 24) & 0x3Fu);
    return carriesDigit ? kValueSextet[value] : kNotADigit;
}

// The 24 bits of four payload characters that all carry base64 digits, the
// common case, checked two characters at a time.
inline std::optional<std::uint32_t> WholeGroupAt(const Byte* bytes)
{
    constexpr std::uint64_t kDigitMask = 0xC0FEFFFFC0FEFFFFu;
    constexpr std::uint64_t kDigitPattern = 0x8084A0F38084A0F3u;
    const auto first = LoadLittleEndian<std::uint64_t>(bytes);
    const auto second = LoadLittleEndian<std::uint64_t>(bytes + 8);
    if ((first & kDigitMask) != kDigitPattern || (second & kDigitMask) != kDigitPattern) {
        return std::nullopt;
    }
    const auto sextet = [](std::uint64_t word, int shift) -> std::uint32_t {
        const auto value = static_cast<std::uint32_t>(((word >> (shift + 10)) & 0x40u) |
                                                      ((word >> (shift + 24)) & 0x3Fu));
        return kValueSextet[value];
    };
    const std::uint32_t s0 = sextet(first, 0);
    const std::uint32_t s1 = sextet(first, 32);
    const std::uint32_t s2 = sextet(second, 0);
    const std::uint32_t s3 = sextet(second, 32);
    if ((s0 | s1 | s2 | s3) >= 64) {
        return std::nullopt;
    }
    return s0 << 18 | s1 << 12 | s2 << 6 | s3;
}

// The next byte that may open a payload character, or `end`.
inline const Byte* NextLeadByte(const Byte* from, const Byte* end)
{
    if (from >= end) {
        return end;
    }
    const void* found = std::memchr(from, kPayloadLeadByte, static_cast<std::size_t>(end - from));
    return found != nullptr ? static_cast<const Byte*>(found) : end;
}

// Size of the payload of `messageBytes` bytes, padding included.
inline std::size_t PayloadSizeFor(std::size_t messageBytes)
{
    return (messageBytes + 2) / 3 * kPayloadBytesPerGroup;
}

// Writes the four payload characters of a 24-bit group; returns the end.
inline char* WriteGroup(char* out, std::uint32_t group)
{
    std::memcpy(out, kSextetPayload[group >> 18].data(), kPayloadCharBytes);
    std::memcpy(out + 4, kSextetPayload[(group >> 12) & 0x3F].data(), kPayloadCharBytes);
    std::memcpy(out + 8, kSextetPayload[(group >> 6) & 0x3F].data(), kPayloadCharBytes);
    std::memcpy(out + 12, kSextetPayload[group & 0x3F].data(), kPayloadCharBytes);
    return out + kPayloadBytesPerGroup;
}

// Writes the payload of `groups` groups of three bytes from `in`; returns the end.
inline char* WriteWholeGroups(const Byte* in, std::size_t groups, char* out)
{
    for (std::size_t group = 0; group < groups; ++group, in += 3) {
        out = WriteGroup(out, std::uint32_t{in[0]} << 16 | std::uint32_t{in[1]} << 8 | in[2]);
    }
    return out;
}

} // namespace ombrelis::codec::detail
