/*
 * Maps severities to and from their ids and rates a run of invisible characters by its kind, its
 * length and its neighbours. The id table's order is the enum's order, since SeverityId indexes it
 * by the enum's value.
 */
#include "scanner/Severity.h"

#include <array>
#include <unicode/uchar.h>

namespace ombrelis::scanner {
namespace {

using inspector::Kind;

constexpr std::array<std::string_view, 3> kSeverityIds{"low", "medium", "high"};

} // namespace

std::string_view SeverityId(Severity severity)
{
    return kSeverityIds[static_cast<std::size_t>(severity)];
}

std::optional<Severity> SeverityFromId(std::string_view id)
{
    // Exact, case-sensitive comparison; an unknown id gives no severity.
    for (std::size_t i = 0; i < kSeverityIds.size(); ++i) {
        if (kSeverityIds[i] == id) {
            return static_cast<Severity>(i);
        }
    }
    return std::nullopt;
}

std::string_view Finding::KindName() const
{
    // A finding without a kind is a hidden message.
    return kind ? inspector::KindId(*kind) : kMessageKindId;
}

bool IsWordCharacter(char32_t codePoint)
{
    // ASCII is tested by hand. Other code points ask ICU for ID_Continue or Alphabetic, so a
    // combining mark or a Cyrillic letter counts.
    if (codePoint < 0x80) {
        const auto c = static_cast<char>(codePoint);
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
               c == '_';
    }
    const auto c = static_cast<UChar32>(codePoint);
    return u_hasBinaryProperty(c, UCHAR_ID_CONTINUE) != 0 ||
           u_hasBinaryProperty(c, UCHAR_ALPHABETIC) != 0;
}

Severity RunSeverity(Kind kind, std::int64_t length, std::optional<char32_t> before,
                     std::optional<char32_t> after)
{
    switch (kind) {
    case Kind::BidiControl:
    case Kind::Tag:
        return Severity::High;
    case Kind::VariationSelector:
    case Kind::VariationSelectorSupplement:
        // One selector may choose a glyph; several in a row spell bytes.
        return length > 1 ? Severity::High : Severity::Low;
    case Kind::ZeroWidth:
    case Kind::InvisibleOperator: {
        const bool insideWord =
            before && after && IsWordCharacter(*before) && IsWordCharacter(*after);
        return insideWord ? Severity::Medium : Severity::Low;
    }
    case Kind::SoftHyphen:
    case Kind::Filler:
    case Kind::OtherFormat:
        return Severity::Low;
    }
    // Reached only by a value outside the listed kinds.
    return Severity::Low;
}

} // namespace ombrelis::scanner
