#pragma once

// Reads the plain text of an RTF document: the characters a word processor
// shows in the body, without formatting, font tables, pictures, field codes,
// headers, footers or notes. Paragraph and line breaks become '\n', tabs and
// table cells '\t', and a table row ends its line.
//
// The reader is a single loop over the bytes with its group stack on the heap
// and a bounded depth, so hostile documents (unbalanced or truncated groups,
// deep nesting, lengths past the end, huge numbers) cost time and memory in
// proportion to their size and never crash it.

#include <string>
#include <string_view>

namespace ombrelis::sources {

enum class RtfProblem
{
    None,
    // The bytes do not start with "{\rtf": not an RTF document at all.
    NotRtf,
    // The document ends before its outer group closes; the text is what was
    // read up to that point.
    Truncated,
};

struct RtfText
{
    // UTF-8.
    std::string text;
    RtfProblem problem = RtfProblem::None;

    // Whether the bytes were an RTF document, whole or cut short.
    bool IsRtf() const { return problem != RtfProblem::NotRtf; }
};

// The plain text of `document`, whose bytes are taken as they are in the file.
// Nothing after the group that closes the document is read.
RtfText ReadRtfText(std::string_view document);

} // namespace ombrelis::sources
