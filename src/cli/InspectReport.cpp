/*
 * Renders an inspector report in two forms that carry the same data: ReportAsText builds an
 * aligned summary and ReportAsJson a single-line JSON object. Both walk inspector::kAllKinds for
 * the counts, the report's messages in order, and kSizeFields for the sizes, so a row added to
 * kSizeFields appears in both outputs. Message texts go through JsonString in the text form too,
 * so control bytes show escaped rather than raw.
 */
#include "cli/InspectReport.h"

#include <array>
#include <cstdio>
#include <utility>

namespace ombrelis::cli {
namespace {

using inspector::Report;
using inspector::TextSizes;

// One size to print, tied to its TextSizes member so both printers read every size through the
// same loop.
struct SizeField
{
    std::string_view jsonName;
    std::string_view label;
    // Pointer to the TextSizes member read with report.sizes.*field.
    std::int64_t TextSizes::*field;
    // The platform's limit, shown beside the size; empty when none.
    std::string_view limit;
};

// Row order is the order of the sizes in both outputs; the limit strings appear only in the text
// form.
constexpr std::array kSizeFields{
    SizeField{"code_points", "code points", &TextSizes::codePoints, ""},
    SizeField{"utf8_bytes", "UTF-8 bytes", &TextSizes::utf8Bytes, "Bluesky: 3000"},
    SizeField{"utf16_units", "UTF-16 units", &TextSizes::utf16Units, ""},
    SizeField{"graphemes", "graphemes", &TextSizes::graphemes, "Bluesky: 300"},
    SizeField{"x_weighted", "X weighted length", &TextSizes::xWeighted, "X: 280"},
    SizeField{"sms_segments", "SMS segments", &TextSizes::smsSegments, ""},
};

// Pads with spaces up to `width` and never cuts, so a longer text pushes the next column right;
// Padded("ab", 5) gives "ab   ".
std::string Padded(std::string_view text, std::size_t width)
{
    std::string padded(text);
    if (padded.size() < width) {
        padded.append(width - padded.size(), ' ');
    }
    return padded;
}

std::string MessageLine(const inspector::HiddenMessage& message)
{
    std::string line = "  " + std::string(inspector::FormatId(message.format)) + " at " +
                       std::to_string(message.index);
    // Only the zero-width binary format names which two code points stood for 0 and 1.
    if (message.format == inspector::Format::ZeroWidthBinary) {
        line +=
            " (0 = " + CodePointName(message.zero) + ", 1 = " + CodePointName(message.one) + ")";
    }
    line += ": ";
    // A protected message has no text, so a placeholder replaces it.
    line += message.text ? JsonString(*message.text) : std::string("(protected, text not shown)");
    return line + "\n";
}

} // namespace

std::string JsonString(std::string_view text)
{
    std::string out = "\"";
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Read as unsigned so bytes from 0x80 up compare correctly against 0x7F and 0xE2.
        const auto byte = static_cast<unsigned char>(text[i]);
        switch (byte) {
        case '"':
            out += "\\\"";
            continue;
        case '\\':
            out += "\\\\";
            continue;
        case '\n':
            out += "\\n";
            continue;
        case '\r':
            out += "\\r";
            continue;
        case '\t':
            out += "\\t";
            continue;
        default:
            break;
        }
        // Line and paragraph separators end a line in JavaScript: escaped too.
        const bool separator = byte == 0xE2 && i + 2 < text.size() &&
                               static_cast<unsigned char>(text[i + 1]) == 0x80 &&
                               (static_cast<unsigned char>(text[i + 2]) == 0xA8 ||
                                static_cast<unsigned char>(text[i + 2]) == 0xA9);
        if (byte < 0x20 || byte == 0x7F || separator) {
            const unsigned value =
                separator ? (static_cast<unsigned char>(text[i + 2]) == 0xA8 ? 0x2028u : 0x2029u)
                          : byte;
            std::array<char, 8> escaped{};
            std::snprintf(escaped.data(), escaped.size(), "\\u%04X", value);
            out += escaped.data();
            // Skips the separator's two continuation bytes; the loop's increment passes the lead
            // byte.
            i += separator ? 2 : 0;
            continue;
        }
        // Every other byte, UTF-8 lead and continuation bytes included, is copied unchanged.
        out += static_cast<char>(byte);
    }
    return out + "\"";
}

std::string CodePointName(char32_t codePoint)
{
    // Sixteen chars fit "U+", up to eight hex digits of a 32-bit value, and the NUL; 0x41 gives
    // "U+0041".
    std::array<char, 16> name{};
    std::snprintf(name.data(), name.size(), "U+%04X", static_cast<unsigned>(codePoint));
    return name.data();
}

std::string ReportAsJson(const Report& report)
{
    std::string json = "{\"kinds\": {";
    // Every kind is listed, zero counts included, so a script always finds each key.
    for (const inspector::Kind kind : inspector::kAllKinds) {
        // A comma goes before each kind but the first.
        if (kind != inspector::kAllKinds.front()) {
            json += ", ";
        }
        json += JsonString(inspector::KindId(kind)) + ": " + std::to_string(report.Of(kind).count);
    }
    json += "}, \"messages\": [";
    for (std::size_t i = 0; i < report.messages.size(); ++i) {
        const inspector::HiddenMessage& message = report.messages[i];
        json += i == 0 ? "{" : ", {";
        json += "\"format\": " + JsonString(inspector::FormatId(message.format));
        // A protected message has JSON null as its text.
        json += ", \"text\": " + (message.text ? JsonString(*message.text) : std::string("null"));
        json += ", \"position\": " + std::to_string(message.index);
        if (message.format == inspector::Format::ZeroWidthBinary) {
            json += ", \"zero\": " + JsonString(CodePointName(message.zero));
            json += ", \"one\": " + JsonString(CodePointName(message.one));
        }
        json += "}";
    }
    json += "], \"sizes\": {";
    for (const SizeField& size : kSizeFields) {
        // The first row is found by address, so only later rows get a leading comma.
        if (&size != &kSizeFields.front()) {
            json += ", ";
        }
        json += JsonString(size.jsonName) + ": " + std::to_string(report.sizes.*size.field);
    }
    return json + "}}";
}

std::string ReportAsText(const Report& report)
{
    std::string text = "Invisible characters:\n";
    // The kind lines below skip zero counts, so without this line the section would be empty.
    if (report.HiddenCount() == 0) {
        text += "  none\n";
    }
    for (const inspector::Kind kind : inspector::kAllKinds) {
        const inspector::KindTally& tally = report.Of(kind);
        if (tally.count == 0) {
            continue;
        }
        // Kind ids are padded to 30 columns and counts to 8, then the first positions follow.
        text += "  " + Padded(inspector::KindId(kind), 30) +
                Padded(std::to_string(tally.count), 8) + "at ";
        for (std::size_t i = 0; i < tally.firstPositions.size(); ++i) {
            text += (i == 0 ? "" : ", ") + std::to_string(tally.firstPositions[i]);
        }
        // ", ..." marks a count larger than the positions listed; cmp_greater compares the signed
        // count with the unsigned size without conversion surprises.
        text += std::cmp_greater(tally.count, tally.firstPositions.size()) ? ", ...\n" : "\n";
    }
    text += "Hidden messages:\n";
    if (report.messages.empty()) {
        text += "  none\n";
    }
    for (const inspector::HiddenMessage& message : report.messages) {
        text += MessageLine(message);
    }
    text += "Sizes:\n";
    for (const SizeField& size : kSizeFields) {
        // Labels are padded to 20 columns, and a limit follows in parentheses where the row has
        // one.
        text += "  " + Padded(size.label, 20) + std::to_string(report.sizes.*size.field);
        text += size.limit.empty() ? "\n" : "  (" + std::string(size.limit) + ")\n";
    }
    return text;
}

} // namespace ombrelis::cli
