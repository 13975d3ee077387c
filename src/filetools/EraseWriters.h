#pragma once

// The pattern writers of the erase methods. They write at the stream's current
// position and advance it; they neither seek nor flush. A count of 0 or less
// writes nothing. Errors of the stream (std::system_error) and a cancellation
// (EraseCancelled) pass through them to the caller.

#include "filetools/ByteGenerator.h"

#include <cstdint>
#include <memory>
#include <span>

namespace ombrelis::filetools {

// Where the writers put their bytes.
class OverwriteStream
{
public:
    virtual ~OverwriteStream() = default;

    virtual void Write(std::span<const std::uint8_t> bytes) = 0;
};

// Thrown by a stream when the user asked to stop; the writers let it through.
struct EraseCancelled
{
};

// The size of the buffer of the block writers.
inline constexpr std::int64_t kPatternBlockSize = 1024;

// The bytes of one random pass, kept as the generator's state when the pass
// began rather than as a list: Regenerate() yields them again, in file order,
// in constant memory whatever the count.
class RandomPassRecord
{
public:
    RandomPassRecord() = default;
    RandomPassRecord(std::unique_ptr<ByteGenerator> start, std::int64_t count);

    std::int64_t Count() const { return m_count; }
    // A generator that yields the pass's bytes from the first one.
    std::unique_ptr<ByteGenerator> Regenerate() const;

private:
    std::unique_ptr<ByteGenerator> m_start;
    std::int64_t m_count = 0;
};

// `count` copies of `value`.
void WritePattern(OverwriteStream& stream, std::int64_t count, std::uint8_t value);

// `count` bytes drawn from `generator`, returned as a record of the pass.
RandomPassRecord WriteRandomPattern(OverwriteStream& stream, std::int64_t count,
                                    ByteGenerator& generator);

// `count` copies of `value`, handed to the stream in writes of 1024 bytes and a
// last, shorter one.
void WritePatternBS(OverwriteStream& stream, std::int64_t count, std::uint8_t value);

// `count` bytes drawn from `generator`, in writes of 1024 bytes and a last,
// shorter one; each block is drawn afresh just before its write.
void WriteRandomPatternBS(OverwriteStream& stream, std::int64_t count, ByteGenerator& generator);

// One draw in 0..255 from the process's shared generator (a ChaCha20 keystream
// keyed from the kernel); safe to call from any thread.
std::uint8_t GetRandomByte();

} // namespace ombrelis::filetools
