#pragma once

#include "protection/ProtectedPayload.h"
#include "protection/SecretBytes.h"

#include <string>
#include <string_view>

namespace ombrelis::protection::testing {

// The cheapest accepted costs keep each derivation to a few milliseconds.
inline constexpr Costs kTestCosts = kMinimumCosts;

inline SecretBytes Secret(std::string_view text)
{
    return SecretBytes::CopyOf(text);
}

inline std::string FromHex(std::string_view hex)
{
    std::string bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
        bytes.push_back(static_cast<char>(std::stoi(std::string(hex.substr(i, 2)), nullptr, 16)));
    }
    return bytes;
}

} // namespace ombrelis::protection::testing
