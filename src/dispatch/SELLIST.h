#pragma once

// The test registry: menu codes to test numbers, the role dispatchers that route every step of an
// analysis to the procedure of its test or distribution problem, the family questions about test
// numbers, and the analysis title.
//
// Role procedures are reached through a routing table held as data (one row per test number,
// one per distribution problem). A test module makes its procedures reachable by registering
// them under their designed names ("TESTMW.Evaluate") from its Register() function, which the
// registration list in RegisterModules.cpp calls; every row that names a procedure then reaches
// it. A role whose row names a procedure that has not been registered is refused with the
// no-solution message; it never passes a default for a result.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>
#include <vector>

#include "numerics/Matrix.h"

namespace SELLIST {

// ---------------------------------------------------------------------------------------------
// Menu codes

// The test number of a menu code (0 for a code that no menu item passes). Codes 600, 620 and 630
// set IsGroupSeq, codes 700-703, 710-713 and 730-732 set IsMultComp; neither flag is ever cleared
// here.
int MenuCodeToTest(int code);
// Every menu code whose item starts test testNo, in menu order (none for a number no item
// starts).
std::vector<int> MenuCodesOfTest(int testNo);
// The marks a menu item gives its test as it starts it: a group-sequential design (IsGroupSeq),
// a multiple comparison (IsMultComp).
struct MenuMarks {
    bool groupSeq = false;
    bool multComp = false;
};
MenuMarks MenuMarksOfTest(int testNo);

// ---------------------------------------------------------------------------------------------
// Role procedures: the signature each role procedure of a test module has.

using GridCellArray = numerics::Array2<std::string>;

using SetupProc = void (*)();  // Setup, SetParList and UpdateOptions
using SetParListProc = void (*)();
using UpdateOptionsProc = void (*)();
using UpdateOptionsKindProc = void (*)(int& kind);  // UpdateOptions with a fixed argument
using CheckInputProc = bool (*)();
using SetBoundsProc = void (*)(double& lo, double& hi);
using EvaluateProc = double (*)();
using ParFromTableProc = bool (*)(int& row);
using ParFromTableTableProc = bool (*)(int& row, int& table);  // with a fixed table number
// The value of the row a table entry was asked for, whole: a row shows it to its digits and reads
// as this value behind that text.
using TableValueProc = double (*)();
using CheckTableProc = bool (*)(int& row, int& column, GridCellArray& cells);
using SimStatisticProc = float (*)(std::vector<double>& times, std::vector<double>& groups,
                                   std::vector<int>& statuses);
using SimPrepareProc = bool (*)(int& mode);
using DistrParamsProc = bool (*)();
// True when the open row is a count whose exact power is a step function of it: the whole counts
// k in [lo, hi] are the ones computed exactly, and the row's value of count k is
// (k - offset) / scale (a difference or a ratio to another count). lo > hi: the criterion falls
// as the count grows.
using ExactCountRangeProc = bool (*)(double& lo, double& hi, double& offset, double& scale);
// True when the test proves that its Evaluate answers at most `upper` (or the missing value) at
// every value of the open row, with the other rows as they are.
using ResidualBoundProc = bool (*)(double& upper);
// The sentence that says by which approximation the test computes its power at the rows' values
// (where it computes its own power only for some values: Fisher's exact test up to 1000 per
// group); empty where the power is the test's own.
using PowerApproximationProc = std::string (*)();

enum class Role : int8_t {
    Setup,
    SetParList,
    CheckInput,
    SetBounds,
    Evaluate,
    ParFromTable,
    TableValue,
    CheckTable,
    UpdateOptions,
    SimStatistic,
    SimPrepare,
    DistrParams,
    // The Monte Carlo roles: their argument lists differ from test to test, so their procedures
    // are fetched typed by the simulation dispatchers (RoutedProcedureOf).
    SimParams,
    SimDraw,
    SimTest,
    SimEstimate,
    // Optional: the tests whose exact power is a step function of a count say so (the whole
    // numbers are then searched, see DIMCALC::SolveOpenRow).
    ExactCountRange,
    // Optional: an upper bound of the criterion over every value of the open row, where the test
    // can prove one (a Table whose every point it keeps short of the target is refused unsearched).
    ResidualBound,
    // Optional: the approximation the test's power takes at the rows' values, where it takes one
    // (said by the summary statement and the output).
    PowerApproximation,
};
inline constexpr int kRoleCount = 19;
std::string_view RoleName(Role role);

inline constexpr int kMaxTestNo = 405;
inline constexpr int kMaxDistrParNo = 10;

// ---------------------------------------------------------------------------------------------
// Registration

// What a role finds for the active analysis: no procedure (its routing names none, so the role has
// nothing to do), a procedure named but not built (its module has not landed, or it was registered
// with another signature), or the procedure to call.
enum class Reach : int8_t { NoProcedure, NotBuilt, Built };

// What a dispatcher does with a procedure that is named but not built. Refuse: the no-solution
// message and the abort flag, so that no default passes for a result. PassOver: nothing (the roles
// that only shape the options panel, and Evaluate, whose drivers ask CanEvaluate first).
enum class IfUnbuilt : int8_t { Refuse, PassOver };

namespace detail {
using AnyProc = void (*)();
bool RegisterErased(std::string_view name, AnyProc fn, const std::type_info& type);
AnyProc FindErased(std::string_view name, const std::type_info& type);

// A role's outcome with the registered procedure, its signature and its fixed argument.
struct Reached {
    Reach reach = Reach::NoProcedure;
    AnyProc fn = nullptr;
    const std::type_info* type = nullptr;
    bool takesArgument = false;
    int argument = 0;
};
Reached ReachRole(Role role);
void RefuseUnbuilt();
// The simulation dispatchers name several procedures per analysis and step; they find each by the
// registry slot of its name (-1 when no route names it) and reach it through its slot.
int SlotOf(std::string_view name);
Reached ReachSlot(int slot);

template <class Fn>
struct Signature;
template <class R, class... A>
struct Signature<R (*)(A...)> {
    using Result = R;
    // The same procedure with its fixed argument after the others ("UpdateOptions(1)").
    using WithFixedArgument = R (*)(A..., int&);
};
struct NoAnswer {};
}  // namespace detail

template <class Fn>
using ResultOf = typename detail::Signature<Fn>::Result;
// What a dispatcher answers when it calls nothing (nothing for a procedure without a result).
template <class Fn>
using AnswerOf = std::conditional_t<std::is_void_v<ResultOf<Fn>>, detail::NoAnswer, ResultOf<Fn>>;

namespace detail {
// The one dispatch path: tells the three outcomes apart. No procedure: `none`. Not built, or built
// with another signature than Fn: refused as ifUnbuilt says, `none`. Built: the procedure called
// with args (and its fixed argument after them, when its route passes one).
template <class Fn, class... Args>
ResultOf<Fn> Call(const Reached& reached, IfUnbuilt ifUnbuilt, AnswerOf<Fn> none, Args&&... args) {
    using WithArgument = typename Signature<Fn>::WithFixedArgument;
    Reach reach = reached.reach;
    if (reach == Reach::Built) {
        const std::type_info& wanted = reached.takesArgument ? typeid(WithArgument) : typeid(Fn);
        if (*reached.type != wanted) reach = Reach::NotBuilt;
    }
    switch (reach) {
        case Reach::Built:
            if (reached.takesArgument) {
                int argument = reached.argument;
                return reinterpret_cast<WithArgument>(reached.fn)(args..., argument);
            }
            return reinterpret_cast<Fn>(reached.fn)(std::forward<Args>(args)...);
        case Reach::NotBuilt:
            if (ifUnbuilt == IfUnbuilt::Refuse) RefuseUnbuilt();
            break;
        case Reach::NoProcedure:
            break;
    }
    if constexpr (!std::is_void_v<ResultOf<Fn>>) return none;
}
}  // namespace detail

// Makes the procedure `name` (designed name, "MODULE.Procedure") reachable from every row that
// routes a role to it. Returns false, registering nothing, when no row names it or when its
// signature is not the one its role has.
template <class R, class... A>
bool RegisterProcedure(std::string_view name, R (*fn)(A...)) {
    return detail::RegisterErased(name, reinterpret_cast<detail::AnyProc>(fn), typeid(R(*)(A...)));
}

// The registered procedure `name` with the signature Fn, or nullptr (not registered, or
// registered with another signature).
template <class Fn>
Fn FindProcedure(std::string_view name) {
    return reinterpret_cast<Fn>(detail::FindErased(name, typeid(Fn)));
}

// The procedure a role reaches, typed: its outcome, and the procedure when it is built with the
// signature Fn (fn is null otherwise). Compares with a procedure or nullptr by fn.
template <class Fn>
struct Routed {
    Reach reach = Reach::NoProcedure;
    Fn fn = nullptr;
    explicit operator bool() const { return reach == Reach::Built; }
    friend bool operator==(const Routed& r, Fn f) { return r.fn == f; }
    friend bool operator==(const Routed& r, std::nullptr_t) { return r.fn == nullptr; }
};

// What `role` reaches for the active analysis, with the signature Fn. A procedure registered with
// another signature counts as not built. For the simulation dispatchers, which refuse a missing
// procedure rather than default it.
template <class Fn>
Routed<Fn> RoutedProcedureOf(Role role) {
    const detail::Reached reached = detail::ReachRole(role);
    if (reached.reach != Reach::Built) return {reached.reach, nullptr};
    if (reached.takesArgument || *reached.type != typeid(Fn)) return {Reach::NotBuilt, nullptr};
    return {Reach::Built, reinterpret_cast<Fn>(reached.fn)};
}

// Calls what `role` reaches for the active analysis through the one dispatch path (see
// detail::Call): every role dispatcher below is this call with its role's answer, and so is any
// simulation role (SimParams, SimDraw, SimTest, SimEstimate, SimPrepare, DistrParams) whose
// dispatcher passes its signature as Fn.
template <class Fn, class... Args>
ResultOf<Fn> Dispatch(Role role, IfUnbuilt ifUnbuilt, AnswerOf<Fn> none, Args&&... args) {
    return detail::Call<Fn>(detail::ReachRole(role), ifUnbuilt, none, std::forward<Args>(args)...);
}

// Back to the designed routes, with the procedures of every landed module registered again
// (drops anything registered since). Tests call it after registering stand-ins.
void ResetRoutes();

// What a module keeps between roles is brought back to its start through the registry: a
// module's State (dispatch/ModuleState.h) adds its reset at its first use, a stand-in module of
// the tests registers its own by RegisterReset (once, however often it is registered), and
// ResetModuleStates() runs them all. ResetRoutes drops the registered ones (the States' stay).
void RegisterReset(void (*reset)());
void ResetModuleStates();

// Routes every analysis role of a test number that no designed row lists (a free number) to the
// procedures "module.Role", which are then registered as any others. False, routing nothing, for a
// listed number or one outside 0 to 405. For the stand-in modules of the tests; ResetRoutes drops
// the route.
bool RouteFreeTestNumber(int testNo, std::string_view module);

// The designed procedure of a role, "" when the row names none; a fixed argument shows as
// "(n)" after the name ("TESTLIFETABLEWEIB.UpdateOptions(1)").
std::string RoutedProcedureName(Role role, int testNo);
// The same for a Distribution Parameters problem.
std::string RoutedDistrProcedureName(Role role, int distrParNo, int procedureKind, int parVariant,
                                     int noOfSamples);
// Every procedure name the routing tables use, in first-use order.
std::vector<std::string> RoutedProcedureNames();
// The procedure `name` is registered.
bool IsProcedureBuilt(std::string_view name);

// ---------------------------------------------------------------------------------------------
// Role dispatchers (route by TestNo, or by DistrParNo for a Distribution Parameters problem).
// Evaluate answers DIMGNRL::kNoSolution when it has no procedure: never a root (the root search
// accepts a residual of at most 0.001), so the search ends in its no-solution path.

void Setup();
void SetParList();
bool CheckInput();
void SetBounds(double& lo, double& hi);
double Evaluate();
bool ParFromTable(int& row);
// Whether a double-click on row `row` of a window asks ParFromTable for its tables.
bool RowHasTables(int row);
double TableValue();
bool CheckTable(int& row, int& column, GridCellArray& cells);
void UpdateOptions();
// False when the analysis has no such procedure (or it says the open row is no exact count).
bool ExactCountRange(double& lo, double& hi, double& offset, double& scale);
// False when the analysis has no such procedure (or it proves no bound for the open row).
bool ResidualBound(double& upper);
// Empty when the analysis has no such procedure (or its power at the rows' values is its own).
std::string PowerApproximation();
// Whether the active analysis has a PowerApproximation procedure at all.
bool HasPowerApproximation();
float SimStatistic(std::vector<double>& times, std::vector<double>& groups,
                   std::vector<int>& statuses);

// True when the active analysis has a registered Evaluate: the drivers ask before a root search,
// and refuse the calculation with the no-solution message otherwise.
bool CanEvaluate();

// The family (distribution index) of both curves of the active analysis's Distribution Graph, as
// its routing gives it with its DistrParams procedure; -1 for an analysis without one.
int DistrGraphFamily();

// The kinds of analysis window, as an analysis record stores them (AnalysisRec::WinKind) and the
// new-window dialog lists them.
enum WindowKind : int {
    kCalculationWindow = 0,
    kTableWindow = 1,
    kGraphWindow = 2,
    kMonteCarloWindow = 3,
};

// The window kind of the active analysis; kCalculationWindow also when no window is open: for the
// steps that treat an analysis without a window as a calculation.
int ActiveWindowKind();
// The kind of the open active analysis window; -1 when no window is open. For the steps that must
// tell "no window" from a Calculation window (filling and docking the windows' panels).
int OpenWindowKind();

// ---------------------------------------------------------------------------------------------
// Test classification and codes

bool IsSurvivalAnalysis();
bool HasDistrGraph();
bool HasDiscreteTable();
bool NeedsShiftModel();
// The active analysis holds the distributions chosen for it (the working copy's record of chosen
// distributions is its own, and its analysis record keeps them): a shift model is set, or the
// tables of a test that needs one were derived from them. The continuous goodness of fit's
// simulation chooses its pair at every run and prints the intervals' table instead of naming the
// pair (ShiftModelSet False): its file keeps the pair all the same.
bool HoldsChosenDistributions();
int IsWeibullTest();  // 1 or 0 (an integer, not a flag)
bool IsAncova();
int FirstSimParRow();
std::string ModelCode();
void SetSurvivalDistrCode();
double WeibullScale(double median);
int EquivTestIndex();
int GroupSeqDesignKind();
void GroupSeqCPKind(int& kind, bool& predictive);
int MultCompKind();
int LogRankMethod();
// The method codes LogRankMethod gives (0 for a test that has none); each selects the formulas of
// a survival test.
enum LogRankMethodCode : int {
    kLogRankNonParametric = 1,      // log-rank by events, no survival law (Schoenfeld)
    kFreedman = 2,                  // log-rank by events after Freedman
    kLogRankNonInferiority = 3,     // the non-inferiority log-rank test
    kLachinFoulkes = 4,             // log-rank, hazard difference
    kGeorgeDesu = 5,                // log-rank, log hazard ratio, average hazard under H0
    kRubenstein = 6,                // log-rank, log hazard ratio after Rubenstein and others
    kMleHazardDifference = 7,       // maximum likelihood, hazard difference
    kMleHazardRatioVarianceH0 = 8,  // maximum likelihood, log hazard ratio, variance under H0
    kMleHazardRatioVarianceH1 = 9,  // maximum likelihood, log hazard ratio, variance under H1
    kStratifiedSimulation = 10,     // the stratified log-rank tests by simulation
};
float GroupCountPar();
// totals(1..n), n = last index of the array (element 0 untouched).
void InterimTotals(std::span<double> totals);
// sizes(i, 1) and sizes(i, 2) for analyses i = 1 .. NoOfStages, as far as the array reaches.
void InterimInfo(numerics::Array2<int>& sizes);

// The interim design of a simulation: cumulative sample sizes of sample 1 and 2 and study times
// per analysis, element 0 = 0; filled by the reading of the interim analyses.
extern std::vector<int> InterimSize1;
extern std::vector<int> InterimSize2;
extern std::vector<double> InterimTime;

// ---------------------------------------------------------------------------------------------
// Shift models of the rank tests

// The location and scale that the rank tests take from their parameter rows: test 43 rows 2 and 3,
// tests 45 to 50 location 0 and the scale of row 2 (as single-precision values). True for those
// tests with p1 and p2 written; false, nothing written, for any other analysis. Changes nothing
// of the working copy.
bool ShiftModelRowParams(double& p1, double& p2);

// The one-line description of the model chosen for the current test, shown under the analysis
// title: A + separator + B + "." by the test (41, 43, 44, 45 to 49, 51, 52, 107, 109, 111, 112,
// 124 to 127); the empty text for any other test; text unchanged for a Distribution Parameters
// problem.
void ShiftModelText(std::string& text);

// The check behind OK of the distribution-choice dialog, on a choice (code, p1, p2) before it is
// taken over. Each failed condition shows its message (exclamation icon) and the answer is false:
// for the tests of HasDiscreteTable "Scale Must Be > 0." (p2 <= 0), "Shape g Must Be > 0." (code 5
// or 8 with p1 <= 0), "Degrees of Freedom Must Be Integer >= 2." (code 15 with p1 below 2 or not
// whole); for a group-sequential analysis "Shape D Must Be Within -0.5 to 0.5" (families 2 and 9
// with |p1| > 0.5) and "Shape D Must Be > 0." (family 7 with p1 <= 0). Compared as Single values.
// A Distribution Parameters problem passes.
bool CheckShiftModel(int code, double p1, double p2);
// The same on the working copy's ShiftDistr, ShiftPar1 and ShiftPar2.
bool CheckShiftModel();

// ---------------------------------------------------------------------------------------------
// Distribution Graph

// Current Analysis, Distribution Graph, for an analysis that has one (HasDistrGraph) and a valid
// result: the rows read again from their texts, the curve legends ("H0: " and "H1: " for one
// sample, else "Distr.1: " and "Distr.2: "), the distributions filled by the analysis's DistrParams
// procedure (both of the family DistrGraphFamily gives), one heading line per distribution naming
// the family and its parameters, and the graph drawn (DISTRPLOT::ShowDistributionGraph with
// DistrGraphKind). Nothing is drawn when the analysis has no DistrParams or it answers False.
void ShowDistributionGraph();
// The distributions already set (by a module that fills them itself, as the discrete
// Kolmogorov-Smirnov pair is defined) drawn with DistrGraphKind.
void ShowStoredDistributions();

// The x range of the distributions code(1..n), par1(1..n), par2(1..n) (n the last index of code):
// p1 -/+ 3 p2 for the location-scale families (0, 1, 3, 4, 6, 9); 0 to the smaller of 2 p2 and 20
// (Weibull), of 2 e^p1 and 20 (lognormal), to 3 p2 + p1 (exponential, piecewise exponential,
// gamma, chi-square); 0 to the last count index of DistrMassTable (binomial, multinomial, Poisson,
// hypergeometric). The lower end is rounded down and the upper end up to whole numbers, so that a
// range never collapses; one still of zero width gets one unit more at the top. xmin and xmax
// are written into GraphXAxis(1) and (2) as single-precision number texts.
void DistrPlotData(std::vector<double>& par1, std::vector<double>& par2, std::vector<int>& code,
                   float& xmin, float& xmax);

// The integrand of the one-variable integration at x, by the distribution in use and the test
// (p1 = ShiftPar1, p2 = ShiftPar2, d = p1 / p2, f the standard logistic density):
//   test 51 (signed rank), always logistic:      f(x) / (1 + e^(x - 2d));
//   test 41 (rank sum), logistic (ShiftDistr 6):  f(x) / (1 + e^(x + d));
//   test 41, extreme value (9): the extreme-value density of scale p2 times the distribution
//     function of the same family shifted by p1, at least 1e-8;
//   the gamma family (ShiftDistr 10), any test: x^(p1 - 1) e^(-x), unclipped (0^0 = 1 at shape 1;
//     0 at x = 0 for a shape below 1, and outside the support x < 0).
// Any other case has no integrand: result is NaN.
void IntegrandByTest(double x, double& result);

// ---------------------------------------------------------------------------------------------
// Analysis title

// Rebuilds AnalysisTitle from the working copy and the options panel; it always ends in ".".
void BuildAnalysisTitle();

// Lists the estimable quantities of distribution kind `kind` in EstimQuantity and in the panel's
// list, puts ParVariant back to 0 when the list is shorter, and selects that entry (which runs
// the list's click handling, as the user's choice does).
void FillEstimList(int kind);

}  // namespace SELLIST
