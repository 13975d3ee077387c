#pragma once

// How much a finding matters. High: what reorders text or carries data
// (bidirectional controls, tags outside a flag, several variation selectors
// in a row, a readable message); medium: a zero-width character or invisible
// operator inside a word or identifier, where it splits what reads as one
// name; low: the rest.

#include "inspector/Kinds.h"
#include "scanner/Finding.h"

#include <cstdint>
#include <optional>

namespace ombrelis::scanner {

// A run of `length` characters of `kind`, between `before` and `after` (none at
// either end of the text or beside another invisible character).
Severity RunSeverity(inspector::Kind kind, std::int64_t length, std::optional<char32_t> before,
                     std::optional<char32_t> after);

// Letters, digits, marks and the underscore: what words and identifiers are made of.
bool IsWordCharacter(char32_t codePoint);

} // namespace ombrelis::scanner
