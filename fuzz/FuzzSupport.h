#pragma once

// Shared by the fuzz targets: property checks that abort with the property's
// name, and the cutting of a text into pieces chosen by the input itself.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string_view>
#include <vector>

namespace ombrelis::fuzzing {

inline void Require(bool condition, const char* property)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

// Pieces of `text`: mostly `blockSize` long, as a streaming reader gets them,
// with cuts of 0 to 7 bytes mixed in so that characters, base64 groups and
// tokens fall across every kind of seam.
inline std::vector<std::string_view> CutIntoPieces(std::string_view text, std::uint32_t seed,
                                                   std::size_t blockSize)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<std::size_t> small(0, 7);
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = kind(random) == 0 ? blockSize : small(random);
        pieces.push_back(text.substr(at, length));
        at += length;
    }
    return pieces;
}

} // namespace ombrelis::fuzzing
