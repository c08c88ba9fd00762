// Hot paths of the distribution library: the calls that run inside root searches, Table and
// Graph series and simulations.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <iterator>

#include "numerics/FISHER.h"
#include "numerics/PROBDIST.h"

namespace {

// Runs value(i) for i = 0, 1, 2, ... through count points over and over, so that nothing is
// folded away, and reports the mean of the values of one cycle (what the routine computed).
template <class Value>
void CycleThrough(benchmark::State& state, int count, Value value) {
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value(i));
        if (++i == count) i = 0;
    }
    double sum = 0;
    for (int k = 0; k < count; ++k) sum += value(k);
    state.counters["mean"] = sum / count;
}

// The normal distribution function (erfc) and quantile (AS 241), both tails.
void BM_NormalCdf(benchmark::State& state) {
    CycleThrough(state, 8, [](int i) {
        const double zs[] = {-9.0, -3.2, -1.1, -0.2, 0.4, 1.96, 2.8, 6.5};
        return PROBDIST::NormalCdf(zs[i]);
    });
}
BENCHMARK(BM_NormalCdf);

void BM_NormalQuantile(benchmark::State& state) {
    CycleThrough(state, 8, [](int i) {
        const double ps[] = {1e-12, 1e-4, 0.025, 0.2, 0.5, 0.8, 0.975, 0.9999};
        return PROBDIST::NormalQuantileFast(ps[i]);
    });
}
BENCHMARK(BM_NormalQuantile);

// The incomplete beta function with parameters from 0.5 to 50,000 (the t, F and noncentral
// tails of large studies).
void BM_IncompleteBeta(benchmark::State& state) {
    CycleThrough(state, 8, [](int i) {
        const double xs[] = {0.2, 0.5, 0.03, 0.9, 0.48, 0.999, 1e-4, 0.6};
        const double as[] = {2, 0.5, 4.5, 50, 5e4, 500, 0.5, 30};
        const double bs[] = {3, 60, 62, 200, 5e4, 0.5, 1e5, 45};
        return PROBDIST::IncompleteBeta(xs[i], as[i], bs[i]);
    });
}
BENCHMARK(BM_IncompleteBeta);

// Student's t with the df of large studies (500 to 200,000).
void BM_TCdf_LargeDf(benchmark::State& state) {
    CycleThrough(state, 8, [](int i) {
        const double ts[] = {-2.3, 0.4, 1.7, 2.9, -1.96, 3.5, 1.0, 2.2};
        const double dfs[] = {500, 2000, 2e4, 2e5, 998, 5e4, 1e5, 3000};
        return PROBDIST::TCdf(ts[i], dfs[i]);
    });
}
BENCHMARK(BM_TCdf_LargeDf);

// The noncentral t where its series is long: noncentralities from 10 to 30, both tails.
void BM_NoncentralTCdf_LargeNcp(benchmark::State& state) {
    CycleThrough(state, 8, [](int i) {
        const double ts[] = {1.97, -1.97, 9.0, 25.0, 1.65, 12.0, 30.0, 2.0};
        const double dfs[] = {198, 198, 40, 2000, 5526, 9, 150, 60};
        const double deltas[] = {10, 10, 12, 22, 22, 15, 30, 14};
        return PROBDIST::NoncentralTCdfApprox(ts[i], dfs[i], deltas[i]);
    });
}
BENCHMARK(BM_NoncentralTCdf_LargeNcp);

// The Poisson distribution function (the upper incomplete gamma function), means to 450.
void BM_PoissonCdf(benchmark::State& state) {
    CycleThrough(state, 8, [](int i) {
        const double ks[] = {0, 3, 7, 18, 40, 95, 150, 470};
        const double mus[] = {0.5, 2.5, 6, 15, 44, 120, 140, 450};
        return PROBDIST::PoissonCdf(ks[i], mus[i]);
    });
}
BENCHMARK(BM_PoissonCdf);

// Arguments cycle through a few values so that nothing is folded away.
void BM_TCdf(benchmark::State& state) {
    const double ts[] = {-2.3, 0.4, 1.7, 2.9};
    const double dfs[] = {4, 17, 60, 250};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PROBDIST::TCdf(ts[i & 3], dfs[(i >> 2) & 3]));
        ++i;
    }
}
BENCHMARK(BM_TCdf);

void BM_FCdf(benchmark::State& state) {
    const double fs[] = {0.8, 1.9, 2.7, 4.2};
    const double df1s[] = {2, 5, 9, 30};
    const double df2s[] = {12, 40, 90, 99};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PROBDIST::FCdf(fs[i & 3], df1s[(i >> 2) & 3], df2s[(i >> 4) & 3]));
        ++i;
    }
}
BENCHMARK(BM_FCdf);

// Both degrees of freedom above 10 and one above 100.
void BM_FCdf_LargeDf(benchmark::State& state) {
    const double fs[] = {0.8, 1.3, 1.7, 2.4};
    const double df1s[] = {12, 25, 60, 400};
    const double df2s[] = {150, 300, 1000, 40};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PROBDIST::FCdf(fs[i & 3], df1s[(i >> 2) & 3], df2s[(i >> 4) & 3]));
        ++i;
    }
}
BENCHMARK(BM_FCdf_LargeDf);

void BM_ChiSquareCdf(benchmark::State& state) {
    const double xs[] = {1.5, 4.0, 9.3, 18.0};
    const double dfs[] = {1, 3, 8, 15};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PROBDIST::ChiSquareCdf(xs[i & 3], dfs[(i >> 2) & 3]));
        ++i;
    }
}
BENCHMARK(BM_ChiSquareCdf);

// Between 10 and 60 df.
void BM_ChiSquareCdf_MidDf(benchmark::State& state) {
    const double xs[] = {8.0, 19.0, 31.0, 52.0};
    const double dfs[] = {11, 20, 35, 59};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PROBDIST::ChiSquareCdf(xs[i & 3], dfs[(i >> 2) & 3]));
        ++i;
    }
}
BENCHMARK(BM_ChiSquareCdf_MidDf);

// The noncentral grids: 4 values x 4 degrees of freedom x 4 noncentralities, cycled through.
struct NoncentralFPoint {
    double F, df1, df2, lambda;
};

// Small problems (df1 <= 10, lambda <= 50).
NoncentralFPoint MixtureFPoint(int i) {
    const double fs[] = {2.38, 3.1, 5.0, 10.0};
    const double df2s[] = {20, 60, 200, 1000};
    const double lambdas[] = {5, 12, 25, 40};
    return {fs[i & 3], 4, df2s[(i >> 2) & 3], lambdas[(i >> 4) & 3]};
}

// Both df above 10 or lambda above 50.
NoncentralFPoint LargeFPoint(int i) {
    const double fs[] = {1.5, 2.4, 4.0, 9.0};
    const double df1s[] = {4, 12, 30, 8};
    const double df2s[] = {30, 120, 1000, 60};
    const double lambdas[] = {20, 60, 150, 600};
    const int k = (i >> 2) & 3;
    return {fs[i & 3], df1s[k], df2s[k], lambdas[(i >> 4) & 3]};
}

double NoncentralF(const NoncentralFPoint& q) {
    double lambda = q.lambda;
    return PROBDIST::NoncentralFCdf(q.F, q.df1, q.df2, lambda);
}

void BM_NoncentralFCdf(benchmark::State& state) {
    CycleThrough(state, 64, [](int i) { return NoncentralF(MixtureFPoint(i)); });
}
BENCHMARK(BM_NoncentralFCdf);

void BM_NoncentralFCdf_LargeProblem(benchmark::State& state) {
    CycleThrough(state, 64, [](int i) { return NoncentralF(LargeFPoint(i)); });
}
BENCHMARK(BM_NoncentralFCdf_LargeProblem);

// Each point of both grids on its own (0..63 the mixture grid, 64..127 the large problems), for
// the median and the worst point.
void BM_NoncentralFCdfAt(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    const NoncentralFPoint q = i < 64 ? MixtureFPoint(i) : LargeFPoint(i - 64);
    for (auto _ : state) benchmark::DoNotOptimize(NoncentralF(q));
    char label[96];
    std::snprintf(label, sizeof label, "F %g df %g,%g lambda %g: %.8g", q.F, q.df1, q.df2, q.lambda,
                  NoncentralF(q));
    state.SetLabel(label);
}
BENCHMARK(BM_NoncentralFCdfAt)->DenseRange(0, 127);

struct NoncentralChiPoint {
    double x, df, lambda;
};

NoncentralChiPoint MixtureChiPoint(int i) {
    const double xs[] = {3.0, 8.0, 15.0, 30.0};
    const double lambdas[] = {2, 8, 20, 45};
    return {xs[i & 3], 4, lambdas[(i >> 2) & 3]};
}

// Larger problems: more degrees of freedom, larger noncentralities.
NoncentralChiPoint LargeChiPoint(int i) {
    const double xs[] = {20.0, 45.0, 90.0, 300.0};
    const double dfs[] = {12, 30, 3, 100};
    const double lambdas[] = {10, 25, 60, 180};
    const int k = (i >> 2) & 3;
    return {xs[i & 3], dfs[k], lambdas[k]};
}

double NoncentralChi(const NoncentralChiPoint& q) {
    return PROBDIST::NoncentralChiSquareCdf(q.x, q.df, q.lambda);
}

void BM_NoncentralChiSquareCdf(benchmark::State& state) {
    CycleThrough(state, 16, [](int i) { return NoncentralChi(MixtureChiPoint(i)); });
}
BENCHMARK(BM_NoncentralChiSquareCdf);

void BM_NoncentralChiSquareCdf_LargeProblem(benchmark::State& state) {
    CycleThrough(state, 16, [](int i) { return NoncentralChi(LargeChiPoint(i)); });
}
BENCHMARK(BM_NoncentralChiSquareCdf_LargeProblem);

// Each point of both grids (0..15 the mixture, 16..31 the large problems).
void BM_NoncentralChiSquareCdfAt(benchmark::State& state) {
    const int i = static_cast<int>(state.range(0));
    const NoncentralChiPoint q = i < 16 ? MixtureChiPoint(i) : LargeChiPoint(i - 16);
    for (auto _ : state) benchmark::DoNotOptimize(NoncentralChi(q));
    char label[96];
    std::snprintf(label, sizeof label, "x %g df %g lambda %g: %.8g", q.x, q.df, q.lambda,
                  NoncentralChi(q));
    state.SetLabel(label);
}
BENCHMARK(BM_NoncentralChiSquareCdfAt)->DenseRange(0, 31);

// Noncentralities beyond any design, which a typed huge effect and size reach: the points where
// the mixtures took longest (the F with 1e7 error df between λ = 1e12 and 1e16, up to some 40 s a
// call) or went wrong (at λ = 1e20 the F gave 1 for 8.3e-71 and NaN, the chi-square lost 3e-8),
// and the noncentral t as far out. Each on its own, its value in the label.
struct HugePoint {
    char law;  // 'f', 'c' (chi-square: df1 the df) or 't' (df1 the df, lambda the δ)
    double x, df1, df2, lambda;
};
constexpr HugePoint kHugePoints[] = {
    {'f', 998659245413.7887, 1, 1e7, 1e12},   {'f', 999552886.942134, 1e4, 1e7, 1e13},
    {'f', 100000000000001.0, 1, 1e7, 1e14},   {'f', 99865925880.7731, 1e4, 1e7, 1e15},
    {'f', 9986592588098030.0, 1, 1e7, 1e16},  {'f', 2.7939641284935951e18, 1, 10, 1e20},
    {'f', 9.8875e13, 1e6, 1e6, 1e20},         {'f', 1e15, 1e7, 1e7, 1e22},
    {'c', 10000006324556.32, 1, 0, 1e13},     {'c', 9.9999999980000002e19, 1, 0, 1e20},
    {'c', 1.00000000000001e22, 1e7, 0, 1e22}, {'t', 995537.80463294988, 1e7, 0, 1e6},
    {'t', 2914319311.1242452, 1, 0, 1e11}};

double HugeValue(const HugePoint& q) {
    switch (q.law) {
        case 'f':
            return PROBDIST::NoncentralFCdf(q.x, q.df1, q.df2, q.lambda);
        case 'c':
            return PROBDIST::NoncentralChiSquareCdf(q.x, q.df1, q.lambda);
        default:
            return PROBDIST::NoncentralTCdfApprox(q.x, q.df1, q.lambda);
    }
}

void BM_NoncentralHugeAt(benchmark::State& state) {
    const HugePoint& q = kHugePoints[state.range(0)];
    for (auto _ : state) benchmark::DoNotOptimize(HugeValue(q));
    char label[112];
    std::snprintf(label, sizeof label, "%c x %.10g df %g,%g ncp %g: %.8g", q.law, q.x, q.df1, q.df2,
                  q.lambda, HugeValue(q));
    state.SetLabel(label);
}
BENCHMARK(BM_NoncentralHugeAt)
    ->DenseRange(0, std::size(kHugePoints) - 1)
    ->Unit(benchmark::kMicrosecond);

void BM_NoncentralTCdfApprox(benchmark::State& state) {
    const double ts[] = {-1.0, 1.8, 2.6, 4.0};
    const double dfs[] = {3, 9, 30, 200};
    const double deltas[] = {0.5, 2.0, 3.5, 12.0};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            PROBDIST::NoncentralTCdfApprox(ts[i & 3], dfs[(i >> 2) & 3], deltas[(i >> 4) & 3]));
        ++i;
    }
}
BENCHMARK(BM_NoncentralTCdfApprox);

void BM_TQuantile(benchmark::State& state) {
    const double ps[] = {0.95, 0.975, 0.995, 0.8};
    const double dfs[] = {2, 4, 15, 120};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PROBDIST::TQuantile(ps[i & 3], dfs[(i >> 2) & 3]));
        ++i;
    }
}
BENCHMARK(BM_TQuantile);

void BM_ChiSquareQuantile(benchmark::State& state) {
    const double ps[] = {0.95, 0.99, 0.05, 0.5};
    const double dfs[] = {3, 14, 40, 300};
    int i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(PROBDIST::ChiSquareQuantile(ps[i & 3], dfs[(i >> 2) & 3]));
        ++i;
    }
}
BENCHMARK(BM_ChiSquareQuantile);

void BM_FQuantile(benchmark::State& state) {
    CycleThrough(state, 4, [](int i) {
        const double df2s[] = {8, 20, 60, 500};
        double df1 = 3, df2 = df2s[i];
        return PROBDIST::FQuantile(0.95, df1, df2);
    });
}
BENCHMARK(BM_FQuantile);

// One simulated 2 x 2 table with N = 200.
void BM_FisherExactP_N200(benchmark::State& state) {
    const int tables[][4] = {{30, 70, 45, 55}, {5, 95, 15, 85}, {0, 100, 8, 92}, {50, 50, 48, 52}};
    int i = 0;
    bool err = false;
    for (auto _ : state) {
        const auto& t = tables[i & 3];
        FISHER::Table T{};
        T[1][1] = t[0], T[1][2] = t[1], T[2][1] = t[2], T[2][2] = t[3];
        double up, lo, two;
        FISHER::FisherExactP(T, up, lo, two, err);
        benchmark::DoNotOptimize(two);
        ++i;
    }
}
BENCHMARK(BM_FisherExactP_N200);

void BM_KsCriticalValue_n50(benchmark::State& state) {
    CycleThrough(state, 4, [](int i) {
        const double ps[] = {0.95, 0.975, 0.99, 0.9};
        return PROBDIST::KsCriticalValue(50, ps[i], 0);
    });
}
BENCHMARK(BM_KsCriticalValue_n50)->Unit(benchmark::kMicrosecond);

void BM_BinomialQuantile_n500(benchmark::State& state) {
    CycleThrough(state, 16, [](int i) {
        const double us[] = {0.95, 0.5, 0.999, 0.05};
        const double ps[] = {0.3, 0.5, 0.8, 0.05};
        return PROBDIST::BinomialQuantile(us[i & 3], 500, ps[i >> 2]);
    });
}
BENCHMARK(BM_BinomialQuantile_n500)->Unit(benchmark::kMicrosecond);

}  // namespace
