// The group-sequential power equation: the tests compute the effect and standard errors of their
// fixed design and hand them over here, so the root search solves the group-sequential design
// for whichever row is open.
#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "engine/DIMROOT.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT_Analysis.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "numerics/PROBDIST.h"
#include "platform/MsgBox.h"
#include "sequential/GroupSeq.h"
#include "sequential/GroupSeq_Output.h"

namespace GroupSeq {

namespace {

// NoOfTails back to its value on entry on every way out.
struct TailsRestore {
    int tails;
    ~TailsRestore() { DIMGLOB.NoOfTails = tails; }
};

// The information with which a fixed normal test of the effect reaches the quantile sum z: the
// effect as it is, so that a design keeps its power at every scale of its effect (an additive
// guard of 0.00001 made a design of a small effect another design: at 1e-5 it quarters the
// information). Only an effect of exactly 0, which would divide by zero, is taken as 0.00001.
double FixedInformation(double z, double effect) {
    const double e = effect != 0 ? effect : 0.00001;
    return z * z / (e * e);
}

// The first analysis whose boundary the building did not find (a constant search or a spending
// search without a root: the level lies beyond what any boundary gives); K + 1 where the family's
// constants were not found, which place every boundary; 0 when all were found.
int MissingBoundary(const Design& design, int K) {
    if (design.family <= 2 && DIMGNRL::IsNoSolution(design.c1)) return K + 1;
    if (design.family == 9)
        return DIMGNRL::IsNoSolution(design.c1) || DIMGNRL::IsNoSolution(design.c2) ? K + 1 : 0;
    if (design.family == 3) return DIMGNRL::IsNoSolution(design.c1) ? K : 0;
    if (design.family == 8) return 0;
    for (int k = 1; k <= K; ++k)
        if (DIMGNRL::IsNoSolution(UpperBound[k])) return k;
    return 0;
}

}  // namespace

double GroupSeqPowerEq(double d, double /*b*/, double s, double dL, double dU, double bL, double bU,
                       double m, int lowerMode) {
    DimGlob& g = DIMGLOB;
    Design& design = CurrentDesign();
    double p1 = 0, p2 = 0;
    DISTRTABLE::GetBoundaryChoice(design.family, p1, p2);
    design.familyPar = p1;
    if (g.NoOfInterim <= 0) {
        // Every family 0 to 7 gives the one boundary of the fixed design at one analysis.
        design.family = 0;
        design.familyPar = 0.5;
    }
    if (design.family < 0 || design.family > 9) return DIMGNRL::kNoSolution;
    if (design.family == 9 && (g.CalcParPos == 0 || g.CalcParPos == 1)) {
        platform::MsgBox("Significance Level and Power Can't Be Calculated in Power Family.",
                         platform::vbOKOnly);
        g.AbortFlag = true;
        return DIMGNRL::kNoSolution;
    }
    ProgressCount = 0;
    design.se = s;
    dL = std::max(0.0, dL);
    dU = std::max(0.0, dU);
    design.equivWidth = dL + dU;
    design.equivLower = dL;
    design.equivUpper = dU;
    TailsRestore restore{g.NoOfTails};
    if (design.family == 9 && g.NoOfTails == 3) {
        g.NoOfTails = 2;
        d = std::min(dL, dU);
    }
    design.effect = std::fabs(d) - m;
    design.kind = SELLIST::GroupSeqDesignKind();
    g.NoOfInterim = std::clamp(g.NoOfInterim, 0, kMaxAnalyses - 1);
    const int K = g.NoOfInterim + 1;
    g.NoOfStages = K;
    design.stageN.fill(0);
    // The design is the analysis's own, read from it at every evaluation: its options and its
    // interim table, whatever design the program computed before (another window, or none since
    // the analysis was opened).
    ReadDesignOptions();
    InterimFractions(design.infoFrac);
    design.infoFrac[K] = 1;
    // A log-rank design by sample size with its analyses at fixed times: the information of each
    // analysis follows the expected events at its time, which the test's schedule has left.
    if (design.kind == 3 && g.OptGroupValue[g.OptGroupId[0]] == 0 && !g.FreeInterimTimes &&
        static_cast<int>(g.StageEvents.size()) > K && g.StageEvents[K] > 0) {
        for (int k = 1; k < K; ++k) design.infoFrac[k] = g.StageEvents[k] / g.StageEvents[K];
    }
    design.boundsFixed = false;

    // The sizes of every analysis, checked here once: a size below the one before stops the
    // search with its message instead of computing the design from refused sizes.
    FindSizeRows(SizeRow1, SizeRow2);
    const std::string refused = SetInterimSizes(static_cast<float>(g.ParValue[SizeRow1]),
                                                static_cast<float>(g.ParValue[SizeRow2]));
    if (!refused.empty()) {
        platform::MsgBox(refused, platform::vbExclamation, "");
        g.AbortFlag = true;
        return DIMGNRL::kNoSolution;
    }

    const double alpha = static_cast<float>(g.ParValue[0]);
    double level = g.NoOfTails == 2 ? 1 - alpha / 2 : 1 - alpha;
    BuildBoundaries(design, level);
    if (g.AbortFlag) return 0;
    design.boundsFixed = true;
    if (const int k = MissingBoundary(design, K); k > 0) {
        platform::MsgBox(k > K ? "The Boundaries Can't Be Calculated at This Significance Level."
                               : "The Boundary at Analysis " + std::to_string(k) +
                                     " Can't Be Calculated at This Significance Level.",
                         platform::vbExclamation, g.AnalysisTitle);
        g.AbortFlag = true;
        return DIMGNRL::kNoSolution;
    }

    const bool lower = lowerMode != 0;
    const bool tDesign = design.kind == 1 && g.CalcParPos != 1;
    switch (g.NoOfTails) {
        case 3: {
            // Boundaries switched off for this evaluation only: the stored ones stay unclipped.
            const StageArray stored = UpperBound;
            for (int k = 1; k <= K; ++k)
                if (static_cast<float>(design.equivWidth /
                                       (2 * design.se / std::sqrt(design.infoFrac[k]))) <
                    UpperBound[k])
                    UpperBound[k] = kNoBoundary;
            if (tDesign) {
                // One one-sided t test at the nearer equivalence limit.
                d = std::min(dL, dU);
                design.effect = d - m;
                const double power = PowerTDesign(design, d - m, s, lower);
                ShownUpperBound = UpperBound;
                UpperBound = stored;
                return power;
            }
            const double q1 = CrossingProbabilities(design, dL - m, bL, lower);
            const StageArray first = RejectProb;
            const double q2 = CrossingProbabilities(design, dU + m, bU, lower);
            for (int i = 0; i <= K; ++i) {
                const double v = first[i] + RejectProb[i];
                RejectProb[i] = v >= 0.999 ? v - 1 : v;
            }
            ShownUpperBound = UpperBound;
            UpperBound = stored;
            return q1 + q2 - 1;
        }
        case 2:
            // The other tail rejects too; a user-defined design keeps its boundaries for H0.
            if (design.family != 8)
                for (int k = 1; k <= K; ++k) LowerBound[k] = -UpperBound[k];
            design.effect = std::fabs(d) - m;
            ShownUpperBound = UpperBound;
            return tDesign ? PowerTDesign(design, std::fabs(d) - m, s, lower)
                           : CrossingProbabilities(design, std::fabs(d) - m, s, lower);
        case 1: {
            const double x = g.RejectLeftTail ? m - d : d - m;
            design.effect = x;
            ShownUpperBound = UpperBound;
            return tDesign ? PowerTDesign(design, x, s, lower)
                           : CrossingProbabilities(design, x, s, lower);
        }
        default:
            return 0;
    }
}

double PowerTDesign(const Design& design, double x, double s, bool lowerMode) {
    const DimGlob& g = DIMGLOB;
    const int K = std::clamp(g.NoOfStages, 1, kMaxAnalyses);
    const double w = g.NoOfTails == 2 ? 2 : 1;
    const double alpha = static_cast<float>(g.ParValue[0]);
    const double p = std::min(CrossingProbabilities(design, std::fabs(x), s, lowerMode), 0.99999);
    if (g.AbortFlag) return 0;
    const double zA = PROBDIST::NormalQuantileFast(1 - alpha / w);
    const double zB = PROBDIST::NormalQuantileFast(p);
    // The information with which a fixed normal test reaches the power p.
    const double fixedInfo = FixedInformation(zA + zB, design.effect);
    const double ratio = Info[K] / fixedInfo;
    const double df = design.stageN[K] - 1 - (g.NoOfSamples == 2 ? 1 : 0);
    double power = 0;
    // Without degrees of freedom (or information) the t test cannot reject.
    if (df >= 1 && ratio > 0 && s > 0) {
        const double ncp = x / (s * std::sqrt(ratio));
        const double tq = PROBDIST::TQuantile(1 - alpha / w, df);
        const double G = PROBDIST::NoncentralTCdfApprox(tq, df, ncp);
        if (g.NoOfTails == 1 || g.NoOfTails == 3) power = 1 - G;
        if (g.NoOfTails == 2) power = 1 - G + PROBDIST::NoncentralTCdfApprox(-tq, df, ncp);
    }
    RejectProb[K] = power;
    return power;
}

double SolveFixedDesign(const Design& design, double alpha, double power) {
    const double z = PROBDIST::NormalQuantileFast(1 - alpha);
    const double dL = design.equivLower, dU = design.equivUpper;
    // The power of the fixed two one-sided tests grows with the information: search its
    // logarithm.
    const auto residual = [&](double u) {
        const double root = std::exp(u / 2);
        return PROBDIST::NormalCdf(dL * root - z) + PROBDIST::NormalCdf(dU * root - z) - 1 - power;
    };
    constexpr double lo = -30, hi = 30;
    if (!(residual(lo) < 0) || !(residual(hi) > 0)) return DIMGNRL::kNoSolution;
    int iter = 0;
    double u = 0, fu = 0;
    DIMROOT::ZeroInFn(lo, hi, 1e-10, 500, iter, u, fu, residual);
    if (!(std::fabs(fu) <= 0.001)) return DIMGNRL::kNoSolution;
    return std::exp(u);
}

double InflationFactor(Design& design, double effect, double se, double alpha) {
    DimGlob& g = DIMGLOB;
    design.boundsFixed = false;
    const double w = g.NoOfTails == 2 ? 2 : 1;
    double level = 1 - alpha / w;
    BuildBoundaries(design, level);
    if (g.AbortFlag) return 0;
    design.boundsFixed = true;
    const int K = std::clamp(g.NoOfStages, 1, kMaxAnalyses);
    if (MissingBoundary(design, K) > 0) return 0;
    double fixedInfo = 0;
    if (g.NoOfTails < 3) {
        if (g.NoOfTails == 2 && design.family != 8)
            for (int k = 1; k <= K; ++k) LowerBound[k] = -UpperBound[k];
        const double p = CrossingProbabilities(design, std::fabs(effect), se, false);
        const double zA = PROBDIST::NormalQuantileFast(1 - alpha / w);
        const double zB = PROBDIST::NormalQuantileFast(p);
        fixedInfo = FixedInformation(zA + zB, effect);
    } else {
        const double p1 = CrossingProbabilities(design, design.equivLower, se, false);
        const double p2 = CrossingProbabilities(design, design.equivUpper, se, false);
        fixedInfo = SolveFixedDesign(design, alpha, p1 + p2 - 1 - 0.00001);
        if (DIMGNRL::IsNoSolution(fixedInfo)) return 0;
    }
    if (g.AbortFlag || !(fixedInfo > 0)) return 0;
    return Info[K] / fixedInfo;
}

int OpeningRow() {
    const DimGlob& g = DIMGLOB;
    if (!g.IsGroupSeq || g.NoOfInterim <= 0 || (g.CalcParPos != 0 && g.CalcParPos != 1)) return -1;
    int family = 0;
    double p1 = 0, p2 = 0;
    DISTRTABLE::GetBoundaryChoice(family, p1, p2);
    if (family != 9) return -1;
    FindSizeRows(SizeRow1, SizeRow2);
    return SizeRow1 >= 2 ? SizeRow1 : -1;
}

void ResetModuleState() {
    CurrentDesign() = Design{};
    ResetBoundaryCache();
    for (StageArray* a : {&UpperBound, &LowerBound, &ShownUpperBound, &RejectProb, &AcceptProb,
                          &RejectProbH0, &AcceptProbH0, &Info})
        a->fill(0);
    SizeKind = TimeFractions = LogRankTableFlag = 0;
    SizeRow1 = SizeRow2 = 0;
    LastGridInterim = 0;
    InterimPanel = InterimPanelModel{};
    ResultPanel = ResultPanelModel{};
    ProgressCount = 0;
}

void Register() {
    SELLIST::RegisterReset(&ResetModuleState);
    POWEREQ::SetGroupSeqPowerEq(&GroupSeqPowerEq);
    DIMCALC::CalcHooks hooks;
    hooks.BuildGroupSeqOutput = &BuildOutput;
    hooks.OpeningRow = &OpeningRow;
    DIMCALC::SetCalcHooks(std::move(hooks));
    DIMINIT::AnalysisSeams seams = DIMINIT::InstalledAnalysisSeams();
    seams.SetSizeHeader = &SetSizeHeader;
    seams.SetOutputHeaders = &SetOutputHeaders;
    DIMINIT::SetAnalysisSeams(std::move(seams));
    SELLIST::RegisterProcedure("GroupSeq.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("GroupSeq.CheckTable", &CheckTable);
}

}  // namespace GroupSeq
