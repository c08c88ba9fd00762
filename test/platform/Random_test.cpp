// The uniform generator: published test vectors of its two algorithms, a known seed checked
// against an independent transcription of the reference code, scripting, and uniformity.
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <cstdint>
#include <vector>

using namespace platform;

namespace {

// Transcription of the reference C code of SplitMix64 and xoshiro128** 1.1, kept apart from the
// code under test on purpose (plain functions on a state array).
uint64_t RefSplitMix64(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

uint32_t RefRotl(const uint32_t x, int k) {
    return (x << k) | (x >> (32 - k));
}

uint32_t RefXoshiro128ss(uint32_t* s) {
    const uint32_t result = RefRotl(s[1] * 5, 7) * 9;
    const uint32_t t = s[1] << 9;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = RefRotl(s[3], 11);
    return result;
}

TEST(Random, SplitMix64MatchesPublishedVector) {
    // Seed 1234567: the first five outputs as published with the Rosetta Code SplitMix64 task.
    const uint64_t expected[] = {6457827717110365317ULL, 3203168211198807973ULL,
                                 9817491932198370423ULL, 4593380528125082431ULL,
                                 16408922859458223821ULL};
    SplitMix64 sm(1234567);
    for (uint64_t e : expected) EXPECT_EQ(sm.Next(), e);
}

TEST(Random, Xoshiro128StarStarMatchesReferenceVector) {
    // Outputs and states of the reference implementation from the state below, as published
    // with the xoshiro-6502 port's verification data.
    Xoshiro128StarStar g(0x964D4A0Cu, 0xD40AB895u, 0xAD7FDECBu, 0x3006F0F0u);
    const uint32_t outputs[] = {0xF1391922u, 0x6FE53806u, 0xA5BE2840u, 0xF510EE70u};
    const uint32_t states[][4] = {{0x72410269u, 0xEF382C52u, 0x2E43BEC7u, 0x62432F20u},
                                  {0xFF3A011Bu, 0xB33A90FCu, 0x2C5A18AEu, 0xD81B946Bu},
                                  {0x941B058Cu, 0x605A8949u, 0xA641E1B5u, 0x0824BB59u},
                                  {0xFC65379Cu, 0x52006D70u, 0x87487639u, 0xF1908343u}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(g.Next(), outputs[i]) << i;
        for (int k = 0; k < 4; ++k) EXPECT_EQ(g.State(k), states[i][k]) << i << ',' << k;
    }
}

TEST(Random, KnownSeedGivesTheReferenceSequence) {
    for (uint32_t seed : {0u, 1u, 12345u, 4294967295u}) {
        uint64_t sm = seed;
        const uint64_t a = RefSplitMix64(sm), b = RefSplitMix64(sm);
        uint32_t s[4] = {static_cast<uint32_t>(a), static_cast<uint32_t>(a >> 32),
                         static_cast<uint32_t>(b), static_cast<uint32_t>(b >> 32)};
        RandomizeSeed(seed);
        for (int i = 0; i < 1000; ++i) {
            const float expected = static_cast<float>(RefXoshiro128ss(s) >> 8) / 16777216.0f;
            ASSERT_EQ(Rnd(), expected) << "seed " << seed << " draw " << i;
        }
    }
}

TEST(Random, TypedSeedsRepeatAndDiffer) {
    auto first = [](auto seedIt) {
        seedIt();
        std::vector<float> v;
        for (int i = 0; i < 8; ++i) v.push_back(Rnd());
        return v;
    };
    const auto s12345 = first([] { RandomizeSeed(12345); });
    EXPECT_EQ(first([] { RandomizeValue(12345.0); }), s12345) << "whole typed seed = seed";
    EXPECT_NE(first([] { RandomizeSeed(12346); }), s12345);
    const auto frac = first([] { RandomizeValue(1.5); });
    EXPECT_EQ(first([] { RandomizeValue(1.5); }), frac);
    EXPECT_NE(first([] { RandomizeValue(2.5); }), frac);
    EXPECT_NE(first([] { RandomizeValue(-1.5); }), frac);
    EXPECT_NE(first([] { RandomizeValue(1.5); }), first([] { RandomizeSeed(1); }));
    EXPECT_NE(first([] { RandomizeClock(); }), first([] { RandomizeClock(); }));
}

TEST(Random, ScriptedSourceReplacesAndRestoresTheGenerator) {
    RandomizeSeed(7);
    const float a = Rnd();
    const float b = Rnd();
    RandomizeSeed(7);
    EXPECT_EQ(Rnd(), a);
    {
        ScriptedUniformSource script({0.25f, 0.75f});
        ScopedUniformSource scoped(script);
        EXPECT_EQ(Rnd(), 0.25f);
        EXPECT_EQ(Rnd(), 0.75f);
        EXPECT_EQ(Rnd(), 0.25f) << "the script starts over";
        EXPECT_EQ(script.Drawn(), 3u);
    }
    EXPECT_EQ(Rnd(), b) << "the generator's sequence goes on where it stopped";
    {
        ScriptedUniformSource script({0.5f});
        ScopedUniformSource scoped(script);
        RandomizeSeed(7);  // seeding under a script takes effect once the script is gone
        EXPECT_EQ(Rnd(), 0.5f);
    }
    EXPECT_EQ(Rnd(), a);
}

// 10^7 uniforms in 1000 equal bins: Pearson's statistic against chi-square with 999 degrees of
// freedom (Boost.Math). The seeds are fixed, so the outcome is fixed; a generator fault (a stuck
// bit, a short cycle, a bias in the scaling) pushes the statistic far beyond the 0.1 % point.
TEST(Random, TenMillionDrawsAreUniformOn1000Bins) {
    constexpr int kBins = 1000;
    constexpr long kDraws = 10'000'000;
    for (uint32_t seed : {20240601u, 99u}) {
        RandomizeSeed(seed);
        std::vector<long> count(kBins, 0);
        bool inRange = true, on24BitGrid = true;
        for (long i = 0; i < kDraws; ++i) {
            const float u = Rnd();
            inRange &= (u >= 0.0f && u < 1.0f);
            const float k = u * 16777216.0f;
            on24BitGrid &= (k == static_cast<float>(static_cast<int32_t>(k)));
            ++count[static_cast<size_t>(u * kBins)];
        }
        EXPECT_TRUE(inRange);
        EXPECT_TRUE(on24BitGrid);
        const double expected = static_cast<double>(kDraws) / kBins;
        double chi2 = 0;
        for (long c : count) chi2 += (c - expected) * (c - expected) / expected;
        const boost::math::chi_squared dist(kBins - 1);
        const double p = boost::math::cdf(boost::math::complement(dist, chi2));
        EXPECT_GT(p, 0.001) << "seed " << seed << ": chi-square " << chi2;
    }
}

}  // namespace
