// Cleaning and detection on arbitrary bytes: cleaning leaves no payload
// character, removes exactly the payload characters of a valid UTF-8 text,
// and changes nothing the second time; detection answers yes exactly when
// decoding reveals a message.

#include "CodecTestSupport.h"
#include "FuzzSupport.h"
#include "codec/Codec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace {

using namespace ombrelis::codec;
using ombrelis::fuzzing::Require;

bool IsPayloadCodePoint(char32_t codePoint)
{
    return codePoint >= kFirstPayloadCodePoint && codePoint <= kLastPayloadCodePoint;
}

// The code points of a valid UTF-8 text, payload characters left out.
std::string WithoutPayloadCodePoints(std::string_view text)
{
    std::string kept;
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<unsigned char>(text[at]);
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        char32_t codePoint = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t i = 1; i < length; ++i) {
            codePoint = codePoint << 6 | (static_cast<unsigned char>(text[at + i]) & 0x3F);
        }
        if (!IsPayloadCodePoint(codePoint)) {
            kept.append(text.substr(at, length));
        }
        at += length;
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const std::string cleaned = RemovePayloadChars(text);
    Require(!HasPayloadChars(cleaned), "cleaning leaves no payload character");
    Require(RemovePayloadChars(cleaned) == cleaned, "cleaning twice changes nothing");
    Require(cleaned.size() <= text.size(), "cleaning never grows");
    Require((cleaned == text) == !HasPayloadChars(text), "cleaning changes only what hides");
    if (testing::IsValidUtf8(text)) {
        Require(cleaned == WithoutPayloadCodePoints(text), "exactly the payload characters go");
    }

    PayloadCleaner cleaner;
    std::string streamed;
    cleaner.Append(text, streamed);
    cleaner.Finish(streamed);
    Require(cleaner.RemovedAny() == HasPayloadChars(text), "the cleaner tells what it removed");

    const std::string message = DecodeMessage(text);
    Require(RevealsMessage(text) == !message.empty(), "detection agrees with decoding");
    Require(!message.empty() || !HasPayloadChars(text) || PayloadStart(text) < text.size(),
            "a message needs a payload");
    Require(DecodeMessage(cleaned).empty(), "a cleaned text hides no message");
    return 0;
}
