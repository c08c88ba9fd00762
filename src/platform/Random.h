#pragma once

// The uniform pseudo-random generator of the simulations.
//
// Algorithm: xoshiro128** 1.1 (D. Blackman and S. Vigna, "Scrambled linear pseudorandom number
// generators", ACM TOMS 47(4), 2021; reference code at prng.di.unimi.it): 128 bits of state,
// period 2^128 - 1, 32-bit outputs that pass BigCrush. Rnd() takes the upper 24 bits of an output
// and scales them by 2^-24, so every uniform is k / 2^24 for a whole k in [0, 2^24): a Single in
// [0, 1) with all 24 bits of its significand random, never 1.
//
// Seeding: a seed s (64 bits) is expanded into the state by two outputs a, b of SplitMix64
// (Vigna's seeding generator, the one the xoshiro authors recommend) started at s:
// state = (low32(a), high32(a), low32(b), high32(b)). Both algorithms use only 32- and 64-bit
// unsigned arithmetic, so a seed gives the same sequence on every machine and compiler.
//
// Rnd() is inline and cheap: the hot loops of the simulations draw hundreds of millions of
// uniforms. Tests can replace the source with SetUniformSource and script the uniforms.

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

// SplitMix64: the seeding generator.
class SplitMix64 {
  public:
    constexpr explicit SplitMix64(uint64_t seed) : x_(seed) {}
    constexpr uint64_t Next() {
        uint64_t z = (x_ += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

  private:
    uint64_t x_;
};

class Xoshiro128StarStar {
  public:
    constexpr explicit Xoshiro128StarStar(uint64_t seed = 0) { Seed(seed); }
    constexpr Xoshiro128StarStar(uint32_t s0, uint32_t s1, uint32_t s2, uint32_t s3)
        : s_{s0, s1, s2, s3} {
        if ((s0 | s1 | s2 | s3) == 0) s_[0] = 1;  // the all-zero state is a fixed point
    }

    constexpr void Seed(uint64_t seed) {
        SplitMix64 sm(seed);
        const uint64_t a = sm.Next(), b = sm.Next();
        s_[0] = static_cast<uint32_t>(a);
        s_[1] = static_cast<uint32_t>(a >> 32);
        s_[2] = static_cast<uint32_t>(b);
        s_[3] = static_cast<uint32_t>(b >> 32);
        if ((s_[0] | s_[1] | s_[2] | s_[3]) == 0) s_[0] = 1;
    }

    constexpr uint32_t Next() {
        const uint32_t result = Rotl(s_[1] * 5u, 7) * 9u;
        const uint32_t t = s_[1] << 9;
        s_[2] ^= s_[0];
        s_[3] ^= s_[1];
        s_[1] ^= s_[2];
        s_[0] ^= s_[3];
        s_[2] ^= t;
        s_[3] = Rotl(s_[3], 11);
        return result;
    }

    // The next uniform k / 2^24 from the upper 24 bits of an output.
    constexpr float NextFloat() { return static_cast<float>(Next() >> 8) * 0x1p-24f; }

    constexpr uint32_t State(int i) const { return s_[i]; }

  private:
    static constexpr uint32_t Rotl(uint32_t x, int k) { return (x << k) | (x >> (32 - k)); }
    uint32_t s_[4]{};
};

// A replacement source of uniforms (tests; any value it returns is passed on as it is).
struct UniformSource {
    virtual float Next() = 0;
    virtual ~UniformSource();
};

namespace detail {
// The program's one generator, seeded with 0 until the first Randomize.
inline Xoshiro128StarStar g_generator{0};
// Uniforms are made in blocks, so that the inline path of Rnd() is a load and a compare; the
// block holds consecutive outputs, so the sequence is the generator's own. While a replacement
// source is installed the block stands empty (next = kSize) and its unused rest is parked in
// parkedNext.
struct UniformBlock {
    static constexpr int kSize = 64;
    float u[kSize];
    int next = kSize;
    int parkedNext = kSize;
    UniformSource* source = nullptr;
};
inline UniformBlock g_uniforms;
float RefillUniforms();  // next uniform when the block is used up or a source is installed
}  // namespace detail

// The next uniform in [0, 1).
inline float Rnd() {
    detail::UniformBlock& b = detail::g_uniforms;
    if (b.next < detail::UniformBlock::kSize) [[likely]]
        return b.u[b.next++];
    return detail::RefillUniforms();
}

// Installs a replacement source; nullptr brings back the built-in generator, which keeps its state
// meanwhile. Returns the previous source (nullptr for the built-in generator).
UniformSource* SetUniformSource(UniformSource* source);

// Seeds the generator: the same seed repeats the sequence exactly.
void RandomizeSeed(uint32_t seed);
// Seeds the generator from a typed seed value: a whole number from 0 to 2^32 - 1 seeds as
// RandomizeSeed does; any other value (fractions, negatives, larger numbers) seeds from the bits
// of its Double, so equal texts give equal runs and distinct values distinct runs.
void RandomizeValue(double seed);
// Seeds the generator from the clock (the wall clock's nanoseconds mixed with the steady clock),
// so that every run differs, also two runs started within the same second.
void RandomizeClock();

// For tests: returns the scripted uniforms in order, starting over after the last; counts draws.
class ScriptedUniformSource : public UniformSource {
  public:
    explicit ScriptedUniformSource(std::vector<float> values) : values_(std::move(values)) {}
    float Next() override {
        if (values_.empty()) return 0.0f;
        const float u = values_[drawn_ % values_.size()];
        ++drawn_;
        return u;
    }
    std::size_t Drawn() const { return drawn_; }

  private:
    std::vector<float> values_;
    std::size_t drawn_ = 0;
};

// For tests: installs a source for its lifetime and restores the previous one afterwards.
class ScopedUniformSource {
  public:
    explicit ScopedUniformSource(UniformSource& source) : previous_(SetUniformSource(&source)) {}
    ~ScopedUniformSource() { SetUniformSource(previous_); }
    ScopedUniformSource(const ScopedUniformSource&) = delete;
    ScopedUniformSource& operator=(const ScopedUniformSource&) = delete;

  private:
    UniformSource* previous_;
};

}  // namespace platform
