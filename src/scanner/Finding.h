#pragma once

// One thing the scanner reports: a run of invisible characters that are not
// part of the text, or a hidden message read from such runs. A plain value,
// the same fields whatever writes it (text, JSON Lines, SARIF, bindings).

#include "inspector/HiddenMessages.h"
#include "inspector/Kinds.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace ombrelis::scanner {

enum class Severity
{
    Low,
    Medium,
    High,
};

std::string_view SeverityId(Severity severity);
std::optional<Severity> SeverityFromId(std::string_view id);

// The kind id of a hidden message, beside the inspector's kind ids.
inline constexpr std::string_view kMessageKindId = "message";

struct Finding
{
    // 1-based; the column counts code points from the start of the line.
    std::int64_t line = 1;
    std::int64_t column = 1;
    // 0-based, from the start of the text.
    std::int64_t byteOffset = 0;
    std::int64_t codePointOffset = 0;
    // The bytes and code points the finding covers, from its first character.
    std::int64_t byteLength = 0;
    std::int64_t length = 0;
    // The inspector's kind of the run; none for a hidden message.
    std::optional<inspector::Kind> kind;
    // The distinct code points of the run, in order of first appearance.
    std::vector<char32_t> codePoints;
    Severity severity = Severity::Low;
    // A hidden message: its format, and its text (none when protected).
    std::optional<inspector::Format> format;
    std::optional<std::string> message;
    // A digest of the line's text without the reported characters (hex), which
    // fingerprints the finding wherever the line moves; empty until known.
    std::string lineDigest;

    bool IsMessage() const { return format.has_value(); }
    std::string_view KindName() const;

    friend bool operator==(const Finding&, const Finding&) = default;
};

} // namespace ombrelis::scanner
