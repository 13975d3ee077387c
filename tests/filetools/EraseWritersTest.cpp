/*
 * Checks the overwrite writers and byte generators against a stream that records each write. The
 * block writers must split a count into 1024-byte writes with a short tail. The byte writers must
 * emit exactly max(count, 0) bytes. The random writers must consume the generator in stream order,
 * so that StreamBytes from the generator's start can predict them. The ChaCha tests check three
 * things: Fill calls of any size continue one keystream, Clone resumes at the current position,
 * and two kernel-keyed generators differ. A last test samples GetRandomByte for every byte value.
 */
#include "filetools/EraseWriters.h"

#include "EraseTestSupport.h"
#include "RowName.h"

#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace ombrelis::filetools {
namespace {

using testing::PredictableGenerator;
using testing::StreamBytes;

// Keeps every write handed to it, as a separate piece.
class RecordingStream final : public OverwriteStream
{
public:
    // Each call is kept as its own string. Sizes can then show how a count was split into writes,
    // and All can join the writes back into the stream's content.
    void Write(std::span<const std::uint8_t> bytes) override
    {
        writes.emplace_back(bytes.begin(), bytes.end());
    }

    // Lengths of the recorded writes in call order. An empty vector means Write was never called,
    // which is what the negative and empty rows expect.
    std::vector<std::size_t> Sizes() const
    {
        std::vector<std::size_t> sizes;
        for (const std::string& piece : writes) {
            sizes.push_back(piece.size());
        }
        return sizes;
    }
    std::string All() const
    {
        std::string all;
        for (const std::string& piece : writes) {
            all += piece;
        }
        return all;
    }

    std::vector<std::string> writes;
};

// One parameter row: the name RowName uses for the test, the count passed to the writer, and the
// write sizes the split must produce. For example, 1025 gives {1024, 1}, and 3072 gives three full
// blocks.
struct BlockRow
{
    const char* name;
    std::int64_t count;
    std::vector<std::size_t> writeSizes;
};

class BlockWriterTest : public ::testing::TestWithParam<BlockRow>
{
};

TEST_P(BlockWriterTest, PatternGoesOutInBlocksOf1024)
{
    RecordingStream stream;
    // The second check builds a string of 0x55 bytes as long as everything written. It also holds
    // for the rows that write nothing.
    WritePatternBS(stream, GetParam().count, 0x55);

    EXPECT_EQ(stream.Sizes(), GetParam().writeSizes);
    EXPECT_EQ(stream.All(), std::string(stream.All().size(), '\x55'));
}

TEST_P(BlockWriterTest, RandomBlocksAreDrawnAfreshInStreamOrder)
{
    RecordingStream stream;
    // Starting at 100 rather than 0 makes the expected bytes StreamBytes(100, n). A writer that
    // restarted the generator would then fail.
    PredictableGenerator generator(100);
    WriteRandomPatternBS(stream, GetParam().count, generator);

    EXPECT_EQ(stream.Sizes(), GetParam().writeSizes);
    const std::int64_t written = static_cast<std::int64_t>(stream.All().size());
    EXPECT_EQ(stream.All(), StreamBytes(100, written));
    // The generator must advance by exactly the bytes written, so no block is drawn twice or
    // skipped. For the 3072 row its position ends at 3172.
    EXPECT_EQ(generator.Position(), 100 + static_cast<std::uint64_t>(written));
}

INSTANTIATE_TEST_SUITE_P(Counts, BlockWriterTest,
                         ::testing::Values(BlockRow{"negative", -5, {}}, BlockRow{"empty", 0, {}},
                                           BlockRow{"one", 1, {1}},
                                           BlockRow{"under_a_block", 1023, {1023}},
                                           BlockRow{"one_block", 1024, {1024}},
                                           BlockRow{"block_and_one", 1025, {1024, 1}},
                                           BlockRow{"three_blocks", 3072, {1024, 1024, 1024}}),
                         RowName{});

struct CountRow
{
    const char* name;
    std::int64_t count;
};

class ByteWriterTest : public ::testing::TestWithParam<CountRow>
{
};

TEST_P(ByteWriterTest, PatternWritesExactlyCountCopies)
{
    RecordingStream stream;
    WritePattern(stream, GetParam().count, 0xFF);

    // A negative count writes nothing, so the expected length is clamped at zero. Both -1 and 0
    // expect an empty string.
    const auto expected = static_cast<std::size_t>(std::max<std::int64_t>(GetParam().count, 0));
    EXPECT_EQ(stream.All(), std::string(expected, '\xFF'));
}

TEST_P(ByteWriterTest, RandomPassCanBeRegeneratedFromItsRecord)
{
    RecordingStream stream;
    PredictableGenerator generator(7);
    // The returned record must describe the pass well enough to rebuild it. Count is the clamped
    // length, and Regenerate yields a generator at the position where the pass began.
    const RandomPassRecord record = WriteRandomPattern(stream, GetParam().count, generator);

    const std::int64_t count = std::max<std::int64_t>(GetParam().count, 0);
    EXPECT_EQ(stream.All(), StreamBytes(7, count));
    EXPECT_EQ(record.Count(), count);
    std::vector<std::uint8_t> again(static_cast<std::size_t>(count));
    // Filling a fresh buffer from the regenerated generator must reproduce the written bytes from
    // position 7. For the largest row that is 65539 bytes.
    record.Regenerate()->Fill(again);
    EXPECT_EQ(std::string(again.begin(), again.end()), stream.All());
}

// The last row is 64 * 1024 + 3 = 65539 bytes, just past a 64 KiB boundary.
INSTANTIATE_TEST_SUITE_P(Counts, ByteWriterTest,
                         ::testing::Values(CountRow{"negative", -1}, CountRow{"empty", 0},
                                           CountRow{"small", 5},
                                           CountRow{"over_a_chunk", 64 * 1024 + 3}),
                         RowName{});

TEST(ChaChaGeneratorTest, PiecesOfAnySizeContinueOneStream)
{
    // The same key and nonce give two generators over one keystream. The piece sizes
    // 1+62+64+65+3+805 sum to 1000. Their running totals 63, 127, 192 and 195 fall on both sides
    // of the 64-byte keystream block edges, so any carry-over between Fill calls is exercised.
    const ChaChaGenerator::Key key{1, 2, 3};
    const ChaChaGenerator::Nonce nonce{9};
    ChaChaGenerator whole(key, nonce);
    std::vector<std::uint8_t> expected(1000);
    whole.Fill(expected);

    ChaChaGenerator pieces(key, nonce);
    std::vector<std::uint8_t> got;
    for (const std::size_t size : {1, 62, 64, 65, 3, 805}) {
        std::vector<std::uint8_t> piece(size);
        pieces.Fill(piece);
        got.insert(got.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(got, expected);
}

TEST(ChaChaGeneratorTest, CloneYieldsTheSameBytesFromItsPosition)
{
    // Skipping 77 bytes first leaves the generator partway into a 64-byte block. Clone must
    // therefore carry the offset within the keystream, not only the key.
    ChaChaGenerator generator = ChaChaGenerator::FromKernel();
    std::vector<std::uint8_t> skipped(77);
    generator.Fill(skipped);
    const std::unique_ptr<ByteGenerator> clone = generator.Clone();

    std::vector<std::uint8_t> original(300);
    std::vector<std::uint8_t> copy(300);
    generator.Fill(original);
    clone->Fill(copy);
    EXPECT_EQ(copy, original);
}

TEST(ChaChaGeneratorTest, KernelKeysDiffer)
{
    // Each FromKernel call draws its own key, so the first 32 bytes of two generators are expected
    // to differ.
    ChaChaGenerator first = ChaChaGenerator::FromKernel();
    ChaChaGenerator second = ChaChaGenerator::FromKernel();
    std::vector<std::uint8_t> a(32);
    std::vector<std::uint8_t> b(32);
    first.Fill(a);
    second.Fill(b);
    EXPECT_NE(a, b);
}

TEST(GetRandomByteTest, CoversEveryValue)
{
    // 8192 draws miss one of 256 values with probability below 1e-12.
    std::set<int> seen;
    for (int draw = 0; draw < 8192; ++draw) {
        seen.insert(GetRandomByte());
    }
    EXPECT_EQ(seen.size(), 256U);
}

} // namespace
} // namespace ombrelis::filetools
