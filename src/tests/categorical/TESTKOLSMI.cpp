#include "tests/categorical/TESTKOLSMI.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/PROBDIST.h"
#include "numerics/RANDDIST.h"
#include "tests/categorical/TESTCHI2INDEP.h"

namespace TESTKOLSMI {

namespace {

constexpr int kSize = 85;
constexpr int kLognormal = 8;
constexpr int kBinomial = 11, kMultinomial = 12, kPoisson = 13;
// A Poisson count of 10 or more falls in the last category, 11.
constexpr int kPoissonTop = 10;
// The exact crossing sums are computed for samples of 3 to 30.
constexpr double kSmallest = 3, kLargest = 30;
// The discrete quantiles take a point whose distribution function comes within 1e-5 of u; they
// look no further than 502.
constexpr double kQuantileSlack = 1e-5;
constexpr double kLargestCount = 502;

int Boundaries(double n, double d) {
    return std::max(static_cast<int>(std::floor(n * (1 - d) - 1e-5)), 0);
}

double Crossing(const Pair& pair, double n, double d, bool lower) {
    const int m = Boundaries(n, d);
    // cache: per thread, the boundary probabilities of one crossing sum, so that a root search
    // allocates nothing once it has grown.
    thread_local std::vector<double> b;
    if (lower)
        LowerBoundaryProbs(pair, n, d, m, b);
    else
        UpperBoundaryProbs(pair, n, d, m, b);
    return PROBDIST::KsExactSum(DIMGNRL::RoundToInt(n), m, b);
}

// The normal quantile polished by two Newton steps on the distribution function: the fast
// quantile's 4.5e-4 moves the boundaries enough to shift the exact power by 1e-4.
double NormalQuantile(double u) {
    double x = PROBDIST::NormalQuantileFast(u);
    if (u <= 0 || u >= 1) return x;
    for (int step = 0; step < 2; ++step) {
        const double density = PROBDIST::NormalPdf(x);
        if (density <= 0) break;
        x -= (PROBDIST::NormalCdf(x) - u) / density;
    }
    return x;
}

// P(X <= k) of the Poisson law from its masses: the power is exact only with an exact
// distribution function (the chi-square route of PROBDIST::PoissonCdf is off by up to 1e-4 near
// the mode, enough to move the power in its fourth decimal).
double PoissonCdfExact(double k, double mu) {
    if (!(k >= 0)) return 0;
    const int top = static_cast<int>(std::min(std::floor(k), kLargestCount));
    double sum = 0;
    for (int j = 0; j <= top; ++j) sum += PROBDIST::PoissonPmf(j, mu);
    return std::min(sum, 1.0);
}

// The smallest count whose exact distribution function comes within the slack of u.
double PoissonQuantileExact(double u, double mu) {
    double sum = 0;
    for (int k = 0; k < kLargestCount; ++k) {
        sum += PROBDIST::PoissonPmf(k, mu);
        if (sum >= u - kQuantileSlack) return k;
    }
    return kLargestCount;
}

bool Outside(double d) {
    return d < 0 || d > 1;
}

}  // namespace

void CalcParameters(int family, double a, double b, double& p1, double& p2) {
    if (family == kLognormal) {
        p1 = std::log(b);
        p2 = 1 / a;
    } else {
        p1 = a;
        p2 = b;
    }
}

double DistrQuantile(double u, double p1, double p2, int fam) {
    double q = 0;
    switch (fam) {
        case 0:
            q = PROBDIST::UniformQuantile(u);
            break;
        case 1:
            q = NormalQuantile(u);
            break;
        case 2:
            q = PROBDIST::ExponentialQuantile(u);
            break;
        case 3:
            q = PROBDIST::LaplaceQuantile(u);
            break;
        case 4:
            q = PROBDIST::CauchyQuantile(u);
            break;
        case 5:
            return PROBDIST::WeibullQuantile(u, p2, p1);
        case 6:
            q = PROBDIST::LogisticQuantile(u);
            break;
        case 8:
            return u <= 0   ? 0
                   : u >= 1 ? DIMGNRL::kNoSolution
                            : std::exp(p1 + p2 * NormalQuantile(u));
        case 9:
            q = PROBDIST::ExtremeValueQuantile(u);
            break;
        case 15:
            return PROBDIST::ChiSquareQuantile(u, p1);
        default:
            return 0;
    }
    return q * p2 + p1;
}

void UpperBoundaryProbs(const Pair& pair, double n, double d, int m, std::vector<double>& b) {
    b.assign(static_cast<size_t>(m + 1), 0.0);
    const Definition &h0 = pair.h0, &h1 = pair.h1;
    for (int i = 0; i <= m; ++i) {
        const double u = i / n + d;
        b[static_cast<size_t>(i)] =
            pair.continuous ? 1 - DISTRTABLE::DistrCdf(DistrQuantile(u, h0.p1, h0.p2, h0.family),
                                                       h1.p1, h1.p2, h1.family)
                            : 1 - DiscreteCdf(DiscreteQuantileH0(u, h0), h1);
    }
}

void LowerBoundaryProbs(const Pair& pair, double n, double d, int m, std::vector<double>& b) {
    b.assign(static_cast<size_t>(m + 1), 0.0);
    const Definition &h0 = pair.h0, &h1 = pair.h1;
    for (int i = 0; i <= m; ++i) {
        const double u = 1 - d - i / n;
        b[static_cast<size_t>(i)] =
            pair.continuous ? DISTRTABLE::DistrCdf(DistrQuantile(u, h0.p1, h0.p2, h0.family), h1.p1,
                                                   h1.p2, h1.family)
                            : DiscreteCdf(DiscreteLowerPointH0(u, h0), h1);
    }
}

void UpperBoundaryProbs(double n, double d, int m, std::vector<double>& b) {
    UpperBoundaryProbs(StoredPair(), n, d, m, b);
}

void LowerBoundaryProbs(double n, double d, int m, std::vector<double>& b) {
    LowerBoundaryProbs(StoredPair(), n, d, m, b);
}

double ExactPower(const POWEREQ::Plan& plan, const Pair& pair, double n) {
    const double alpha = plan.alpha;
    const bool rejectLeft = plan.rejectLeft;
    if (plan.tails == 1) {
        const double d = PROBDIST::KsCriticalValue(n, 1 - alpha, rejectLeft ? 1 : 0);
        if (Outside(d)) return DIMGNRL::kNoSolution;
        return Crossing(pair, n, d, rejectLeft);
    }
    if (plan.tails == 2) {
        const double d1 = PROBDIST::KsCriticalValue(n, 1 - alpha / 2, 0);
        if (Outside(d1)) return DIMGNRL::kNoSolution;
        const double P1 = Crossing(pair, n, d1, false);
        const double d2 = PROBDIST::KsCriticalValue(n, 1 - alpha / 2, 1);
        if (Outside(d2) || P1 < 0 || P1 > 1) return DIMGNRL::kNoSolution;
        const double P2 = Crossing(pair, n, d2, true);
        return std::clamp(P1 + P2, 0.0, 1.0);
    }
    return 0;
}

double ExactPower(double n, double alpha) {
    POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    plan.alpha = alpha;
    return ExactPower(plan, StoredPair(), n);
}

double PowerResidual(const Inputs& in) {
    const double power = ExactPower(in.plan, in.pair, in.n);
    if (power == DIMGNRL::kNoSolution) return DIMGNRL::kNoSolution;
    return power - in.plan.power;
}

namespace {

// The chosen distribution `hyp` (1 H0, 2 H1) the analysis holds: in the working copy, chosen
// there or restored with it, or else in its window's record as last stored (a run starts by
// giving up its tables' claim, and with it the working copy's, before it asks for the pair
// again). False when it holds no pair.
bool HeldDistribution(int hyp, int& code, double& p1, double& p2) {
    const DimGlob& g = DIMGLOB;
    const auto k = static_cast<size_t>(hyp);
    if (SELLIST::HoldsChosenDistributions()) {
        if (g.DistrGraphCount < 2 || g.DistrGraphCode.size() <= k || g.DistrGraphPar1.size() <= k ||
            g.DistrGraphPar2.size() <= k)
            return false;
        code = g.DistrGraphCode[k];
        p1 = g.DistrGraphPar1[k];
        p2 = g.DistrGraphPar2[k];
        return true;
    }
    if (g.CurWin < 1 || g.CurWin >= static_cast<int>(g.WinAnalysis.size())) return false;
    const AnalysisRec& r = g.WinAnalysis[static_cast<size_t>(g.CurWin)];
    const bool held = r.IsTestAnalysis && r.TestNo == g.TestNo && !r.IsMultComp &&
                      (r.ShiftModelSet || (r.TableDerived && SELLIST::NeedsShiftModel()));
    if (!held || r.DistrGraphCount < 2) return false;
    code = r.DistrGraphCode[k - 1];
    p1 = r.DistrGraphPar1[k - 1];
    p2 = r.DistrGraphPar2[k - 1];
    return true;
}

// Definition `hyp` (1 H0, 2 H1) as the analysis holds it (HeldDistribution): the family and the
// parameters the dialog took (singles); a continuous pair's from those its functions take
// (CalcParameters), a discrete pair's as they are. False when the analysis holds no pair (none
// chosen, or its window's record or file keeps none) or one of a family its dialog does not list.
bool RecordedDefinition(int hyp, bool continuous, int& fam, double& a, double& b) {
    int code = 0;
    double p1 = 0, p2 = 0;
    if (!HeldDistribution(hyp, code, p1, p2)) return false;
    if (continuous ? !DISTRTABLE::GeneralModelsOffer(code) : !DISTRTABLE::DiscreteOffers(code))
        return false;
    fam = code;
    const bool lognormal = continuous && fam == kLognormal;
    a = lognormal ? static_cast<float>(1 / p2) : p1;
    b = lognormal ? static_cast<float>(std::exp(p1)) : p2;
    return true;
}

// Both definitions as the analysis holds them, into the given ones (left as they are when it
// holds none).
bool RecordedPair(bool continuous, int& fam1, double& a1, double& b1, int& fam2, double& a2,
                  double& b2) {
    int f1 = 0, f2 = 0;
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    if (!RecordedDefinition(1, continuous, f1, x1, y1) ||
        !RecordedDefinition(2, continuous, f2, x2, y2))
        return false;
    fam1 = f1, a1 = x1, b1 = y1;
    fam2 = f2, a2 = x2, b2 = y2;
    return true;
}

}  // namespace

bool DistrDefinition(int& /*row*/, int& fam1, double& a1, double& b1, int& fam2, double& a2,
                     double& b2) {
    DimGlob& g = DIMGLOB;
    // The dialogs open with the pair the analysis holds (chosen in its window, or kept by its
    // file), not with one another window left; a row derived again from its file takes it as it
    // stands.
    RecordedPair(true, fam1, a1, b1, fam2, a2, b2);
    g.GridHasNext = true;
    DISTRTABLE::SetCurrentDistr(fam1, a1, b1);
    DISTRTABLE::ChooseGeneralModel(1);
    if (g.AbortFlag) return false;
    DISTRTABLE::GetCurrentDistr(fam1, a1, b1);
    g.GridHasNext = false;
    DISTRTABLE::SetCurrentDistr(fam2, a2, b2);
    DISTRTABLE::ChooseGeneralModel(2);
    if (g.AbortFlag) {
        DIMGNRL::CloseSummaryAndDistrGraph();
        return false;
    }
    DISTRTABLE::GetCurrentDistr(fam2, a2, b2);
    // The graph and the headings show the pair by the parameters its functions take.
    double p1 = 0, p2 = 0;
    CalcParameters(fam1, a1, b1, p1, p2);
    g.DistrGraphPar1[1] = p1;
    g.DistrGraphPar2[1] = p2;
    g.OutHeadLine[1] = "H0: " + DISTRTABLE::DistrDescription(p1, p2, fam1);
    CalcParameters(fam2, a2, b2, p1, p2);
    g.DistrGraphPar1[2] = p1;
    g.DistrGraphPar2[2] = p2;
    g.OutHeadLine[2] = "H1: " + DISTRTABLE::DistrDescription(p1, p2, fam2);
    g.CurveLabel[1] = "H0:";
    g.CurveLabel[2] = "H1:";
    g.NoOfDataTables = 2;
    DISTRTABLE::AppendModelToTitle();
    return !g.AbortFlag;
}

namespace {

// The masses of categories 1..K of a multinomial definition's (H0 or H1) own copy.
std::span<const double> MultinomialMasses(int hyp, double a) {
    const std::vector<double>& f = state().CategoryMasses[hyp - 1];
    if (f.empty()) return {};
    const size_t K = std::min(static_cast<size_t>(std::max(std::lrint(a), 0L)), f.size() - 1);
    return {f.data(), K + 1};
}

// Both copies of the masses and the graph's table hold at least K categories (counts 0..K), what
// they held kept.
void EnsureCategories(int K) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.NoOfCategories = std::max(st.NoOfCategories, K);
    for (std::vector<double>& f : st.CategoryMasses)
        if (static_cast<int>(f.size()) < st.NoOfCategories + 1)
            f.resize(static_cast<size_t>(st.NoOfCategories) + 1, 0.0);
    // The graph shows the counts below the table's last index: a multinomial's category K needs
    // index K + 1.
    numerics::Matrix& t = g.DistrMassTable;
    const int last = st.NoOfCategories + 1;
    if (t.Rows() < 2 || t.Cols() < last) {
        const numerics::Matrix kept = t;
        t.Redim(2, last);
        for (int r = 0; r <= 2; ++r)
            for (int c = 0; c <= last; ++c)
                t(r, c) = r <= kept.Rows() && c <= kept.Cols() ? kept(r, c) : 0;
    }
}

// The multinomial grid of definition `hyp`: one row of K proportions (H0 in DataMat4, H1 in
// DataMat5), which must sum to 1.
bool MultinomialGrid(int hyp, int K) {
    DimGlob& g = DIMGLOB;
    numerics::MatrixSng& stored = hyp == 1 ? g.DataMat4 : g.DataMat5;
    GridTable::DimGrid(stored, 1, K);
    std::string title = "Category No";
    GridTable::ShowGrid(1, K, "Proportion", title, false, 0);
    if (GridTable::GridCancelled() || g.AbortFlag) return false;
    GridTable::StoreGridData(hyp, hyp == 1 ? 4 : 5, 1, K, "Proportion", title, false, 0);
    g.NoOfDataTables = std::max(g.NoOfDataTables, hyp);
    if (!GridTable::CheckTableSumOne()) return false;
    for (int k = 1; k <= K; ++k) {
        const double v = GridTable::TypedCellValue(1, k);
        state().CategoryMasses[hyp - 1][static_cast<size_t>(k)] = v;
        g.DistrMassTable(hyp, k) = v;
    }
    return true;
}

}  // namespace

void DiscreteDefaults(double& a, double& b) {
    if (!(b != 0 && b < 1)) b = 0.5;
    if (a <= 2) a = 5;
}

int SupportSize(int fam, double a) {
    switch (fam) {
        case kBinomial:
            return DIMGNRL::RoundToInt(a + 1);
        case kMultinomial:
            return DIMGNRL::RoundToInt(a);
        case kPoisson:
            return kPoissonTop + 1;
        default:
            return 0;
    }
}

bool DiscreteMasses(int fam, double a, double b, int hyp) {
    DimGlob& g = DIMGLOB;
    EnsureCategories(SupportSize(fam, a));
    std::vector<double>& f = state().CategoryMasses[hyp - 1];
    std::fill(f.begin(), f.end(), 0.0);
    for (int c = 0; c <= g.DistrMassTable.Cols(); ++c) g.DistrMassTable(hyp, c) = 0;
    switch (fam) {
        case kPoisson: {
            double sum = 0;
            for (int k = 1; k <= kPoissonTop; ++k) {
                f[static_cast<size_t>(k)] = PROBDIST::PoissonPmf(k - 1, a);
                sum += f[static_cast<size_t>(k)];
            }
            f[kPoissonTop + 1] = std::max(1 - sum, 0.0);
            break;
        }
        case kBinomial: {
            const int N = DIMGNRL::RoundToInt(a);
            for (int k = 1; k <= N + 1; ++k)
                f[static_cast<size_t>(k)] = PROBDIST::BinomialPmf(N, k - 1, b);
            break;
        }
        case kMultinomial:
            return MultinomialGrid(hyp, DIMGNRL::RoundToInt(a));
        default:
            return true;
    }
    // The graph shows a count at its own place: category k at count k - 1.
    for (int k = 1; k < static_cast<int>(f.size()); ++k)
        g.DistrMassTable(hyp, k - 1) = f[static_cast<size_t>(k)];
    return true;
}

namespace {

// The masses of definition `hyp` as DiscreteMasses gives them, a multinomial's from the grid its
// analysis keeps (H0 in DataMat4, H1 in DataMat5) instead of a grid shown: false when the table
// kept is no set of proportions summing to 1.
bool KeptMasses(int fam, double a, double b, int hyp) {
    if (fam != kMultinomial) return DiscreteMasses(fam, a, b, hyp);
    DimGlob& g = DIMGLOB;
    const int K = DIMGNRL::RoundToInt(a);
    const numerics::MatrixSng& kept = hyp == 1 ? g.DataMat4 : g.DataMat5;
    if (K < 1 || K > GridTable::kMaxCells || kept.Rows() < 1 || kept.Cols() < K) return false;
    float sum = 0;
    for (int k = 1; k <= K; ++k) {
        if (!(kept(1, k) >= 0 && kept(1, k) <= 1)) return false;
        sum += kept(1, k);
    }
    if (std::fabs(sum - 1.0f) > GridTable::kSumOneTolerance) return false;
    EnsureCategories(K);
    std::vector<double>& f = state().CategoryMasses[hyp - 1];
    std::fill(f.begin(), f.end(), 0.0);
    for (int c = 0; c <= g.DistrMassTable.Cols(); ++c) g.DistrMassTable(hyp, c) = 0;
    for (int k = 1; k <= K; ++k) {
        const double v = GridTable::TypedValue(kept, 1, k);
        f[static_cast<size_t>(k)] = v;
        g.DistrMassTable(hyp, k) = v;
    }
    return true;
}

// The pair the analysis holds, into the State as its dialogs and grids would leave it: the
// calculation parameters of a continuous pair, the category masses of a discrete one. False
// (the State as it was) when the analysis holds none, or a multinomial table that is no
// distribution.
bool TakeRecordedPair() {
    State& st = state();
    int f1 = 0, f2 = 0;
    double a1 = 0, b1 = 0, a2 = 0, b2 = 0;
    if (!RecordedPair(st.IsContinuous, f1, a1, b1, f2, a2, b2)) return false;
    if (!st.IsContinuous) {
        const State before = st;
        const numerics::Matrix masses = DIMGLOB.DistrMassTable;
        DIMGLOB.DistrMassTable.Redim(2, 1);
        st.NoOfCategories = 0;
        st.CategoryMasses[0].clear();
        st.CategoryMasses[1].clear();
        if (!KeptMasses(f1, a1, b1, 1) || !KeptMasses(f2, a2, b2, 2)) {
            st = before;
            DIMGLOB.DistrMassTable = masses;
            return false;
        }
        // The H0 masses again over every category of the pair.
        if (f1 != kMultinomial) DiscreteMasses(f1, a1, b1, 1);
    }
    st.H0Family = f1, st.H0ParA = a1, st.H0ParB = b1;
    st.H1Family = f2, st.H1ParA = a2, st.H1ParB = b2;
    if (st.IsContinuous) {
        CalcParameters(f1, a1, b1, st.H0CalcPar1, st.H0CalcPar2);
        CalcParameters(f2, a2, b2, st.H1CalcPar1, st.H1CalcPar2);
    }
    return true;
}

}  // namespace

bool DiscreteDistrDefinition(int& /*row*/, int& fam1, double& a1, double& b1, int& fam2, double& a2,
                             double& b2) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    // As the continuous pair: the dialogs open with the pair the analysis holds.
    RecordedPair(false, fam1, a1, b1, fam2, a2, b2);
    g.GridHasNext = true;
    if (fam1 == 0) DiscreteDefaults(a1, b1);
    DISTRTABLE::SetCurrentDistr(fam1, a1, b1);
    DISTRTABLE::ChooseDiscrete(1);
    if (g.AbortFlag) return false;
    DISTRTABLE::GetCurrentDistr(fam1, a1, b1);
    g.DistrMassTable.Redim(2, 1);
    st.NoOfCategories = 0;
    st.CategoryMasses[0].clear();
    st.CategoryMasses[1].clear();
    if (!DiscreteMasses(fam1, a1, b1, 1)) return false;
    g.DistrGraphCode[1] = fam1;
    g.DistrGraphPar1[1] = a1;
    g.DistrGraphPar2[1] = b1;
    g.CurveLabel[1] = "H0:";
    g.OutHeadLine[1] = "H0: " + DISTRTABLE::DistrDescription(a1, b1, fam1);
    SELLIST::ShowStoredDistributions();

    g.GridHasNext = false;
    if (fam2 == 0) DiscreteDefaults(a2, b2);
    DISTRTABLE::SetCurrentDistr(fam2, a2, b2);
    DISTRTABLE::ChooseDiscrete(2);
    if (!g.AbortFlag) DISTRTABLE::GetCurrentDistr(fam2, a2, b2);
    // A cancelled H1 choice or grid closes the graph of the H0 choice.
    if (g.AbortFlag || !DiscreteMasses(fam2, a2, b2, 2)) {
        DIMGNRL::CloseSummaryAndDistrGraph();
        return false;
    }
    // The H0 masses again over every category of the pair.
    if (fam1 != kMultinomial) DiscreteMasses(fam1, a1, b1, 1);
    g.DistrGraphCode[2] = fam2;
    g.DistrGraphPar1[2] = a2;
    g.DistrGraphPar2[2] = b2;
    g.CurveLabel[2] = "H1:";
    g.OutHeadLine[2] = "H1: " + DISTRTABLE::DistrDescription(a2, b2, fam2);
    SELLIST::ShowStoredDistributions();
    return !g.AbortFlag;
}

double DiscreteCdf(double x, const Definition& def) {
    switch (def.family) {
        case kBinomial:
            return PROBDIST::BinomialCdf(std::lrint(def.a), DIMGNRL::RoundToInt(x), def.b);
        case kMultinomial:
            return PROBDIST::DiscreteCdf(std::lrint(x), def.masses);
        case kPoisson:
            return PoissonCdfExact(x, def.a);
        default:
            return 0;
    }
}

double DiscreteQuantileH0(double u, const Definition& h0) {
    switch (h0.family) {
        case kBinomial:
            return PROBDIST::BinomialQuantile(u, std::lrint(h0.a), h0.b);
        case kMultinomial:
            return PROBDIST::DiscreteQuantile(u, h0.masses);
        case kPoisson:
            return PoissonQuantileExact(u, h0.a);
        default:
            return 0;
    }
}

double DiscreteLowerPointH0(double u, const Definition& h0) {
    const int fam = h0.family;
    // The support runs from a count of 0 (a multinomial's category 1) to its top; one below it
    // stands for "no point", where both distribution functions are 0.
    const double none = fam == kMultinomial ? 0 : -1;
    double top = kLargestCount;
    if (fam == kBinomial) top = std::lrint(h0.a);
    if (fam == kMultinomial) top = static_cast<double>(h0.masses.size()) - 1;
    // Within the quantile's own slack of u, as the upper boundary points are.
    const double level = u + kQuantileSlack;
    // From the quantile (the smallest point whose F0 reaches u), one step down or a few up.
    double x = std::clamp(DiscreteQuantileH0(u, h0), none, top);
    while (x > none && DiscreteCdf(x, h0) > level) --x;
    while (x < top && DiscreteCdf(x + 1, h0) <= level) ++x;
    return x;
}

namespace {

Definition StoredDefinition(int hyp, int fam) {
    const State& s = state();
    Definition def;
    def.family = fam;
    def.a = hyp == 1 ? s.H0ParA : s.H1ParA;
    def.b = hyp == 1 ? s.H0ParB : s.H1ParB;
    def.p1 = hyp == 1 ? s.H0CalcPar1 : s.H1CalcPar1;
    def.p2 = hyp == 1 ? s.H0CalcPar2 : s.H1CalcPar2;
    if (fam == kMultinomial) def.masses = MultinomialMasses(hyp, def.a);
    return def;
}

}  // namespace

Pair StoredPair() {
    const State& st = state();
    return {st.IsContinuous, StoredDefinition(1, st.H0Family), StoredDefinition(2, st.H1Family)};
}

double DiscreteQuantileH0(double u, int fam) {
    return DiscreteQuantileH0(u, StoredDefinition(1, fam));
}

double DiscreteLowerPointH0(double u, int fam) {
    return DiscreteLowerPointH0(u, StoredDefinition(1, fam));
}

double DiscreteCdfH0(double x, int fam) {
    return DiscreteCdf(x, StoredDefinition(1, fam));
}

double DiscreteCdfH1(double x, int fam) {
    return DiscreteCdf(x, StoredDefinition(2, fam));
}

void SetupDiscrete() {
    SetupContinuous();
    state().IsContinuous = false;
}

void SetupContinuous() {
    state().IsContinuous = true;
    DIMGNRL::PresetOneSample();
    DIMGNRL::DisableTwoOneSided();
    DIMGNRL::EnableLeftTail(true);
    DIMGNRL::ShowOptionGroups({});
    DIMGNRL::ShowChecks({});
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    g.TableDerived = false;
    // Equivalence has no test: the first two rows, the rest as they were.
    if (g.NoOfTails >= 3) {
        g.ParId[0] = 0;
        g.ParId[1] = 1;
        return;
    }
    DIMGNRL::ListRows({0, 1, kSize});
    DIMGNRL::LimitTableRange(kSize, kSmallest, kLargest);
}

bool CheckInput() {
    DimGlob& g = DIMGLOB;
    const int kind = SELLIST::ActiveWindowKind();
    // The sample size being solved is not checked: after a failed search it shows "-".
    if (kind != SELLIST::kMonteCarloWindow && g.CalcParPos != 2 &&
        !CHECKSEARCH::CheckValueInRange(2, kSmallest, kLargest))
        return false;
    // A Table, Graph or Monte Carlo run asks for the pair once, at its first check; afterwards it
    // takes the pair its analysis holds (another window, or none in a program started afresh, may
    // have left another in the module).
    if (g.TableDerived &&
        (kind == SELLIST::kTableWindow || kind == SELLIST::kGraphWindow ||
         kind == SELLIST::kMonteCarloWindow) &&
        TakeRecordedPair())
        return true;
    int row = 0;
    if (!SELLIST::ParFromTable(row)) {
        g.TableDerived = false;
        if (kind == SELLIST::kMonteCarloWindow) g.AbortFlag = false;
        return false;
    }
    g.TableDerived = true;
    return true;
}

// Both tests: the crossing sums are computed for samples of 3 to 30.
void SetBounds(double& lo, double& hi) {
    if (DIMGLOB.CalcParPos != 2) return;
    lo = std::max(lo, kSmallest);
    hi = kLargest;
}

Inputs ReadInputs() {
    return {POWEREQ::CurrentPlan(), StoredPair(), DIMGNRL::RowValue(2)};
}

double Evaluate() {
    return PowerResidual(ReadInputs());
}

bool ParFromTable(int& row) {
    State& st = state();
    // The pair is no row's value: the check asks for it (row 0), a row of a window does not.
    if (row >= 1) return false;
    if (!st.IsContinuous)
        return DiscreteDistrDefinition(row, st.H0Family, st.H0ParA, st.H0ParB, st.H1Family,
                                       st.H1ParA, st.H1ParB);
    if (!DistrDefinition(row, st.H0Family, st.H0ParA, st.H0ParB, st.H1Family, st.H1ParA, st.H1ParB))
        return false;
    CalcParameters(st.H0Family, st.H0ParA, st.H0ParB, st.H0CalcPar1, st.H0CalcPar2);
    CalcParameters(st.H1Family, st.H1ParA, st.H1ParB, st.H1CalcPar1, st.H1CalcPar2);
    return true;
}

// The pair has no value of a row: the definitions are the table. A multinomial's grid must be
// complete and sum to 1.
double TableValue() {
    if (!state().IsContinuous && DIMGLOB.ShiftDistr == kMultinomial &&
        (!GridTable::CheckNoEmptyCell() || !GridTable::CheckTableSumOne()))
        return 0;
    return 0;
}

bool CheckTable(int& row, int& /*column*/, SELLIST::GridCellArray& /*cells*/) {
    if (!GridTable::CheckRowProportions()) return false;
    return GridTable::FillRowRemainder(row, 1.0f);
}

void SimParams(double& h0a, double& h0b, double& h1a, double& h1b, int& h0fam, int& h1fam,
               numerics::Matrix& h0probs, numerics::Matrix& h1probs) {
    const State& st = state();
    h0a = st.H0ParA;
    h0b = st.H0ParB;
    h1a = st.H1ParA;
    h1b = st.H1ParB;
    h0fam = st.H0Family;
    h1fam = st.H1Family;
    if (st.IsContinuous) return;
    const int K =
        static_cast<int>(std::min(st.CategoryMasses[0].size(), st.CategoryMasses[1].size())) - 1;
    h0probs.Redim(std::max(K, 0), 1);
    h1probs.Redim(std::max(K, 0), 1);
    for (int k = 1; k <= K; ++k) {
        h0probs(k, 1) = st.CategoryMasses[0][static_cast<size_t>(k)];
        h1probs(k, 1) = st.CategoryMasses[1][static_cast<size_t>(k)];
    }
}

double PValueByTails(const POWEREQ::Plan& plan, double pUpper, double pLower) {
    if (plan.tails == 1) return plan.rejectLeft ? pLower : pUpper;
    if (plan.tails == 2) return pUpper + pLower;
    return 0;
}

double PValueByTails(double pUpper, double pLower) {
    return PValueByTails(POWEREQ::CurrentPlan(), pUpper, pLower);
}

void DrawObservations(int m, int fam, double a, double b, double* out) {
    DimGlob& g = DIMGLOB;
    // The working copy's distribution choice lends the generator its family and shape for the
    // draw and keeps what the analysis chose.
    const int shiftDistr = g.ShiftDistr;
    const double shiftPar1 = g.ShiftPar1, shiftPar2 = g.ShiftPar2;
    g.ShiftDistr = fam;
    g.ShiftPar1 = a;
    g.ShiftPar2 = b;
    DISTRTABLE::GenerateSample(m);
    g.ShiftDistr = shiftDistr;
    g.ShiftPar1 = shiftPar1;
    g.ShiftPar2 = shiftPar2;
    // The observation of a standard variate v: shape families scaled, chi-square as drawn, all
    // others moved and scaled.
    for (int i = 1; i <= m; ++i) {
        const double v = g.RandBuf[static_cast<size_t>(i)];
        out[i] = fam == 5 || fam == kLognormal ? v * b : fam == 15 ? v : v * b + a;
    }
}

bool AppendTwoDefinitions(int m1, int m2, int fam1, double a1, double b1, int fam2, double a2,
                          double b2, std::vector<double>& values, std::vector<double>& labels,
                          int& count) {
    if (m1 < 1 && m2 < 1) return false;
    const int prev = std::max(count, 0);
    const int n1 = std::max(m1, 0), n2 = std::max(m2, 0);
    const int total = prev + n1 + n2;
    values.resize(static_cast<size_t>(total) + 1);
    labels.resize(static_cast<size_t>(total) + 1);
    if (n1 > 0) DrawObservations(n1, fam1, a1, b1, values.data() + prev);
    if (n2 > 0) DrawObservations(n2, fam2, a2, b2, values.data() + prev + n1);
    std::fill(labels.begin() + prev + 1, labels.begin() + prev + n1 + 1, 1.0);
    std::fill(labels.begin() + prev + n1 + 1, labels.begin() + total + 1, 2.0);
    count = total;
    return true;
}

double ContinuousStatistic(const POWEREQ::Plan& plan, std::span<const double> sorted, int h0Family,
                           double h0a, double h0b) {
    const auto N = static_cast<double>(sorted.size());
    double p1 = 0, p2 = 0;
    CalcParameters(h0Family, h0a, h0b, p1, p2);
    double upper = 0, lower = 0;  // sup (F0 - Fn), sup (Fn - F0)
    for (size_t i = 0; i < sorted.size(); ++i) {
        const double F = DISTRTABLE::DistrCdf(sorted[i], p1, p2, h0Family);
        upper = std::max(upper, F - static_cast<double>(i) / N);
        lower = std::max(lower, static_cast<double>(i + 1) / N - F);
    }
    if (plan.tails == 2) return std::max(upper, lower);
    return plan.rejectLeft ? lower : upper;
}

double ContinuousPValue(const POWEREQ::Plan& plan, int n, double D) {
    const double tail = n > 0 ? 1 - PROBDIST::KsTailExact(n, D) : 1;
    const bool upper = plan.tails == 2 || (plan.tails == 1 && !plan.rejectLeft);
    const bool lower = plan.tails == 2 || (plan.tails == 1 && plan.rejectLeft);
    return PValueByTails(plan, upper ? tail : 0, lower ? tail : 0);
}

void SimDrawContinuous(int& m, std::vector<double>& values, int& count, double h0a, double h0b,
                       double& a, double& b, int& fam, double& D) {
    if (m < 1) return;
    const int prev = std::max(count, 0);
    const int N = prev + m;
    values.resize(static_cast<size_t>(N) + 1);
    DrawObservations(m, fam, a, b, values.data() + prev);
    count = N;
    std::sort(values.begin() + 1, values.begin() + N + 1);
    D = ContinuousStatistic(POWEREQ::CurrentPlan(), {values.data() + 1, static_cast<size_t>(N)},
                            state().H0Family, h0a, h0b);
}

void SimTestContinuous(int& n, double& D, double& p) {
    p = ContinuousPValue(POWEREQ::CurrentPlan(), n, D);
}

void SimDrawDiscrete(int& m, std::vector<int>& counts, numerics::Matrix& probs, double& a,
                     double& b, int& fam) {
    const int K = static_cast<int>(counts.size()) - 1;
    if (m < 1 || K < 1) return;
    thread_local RANDDIST::SampleBuffer buf;  // cache: per thread, so that a draw allocates nothing
    switch (fam) {
        case kBinomial: {
            buf.assign(static_cast<size_t>(m) + 1, 0.0);
            RANDDIST::RandBinomial(buf, static_cast<int32_t>(std::lrint(a)), static_cast<float>(b));
            for (int i = 1; i <= m; ++i) {
                const int x = DIMGNRL::RoundToInt(buf[static_cast<size_t>(i)]);
                if (x + 1 <= K) ++counts[static_cast<size_t>(x + 1)];
            }
            break;
        }
        case kMultinomial:
            TESTCHI2INDEP::DrawCategories(m, &probs(0, 1), std::min(K, probs.Rows()),
                                          counts.data());
            break;
        case kPoisson: {
            buf.assign(static_cast<size_t>(m) + 1, 0.0);
            RANDDIST::RandPoisson(buf, static_cast<float>(a));
            for (int i = 1; i <= m; ++i) {
                const double x = buf[static_cast<size_t>(i)];
                const int k = x >= kPoissonTop ? kPoissonTop + 1 : static_cast<int>(x) + 1;
                if (k <= K) ++counts[static_cast<size_t>(k)];
            }
            break;
        }
        default:
            break;
    }
}

double DiscretePValue(const POWEREQ::Plan& plan, int n, std::span<const int> counts,
                      std::span<const double> h0Masses) {
    const int K = static_cast<int>(std::min(h0Masses.size(), counts.size())) - 1;
    if (n <= 0 || K < 1) return 1;
    double F0 = 0, Fn = 0, A = 0, B = 0;
    for (int k = 1; k <= K; ++k) {
        F0 += h0Masses[static_cast<size_t>(k)];
        Fn += counts[static_cast<size_t>(k)] / static_cast<double>(n);
        A = std::max(A, F0 - Fn);
        B = std::max(B, Fn - F0);
    }
    const std::span<const double> f = h0Masses.first(static_cast<size_t>(K) + 1);
    double pUpper = 0, pLower = 0;
    if (plan.tails == 2) {
        const double D = std::max(A, B);
        pUpper = 1 - PROBDIST::KsTailDiscrete(n, D, f, 0);
        pLower = 1 - PROBDIST::KsTailDiscrete(n, D, f, 1);
    } else if (plan.tails == 1 && !plan.rejectLeft) {
        pUpper = 1 - PROBDIST::KsTailDiscrete(n, A, f, 0);
    } else if (plan.tails == 1) {
        pLower = 1 - PROBDIST::KsTailDiscrete(n, B, f, 1);
    }
    return PValueByTails(plan, pUpper, pLower);
}

void SimTestDiscrete(int& n, std::vector<int>& counts, numerics::Matrix& h0probs, double& p) {
    if (h0probs.Rows() < 1) {
        p = 1;
        return;
    }
    // The H0 masses are the one-column matrix's rows 0..K, one after another.
    const std::span<const double> f0(&h0probs(0, 1), static_cast<size_t>(h0probs.Rows()) + 1);
    p = DiscretePValue(POWEREQ::CurrentPlan(), n, counts, f0);
}

bool SimPrepare(int& /*mode*/) {
    return true;
}

bool ExactCountRange(double& lo, double& hi, double& offset, double& scale) {
    if (DIMGLOB.CalcParPos != 2) return false;
    lo = kSmallest;
    hi = kLargest;
    offset = 0;
    scale = 1;
    return true;
}

void Register() {
    SELLIST::RegisterProcedure("TESTKOLSMI.SetupContinuous", &SetupContinuous);
    SELLIST::RegisterProcedure("TESTKOLSMI.SetupDiscrete", &SetupDiscrete);
    SELLIST::RegisterProcedure("TESTKOLSMI.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTKOLSMI.SimDrawDiscrete", &SimDrawDiscrete);
    SELLIST::RegisterProcedure("TESTKOLSMI.SimTestDiscrete", &SimTestDiscrete);
    SELLIST::RegisterProcedure("TESTKOLSMI.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTKOLSMI.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTKOLSMI.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTKOLSMI.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTKOLSMI.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTKOLSMI.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTKOLSMI.ExactCountRange", &ExactCountRange);
    SELLIST::RegisterProcedure("TESTKOLSMI.SimPrepare", &SimPrepare);
    SELLIST::RegisterProcedure("TESTKOLSMI.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTKOLSMI.SimDrawContinuous", &SimDrawContinuous);
    SELLIST::RegisterProcedure("TESTKOLSMI.SimTestContinuous", &SimTestContinuous);
}

}  // namespace TESTKOLSMI
