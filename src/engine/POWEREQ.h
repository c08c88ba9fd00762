#pragma once

// The power equations shared by the tests' Evaluate procedures, and the p-values of simulated
// test statistics. Both switch on the sidedness of the test: 1 one-sided in the tail chosen by
// rejectLeft (upper tail when false), 2 two-sided at half the level each side, 3 two one-sided
// tests at the full level (equivalence).
//
// Each takes the Plan of its analysis as its first argument and depends on its arguments only; a
// caller that works on the analysis on screen passes CurrentPlan().

namespace POWEREQ {

// What every power equation needs beside its statistic: the level, the power the design must
// reach, the sidedness (as DIMGLOB.NoOfTails: 0 none chosen) and whether the analysis is
// group-sequential.
struct Plan {
    double alpha = 0.05;
    double power = 0.8;
    int tails = 2;
    bool rejectLeft = false;
    bool groupSeq = false;
};
// The working copy's: alpha row 0, required power row 1, DIMGLOB.NoOfTails, RejectLeftTail and
// IsGroupSeq. The only place the power equations read the analysis on screen.
Plan CurrentPlan();

// The residual procedures return DIMGNRL::kNoSolution when no power can be computed (no sidedness
// chosen, no group-sequential engine); the root search never accepts it.

// ---- Normal building blocks

// (a - b c) / s. A non-positive s (no spread under the alternative) gives the limit of the
// argument: +99999 when a - b c > 0, -99999 otherwise, so power is 1 only strictly beyond the
// critical value.
double NormalZArg(double a, double b, double s, double c);
// Phi(NormalZArg(a, b, s, c)).
double NormalPowerOneSided(double a, double b, double s, double c);
// The power of the two-sided test that rejects when |estimate| - m >= b c, m a continuity shift
// (or 0): Phi((|d| - m - b c) / s) in the tail of the effect and Phi((-|d| - m - b c) / s) in the
// other. The shift moves both critical values outwards, so at d = 0 the power is at most the
// level; it never moves one of them inwards.
double NormalPowerTwoSided(double d, double b, double s, double c, double m = 0);
// Phi(NormalZArg(a1, b1, s, c)) + Phi(NormalZArg(a2, b2, s, c)) - 1, or 0 where that is negative.
double NormalPowerEquivalence(double a1, double a2, double b1, double b2, double s, double c);

// ---- Power equations: achieved power minus the required power of row 1

// Normal statistic: d the effect, b its standard error under H0 (multiplies the critical value),
// s under H1; dL and dU the distances of the H1 value from the lower and upper equivalence limits
// with null standard errors bL and bU; m a continuity shift (or 0) that always lowers the power.
// A group-sequential analysis hands all eight values to the group-sequential engine.
double PowerResidualNormal(const Plan& plan, double d, double b, double s, double dL, double dU,
                           double bL, double bU, double m);
// Those eight values as one, as a test's plain function returns them; 0 where a test has none.
struct NormalStatistic {
    double d = 0, b = 0, s = 0, dL = 0, dU = 0, bL = 0, bU = 0, m = 0;
};
double PowerResidualNormal(const Plan& plan, const NormalStatistic& z);
// Noncentral t: effect delta with standard error se, df degrees of freedom. For equivalence, dL
// and dU as for the normal statistic: the true value's distances from the lower and the upper
// limit (both positive inside the equivalence region); the power is the exact probability that
// both one-sided tests reject (PROBDIST::TwoOneSidedTProb at dL / se and dU / se).
double PowerResidualT(const Plan& plan, double delta, double se, double dL, double dU, double df);
// F ratio: the alternative stretches the null distribution by `ratio` (rL, rU at the equivalence
// limits); df1 numerator, df2 denominator degrees of freedom.
double PowerResidualF(const Plan& plan, double ratio, double rL, double rU, double df1, double df2);
// Chi-square ratio: the same for a statistic with a chi-square law of df degrees of freedom.
double PowerResidualChiSquare(const Plan& plan, double ratio, double rL, double rU, double df);
// Noncentral F: the upper-tail F test at level alpha with df1 and df2 degrees of freedom (whole or
// not) whose statistic has noncentrality lambda under the alternative; the sidedness does not
// enter. Below half a degree of freedom on either side there is no test: power 0.
double PowerResidualNoncentralF(const Plan& plan, double lambda, double df1, double df2);
// The same where the statistic's distribution under the alternative is approximated by a
// noncentral F with other degrees of freedom than the critical value's (nullDf1, nullDf2).
double PowerResidualNoncentralF(const Plan& plan, double lambda, double df1, double df2,
                                double nullDf1, double nullDf2);

// The group-sequential power of the normal statistic (the plan, the same eight values and a mode,
// 0 here), supplied by the group-sequential engine. Without one, a group-sequential analysis has
// no power (DIMGNRL::kNoSolution). Install once at start-up; nullptr removes it. Returns the
// previous one.
using GroupSeqPowerEqFn = double (*)(const Plan& plan, double d, double b, double s, double dL,
                                     double dU, double bL, double bU, double m, int mode);
GroupSeqPowerEqFn SetGroupSeqPowerEq(GroupSeqPowerEqFn fn);

// ---- p-values of simulated statistics. The reference is the null value for one- and two-sided
// tests and the equivalence limits for two one-sided tests (tails 3) (the larger of the two
// one-sided p-values). Without a sidedness (tails not 1 to 3) the p-value is 1: nothing is
// rejected.

// t = (est - reference) / se with df degrees of freedom.
double TProb(const Plan& plan, double est, double null, double se, double lo, double up, double df);
// z = (est - reference -+ cc) / se, cc a continuity correction. A non-positive se gives 0 when
// the estimate lies strictly on the rejection side, 1 otherwise.
double NormalProb(const Plan& plan, double est, double null, double se, double lo, double up,
                  double cc);
// x / reference with a chi-square law of df degrees of freedom.
double ChiSquareRatioProb(const Plan& plan, double x, double s0, double sL, double sU, double df);
// x / reference with an F law: numerator dfNum (the last argument), denominator dfDen.
double FRatioProb(const Plan& plan, double x, double s0, double sL, double sU, double dfDen,
                  double dfNum);
// Equivalence only, with a standard error at each limit (the sidedness not consulted); a
// non-positive standard error is handled per limit as in NormalProb.
double NormalTwoTailMax(double est, double lo, double up, double seL, double seU, double cc);
// Exact binomial count k out of n; limited to at most 1.
double BinomialProb(const Plan& plan, double n, int k, double p0, double pL, double pU);

}  // namespace POWEREQ
