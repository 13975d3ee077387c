/*
 * Maps code points to kinds of invisible character, and kinds to and from their text identifiers.
 * KindOf answers low code points directly, then tries the fixed ranges in ListedKindOf, and
 * finally classes any remaining format character (general category Cf) as OtherFormat.
 */
#include "inspector/Kinds.h"

#include <algorithm>
#include <unicode/uchar.h>

namespace ombrelis::inspector {
namespace {

// Kept in the order of the Kind enumeration, because KindId indexes it by the kind's value and
// KindFromId maps a position back through kAllKinds.
constexpr std::array<std::string_view, kKindCount> kIds{
    "variation-selector-supplement",
    "variation-selector",
    "zero-width",
    "invisible-operator",
    "bidi-control",
    "tag",
    "soft-hyphen",
    "filler",
    "other-format",
};

constexpr bool In(char32_t c, char32_t first, char32_t last)
{
    // Both bounds are inclusive.
    return c >= first && c <= last;
}

std::optional<Kind> ListedKindOf(char32_t c)
{
    if (In(c, 0xE0100, 0xE01EF)) {
        return Kind::VariationSelectorSupplement;
    }
    if (In(c, 0xFE00, 0xFE0F) || In(c, 0x180B, 0x180D) || c == 0x180F) {
        return Kind::VariationSelector;
    }
    if (In(c, 0x200B, 0x200D) || c == 0x2060 || c == 0xFEFF) {
        return Kind::ZeroWidth;
    }
    if (In(c, 0x2061, 0x2064)) {
        return Kind::InvisibleOperator;
    }
    if (c == 0x061C || c == 0x200E || c == 0x200F || In(c, 0x202A, 0x202E) ||
        In(c, 0x2066, 0x2069)) {
        return Kind::BidiControl;
    }
    if (In(c, 0xE0000, 0xE007F)) {
        return Kind::Tag;
    }
    if (c == 0x00AD) {
        return Kind::SoftHyphen;
    }
    if (c == 0x034F || c == 0x115F || c == 0x1160 || c == 0x17B4 || c == 0x17B5 || c == 0x180E ||
        c == 0x2800 || c == 0x3164 || c == 0xFFA0 || In(c, 0x1D173, 0x1D17A)) {
        return Kind::Filler;
    }
    return std::nullopt;
}

} // namespace

KindSet AllKindsSet()
{
    // set() turns on all kKindCount bits, one per kind.
    return KindSet{}.set();
}

std::string_view KindId(Kind kind)
{
    return kIds[Index(kind)];
}

std::optional<Kind> KindFromId(std::string_view id)
{
    // Matching is exact and case-sensitive, and an unknown identifier gives nullopt.
    const auto found = std::ranges::find(kIds, id);
    if (found == kIds.end()) {
        return std::nullopt;
    }
    return kAllKinds[static_cast<std::size_t>(found - kIds.begin())];
}

std::optional<Kind> KindOf(char32_t codePoint)
{
    // Below the Arabic block only the soft hyphen and the combining grapheme
    // joiner are invisible (no format character there): most text is there.
    if (codePoint < 0x600) {
        if (codePoint == 0xAD) {
            return Kind::SoftHyphen;
        }
        return codePoint == 0x34F ? std::optional<Kind>(Kind::Filler) : std::nullopt;
    }
    if (const std::optional<Kind> listed = ListedKindOf(codePoint)) {
        return listed;
    }
    // Reached only by code points that no listed range claims, so a listed character never becomes
    // OtherFormat.
    if (u_charType(static_cast<UChar32>(codePoint)) == U_FORMAT_CHAR) {
        return Kind::OtherFormat;
    }
    return std::nullopt;
}

} // namespace ombrelis::inspector
