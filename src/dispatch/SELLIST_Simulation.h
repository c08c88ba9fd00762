#pragma once

// The simulation side of the registry: the interim design read from the simulation panel, the
// check of the panel's entries before a run, the preparation of a run, and the dispatchers that
// route a run's steps to the procedures of the analysis's module: SimParams once per run, then per
// replicate one simulated study under H0 and one under H1 (SimReplicateTest), or one simulated
// interval (SimReplicateEstimate), analysis by analysis.
//
// The routing is data (SELLIST_SimRoutes.cpp), laid out like the designed tables: per test number
// (or per Distribution Parameters problem) the calls of each step written as text,
// "TESTSTUD.SimDraw(d1, d2, SimValueH1, SimSpread1, SimSpread2, S1, S2, S3, S4)", with the
// substitutions that turn the H1 study into the H0 study. At first use every row is compiled once
// into steps whose arguments point at their values, so a replicate is a few indirect calls with no
// allocation and no text work. The procedures are those the test modules register under their
// designed names (SELLIST::RegisterProcedure); a run whose routes name a procedure that is not
// registered (or registered with another signature than its row's arguments give) is refused before
// it starts, never run with a default.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dispatch/SELLIST.h"
#include "engine/POWEREQ_CriticalT.h"
#include "numerics/Matrix.h"

namespace SELLIST {

// ---------------------------------------------------------------------------------------------
// Simulation inputs: one fixed name per slot, filled once per run by the analysis's SimParams
// procedure and handed by reference to its draw, test and estimate procedures. A slot's content
// depends on the analysis; its name and type do not. A procedure that does not write a slot
// leaves what the previous run left.

struct SimInputRec {
    int SimPopSize1 = 0, SimPopSize2 = 0;
    double SimValueH0 = 0, SimValueH1 = 0;
    double SimTestValue1 = 0, SimTestValue2 = 0;
    double SimSpread1 = 0, SimSpread2 = 0;
    double SimA1H0 = 0, SimA2H0 = 0, SimA1H1 = 0, SimA2H1 = 0;
    double SimB1H0 = 0, SimB2H0 = 0, SimB1H1 = 0, SimB2H1 = 0;
    double SimTestValue3 = 0, SimTestValue4 = 0;
    numerics::Matrix SimCellsH0, SimCellsH1;
    double SimSurv1H0 = 0, SimSurv2H0 = 0, SimSurv1H1 = 0, SimSurv2H1 = 0;
    int SimSurvSize1 = 0, SimSurvSize2 = 0;
    double SimLoss1 = 0, SimLoss2 = 0;
    double SimAccrualTime = 0, SimAccrualShape = 0;
    double SimIntervalCount = 0;
    double SimWidthLimit = 0;
    numerics::Matrix SimTableH0, SimTableH1;  // second index: the groups
    std::vector<double> SimListH0, SimList1H1, SimList2H1;
    std::vector<double> SimListA, SimListB, SimListC, SimListD, SimListE, SimListF, SimListG;
    std::vector<double> SimPwIntervals;  // starts of the intervals of the piecewise model
    int SimFamily1 = 0, SimFamily2 = 0;
    int SimSurvMode = 0;  // 0: a survival trial is generated once; 1, 2: drawn period by period
    int SimStratKind = 0;
    std::vector<int> SimCounts;  // category counts of a simulated sample
};
extern SimInputRec SimInputs;

// What one simulated study of a test carries from analysis to analysis; reset at its first
// analysis (the buffers keep their capacity, so a replicate allocates nothing).
struct SimReplicateStateRec {
    double Sum[12] = {};  // Sum1 .. Sum11 (element 0 unused)
    std::vector<int> PairCounts;
    double Min1 = 0, Min2 = 0;
    bool StopFlag = false;
    double Statistic = 0;
    int GroupCount = 0;
    std::vector<double> GroupSums;
    std::vector<double> Sample1, Sample2;
    std::vector<double> CategoryCounts1, CategoryCounts2;
    std::vector<double> MvnMeans;
    numerics::Matrix MvnWork;
    double FriedmanStatistic = 0;
    int RemainingPop1 = 0, RemainingPop2 = 0;
    double RemainingProp1 = 0, RemainingProp2 = 0;
    double PoissonSize1 = 0, PoissonSize2 = 0;
    // The generated survival trial: one element per patient, 0 .. SimSurvSize1 + SimSurvSize2.
    std::vector<double> EntryTimes, EventTimes, GroupLabels;
    std::vector<int> LostFlags;
    double SurvRatio = 0;
    // How many values the sample buffers hold, kept beside them: a buffer of upper bound 1 is
    // either empty or holds one value.
    int ValueCount = 0;
};
extern SimReplicateStateRec SimReplicateState;

// What one simulated interval study carries from analysis to analysis.
struct SimEstimateStateRec {
    double Sum[6] = {};  // Sum1 .. Sum5
    double Min1 = 0, Min2 = 0;
    int GroupCount = 0;
    std::vector<double> GroupSums;
    int Cover = 0;     // 1 when the interval of the analysis covers the true value
    double Width = 0;  // its width
    int RemainingPop1 = 0, RemainingPop2 = 0;
    double RemainingProp1 = 0, RemainingProp2 = 0;
    double PoissonSize1 = 0, PoissonSize2 = 0;
};
extern SimEstimateStateRec SimEstimateState;

// Back to the start values of the slots and states (tests).
void ResetSimulationState();

// ---------------------------------------------------------------------------------------------
// Before a run

// Reads the sizes (or, for a survival analysis, the study times) of every analysis from the
// simulation panel into InterimSize1, InterimSize2 and InterimTime (re-created 0 .. NoOfStages,
// element 0 = 0). Every text is read with "," as ".", nothing readable counting as 0; sizes are
// rounded (halves to even) and capped at 32000 in every form. A size or time smaller than at the
// analysis before is refused with its message ("Sample Size 1 at Interim Analysis 1 Is Larger Than
// at Interim Analysis 2.") and AbortFlag; the arrays then hold the analyses before the faulty one.
// The group-sequential factor of a directly entered second size comes from the stored design table
// (data-matrix slot GridInt3 of the table whose rows are the analyses; 1 when there is none).
void ReadInterimAnalyses();

// The per-analysis size texts the interim reading takes: sizes (or study times) of sample 1 and
// of sample 2 at analysis i at index i - 1, and the factor by which a directly entered second
// size is scaled at that analysis (1 for none).
struct InterimTexts {
    std::array<std::string, 6> Size1, Size2;
    std::array<double, 6> Factor2{1, 1, 1, 1, 1, 1};
};
// Reads them as ReadInterimAnalyses reads the panel, for NoOfStages analyses, but shows nothing:
// "" when every size is at least the one before, else the message of the first that is not
// (the arrays then hold the analyses before it). A group-sequential design hands its own
// fractions as the factors.
std::string ReadInterimTexts(const InterimTexts& texts);
// The same from the values the texts read as (the value of a text as its reading takes it, "," as
// "."; 0 for none): what a group-sequential design, which holds its sizes as numbers, hands over.
// A design's sizes are not capped at 32000 (its averages weigh the sizes it shows).
struct InterimValues {
    std::array<double, 6> Size1{}, Size2{};
    std::array<double, 6> Factor2{1, 1, 1, 1, 1, 1};
};
std::string ReadInterimValues(const InterimValues& values);
// The sizes (or study times) of every analysis as a run reads them, at index i for analysis i
// (element 0 = 0), and the message of the first that is smaller than the one before ("" when none
// is).
struct InterimSizes {
    std::vector<int> Size1, Size2;
    std::vector<double> Time;
    std::string message;
};
// The sizes of the NoOfStages analyses that texts of the first and second sizes state (a
// simulation panel's, or the record's of a window that shows none), read as ReadInterimAnalyses
// reads the panel but not capped at 32000, without keeping them: what a statement of the design
// names.
InterimSizes StatedInterimSizes(const std::array<std::string, 6>& size1,
                                const std::array<std::string, 6>& size2);

// Checks the panel's entries analysis by analysis: the level and the rows (the catalogue ranges and
// the test's own check), the first size within the catalogue minimum and 16383, the accept limits
// of the interim analyses within [0, 1] ("Probability To Accept H0 Is Outside (0, 1)."), the
// second size within the same bounds in its form; then reads the interim design. On a refusal:
// its message and AbortFlag. The rows keep the values of the last analysis checked.
void CheckSimulationInput();

// Lets the analysis prepare its simulation (the choice of simulated distributions, null tables,
// values derived from data tables). False: the run does not start. AbortFlag is clear on return.
bool SimPrepare(int& mode);

// ---------------------------------------------------------------------------------------------
// Dispatchers of a run

// Fills the simulation inputs through the analysis's SimParams procedure (SimSurvMode set to 0
// first). A procedure that refuses its values shows its message and sets AbortFlag.
void SimParams();

// One simulated study of a test, from analysis SimCallNo + 1 on: h 0 under H0, 1 under H1 (any
// other h only advances SimCallNo). Draws the new observations of the analysis, lets the test set
// p from all data so far, counts the outcome in the counters of the run and goes on to the next
// analysis while the study neither rejected nor accepted H0. An analysis without a route leaves p
// as it came and judges it.
void SimReplicateTest(double& p, int& h);
// The analysis a study's test is run at (SimCallNo), with the level and the acceptance limit
// SimReplicateTest judges its p-value by (0 and 1 for an analysis beyond those read).
POWEREQ::StudyAnalysis CurrentStudyAnalysis();

// One simulated interval study from analysis SimCallNo + 1 on: coverage and width per analysis,
// stopping at the first interval narrower than SimWidthLimit.
void SimReplicateEstimate();

// The outcome of the routes a run of the active analysis needs (SimParams, and the replicate or
// estimate steps): Built when every procedure they name is registered with the signature its
// arguments give; NotBuilt when one is not (or with another signature); NoProcedure without a
// route.
Reach SimulationReach();

// ---------------------------------------------------------------------------------------------
// The routes as text, for checking them against the designed tables.

enum class SimTable : int8_t { SimParams, ReplicateTest, ReplicateEstimate, SimPrepare };

// The calls a step list of a route makes, one "MODULE.Procedure(arg, ...)" per call, conditions
// written before them ("mode 0: ..."); h selects the H0 (0) or H1 (1) study of a replicate route.
// step: 0 first-analysis set-up, 1 draw, 2 test or estimate (the only step of SimParams and
// SimPrepare). Keys as the dispatchers read them: a test number, or (-1, DistrParNo,
// ProcedureKind, ParVariant) for a Distribution Parameters problem.
struct SimKey {
    int testNo = -1;
    int distrParNo = 0;
    int procedureKind = 0;
    int parVariant = 0;
};
std::vector<std::string> SimRouteCalls(SimTable table, const SimKey& key, int h, int step);

// Every procedure the simulation routes name (with the signature their arguments give, as text),
// and the rows whose text could not be compiled (none when the tables are sound).
std::vector<std::string> SimulationProcedureNames();
std::vector<std::string> SimRouteFaults();

// The procedures the simulation routes name, with the role of the step that names them first:
// the registry takes them into its routing, so that the test modules register them as they
// register any role procedure.
std::vector<std::pair<std::string, Role>> SimulationProcedureRoles();

}  // namespace SELLIST
