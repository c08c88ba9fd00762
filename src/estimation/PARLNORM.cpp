/*
 * Plans studies of a lognormal median, or of a ratio of two medians, by working on the log scale,
 * where the estimate is normal with a standard error built from the shapes and sample sizes. The
 * shape variant steers the flow: a known shape gives estimates solved through ReadEstimate and
 * Residual, an unknown one leaves only a simulated interval fed by SimParams. Tests are passed on
 * to the modules for the known or unknown shape, with TESTSTUD checking and bounding both.
 * SetParList stores the forms that the later roles use to read the second sample's rows, so it has
 * to precede them.
 */
#include "estimation/PARLNORM.h"

#include <cmath>

#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/CHECKSEARCH.h"
#include "estimation/EstimationFrame.h"
#include "estimation/PARNORM.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/PROBDIST.h"
#include "tests/means/TESTLNORM.h"
#include "tests/means/TESTLSTU.h"
#include "tests/means/TESTSTUD.h"

namespace PARLNORM {

namespace {

using EstimationFrame::Interval;
using EstimationFrame::IntervalZ;
using EstimationFrame::IsTest;
using EstimationFrame::Size2Id;
using EstimationFrame::TwoSamples;
using EstimationFrame::V;

bool ShapeKnown() {
    return DIMGLOB.ParVariant == 0;
}

int Shape2Id() {
    const State& st = state();
    return st.Shape2Form == 1 ? 107 : st.Shape2Form == 2 ? 108 : 54;
}

// The first shape row of the known-shape estimates.
int ShapeRow() {
    return EstimationFrame::FirstModelRow();
}

// Standard error of the log of the estimated median (or ratio of medians), shape known.
double LogSE() {
    // One sample with shape 0.5 and n = 25 gives 0.5 / 5 = 0.1. Two samples of 25 with shapes 0.5
    // and 1 give sqrt(0.04 + 0.01), about 0.224, because the variances of the two logs add in the
    // log of the ratio.
    const int r = ShapeRow();
    if (!TwoSamples()) return V(r) / std::sqrt(V(r + 1));
    const double s1 = V(r), s2 = DIMGNRL::RowInForm(r + 1, s1, state().Shape2Form);
    const double n1 = V(r + 2), n2 = DIMGNRL::RowInForm(r + 3, n1, DIMGLOB.SampleSize2Form);
    return std::sqrt(s2 * s2 / n2 + s1 * s1 / n1);
}

}  // namespace

void Setup() {
    PARNORM::SetupChecks();
    if (IsTest()) {
        if (ShapeKnown())
            TESTLNORM::Setup();
        else
            TESTLSTU::Setup();
        return;
    }
    DIMGNRL::ShowChecks({});
    // The size group stands second when the shape is known and first when it is not. SetParList
    // repeats this distinction when it reads the choices by position, so the two must change
    // together.
    if (!TwoSamples())
        DIMGNRL::ShowOptionGroups({});
    else if (ShapeKnown())
        DIMGNRL::ShowOptionGroups({31, 2});
    else
        DIMGNRL::ShowOptionGroups({2});
}

void SetParList() {
    DimGlob& g = DIMGLOB;
    const bool two = TwoSamples();
    static const char* const kTitles[2][2] = {
        {"Median (Shape known)", "Median2 / Median1 (Shapes known)"},
        {"Median (Shape unknown)", "Median2 / Median1 (Shape unknown)"},
    };
    // The variant indexes the title table directly, so values other than 0 and 1 must be kept out;
    // the bool picks the column.
    if ((g.NoOfSamples == 1 || two) && (g.ParVariant == 0 || g.ParVariant == 1))
        g.EstimTitle = kTitles[g.ParVariant][two];
    if (IsTest()) {
        if (ShapeKnown())
            TESTLNORM::SetParList();
        else
            TESTLSTU::SetParList();
        return;
    }
    // An unknown shape has no closed criterion here: the point estimate is refused outright, and
    // the interval passes only inside a Monte Carlo window. Both exits come before any rows are
    // listed.
    if (!ShapeKnown()) {
        if (!Interval()) {
            DIMGNRL::RefuseAnalysis("Not Available.");
            return;
        }
        if (!DIMGNRL::InMonteCarloWindow()) {
            DIMGNRL::MsgMonteCarloOnly();
            g.AbortFlag = true;
            return;
        }
    }
    if (two) {
        g.SampleSize2Form = DIMGNRL::ShownGroupChoice(ShapeKnown() ? 1 : 0);
        if (ShapeKnown()) state().Shape2Form = DIMGNRL::ShownGroupChoice(0);
    }
    const int R = g.NoOfTails == 1 ? 24 : 23;
    if (!Interval()) {
        two ? DIMGNRL::ListRows({143, R, 50, Shape2Id(), 4, Size2Id()})
            : DIMGNRL::ListRows({143, R, 27, 85});
    } else if (ShapeKnown()) {
        two ? DIMGNRL::ListRows({22, 101, 145, 50, Shape2Id(), 4, Size2Id()})
            : DIMGNRL::ListRows({22, 101, 145, 27, 85});
    } else {
        // Both samples share one shape row here, so the sizes sit one row higher than in the
        // known-shape list, and LogSE must not be used on this layout.
        two ? DIMGNRL::ListRows({22, 101, 145, 27, 4, Size2Id()})
            : DIMGNRL::ListRows({22, 101, 145, 27, 85});
    }
}

bool CheckInput() {
    // One check serves both shape variants of the test, unlike Setup and Evaluate, which choose
    // between two modules.
    if (IsTest()) return TESTSTUD::CheckInput();
    if (!TwoSamples() || !ShapeKnown()) return true;
    const int r = ShapeRow();
    // The second shape is judged against the first and the second size against the first, each
    // through its own form; a failing shape ends the check before the sizes are looked at.
    return CHECKSEARCH::CheckParRangeOfBase(r, r + 1, state().Shape2Form) &&
           CHECKSEARCH::CheckParRangeOfBase(r + 2, r + 3, DIMGLOB.SampleSize2Form);
}

void SetBounds(double& lo, double& hi) {
    const DimGlob& g = DIMGLOB;
    if (IsTest()) {
        TESTSTUD::SetBounds(lo, hi);
        return;
    }
    if (!TwoSamples() || !ShapeKnown()) return;
    const int r = ShapeRow(), open = g.CalcParPos;
    if (open == r || open == r + 1)
        CHECKSEARCH::SearchBoundsPairOfBase(lo, hi, r, state().Shape2Form);
    // Each size row is bounded with its partner's row, because the second size may be given
    // relative to the first.
    if (open == r + 2) CHECKSEARCH::SearchLowForMinSize(r + 3, lo, hi);
    if (open == r + 3) CHECKSEARCH::SearchLowForSizeLink(r + 2, lo, hi);
}

// Valid only for a known shape, since LogSE expects the shape rows of that layout; Evaluate
// ensures this by returning earlier for an unknown shape.
Estimate ReadEstimate() {
    Estimate e;
    EstimationFrame::ReadCriterionRows(e);
    e.oneSided = DIMGLOB.NoOfTails == 1;
    e.se = LogSE();
    return e;
}

double Residual(const Estimate& e) {
    const double se = e.se;
    if (!e.interval) {
        const double a = e.level, err = e.error;
        // The estimate is the truth times exp(Z se), so it stays below 1 + error when Z < log(1 +
        // error) / se. With se 0.1, error 0.2 and level 0.05 the limits are 1.82 and -2.23, the
        // probability is 0.953 and the residual 0.003. The two-sided form needs an error below 1
        // for log(1 - error).
        const double upper = PROBDIST::NormalCdf(std::log(1 + err) / se);
        if (e.oneSided) return upper - (1 - a);
        return upper - PROBDIST::NormalCdf(std::log(1 - err) / se) - (1 - a);
    }
    const double z = IntervalZ(e.level);
    // d is the width relative to the estimate, so the width relative to the truth is d exp(Z se).
    // With z 1.96 and se 0.1, d is 0.3945; a target of 0.4 is met with probability 0.55, and a
    // target equal to d with exactly 0.5.
    const double d = DIMGNRL::SafeExp(z * se) - DIMGNRL::SafeExp(-z * se);
    return PROBDIST::NormalCdf((std::log(e.width) - std::log(d)) / se) - e.probability;
}

double Evaluate() {
    if (IsTest()) return ShapeKnown() ? TESTLNORM::Evaluate() : TESTLSTU::Evaluate();
    // The unknown-shape interval is only simulated: its rows are never solved.
    if (!ShapeKnown()) return 0;
    return Residual(ReadEstimate());
}

// Location 0 makes the true median exp(0) = 1, so the relative target width can be used as an
// absolute one. scale2 is written only for two samples with known shapes and otherwise keeps the
// caller's value.
void SimParams(double& location, double& scale1, double& scale2, double& target) {
    location = 0;
    target = V(2);
    scale1 = V(3);
    // With the shape unknown both samples are drawn with the one shape.
    if (TwoSamples() && ShapeKnown()) scale2 = DIMGNRL::RowInForm(4, scale1, state().Shape2Form);
}

void Register() {
    SELLIST::RegisterProcedure("PARLNORM.Setup", &Setup);
    SELLIST::RegisterProcedure("PARLNORM.SetParList", &SetParList);
    SELLIST::RegisterProcedure("PARLNORM.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("PARLNORM.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("PARLNORM.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("PARLNORM.SimParams", &SimParams);
}

}  // namespace PARLNORM
