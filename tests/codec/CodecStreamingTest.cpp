#include "CodecTestSupport.h"
#include "RowName.h"
#include "codec/Codec.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace ombrelis::codec {
namespace {

using testing::ExpectedDecoding;
using testing::Payload;
using testing::Utf8;

std::vector<std::string_view> CutEvery(std::string_view text, std::size_t pieceSize)
{
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < text.size(); at += pieceSize) {
        pieces.push_back(text.substr(at, pieceSize));
    }
    return pieces;
}

std::vector<std::string_view> CutRandomly(std::string_view text, std::mt19937& random)
{
    std::uniform_int_distribution<std::size_t> size(0, 9);
    std::vector<std::string_view> pieces;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = size(random); // empty pieces included on purpose
        pieces.push_back(text.substr(at, length));
        at += length;
    }
    return pieces;
}

std::string DecodeInPieces(const std::vector<std::string_view>& pieces,
                           MessageDecoder::Output output = MessageDecoder::Output::MessageText)
{
    MessageDecoder decoder(output);
    std::string message;
    for (const std::string_view piece : pieces) {
        decoder.Append(piece, message);
    }
    decoder.Finish(message);
    return message;
}

std::string EncodeInPieces(const std::vector<std::string_view>& pieces)
{
    PayloadEncoder encoder;
    std::string payload;
    for (const std::string_view piece : pieces) {
        encoder.Append(piece, payload);
    }
    encoder.Finish(payload);
    return payload;
}

// Texts whose decoding needs state carried from one piece to the next.
struct StreamRow
{
    std::string name;
    std::string text;
    std::string expectedMessage;
};

const std::vector<StreamRow>& StreamRows()
{
    static const std::vector<StreamRow> rows{
        {"WorkedExample", "Lorem ipsum" + Payload("YWJj"), "abc"},
        {"TokensAndAccents", "x" + Payload("w6k8TEY+8J+YgDxMRj4="), "\xC3\xA9\n\xF0\x9F\x98\x80\n"},
        {"TokenNotCompleted", Payload("PExGYQ=="), "<LFa"},
        {"InvalidBytes", Payload("YfGAgOGAwmKAY4C/ZA=="),
         "a" + testing::kReplacement + testing::kReplacement + testing::kReplacement + "b" +
             testing::kReplacement + "c" + testing::kReplacement + testing::kReplacement + "d"},
        {"CutUtf8AtEndOfMessage", Payload("4oI="), testing::kReplacement},
        {"JunkInsideRun", Payload("YW") + "\xF3\xA0\x84" + Utf8(0xE01EF) + "\xF3" + Payload("Jj"),
         "abc"},
        {"PaddingEndsData", Payload("YQ==YWJj") + "\n", "a"},
        {"CoverWithLeadBytes", "\xF3\xA0\x85\xF3\xA0" + Payload("YWJj"), "abc"},
        {"NoPayload", "Lorem ipsum \xF3\xA0\x85", ""},
    };
    return rows;
}

class MessageDecoderPieceSizeTest : public ::testing::TestWithParam<std::size_t>
{
};

TEST_P(MessageDecoderPieceSizeTest, PiecesDecodeLikeTheWholeText)
{
    for (const StreamRow& row : StreamRows()) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(DecodeInPieces(CutEvery(row.text, GetParam())), row.expectedMessage);
        EXPECT_EQ(DecodeMessage(row.text), row.expectedMessage);
    }
}

INSTANTIATE_TEST_SUITE_P(PieceSizes, MessageDecoderPieceSizeTest,
                         ::testing::Values(1, 2, 3, 4, 5, 7, 15, 16, 17, 31, 1000),
                         [](const ::testing::TestParamInfo<std::size_t>& size) {
                             return "Every" + std::to_string(size.param) + "Bytes";
                         });

TEST(MessageDecoderStreaming, RandomCutsOfRandomCarriersMatchWholeDecoding)
{
    constexpr std::array<std::string_view, 8> kPieces{
        "a", "\r\n", "<LF>", "\xC3\xA9", "\xF0\x9F\x98\x80", "\r", "<", "\xE2\x82\xAC"};
    std::mt19937 random(99);
    std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 30);
    for (int iteration = 0; iteration < 1000; ++iteration) {
        std::string message;
        for (std::size_t count = length(random); count > 0; --count) {
            message += kPieces[pick(random)];
        }
        const std::string carrier = EncodeMessage("Lorem", message) + "\n-- \nsignature";

        ASSERT_EQ(DecodeInPieces(CutRandomly(carrier, random)), ExpectedDecoding(message))
            << "iteration " << iteration;
    }
}

TEST(MessageDecoderStreaming, RandomCutsOfArbitraryBytesMatchWholeDecoding)
{
    constexpr std::array<unsigned char, 10> kBytes{0xF3, 0xA0, 0x84, 0x85, 0x87,
                                                   0x80, 0xBF, 0xAF, '<',  'L'};
    std::mt19937 random(100);
    std::uniform_int_distribution<std::size_t> pick(0, kBytes.size() - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> length(0, 80);
    for (int iteration = 0; iteration < 3000; ++iteration) {
        std::string text;
        for (std::size_t count = length(random); count > 0; --count) {
            text += static_cast<char>(count % 3 == 0 ? anyByte(random) : kBytes[pick(random)]);
        }
        if (iteration % 2 == 0) {
            text += Payload("PExGw6k8TEY+4oKsPEw=");
        }

        ASSERT_EQ(DecodeInPieces(CutRandomly(text, random)), DecodeMessage(text))
            << "iteration " << iteration;
    }
}

TEST(MessageDecoderStreaming, PayloadBytesInPiecesMatchDecodePayloadBytes)
{
    constexpr std::array<unsigned char, 10> kBytes{0xF3, 0xA0, 0x84, 0x85, 0x87,
                                                   0x80, 0xBF, 0xAF, '<',  'L'};
    std::mt19937 random(101);
    std::uniform_int_distribution<std::size_t> pick(0, kBytes.size() - 1);
    std::uniform_int_distribution<int> anyByte(0, 255);
    std::uniform_int_distribution<std::size_t> length(0, 80);
    for (int iteration = 0; iteration < 3000; ++iteration) {
        std::string text;
        for (std::size_t count = length(random); count > 0; --count) {
            text += static_cast<char>(count % 3 == 0 ? anyByte(random) : kBytes[pick(random)]);
        }
        if (iteration % 2 == 0) {
            // FF 3C 4C 46 3E C3 A9: a byte no UTF-8 text holds, a token, a cut character.
            text += Payload("/zxMRj7DqQ") + "\n";
        }

        ASSERT_EQ(DecodeInPieces(CutRandomly(text, random), MessageDecoder::Output::PayloadBytes),
                  DecodePayloadBytes(text))
            << "iteration " << iteration;
    }
}

TEST(MessageDecoderStreaming, PayloadBytesDecoderKeepsItsOutputAfterFinish)
{
    MessageDecoder decoder(MessageDecoder::Output::PayloadBytes);
    std::string first;
    decoder.Append(Payload("/zxMRj4="), first);
    decoder.Finish(first);
    std::string second;
    decoder.Append(Payload("w6"), second);
    decoder.Finish(second);

    EXPECT_EQ(first, "\xFF<LF>");
    EXPECT_EQ(second, "\xC3");
}

TEST(MessageDecoderStreaming, DecoderIsReusableAfterFinish)
{
    MessageDecoder decoder;
    std::string first;
    decoder.Append(Payload("YQ=="), first);
    decoder.Finish(first);
    std::string second;
    decoder.Append(Payload("YWJj"), second);
    decoder.Finish(second);

    EXPECT_EQ(first, "a");
    EXPECT_EQ(second, "abc");
}

struct EncodePiecesRow
{
    std::string name;
    std::vector<std::string_view> pieces;
    std::string expectedPayload;

    friend void PrintTo(const EncodePiecesRow& row, std::ostream* out) { *out << row.name; }
};

class PayloadEncoderTest : public ::testing::TestWithParam<EncodePiecesRow>
{
};

TEST_P(PayloadEncoderTest, PiecesEncodeLikeTheWholeMessage)
{
    EXPECT_EQ(EncodeInPieces(GetParam().pieces), GetParam().expectedPayload);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PayloadEncoderTest,
    ::testing::Values(
        EncodePiecesRow{"GroupCutAcrossPieces", {"a", "b", "", "c"}, Payload("YWJj")},
        EncodePiecesRow{"CrLfCutAcrossPieces", {"a\r", "\nb"}, Payload("YTxMRj5i")},
        EncodePiecesRow{"CrLfCutByEmptyPiece", {"a\r", "", "\nb"}, Payload("YTxMRj5i")},
        EncodePiecesRow{"CrThenOtherPiece", {"a\r", "b"}, Payload("YTxMRj5i")},
        EncodePiecesRow{"LfThenCrAcrossPieces", {"a\n", "\rb"}, Payload("YTxMRj48TEY+Yg==")},
        EncodePiecesRow{"CharacterCutAcrossPieces", {"\xC3", "\xA9"}, Payload("w6k=")},
        EncodePiecesRow{"NothingAtAll", {}, ""}),
    [](const ::testing::TestParamInfo<EncodePiecesRow>& row) { return row.param.name; });

TEST(PayloadEncoderStreaming, RandomCutsMatchWholeEncoding)
{
    constexpr std::array<std::string_view, 7> kPieces{
        "a", "\r\n", "\r", "\n", "\xC3\xA9", "<LF>", "\xF0\x9F\x98\x80"};
    std::mt19937 random(101);
    std::uniform_int_distribution<std::size_t> pick(0, kPieces.size() - 1);
    std::uniform_int_distribution<std::size_t> length(0, 30);
    for (int iteration = 0; iteration < 1000; ++iteration) {
        std::string message;
        for (std::size_t count = length(random); count > 0; --count) {
            message += kPieces[pick(random)];
        }

        ASSERT_EQ(EncodeInPieces(CutRandomly(message, random)), EncodeMessage("", message))
            << "iteration " << iteration;
    }
}

} // namespace
} // namespace ombrelis::codec

namespace ombrelis::codec {
namespace {

// ---- Cleaning, counting and detecting in pieces ------------------------------------

struct PieceRow
{
    std::string name;
    std::string text;
    std::string expectedCleaned;
    std::int64_t expectedCount;
    bool expectedReveals;

    friend void PrintTo(const PieceRow& row, std::ostream* out) { *out << row.name; }
};

class StreamingPiecesTest : public ::testing::TestWithParam<PieceRow>
{
};

TEST_P(StreamingPiecesTest, EveryCutGivesTheWholeTextAnswer)
{
    const PieceRow& row = GetParam();
    ASSERT_EQ(RemovePayloadChars(row.text), row.expectedCleaned);
    ASSERT_EQ(CountCodePoints(row.text), row.expectedCount);
    ASSERT_EQ(RevealsMessage(row.text), row.expectedReveals);
    for (std::size_t pieceSize = 1; pieceSize <= 9; ++pieceSize) {
        PayloadCleaner cleaner;
        CodePointCounter counter;
        MessageDetector detector;
        std::string cleaned;
        for (const std::string_view piece : CutEvery(row.text, pieceSize)) {
            cleaner.Append(piece, cleaned);
            counter.Append(piece);
            detector.Append(piece);
        }
        cleaner.Finish(cleaned);
        EXPECT_EQ(cleaned, row.expectedCleaned) << "pieces of " << pieceSize;
        EXPECT_EQ(counter.Finish(), row.expectedCount) << "pieces of " << pieceSize;
        EXPECT_EQ(detector.Finish(), row.expectedReveals) << "pieces of " << pieceSize;
        EXPECT_EQ(cleaner.RemovedAny(), row.text != row.expectedCleaned);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StreamingPiecesTest,
    ::testing::Values(
        PieceRow{"WorkedExample", "Lorem ipsum" + Payload("YWJj"), "Lorem ipsum", 15, true},
        PieceRow{"NothingHidden", "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80",
                 "\xC3\xA9t\xC3\xA9 \xF0\x9F\x98\x80", 5, false},
        PieceRow{"LonePayloadCharacter", "a" + Payload("Q") + "b", "ab", 3, false},
        PieceRow{"InvalidDigitsOnly", "a" + Utf8(0xE0100) + Utf8(0xE01EF), "a", 3, false},
        PieceRow{"TokenAlone", Payload("PExGPg=="), "", 8, true},
        PieceRow{"SeamThatWouldFormPayload", "a\xF3\xA0" + Payload("A") + "\x84\x80z", "az", 7,
                 false},
        PieceRow{"NestedSeams",
                 "\xF3\xA0\x84" + std::string("\xF3") + Payload("A") + "\xA0\x84\x80\x80", "", 9,
                 false},
        PieceRow{"CutSequenceAtEnd", "a\xF0\x9F\x98", "a\xF0\x9F\x98", 4, false}),
    RowName{});

TEST(PayloadCleanerStreaming, LongChainOfUnfinishedCharactersKeepsMemoryBounded)
{
    // Hostile bytes: unfinished payload characters nested ever deeper.
    std::string text;
    for (int i = 0; i < 10'000; ++i) {
        text += "\xF3\xA0\x84";
    }
    PayloadCleaner cleaner;
    std::string cleaned;
    for (const std::string_view piece : CutEvery(text, 7)) {
        const std::size_t before = cleaned.size();
        cleaner.Append(piece, cleaned);
        static_cast<void>(before);
    }
    // Everything but the last kMaxHeldBytes bytes went out before the end.
    const std::size_t beforeFinish = cleaned.size();
    cleaner.Finish(cleaned);
    EXPECT_LE(cleaned.size() - beforeFinish, PayloadCleaner::kMaxHeldBytes + 3);
    EXPECT_EQ(cleaned, RemovePayloadChars(text));
    EXPECT_FALSE(HasPayloadChars(cleaned));
}

} // namespace
} // namespace ombrelis::codec
