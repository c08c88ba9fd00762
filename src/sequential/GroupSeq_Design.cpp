// The group-sequential power equation: the tests compute the effect and standard errors of their
// fixed design and hand them over here, so the root search solves the group-sequential design
// for whichever row is open.
#include <algorithm>
#include <cmath>
#include <utility>

#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "platform/MsgBox.h"
#include "sequential/GroupSeq.h"

namespace GroupSeq {

namespace {

// NoOfTails back to its value on entry on every way out.
struct TailsRestore {
    int tails;
    ~TailsRestore() { DIMGLOB.NoOfTails = tails; }
};

bool FailedConstant(double c) {
    return std::fabs(c) >= DIMGNRL::kNoSolution * 0.999;
}

}  // namespace

double GroupSeqPowerEq(double d, double /*b*/, double s, double dL, double dU, double bL, double bU,
                       double m, int lowerMode) {
    DimGlob& g = DIMGLOB;
    double p1 = 0, p2 = 0;
    DISTRTABLE::GetBoundaryChoice(FamilyCode, p1, p2);
    FamilyPar = p1;
    if (g.NoOfInterim <= 0) {
        // Every family 0 to 7 gives the one boundary of the fixed design at one analysis.
        FamilyCode = 0;
        FamilyPar = 0.5;
    }
    if (FamilyCode < 0 || FamilyCode > 9) return DIMGNRL::kNoSolution;
    if (FamilyCode == 9 && (g.CalcParPos == 0 || g.CalcParPos == 1)) {
        platform::MsgBox("Significance Level and Power Can't Be Calculated in Power Family.",
                         platform::vbOKOnly);
        g.AbortFlag = true;
        return DIMGNRL::kNoSolution;
    }
    ProgressCount = 0;
    DesignSE = s;
    dL = std::max(0.0, dL);
    dU = std::max(0.0, dU);
    EquivWidth = dL + dU;
    EquivLower = dL;
    EquivUpper = dU;
    TailsRestore restore{g.NoOfTails};
    if (FamilyCode == 9 && g.NoOfTails == 3) {
        g.NoOfTails = 2;
        d = std::min(dL, dU);
    }
    DesignEffect = std::fabs(d) - m;
    DesignKind = SELLIST::GroupSeqDesignKind();
    g.NoOfInterim = std::clamp(g.NoOfInterim, 0, kMaxAnalyses - 1);
    const int K = g.NoOfInterim + 1;
    g.NoOfStages = K;
    StageN.fill(0);
    InfoFrac[K] = 1;
    // A log-rank design by sample size with its analyses at fixed times: the information of each
    // analysis follows the expected events at its time, which the test's schedule has left; at
    // fractions of information it is the interim table's (again, after a design at fixed times).
    if (DesignKind == 3 && g.OptGroupValue[g.OptGroupId[0]] == 0) {
        if (!g.FreeInterimTimes && static_cast<int>(g.StageEvents.size()) > K &&
            g.StageEvents[K] > 0) {
            for (int k = 1; k < K; ++k) InfoFrac[k] = g.StageEvents[k] / g.StageEvents[K];
        } else if (g.FreeInterimTimes && g.DataMat1.Rows() >= 1 && g.DataMat1.Cols() >= K - 1) {
            for (int k = 1; k < K; ++k) InfoFrac[k] = g.DataMat1(1, k);
        }
    }
    BoundsFixed = false;

    const double alpha = g.ParValue[0];
    double level = g.NoOfTails == 2 ? 1 - alpha / 2 : 1 - alpha;
    BuildBoundaries(level);
    if (g.AbortFlag) return 0;
    BoundsFixed = true;
    if (FamilyCode <= 2 && FailedConstant(BoundConstC)) return DIMGNRL::kNoSolution;
    if (FamilyCode == 9 && (FailedConstant(BoundConstC) || FailedConstant(BoundConstC2)))
        return DIMGNRL::kNoSolution;

    const bool lower = lowerMode != 0;
    switch (g.NoOfTails) {
        case 3: {
            // Boundaries switched off for this evaluation only: the stored ones stay unclipped.
            const StageArray stored = UpperBound;
            for (int k = 1; k <= K; ++k)
                if (EquivWidth / (2 * DesignSE / std::sqrt(InfoFrac[k])) < UpperBound[k])
                    UpperBound[k] = kNoBoundary;
            const double q1 = CrossingProbabilities(dL - m, bL, lower);
            const StageArray first = RejectProb;
            const double q2 = CrossingProbabilities(dU + m, bU, lower);
            for (int i = 0; i <= K; ++i) {
                const double v = first[i] + RejectProb[i];
                RejectProb[i] = v >= 0.999 ? v - 1 : v;
            }
            ShownUpperBound = UpperBound;
            UpperBound = stored;
            return q1 + q2 - 1;
        }
        case 2:
            for (int k = 1; k <= K; ++k) LowerBound[k] = -UpperBound[k];
            DesignEffect = std::fabs(d) - m;
            ShownUpperBound = UpperBound;
            return CrossingProbabilities(std::fabs(d) - m, s, lower);
        case 1: {
            const double x = g.RejectLeftTail ? m - d : d - m;
            DesignEffect = x;
            ShownUpperBound = UpperBound;
            return CrossingProbabilities(x, s, lower);
        }
        default:
            return 0;
    }
}

void Register() {
    POWEREQ::SetGroupSeqPowerEq(&GroupSeqPowerEq);
    DIMCALC::CalcHooks hooks;
    hooks.BuildGroupSeqOutput = &BuildOutput;
    DIMCALC::SetCalcHooks(std::move(hooks));
    SELLIST::RegisterProcedure("GroupSeq.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("GroupSeq.CheckTable", &CheckTable);
}

}  // namespace GroupSeq
