#pragma once

// The kinds of invisible characters a text can carry, by code point. Most are
// format characters (general category Cf), but selectors, the combining
// grapheme joiner and the fillers are letters, marks or symbols that render as
// nothing, which is why sanitisers that strip Cf alone let them through.

#include <array>
#include <bitset>
#include <cstddef>
#include <optional>
#include <string_view>

namespace ombrelis::inspector {

enum class Kind
{
    VariationSelectorSupplement,
    VariationSelector,
    ZeroWidth,
    InvisibleOperator,
    BidiControl,
    Tag,
    SoftHyphen,
    Filler,
    OtherFormat,
};

inline constexpr std::size_t kKindCount = 9;

inline constexpr std::array<Kind, kKindCount> kAllKinds{
    Kind::VariationSelectorSupplement,
    Kind::VariationSelector,
    Kind::ZeroWidth,
    Kind::InvisibleOperator,
    Kind::BidiControl,
    Kind::Tag,
    Kind::SoftHyphen,
    Kind::Filler,
    Kind::OtherFormat,
};

// A set of kinds, indexed by the kind's value.
using KindSet = std::bitset<kKindCount>;

inline constexpr std::size_t Index(Kind kind)
{
    return static_cast<std::size_t>(kind);
}

KindSet AllKindsSet();

// The kind's identifier, as the command line and the JSON report spell it.
std::string_view KindId(Kind kind);
std::optional<Kind> KindFromId(std::string_view id);

// The kind of `codePoint`, or nullopt for a character that shows.
std::optional<Kind> KindOf(char32_t codePoint);

} // namespace ombrelis::inspector
