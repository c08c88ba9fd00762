// Boost.Math's equivalents of the central distribution benchmarks of numerics_bench.cpp, on the
// same grids and in the same loops, for comparison on the same machine. Boost is asked for double
// precision throughout (no promotion to long double), as our routines work.
#include <benchmark/benchmark.h>

#include <boost/math/distributions/chi_squared.hpp>
#include <boost/math/distributions/students_t.hpp>

namespace {

using DoublePolicy = boost::math::policies::policy<boost::math::policies::promote_double<false>>;
using ChiSquared = boost::math::chi_squared_distribution<double, DoublePolicy>;
using StudentsT = boost::math::students_t_distribution<double, DoublePolicy>;

// BM_TCdf_LargeDf.
void BM_Boost_TCdf_LargeDf(benchmark::State& state) {
    const double ts[] = {-2.3, 0.4, 1.7, 2.9, -1.96, 3.5, 1.0, 2.2};
    const double dfs[] = {500, 2000, 2e4, 2e5, 998, 5e4, 1e5, 3000};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(boost::math::cdf(StudentsT(dfs[i]), ts[i]));
        if (++i == 8) i = 0;
    }
}
BENCHMARK(BM_Boost_TCdf_LargeDf);

// BM_ChiSquareCdf.
void BM_Boost_ChiSquareCdf(benchmark::State& state) {
    const double xs[] = {1.5, 4.0, 9.3, 18.0};
    const double dfs[] = {1, 3, 8, 15};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(boost::math::cdf(ChiSquared(dfs[(i >> 2) & 3]), xs[i & 3]));
        ++i;
    }
}
BENCHMARK(BM_Boost_ChiSquareCdf);

// BM_ChiSquareCdf_MidDf.
void BM_Boost_ChiSquareCdf_MidDf(benchmark::State& state) {
    const double xs[] = {8.0, 19.0, 31.0, 52.0};
    const double dfs[] = {11, 20, 35, 59};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(boost::math::cdf(ChiSquared(dfs[(i >> 2) & 3]), xs[i & 3]));
        ++i;
    }
}
BENCHMARK(BM_Boost_ChiSquareCdf_MidDf);

// BM_ChiSquareQuantile.
void BM_Boost_ChiSquareQuantile(benchmark::State& state) {
    const double ps[] = {0.95, 0.99, 0.05, 0.5};
    const double dfs[] = {3, 14, 40, 300};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(boost::math::quantile(ChiSquared(dfs[(i >> 2) & 3]), ps[i & 3]));
        ++i;
    }
}
BENCHMARK(BM_Boost_ChiSquareQuantile);

}  // namespace
