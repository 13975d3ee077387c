/*
 * Formats the scan's results: one text line or JSON Lines record per finding, a summary and fix
 * record, and one SARIF 2.1.0 log for all files. Every name and message goes through
 * EscapedForTerminal or JsonEscaped. Both walk the bytes with ForEachCharacter and turn controls,
 * invisible characters and malformed bytes into visible escapes. Descriptions name a run's
 * characters by code point and ICU name, and SARIF results point into kRules by kind index.
 */
#include "cli/ScanReport.h"

#include "Version.h"
#include "cli/InspectReport.h"
#include "inspector/Utf8.h"
#include "scanner/LineDigest.h"

#include <array>
#include <cstdio>
#include <unicode/uchar.h>

namespace ombrelis::cli {
namespace {

using scanner::Finding;
using scanner::Severity;

// At most this many of a run's distinct characters are named in its description.
constexpr std::size_t kNamedCharacters = 4;

// The formats used here produce at most ten characters, well within the 24-character buffer.
std::string Hex(const char* format, unsigned value)
{
    std::array<char, 24> text{};
    std::snprintf(text.data(), text.size(), format, value);
    return text.data();
}

// What must not reach a terminal or a reader raw: controls, the invisible
// kinds, line and paragraph separators.
bool NeedsEscape(char32_t c)
{
    // The middle range is DEL and the C1 controls.
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == 0x2028 || c == 0x2029 ||
           inspector::KindOf(c).has_value();
}

// Calls `character(codePoint)` for each character and `malformed(byte)` for a
// byte that starts none.
template <class OnCharacter, class OnMalformed>
void ForEachCharacter(std::string_view text, OnCharacter character, OnMalformed malformed)
{
    const auto* at = reinterpret_cast<const unsigned char*>(text.data());
    const auto* const end = at + text.size();
    while (at < end) {
        const inspector::DecodedCharacter decoded = inspector::DecodeUtf8(at, end);
        // A sequence that does not decode completely yields only its first byte, and decoding
        // resumes at the next one, so a truncated two-byte sequence before 'A' gives one malformed
        // byte and then 'A'.
        if (decoded.status != inspector::DecodeStatus::Complete) {
            malformed(*at);
            ++at;
            continue;
        }
        character(decoded.codePoint,
                  std::string_view(reinterpret_cast<const char*>(at), decoded.size));
        at += decoded.size;
    }
}

std::string JsonEscaped(std::string_view text)
{
    std::string out = "\"";
    const auto unit = [&out](unsigned value) { out += Hex("\\u%04X", value); };
    ForEachCharacter(
        text,
        [&](char32_t c, std::string_view bytes) {
            if (c == '"' || c == '\\') {
                out += '\\';
                out += static_cast<char>(c);
            } else if (NeedsEscape(c) || c == 0x7F) {
                if (c >= 0x10000) {
                    unit(0xD800 + ((c - 0x10000) >> 10));
                    unit(0xDC00 + ((c - 0x10000) & 0x3FF));
                } else {
                    unit(c);
                }
            } else {
                out += bytes;
            }
        },
        // JSON has no bytes: a malformed one reads as the replacement character.
        [&](unsigned char) { unit(inspector::kReplacementCharacter); });
    return out + "\"";
}

std::string CharacterName(char32_t codePoint)
{
    std::array<char, 128> name{};
    UErrorCode status = U_ZERO_ERROR;
    // An unnamed code point or an ICU failure gives an empty name, which Description then leaves
    // out.
    u_charName(static_cast<UChar32>(codePoint), U_UNICODE_CHAR_NAME, name.data(),
               static_cast<int32_t>(name.size()), &status);
    return U_SUCCESS(status) ? std::string(name.data()) : std::string{};
}

std::string Escape(char32_t codePoint)
{
    return Hex("\\u{%X}", static_cast<unsigned>(codePoint));
}

std::string Description(const Finding& finding)
{
    // A message finding names its format and, when readable, its text escaped for the terminal;
    // with no text it is a protected one.
    if (finding.IsMessage()) {
        std::string text = std::string(inspector::FormatId(*finding.format)) + " message";
        if (!finding.message) {
            return text + " (protected: only its passphrase opens it)";
        }
        return text + " \"" + EscapedForTerminal(*finding.message) + "\"";
    }
    std::string text =
        std::to_string(finding.length) + (finding.length == 1 ? " character" : " characters");
    for (std::size_t i = 0; i < finding.codePoints.size() && i < kNamedCharacters; ++i) {
        const char32_t codePoint = finding.codePoints[i];
        text += i == 0 ? ": " : ", ";
        text += Escape(codePoint);
        if (const std::string name = CharacterName(codePoint); !name.empty()) {
            text += " " + name;
        }
    }
    if (finding.codePoints.size() > kNamedCharacters) {
        text += ", ...";
    }
    return text;
}

std::string_view SarifLevel(Severity severity)
{
    switch (severity) {
    case Severity::High:
        return "error";
    case Severity::Medium:
        return "warning";
    case Severity::Low:
        return "note";
    }
    // Reached only for a value outside the three enumerators.
    return "note";
}

struct Rule
{
    std::string_view id;
    std::string_view description;
};

// A result's ruleIndex is a position here, so the kinds must sit in inspector::Index's order, with
// the message rule last at kKindCount.
constexpr std::array<Rule, inspector::kKindCount + 1> kRules{
    Rule{"variation-selector-supplement",
         "Supplementary variation selectors (U+E0100..U+E01EF) that are not part of the text"},
    Rule{"variation-selector", "Variation selectors that do not choose an emoji's presentation"},
    Rule{"zero-width", "Zero-width characters that join, split or hide nothing visible"},
    Rule{"invisible-operator", "Invisible mathematical operators"},
    Rule{"bidi-control", "Bidirectional controls, which can make text read differently from "
                         "what it is"},
    Rule{"tag", "Unicode tag characters outside an emoji flag"},
    Rule{"soft-hyphen", "Soft hyphens"},
    Rule{"filler", "Characters that render as blank space (fillers)"},
    Rule{"other-format", "Other invisible format characters"},
    Rule{scanner::kMessageKindId, "A message hidden in invisible characters"},
};

std::size_t RuleIndex(const Finding& finding)
{
    return finding.kind ? inspector::Index(*finding.kind) : inspector::kKindCount;
}

// An RFC 3986 reference for a path: relative paths stay relative to the
// scanned root, absolute ones become file:// addresses.
std::string PathUri(std::string_view path)
{
    std::string uri = path.starts_with('/') ? "file://" : "";
    for (const char c : path) {
        const auto byte = static_cast<unsigned char>(c);
        const bool unreserved = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                                (byte >= '0' && byte <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~' || c == '/';
        uri += unreserved ? std::string(1, c) : Hex("%%%02X", byte);
    }
    return uri;
}

std::string SarifResult(const scanner::FileReport& file, const Finding& finding)
{
    std::string location =
        R"({"physicalLocation":{"artifactLocation":{"uri":)" + JsonEscaped(PathUri(file.path));
    // A relative path is marked as relative to the %SRCROOT% base.
    if (!file.path.starts_with('/')) {
        location += R"(,"uriBaseId":"%SRCROOT%")";
    }
    // Columns count code points and endColumn is exclusive: column 5 with length 3 gives endColumn
    // 8.
    location += R"(},"region":{"startLine":)" + std::to_string(finding.line) +
                R"(,"startColumn":)" + std::to_string(finding.column) + R"(,"endColumn":)" +
                std::to_string(finding.column + finding.length) + R"(,"byteOffset":)" +
                std::to_string(finding.byteOffset) + R"(,"byteLength":)" +
                std::to_string(finding.byteLength) + "}}}";
    // The fingerprint matches the JSON record's, so both formats identify a finding the same way.
    return R"({"ruleId":)" + JsonEscaped(finding.KindName()) + R"(,"ruleIndex":)" +
           std::to_string(RuleIndex(finding)) + R"(,"level":")" +
           std::string(SarifLevel(finding.severity)) + R"(","message":{"text":)" +
           JsonEscaped(Description(finding)) + R"(},"locations":[)" + location +
           R"(],"partialFingerprints":{"ombrelisFinding/v1":")" +
           scanner::Fingerprint(file.path, finding) + R"("}})";
}

} // namespace

std::string EscapedForTerminal(std::string_view text)
{
    std::string out;
    ForEachCharacter(
        text,
        [&](char32_t c, std::string_view bytes) {
            if (c == '\\') {
                out += "\\\\";
            } else if (NeedsEscape(c)) {
                out += Escape(c);
            } else {
                out += bytes;
            }
        },
        [&](unsigned char byte) { out += Hex("\\x{%02X}", byte); });
    return out;
}

std::string FindingAsText(std::string_view path, const Finding& finding)
{
    return EscapedForTerminal(path) + ":" + std::to_string(finding.line) + ":" +
           std::to_string(finding.column) + ": " + std::string(SeverityId(finding.severity)) +
           ": " + std::string(finding.KindName()) + ": " + Description(finding) + "\n";
}

std::string FindingAsJson(std::string_view path, const Finding& finding)
{
    // code_points lists every code point of the finding, not only the first four as the text form
    // does.
    std::string codePoints;
    for (const char32_t codePoint : finding.codePoints) {
        codePoints += (codePoints.empty() ? "\"" : ",\"") + CodePointName(codePoint) + "\"";
    }
    std::string json = R"({"type":"finding","path":)" + JsonEscaped(path) + R"(,"line":)" +
                       std::to_string(finding.line) + R"(,"column":)" +
                       std::to_string(finding.column) + R"(,"byte_offset":)" +
                       std::to_string(finding.byteOffset) + R"(,"kind":")" +
                       std::string(finding.KindName()) + R"(","code_points":[)" + codePoints +
                       R"(],"length":)" + std::to_string(finding.length) + R"(,"severity":")" +
                       std::string(SeverityId(finding.severity)) + "\"";
    if (finding.IsMessage()) {
        json += R"(,"format":")" + std::string(inspector::FormatId(*finding.format)) +
                R"(","message":)" + (finding.message ? JsonEscaped(*finding.message) : "null");
    }
    return json + R"(,"fingerprint":")" + scanner::Fingerprint(path, finding) + "\"}\n";
}

std::string SummaryAsJson(const ScanSummary& summary)
{
    // The findings array is read by index: 2 as high, 1 as medium and 0 as low.
    return R"({"type":"summary","files":)" + std::to_string(summary.files) + R"(,"bytes":)" +
           std::to_string(summary.bytes) + R"(,"findings":{"high":)" +
           std::to_string(summary.findings[2]) + R"(,"medium":)" +
           std::to_string(summary.findings[1]) + R"(,"low":)" +
           std::to_string(summary.findings[0]) + "}}\n";
}

std::string FixAsJson(std::string_view path, const scanner::FixOutcome& fix)
{
    return R"({"type":"fix","path":)" + JsonEscaped(path) + R"(,"removed":)" +
           std::to_string(fix.removed) + "}\n";
}

std::string ScanAsSarif(const std::vector<scanner::FileReport>& files)
{
    std::string rules;
    for (const Rule& rule : kRules) {
        // The rule's default level is error for bidirectional controls, tags and messages and
        // warning for the rest; each result still carries its own level from SarifLevel.
        const bool reordersOrCarries =
            rule.id == "bidi-control" || rule.id == "tag" || rule.id == scanner::kMessageKindId;
        if (!rules.empty()) {
            rules += ',';
        }
        rules += R"({"id":")";
        rules += rule.id;
        rules += R"(","shortDescription":{"text":)" + JsonEscaped(rule.description);
        rules += R"(},"fullDescription":{"text":)" + JsonEscaped(rule.description);
        rules += R"(},"defaultConfiguration":{"level":")";
        rules += reordersOrCarries ? "error" : "warning";
        rules += "\"}}";
    }
    std::string results;
    // Results follow the order of the files and of each file's findings, joined into one array.
    for (const scanner::FileReport& file : files) {
        for (const Finding& finding : file.scan.findings) {
            if (!results.empty()) {
                results += ',';
            }
            results += SarifResult(file, finding);
        }
    }
    // A single run whose columnKind counts code points, matching the columns each result gives.
    std::string log = R"({"$schema":"https://json.schemastore.org/sarif-2.1.0.json",)";
    log += R"("version":"2.1.0","runs":[{"tool":{"driver":{"name":"ombrelis-cli","version":")";
    log += version::kFull;
    log += R"(","rules":[)" + rules + R"(]}},"columnKind":"unicodeCodePoints","results":[)";
    log += results;
    log += "]}]}\n";
    return log;
}

} // namespace ombrelis::cli
