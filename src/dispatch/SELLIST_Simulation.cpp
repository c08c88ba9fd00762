// The simulation dispatchers: the routing rows of SELLIST_SimRoutes.cpp compiled once into steps,
// and the steps run per analysis of a simulated study.
//
// A compiled step is a procedure (a registry slot, or a built-in step of this unit), the shape of
// its argument list and one pointer per argument: to a simulation input, to the state of the study
// or to a field of the frame, which holds the values of the analysis being simulated (increments,
// cumulative sizes, time) and is refilled before the analysis's steps run. So a step is one
// indirect call; nothing is looked up, parsed or allocated while a run goes on.

#include "dispatch/SELLIST_Simulation.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <map>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <utility>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_ListText.h"
#include "dispatch/SELLIST_SimRoutes.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/RANDDIST.h"

namespace SELLIST {

SimInputRec SimInputs;
SimReplicateStateRec SimReplicateState;
SimEstimateStateRec SimEstimateState;

namespace {

using detail::AnyProc;
using numerics::Matrix;
using namespace simroutes;

// ---------------------------------------------------------------------------------------------
// The values of the analysis being simulated.

struct Frame {
    int k = 0, h = 0;
    int d1 = 0, d2 = 0;  // new subjects of sample 1 and 2
    int N1 = 0, N2 = 0;  // cumulative sizes
    int c = 0;           // T rounded (RoundedTime)
    int mode = 0;        // SimPrepare's argument
    double T = 0, e = 0, dt = 0, e1 = 0, e2 = 0, m = 0, cl = 0, p = 0;
    double zero = 0, one = 1, f = 1, m1 = 0, m2 = 0, s1 = 1, s2 = 1;
    double shift = 0, r = 0, rho = 0;
};
Frame gFrame;

template <class T>
T At(const std::vector<T>& v, int i) {
    return i >= 0 && i < static_cast<int>(v.size()) ? v[i] : T{};
}

// The values of analysis k; the constants afresh (a procedure may have written them).
void FillFrame(int k, int h) {
    Frame& f = gFrame;
    f.k = k;
    f.h = h;
    f.N1 = At(InterimSize1, k);
    f.N2 = At(InterimSize2, k);
    f.d1 = f.N1 - At(InterimSize1, k - 1);
    f.d2 = f.N2 - At(InterimSize2, k - 1);
    f.e1 = f.d1;
    f.e2 = f.d2;
    f.m = f.N1;
    f.T = At(InterimTime, k);
    f.e = f.dt = f.T - At(InterimTime, k - 1);
    f.cl = k >= 0 && k < static_cast<int>(DIMGLOB.StageAlpha.size()) ? DIMGLOB.StageAlpha[k] : 0;
    f.zero = 0;
    f.one = f.f = 1;
    f.m1 = f.m2 = 0;
    f.s1 = f.s2 = 1;
}

// ---------------------------------------------------------------------------------------------
// Shapes: the type of a procedure from the type codes of its arguments, and its call.
//
// Argument codes: i int&, d double&, v double (by value), b bool&, V vector<double>&,
// I vector<int>&, M matrix&. The first code of a shape is the result: - none, d double, i int,
// b bool.

template <char C>
struct ArgOf;
template <>
struct ArgOf<'i'> {
    using T = int&;
    static T Get(void* p) { return *static_cast<int*>(p); }
};
template <>
struct ArgOf<'d'> {
    using T = double&;
    static T Get(void* p) { return *static_cast<double*>(p); }
};
template <>
struct ArgOf<'v'> {
    using T = double;
    static T Get(void* p) { return *static_cast<double*>(p); }
};
template <>
struct ArgOf<'b'> {
    using T = bool&;
    static T Get(void* p) { return *static_cast<bool*>(p); }
};
template <>
struct ArgOf<'V'> {
    using T = std::vector<double>&;
    static T Get(void* p) { return *static_cast<std::vector<double>*>(p); }
};
template <>
struct ArgOf<'I'> {
    using T = std::vector<int>&;
    static T Get(void* p) { return *static_cast<std::vector<int>*>(p); }
};
template <>
struct ArgOf<'M'> {
    using T = Matrix&;
    static T Get(void* p) { return *static_cast<Matrix*>(p); }
};

template <char C>
struct ResultCode {
    using T = void;
};
template <>
struct ResultCode<'d'> {
    using T = double;
};
template <>
struct ResultCode<'i'> {
    using T = int;
};
template <>
struct ResultCode<'b'> {
    using T = bool;
};

template <std::size_t N>
struct Codes {
    char s[N]{};
    constexpr Codes(const char (&text)[N]) {
        for (std::size_t i = 0; i < N; ++i) s[i] = text[i];
    }
    static constexpr std::size_t Length() { return N - 1; }
};

template <Codes S>
struct ShapeOf {
    static constexpr std::size_t kArgs = S.Length() - 1;
    using R = typename ResultCode<S.s[0]>::T;
    template <std::size_t... I>
    static auto Pointer(std::index_sequence<I...>) -> R (*)(typename ArgOf<S.s[I + 1]>::T...);
    using Fn = decltype(Pointer(std::make_index_sequence<kArgs>{}));

    template <std::size_t... I>
    static void Invoke(AnyProc fn, void* const* a, void* result, std::index_sequence<I...>) {
        const auto f = reinterpret_cast<Fn>(fn);
        if constexpr (std::is_void_v<R>) {
            f(ArgOf<S.s[I + 1]>::Get(a[I])...);
        } else {
            const R value = f(ArgOf<S.s[I + 1]>::Get(a[I])...);
            if (result) *static_cast<R*>(result) = value;
        }
    }
    static void Call(AnyProc fn, void* const* a, void* result) {
        Invoke(fn, a, result, std::make_index_sequence<kArgs>{});
    }
};

struct Shape {
    std::string_view codes;
    void (*call)(AnyProc fn, void* const* args, void* result);
    const std::type_info* type;
};

template <Codes S>
Shape MakeShape() {
    return {std::string_view(S.s, S.Length()), &ShapeOf<S>::Call, &typeid(typename ShapeOf<S>::Fn)};
}

// Every argument list the routing rows use (SimRouteFaults names any that is missing).
const Shape& FindShapeOrNull(std::string_view codes, bool& found) {
    static const Shape kShapes[] = {
        // The procedures of the test modules, by the arguments their rows give them
        MakeShape<"-IMddd">(),
        MakeShape<"-MM">(),
        MakeShape<"-MMII">(),
        MakeShape<"-MMdd">(),
        MakeShape<"-MMdddd">(),
        MakeShape<"-MddiII">(),
        MakeShape<"-VVV">(),
        MakeShape<"-d">(),
        MakeShape<"-dd">(),
        MakeShape<"-ddd">(),
        MakeShape<"-dddd">(),
        MakeShape<"-ddddd">(),
        MakeShape<"-dddddVVi">(),
        MakeShape<"-dddddd">(),
        MakeShape<"-ddddddddd">(),
        MakeShape<"-dddddddddd">(),
        MakeShape<"-dddddddid">(),
        MakeShape<"-ddddiII">(),
        MakeShape<"-ddddiiMM">(),
        MakeShape<"-dddiII">(),
        MakeShape<"-ddiII">(),
        MakeShape<"-iIM">(),
        MakeShape<"-iIMd">(),
        MakeShape<"-iIMddi">(),
        MakeShape<"-iMI">(),
        MakeShape<"-iMVM">(),
        MakeShape<"-iVVVVVVVVVVii">(),
        MakeShape<"-iVVdi">(),
        MakeShape<"-iVdi">(),
        MakeShape<"-iVivvddid">(),
        MakeShape<"-idVVd">(),
        MakeShape<"-idd">(),
        MakeShape<"-iddVVd">(),
        MakeShape<"-iddddddddd">(),
        MakeShape<"-idddddddddd">(),
        MakeShape<"-idddddddid">(),
        MakeShape<"-iiMMVVd">(),
        MakeShape<"-iiMdVd">(),
        MakeShape<"-iiMddVVd">(),
        MakeShape<"-iiVMMdiib">(),
        MakeShape<"-iiVVVVVVVVVViid">(),
        MakeShape<"-iiVVVVdVVdd">(),
        MakeShape<"-iiVdMddd">(),
        MakeShape<"-iiVdMddid">(),
        MakeShape<"-iiVdMdiib">(),
        MakeShape<"-iidVVVId">(),
        MakeShape<"-iidVVVIdd">(),
        MakeShape<"-iidd">(),
        MakeShape<"-iiddVVVId">(),
        MakeShape<"-iiddVVd">(),
        MakeShape<"-iiddVVddd">(),
        MakeShape<"-iiddd">(),
        MakeShape<"-iidddVVd">(),
        MakeShape<"-iidddd">(),
        MakeShape<"-iiddddd">(),
        MakeShape<"-iidddddd">(),
        MakeShape<"-iiddddddd">(),
        MakeShape<"-iidddddddd">(),
        MakeShape<"-iiddddddddd">(),
        MakeShape<"-iidddddddddddd">(),
        MakeShape<"-iiddddddddddddddd">(),
        MakeShape<"-iiddddddddddddddddd">(),
        MakeShape<"-iiddddddddddddi">(),
        MakeShape<"-iiddddddddid">(),
        MakeShape<"-iidddddddid">(),
        MakeShape<"-iidddddid">(),
        MakeShape<"-iiddddiVVd">(),
        MakeShape<"-iiddddiiVVid">(),
        MakeShape<"-iiddi">(),
        MakeShape<"-iiiidddd">(),
        MakeShape<"-iiiiddddddd">(),
        MakeShape<"-iiiidddddid">(),
        MakeShape<"bi">(),
        MakeShape<"diM">(),
        // Built-in steps
        MakeShape<"-MiV">(),
        MakeShape<"-MI">(),
        MakeShape<"-V">(),
        MakeShape<"-VV">(),
        MakeShape<"-Vi">(),
        MakeShape<"-VVi">(),
        MakeShape<"-MVV">(),
        MakeShape<"-MiVM">(),
        MakeShape<"iM">(),
        MakeShape<"-iiM">(),
        MakeShape<"ddd">(),
        MakeShape<"dddd">(),
        MakeShape<"-ddddiidd">(),
        MakeShape<"-VVVI">(),
        MakeShape<"dd">(),
        MakeShape<"-">(),
        MakeShape<"-iidddddddVVVI">(),
        MakeShape<"-iiVVVViVVddVVVI">(),
    };
    for (const Shape& s : kShapes) {
        if (s.codes == codes) {
            found = true;
            return s;
        }
    }
    found = false;
    return kShapes[0];
}

// ---------------------------------------------------------------------------------------------
// Built-in steps of the dispatcher.

void GroupsOf(Matrix& table, int& count, std::vector<double>& sums) {
    count = std::max(table.Cols(), 0);
    sums.assign(static_cast<std::size_t>(count) + 1, 0.0);
}
void PairCountsOf(Matrix& cells, std::vector<int>& counts) {
    counts.assign(static_cast<std::size_t>(std::max(cells.Rows(), 0)) + 1, 0);
}
void CountsOf(Matrix& table, std::vector<int>& counts) {
    counts.assign(static_cast<std::size_t>(std::max(table.Rows(), 0)) + 1, 0);
}
// A sample buffer with upper bound 1 counts as empty; the draw procedures append to it.
void NewSample(std::vector<double>& s) {
    s.assign(2, 0.0);
}
void NewSamples(std::vector<double>& a, std::vector<double>& b) {
    NewSample(a);
    NewSample(b);
}
// The same with the count of the values they hold.
void NewCountedSample(std::vector<double>& s, int& count) {
    NewSample(s);
    count = 0;
}
void NewCountedSamples(std::vector<double>& a, std::vector<double>& b, int& count) {
    NewSamples(a, b);
    count = 0;
}
void CategoryCountsOf(Matrix& table, std::vector<double>& a, std::vector<double>& b) {
    const auto n = static_cast<std::size_t>(std::max(table.Rows(), 0)) + 1;
    a.assign(n, 0.0);
    b.assign(n, 0.0);
}
void MvnOf(Matrix& table, int& count, std::vector<double>& means, Matrix& work) {
    count = std::max(table.Cols(), 0);
    means.assign(static_cast<std::size_t>(count) + 1, 0.0);
    if (work.Rows() != count || work.Cols() != count) work.Redim(count, count);
    std::fill(work.data(), work.data() + work.Stride() * (count + 1), 0.0);
}
int Columns(Matrix& table) {
    return std::max(table.Cols(), 0);
}
// Friedman's test under H0: the effects drawn from are all zero, a table of two rows (0, 1) and
// the columns of the groups.
void FriedmanNullTable(int& h, int& groups, Matrix& table) {
    if (h != 0) return;
    if (table.Rows() != 1 || table.Cols() != groups) {
        table.Redim(1, std::max(groups, 0));
    } else {
        std::fill(table.data(), table.data() + table.Stride() * (groups + 1), 0.0);
    }
}
double Difference(double& a, double& b) {
    return a - b;
}
double Quotient(double& a, double& b) {
    return a / b;
}
double Value(double& a) {
    return a;
}
// The correlation of a bivariate normal sample with the given slope and standard deviations.
double Slope(double& slope, double& sdx, double& sdy) {
    return slope * sdx / sdy;
}
// Sampling without replacement: what is left of each population before the analysis's draw and
// its share of successes. A population used up has no share to divide by: its share is 0 (and
// its draw, of 0 subjects, is skipped by the draw procedure).
void Remaining(double& p1, double& p2, double& successes1, double& successes2, int& pop1, int& pop2,
               double& prop1, double& prop2) {
    const SimInputRec& in = SimInputs;
    const int k = gFrame.k;
    pop1 = in.SimPopSize1 - At(InterimSize1, k - 1);
    prop1 = pop1 > 0 ? (in.SimPopSize1 * p1 - successes1) / pop1 : 0.0;
    if (in.SimPopSize2 > 0) {
        pop2 = in.SimPopSize2 - At(InterimSize2, k - 1);
        prop2 = pop2 > 0 ? (in.SimPopSize2 * p2 - successes2) / pop2 : 0.0;
    }
}
void PoissonSizes(double& size1, double& size2) {
    size1 = gFrame.N1;
    size2 = gFrame.N2;
}
// The survival trial of the study, one element per patient.
void NewTrial(std::vector<double>& entry, std::vector<double>& time, std::vector<double>& group,
              std::vector<int>& lost) {
    const auto n =
        static_cast<std::size_t>(std::max(SimInputs.SimSurvSize1 + SimInputs.SimSurvSize2, 0)) + 1;
    entry.assign(n, 0.0);
    time.assign(n, 0.0);
    group.assign(n, 0.0);
    lost.assign(n, 0);
}
void RoundedTime() {
    gFrame.c = DIMGNRL::RoundToInt(gFrame.T);
}
void Period() {
    gFrame.e = At(InterimTime, gFrame.k) - At(InterimTime, gFrame.k - 1);
}
void StratSurvivalData(int& n1, int& n2, double& scale1, double& scale2, double& ratio,
                       double& loss1, double& loss2, double& accrual, double& shape,
                       std::vector<double>& entry, std::vector<double>& time,
                       std::vector<double>& group, std::vector<int>& lost) {
    RANDDIST::SimStratSurvivalData(n1, n2, static_cast<float>(scale1), static_cast<float>(scale2),
                                   static_cast<float>(ratio), static_cast<float>(loss1),
                                   static_cast<float>(loss2), static_cast<float>(accrual),
                                   static_cast<float>(shape), entry, time, group, lost);
}
void SurvivalData(int& n1, int& n2, std::vector<double>& cuts, std::vector<double>& hazH0,
                  std::vector<double>& hazH1g1, std::vector<double>& hazH1g2, int& h,
                  std::vector<double>& loss1, std::vector<double>& loss2, double& accrual,
                  double& shape, std::vector<double>& entry, std::vector<double>& time,
                  std::vector<double>& group, std::vector<int>& lost) {
    RANDDIST::SimSurvivalData(n1, n2, cuts, hazH0, hazH1g1, hazH1g2, h == 1, loss1, loss2,
                              static_cast<float>(accrual), static_cast<float>(shape), entry, time,
                              group, lost);
}

struct Builtin {
    std::string_view name;
    std::string_view codes;
    AnyProc fn;
};

template <class F>
AnyProc Erase(F* f) {
    return reinterpret_cast<AnyProc>(f);
}

const Builtin* FindBuiltin(std::string_view name) {
    static const Builtin kBuiltins[] = {
        {"GroupsOf", "-MiV", Erase(&GroupsOf)},
        {"PairCountsOf", "-MI", Erase(&PairCountsOf)},
        {"CountsOf", "-MI", Erase(&CountsOf)},
        {"NewSample", "-V", Erase(&NewSample)},
        {"NewSamples", "-VV", Erase(&NewSamples)},
        {"NewCountedSample", "-Vi", Erase(&NewCountedSample)},
        {"NewCountedSamples", "-VVi", Erase(&NewCountedSamples)},
        {"CategoryCountsOf", "-MVV", Erase(&CategoryCountsOf)},
        {"MvnOf", "-MiVM", Erase(&MvnOf)},
        {"Columns", "iM", Erase(&Columns)},
        {"FriedmanNullTable", "-iiM", Erase(&FriedmanNullTable)},
        {"Difference", "ddd", Erase(&Difference)},
        {"Quotient", "ddd", Erase(&Quotient)},
        {"Value", "dd", Erase(&Value)},
        {"Slope", "dddd", Erase(&Slope)},
        {"Remaining", "-ddddiidd", Erase(&Remaining)},
        {"PoissonSizes", "-dd", Erase(&PoissonSizes)},
        {"NewTrial", "-VVVI", Erase(&NewTrial)},
        {"RoundedTime", "-", Erase(&RoundedTime)},
        {"Period", "-", Erase(&Period)},
        {"RANDDIST.SimStratSurvivalData", "-iidddddddVVVI", Erase(&StratSurvivalData)},
        {"RANDDIST.SimSurvivalData", "-iiVVVViVVddVVVI", Erase(&SurvivalData)},
    };
    for (const Builtin& b : kBuiltins)
        if (b.name == name) return &b;
    return nullptr;
}

// ---------------------------------------------------------------------------------------------
// Names of the arguments.

enum class Context : int8_t { Test, Estimate, Run };

struct Named {
    char code;
    void* ptr;
};

bool ResolveName(std::string_view name, Context ctx, Named& out) {
    SimInputRec& in = SimInputs;
    SimReplicateStateRec& rs = SimReplicateState;
    SimEstimateStateRec& es = SimEstimateState;
    Frame& f = gFrame;
    const std::pair<std::string_view, Named> common[] = {
        // The analysis being simulated
        {"d1", {'i', &f.d1}},
        {"d2", {'i', &f.d2}},
        {"N1", {'i', &f.N1}},
        {"N2", {'i', &f.N2}},
        {"c", {'i', &f.c}},
        {"h", {'i', &f.h}},
        {"mode", {'i', &f.mode}},
        {"T", {'d', &f.T}},
        {"e", {'d', &f.e}},
        {"dt", {'d', &f.dt}},
        {"e1", {'d', &f.e1}},
        {"e2", {'d', &f.e2}},
        {"m", {'d', &f.m}},
        {"cl", {'d', &f.cl}},
        {"p", {'d', &f.p}},
        {"zero", {'d', &f.zero}},
        {"one", {'d', &f.one}},
        {"f", {'d', &f.f}},
        {"m1", {'d', &f.m1}},
        {"m2", {'d', &f.m2}},
        {"s1", {'d', &f.s1}},
        {"s2", {'d', &f.s2}},
        {"shift", {'d', &f.shift}},
        {"r", {'d', &f.r}},
        {"rho", {'d', &f.rho}},
        {"SimCallNo", {'i', &DIMGLOB.SimCallNo}},
        {"NoOfStages", {'i', &DIMGLOB.NoOfStages}},
        {"IS1", {'I', &InterimSize1}},
        {"IS2", {'I', &InterimSize2}},
        {"InterimTime", {'V', &InterimTime}},
        // Simulation inputs
        {"SimPopSize1", {'i', &in.SimPopSize1}},
        {"SimPopSize2", {'i', &in.SimPopSize2}},
        {"SimValueH0", {'d', &in.SimValueH0}},
        {"SimValueH1", {'d', &in.SimValueH1}},
        {"SimTestValue1", {'d', &in.SimTestValue1}},
        {"SimTestValue2", {'d', &in.SimTestValue2}},
        {"SimSpread1", {'d', &in.SimSpread1}},
        {"SimSpread2", {'d', &in.SimSpread2}},
        {"SimA1H0", {'d', &in.SimA1H0}},
        {"SimA2H0", {'d', &in.SimA2H0}},
        {"SimA1H1", {'d', &in.SimA1H1}},
        {"SimA2H1", {'d', &in.SimA2H1}},
        {"SimB1H0", {'d', &in.SimB1H0}},
        {"SimB2H0", {'d', &in.SimB2H0}},
        {"SimB1H1", {'d', &in.SimB1H1}},
        {"SimB2H1", {'d', &in.SimB2H1}},
        {"SimTestValue3", {'d', &in.SimTestValue3}},
        {"SimTestValue4", {'d', &in.SimTestValue4}},
        {"SimCellsH0", {'M', &in.SimCellsH0}},
        {"SimCellsH1", {'M', &in.SimCellsH1}},
        {"SimSurv1H0", {'d', &in.SimSurv1H0}},
        {"SimSurv2H0", {'d', &in.SimSurv2H0}},
        {"SimSurv1H1", {'d', &in.SimSurv1H1}},
        {"SimSurv2H1", {'d', &in.SimSurv2H1}},
        {"SimSurvSize1", {'i', &in.SimSurvSize1}},
        {"SimSurvSize2", {'i', &in.SimSurvSize2}},
        {"SimLoss1", {'d', &in.SimLoss1}},
        {"SimLoss2", {'d', &in.SimLoss2}},
        {"SimAccrualTime", {'d', &in.SimAccrualTime}},
        {"SimAccrualShape", {'d', &in.SimAccrualShape}},
        {"SimIntervalCount", {'d', &in.SimIntervalCount}},
        {"SimWidthLimit", {'d', &in.SimWidthLimit}},
        {"SimTableH0", {'M', &in.SimTableH0}},
        {"SimTableH1", {'M', &in.SimTableH1}},
        {"SimListH0", {'V', &in.SimListH0}},
        {"SimList1H1", {'V', &in.SimList1H1}},
        {"SimList2H1", {'V', &in.SimList2H1}},
        {"SimListA", {'V', &in.SimListA}},
        {"SimListB", {'V', &in.SimListB}},
        {"SimListC", {'V', &in.SimListC}},
        {"SimListD", {'V', &in.SimListD}},
        {"SimListE", {'V', &in.SimListE}},
        {"SimListF", {'V', &in.SimListF}},
        {"SimListG", {'V', &in.SimListG}},
        {"SimPwIntervals", {'V', &in.SimPwIntervals}},
        {"SimFamily1", {'i', &in.SimFamily1}},
        {"SimFamily2", {'i', &in.SimFamily2}},
        {"SimSurvMode", {'i', &in.SimSurvMode}},
        {"SimStratKind", {'i', &in.SimStratKind}},
        {"SimCounts", {'I', &in.SimCounts}},
    };
    for (const auto& [n, v] : common) {
        if (n == name) {
            out = v;
            return true;
        }
    }
    if (ctx == Context::Test) {
        if (name.size() >= 2 && name[0] == 'S' && name[1] >= '1' && name[1] <= '9') {
            int i = 0;
            std::from_chars(name.data() + 1, name.data() + name.size(), i);
            if (i < 1 || i > 11) return false;
            out = {'d', &rs.Sum[i]};
            return true;
        }
        const std::pair<std::string_view, Named> state[] = {
            {"PairCounts", {'I', &rs.PairCounts}},
            {"Min1", {'d', &rs.Min1}},
            {"Min2", {'d', &rs.Min2}},
            {"StopFlag", {'b', &rs.StopFlag}},
            {"Statistic", {'d', &rs.Statistic}},
            {"GroupCount", {'i', &rs.GroupCount}},
            {"GroupSums", {'V', &rs.GroupSums}},
            {"Sample1", {'V', &rs.Sample1}},
            {"Sample2", {'V', &rs.Sample2}},
            {"CategoryCounts1", {'V', &rs.CategoryCounts1}},
            {"CategoryCounts2", {'V', &rs.CategoryCounts2}},
            {"MvnMeans", {'V', &rs.MvnMeans}},
            {"MvnWork", {'M', &rs.MvnWork}},
            {"FriedmanStatistic", {'d', &rs.FriedmanStatistic}},
            {"RemainingPop1", {'i', &rs.RemainingPop1}},
            {"RemainingPop2", {'i', &rs.RemainingPop2}},
            {"RemainingProp1", {'d', &rs.RemainingProp1}},
            {"RemainingProp2", {'d', &rs.RemainingProp2}},
            {"PoissonSize1", {'d', &rs.PoissonSize1}},
            {"PoissonSize2", {'d', &rs.PoissonSize2}},
            {"EntryTimes", {'V', &rs.EntryTimes}},
            {"EventTimes", {'V', &rs.EventTimes}},
            {"GroupLabels", {'V', &rs.GroupLabels}},
            {"LostFlags", {'I', &rs.LostFlags}},
            {"SurvRatio", {'d', &rs.SurvRatio}},
            {"ValueCount", {'i', &rs.ValueCount}},
        };
        for (const auto& [n, v] : state) {
            if (n == name) {
                out = v;
                return true;
            }
        }
        return false;
    }
    if (ctx == Context::Estimate) {
        if (name.size() == 4 && name.substr(0, 3) == "Sum" && name[3] >= '1' && name[3] <= '5') {
            out = {'d', &es.Sum[name[3] - '0']};
            return true;
        }
        const std::pair<std::string_view, Named> state[] = {
            {"Min1", {'d', &es.Min1}},
            {"Min2", {'d', &es.Min2}},
            {"GroupCount", {'i', &es.GroupCount}},
            {"GroupSums", {'V', &es.GroupSums}},
            {"Cover", {'i', &es.Cover}},
            {"Width", {'d', &es.Width}},
            {"RemainingPop1", {'i', &es.RemainingPop1}},
            {"RemainingPop2", {'i', &es.RemainingPop2}},
            {"RemainingProp1", {'d', &es.RemainingProp1}},
            {"RemainingProp2", {'d', &es.RemainingProp2}},
            {"PoissonSize1", {'d', &es.PoissonSize1}},
            {"PoissonSize2", {'d', &es.PoissonSize2}},
        };
        for (const auto& [n, v] : state) {
            if (n == name) {
                out = v;
                return true;
            }
        }
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Parsing and compiling the rows.

using listtext::ParseInt;
using listtext::ParseNumbers;
using listtext::Split;
using listtext::Trim;

enum class When : int8_t { Always, Mode0, Mode12, ModeNot0 };

struct Step {
    When when = When::Always;
    std::string name;           // as the row writes it
    int slot = -1;              // registry slot of a module's procedure
    AnyProc builtin = nullptr;  // or a built-in step
    const Shape* shape = nullptr;
    std::vector<void*> args;
    std::vector<std::string> argNames;  // for the text of the route
    void* result = nullptr;
    std::string resultName;
};

struct Route {
    bool listed = false;
    std::vector<Step> steps[3];  // set-up, draw, test (or estimate, or the only call)
};

// A replicate route: the H0 and the H1 study.
struct RoutePair {
    Route h[2];
};

struct Tables {
    std::vector<RoutePair> routes;  // every compiled route; the maps index into it
    std::array<int, kMaxTestNo + 1> replicate{};
    std::array<int, kMaxTestNo + 1> simParams{};
    std::array<int, kMaxTestNo + 1> estimate{};
    std::array<int, kMaxTestNo + 1> prepare{};
    std::array<Prepare, kMaxTestNo + 1> prepareAction{};
    std::array<int, kMaxTestNo + 1> prepareArgument{};
    // Distribution Parameters rows: matched in order on (kind, variant).
    struct DistrRef {
        std::vector<int> kinds;
        std::vector<int> variants;  // empty: any
        int route;
    };
    std::vector<DistrRef> distrReplicate, distrParamsTest, distrParamsEstimate, distrEstimate;
    std::vector<std::string> faults;
    std::vector<std::string> procedures;  // "name: codes", in first-use order
};

Tables gTables;
bool gCompiled = false;

struct Substitution {
    std::string from, to;
};
struct UnderH0 {
    int scope = 0;  // 0 set-up and draw, 1 every step, 2 draw only
    std::vector<Substitution> subs;
};

UnderH0 ParseUnderH0(std::string_view text) {
    UnderH0 u;
    text = Trim(text);
    if (text.substr(0, 4) == "all:") {
        u.scope = 1;
        text.remove_prefix(4);
    } else if (text.substr(0, 5) == "draw:") {
        u.scope = 2;
        text.remove_prefix(5);
    }
    for (auto pair : Split(text, ',')) {
        const auto eq = pair.find('=');
        if (eq == std::string_view::npos) continue;
        u.subs.push_back(
            {std::string(Trim(pair.substr(0, eq))), std::string(Trim(pair.substr(eq + 1)))});
    }
    return u;
}

bool Applies(const UnderH0& u, int column) {
    switch (u.scope) {
        case 1:
            return true;
        case 2:
            return column == 1;
        default:
            return column <= 1;
    }
}

// Compiles one call ("[cond:] [Target =] Proc(args)") for the study of hypothesis h.
bool CompileCall(std::string_view text, Context ctx, const UnderH0* h0, int column, Role role,
                 Step& step, std::string& fault) {
    text = Trim(text);
    const std::pair<std::string_view, When> conditions[] = {
        {"mode 0:", When::Mode0}, {"mode 1 2:", When::Mode12}, {"mode not 0:", When::ModeNot0}};
    for (const auto& [prefix, when] : conditions) {
        if (text.substr(0, prefix.size()) == prefix) {
            step.when = when;
            text = Trim(text.substr(prefix.size()));
        }
    }
    const auto open = text.find('(');
    if (open == std::string_view::npos || text.back() != ')') {
        fault = "not a call: " + std::string(text);
        return false;
    }
    std::string_view head = Trim(text.substr(0, open));
    if (const auto eq = head.find('='); eq != std::string_view::npos) {
        step.resultName = std::string(Trim(head.substr(0, eq)));
        head = Trim(head.substr(eq + 1));
    }
    step.name = std::string(head);
    std::string codes(1, '-');
    for (auto arg : Split(text.substr(open + 1, text.size() - open - 2), ',')) {
        bool byValue = false;
        if (arg.size() > 9 && arg.substr(arg.size() - 9) == " by value") {
            byValue = true;
            arg = Trim(arg.substr(0, arg.size() - 9));
        }
        std::string name(arg);
        if (h0 && Applies(*h0, column))
            for (const Substitution& s : h0->subs)
                if (s.from == name) name = s.to;
        const std::vector<std::string> parts =
            name == "trial"
                ? std::vector<std::string>{"EntryTimes", "EventTimes", "GroupLabels", "LostFlags"}
                : std::vector<std::string>{name};
        for (const std::string& part : parts) {
            Named named{};
            if (!ResolveName(part, ctx, named)) {
                fault = "unknown argument " + part + " of " + step.name;
                return false;
            }
            if (byValue) {
                if (named.code != 'd') {
                    fault = "by value: " + part;
                    return false;
                }
                named.code = 'v';
            }
            codes += named.code;
            step.args.push_back(named.ptr);
        }
        step.argNames.push_back(byValue ? name + " by value" : name);
    }
    if (!step.resultName.empty()) {
        Named target{};
        if (!ResolveName(step.resultName, ctx, target)) {
            fault = "unknown target " + step.resultName;
            return false;
        }
        codes[0] = target.code;
        step.result = target.ptr;
    }
    if (role == Role::SimPrepare) codes[0] = 'b';
    bool found = false;
    step.shape = &FindShapeOrNull(codes, found);
    if (!found) {
        fault = "no shape " + codes + " for " + step.name;
        return false;
    }
    if (const Builtin* b = FindBuiltin(step.name)) {
        if (b->codes != codes) {
            fault =
                "built-in " + step.name + " takes " + std::string(b->codes) + ", given " + codes;
            return false;
        }
        step.builtin = b->fn;
        return true;
    }
    if (step.name.find('.') == std::string::npos) {
        fault = "no built-in step " + step.name;
        return false;
    }
    step.slot = detail::SlotOf(step.name);
    if (step.slot < 0) {
        fault = "not in the registry: " + step.name;
        return false;
    }
    std::string entry = step.name + ": " + codes;
    if (std::find(gTables.procedures.begin(), gTables.procedures.end(), entry) ==
        gTables.procedures.end())
        gTables.procedures.push_back(std::move(entry));
    return true;
}

constexpr Role kColumnRole[] = {Role::SimDraw, Role::SimDraw, Role::SimTest};

Route CompileRoute(const char* const columns[3], Context ctx, const UnderH0* h0, Role lastRole,
                   std::string_view where) {
    Route route;
    route.listed = true;
    for (int column = 0; column < 3; ++column) {
        if (!columns[column]) continue;
        for (auto call : Split(columns[column], ';')) {
            Step step;
            std::string fault;
            const Role role = column == 2 ? lastRole : kColumnRole[column];
            if (CompileCall(call, ctx, h0, column, role, step, fault)) {
                route.steps[column].push_back(std::move(step));
            } else {
                gTables.faults.push_back(std::string(where) + ": " + fault);
            }
        }
    }
    return route;
}

int AddReplicate(const char* setup, const char* draw, const char* test, const char* underH0,
                 Context ctx, Role lastRole, std::string_view where) {
    const char* columns[3] = {setup, draw, test};
    const UnderH0 h0 = ParseUnderH0(underH0 ? underH0 : "");
    RoutePair pair;
    pair.h[0] = CompileRoute(columns, ctx, &h0, lastRole, where);
    pair.h[1] = CompileRoute(columns, ctx, nullptr, lastRole, where);
    gTables.routes.push_back(std::move(pair));
    return static_cast<int>(gTables.routes.size()) - 1;
}

int AddSingle(const char* call, Context ctx, Role role, std::string_view where) {
    const char* columns[3] = {nullptr, nullptr, call};
    RoutePair pair;
    pair.h[0] = pair.h[1] = CompileRoute(columns, ctx, nullptr, role, where);
    gTables.routes.push_back(std::move(pair));
    return static_cast<int>(gTables.routes.size()) - 1;
}

std::vector<int> ParseVariants(std::string_view list) {
    if (Trim(list) == "*") return {};
    return ParseNumbers(list, 99);
}

void Compile() {
    Tables& t = gTables;
    t = Tables{};
    t.replicate.fill(-1);
    t.simParams.fill(-1);
    t.estimate.fill(-1);
    t.prepare.fill(-1);
    for (int i = 0; i < kReplicateRowCount; ++i) {
        const ReplicateRow& row = kReplicateRows[i];
        const int route = AddReplicate(row.setup, row.draw, row.test, row.underH0, Context::Test,
                                       Role::SimTest, row.tests);
        for (int n : ParseNumbers(row.tests, kMaxTestNo)) t.replicate[n] = route;
    }
    for (int i = 0; i < kDistrReplicateRowCount; ++i) {
        const DistrReplicateRow& row = kDistrReplicateRows[i];
        const int route = AddReplicate(row.setup, row.draw, row.test, row.underH0, Context::Test,
                                       Role::SimTest, row.kinds);
        t.distrReplicate.push_back(
            {ParseNumbers(row.kinds, kMaxDistrParNo), ParseVariants(row.variants), route});
    }
    for (int i = 0; i < kSimParamsRowCount; ++i) {
        const SimParamsRow& row = kSimParamsRows[i];
        const int route = AddSingle(row.call, Context::Run, Role::SimParams, row.tests);
        for (int n : ParseNumbers(row.tests, kMaxTestNo)) t.simParams[n] = route;
    }
    for (int i = 0; i < kDistrSimParamsRowCount; ++i) {
        const DistrSimParamsRow& row = kDistrSimParamsRows[i];
        const int route = AddSingle(row.call, Context::Run, Role::SimParams, row.kinds);
        (row.estimates ? t.distrParamsEstimate : t.distrParamsTest)
            .push_back(
                {ParseNumbers(row.kinds, kMaxDistrParNo), ParseVariants(row.variants), route});
    }
    for (int i = 0; i < kEstimateRowCount; ++i) {
        const EstimateRow& row = kEstimateRows[i];
        const int route =
            AddReplicate(row.setup, row.draw, row.estimate, nullptr, Context::Estimate,
                         Role::SimEstimate, *row.tests ? row.tests : row.kinds);
        if (*row.tests) {
            for (int n : ParseNumbers(row.tests, kMaxTestNo)) t.estimate[n] = route;
        } else {
            t.distrEstimate.push_back(
                {ParseNumbers(row.kinds, kMaxDistrParNo), ParseVariants(row.variants), route});
        }
    }
    for (int i = 0; i < kSimPrepareRowCount; ++i) {
        const SimPrepareRow& row = kSimPrepareRows[i];
        int route = -1;
        if (row.action == Prepare::Procedure)
            route = AddSingle(row.call, Context::Run, Role::SimPrepare, row.tests);
        for (int n : ParseNumbers(row.tests, kMaxTestNo)) {
            t.prepare[n] = route;
            t.prepareAction[n] = row.action;
            t.prepareArgument[n] = row.action == Prepare::Refresh ? ParseInt(row.call) : 0;
        }
    }
}

void EnsureCompiled() {
    if (gCompiled) return;
    gCompiled = true;
    Compile();
}

int FindDistr(const std::vector<Tables::DistrRef>& rows, int kind, int variant) {
    for (const auto& r : rows) {
        if (std::find(r.kinds.begin(), r.kinds.end(), kind) == r.kinds.end()) continue;
        if (!r.variants.empty() &&
            std::find(r.variants.begin(), r.variants.end(), variant) == r.variants.end())
            continue;
        return r.route;
    }
    return -1;
}

bool InTestRange(int t) {
    return t >= 0 && t <= kMaxTestNo;
}

// The compiled route of a table for a key (nullptr: no row).
const RoutePair* RouteFor(SimTable table, const SimKey& key) {
    EnsureCompiled();
    const Tables& t = gTables;
    int index = -1;
    if (key.testNo >= 0) {
        if (!InTestRange(key.testNo)) return nullptr;
        switch (table) {
            case SimTable::SimParams:
                index = t.simParams[key.testNo];
                break;
            case SimTable::ReplicateTest:
                index = t.replicate[key.testNo];
                break;
            case SimTable::ReplicateEstimate:
                index = t.estimate[key.testNo];
                break;
            case SimTable::SimPrepare:
                index = t.prepare[key.testNo];
                break;
        }
    } else {
        const bool estimates = key.procedureKind == 1 || key.procedureKind == 2;
        switch (table) {
            case SimTable::SimParams:
                index = FindDistr(estimates ? t.distrParamsEstimate : t.distrParamsTest,
                                  key.distrParNo, key.parVariant);
                break;
            case SimTable::ReplicateTest:
                index = FindDistr(t.distrReplicate, key.distrParNo, key.parVariant);
                break;
            case SimTable::ReplicateEstimate:
                index = FindDistr(t.distrEstimate, key.distrParNo, key.parVariant);
                break;
            case SimTable::SimPrepare:
                break;
        }
    }
    return index >= 0 ? &t.routes[index] : nullptr;
}

SimKey ActiveKey() {
    const DimGlob& g = DIMGLOB;
    if (g.IsTestAnalysis) return SimKey{g.TestNo};
    return SimKey{-1, g.DistrParNo, g.ProcedureKind, g.ParVariant};
}

// ---------------------------------------------------------------------------------------------
// Running steps.

bool Holds(When when) {
    switch (when) {
        case When::Always:
            return true;
        case When::Mode0:
            return SimInputs.SimSurvMode == 0;
        case When::Mode12:
            return SimInputs.SimSurvMode == 1 || SimInputs.SimSurvMode == 2;
        case When::ModeNot0:
            return SimInputs.SimSurvMode != 0;
    }
    return false;
}

// The procedure of a step when it is built with the signature of its arguments.
AnyProc BuiltProcedure(const Step& s) {
    if (s.builtin) return s.builtin;
    const detail::Reached r = detail::ReachSlot(s.slot);
    if (r.reach != Reach::Built) return nullptr;
    // The same type is mostly the same object: compared by address first, by name only else.
    return r.type == s.shape->type || *r.type == *s.shape->type ? r.fn : nullptr;
}

void RunSteps(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
        if (s.when != When::Always && !Holds(s.when)) continue;
        const AnyProc fn = BuiltProcedure(s);
        if (!fn) {
            // Refused before the run started; a procedure withdrawn meanwhile ends the run.
            DIMGLOB.AbortFlag = true;
            continue;
        }
        s.shape->call(fn, s.args.data(), s.result);
    }
}

bool StepsBuilt(const Route& route, bool& anyNamed) {
    for (const auto& column : route.steps)
        for (const Step& s : column) {
            if (s.slot >= 0) anyNamed = true;
            if (!BuiltProcedure(s)) return false;
        }
    return true;
}

// The counters of the run, as sized by the driver (an index beyond them counts nowhere).
void Add(std::vector<double>& counter, int i, double amount) {
    if (i >= 0 && i < static_cast<int>(counter.size())) counter[i] += amount;
}

void ResetReplicate() {
    SimReplicateStateRec& s = SimReplicateState;
    // Two at a time: a fill of the whole array was compiled into a string store whose start-up
    // alone cost a tenth of a simulated t test.
    for (std::size_t i = 0; i < std::size(s.Sum); i += 2) s.Sum[i] = s.Sum[i + 1] = 0.0;
    s.PairCounts.assign(5, 0);
    s.Min1 = s.Min2 = DIMGNRL::kNoSolution;
    SimInputs.SimCounts.assign(2, 0);
    s.StopFlag = false;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

void ResetSimulationState() {
    SimInputs = SimInputRec{};
    SimReplicateState = SimReplicateStateRec{};
    SimEstimateState = SimEstimateStateRec{};
    gFrame = Frame{};
}

void SimParams() {
    SimInputs.SimSurvMode = 0;
    if (const RoutePair* r = RouteFor(SimTable::SimParams, ActiveKey())) RunSteps(r->h[1].steps[2]);
}

void SimReplicateTest(double& p, int& h) {
    DimGlob& g = DIMGLOB;
    const int k = ++g.SimCallNo;
    if (k == 1) ResetReplicate();
    if (h != 0 && h != 1) return;

    if (const RoutePair* pair = RouteFor(SimTable::ReplicateTest, ActiveKey())) {
        const Route& route = pair->h[h];
        FillFrame(k, h);
        gFrame.p = p;
        if (k == 1) RunSteps(route.steps[0]);
        RunSteps(route.steps[1]);
        RunSteps(route.steps[2]);
        p = gFrame.p;
    }

    const int total = g.NoOfStages + 1;
    const double alpha = k < static_cast<int>(g.StageAlpha.size()) ? g.StageAlpha[k] : 0;
    const double accept = k < static_cast<int>(g.StageAcceptH0.size()) ? g.StageAcceptH0[k] : 1;
    const bool goesOn = k < g.NoOfInterim + 1 && !SimReplicateState.StopFlag;
    if (h == 1) {
        if (p < 0) {
            // A multiple comparison's share of the false nulls rejected, as minus 100 times it.
            Add(g.SimRejectH1, k, p);
            Add(g.SimRejectH1, total, p);
        } else if (p < alpha) {
            Add(g.SimRejectH1, k, 1);
            Add(g.SimRejectH1, total, 1);
        } else if (p > accept) {
            Add(g.SimAcceptH1, k, 1);
        } else if (goesOn) {
            SimReplicateTest(p, h);
        }
        return;
    }
    if (p < alpha) {
        Add(g.SimRejectH0, k, 1);
        Add(g.SimStopH0, k, 1);
        Add(g.SimRejectH0, total, 1);
    } else if (p > accept) {
        Add(g.SimStopH0, k, 1);
    } else if (goesOn) {
        SimReplicateTest(p, h);
    }
}

POWEREQ::StudyAnalysis CurrentStudyAnalysis() {
    const DimGlob& g = DIMGLOB;
    const int k = g.SimCallNo;
    const int stages = static_cast<int>(g.StageAlpha.size());
    const bool read = k >= 0 && k < stages;
    return {k, read ? g.StageAlpha[k] : 0, read ? g.StageAcceptH0[k] : 1};
}

void SimReplicateEstimate() {
    DimGlob& g = DIMGLOB;
    SimEstimateStateRec& s = SimEstimateState;
    const int k = ++g.SimCallNo;
    if (k == 1) {
        std::fill(std::begin(s.Sum), std::end(s.Sum), 0.0);
        s.Min1 = s.Min2 = DIMGNRL::kNoSolution;
        // A study starts without a covering interval: a first analysis that forms none (an
        // empty sample) reports no coverage, not the last study's.
        s.Cover = 0;
    }
    if (const RoutePair* pair = RouteFor(SimTable::ReplicateEstimate, ActiveKey())) {
        const Route& route = pair->h[1];
        FillFrame(k, 1);
        if (k == 1) RunSteps(route.steps[0]);
        RunSteps(route.steps[1]);
        RunSteps(route.steps[2]);
    }
    const int total = g.NoOfStages + 1;
    Add(g.SimRejectH0, k, s.Cover);
    if (s.Width < SimInputs.SimWidthLimit) {
        Add(g.SimRejectH1, k, 1);
        Add(g.SimRejectH1, total, 1);
        Add(g.SimRejectH0, total, s.Cover);
        if (s.Cover == 1) {
            Add(g.SimAcceptH1, k, 1);
            Add(g.SimAcceptH1, total, 1);
        }
        return;
    }
    if (k < g.NoOfInterim + 1) {
        SimReplicateEstimate();
        return;
    }
    Add(g.SimRejectH0, total, s.Cover);
}

bool SimPrepare(int& mode) {
    DimGlob& g = DIMGLOB;
    if (!g.IsTestAnalysis) return true;
    EnsureCompiled();
    const int t = g.TestNo;
    if (!InTestRange(t) ||
        (gTables.prepare[t] < 0 && gTables.prepareAction[t] == Prepare::Procedure))
        return true;
    bool result = true;
    switch (gTables.prepareAction[t]) {
        case Prepare::Procedure: {
            const Step& step = gTables.routes[gTables.prepare[t]].h[1].steps[2].front();
            gFrame.mode = mode;
            bool answer = true;
            if (const AnyProc fn = BuiltProcedure(step)) {
                step.shape->call(fn, step.args.data(), &answer);
            } else {
                g.AbortFlag = true;  // refused before the run started
                answer = false;
            }
            mode = gFrame.mode;
            result = answer;
            g.AbortFlag = false;
            break;
        }
        case Prepare::Refresh:
            DIMGNRL::RefreshDerivedValues(gTables.prepareArgument[t]);
            if (g.AbortFlag) {
                g.AbortFlag = false;
                result = false;
            }
            break;
        case Prepare::ExponentialCode:
            g.ShiftDistr = 2;  // the exponential distribution of the shared list
            g.AbortFlag = false;
            break;
    }
    return result;
}

Reach SimulationReach() {
    const SimKey key = ActiveKey();
    const RoutePair* params = RouteFor(SimTable::SimParams, key);
    const RoutePair* replicate =
        RouteFor(DIMGLOB.MonteIsCI ? SimTable::ReplicateEstimate : SimTable::ReplicateTest, key);
    if (!params || !replicate) return Reach::NoProcedure;
    bool named = false;
    bool built = StepsBuilt(params->h[1], named);
    for (const Route& r : replicate->h) built = StepsBuilt(r, named) && built;
    if (DIMGLOB.IsTestAnalysis && InTestRange(key.testNo) && gTables.prepare[key.testNo] >= 0)
        built = StepsBuilt(gTables.routes[gTables.prepare[key.testNo]].h[1], named) && built;
    if (!named) return Reach::NoProcedure;
    return built ? Reach::Built : Reach::NotBuilt;
}

std::vector<std::string> SimRouteCalls(SimTable table, const SimKey& key, int h, int step) {
    std::vector<std::string> calls;
    const RoutePair* pair = RouteFor(table, key);
    if (!pair || step < 0 || step > 2 || h < 0 || h > 1) return calls;
    for (const Step& s : pair->h[h].steps[step]) {
        std::string text;
        switch (s.when) {
            case When::Always:
                break;
            case When::Mode0:
                text = "mode 0: ";
                break;
            case When::Mode12:
                text = "mode 1 2: ";
                break;
            case When::ModeNot0:
                text = "mode not 0: ";
                break;
        }
        if (!s.resultName.empty()) text += s.resultName + " = ";
        text += s.name + "(";
        for (std::size_t i = 0; i < s.argNames.size(); ++i) text += (i ? ", " : "") + s.argNames[i];
        calls.push_back(text + ")");
    }
    return calls;
}

std::vector<std::pair<std::string, Role>> SimulationProcedureRoles() {
    std::vector<std::pair<std::string, Role>> names;
    const auto add = [&names](const char* column, Role role) {
        if (!column) return;
        for (auto call : Split(column, ';')) {
            auto head = Trim(call.substr(0, call.find('(')));
            if (const auto colon = head.rfind(':'); colon != std::string_view::npos)
                head = Trim(head.substr(colon + 1));
            if (const auto eq = head.find('='); eq != std::string_view::npos)
                head = Trim(head.substr(eq + 1));
            if (head.find('.') == std::string_view::npos || FindBuiltin(head)) continue;
            const std::string name(head);
            if (std::none_of(names.begin(), names.end(),
                             [&](const auto& n) { return n.first == name; }))
                names.emplace_back(name, role);
        }
    };
    for (int i = 0; i < kReplicateRowCount; ++i) {
        add(kReplicateRows[i].setup, Role::SimDraw);
        add(kReplicateRows[i].draw, Role::SimDraw);
        add(kReplicateRows[i].test, Role::SimTest);
    }
    for (int i = 0; i < kDistrReplicateRowCount; ++i) {
        add(kDistrReplicateRows[i].draw, Role::SimDraw);
        add(kDistrReplicateRows[i].test, Role::SimTest);
    }
    for (int i = 0; i < kSimParamsRowCount; ++i) add(kSimParamsRows[i].call, Role::SimParams);
    for (int i = 0; i < kDistrSimParamsRowCount; ++i)
        add(kDistrSimParamsRows[i].call, Role::SimParams);
    for (int i = 0; i < kEstimateRowCount; ++i) {
        add(kEstimateRows[i].draw, Role::SimDraw);
        add(kEstimateRows[i].estimate, Role::SimEstimate);
    }
    for (int i = 0; i < kSimPrepareRowCount; ++i)
        if (kSimPrepareRows[i].action == Prepare::Procedure)
            add(kSimPrepareRows[i].call, Role::SimPrepare);
    return names;
}

std::vector<std::string> SimulationProcedureNames() {
    EnsureCompiled();
    return gTables.procedures;
}

std::vector<std::string> SimRouteFaults() {
    EnsureCompiled();
    return gTables.faults;
}

}  // namespace SELLIST
