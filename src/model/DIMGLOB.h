#pragma once

// The working copy: the one program-wide state object of the active analysis and of the
// program's tables. Every module reads and writes its fields directly by name
// (DIMGLOB.TestNo, DIMGLOB.ParLabel[id], ...); there are no accessors.
//
// Types: counts, indices, identifiers and codes are int (the analysis record holds them in 16
// bits); flags are bool; computed values are double; the data matrices keep float because the
// analysis record stores them so. Arrays with designed fixed bounds are std::array indexed from
// their designed lower bound 0; arrays sized at run time are std::vector (lower bound 0, upper
// bound size() - 1) or numerics::Array2 for two dimensions (indexes 0..Rows() x 0..Cols(), the
// first index fastest in storage).

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "model/AnalysisRec.h"
#include "numerics/DIMGNRL.h"
#include "numerics/Matrix.h"

// The analysis window classes; the window arrays hold one instance per window of each kind.
class frmCalc;
class frmTable;
class frmGraph;
class frmMonte;

// Sizes of the program-wide tables.
inline constexpr int kMaxParId = 370;        // parameter identifiers 0 to 370
inline constexpr int kMaxOptGroupId = 58;    // option groups 0 to 58
inline constexpr int kMaxCheckId = 39;       // check boxes 0 to 39
inline constexpr int kMaxParPos = 12;        // parameter rows 0 to 12
inline constexpr int kMaxStage = 7;          // per-stage arrays 0 to 7
inline constexpr int kMaxDataTableSlot = 7;  // data-table slots 0 to 7

struct DimGlob {
    // ---- 1. Identity of the analysis
    bool IsTestAnalysis = false;  // false: a Distribution Parameters problem (by DistrParNo)
    int TestNo = 0;               // 0 to 405
    std::string TestTitle;
    int DistrParNo = 0;  // 0 normal, 1 lognormal, 2 exponential, 4 binomial, 5 hypergeometric,
                         // 6 Poisson, 8 finite population, 10 bivariate normal
    std::string DistrName;
    std::string EstimTitle;
    std::vector<std::string> EstimQuantity;  // undimensioned until the registry lists them
    std::string AnalysisTitle;               // may hold NL
    bool IsGroupSeq = false;
    bool IsMultComp = false;
    bool AncovaFlag = false;
    int IsStratLogRank = 0;  // 1 stratified log-rank, 0 plain

    // ---- 2. Options of the analysis
    int NoOfSamples = 2;  // 1, 2, 3 (more than two)
    int NoOfTails = 2;    // 1 one-sided, 2 two-sided, 3 two one-sided; 0 none chosen
    bool RejectLeftTail = false;
    int ParVariant = 0;
    int ProcedureKind = 0;            // 0 test, 1 point estimate, 2 confidence interval
    int NoOfInterim = 0;              // 0 to 5
    int NoOfOptGroups = 0;            // 0 to 4
    std::array<int, 4> OptGroupId{};  // option-group ids 0 to 58 shown, in display order
    int NoOfChecks = 0;               // 0 to 5
    std::array<int, 5> CheckId{};     // check-box ids 0 to 39 shown
    int SampleSize2Form = 0;          // 0 itself, 1 difference to size 1, 2 ratio to size 1
    bool MonteIsCI = false;
    bool MonteCIWithinLimits = false;
    bool FreeInterimTimes = false;

    // ---- 3. Parameter rows
    int LastParPos = 0;  // index of the last row (at most 12); 0: no analysis set up
    // An analysis chosen from the menu whose options are not accepted yet: a new analysis, which
    // starts from the values an analysis starts from, not from what its window's boxes show.
    bool ChosenFromMenu = false;
    // The window whose options panel's OK last laid out the working copy's analysis (0: none): its
    // boxes show that analysis even before its record holds it (a simulation not run yet).
    int AnalysisLaidOutIn = 0;
    std::array<int, kMaxParPos + 1> ParId{};        // parameter identifier of each row
    std::array<double, kMaxParPos + 1> ParValue{};  // value of each row
    std::array<int, kMaxParPos + 1> ParOrder{};     // display order of the rows
    int CalcParPos = 1;                             // row solved for (Y of tables and graphs)
    int XParPos = 2;                                // X row of a Table or Graph
    int ZParPos = 0;                                // curve row of a Graph

    // ---- 4. Catalogue of parameter identifiers (built at start-up)
    std::array<std::string, kMaxParId + 1> ParLabel;      // with "&" before the access key
    std::array<std::string, kMaxParId + 1> ParValueText;  // current value text
    // The rows the options panel's OK took as the user typed them: the rows listed again at that
    // OK keep them as typed (a value below the analysis's own bound is refused when it is computed
    // with, not raised in silence).
    std::array<bool, kMaxParId + 1> ParTypedAtOk{};
    // The X row whose range the Table and Graph panel laid out again shows as the window holds it
    // (-1: none), not moved within the row's limits (SETOTHER::FillShowPar): the range its record
    // restores, or the one the options panel's OK took as typed.
    int XRangeHeld = -1;
    std::array<std::string, kMaxParId + 1> ParXmin;
    std::array<std::string, kMaxParId + 1> ParXmax;
    std::array<std::string, kMaxParId + 1> ParXstep;
    std::array<std::string, kMaxParId + 1> ParZValues;  // curve values joined by single blanks
    std::array<double, kMaxParId + 1> ParMin{};         // -99999: no lower bound
    std::array<double, kMaxParId + 1> ParMax{};         // 99999: no upper bound

    // ---- 5. Option groups and check boxes (built at start-up)
    std::array<std::string, kMaxOptGroupId + 1> OptGroupTitle;
    std::array<std::array<std::string, 4>, kMaxOptGroupId + 1> OptGroupCaption;  // [id][button]
    std::array<int, kMaxOptGroupId + 1> OptGroupValue{};  // chosen button 0, 1 or 2
    std::array<std::string, kMaxCheckId + 1> CheckCaption;
    std::array<int, kMaxCheckId + 1> CheckValue{};  // 0 or 1

    // ---- 6. Analysis windows (every array holds at least its unused entry 0)
    std::vector<AnalysisRec> WinAnalysis = std::vector<AnalysisRec>(1);
    std::vector<WinStateRec> WinChanged = std::vector<WinStateRec>(1);
    // An empty slot (nullptr) is created by the window layer on first use.
    std::vector<std::shared_ptr<frmCalc>> CalcWin = std::vector<std::shared_ptr<frmCalc>>(1);
    std::vector<std::shared_ptr<frmTable>> TableWin = std::vector<std::shared_ptr<frmTable>>(1);
    std::vector<std::shared_ptr<frmGraph>> GraphWin = std::vector<std::shared_ptr<frmGraph>>(1);
    std::vector<std::shared_ptr<frmMonte>> MonteWin = std::vector<std::shared_ptr<frmMonte>>(1);
    int CurCalcWin = 0;
    int CurTableWin = 0;
    int CurGraphWin = 0;
    int CurMonteWin = 0;
    int CurWin = 0;         // window number of the active analysis; 0: no window open
    int NewWindowKind = 0;  // 0 Calculation, 1 Table, 2 Graph, 3 Monte Carlo Simulation
    std::string WinCaption;
    int QueryUnloadMode = 0;
    int WinOffsetX = -150;  // twips
    int WinOffsetY = -350;

    // ---- 7. Flags
    bool AbortFlag = false;
    bool Calculating = false;
    bool ResultValid = false;
    bool SimPaused = false;
    bool SummaryShown = false;
    bool DistrGraphShown = false;
    double HelpContext = 0;
    bool PictureChosen = false;
    bool CopyAsPicture = false;
    int OutputCommand = 0;  // 0 print, 1 copy, 2 save

    // ---- 8. Output settings
    std::string OutFontName = "Arial";
    std::string OutFontSize = "9";
    int OutFontBold = 1;  // 1 bold, 0 regular
    int TableColumns = 4;
    int TableDecimals = 0;  // -1: derived from the values
    std::vector<std::string> OutHeadLine = std::vector<std::string>(1);  // at least element 0
    std::array<std::string, 4> GraphXAxis;  // (0) label, (1) to (3) axis values, "." decimal
    std::array<std::string, 4> GraphYAxis;
    std::string GraphZLabel;
    int CurveWidth = 0;
    std::string SummaryText;
    std::string NL = "\r\n";

    // ---- 9. Simulation
    int NoOfStages = 0;
    std::array<double, kMaxStage + 1> StageAlpha{0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05, 0.05};
    std::array<double, kMaxStage + 1> StageAcceptH0{1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0, 1.0};
    // Outcome counters of a run, per analysis 1 .. NoOfStages. Held as doubles: whole counts are
    // exact far beyond any run's length, and the multiple comparisons add their shares of false
    // nulls rejected (negative) unrounded.
    std::vector<double> SimRejectH0;  // 0 To NoOfStages + 1, the last element the total
    std::vector<double> SimRejectH1;  // 0 To NoOfStages + 1, the last element the total
    std::vector<double> SimStopH0;    // 0 To NoOfStages: studies under H0 that stopped there
    // 0 To NoOfStages + 1: a test's acceptances under H1; an interval's coverage and width < w
    // together, the last element the total.
    std::vector<double> SimAcceptH1;
    int SimCallNo = 0;
    int32_t MaxNoOfSim = 99999999;
    std::string SeedText;  // empty: seed from the clock
    int NoOfTableParRows = 0;
    std::vector<double> StageEvents;
    std::vector<double> StageTimeAtRisk;
    // Per analysis of a log-rank design at fixed interim times: its expected events over those of
    // the final analysis, taken from the events expected per subject, which the size does not
    // enter: the same fractions, to the bit, at every size.
    std::vector<double> StageEventFraction;
    double LogRankPart1 = 0;
    double LogRankPart2 = 0;
    double SimAllocRatio = 0;

    // ---- 10. Data tables
    bool TableDerived = false;
    int NoOfDataTables = 0;                             // slots 1 to NoOfDataTables, at most 7
    std::array<int, kMaxDataTableSlot + 1> GridInt1{};  // rows per slot
    std::array<int, kMaxDataTableSlot + 1> GridInt2{};  // columns per slot
    std::array<std::string, kMaxDataTableSlot + 1> GridStr1;
    std::array<std::string, kMaxDataTableSlot + 1> GridStr2;
    std::array<bool, kMaxDataTableSlot + 1> GridBool{};
    std::array<int, kMaxDataTableSlot + 1> GridInt3{};  // 1 to 9 DataMat1..9, 10 DataText
    std::string GridText;
    // Entered matrices, rows and columns from 1; empty state (0 To 1, 0 To 1) with element
    // (1, 1) 99999 (1 in DataMat3 and DataMat7).
    numerics::MatrixSng DataMat1 = EmptyDataMat(DIMGNRL::kNoSolution);
    numerics::MatrixSng DataMat2 = EmptyDataMat(DIMGNRL::kNoSolution);
    numerics::MatrixSng DataMat3 = EmptyDataMat(1.0);
    numerics::MatrixSng DataMat4 = EmptyDataMat(DIMGNRL::kNoSolution);
    numerics::MatrixSng DataMat5 = EmptyDataMat(DIMGNRL::kNoSolution);
    numerics::MatrixSng DataMat6 = EmptyDataMat(DIMGNRL::kNoSolution);
    numerics::MatrixSng DataMat7 = EmptyDataMat(1.0);
    numerics::MatrixSng DataMat8 = EmptyDataMat(DIMGNRL::kNoSolution);
    numerics::MatrixSng DataMat9 = EmptyDataMat(DIMGNRL::kNoSolution);
    numerics::Array2<std::string> DataText = numerics::Array2<std::string>(1, 1);
    int DataTestNo = 0;
    // Cells of the grid being edited (rows, columns); always dimensioned, at least 1 x 1.
    numerics::Array2<std::string> GridCells = numerics::Array2<std::string>(1, 1);
    bool GridHasNext = false;

    // ---- 11. Distributions of shift models and the distribution graph
    int ShiftDistr = 1;  // distribution index; boundary family; adjustment method
    double ShiftPar1 = 0.3;
    double ShiftPar2 = 1.0;
    bool ShiftModelSet = false;
    std::vector<int> ShiftDistrCode = std::vector<int>(1);
    int DistrParCount = 0;    // parameter fields (0 to 2) of the chosen dialog option
    int DistrChoiceKind = 0;  // which list the distribution-choice dialog shows
    int DistrChoiceStep = 0;  // 1 the null (H0) distribution is being chosen, 2 the alternative
    int DistrGraphCount = 0;
    std::vector<int> DistrGraphCode;  // distributions 1 to DistrGraphCount
    std::vector<double> DistrGraphPar1;
    std::vector<double> DistrGraphPar2;
    // Probabilities of each count of a discrete Distribution Graph, (distribution, count). The
    // graph shows counts 0 to N - 1 of its last count index N and closes with a bar of height 0 at
    // N: a DistrParams procedure dimensions and fills it one count beyond the largest count to be
    // shown (counts 0 to 10 of a binomial with 10 trials: N = 11, mass 0 at 11).
    numerics::Matrix DistrMassTable;
    int DistrGraphKind = 0;  // 0 density, 1 distribution function, 2 hazard
    bool DistrGraphDiscrete = false;
    std::vector<std::string> CurveLabel;

    // ---- 12. Work arrays of series and graphs
    std::vector<double> RandBuf;  // every user re-dimensions it first
    numerics::Matrix RandBuf2;    // pairs of samples (Redim(n, 0)) or a Y matrix (Redim(n, m))
    std::vector<double> ZValues;
    // Of a series' Y matrix: 1 where a point has no value because no value of the open row
    // reaches the criterion's target there (the criterion stays on one side of it), else 0.
    numerics::Matrix SeriesOutOfReach;
    double GraphXMin = 0;
    double GraphXMax = 0;
    double GraphXStep = 0;
    double GraphYMin = 0;
    double GraphYMax = 0;
    double GraphYStep = 0;
    double SeriesYMin = 0;
    double SeriesYMax = 0;

    // ---- Program
    std::string HelpFile;  // the program's help file, named at start-up

    static numerics::MatrixSng EmptyDataMat(double corner) {
        numerics::MatrixSng m(1, 1);
        m(1, 1) = static_cast<float>(corner);
        return m;
    }
};

// The one program-wide working copy.
extern DimGlob DIMGLOB;

// Puts every field back to its start value and rebuilds what start-up builds without windows:
// the parameter catalogue, the option-group and check-box tables and the default options.
// Tests call it in SetUp. It runs start-up's preparation, so it is not part of the numerical
// kernels: their tests put the fields back with DIMGLOB = DimGlob{}.
void ResetDimGlob();
