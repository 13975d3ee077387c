#pragma once

// Characters that surely show, told by their first two bytes: a table built
// once from the inspector's kinds, so that runs of letters in any script are
// crossed like ASCII runs and only the characters that may be invisible (or
// are malformed) go through the inspector. A pair of leading bytes is "shown"
// when every code point it starts is well-formed and of no invisible kind.

#include "codec/Bytes.h"

#include <array>
#include <cstddef>

namespace ombrelis::scanner::detail {

using codec::detail::Byte;

class ShownCharacters
{
public:
    static const ShownCharacters& Table();

    // The length of the character at `at` when it is well-formed, complete
    // before `end` and shown; 0 otherwise. `at` < `end`, `*at` is not ASCII.
    std::size_t Length(const Byte* at, const Byte* end) const
    {
        const Byte lead = at[0];
        if (lead < 0xC0 || end - at < 2) {
            return 0;
        }
        const Byte second = at[1];
        if ((second & 0xC0) != 0x80 || !m_shown[lead - 0xC0][second - 0x80]) {
            return 0;
        }
        const std::size_t length = lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (static_cast<std::size_t>(end - at) < length) {
            return 0;
        }
        for (std::size_t i = 2; i < length; ++i) {
            if ((at[i] & 0xC0) != 0x80) {
                return 0;
            }
        }
        return length;
    }

private:
    ShownCharacters();

    // By lead byte (from 0xC0) and second byte (from 0x80).
    std::array<std::array<bool, 64>, 64> m_shown{};
};

// Where a run of shown characters starting at `at` ends, where its last
// character starts, and how many characters it holds.
struct ShownRun
{
    const Byte* end = nullptr;
    const Byte* last = nullptr;
    std::size_t characters = 0;
};

ShownRun FindShownRun(const Byte* at, const Byte* end);

// The number of characters that start in [at, end) (bytes that are not continuation bytes).
std::size_t CountCharacterStarts(const Byte* at, const Byte* end);

} // namespace ombrelis::scanner::detail
