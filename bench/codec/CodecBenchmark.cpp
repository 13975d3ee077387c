/*
 * Times the codec on a fixed 64 MiB printable-ASCII message: whole-string encoding and decoding,
 * with and without line breaks, block-wise encoding and decoding through reused buffers, stripping
 * payload characters from a carrier, and counting code points. The inputs are built once in
 * function-local statics and shared by the benchmarks, and each benchmark builds what it needs
 * before its timed loop. Every benchmark reports bytes processed, so its rows compare as
 * throughput.
 */
#include "codec/Codec.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <random>
#include <string>

namespace {

// 64 << 20 = 67,108,864 bytes.
constexpr std::size_t kMessageBytes = std::size_t{64} << 20;

// Printable ASCII with a line break now and then, like a long plain-text message.
const std::string& Message()
{
    // Built on the first call and kept for the whole process; the fixed seed makes every run
    // encode the same bytes.
    static const std::string message = [] {
        std::mt19937 random(42);
        // Uniform over ' ' to '~', the 95 printable ASCII characters, so each char is one byte of
        // UTF-8.
        std::uniform_int_distribution<int> printable(' ', '~');
        std::string text(kMessageBytes, ' ');
        for (char& c : text) {
            c = static_cast<char>(printable(random));
        }
        return text;
    }();
    return message;
}

const std::string& MessageWithLines()
{
    static const std::string message = [] {
        // A copy, so the text Message() returns keeps no line breaks.
        std::string text = Message();
        // Overwrites indices 72, 145, 218 and so on, so the text becomes lines of 72 characters,
        // each ended by '\n'. The size stays 64 MiB, so throughput compares with Message().
        for (std::size_t i = 72; i < text.size(); i += 73) {
            text[i] = '\n';
        }
        return text;
    }();
    return message;
}

void BM_EncodeMessage(benchmark::State& state)
{
    const std::string& message = Message();
    for (auto _ : state) {
        // The cover is the same short constant in every encode benchmark, so the rows differ only
        // by the message.
        benchmark::DoNotOptimize(ombrelis::codec::EncodeMessage("Lorem ipsum", message));
    }
    // Throughput counts message bytes, not the bytes of the carrier produced.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * message.size()));
}

void BM_EncodeMessageWithLineBreaks(benchmark::State& state)
{
    const std::string& message = MessageWithLines();
    for (auto _ : state) {
        benchmark::DoNotOptimize(ombrelis::codec::EncodeMessage("Lorem ipsum", message));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * message.size()));
}

// Throughput counts the message bytes recovered, so both directions compare.
void DecodeBenchmark(benchmark::State& state, const std::string& message)
{
    // Encoded once before the loop, so only DecodeMessage is timed.
    const std::string carrier = ombrelis::codec::EncodeMessage("Lorem ipsum", message);
    for (auto _ : state) {
        benchmark::DoNotOptimize(ombrelis::codec::DecodeMessage(carrier));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * message.size()));
    // Shows how much larger the decoded input is than the message it yields.
    state.counters["carrier_MiB"] = static_cast<double>(carrier.size()) / (1 << 20);
}

void BM_DecodeMessage(benchmark::State& state)
{
    DecodeBenchmark(state, Message());
}

void BM_DecodeMessageWithLineBreaks(benchmark::State& state)
{
    DecodeBenchmark(state, MessageWithLines());
}

// The same work in blocks through reused buffers, as the command-line tool
// does: this measures the codec itself, without first-touch costs of a
// freshly allocated 341 MiB result.
void BM_PayloadEncoderInBlocks(benchmark::State& state)
{
    // 3 << 16 = 196,608 bytes, a multiple of 3. The 64 MiB message splits into 341 full blocks and
    // a last block of 65,536 bytes, which substr clamps.
    constexpr std::size_t kBlock = std::size_t{3} << 16;
    const std::string_view message = Message();
    std::string payload;
    for (auto _ : state) {
        // A fresh encoder each iteration, so no encoder state carries over from the previous pass.
        ombrelis::codec::PayloadEncoder encoder;
        for (std::size_t at = 0; at < message.size(); at += kBlock) {
            // Cleared, not recreated, so the string keeps its capacity and later blocks write into
            // memory already touched.
            payload.clear();
            encoder.Append(message.substr(at, kBlock), payload);
            benchmark::DoNotOptimize(payload.data());
        }
        // Finish appends to what the last block left in payload.
        encoder.Finish(payload);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * message.size()));
}

void BM_MessageDecoderInBlocks(benchmark::State& state)
{
    // 1 MiB blocks of the carrier, cut at byte offsets without regard to where characters start.
    constexpr std::size_t kBlock = std::size_t{1} << 20;
    const std::string carrier = ombrelis::codec::EncodeMessage("Lorem ipsum", Message());
    const std::string_view text = carrier;
    std::string message;
    for (auto _ : state) {
        ombrelis::codec::MessageDecoder decoder;
        for (std::size_t at = 0; at < text.size(); at += kBlock) {
            message.clear();
            decoder.Append(text.substr(at, kBlock), message);
            benchmark::DoNotOptimize(message.data());
        }
        decoder.Finish(message);
    }
    // Counts the message bytes recovered, not the carrier bytes read, so this row compares with
    // the encoder's.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * Message().size()));
}

void BM_RemoveInvisibleUnicode(benchmark::State& state)
{
    const std::string carrier = ombrelis::codec::EncodeMessage("Lorem ipsum", Message());
    for (auto _ : state) {
        benchmark::DoNotOptimize(ombrelis::codec::RemovePayloadChars(carrier));
    }
    // Unlike the decode benchmarks, throughput here counts the carrier bytes scanned.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * carrier.size()));
}

void BM_CountCodePoints(benchmark::State& state)
{
    const std::string& text = Message();
    for (auto _ : state) {
        // Every byte of the ASCII message is a whole code point, so the expected count equals the
        // size.
        benchmark::DoNotOptimize(ombrelis::codec::CountCodePoints(text));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}

BENCHMARK(BM_EncodeMessage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EncodeMessageWithLineBreaks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeMessage)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeMessageWithLineBreaks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PayloadEncoderInBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MessageDecoderInBlocks)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RemoveInvisibleUnicode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CountCodePoints)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
