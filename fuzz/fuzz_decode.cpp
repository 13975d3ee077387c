// libFuzzer harness for the codec: every function on arbitrary bytes, the
// properties that callers rely on, and the round trip through a carrier.

#include "CodecTestSupport.h"
#include "codec/Codec.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

using namespace ombrelis::codec;

// Aborting makes libFuzzer record the input as a crash, and the message on stderr names the
// property that failed.
void Require(bool condition, const char* property)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", property);
        std::abort();
    }
}

// Feeds the streaming decoder the text split at `cut`, then Finish flushes whatever it still
// holds. A cut equal to the size leaves an empty second piece.
std::string DecodeInTwoPieces(std::string_view text, std::size_t cut)
{
    MessageDecoder decoder;
    std::string message;
    decoder.Append(text.substr(0, cut), message);
    decoder.Append(text.substr(cut), message);
    decoder.Finish(message);
    return message;
}

// Gives only the payload, without any cover, so it is compared with the carrier's tail after the
// cover.
std::string EncodeInTwoPieces(std::string_view message, std::size_t cut)
{
    PayloadEncoder encoder;
    std::string payload;
    encoder.Append(message.substr(0, cut), payload);
    encoder.Append(message.substr(cut), payload);
    encoder.Finish(payload);
    return payload;
}

void CheckArbitraryText(std::string_view text, std::size_t cut)
{
    const std::string message = DecodeMessage(text);
    Require(testing::IsValidUtf8(message), "decoded message is valid UTF-8");
    Require(DecodeInTwoPieces(text, cut) == message, "decoding in pieces matches");

    // When the text has no payload character, the start equals text.size(), which is what the next
    // two checks rely on.
    const std::size_t start = PayloadStart(text);
    Require(start <= text.size(), "payload start within text");
    Require(HasPayloadChars(text) == (start < text.size()), "detection agrees with start");
    Require(!HasPayloadChars(text.substr(0, start)), "nothing hidden before start");

    const std::string stripped = RemovePayloadChars(text);
    Require(!HasPayloadChars(stripped), "stripped text hides nothing");
    Require(stripped.size() <= text.size(), "stripping never grows");
    // Checked in code points as well as bytes, so that stripping cannot trade fewer bytes for more
    // characters.
    Require(CountCodePoints(stripped) <= CountCodePoints(text), "stripping never adds characters");
    if (start == text.size()) {
        Require(message.empty(), "no payload, no message");
        Require(stripped == text, "no payload, nothing stripped");
    }
}

// The fuzz input serves as the message, and the cover is the same bytes with their payload
// characters removed, so decoding can only find the appended payload.
void CheckRoundTrip(std::string_view message, std::size_t cut)
{
    const std::string cover = RemovePayloadChars(message);
    const std::string carrier = EncodeMessage(cover, message);
    Require(carrier.starts_with(cover), "carrier starts with the cover");
    Require(carrier.substr(cover.size()) == EncodeInTwoPieces(message, cut),
            "encoding in pieces matches");
    Require(RemovePayloadChars(carrier) == cover, "stripping a carrier gives its cover");

    const std::string decoded = DecodeMessage(carrier);
    Require(testing::IsValidUtf8(decoded), "round trip gives valid UTF-8");
    // Only valid UTF-8 input is compared with its expected decoding; other input only has to come
    // back as valid UTF-8.
    if (testing::IsValidUtf8(message)) {
        Require(decoded == testing::ExpectedDecoding(message), "round trip gives the message");
    }
    Require(DecodeMessage(carrier + "\n-- \nsignature") == decoded,
            "text after the payload changes nothing");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    // Modulo size + 1 gives cuts from 0 to size, both ends included. For example, size 10 with a
    // first byte of 200 gives 200 % 11 = 2.
    const std::size_t cut = size == 0 ? 0 : data[0] % (size + 1);
    CheckArbitraryText(text, cut);
    CheckRoundTrip(text, cut);
    // For example, 10 bytes give 30 / 4 = 7.
    Require(MaxHiddenMessageSize(static_cast<std::int64_t>(size)) ==
                static_cast<std::int64_t>(size * 3 / 4),
            "capacity is floor(3n / 4)");
    return 0;
}
