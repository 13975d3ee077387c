#pragma once

// The inspector's report as the command line prints it: a readable summary,
// or one JSON object for scripts.

#include "inspector/Inspector.h"

#include <string>
#include <string_view>

namespace ombrelis::cli {

// `text` as a JSON string, quotes included; `text` is well-formed UTF-8.
std::string JsonString(std::string_view text);

// "U+200B".
std::string CodePointName(char32_t codePoint);

// {"kinds": {id: count, ...}, "messages": [{"format": id, "text": string or
// null, "position": n, ...}], "sizes": {...}}, on one line.
std::string ReportAsJson(const inspector::Report& report);

std::string ReportAsText(const inspector::Report& report);

} // namespace ombrelis::cli
