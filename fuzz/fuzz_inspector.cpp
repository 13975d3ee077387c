// The inspector on arbitrary bytes: no crash; every message it reports is
// well-formed UTF-8 of at least two printable characters; any cut into pieces
// gives the same report; after cleaning every kind nothing hidden is left, and
// cleaning keeps well-formed text well-formed.

#include "FuzzSupport.h"
#include "codec/Codec.h"
#include "inspector/Inspector.h"
#include "inspector/Utf8.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace ombrelis::inspector;
using ombrelis::fuzzing::CutIntoPieces;
using ombrelis::fuzzing::Require;

// Cuts the text into pieces chosen by the seed (mostly 64 bytes, mixed with pieces of 0 to 7) and
// returns the streaming inspector's report, which is then compared field by field with the
// one-shot report.
Report InspectInPieces(std::string_view text, std::uint32_t seed)
{
    Inspector inspector;
    for (const std::string_view piece : CutIntoPieces(text, seed, 64)) {
        inspector.Append(piece);
    }
    return inspector.Finish();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Report report = Inspect(text);

    for (const HiddenMessage& message : report.messages) {
        // A protected message carries no text, so the text checks below apply only to the other
        // formats.
        if (message.format == Format::OmbrelisProtected) {
            Require(!message.text.has_value(), "a protected message shows no text");
            continue;
        }
        Require(message.text.has_value(), "a message has a text");
        Require(ombrelis::codec::IsWellFormedUtf8(*message.text), "a message is valid UTF-8");
        Require(HasPrintableCharacters(*message.text, 2), "a message has two printable characters");
        // The index is compared against the count of code points, not bytes, so it must fall
        // within the text's code points.
        Require(message.index >= 0 && message.index < report.sizes.codePoints,
                "a message starts inside the text");
    }
    Require(report.sizes.utf8Bytes == static_cast<std::int64_t>(size), "every byte is counted");
    Require(report.sizes.graphemes <= report.sizes.codePoints, "no more graphemes than characters");

    // The seed comes from the input itself, so the same input always reproduces the same cuts; an
    // empty input uses 0.
    const std::uint32_t seed = size > 0 ? data[0] : 0;
    const Report pieces = InspectInPieces(text, seed);
    Require(pieces.kinds == report.kinds, "pieces give the same kinds");
    Require(pieces.messages == report.messages, "pieces give the same messages");
    Require(pieces.sizes == report.sizes, "pieces give the same sizes");

    // Every kind is stripped, so re-inspecting the result must report no hidden characters at all.
    const std::string cleaned = StripInvisible(text, AllKindsSet());
    Require(Inspect(cleaned).HiddenCount() == 0, "cleaning every kind leaves nothing hidden");
    // Only input that was already well-formed is required to stay well-formed.
    if (ombrelis::codec::IsWellFormedUtf8(text)) {
        Require(ombrelis::codec::IsWellFormedUtf8(cleaned), "cleaning keeps valid UTF-8 valid");
    }
    return 0;
}
