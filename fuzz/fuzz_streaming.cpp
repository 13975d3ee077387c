// Every streaming class against its one-shot function, on texts cut into
// pieces the way the command-line tool reads them. The second byte of the
// input may ask (one value in 256) for its text to be repeated past the tool's block size, so
// that block seams meet payload characters, base64 groups and "<LF>" tokens.

#include "FuzzSupport.h"
#include "codec/Codec.h"
#include "codec/Truncation.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

using namespace ombrelis::codec;
using ombrelis::fuzzing::CutIntoPieces;
using ombrelis::fuzzing::Require;

std::string Repeated(std::string_view text, std::size_t atLeast)
{
    std::string repeated;
    repeated.reserve(atLeast + text.size());
    while (repeated.size() < atLeast) {
        repeated.append(text);
    }
    return repeated;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 3) {
        return 0;
    }
    const std::uint32_t seed = data[0];
    // One value of 256, and none that payload characters or tokens start with.
    const bool pastBlock = data[1] == 'B';
    std::string_view text(reinterpret_cast<const char*>(data) + 2, size - 2);
    std::string repeated;
    std::size_t blockSize = 16;
    if (pastBlock) {
        repeated = Repeated(text, kTextBlockSize + data[1]);
        text = repeated;
        blockSize = kTextBlockSize;
    }
    const std::vector<std::string_view> pieces = CutIntoPieces(text, seed, blockSize);

    MessageDecoder decoder;
    MessageDecoder bytesDecoder(MessageDecoder::Output::PayloadBytes);
    TruncationDetector truncation;
    PayloadCleaner cleaner;
    CodePointCounter counter;
    MessageDetector detector;
    std::string message;
    std::string payloadBytes;
    std::string cleaned;
    bool revealedEarly = false;
    for (const std::string_view piece : pieces) {
        decoder.Append(piece, message);
        bytesDecoder.Append(piece, payloadBytes);
        truncation.Append(piece);
        cleaner.Append(piece, cleaned);
        counter.Append(piece);
        revealedEarly = detector.Append(piece) || revealedEarly;
    }
    decoder.Finish(message);
    bytesDecoder.Finish(payloadBytes);
    cleaner.Finish(cleaned);

    const std::string wholeMessage = DecodeMessage(text);
    Require(message == wholeMessage, "decoding in pieces matches");
    Require(payloadBytes == DecodePayloadBytes(text), "payload bytes in pieces match");
    Require(truncation.Finish() == PayloadLooksTruncated(text), "truncation in pieces matches");
    Require(cleaned == RemovePayloadChars(text), "cleaning in pieces matches");
    Require(counter.Finish() == CountCodePoints(text), "counting in pieces matches");
    Require(detector.Finish() == !wholeMessage.empty(), "detecting in pieces matches");
    Require(!revealedEarly || !wholeMessage.empty(), "an early answer is final");
    Require(cleaner.RemovedAny() == HasPayloadChars(text), "the cleaner tells what it removed");
    return 0;
}
