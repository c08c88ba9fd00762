#include "platform/Random.h"

#include <bit>
#include <chrono>
#include <cmath>

namespace platform {

UniformSource::~UniformSource() = default;

UniformSource* SetUniformSource(UniformSource* source) {
    detail::UniformBlock& b = detail::g_uniforms;
    UniformSource* previous = b.source;
    if (source != nullptr && previous == nullptr) {
        b.parkedNext = b.next;
        b.next = detail::UniformBlock::kSize;
    } else if (source == nullptr && previous != nullptr) {
        b.next = b.parkedNext;
    }
    b.source = source;
    return previous;
}

float detail::RefillUniforms() {
    UniformBlock& b = g_uniforms;
    if (b.source != nullptr) return b.source->Next();
    for (float& u : b.u) u = g_generator.NextFloat();
    b.next = 1;
    return b.u[0];
}

namespace {
// A new seed discards the uniforms made from the old one.
void DropBlock() {
    detail::g_uniforms.parkedNext = detail::UniformBlock::kSize;
    if (detail::g_uniforms.source == nullptr) detail::g_uniforms.next = detail::UniformBlock::kSize;
}
}  // namespace

void RandomizeSeed(uint32_t seed) {
    detail::g_generator.Seed(seed);
    DropBlock();
}

void RandomizeValue(double seed) {
    if (std::isfinite(seed) && seed >= 0 && seed <= 4294967295.0 && seed == std::floor(seed)) {
        RandomizeSeed(static_cast<uint32_t>(seed));
        return;
    }
    // Not a 32-bit whole number: its bit pattern (NaN made one pattern) is the 64-bit seed. For
    // every such value other than a tiny subnormal the pattern is 2^32 or more, so these seeds
    // never coincide with the whole-number ones.
    const uint64_t bits = std::isnan(seed) ? 0x7ff8000000000000ULL : std::bit_cast<uint64_t>(seed);
    detail::g_generator.Seed(bits);
    DropBlock();
}

void RandomizeClock() {
    using namespace std::chrono;
    const auto wall = static_cast<uint64_t>(
        duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count());
    const auto steady = static_cast<uint64_t>(
        duration_cast<nanoseconds>(steady_clock::now().time_since_epoch()).count());
    detail::g_generator.Seed(wall ^ (steady * 0x9e3779b97f4a7c15ULL));
    DropBlock();
}

}  // namespace platform
