// Exponential survival simulated: the inputs of a Monte Carlo run from the rows, the two
// exponential laws of the Distribution Graph, and the replicate steps: the trial as an analysis
// sees it, the events drawn stage by stage in the events and time-at-risk parametrisations, the
// maximum-likelihood estimates and their p-values.
//
// Every procedure here is a plain function of its arguments, the module state and the program's
// random source; the loop over replicates, the counters and Stop belong to the simulation
// driver. Buffers are kept between calls, so a run allocates only while its trials still grow.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/RANDDIST.h"
#include "tests/survival/TESTLOGRANK.h"

namespace TESTLOGRANK {

namespace {

constexpr double kLn2 = std::numbers::ln2;
constexpr double kMaxIncidence = 0.99999;

using DIMGNRL::RowValue;

// Work buffers of the trial as an analysis sees it (times, groups, statuses from 1), filled afresh
// at every analysis (cache: per thread, kept for their capacity).
thread_local std::vector<double> gSeenTime, gSeenGroup;
thread_local std::vector<int> gSeenStatus;

void SeeTrialAt(int n, double t, std::vector<double>& entry, std::vector<double>& time,
                std::vector<double>& group, std::vector<int>& status) {
    RANDDIST::SurvivalDataAtTime(n, static_cast<float>(t), entry, time, group, status, gSeenTime,
                                 gSeenGroup, gSeenStatus);
}

double EntryHazard(double x, bool clamp) {
    const State& st = state();
    if (st.MediansFlag == 1) return kLn2 / x;
    if (st.IncidenceFlag == 1) return -std::log(1 - (clamp ? std::min(x, kMaxIncidence) : x));
    return x;
}

// The events of one stage split by group: events, a binomial count of the stage's events in
// group 1 (RandBuf(1)); time at risk, a Poisson count per group. r = SimAllocRatio.
void DrawStageCounts(double increment, int events, double mean1, double mean2) {
    State& st = state();
    const double r = DIMGLOB.SimAllocRatio;
    if (st.ParamKind == kByEvents) {
        st.StageEvents = events;
        DIMGLOB.RandBuf.assign(2, 0.0);
        RANDDIST::RandBinomial(DIMGLOB.RandBuf, events,
                               static_cast<float>(mean2 / (r * mean1 + mean2)));
    } else {
        DIMGLOB.RandBuf.assign(2, 0.0);
        RANDDIST::RandPoisson(DIMGLOB.RandBuf, static_cast<float>(increment / mean1 / (1 + r)));
        st.SimEventCount1 = DIMGNRL::RoundToInt(DIMGLOB.RandBuf[1]);
        DIMGLOB.RandBuf.assign(2, 0.0);
        RANDDIST::RandPoisson(DIMGLOB.RandBuf, static_cast<float>(r / (1 + r) * increment / mean2));
        st.SimEventCount2 = DIMGNRL::RoundToInt(DIMGLOB.RandBuf[1]);
    }
}

// The events parametrisation rounds each cumulative target once; a stage draws the difference
// of consecutive rounded targets. First analysis: everything starts again.
int StageEventsOf(double increment, int analysis) {
    State& st = state();
    if (analysis <= 1) {
        st.CumulativeValue = 0;
        st.RoundedTarget = 0;
    }
    st.CumulativeValue += increment;
    const int target = DIMGNRL::RoundToInt(st.CumulativeValue);
    const int events = std::max(0, target - st.RoundedTarget);
    st.RoundedTarget = std::max(st.RoundedTarget, target);
    return events;
}

// A hazard difference x of the events-driven test on the scale of its estimate d2 - r d1: the
// expected value of the estimate at the cumulative analysis value (m events, or R time at risk)
// when group 2 has hazard g1 + x.
double CountScale(const SimDesign& d, double x, double cumulative) {
    const double r = d.ratio, g1 = d.nullHazard1;
    if (d.kind == kByEvents) return cumulative * r * x / (g1 + r * (g1 + x));
    return cumulative * r * x / (1 + r);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Simulation inputs

void SimParams(int& groupSize1, int& groupSize2, double& h0Mean1, double& h0Mean2, double& h1Mean1,
               double& h1Mean2, double& lossRate1, double& lossRate2, double& accrualTime,
               double& accrualRate, double& nullValue, double& altValue, double& lowerLimit,
               double& upperLimit, int& paramKind) {
    paramKind = state().ParamKind;
    if (DIMGLOB.NoOfSamples == 1) {
        SimParamsOneSample(groupSize1, groupSize2, h0Mean1, h0Mean2, h1Mean1, h1Mean2, lossRate1,
                           lossRate2, accrualTime, accrualRate, nullValue, altValue, lowerLimit,
                           upperLimit, paramKind);
    } else if (DIMGLOB.NoOfSamples == 2) {
        SimParamsTwoSample(groupSize1, groupSize2, h0Mean1, h0Mean2, h1Mean1, h1Mean2, lossRate1,
                           lossRate2, accrualTime, accrualRate, nullValue, altValue, lowerLimit,
                           upperLimit, paramKind);
    }
}

void SimParamsTwoSample(int& groupSize1, int& groupSize2, double& h0Mean1, double& h0Mean2,
                        double& h1Mean1, double& h1Mean2, double& lossRate1, double& lossRate2,
                        double& accrualTime, double& accrualRate, double& nullValue, double&,
                        double& lowerLimit, double& upperLimit, int&) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    const int k = st.ParOffset;
    double N = 0, R = 0;
    if (st.ParamKind == kBySampleSize && st.TotalSizeFlag != 1) {
        const double a = RowValue(k + 9);
        const double b = DIMGNRL::RowInForm(k + 10, a, g.SampleSize2Form);
        N = a + b;
        R = b / a;
    } else {
        N = RowValue(st.ParamKind == kBySampleSize ? k + 9 : k + 4);
        R = RowValue(st.ParamKind == kBySampleSize ? k + 10 : k + 5);
    }

    const bool ratioAlone =
        st.IncidenceFlag != 1 && st.ParamKind == kByEvents && st.IsLogRankMethod;
    const double entered1 = ratioAlone ? 1.0 : RowValue(k + 2);
    const double x1 = EntryHazard(entered1, true);
    const double x2 = EntryHazard(DIMGNRL::RowInForm(k + 3, entered1, st.RelMode), true);

    // H0 hazards g1, g2 and the null value on the estimate's scale.
    const double g1 = x1;
    double g2 = x1, null = 0;
    if (g.NoOfTails != 3) {
        if (st.MethodCode == SELLIST::kMleHazardDifference) {
            const double delta = RowValue(2);
            if (st.MediansFlag == 1) {
                g2 = kLn2 / (kLn2 / x1 + delta);
            } else if (st.IncidenceFlag == 1) {
                g2 = -std::log(std::max(1e-5, 1 - (RowValue(3) + delta)));
            } else {
                g2 = x1 + delta;
            }
            null = g2 - g1;
        } else if (st.MethodCode == SELLIST::kMleHazardRatioVarianceH0 ||
                   st.MethodCode == SELLIST::kMleHazardRatioVarianceH1) {
            const double rho = RowValue(2);
            if (st.MediansFlag == 1) {
                g2 = kLn2 / (RowValue(3) * rho);
            } else if (st.IncidenceFlag == 1) {
                g2 = -std::log(std::max(1e-5, 1 - RowValue(3) * rho));
            } else {
                g2 = x1 * rho;
            }
            null = std::log(g2 / g1);
        }
    } else if (st.MethodCode >= SELLIST::kMleHazardDifference &&
               st.MethodCode <= SELLIST::kMleHazardRatioVarianceH1) {
        // H0 is simulated at the lower limit on the hazard scale.
        const double L = RowValue(2), U = RowValue(3), v = RowValue(4);
        double a = 0, b = 0;
        if (st.MediansFlag == 1) {
            a = st.MethodCode == SELLIST::kMleHazardDifference ? kLn2 / (v + U) : kLn2 / (v * U);
            b = st.MethodCode == SELLIST::kMleHazardDifference ? kLn2 / (v + L) : kLn2 / (v * L);
        } else if (st.IncidenceFlag == 1) {
            a = -std::log(std::max(
                1e-5, 1 - (st.MethodCode == SELLIST::kMleHazardDifference ? v + L : v * L)));
            b = -std::log(std::max(
                1e-5, 1 - (st.MethodCode == SELLIST::kMleHazardDifference ? v + U : v * U)));
        } else {
            a = st.MethodCode == SELLIST::kMleHazardDifference ? x1 + L : x1 * L;
            b = st.MethodCode == SELLIST::kMleHazardDifference ? x1 + U : x1 * U;
        }
        g2 = a;
        if (st.MethodCode == SELLIST::kMleHazardDifference) {
            lowerLimit = a - x1;
            upperLimit = b - x1;
            null = st.MediansFlag == 1 ? 0 : g2 - g1;
        } else {
            lowerLimit = std::log(a / x1);
            upperLimit = std::log(b / x1);
        }
    }
    const double share1 = 1 / (1 + R);

    if (st.ParamKind == kBySampleSize) {
        lossRate1 = RowValue(k + 7);
        lossRate2 = DIMGNRL::RowInForm(k + 8, lossRate1, st.LossRelMode);
        if (st.IncidenceFlag == 1) {
            lossRate1 = -std::log(1 - lossRate1);
            lossRate2 = -std::log(1 - lossRate2);
        }
        accrualTime = RowValue(k + 4);
        accrualRate = RowValue(k + 5);
    }
    g.SimAllocRatio = R;
    st.NullHazard1 = g1;
    h0Mean1 = 1 / g1;
    h0Mean2 = 1 / g2;
    h1Mean1 = 1 / x1;
    h1Mean2 = 1 / x2;
    if (st.ParamKind == kBySampleSize) {
        // The groups make up the total: 201 at a ratio of 1 is 100 and 101, not 100 and 100.
        groupSize1 = DIMGNRL::RoundToInt(share1 * N);
        groupSize2 = DIMGNRL::RoundToInt(N - groupSize1);
    } else {
        groupSize1 = DIMGNRL::RoundToInt(N);
        groupSize2 = DIMGNRL::RoundToInt(R);
    }
    nullValue = st.MediansFlag == 1 ? -null : null;
}

void SimParamsOneSample(int& groupSize1, int& groupSize2, double& h0Mean1, double&, double& h1Mean1,
                        double&, double& lossRate1, double&, double& accrualTime,
                        double& accrualRate, double& nullValue, double& altValue,
                        double& lowerLimit, double& upperLimit, int&) {
    const State& st = state();
    const DimGlob& g = DIMGLOB;
    const int k = st.ParOffset;
    const bool equivalence = g.NoOfTails == 3;
    const double entered0 = equivalence ? RowValue(2) : RowValue(k + 2);
    const double lambda0 = EntryHazard(entered0, false);
    const double lambda1 = EntryHazard(
        equivalence ? RowValue(k + 3) : DIMGNRL::RowInForm(k + 3, entered0, st.RelMode), false);
    const double loss = RowValue(k + 7);
    groupSize1 = DIMGNRL::RoundToInt(RowValue(k + 8));
    groupSize2 = 0;
    h0Mean1 = 1 / lambda0;
    h1Mean1 = 1 / lambda1;
    lossRate1 = st.IncidenceFlag == 1 ? -std::log(1 - loss) : loss;
    accrualTime = RowValue(k + 4);
    accrualRate = RowValue(k + 5);
    const bool difference = st.MethodCode == SELLIST::kMleHazardDifference;
    nullValue = difference ? lambda0 : std::log(lambda0);
    altValue = difference ? lambda1 : std::log(lambda1);
    if (st.MediansFlag == 1) nullValue = -nullValue;
    if (!equivalence) return;
    // The limits as the calculation reads them (hazards from medians or incidences), on the scale
    // of the estimate, which is negated with medians.
    double lo = RowValue(2), hi = RowValue(3);
    if (st.MediansFlag == 1) {
        lo = kLn2 / RowValue(3);
        hi = kLn2 / RowValue(2);
    } else if (st.IncidenceFlag == 1) {
        lo = -std::log(1 - lo);
        hi = -std::log(1 - hi);
    }
    if (!difference) {
        lo = std::log(lo);
        hi = std::log(hi);
    }
    lowerLimit = st.MediansFlag == 1 ? -hi : lo;
    upperLimit = st.MediansFlag == 1 ? -lo : hi;
}

bool DistrParams() {
    DimGlob& g = DIMGLOB;
    int size1 = 0, size2 = 0, kind = 0;
    double h0m1 = 0, h0m2 = 0, h1m1 = 0, h1m2 = 0, loss1 = 0, loss2 = 0, accrual = 0, rate = 0;
    double null = 0, alt = 0, lower = 0, upper = 0;
    SimParams(size1, size2, h0m1, h0m2, h1m1, h1m2, loss1, loss2, accrual, rate, null, alt, lower,
              upper, kind);
    if (g.DistrGraphPar1.size() < 3) g.DistrGraphPar1.resize(3);
    if (g.DistrGraphPar2.size() < 3) g.DistrGraphPar2.resize(3);
    g.DistrGraphPar1[1] = g.DistrGraphPar1[2] = 0;
    const bool one = g.NoOfSamples == 1;
    g.DistrGraphPar2[1] = one ? h0m1 : h1m1;
    g.DistrGraphPar2[2] = one ? h1m1 : h1m2;
    return true;
}

// ---------------------------------------------------------------------------------------------
// Replicate steps

void SimTestTwoSample(int& n1, int& n2, double& t, std::vector<double>& entry,
                      std::vector<double>& time, std::vector<double>& group,
                      std::vector<int>& status, double& statistic) {
    const State& st = state();
    if (n1 < 1 && n2 < 1) return;
    // The forms of this module belong to its own (exponential) tests; the tests under the other
    // laws are always simulated by sample size, their statistic as it comes.
    const bool ownForms = SELLIST::LogRankMethod() != 0;
    const int kind = ownForms ? st.ParamKind : kBySampleSize;
    if (kind == kBySampleSize) {
        SeeTrialAt(n1 + n2, t, entry, time, group, status);
    } else {
        // Every subject of the events drawn so far entered at 0 and had an event.
        const size_t held = time.size();
        entry.assign(held, 0.0);
        status.assign(held, 0);
        const int n = held > 0 ? static_cast<int>(held - 1) : 0;
        SeeTrialAt(n, kind == kByEvents ? DIMGNRL::kNoSolution : st.SimLastMaxTime, entry, time,
                   group, status);
    }
    statistic = SELLIST::SimStatistic(gSeenTime, gSeenGroup, gSeenStatus);
    if (ownForms && st.MediansFlag == 1) statistic = -statistic;
}

void SimTestDrawGroup(double& increment, double& value, double& mean1, double& mean2, double&,
                      std::vector<double>& time, std::vector<double>& group, int& analysis) {
    State& st = state();
    if (analysis <= 1) {
        st.SimCumEvents = 0;
        st.RoundedTarget = 0;
    }
    if (increment <= 0) return;
    int e1 = 0, e2 = 0;
    if (st.ParamKind == kByEvents) {
        // The analysis value is the cumulative number of events, rounded once.
        const int target = std::max(DIMGNRL::RoundToInt(value), st.RoundedTarget);
        const int events = target - st.RoundedTarget;
        st.RoundedTarget = target;
        DrawStageCounts(increment, events, mean1, mean2);
        e1 = DIMGNRL::RoundToInt(DIMGLOB.RandBuf[1]);
        e2 = events - e1;
    } else {
        DrawStageCounts(increment, 0, mean1, mean2);
        e1 = st.SimEventCount1;
        e2 = st.SimEventCount2;
    }
    const int m = e1 + e2;
    st.SimCumEvents += m;
    st.SimLastMaxTime = 0;
    const int total = st.SimCumEvents;
    time.resize(static_cast<size_t>(total) + 1);
    group.resize(static_cast<size_t>(total) + 1);
    DISTRTABLE::GenerateSample(m);
    const std::vector<double>& draws = DIMGLOB.RandBuf;
    for (int i = 1; i <= m; ++i) {
        const bool first = i <= e1;
        const double t = static_cast<float>(draws[i] * (first ? mean1 : mean2));
        time[total - m + i] = t;
        group[total - m + i] = first ? 1.0 : 2.0;
        st.SimLastMaxTime = std::max(st.SimLastMaxTime, t);
    }
}

void SimTestDrawEventCounts(double& increment, double& mean1, double& mean2) {
    State& st = state();
    const int events = st.ParamKind == kByEvents ? StageEventsOf(increment, DIMGLOB.SimCallNo) : 0;
    if (st.ParamKind != kByEvents) {
        if (DIMGLOB.SimCallNo <= 1) st.CumulativeValue = 0;
        st.CumulativeValue += increment;
    }
    DrawStageCounts(increment, events, mean1, mean2);
}

void SimTestAddEventCounts(double&, double& d1, double& d2) {
    const State& st = state();
    if (st.ParamKind == kByEvents) {
        const double first = std::nearbyint(DIMGLOB.RandBuf[1]);
        d1 += first;
        d2 += st.StageEvents - first;
    } else {
        d1 += st.SimEventCount1;
        d2 += st.SimEventCount2;
    }
}

// ---------------------------------------------------------------------------------------------
// Decisions

SimDesign ReadSimDesign() {
    const State& st = state();
    SimDesign d;
    d.samples = DIMGLOB.NoOfSamples;
    d.method = st.MethodCode;
    d.kind = st.ParamKind;
    d.medians = st.MediansFlag == 1;
    d.ratio = DIMGLOB.SimAllocRatio;
    d.nullHazard1 = st.NullHazard1;
    d.plan = POWEREQ::CurrentPlan();
    return d;
}

EventTotals TotalsOf(const std::vector<double>& time, const std::vector<double>& group,
                     const std::vector<int>& status) {
    EventTotals e;
    const size_t n = std::min({time.size(), group.size(), status.size()});
    for (size_t i = 1; i < n; ++i) {
        const bool first = group[i] == 1.0;
        const bool event = status[i] == 0;
        (first ? e.t1 : e.t2) += time[i];
        if (event) (first ? e.d1 : e.d2) += 1;
    }
    return e;
}

Estimate MleEstimate(const SimDesign& d, const EventTotals& e) {
    const bool difference =
        d.method == SELLIST::kLachinFoulkes || d.method == SELLIST::kMleHazardDifference;
    if (d.samples == 1) {
        if (e.d1 <= 0) return {};
        const double h1 = e.d1 / e.t1;
        const double estimate = difference ? h1 : std::log(h1);
        return {d.medians ? -estimate : estimate,
                difference ? std::sqrt(h1 / e.t1) : 1 / std::sqrt(e.d1)};
    }
    if (e.d1 <= 0 || e.d2 <= 0) return {};
    const double h1 = e.d1 / e.t1, h2 = e.d2 / e.t2;
    const double estimate = difference ? h2 - h1 : std::log(h2 / h1);
    return {d.medians && d.plan.tails != 3 ? -estimate : estimate,
            difference ? std::sqrt(h2 / e.t2 + h1 / e.t1) : std::sqrt(1 / e.d1 + 1 / e.d2)};
}

double EventsPValue(const SimDesign& d, double d1, double d2, double cumulative, double nullValue,
                    double lowerLimit, double upperLimit) {
    const double r = d.ratio;
    // With medians the estimate is turned as the null value is (a longer median is a smaller
    // hazard).
    const bool negated = d.medians && d.plan.tails != 3;
    double estimate = 0, se = 1, null = nullValue, lower = lowerLimit, upper = upperLimit;
    if (d1 > 0 && d2 > 0) {
        if (d.method == SELLIST::kMleHazardDifference) {
            estimate = d2 - r * d1;
            se = std::sqrt(r * r * d1 + d2);
            // The null value and the limits on the scale of the count difference.
            null = CountScale(d, negated ? -nullValue : nullValue, cumulative);
            if (negated) null = -null;
            lower = CountScale(d, lowerLimit, cumulative);
            upper = CountScale(d, upperLimit, cumulative);
        } else {
            estimate = std::log(d2 / d1) - std::log(r);
            se = std::sqrt(1 / d1 + 1 / d2);
        }
    }
    if (negated) estimate = -estimate;
    return POWEREQ::NormalProb(d.plan, estimate, null, se, lower, upper, 0);
}

void SimTestMle(int& n1, int& n2, double& t, std::vector<double>& entry, std::vector<double>& time,
                std::vector<double>& group, std::vector<int>& status, double& estimate,
                double& se) {
    if (n1 < 1 && n2 < 1) return;
    SeeTrialAt(n1 + n2, t, entry, time, group, status);
    const Estimate e = MleEstimate(ReadSimDesign(), TotalsOf(gSeenTime, gSeenGroup, gSeenStatus));
    estimate = e.estimate;
    se = e.se;
}

void SimTestPValueNormal(double& estimate, double& se, double& nullValue, double& lowerLimit,
                         double& upperLimit, double& p) {
    p = POWEREQ::NormalProb(POWEREQ::CurrentPlan(), estimate, nullValue, se, lowerLimit, upperLimit,
                            0);
}

void SimTestPValueMle(double& d1, double& d2, double& nullValue, double& lowerLimit,
                      double& upperLimit, double& p) {
    const SimDesign d = ReadSimDesign();
    const double cumulative = d.kind == kByEvents ? d1 + d2 : state().CumulativeValue;
    p = EventsPValue(d, d1, d2, cumulative, nullValue, lowerLimit, upperLimit);
}

}  // namespace TESTLOGRANK
