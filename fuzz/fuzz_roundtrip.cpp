// Any message hidden in any cover comes back normalised: its line endings as
// line feeds, its invalid bytes as U+FFFD. The input splits into a cover and a
// message at a point its first byte chooses; the message is also encoded in
// pieces, and hidden again after the cover's old payload has been stripped.

#include "CodecTestSupport.h"
#include "FuzzSupport.h"
#include "codec/Codec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace ombrelis::codec;
using ombrelis::fuzzing::CutIntoPieces;
using ombrelis::fuzzing::Require;

std::string EncodeInPieces(std::string_view message, std::uint32_t seed)
{
    PayloadEncoder encoder;
    std::string payload;
    for (const std::string_view piece : CutIntoPieces(message, seed, 64)) {
        encoder.Append(piece, payload);
    }
    encoder.Finish(payload);
    return payload;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = data[0] % (input.size() + 1);
    const std::string_view rawCover = input.substr(0, split);
    const std::string_view message = input.substr(split);

    // A cover without payload characters, as the command-line tool's --replace makes it.
    const std::string cover = RemovePayloadChars(rawCover);
    const std::string carrier = EncodeMessage(cover, message);
    Require(carrier.substr(0, cover.size()) == cover, "the carrier starts with the cover");
    Require(carrier.substr(cover.size()) == EncodeInPieces(message, data[0]),
            "encoding in pieces matches");
    Require(RemovePayloadChars(carrier) == cover, "cleaning a carrier gives its cover");

    const std::string decoded = DecodeMessage(carrier);
    Require(testing::IsValidUtf8(decoded), "the message comes back as valid UTF-8");
    if (testing::IsValidUtf8(message)) {
        Require(decoded == testing::ExpectedDecoding(message), "the message comes back");
    }
    Require(decoded.empty() == message.empty(), "only the empty message hides nothing");
    Require(RevealsMessage(carrier) == !message.empty(), "detection agrees with decoding");
    Require(DecodeMessage(carrier + "\r\n-- \nsignature") == decoded,
            "text after the payload changes nothing");
    Require(DecodeMessage(EncodeMessage(rawCover, "")) == DecodeMessage(rawCover),
            "the empty message adds nothing");
    return 0;
}
