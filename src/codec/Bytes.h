#pragma once

// Internal to the codec: a text seen as bytes, and bytes tested a machine word
// at a time, which is what keeps the codec's loops at memory speed.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace ombrelis::codec::detail {

using Byte = unsigned char;

inline const Byte* AsBytes(std::string_view text)
{
    return reinterpret_cast<const Byte*>(text.data());
}

template <typename Word> Word LoadLittleEndian(const Byte* bytes)
{
    Word word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, bytes, sizeof word);
    } else {
        for (std::size_t i = 0; i < sizeof word; ++i) {
            word |= static_cast<Word>(bytes[i]) << (8 * i);
        }
    }
    return word;
}

inline constexpr std::uint64_t kLowBits = 0x0101010101010101u;
inline constexpr std::uint64_t kHighBits = 0x8080808080808080u;

// Whether any byte of `word` equals `value` (exact, with no false positives).
inline bool HasByte(std::uint64_t word, Byte value)
{
    const std::uint64_t difference = word ^ (kLowBits * value);
    return ((difference - kLowBits) & ~difference & kHighBits) != 0;
}

// Whether the eight bytes at `bytes` are all ASCII.
inline bool AllAscii8(const Byte* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return (word & kHighBits) == 0;
}

} // namespace ombrelis::codec::detail
