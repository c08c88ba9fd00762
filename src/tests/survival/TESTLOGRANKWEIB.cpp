#include "tests/survival/TESTLOGRANKWEIB.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "estimation/ParPoisson.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "platform/ReentryGuard.h"
#include "tests/survival/LifeTableBound.h"
#include "tests/survival/SurvivalSizes.h"
#include "tests/survival/TESTLIFETABLE.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"
#include "tests/survival/TESTLOGRANK.h"

namespace TESTLOGRANKWEIB {

namespace {

constexpr int kMediansBox = 12;
constexpr int kTotalSizeBox = 35;
constexpr int kScale2Group = 16, kMedian2Group = 10;
constexpr int kLoss2Group = 8, kSize2Group = 2;
constexpr int kWeibull = 5, kLognormal = 8, kGamma = 10;
// The fixed interval length of the log-rank items' life-table approximation.
constexpr double kApproxLength = 0.1;
constexpr double kMinProb = 0.00001, kMaxProb = 0.99999;

using DIMGNRL::RowInForm;
using DIMGNRL::RowValue;

bool OffersMedians() {
    return SELLIST::IsWeibullTest() == 1;
}

// The position of the "&Total Sample Size" box among the panel's boxes.
int TotalSizeBoxIndex() {
    return OffersMedians() ? 1 : 0;
}

// A two-option group stores its second option as 2.
int TwoOptionForm(int choice) {
    return choice == 0 ? 0 : 2;
}

// The first option group by the medians box, the size-2 group only without a total.
void LayOut() {
    DimGlob& g = DIMGLOB;
    const bool medians = OffersMedians() && DIMGNRL::CheckStateNow(0) == 1;
    g.OptGroupId[0] = medians ? kMedian2Group : kScale2Group;
    g.OptGroupId[1] = kLoss2Group;
    g.OptGroupId[2] = kSize2Group;
    const bool total = DIMGNRL::CheckStateNow(TotalSizeBoxIndex()) == 1;
    g.NoOfOptGroups = total ? 2 : 3;
    DIMGNRL::ShowOptionGroupFrame(2, !total);
    DIMGNRL::CaptionOptionGroups();
    DIMGNRL::ShowOption(0, 2, false);  // the scale groups have two options
    DIMGNRL::ShowStoredChoices();
}

// Survival of the standard variate of the law at x >= 0 (Weibull and lognormal).
double StandardSurvival(int distr, double x, double shape) {
    if (!(x > 0)) return 1;
    if (distr == kWeibull) return std::exp(-std::pow(x, shape));
    // lognormal: ln X normal with mean 0 and standard deviation 1 / shape
    return 0.5 * std::erfc(std::log(x) * shape / std::sqrt(2.0));
}

}  // namespace

int StudyGrid(double T, double L, std::vector<double>& t) {
    const int m = TESTLIFETABLE::IntervalCount(T, L);
    t.assign(static_cast<size_t>(m) + 2, 0.0);
    for (int i = 1; i <= m; ++i) t[static_cast<size_t>(i)] = (i - 1) * L;
    t[static_cast<size_t>(m) + 1] = T;
    return m;
}

void LawFailureProbs(int distr, double scale, double shape, const std::vector<double>& t, int m,
                     std::vector<double>& q) {
    q.assign(static_cast<size_t>(m) + 1, 0.0);
    if (distr == kGamma) {
        // The mass of each interval from the incomplete gamma function at its ends, made
        // conditional by the survival to its start.
        double S = 1, Fa = 0;
        for (int j = 1; j <= m; ++j) {
            const auto at = static_cast<size_t>(j);
            const double Fb = PROBDIST::GammaCdf(t[at + 1], scale, shape);
            const double p = std::max(0.0, Fb - Fa);
            q[at] = std::clamp(p / S, kMinProb, kMaxProb);
            S = std::max(kMinProb, S - p);
            Fa = Fb;
        }
        return;
    }
    if (distr == kWeibull) {
        // 1 - S(b) / S(a) from the cumulative hazards, exact also far in the tail; each end's
        // hazard is the next interval's start. An increase of at most the smallest probability
        // has a probability of at most that (1 - e^-x < x), which the clamp makes the smallest.
        double Ha = std::pow(t[1] / scale, shape);
        for (int j = 1; j <= m; ++j) {
            const auto at = static_cast<size_t>(j);
            const double Hb = std::pow(t[at + 1] / scale, shape);
            const double x = Hb - Ha;
            const double p = x <= kMinProb ? kMinProb : -std::expm1(-x);
            q[at] = std::isfinite(p) ? std::clamp(p, kMinProb, kMaxProb) : kMaxProb;
            Ha = Hb;
        }
        return;
    }
    double Sa = StandardSurvival(distr, t[1] / scale, shape);
    for (int j = 1; j <= m; ++j) {
        const auto at = static_cast<size_t>(j);
        double p = kMaxProb;
        {
            const double Sb = StandardSurvival(distr, t[at + 1] / scale, shape);
            if (Sa > 0) p = 1 - Sb / Sa;
            Sa = Sb;
        }
        q[at] = std::isfinite(p) ? std::clamp(p, kMinProb, kMaxProb) : kMaxProb;
    }
}

void LossProbs(double l, const std::vector<double>& t, int m, std::vector<double>& w) {
    w.assign(static_cast<size_t>(m) + 1, 0.0);
    // The intervals of a grid have a few lengths: each length's probability is formed once.
    double lastLength = DIMGNRL::kNaN, last = 0;
    for (int j = 1; j <= m; ++j) {
        const auto at = static_cast<size_t>(j);
        const double length = t[at + 1] - t[at];
        if (!(length == lastLength)) {
            lastLength = length;
            last = std::clamp(-std::expm1(-length * l), kMinProb, kMaxProb);
        }
        w[at] = last;
    }
}

void Setup() {
    DIMGNRL::PresetTwoSamples();
    DIMGNRL::DisableTwoOneSided();
    if (OffersMedians())
        DIMGNRL::ShowChecks({kMediansBox, kTotalSizeBox});
    else
        DIMGNRL::ShowChecks({kTotalSizeBox});
    const bool medians = OffersMedians() && DIMGNRL::CheckStateNow(0) == 1;
    DIMGNRL::ShowOptionGroups({medians ? kMedian2Group : kScale2Group, kLoss2Group, kSize2Group});
    LayOut();
}

void UpdateOptions() {
    State& st = state();
    const platform::ReentryGuard layingOut(st.LayingOut);
    if (!layingOut) return;
    st.TotalSizeMode = DIMGNRL::CheckStateNow(TotalSizeBoxIndex());
    LayOut();
    DIMINIT::LayoutOptionsDialog();
}

void SetParList() {
    State& st = state();
    const DimGlob& g = DIMGLOB;
    st.ScaleRel = TwoOptionForm(DIMGNRL::GroupChoiceInFrame(0));
    st.MediansMode = OffersMedians() ? DIMGNRL::CheckStateNow(0) : 0;
    // The stored box, so that an analysis opened from a file uses its total as such.
    st.TotalSizeMode = DIMGNRL::CheckStateNow(TotalSizeBoxIndex());
    st.LossRel = DIMGNRL::GroupChoiceInFrame(1);
    const SurvivalSizes::RowIds sizes = SurvivalSizes::ChooseSizeRows(st.TotalSizeMode == 1);
    const ScaleIds scale = ScaleRowIds(st.MediansMode == 1, st.ScaleRel);
    const int loss2 = SurvivalSizes::LossRowId(st.LossRel);
    const int size1 = sizes.first, size2 = sizes.second;
    // A Monte Carlo window has the accrual rate (33) after the accrual time.
    if (DIMGNRL::InMonteCarloWindow())
        DIMGNRL::ListRows(
            {0, 1, scale.first, scale.second, kShapeId, 10, 33, 11, 13, loss2, size1, size2});
    else
        DIMGNRL::ListRows(
            {0, 1, scale.first, scale.second, kShapeId, 10, 11, 13, loss2, size1, size2});
    DIMGNRL::RaiseValueToBound(g.ParId[4], MinShape());
    // A Table of the shape proposes shapes the model takes (the gamma model's at least 1).
    DIMGNRL::LimitTableRange(kShapeId, MinShape(), g.ParMax[kShapeId]);
}

ScaleIds ScaleRowIds(bool medians, int scaleRel) {
    if (medians) return {94, DIMGNRL::Choose3(scaleRel, 95, 96, 96)};
    return {26, DIMGNRL::Choose3(scaleRel, 141, 128, 128)};
}

double MinShape() {
    const std::string model = SELLIST::ModelCode();
    return model == "WEIB" ? 0.05 : model == "GAM" ? 1 : kMinShape;
}

bool CheckInput() {
    const State& st = state();
    if (!CHECKSEARCH::CheckValueInRange(4, MinShape(), DIMGNRL::RowBounds(4).max)) return false;
    if (!CHECKSEARCH::CheckParRangeOfBase(2, 3, st.ScaleRel)) return false;
    const int k = DIMGNRL::InMonteCarloWindow() ? 1 : 0;
    if (k == 1 && !CHECKSEARCH::CheckParLimits(5, 7)) return false;
    if (!CHECKSEARCH::CheckParRangeOfBase(7 + k, 8 + k, st.LossRel)) return false;
    return SurvivalSizes::CheckSizes(9 + k, st.TotalSizeMode == 1);
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    if (SurvivalSizes::SizeBounds(9, st.TotalSizeMode == 1, lo, hi)) return;
    // The scales and the losses, group 2's in any form, keep the catalogue interval.
    if (DIMGLOB.CalcParPos == 4) lo = std::max(lo, MinShape());
}

namespace {

// cache (per thread): the interval probabilities of the last evaluation and what they were formed
// from (a search over a size changes none of them).
struct LawGridCache {
    int distr = 0;
    double shape = 0, s1 = 0, s2 = 0, l1 = 0, l2 = 0, T = 0, L = 0;
    int m = 0;
    bool valid = false;
    std::vector<double> t, q1, q2, w1, w2;
};
thread_local LawGridCache gCache;

// The two H1 scales from rows 2 and 3 (medians converted with the shape in ShiftPar1).
void H1Scales(int medians, int scaleRel, double& s1, double& s2) {
    if (medians == 1) {
        const double M1 = RowValue(2), M2 = RowInForm(3, M1, scaleRel);
        s1 = SELLIST::WeibullScale(M1);
        s2 = SELLIST::WeibullScale(M2);
    } else {
        s1 = RowValue(2);
        s2 = RowInForm(3, s1, scaleRel);
    }
}

// A design the life table has a power for.
bool HasDesign(const LawInputs& in) {
    const bool finite = std::isfinite(in.s1) && std::isfinite(in.s2) && std::isfinite(in.l1) &&
                        std::isfinite(in.l2) && std::isfinite(in.T0) && std::isfinite(in.T) &&
                        std::isfinite(in.L) && std::isfinite(in.shape);
    return finite && in.n1 > 0 && in.n2 > 0 && in.T > 0 && in.L > 0 && in.T0 >= 0 && in.s1 > 0 &&
           in.s2 > 0 && in.shape >= kMinShape && in.l1 >= 0 && in.l2 >= 0 &&
           !DIMGNRL::IsNoSolution(in.s1) && !DIMGNRL::IsNoSolution(in.s2);
}

}  // namespace

double LawPowerResidual(const LawInputs& in) {
    if (!HasDesign(in)) return DIMGNRL::kNoSolution;
    LawGridCache& c = gCache;
    if (!c.valid || c.distr != in.distr || c.shape != in.shape || c.s1 != in.s1 || c.s2 != in.s2 ||
        c.l1 != in.l1 || c.l2 != in.l2 || c.T != in.T || c.L != in.L) {
        c.m = StudyGrid(in.T, in.L, c.t);
        LawFailureProbs(in.distr, in.s1, in.shape, c.t, c.m, c.q1);
        LawFailureProbs(in.distr, in.s2, in.shape, c.t, c.m, c.q2);
        LossProbs(in.l1, c.t, c.m, c.w1);
        LossProbs(in.l2, c.t, c.m, c.w2);
        c.distr = in.distr;
        c.shape = in.shape;
        c.s1 = in.s1;
        c.s2 = in.s2;
        c.l1 = in.l1;
        c.l2 = in.l2;
        c.T = in.T;
        c.L = in.L;
        c.valid = true;
    }
    return TESTLIFETABLEPWEXP::LifeTablePower(in.plan, in.n1, in.n2, in.T0, in.T, c.t, c.q1, c.q2,
                                              c.w1, c.w2);
}

std::optional<double> LawPowerBound(const LawInputs& in) {
    if (!HasDesign(in)) return std::nullopt;
    std::optional<LifeTableBound::Laws> laws;
    if (in.distr == kWeibull)
        laws = LifeTableBound::Proportional(std::pow(in.T / in.s1, in.shape),
                                            std::pow(in.T / in.s2, in.shape));
    else if (in.distr == kLognormal)
        laws = LifeTableBound::Lognormal(in.s1, in.s2, in.shape, in.T);
    else if (in.distr == kGamma) {
        // The grid's running survival stops at its floor (LawFailureProbs) only below it: well
        // above it at T, every probability is the law's own.
        const double S1 = 1 - PROBDIST::GammaCdf(in.T, in.s1, in.shape);
        const double S2 = 1 - PROBDIST::GammaCdf(in.T, in.s2, in.shape);
        if (!(std::min(S1, S2) >= 2 * kMinProb)) return std::nullopt;
        laws = LifeTableBound::Gamma(-std::log(S1), -std::log(S2), in.s1, in.s2, in.shape);
    }
    if (!laws) return std::nullopt;
    return LifeTableBound::PowerBound(in.plan, in.n1, in.n2, in.l1, in.l2, in.T, *laws);
}

namespace {

// The grid of intervals of length L as the study time grows, under the design's laws: the whole
// intervals' probabilities formed as the walk forms them (from the start of the grid, the gamma
// law's running survival with them), for as many intervals as asked so far.
class StudyTimeGrid final : public LifeTableBound::GrowingGrid {
  public:
    explicit StudyTimeGrid(const LawInputs& in) : in_(in) {}
    void Whole(int k, double& q1, double& q2, double& w1, double& w2) override {
        if (k > formed_) Form(k);
        const auto at = static_cast<size_t>(k);
        q1 = q1_[at], q2 = q2_[at], w1 = w1_[at], w2 = w2_[at];
    }
    std::optional<LifeTableBound::Laws> Over(double t, double u) override {
        const double shape = in_.shape;
        if (in_.distr == kWeibull) {
            const auto x = [&](double s) {
                return std::pow(u / s, shape) - std::pow(t / s, shape);
            };
            LifeTableBound::Laws laws = LifeTableBound::Proportional(x(in_.s1), x(in_.s2));
            // The ratio of the cumulative hazards of every interval.
            laws.ratio = std::pow(std::max(in_.s1, in_.s2) / std::min(in_.s1, in_.s2), shape);
            return laws;
        }
        if (in_.distr == kLognormal)
            return t > 0 ? LifeTableBound::Lognormal(in_.s1, in_.s2, shape, t, u)
                         : LifeTableBound::Lognormal(in_.s1, in_.s2, shape, u);
        if (in_.distr != kGamma) return std::nullopt;
        const auto S = [&](double x, double s) { return 1 - PROBDIST::GammaCdf(x, s, shape); };
        const double S1 = S(t, in_.s1), S2 = S(t, in_.s2);
        // Well above the floor of the walk's running survival, a cut's probability is the law's
        // own.
        if (!(std::min(S1, S2) >= 2 * kMinProb)) return std::nullopt;
        return LifeTableBound::Gamma(std::log(S1 / S(u, in_.s1)), std::log(S2 / S(u, in_.s2)),
                                     in_.s1, in_.s2, shape);
    }

  private:
    // The grid's ends 0, L, 2L, ... to k intervals at least (doubling, up to the count's cap),
    // and their probabilities.
    void Form(int k) {
        formed_ = std::min(std::max({k, 2 * formed_, 16}), TESTLIFETABLE::kMaxIntervals);
        t_.assign(static_cast<size_t>(formed_) + 2, 0.0);
        for (int i = 1; i <= formed_ + 1; ++i) t_[static_cast<size_t>(i)] = (i - 1) * in_.L;
        LawFailureProbs(in_.distr, in_.s1, in_.shape, t_, formed_, q1_);
        LawFailureProbs(in_.distr, in_.s2, in_.shape, t_, formed_, q2_);
        LossProbs(in_.l1, t_, formed_, w1_);
        LossProbs(in_.l2, t_, formed_, w2_);
    }
    const LawInputs& in_;
    int formed_ = 0;
    std::vector<double> t_, q1_, q2_, w1_, w2_;
};

// cache (per thread): the last walks over every study time and what they walked (the laws, the
// losses, the sizes, the length and the farthest time: no plan, study time or accrual time enters
// a walk). A Table or Graph asks for the bound at each of its points, and where its curves are
// levels or powers, every curve walks the grid of the same X.
struct KeptWalk {
    int distr = 0;
    double shape = 0, s1 = 0, s2 = 0, l1 = 0, l2 = 0, n1 = 0, n2 = 0, L = 0, most = 0;
    std::optional<LifeTableBound::StudyTimeWalk> walk;
    bool Of(const LawInputs& in, double farthest) const {
        return distr == in.distr && shape == in.shape && s1 == in.s1 && s2 == in.s2 &&
               l1 == in.l1 && l2 == in.l2 && n1 == in.n1 && n2 == in.n2 && L == in.L &&
               most == farthest;
    }
};
struct KeptWalks {
    static constexpr int kKept = 16;  // more curves than a Table shows
    std::array<KeptWalk, kKept> walks;
    int count = 0;
};
thread_local KeptWalks gWalks;

std::optional<LifeTableBound::StudyTimeWalk> WalkOverStudyTimes(const LawInputs& in, double most) {
    KeptWalks& kept = gWalks;
    for (int i = 0; i < std::min(kept.count, KeptWalks::kKept); ++i)
        if (const KeptWalk& w = kept.walks[static_cast<size_t>(i)]; w.Of(in, most)) return w.walk;
    StudyTimeGrid grid(in);
    KeptWalk& w = kept.walks[static_cast<size_t>(kept.count++ % KeptWalks::kKept)];
    w = {in.distr, in.shape, in.s1, in.s2, in.l1, in.l2, in.n1, in.n2, in.L, most, {}};
    w.walk = LifeTableBound::WalkOverStudyTimes(in.n1, in.n2, in.L, most, grid);
    return w.walk;
}

}  // namespace

std::optional<double> LawStudyTimeBound(const LawInputs& in, double most) {
    LawInputs widest = in;
    widest.T = most;
    if (!HasDesign(widest)) return std::nullopt;
    const std::optional<LifeTableBound::StudyTimeWalk> walk = WalkOverStudyTimes(in, most);
    if (!walk) return std::nullopt;
    return LifeTableBound::PowerBoundOverStudyTimes(in.plan, *walk);
}

double LawLifeTablePower(double n1, double n2, double T0, double T, double L, double s1, double s2,
                         double shape, double l1, double l2) {
    return LawPowerResidual(
        {POWEREQ::CurrentPlan(), DIMGLOB.ShiftDistr, shape, s1, s2, l1, l2, n1, n2, T0, T, L});
}

LawInputs ReadLawInputs(const LawRows& rows, double L) {
    const DimGlob& g = DIMGLOB;
    LawInputs in;
    in.plan = POWEREQ::CurrentPlan();
    in.distr = g.ShiftDistr;
    const SurvivalSizes::Sizes sizes = SurvivalSizes::ReadSizes(rows.sizeRow, rows.total == 1);
    in.n1 = sizes.n1;
    in.n2 = sizes.n2;
    in.shape = RowValue(4);
    H1Scales(rows.medians, rows.scaleRel, in.s1, in.s2);
    in.l1 = RowValue(rows.lossRow);
    in.l2 = RowInForm(rows.lossRow + 1, in.l1, rows.lossRel);
    in.T0 = RowValue(5);
    in.T = RowValue(6);
    in.L = L;
    return in;
}

double LawEvaluate(const LawRows& rows, double L) {
    DimGlob& g = DIMGLOB;
    if (g.NoOfSamples != 2) return 0;
    SELLIST::SetSurvivalDistrCode();
    g.ShiftPar1 = RowValue(4);
    return LawPowerResidual(ReadLawInputs(rows, L));
}

void LawSimInputs(const LawRows& rows, int& groupSize1, int& groupSize2, double& h0Mean1,
                  double& h0Mean2, double& h1Mean1, double& h1Mean2, double& lossRate1,
                  double& lossRate2) {
    DimGlob& g = DIMGLOB;
    SELLIST::SetSurvivalDistrCode();
    g.ShiftPar1 = RowValue(4);
    H1Scales(rows.medians, rows.scaleRel, h1Mean1, h1Mean2);
    lossRate1 = RowValue(rows.lossRow);
    lossRate2 = RowInForm(rows.lossRow + 1, lossRate1, rows.lossRel);
    ParPoisson::NullRates(h1Mean1, h1Mean2, 0, h0Mean1, h0Mean2);
    SurvivalSizes::SimulatedSizes(rows.sizeRow, rows.total == 1, groupSize1, groupSize2);
}

double Evaluate() {
    const State& st = state();
    return LawEvaluate({st.MediansMode, st.ScaleRel, st.LossRel, st.TotalSizeMode, 7, 9},
                       kApproxLength);
}

void SimParams(int& groupSize1, int& groupSize2, double& h0Mean1, double& h0Mean2, double& h1Mean1,
               double& h1Mean2, double& lossRate1, double& lossRate2, double& accrualTime,
               double& accrualRate) {
    const State& st = state();
    if (DIMGLOB.NoOfSamples != 2) return;
    LawSimInputs({st.MediansMode, st.ScaleRel, st.LossRel, st.TotalSizeMode, 8, 10}, groupSize1,
                 groupSize2, h0Mean1, h0Mean2, h1Mean1, h1Mean2, lossRate1, lossRate2);
    accrualTime = RowValue(5);
    accrualRate = RowValue(6);
    // The trials of these tests are drawn by sample size and their statistics keep their sign,
    // whatever an exponential-survival analysis left in the shared replicate steps.
    TESTLOGRANK::state().ParamKind = TESTLOGRANK::kBySampleSize;
    TESTLOGRANK::state().MediansFlag = 0;
}

namespace {

bool FillDistrGraph(bool lognormal) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    // The rows 2 to 4 of every layout, in the forms the panel holds.
    st.ScaleRel = TwoOptionForm(DIMGNRL::GroupChoiceInFrame(0));
    st.MediansMode = OffersMedians() ? DIMGNRL::CheckStateNow(0) : 0;
    SELLIST::SetSurvivalDistrCode();
    const double s = RowValue(4);
    g.ShiftPar1 = s;
    double s1 = 0, s2 = 0;
    H1Scales(st.MediansMode, st.ScaleRel, s1, s2);
    const auto usable = [](double x) { return std::isfinite(x) && x > 0; };
    if (!(s >= kMinShape) || !usable(s1) || !usable(s2) || DIMGNRL::IsNoSolution(s1) ||
        DIMGNRL::IsNoSolution(s2))
        return false;
    if (g.DistrGraphPar1.size() < 3) g.DistrGraphPar1.resize(3);
    if (g.DistrGraphPar2.size() < 3) g.DistrGraphPar2.resize(3);
    const double scale[3] = {0, s1, s2};
    for (size_t k = 1; k <= 2; ++k) {
        g.DistrGraphPar1[k] = lognormal ? std::log(scale[k]) : s;
        g.DistrGraphPar2[k] = lognormal ? 1 / s : scale[k];
    }
    return true;
}

}  // namespace

bool DistrParams() {
    return FillDistrGraph(false);
}

bool DistrParamsLognormal() {
    return FillDistrGraph(true);
}

void Register() {
    SELLIST::RegisterProcedure("TESTLOGRANKWEIB.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTLOGRANKWEIB.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTLOGRANKWEIB.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTLOGRANKWEIB.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTLOGRANKWEIB.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTLOGRANKWEIB.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTLOGRANKWEIB.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTLOGRANKWEIB.DistrParams", &DistrParams);
    SELLIST::RegisterProcedure("TESTLOGRANKWEIB.DistrParamsLognormal", &DistrParamsLognormal);
}

}  // namespace TESTLOGRANKWEIB
