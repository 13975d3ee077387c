/*
 * Writes the erase passes, either fixed bytes or generator bytes, cut into chunks. A random pass
 * clones the generator before its first draw and returns that clone with the count, so the same
 * bytes can be produced again later to read the pass back. GetRandomByte draws single bytes from
 * one process-wide ChaCha20 generator under a mutex.
 */
#include "filetools/EraseWriters.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <utility>

namespace ombrelis::filetools {
namespace {

// The byte writers hand the stream chunks of this size: the bytes are the same
// as one write per byte, without a call per byte.
constexpr std::int64_t kChunkSize = 64 * 1024;

std::size_t ChunkOf(std::int64_t remaining, std::int64_t limit)
{
    // Callers pass only a positive remaining, so the result lies between 1 and limit and fits
    // size_t.
    return static_cast<std::size_t>(std::min(remaining, limit));
}

} // namespace

RandomPassRecord::RandomPassRecord(std::unique_ptr<ByteGenerator> start, std::int64_t count)
    : m_start(std::move(start)), m_count(std::max<std::int64_t>(count, 0))
{
}

std::unique_ptr<ByteGenerator> RandomPassRecord::Regenerate() const
{
    // A default-constructed record has no generator and yields null.
    return m_start ? m_start->Clone() : nullptr;
}

void WritePattern(OverwriteStream& stream, std::int64_t count, std::uint8_t value)
{
    std::array<std::uint8_t, kChunkSize> chunk;
    chunk.fill(value);
    for (std::int64_t remaining = count; remaining > 0;) {
        const std::size_t size = ChunkOf(remaining, kChunkSize);
        stream.Write(std::span(chunk).first(size));
        remaining -= static_cast<std::int64_t>(size);
    }
}

RandomPassRecord WriteRandomPattern(OverwriteStream& stream, std::int64_t count,
                                    ByteGenerator& generator)
{
    // The clone is taken before any draw, so the record starts at the pass's first byte.
    // Regenerate() then gives exactly what Fill handed the stream below.
    RandomPassRecord record(generator.Clone(), count);
    std::array<std::uint8_t, kChunkSize> chunk;
    for (std::int64_t remaining = count; remaining > 0;) {
        const std::span<std::uint8_t> part = std::span(chunk).first(ChunkOf(remaining, kChunkSize));
        generator.Fill(part);
        stream.Write(part);
        remaining -= static_cast<std::int64_t>(part.size());
    }
    return record;
}

void WritePatternBS(OverwriteStream& stream, std::int64_t count, std::uint8_t value)
{
    std::array<std::uint8_t, kPatternBlockSize> buffer;
    buffer.fill(value);
    for (std::int64_t n = count; n > 0;) {
        // Example: a count of 2500 gives writes of 1024, 1024 and 452 bytes.
        const std::size_t size = ChunkOf(n, kPatternBlockSize);
        stream.Write(std::span(buffer).first(size));
        n -= static_cast<std::int64_t>(size);
    }
}

void WriteRandomPatternBS(OverwriteStream& stream, std::int64_t count, ByteGenerator& generator)
{
    std::array<std::uint8_t, kPatternBlockSize> buffer;
    for (std::int64_t n = count; n > 0;) {
        const std::span<std::uint8_t> part = std::span(buffer).first(ChunkOf(n, kPatternBlockSize));
        generator.Fill(part);
        stream.Write(part);
        n -= static_cast<std::int64_t>(part.size());
    }
}

std::uint8_t GetRandomByte()
{
    static std::mutex guard;
    // Keyed from the kernel on the first call only, and initialised thread-safely as any
    // function-local static; a seeding failure throws out of that call.
    static ChaChaGenerator shared = ChaChaGenerator::FromKernel();
    std::uint8_t byte = 0;
    const std::scoped_lock lock(guard);
    shared.Fill(std::span(&byte, 1));
    return byte;
}

} // namespace ombrelis::filetools
