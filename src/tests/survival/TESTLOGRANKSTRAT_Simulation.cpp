// Stratified log-rank test simulated (test 183): every stratum its own two-group exponential
// trial with its share of the total, its allocation, hazards, accrual and losses; the log-rank
// score U and its variance V of each stratum summed over the strata into
// Z = -sum U / sqrt(sum V + 0.00001).
//
// The strata store keeps what a replicate has drawn, one set of arrays per stratum in the order
// of drawing, so a later analysis sees every subject (or event) drawn before it; its arrays are
// reserved at the first analysis of a replicate and never shrink, so a run allocates only while
// its trials still grow. A stratum with no subject or event adds nothing to the sums.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <numbers>
#include <vector>

#include "dispatch/DIMGNRL_Roles.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/RANDDIST.h"
#include "tests/survival/TESTLIFETABLE.h"
#include "tests/survival/TESTLOGRANK.h"
#include "tests/survival/TESTLOGRANKSTRAT.h"

namespace TESTLOGRANKSTRAT {

namespace {

// cache: one stratum's data at an analysis (indexed from 1), kept for its capacity and filled
// afresh for every stratum.
struct StratumWork {
    std::vector<double> entry, time, group;
    std::vector<int> status;
};
StratumWork& Work() {
    thread_local StratumWork w;
    return w;
}

StratumStore* StoreOf(int s) {
    State& st = state();
    if (s < 1 || s > static_cast<int>(st.Store.size())) return nullptr;
    return &st.Store[static_cast<size_t>(s - 1)];
}

void Append(StratumStore& st, double entry, double time, double group, int status) {
    st.entry.push_back(entry);
    st.time.push_back(time);
    st.group.push_back(group);
    st.status.push_back(status);
    ++st.count;
}

// The events of one stage of stratum s, split into e1 of group 1 and e2 of group 2, their times
// drawn from the two exponential laws and appended to the store.
void DrawStageEvents(int s, int e1, int e2, double mean1, double mean2) {
    const int m = e1 + e2;
    if (m < 1) return;
    DISTRTABLE::GenerateSample(m);
    const std::vector<double>& draws = DIMGLOB.RandBuf;
    StratumStore* st = StoreOf(s);
    if (!st) return;
    for (int i = 1; i <= m; ++i) {
        const bool first = i <= e1;
        const double t =
            static_cast<float>(draws[static_cast<size_t>(i)] * (first ? mean1 : mean2));
        Append(*st, 0.0, t, first ? 1.0 : 2.0, 0);
    }
}

double Element(const std::vector<double>& v, int s) {
    return s >= 1 && s < static_cast<int>(v.size()) ? v[static_cast<size_t>(s)] : 0.0;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// The strata store

void StoreClear(int strata, int capacity) {
    std::vector<StratumStore>& store = state().Store;
    if (static_cast<int>(store.size()) != strata) store.resize(static_cast<size_t>(strata));
    for (StratumStore& st : store) {
        for (auto* v : {&st.entry, &st.time, &st.group}) {
            v->resize(1);
            v->reserve(static_cast<size_t>(capacity) + 1);
        }
        st.status.resize(1);
        st.status.reserve(static_cast<size_t>(capacity) + 1);
        st.count = 0;
    }
}

void StoreStratum(int s, const std::vector<double>& entry, const std::vector<double>& time,
                  const std::vector<double>& group, const std::vector<int>& status, int n) {
    StratumStore* st = StoreOf(s);
    if (!st) return;
    const int held =
        static_cast<int>(std::min({entry.size(), time.size(), group.size(), status.size()}));
    n = std::min(n, held - 1);
    if (n < 1) return;
    // Appended whole, array by array.
    const auto end = static_cast<std::ptrdiff_t>(n) + 1;
    st->entry.insert(st->entry.end(), entry.begin() + 1, entry.begin() + end);
    st->time.insert(st->time.end(), time.begin() + 1, time.begin() + end);
    st->group.insert(st->group.end(), group.begin() + 1, group.begin() + end);
    st->status.insert(st->status.end(), status.begin() + 1, status.begin() + end);
    st->count += n;
}

void StoreStratumEvents(int s, const std::vector<double>& time, const std::vector<double>& group,
                        int n) {
    StratumStore* st = StoreOf(s);
    if (!st) return;
    n = std::min(n, static_cast<int>(std::min(time.size(), group.size())) - 1);
    for (int i = 1; i <= n; ++i)
        Append(*st, 0.0, time[static_cast<size_t>(i)], group[static_cast<size_t>(i)], 0);
}

int ExtractStratum(int s, std::vector<double>& entry, std::vector<double>& time,
                   std::vector<double>& group, std::vector<int>& status) {
    const StratumStore* st = StoreOf(s);
    if (!st) {
        entry.assign(1, 0.0);
        time.assign(1, 0.0);
        group.assign(1, 0.0);
        status.assign(1, 0);
        return 0;
    }
    entry.assign(st->entry.begin(), st->entry.end());
    time.assign(st->time.begin(), st->time.end());
    group.assign(st->group.begin(), st->group.end());
    status.assign(st->status.begin(), st->status.end());
    return st->count;
}

int ExtractStratumEvents(int s, std::vector<double>& time, std::vector<double>& group) {
    const StratumStore* st = StoreOf(s);
    if (!st) {
        time.assign(1, 0.0);
        group.assign(1, 0.0);
        return 0;
    }
    time.assign(st->time.begin(), st->time.end());
    group.assign(st->group.begin(), st->group.end());
    return st->count;
}

int StoreCount(int s) {
    const StratumStore* st = StoreOf(s);
    return st ? st->count : 0;
}

// ---------------------------------------------------------------------------------------------
// Simulation inputs

void StrataDistrPars(std::vector<double>& h0Mean, std::vector<double>& h1Mean1,
                     std::vector<double>& h1Mean2, std::vector<double>& accrualTime,
                     std::vector<double>& accrualRate, std::vector<double>& loss1,
                     std::vector<double>& loss2, std::vector<double>& share,
                     std::vector<double>& ratio) {
    const State& st = state();
    const std::vector<Stratum>& strata = Strata();
    const size_t size = strata.size() + 1;
    for (auto* v :
         {&h0Mean, &h1Mean1, &h1Mean2, &accrualTime, &accrualRate, &loss1, &loss2, &share, &ratio})
        v->assign(size, 0.0);
    const bool medians = st.MediansFlag == 1;
    const bool incidence = st.IncidenceFlag == 1;
    for (size_t s = 1; s < size; ++s) {
        const double* cell = strata[s - 1].Cell;
        share[s] = cell[1];
        ratio[s] = cell[2];
        double l1 = cell[3], l2 = cell[3] * cell[4];
        if (st.ParamKind == 0) {
            accrualTime[s] = cell[5];
            accrualRate[s] = cell[6];
            double e1 = cell[7];
            double e2 = DIMGNRL::CombineShift(static_cast<float>(e1), static_cast<float>(cell[8]),
                                              st.LossRelMode);
            if (incidence) {
                e1 = -std::log1p(-e1);
                e2 = -std::log1p(-e2);
            }
            loss1[s] = e1;
            loss2[s] = e2;
        } else if (st.ParamKind == 1 && !incidence && !medians) {
            // The hazard ratio alone: group 1 at hazard 1.
            l1 = 1;
            l2 = cell[3];
        }
        if (medians) {
            l1 = std::numbers::ln2 / l1;
            l2 = std::numbers::ln2 / l2;
        } else if (incidence) {
            l1 = -std::log1p(-l1);
            l2 = -std::log1p(-l2);
        }
        h0Mean[s] = 1 / l1;
        h1Mean1[s] = 1 / l1;
        h1Mean2[s] = 1 / l2;
    }
}

void SimParams(int& groupSize1, std::vector<double>& h0Mean, std::vector<double>& h1Mean1,
               std::vector<double>& h1Mean2, std::vector<double>& accrualTime,
               std::vector<double>& accrualRate, std::vector<double>& loss1,
               std::vector<double>& loss2, std::vector<double>& share, std::vector<double>& ratio,
               std::vector<double>&, int& paramKind, int&) {
    const State& st = state();
    DimGlob& g = DIMGLOB;
    paramKind = st.ParamKind;
    TESTLOGRANK::state().ParamKind = st.ParamKind;
    groupSize1 = DIMGNRL::WholeCount(DIMGNRL::RowValue(st.RowOffset + 3));
    // The run's strata are those stored with the analysis; a table that fails its checks stops
    // the run after its message.
    if (!LoadStoredStrata()) {
        g.AbortFlag = true;
        return;
    }
    StrataDistrPars(h0Mean, h1Mean1, h1Mean2, accrualTime, accrualRate, loss1, loss2, share, ratio);
}

// ---------------------------------------------------------------------------------------------
// Replicate steps

StratumSizes SplitStratum(int total, double share, double ratio) {
    StratumSizes z;
    z.n = DIMGNRL::WholeCount(total * share);
    z.n1 = DIMGNRL::WholeCount(z.n / (ratio + 1));
    z.n2 = z.n - z.n1;
    return z;
}

StageCounts DrawStageCounts(int paramKind, double now, double before, double share, double ratio,
                            double mean1, double mean2) {
    DimGlob& g = DIMGLOB;
    StageCounts c;
    if (paramKind == 1) {
        // The stratum's cumulative target rounded once per analysis; the stage draws the
        // difference of consecutive targets, split binomially by the expected shares.
        const int events =
            std::max(0, DIMGNRL::WholeCount(now * share) - DIMGNRL::WholeCount(before * share));
        if (events > 0) {
            g.RandBuf.assign(2, 0.0);
            RANDDIST::RandBinomial(g.RandBuf, events,
                                   static_cast<float>(mean2 / (ratio * mean1 + mean2)));
            c.e1 = DIMGNRL::WholeCount(g.RandBuf[1]);
        }
        c.e2 = events - c.e1;
        return c;
    }
    // Time at risk: Poisson counts of the stage's share of the time at risk.
    const double d = (now - before) * share;
    if (d > 0) {
        g.RandBuf.assign(2, 0.0);
        RANDDIST::RandPoisson(g.RandBuf, static_cast<float>(d / mean1 / (1 + ratio)));
        c.e1 = DIMGNRL::WholeCount(g.RandBuf[1]);
        g.RandBuf.assign(2, 0.0);
        RANDDIST::RandPoisson(g.RandBuf, static_cast<float>(ratio / (1 + ratio) * d / mean2));
        c.e2 = DIMGNRL::WholeCount(g.RandBuf[1]);
    }
    return c;
}

double CombinedStatistic(double sumU, double sumV) {
    return -sumU / std::sqrt(sumV + 0.00001);
}

void SimTest(int& groupSize1, int& analysis, std::vector<double>& analysisValues,
             std::vector<double>& mean1, std::vector<double>& mean2,
             std::vector<double>& accrualTime, std::vector<double>& accrualRate,
             std::vector<double>& loss1, std::vector<double>& loss2, std::vector<double>& share,
             std::vector<double>& ratio, std::vector<double>&, int& paramKind, int&,
             double& statistic) {
    DimGlob& g = DIMGLOB;
    const int c = std::max(analysis, 1);
    const int strata =
        static_cast<int>(std::min({mean1.size(), mean2.size(), share.size(), ratio.size()})) - 1;
    const double now = Element(analysisValues, c);
    const double before = c >= 2 ? Element(analysisValues, c - 1) : 0.0;
    if (c == 1) {
        int capacity = 0;
        for (int s = 1; s <= strata; ++s) {
            const double w = share[static_cast<size_t>(s)];
            const double last = analysisValues.empty() ? 0.0 : analysisValues.back();
            capacity = std::max(capacity, paramKind == 0 ? DIMGNRL::WholeCount(groupSize1 * w)
                                                         : DIMGNRL::WholeCount(last * w));
        }
        StoreClear(std::max(strata, 0), capacity);
    }
    StratumWork& work = Work();
    double sumU = 0, sumV = 0;
    for (int s = 1; s <= strata; ++s) {
        const auto k = static_cast<size_t>(s);
        const double r = ratio[k], w = share[k];
        g.SimAllocRatio = r;
        if (paramKind == 0) {
            StratumSizes z = SplitStratum(groupSize1, w, r);
            if (z.n < 1) continue;
            if (c == 1) {
                RANDDIST::SimStratSurvivalData(
                    z.n1, z.n2, static_cast<float>(mean1[k]), static_cast<float>(mean2[k]), 1.0f,
                    static_cast<float>(Element(loss1, s)), static_cast<float>(Element(loss2, s)),
                    static_cast<float>(Element(accrualTime, s)),
                    static_cast<float>(Element(accrualRate, s)), work.entry, work.time, work.group,
                    work.status);
                StoreStratum(s, work.entry, work.time, work.group, work.status, z.n);
            }
            if (ExtractStratum(s, work.entry, work.time, work.group, work.status) < 1) continue;
            double t = now;
            double unused = 0;
            g.LogRankPart1 = g.LogRankPart2 = 0;
            TESTLOGRANK::SimTestTwoSample(z.n1, z.n2, t, work.entry, work.time, work.group,
                                          work.status, unused);
        } else {
            const StageCounts e = DrawStageCounts(paramKind, now, before, w, r, mean1[k], mean2[k]);
            DrawStageEvents(s, e.e1, e.e2, mean1[k], mean2[k]);
            // Every event of the stratum drawn so far, all observed.
            if (ExtractStratum(s, work.entry, work.time, work.group, work.status) < 1) continue;
            g.LogRankPart1 = g.LogRankPart2 = 0;
            TESTLOGRANK::SimStatisticLogrank(work.time, work.group, work.status);
        }
        sumU += g.LogRankPart1;
        sumV += g.LogRankPart2;
    }
    statistic = CombinedStatistic(sumU, sumV);
}

void SimTestPValue(int&, double& statistic, double& p) {
    TESTLIFETABLE::SimTestPValue(statistic, p);
}

}  // namespace TESTLOGRANKSTRAT
