#pragma once

// The designed routing of the simulation dispatchers, as data (SELLIST_SimRoutes.cpp); compiled
// and run by SELLIST_Simulation.cpp.
//
// A step list is a sequence of calls separated by ";". A call names a procedure of a test module
// ("TESTSTUD.SimDraw") or a built-in step of the dispatcher (a name without a module, listed in
// SELLIST_Simulation.cpp), with its arguments: the simulation inputs by their names, the state of
// the study (S1 .. S11 the running sums of a test study, Sum1 .. Sum5 those of an interval study,
// PairCounts, Sample1, Statistic, ...) and the values of the analysis being simulated:
//   d1, d2   the new subjects of sample 1 and 2 (cumulative size minus that of the analysis before)
//   N1, N2   the cumulative sizes of the analysis
//   T        the study time of the analysis; e (= dt) the time since the analysis before
//   e1, e2   d1 and d2 as floating values (Poisson exposures)
//   m        N1 as a floating value
//   cl       the confidence level of the analysis (StageAlpha)
//   c        T rounded, once the step RoundedTime has run
//   p, h     the study's p-value and its hypothesis (0 H0, 1 H1)
//   IS1, IS2, InterimTime  the whole interim arrays
//   trial    the generated survival trial: EntryTimes, EventTimes, GroupLabels, LostFlags
//   zero, one, f (= 1), m1, m2 (= 0), s1, s2 (= 1): constants, set afresh before every analysis
//   shift, r, rho: values that a built-in step computes
// "X by value" passes X by value; "Target = Call(...)" stores the call's result. A call may be
// preceded by a condition: "mode 0:", "mode 1 2:", "mode not 0:" (the survival data mode
// SimSurvMode).
//
// The H0 study is the H1 study with the substitutions of its row ("SimValueH1 = SimValueH0, ...")
// applied to the arguments of its set-up and draw steps, or of every step when the list begins
// with "all:", or of the draw steps alone with "draw:".

namespace SELLIST::simroutes {

// Replicate dispatch of a test, by test number. For the survival tests the set-up is the work at
// the first analysis, the draw the statistic step of every analysis and the test its p-value step.
struct ReplicateRow {
    const char* tests;
    const char* setup;
    const char* draw;
    const char* test;
    const char* underH0;
};

// The same for a Distribution Parameters problem (test procedure): by DistrParNo and ParVariant
// ("*": any variant).
struct DistrReplicateRow {
    const char* kinds;
    const char* variants;
    const char* setup;
    const char* draw;
    const char* test;
    const char* underH0;
};

// SimParams by test number; by DistrParNo, procedure (test, or estimates: point estimate and
// interval alike) and ParVariant.
struct SimParamsRow {
    const char* tests;
    const char* call;
};
struct DistrSimParamsRow {
    const char* kinds;
    bool estimates;
    const char* variants;
    const char* call;
};

// Interval simulations: by test number (simultaneous intervals) or by DistrParNo and ParVariant.
struct EstimateRow {
    const char* tests;  // "" for a Distribution Parameters row
    const char* kinds;
    const char* variants;
    const char* setup;
    const char* draw;
    const char* estimate;
};

// SimPrepare by test number: the test's procedure (its answer is the result), the refresh of the
// values derived from data tables (with its argument; false when it set AbortFlag), or the
// exponential distribution as the simulated distribution (true).
enum class Prepare : signed char { Procedure, Refresh, ExponentialCode };
struct SimPrepareRow {
    const char* tests;
    Prepare action;
    const char* call;
};

extern const ReplicateRow kReplicateRows[];
extern const int kReplicateRowCount;
extern const DistrReplicateRow kDistrReplicateRows[];
extern const int kDistrReplicateRowCount;
extern const SimParamsRow kSimParamsRows[];
extern const int kSimParamsRowCount;
extern const DistrSimParamsRow kDistrSimParamsRows[];
extern const int kDistrSimParamsRowCount;
extern const EstimateRow kEstimateRows[];
extern const int kEstimateRowCount;
extern const SimPrepareRow kSimPrepareRows[];
extern const int kSimPrepareRowCount;

}  // namespace SELLIST::simroutes
