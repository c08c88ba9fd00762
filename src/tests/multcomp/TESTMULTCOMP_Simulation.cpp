// Simulated multiple comparisons: the preparation of a run (means and coefficients, true and
// false nulls, the critical value of every step of every family), the data of one trial (normal
// groups by their totals and sum of squares, or the sum of multivariate normal vectors drawn at
// once), the multiple-testing procedure of one trial at one analysis with its gatekeeping, and
// the simultaneous intervals of one replicate.

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "dispatch/DIMGNRL_Roles.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "numerics/RANDDIST.h"
#include "platform/Runtime.h"
#include "tests/means/TESTANOV_Simulation.h"
#include "tests/means/TESTHOTELLING1.h"
#include "tests/multcomp/TESTMULTCOMP.h"

namespace TESTMULTCOMP {

namespace {

using DIMGNRL::RowValue;

// The negated test also sends NaN to 0, along with anything of magnitude 32767 or more. SimParams
// then refuses that 0 as fewer than 2 groups.
int RoundedRow(int row) {
    const double v = RowValue(row);
    if (!(std::fabs(v) < 32767)) return 0;
    return platform::CInt(v);
}

// An analysis beyond the end of the vector counts as empty, so callers may ask for every stage
// without checking lengths first.
int SizeAt(const std::vector<int>& n, int a) {
    return a >= 0 && a < static_cast<int>(n.size()) ? n[a] : 0;
}

// Error degrees of freedom of a one-way layout, group 1 of n1 and k - 1 groups of n2 (normal
// quantiles ignore them; the multivariate kinds never use them).
float ErrorDfOf(int k, int n1, int n2) {
    State& st = state();
    if (st.NormalFlag) return static_cast<float>(n1);
    // With k = 4, n1 = 10 and n2 = 8 this gives 3 * 8 + 10 - 4 = 30. The product is taken in 64
    // bits because large group sizes could overflow an int.
    const long long df = static_cast<long long>(k - 1) * n2 + n1 - k;
    return static_cast<float>(df);
}

// The size of groups 2 to k over that of group 1, with which a comparison with a control is
// integrated (1 where the statistics are normal or group 1 is empty: no integral uses it).
float GroupSizeRatio(int n1, int n2) {
    State& st = state();
    if (st.NormalFlag || n1 <= 0) return 1;
    return static_cast<float>(n2) / static_cast<float>(n1);
}

// The critical values that parallel gatekeeping computes again in a trial: the level passed on
// takes few distinct values, so each (m, step, level, method, df, ratio) is integrated once.

float MemoCriticalValue(const FamilyStep& asked) {
    State& st = state();
    // The single-step methods give every step the same value.
    FamilyStep step = asked;
    // Setting the step to 1 lets the whole family share one entry. Without it a family of m tests
    // would run the same integral m times.
    if (step.method < kFixedSequence) step.j = 1;
    for (const MemoizedCriticalValue& e : st.memo)
        if (e.step == step) return e.value;
    const float v = StepCriticalValue(step);
    // The search above is linear, so the list is kept short. A full list is emptied whole, and
    // values still needed are computed again when next asked for.
    if (st.memo.size() >= 512) st.memo.clear();
    st.memo.push_back({step, v});
    return v;
}

// The stored design fits the run: families, methods and weights for every analysis.
bool DesignFits(int stages) {
    State& st = state();
    // Index 0 is unused in these tables, so a vector that serves items 1 to n must be longer than
    // n.
    bool fits = st.NumTests >= 1 && static_cast<int>(st.NumFamilies.size()) > stages &&
                static_cast<int>(st.MethodCode.size()) > stages;
    // Counts the weighted families across all analyses, not within one, because row w of Weights
    // belongs to the w-th such family. FamilyCriticalValues must count in the same order.
    int weighted = 0;
    for (int a = 1; fits && a <= stages; ++a) {
        fits = st.NumFamilies[a] >= 1 && static_cast<int>(st.FamilySize.size()) > a &&
               static_cast<int>(st.FamilySize[a].size()) > st.NumFamilies[a] &&
               static_cast<int>(st.MethodCode[a].size()) > st.NumFamilies[a];
        for (int f = 1; fits && f <= st.NumFamilies[a]; ++f) {
            const int code = st.MethodCode[a][f];
            fits = code >= 0 && code <= 6 &&
                   static_cast<int>(st.FamilyTest[a][f].size()) > st.FamilySize[a][f];
            if (fits && code == 0) {
                ++weighted;
                fits = static_cast<int>(st.Weights.size()) > weighted;
                float sum = 0;
                for (int j = 1; fits && j <= st.FamilySize[a][f]; ++j) {
                    const int t = st.FamilyTest[a][f][j];
                    fits = t >= 1 && t < static_cast<int>(st.Weights[weighted].size());
                    if (fits) sum += st.Weights[weighted][t];
                }
                // The tolerance admits rounding in typed weights: three of 0.33333 sum to 0.99999
                // and pass, while three of 0.333 sum to 0.999 and are refused.
                fits = fits && std::fabs(sum - 1) <= 1e-4f;
            }
        }
    }
    if (!fits)
        DIMGNRL::RefuseAnalysis(
            "The Tables of Families, Methods and Weights Do Not Fit. Enter Them Again.");
    return fits;
}

// The means matrix of the run: row 1 the true means, row t + 1 the coefficients of test t.
bool CopyMeans(numerics::Matrix& means, int k) {
    State& st = state();
    const numerics::MatrixSng& m = DIMGLOB.DataMat1;
    // The stored table may be larger than needed, and the surplus is ignored. If it is smaller the
    // run is refused and the output matrix is left as it was.
    if (m.Rows() < st.NumTests + 1 || m.Cols() < k) {
        DIMGNRL::RefuseAnalysis("The Tables Do Not Fit the No of Groups. Enter Them Again.");
        return false;
    }
    means.Redim(st.NumTests + 1, k);
    for (int i = 1; i <= st.NumTests + 1; ++i)
        for (int j = 1; j <= k; ++j) means(i, j) = DIMGNRL::TypedDecimal(m(i, j));  // as typed
    return true;
}

// Working storage of the trial procedure, sized once (a per-thread cache: nothing of one trial is
// read by the next).
struct Scratch {
    std::vector<double> deviates;  // the centred normal vector of one multivariate draw
    numerics::Matrix meanSquare = numerics::Matrix(0, 0);  // error mean square of an ANOVA trial
    std::vector<float> z, gateCrit;
    std::vector<int> order, famOrder, steps, rejected;
    std::vector<char> pass;
    void Size(int n) {
        // The length of z stands for all the vectors here. SimTestProcedure trims z and order to n
        // + 1 in every trial, so the others are at least as long and one test covers them.
        if (static_cast<int>(z.size()) < n + 1) {
            z.resize(n + 1);
            gateCrit.resize(n + 1);
            order.resize(n + 1);
            famOrder.resize(n + 1);
            steps.resize(n + 1);
            rejected.resize(n + 1);
            pass.resize(n + 1);
        }
    }
};
thread_local Scratch gScratch;

}  // namespace

// ---------------------------------------------------------------------------------------------
// Preparation

int MarkTrueNulls(int k, int n, const numerics::Matrix& means, std::vector<char>& trueNull) {
    // Entry 0 is unused, and a test without a coefficient row stays unmarked and uncounted. With
    // means 10, 10, 12 the coefficients 1, -1, 0 give effect 0, a true null, while 1, 0, -1 give
    // -2, a false null.
    trueNull.assign(std::max(n, 0) + 1, 0);
    int falseNulls = 0;
    for (int i = 1; i <= n && i + 1 <= means.Rows(); ++i) {
        float effect = 0;
        for (int j = 1; j <= k && j <= means.Cols(); ++j)
            effect += static_cast<float>(means(1, j)) * static_cast<float>(means(i + 1, j));
        // Only an exact 0 is a true null: a rounding residue is an effect.
        trueNull[i] = effect == 0 ? 1 : 0;
        if (effect != 0) ++falseNulls;
    }
    return falseNulls;
}

// Must run before the first trial: FamilyRejections uses TrueNull to split its rejections into r0
// and r1, and TrialOutcome measures r1 against NumFalseNulls.
void TestEffects(int k, const numerics::Matrix& means) {
    State& st = state();
    st.NumFalseNulls = MarkTrueNulls(k, NumberOfTests(k, st.CompKind), means, st.TrueNull);
}

// Fills CritVal[a][f][j], which the trials then only look up unless the parallel gate replaces a
// family's values. A false return means a design that does not fit or an abort during integration;
// after an abort the remaining entries are not computed.
bool FamilyCriticalValues(int k, const std::vector<int>& n1, const std::vector<int>& n2) {
    State& st = state();
    const DimGlob& g = DIMGLOB;
    // Two interim looks make three analyses, the final one included. The clamp keeps at least one
    // analysis and at most six.
    const int stages = std::clamp(g.NoOfInterim + 1, 1, 6);
    if (!DesignFits(stages)) return false;
    st.CritVal.assign(stages + 1, {});
    st.memo.clear();
    int w = 0;
    const int sides = POWEREQ::CurrentPlan().tails;
    const int tails = sides == 1 ? 1 : 2;
    for (int a = 1; a <= stages; ++a) {
        const int s1 = SizeAt(n1, a), s2 = SizeAt(n2, a);
        const float ratio = GroupSizeRatio(s1, s2);
        const float df = ErrorDfOf(k, s1, s2);
        st.CritVal[a].assign(st.NumFamilies[a] + 1, {});
        for (int f = 1; f <= st.NumFamilies[a]; ++f) {
            const int m = st.FamilySize[a][f];
            const int method = st.MethodCode[a][f];
            st.CritVal[a][f].assign(m + 1, 0);
            // Advances once per weighted family over all analyses, the numbering by which
            // DesignFits checked the rows of Weights.
            if (method == 0) ++w;
            for (int j = 1; j <= m; ++j) {
                if (method == 0) {
                    const int t = st.FamilyTest[a][f][j];
                    // Each test gets its own share of the stage level as an upper tail area:
                    // weight 0.5 at level 0.05 with two tails gives 0.5 * 0.05 / 2 = 0.0125.
                    st.CritVal[a][f][j] = UpperCritical(
                        DIMGNRL::TypedDecimal(st.Weights[w][t]) * g.StageAlpha[a] / tails, df);
                } else {
                    // With one gate each family carries its own level; otherwise all families of
                    // an analysis are tested at the stage level.
                    const double alpha = st.GateCount == 1 ? st.FamilyAlpha[a][f] : g.StageAlpha[a];
                    st.CritVal[a][f][j] =
                        MemoCriticalValue({st.CompKind, st.NormalFlag, sides, k, j, m, df,
                                           static_cast<float>(1 - alpha), method, ratio});
                    // The flag is checked after each value so that an abort does not have to wait
                    // for the remaining integrals.
                    if (g.AbortFlag) return false;
                }
            }
        }
    }
    return true;
}

void SimParams(numerics::Matrix& means, double& sd, double& width, int& /*stages*/,
               std::vector<int>& n1, std::vector<int>& n2) {
    State& st = state();
    sd = static_cast<float>(RowValue(3));
    const int k = RoundedRow(4);
    // A zero size for the later groups means the same size as group 1. It is written back into the
    // caller's vector, and must be settled before the degrees of freedom and the size ratio are
    // computed below.
    for (std::size_t a = 1; a < n1.size() && a < n2.size(); ++a)
        if (n2[a] == 0) n2[a] = n1[a];
    // Must be cleared before any critical value is computed, since ErrorDfOf and GroupSizeRatio
    // both branch on it.
    st.NormalFlag = false;
    if (k < 2) {
        DIMGNRL::RefuseAnalysis("The No of Groups Must Be at Least 2.");
        return;
    }

    if (st.CompKind <= 2) {
        // The exact probability is that of equal means: every group is drawn with mean 0.
        means.Redim(1, k);
        width = RowValue(2);
        st.CICrit.assign(2, 0);
        // Only the comparison with a control lets group 1 differ in size. The other two kinds use
        // s1 throughout, as IntervalsCover does when it divides all their totals by n1.
        const int s1 = SizeAt(n1, 1), s2 = st.CompKind == 0 ? SizeAt(n2, 1) : s1;
        if (s1 < 1) return;
        st.CICrit[1] = static_cast<float>(
            IntervalCriticalValue(st.CIMethod, POWEREQ::CurrentPlan().tails, k,
                                  ErrorDfOf(k, s1, s2), static_cast<float>(RowValue(0)),
                                  st.CompKind, static_cast<float>(s2) / static_cast<float>(s1)));
        return;
    }
    if (!CopyMeans(means, k)) return;
    TestEffects(k, means);
    FamilyCriticalValues(k, n1, n2);
}

// Builds the lower triangular l with l times its transpose equal to a, row by row, so each entry
// needs only rows and columns already finished. For variances 4 and 5 with covariance 2 it gives
// l(1,1) = 2, l(2,1) = 2 / 2 = 1 and l(2,2) = sqrt(5 - 1) = 2.
void Cholesky(const numerics::Matrix& a, numerics::Matrix& l, bool& failed) {
    const int p = a.Rows();
    failed = false;
    l.Redim(std::max(p, 0), std::max(p, 0));
    for (int i = 1; i <= p; ++i) {
        for (int j = 1; j < i; ++j) {
            double s = a(i, j);
            for (int r = 1; r < j; ++r) s -= l(i, r) * l(j, r);
            l(i, j) = l(j, j) > 0 ? s / l(j, j) : 0;
        }
        // What is left of variance i once the earlier components are accounted for. Two components
        // with unit variance and correlation 1 leave 1 - 1 = 0 for the second, which fails the
        // test below.
        double d = a(i, i);
        for (int r = 1; r < i; ++r) d -= l(i, r) * l(i, r);
        // A zero pivot (a singular matrix, up to rounding) fails like a negative one: the rows
        // below would divide by it.
        if (!(d > 1e-12 * std::fabs(a(i, i)))) {
            failed = true;
            // The remaining rows are still processed, but the factor is unusable once failed is
            // set, so the caller must check the flag before drawing with it.
            continue;
        }
        l(i, i) = std::sqrt(d);
    }
}

// Structure 0 gives every pair the same correlation; otherwise it decays with distance. With sigma
// 2, rho 0.5 and p = 3 the first puts 2 in every off-diagonal cell, and the second puts 2 between
// neighbours and 1 between components 1 and 3.
void StructuredCovariance(int structure, double sigma, double rho, int p, numerics::Matrix& cov) {
    cov.Redim(p, p);
    for (int i = 1; i <= p; ++i) {
        cov(i, i) = sigma * sigma;
        for (int j = i + 1; j <= p; ++j) {
            const double c =
                structure == 0 ? sigma * sigma * rho : sigma * sigma * std::pow(rho, j - i);
            cov(i, j) = cov(j, i) = c;
        }
    }
}

void SimParamsMvn(numerics::Matrix& other, numerics::Matrix& means, std::vector<int>& n1,
                  std::vector<int>& n2) {
    State& st = state();
    int p = 0;
    // The chosen structure decides which input row holds the dimension: row 5 after sigma and rho,
    // or row 3 when the matrix comes from stored grids.
    if (st.CorrStructure == 0 || st.CorrStructure == 1) {
        const double sigma = static_cast<float>(RowValue(3));
        const double rho = static_cast<float>(RowValue(4));
        p = RoundedRow(5);
        if (p < 1) return;
        StructuredCovariance(st.CorrStructure, sigma, rho, p, st.CovMatrix);
    } else {
        p = RoundedRow(3);
        // Without its covariance or correlation grid the run has no matrix to draw with.
        if (st.DataTableNo < 2 || !TESTHOTELLING1::StoredGridsFit(p, 0, st.UseCovMatrix)) {
            // If the run is already aborted, no second refusal is raised on top of the first.
            if (!DIMGLOB.AbortFlag)
                DIMGNRL::RefuseAnalysis(
                    "The Tables Do Not Fit the No of Within Factor Levels. Enter Them Again.");
            return;
        }
        TESTHOTELLING1::CovarianceOfGrids(p, st.UseCovMatrix, st.CovMatrix);
    }
    bool failed = false;
    // Both matrices stay in the state for the trials: SimDrawMvn draws with the factor, and
    // ContrastStatistics takes the variance of each contrast from the covariance itself, not from
    // an estimate.
    Cholesky(st.CovMatrix, st.CholFactor, failed);
    if (failed) {
        DIMGNRL::RefuseAnalysis("Covariance Matrix Must Be Positive Definite.");
        return;
    }
    if (!CopyMeans(means, p)) return;
    other.Redim(st.NumTests + 1, p);
    // These kinds need neither marked nulls nor critical values, and SimTestProcedure returns
    // early for them as well.
    if (st.CompKind > 10) return;
    TestEffects(p, means);
    FamilyCriticalValues(p, n1, n2);
}

// ---------------------------------------------------------------------------------------------
// Trial data

void SimDraw(int& d1, int& d2, numerics::Matrix& means, double& sd, std::vector<double>& totals,
             double& sumSq) {
    // Works on copies, so a d2 of 0, meaning equal group sizes, stays 0 in the caller's variable.
    int first = d1, rest = d2 == 0 ? d1 : d2;
    TESTANOV::SimDraw(first, rest, means, sd, totals, sumSq);
}

// Adds to sums, so totals build up from one analysis to the next. The factor times independent
// normals has the wanted covariance, and scaling by sqrt(dn) multiplies it by dn, just as summing
// dn independent vectors would. The cost is p normals whatever dn is.
void AddMvnSum(int dn, const numerics::Matrix& factor, const numerics::Matrix& means,
               std::vector<double>& sums, std::vector<double>& deviates) {
    const int p = factor.Rows();
    // With no new vectors or with shapes that do not match, sums stays unchanged and no random
    // numbers are used up.
    if (dn <= 0 || p < 1 || means.Cols() < p || static_cast<int>(sums.size()) <= p) return;
    if (static_cast<int>(deviates.size()) < p + 1) deviates.resize(p + 1);
    for (int i = 1; i <= p; ++i) deviates[i] = RANDDIST::StandardNormal();
    const double root = std::sqrt(static_cast<double>(dn));
    for (int i = 1; i <= p; ++i) {
        double x = 0;
        // The inner sum stops at i because the factor is lower triangular.
        for (int j = 1; j <= i; ++j) x += factor(i, j) * deviates[j];
        // The sum of dn vectors drawn at once: dn mu plus sqrt(dn) times one centred vector.
        sums[i] += root * x + dn * means(1, i);
    }
}

void SimDrawMvn(int& dn, numerics::Matrix& means, std::vector<double>& sums,
                numerics::Matrix& /*cross*/) {
    AddMvnSum(dn, state().CholFactor, means, sums, gScratch.deviates);
}

void SimTest(int& n1, int& n2, std::vector<double>& totals, double& sumSq, numerics::Matrix& means,
             double& outcome, int& h, int& analysis, bool& stop) {
    int second = n2 == 0 ? n1 : n2;
    // SimTestProcedure takes a matrix, so the ANOVA mean square travels in element (0, 0), where
    // it is read for kinds up to 6.
    numerics::Matrix& v = gScratch.meanSquare;
    if (n1 > 0 && second > 0 && totals.size() >= 2) {
        double ssb, ssw, dfb, dfw;
        TESTANOV::SimSumsOfSquares(n1, second, totals, sumSq, ssb, ssw, dfb, dfw);
        // Without error degrees of freedom nothing is estimated: no statistic passes.
        v(0, 0) = dfw >= 1 ? ssw / dfw : 1e30;
    }
    SimTestProcedure(n1, second, totals, v, means, outcome, h, analysis, stop);
}

// ---------------------------------------------------------------------------------------------
// The procedure of one trial

void ContrastStatistics(const TrialData& trial, int tails, bool leftTail, std::vector<float>& z) {
    const numerics::Matrix& means = trial.means;
    const std::vector<double>& sums = trial.sums;
    const int k = means.Cols();
    // The length of z sets how many tests are computed, so the caller must size it to exactly the
    // number of tests plus the unused entry 0.
    const int n = static_cast<int>(z.size()) - 1;
    const bool anova = trial.cov == nullptr;
    for (int t = 1; t <= n; ++t) {
        double c2 = 0, rest = 0, sum = 0, variance = 0;
        for (int j = 1; j <= k; ++j) {
            const double c = means(t + 1, j);
            c2 += c * c;
            // Group 1 is kept apart because its size may differ; the other groups share n2, so
            // their squares and totals can be summed before dividing.
            if (j >= 2) {
                rest += c * c;
                sum += c * sums[j];
            }
        }
        const double c1 = means(t + 1, 1);
        double num;
        if (anova) {
            const double ms = trial.meanSquare;
            // For coefficients -1 and 1, totals 50 and 70, ten per group and mean square 4, the
            // variance is 0.4 + 0.4 = 0.8, the contrast is 7 - 5 = 2 and the statistic is about
            // 2.24.
            variance = ms * c1 * c1 / trial.n1 + ms * rest / trial.n2;
            num = c1 * sums[1] / trial.n1 + sum / trial.n2;
        } else {
            // The variance of the contrast uses all covariances of the components. Coefficients 1
            // and -1 with variances 4 and covariance 2 give 4 + 4 - 2 * 2 = 4, and with 25 vectors
            // 4 / 25 = 0.16.
            double q = 0;
            for (int i = 1; i <= k; ++i) {
                const double ci = means(t + 1, i);
                if (ci == 0) continue;
                for (int j = 1; j <= k; ++j) q += ci * (*trial.cov)(i, j) * means(t + 1, j);
            }
            variance = q / trial.n1;
            num = (c1 * sums[1] + sum) / trial.n1;
        }
        // A test whose coefficients are all zero, or one without variance, gets statistic 0
        // instead of a division by zero.
        double zt = c2 > 0 && variance > 0 ? num / std::sqrt(variance) : 0;
        if (!std::isfinite(zt)) zt = 0;
        // The sign is turned here for a left-tailed test and dropped for a two-sided one, so every
        // later comparison only asks whether z exceeds an upper critical value.
        if (tails == 1)
            z[t] = static_cast<float>(leftTail ? -zt : zt);
        else
            z[t] = static_cast<float>(std::fabs(zt));
    }
}

// Pairs each step of the family with a test and a critical value, records which steps pass, and
// then lets the method's own rule turn passes into rejections. The order must list the tests by
// increasing z, and rejected needs room for entries 1 to family.size.
FamilyResult FamilyRejections(const FamilyPlan& family, const std::vector<float>& z,
                              const std::vector<int>& order, const std::vector<char>& trueNull,
                              bool serialGate, std::vector<int>& rejected) {
    Scratch& s = gScratch;
    const int n = static_cast<int>(z.size()) - 1;
    // When z is the scratch vector itself its length already fits, so nothing is resized and the
    // references held by the callers stay valid.
    s.Size(n);
    const int m = family.size;
    const std::vector<int>& tests = family.tests;
    FamilyResult result;

    // Holm and Hochberg walk their family in the order of the statistics.
    if (family.method == kHolm || family.method == kHochberg) {
        int p = 0;
        // Picks the family's members out of the order of all tests, so famOrder is increasing as
        // well and no second sort is needed.
        for (int i = 1; i < static_cast<int>(order.size()) && p < m; ++i) {
            const int t = order[i];
            for (int j = 1; j <= m; ++j)
                if (tests[j] == t) {
                    s.famOrder[++p] = t;
                    break;
                }
        }
    }
    for (int j = 1; j <= m; ++j) {
        int t = tests[j];
        // Holm begins with the largest statistic, the last entry of famOrder, and Hochberg with
        // the smallest. Step j of the critical values must have been computed for the same
        // direction.
        if (family.method == kHolm) t = s.famOrder[m - j + 1];
        if (family.method == kHochberg) t = s.famOrder[j];
        s.steps[j] = t;
        const bool passed = z[t] > family.crit[j];
        s.pass[j] = passed ? 1 : 0;
        // Adds up the one-tailed level of each step that passed, which JudgeFamilies may hand on
        // to the next family.
        if (passed)
            result.passedLevel += family.normal ? 1 - PROBDIST::NormalCdf(family.crit[j])
                                                : PROBDIST::TCdf(-family.crit[j], family.df);
        if (serialGate && !passed) result.notAll = true;
    }

    const auto reject = [&](int t) {
        rejected[++result.count] = t;
        if (trueNull[t])
            ++result.r0;
        else
            ++result.r1;
    };
    if (family.method <= kSimultaneous) {
        for (int j = 1; j <= m; ++j)
            if (s.pass[j]) reject(s.steps[j]);
    } else if (family.method == kFixedSequence || family.method == kHolm) {
        // Stops at the first step that fails. Holm with statistics 3.0, 2.1, 2.0 against 2.39,
        // 2.24, 1.96 rejects only the first test, although 2.0 exceeds 1.96.
        for (int j = 1; j <= m && s.pass[j]; ++j) reject(s.steps[j]);
    } else {
        // The first step to pass takes all later ones with it. Statistics 2.0, 2.1, 3.0 against
        // 1.96, 2.24, 2.39 pass at step 1, so all three are rejected. If no step passes, first
        // stays m + 1 and nothing is rejected.
        int first = m + 1;
        for (int j = 1; j <= m; ++j)
            if (s.pass[j]) {
                first = j;
                break;
            }
        for (int j = first; j <= m; ++j) reject(s.steps[j]);
    }
    return result;
}

// Runs the families in order, since each one may close the gate on those after it or change their
// critical values. The result sums the rejections of the families reached; counts may be null when
// no tally by test is wanted.
TrialRejections JudgeFamilies(const TrialPlan& plan, const std::vector<float>& z,
                              const std::vector<int>& order, TrialCounts* counts) {
    Scratch& s = gScratch;
    s.Size(static_cast<int>(z.size()) - 1);
    TrialRejections total;
    bool gated = false;  // the family's critical values were set by the parallel gate
    for (int f = 1; f <= plan.families; ++f) {
        const FamilyPlan family{plan.methods[f], plan.sizes[f],
                                plan.tests[f],   gated ? s.gateCrit : plan.crit[f],
                                plan.df,         plan.normal};
        const FamilyResult r =
            FamilyRejections(family, z, order, plan.trueNull, plan.serialGate, s.rejected);
        if (counts != nullptr) {
            for (int i = 1; i <= r.count; ++i) {
                const int t = s.rejected[i];
                // Under h = 0 only rejected true nulls are tallied and under h = 1 only false
                // ones, so errors and correct rejections do not mix.
                if (plan.trueNull[t] ? counts->h == 0 : counts->h == 1)
                    counts->rejections[f][counts->analysis][t] += 2;
            }
        }
        total.r0 += r.r0;
        total.r1 += r.r1;
        bool notAll = r.notAll;
        // The replaced critical values hold for one family only, so the flag is cleared here and
        // set again below if the next family needs it.
        gated = false;

        if (plan.parallelGate) {
            // The total runs over all families so far: a family without rejections does not close
            // the parallel gate if an earlier one had some.
            if (total.r0 + total.r1 == 0) {
                notAll = true;
            } else if (f < plan.families) {
                // The next family is tested at the level of the tests that passed here.
                const int next = plan.methods[f + 1];
                // A weighted family keeps the critical values prepared for it, because they depend
                // on the weight of each test.
                if (next != kWeightedBonferroni) {
                    const int mNext = plan.sizes[f + 1];
                    // Two tests that passed at 1.96 on a normal scale add 0.025 each, so with two
                    // tails q = 1 - 2 * 0.05 = 0.90.
                    const float q = static_cast<float>(1 - plan.tails * r.passedLevel);
                    for (int j = 1; j <= mNext; ++j)
                        s.gateCrit[j] =
                            plan.gateCritical({plan.kind, plan.normal, plan.tails, plan.k, j, mNext,
                                               plan.df, q, next, plan.ratio});
                    gated = true;
                }
            }
        }
        if (plan.oneGate && notAll) break;
    }
    return total;
}

// An outcome of 0 stands for success and 1 for none. Under h = 0 success means at least one true
// null rejected, whatever the power definition; under h = 1 the definition decides how many false
// nulls must fall.
double TrialOutcome(int powerDefinition, int h, const TrialRejections& r, int numTests,
                    int numFalseNulls, bool& stop) {
    switch (powerDefinition) {
        case 0:
            // Further analyses are pointless once the definition is met: any rejection for
            // definition 0, every test rejected for definition 1. The third definition never stops
            // early.
            stop = r.r0 + r.r1 > 0;
            break;
        case 1:
            stop = r.r0 + r.r1 == numTests;
            break;
        default:
            stop = false;
            break;
    }
    if (h == 0) return r.r0 > 0 ? 0.0 : 1.0;
    // With no false null there is nothing to detect, and the division further down would be by
    // zero.
    if (numFalseNulls <= 0) return 1.0;
    switch (powerDefinition) {
        case 0:
            return r.r1 > 0 ? 0.0 : 1.0;
        case 1:
            return r.r1 == numFalseNulls ? 0.0 : 1.0;
        default:
            // Minus the percentage of false nulls rejected, unrounded.
            return r.r1 > 0 ? -100.0 * r.r1 / numFalseNulls : 1.0;
    }
}

void SimTestProcedure(int& n1, int& n2, std::vector<double>& sums, numerics::Matrix& v,
                      numerics::Matrix& means, double& outcome, int& h, int& analysis, bool& stop) {
    State& st = state();
    const POWEREQ::Plan level = POWEREQ::CurrentPlan();
    const int a = analysis;
    // Counted at the first analysis only, so a trial with several looks counts once.
    if (a == 1) ++st.SimTrials;
    // Set before the early returns below, so a trial that cannot be judged reports no rejection
    // and does not stop.
    stop = false;
    outcome = 1.0;
    if (st.CompKind <= 2 || st.CompKind > 10) return;
    if (n1 == 0) return;
    const int k = means.Cols();
    const int n = st.NumTests;
    if (k < 1 || means.Rows() < n + 1 || static_cast<int>(sums.size()) <= k) return;
    if (a < 1 || a >= static_cast<int>(st.NumFamilies.size()) ||
        a >= static_cast<int>(st.CritVal.size()))
        return;
    Scratch& s = gScratch;
    s.Size(n);

    // The standardised contrast of every test, and the tests in increasing order of it.
    const TrialData trial{means,
                          sums,
                          n1,
                          n2,
                          st.CompKind <= 6 ? v(0, 0) : 0,
                          st.CompKind <= 6 ? nullptr : &st.CovMatrix};
    // Trimmed to exactly n + 1, because ContrastStatistics and FamilyRejections read the number of
    // tests from this length.
    s.z.resize(n + 1);
    ContrastStatistics(trial, level.tails, level.rejectLeft, s.z);
    s.order.resize(n + 1);
    for (int t = 1; t <= n; ++t) s.order[t] = t;
    // Equal statistics keep the order of their test numbers. The comparison needs values that are
    // not NaN, which ContrastStatistics ensures by replacing non-finite ones with 0.
    std::stable_sort(s.order.begin() + 1, s.order.begin() + n + 1,
                     [&s](int x, int y) { return s.z[x] < s.z[y]; });

    const TrialPlan plan{st.NumFamilies[a],    st.MethodCode[a],
                         st.FamilySize[a],     st.FamilyTest[a],
                         st.CritVal[a],        st.TrueNull,
                         st.NormalFlag,        st.SerialGate == 1,
                         st.ParallelGate == 1, st.GateCount == 1,
                         level.tails,          k,
                         ErrorDfOf(k, n1, n2), GroupSizeRatio(n1, n2),
                         &MemoCriticalValue,   st.CompKind};
    TrialCounts counts{st.RejCount, a, h};
    const TrialRejections r = JudgeFamilies(plan, s.z, s.order, &counts);
    outcome = TrialOutcome(st.PowerDefinition, h, r, n, st.NumFalseNulls, stop);
}

// ---------------------------------------------------------------------------------------------
// Simulated intervals

void IntervalCovers(double x, double lo, double hi, int& covered, bool& missed) {
    // Covered is only ever cleared here, so the caller must start it at 1; missed is set afresh on
    // each call. A NaN bound counts as a miss.
    missed = false;
    if (!(x >= lo && x <= hi)) {
        covered = 0;
        missed = true;
    }
}

// Stretches the interval until it contains 0: d = 3 with h = 2 gives 0 to 5 instead of 1 to 5, and
// d = -3 gives -5 to 0.
void ConstrainedInterval(double d, double h, double& lo, double& hi) {
    lo = std::min(d - h, 0.0);
    hi = std::max(d + h, 0.0);
}

// Coverage is simultaneous: the true differences are all 0 because every group is drawn with the
// same mean, and a single interval that excludes 0 ends the loops and fails the replicate.
bool IntervalsCover(int kind, const std::vector<double>& totals, int k, int n1, int n2, double h) {
    int covered = 1;
    bool missed = false;
    switch (kind) {
        case 0:
            for (int i = 1; i < k && !missed; ++i) {
                const double d = totals[i + 1] / n2 - totals[1] / n1;
                IntervalCovers(0, d - h, d + h, covered, missed);
            }
            break;
        case 1:
            for (int i = 1; i < k && !missed; ++i)
                for (int j = i + 1; j <= k && !missed; ++j) {
                    const double d = totals[i] / n1 - totals[j] / n1;
                    IntervalCovers(0, d - h, d + h, covered, missed);
                }
            break;
        default: {
            // The last group is the true best (all means equal): every other group's difference
            // to it is covered when its lower end, d - h, does not exceed the true 0 (the
            // pivotal event of the exact probability).
            for (int i = 1; i < k && !missed; ++i) {
                const double d = totals[i] / n1 - totals[k] / n1;
                double lo, hi;
                ConstrainedInterval(d, h, lo, hi);
                // Tests d - h rather than lo, since lo is at most 0 and could never miss. As hi is
                // at least 0, only d - h above 0 counts as a miss.
                IntervalCovers(0, d - h, hi, covered, missed);
            }
            break;
        }
    }
    return covered == 1;
}

// Returns false, with h untouched, when no error variance can be estimated. With mean square 4,
// eight per group and crit 2.5 the half width is 2 * sqrt(1/8 + 1/8) * 2.5 = 2.5.
bool IntervalHalfWidth(float crit, const std::vector<double>& totals, double sumSq, int k, int n1,
                       int n2, double& h) {
    if (n1 <= 0 || k < 2 || static_cast<int>(totals.size()) <= k) return false;
    double ssb, ssw, dfb, dfw;
    TESTANOV::SimSumsOfSquares(n1, n2, totals, sumSq, ssb, ssw, dfb, dfw);
    if (dfw < 1) return false;
    const double s = std::sqrt(ssw / dfw);
    h = s * std::sqrt(1.0 / n1 + 1.0 / n2) * crit;
    return true;
}

void SimEstimate(int& n1, int& n2, std::vector<double>& totals, double& sumSq,
                 numerics::Matrix& means, double& /*sd*/, double& /*level*/, int& covered,
                 double& width) {
    const State& st = state();
    const int second = n2 == 0 ? n1 : n2;
    const int k = means.Cols();
    double h = 0;
    // The size test catches a run whose critical value was never prepared. Either failure is
    // reported through width as kNoSolution.
    if (st.CICrit.size() < 2 || !IntervalHalfWidth(st.CICrit[1], totals, sumSq, k, n1, second, h)) {
        width = DIMGNRL::kNoSolution;
        return;
    }
    width = 2 * h;
    covered = IntervalsCover(st.CompKind, totals, k, n1, second, h) ? 1 : 0;
}

}  // namespace TESTMULTCOMP
