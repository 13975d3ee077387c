/*
 * Measures Seal on a short message, once at kDefaultCosts and over a grid of Costs pairs, always
 * with the same passphrase. Iteration counts are fixed low in the registrations below.
 */
#include "protection/ProtectedPayload.h"
#include "protection/SecretBytes.h"

#include <benchmark/benchmark.h>
#include <cstdint>
#include <string>

namespace {

using ombrelis::protection::Costs;
using ombrelis::protection::SecretBytes;

// Sealing a short message costs one Argon2id derivation; the cipher and the
// hashes are negligible beside it, and opening costs the same.
void BM_SealAtCosts(benchmark::State& state)
{
    // The two arguments fill Costs in order, each narrowed to uint8_t: Args({3, 17}) gives
    // Costs{3, 17}.
    const Costs costs{static_cast<std::uint8_t>(state.range(0)),
                      static_cast<std::uint8_t>(state.range(1))};
    const SecretBytes passphrase = SecretBytes::CopyOf("une phrase secrète assez longue");
    for (auto _ : state) {
        benchmark::DoNotOptimize(ombrelis::protection::Seal("message", passphrase, costs));
    }
    // Labels each row with the memory cost in MiB, MemoryBytes() shifted right by 20.
    state.SetLabel(std::to_string(costs.MemoryBytes() >> 20) + " MiB");
}

void BM_SealAtDefaultCosts(benchmark::State& state)
{
    const SecretBytes passphrase = SecretBytes::CopyOf("une phrase secrète assez longue");
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            ombrelis::protection::Seal("message", passphrase, ombrelis::protection::kDefaultCosts));
    }
}

// Fixed iteration counts keep the run short; the framework does not grow them.
BENCHMARK(BM_SealAtDefaultCosts)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_SealAtCosts)
    ->Args({2, 16})
    ->Args({3, 16})
    ->Args({4, 16})
    ->Args({2, 17})
    ->Args({3, 17})
    ->Args({1, 18})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace

BENCHMARK_MAIN();
