// The role dispatchers and the routing tables they read.
//
// The routing is held as data laid out like the designed tables: one row per test number (or
// group of test numbers with the same routing) naming the row's module, the roles another
// procedure serves, and the roles that have no procedure. At first use the rows are expanded
// into one route per test number and role; each route points at a procedure slot that a test
// module fills by registering its procedure under its designed name. A dispatcher is then one
// index and one indirect call: no allocation and no text work on any call path.

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/ModuleState.h"
#include "dispatch/RegisterModules.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_ListText.h"
#include "dispatch/SELLIST_Panel.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/CHECKSEARCH.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"

namespace SELLIST {

namespace {

// ---------------------------------------------------------------------------------------------
// Designed routing of the tests.
//
// tests: the test numbers of the row; module: the module whose procedure "MODULE.Role" serves
// every role the other two columns do not name ("" when the row has none of its own);
// elsewhere: "Role: MODULE.Procedure" pairs for roles another procedure serves, "(n)" after a
// name passes the fixed argument n; none: the roles with no procedure.

struct TestRouteRow {
    const char* tests;
    const char* module;
    const char* elsewhere;
    const char* none;
};

constexpr const char* kNoTables = "ParFromTable, TableValue, CheckTable";
constexpr const char* kNoTablesNoOptions = "ParFromTable, TableValue, CheckTable, UpdateOptions";

constexpr TestRouteRow kTestRoutes[] = {
    // Means and variances
    {"0", "TESTSTUD", "", kNoTables},
    {"1", "TESTSTUD", "", kNoTablesNoOptions},
    {"2, 130", "TESTANOV", "", ""},
    {"3", "TESTANOV2W", "", ""},
    {"4", "TESTANOVA3W", "", ""},
    {"6", "TESTANOVALATIN",
     "Setup: TESTANOVARANDBLOCK.Setup; UpdateOptions: TESTANOV.UpdateOptions", ""},
    {"7", "TESTANOVALATINREPL", "UpdateOptions: TESTANOV.UpdateOptions", ""},
    {"8", "TESTANOVALATINREPLRAND", "UpdateOptions: TESTANOV.UpdateOptions", ""},
    {"10", "TESTANOVARANDBLOCK", "UpdateOptions: TESTANOV.UpdateOptions", ""},
    {"11", "TESTANOVARANDBLOCK2W", "UpdateOptions: TESTANOV2W.UpdateOptions", ""},
    {"12", "TESTANOVAREPMEAS1W", "", ""},
    {"13", "TESTANOVAREPMEAS1B1W", "", ""},
    {"14", "TESTHOTELLING1", "UpdateOptions: TESTANOVAREPMEAS1W.UpdateOptions", ""},
    {"15", "TESTHOTELLING1",
     "Setup: TESTHOTELLING1.SetupTwoGroups; UpdateOptions: TESTANOVA3W.UpdateOptions", ""},
    {"16", "TESTMANOVAREPMEAS1W", "UpdateOptions: TESTANOVAREPMEAS1W.UpdateOptions", ""},
    {"17", "TESTMANOVAREPMEAS1B1W", "", ""},
    // Proportions and categorical data
    {"19", "TESTFISHER", "", kNoTables},
    {"20", "TESTMCN", "", kNoTablesNoOptions},
    // No menu item leads to 117: it has every McNemar role but the panel's set-up.
    {"117", "TESTMCN", "", "Setup, ParFromTable, TableValue, CheckTable, UpdateOptions"},
    {"21", "TESTCHI2", "", kNoTables},
    {"22", "TESTCHI2RXC", "", "UpdateOptions"},
    {"23", "TESTMH", "", "UpdateOptions"},
    {"24", "TESTCA", "", "UpdateOptions"},
    {"25, 106", "TESTCHI2GOF", "Setup: TESTCHI2GOF.SetupDiscrete", "SetBounds, UpdateOptions"},
    {"107", "TESTCHI2GOF", "Setup: TESTCHI2GOF.SetupContinuous", "UpdateOptions"},
    // Survival
    {"26", "TESTLIFETABLE", "", kNoTables},
    {"27", "TESTLIFETABLEWEIB", "UpdateOptions: TESTLIFETABLEWEIB.UpdateOptions(1)", kNoTables},
    {"28, 29", "TESTLIFETABLEWEIB", "UpdateOptions: TESTLIFETABLEWEIB.UpdateOptions(0)", kNoTables},
    {"30", "TESTLIFETABLEPWEXP", "UpdateOptions: TESTLOGRANKPWEXP.UpdateOptions", ""},
    {"31, 202", "TESTLOGRANK", "", ""},
    // Test 37 reads the same accrual table as 31 and 202, so it takes their table procedures too.
    {"37", "TESTLOGRANK", "", ""},
    {"203, 204, 205", "TESTLOGRANK", "", ""},
    {"331", "TESTLOGRANK", "", ""},
    {"32, 33, 34", "TESTLOGRANKWEIB", "", kNoTables},
    {"35", "TESTLOGRANKPWEXP", "", ""},
    {"36, 200", "TESTLOGRANKNONPARAM", "", kNoTables},
    {"201", "TESTLOGRANKNONINF", "", kNoTables},
    {"179", "TESTLOGRANKSTRAT", "", "UpdateOptions"},
    {"180, 181, 182", "TESTLOGRANKSTRAT", "UpdateOptions: TESTLOGRANK.UpdateOptions", ""},
    {"183-187", "TESTLOGRANKSTRAT", "UpdateOptions: TESTLOGRANK.UpdateOptions", "Evaluate"},
    {"85, 90, 95, 100", "TESTLOGRANK", "", "Evaluate, ParFromTable, TableValue, CheckTable"},
    {"86-88, 91-93, 96-98, 101-103", "TESTLOGRANKWEIB", "",
     "Evaluate, ParFromTable, TableValue, CheckTable"},
    {"89, 94, 99, 104", "TESTLOGRANKPWEXP", "", "Evaluate"},
    {"38", "TESTCOX", "Setup: TESTCOX.SetupContinuous", kNoTables},
    {"39", "TESTCOX", "Setup: TESTCOX.SetupBinary", kNoTables},
    // Nonparametric, correlation, reliability and regression
    {"41", "TESTMW", "CheckTable: TESTWSIGN.CheckTable", "UpdateOptions"},
    {"42", "TESTMW",
     "Setup: TESTMW.SetupOrdered; ParFromTable: TESTMW.ParFromTableOrdered; "
     "TableValue: TESTMW.TableValueOrdered; CheckTable: TESTCHI2INDEP.CheckTable",
     "UpdateOptions"},
    {"43", "TESTNORMSCORE", "",
     "SetBounds, Evaluate, ParFromTable, TableValue, CheckTable, UpdateOptions"},
    {"44", "TESTKRUSKAL", "CheckTable: TESTWSIGN.CheckTable", "SetBounds, Evaluate, UpdateOptions"},
    {"112", "TESTJONCKTERP", "CheckTable: TESTWSIGN.CheckTable",
     "SetBounds, Evaluate, UpdateOptions"},
    {"377", "TESTMULTCOMP", "", "Evaluate"},
    {"45", "TESTSIEGEL", "",
     "SetBounds, Evaluate, ParFromTable, TableValue, CheckTable, UpdateOptions"},
    {"46, 47, 48, 49", "",
     "Setup: TESTSAVAGE.Setup; SetParList: TESTANSARI.SetParList; CheckInput: TESTMOOD.CheckInput",
     "SetBounds, Evaluate, ParFromTable, TableValue, CheckTable, UpdateOptions"},
    {"50", "TESTSAVAGE", "", kNoTablesNoOptions},
    {"111", "TESTKOLSMITWO", "", "SetBounds, Evaluate, TableValue, CheckTable, UpdateOptions"},
    // No menu item leads to 113, the runs test: an analysis file does.
    {"113", "TESTWALDWOLF", "", "SetBounds, Evaluate, TableValue, CheckTable, UpdateOptions"},
    {"51", "TESTWSIGN", "CheckInput: TESTCA.CheckInput", "UpdateOptions"},
    {"52", "TESTSIGN", "CheckInput: TESTCA.CheckInput; CheckTable: TESTWSIGN.CheckTable",
     "UpdateOptions"},
    {"54", "TESTREGR", "", kNoTablesNoOptions},
    {"55", "TESTMLR", "", kNoTablesNoOptions},
    {"56", "TESTLOGISTIC", "", kNoTablesNoOptions},
    {"57", "TESTLOGISTIC", "Setup: TESTLOGISTIC.SetupBinary", kNoTablesNoOptions},
    {"58", "TESTPOREGR", "", kNoTables},
    {"59", "TESTPOREGR", "Setup: TESTPOREGR.SetupBinary", kNoTables},
    {"61", "TESTCORREL", "", kNoTablesNoOptions},
    {"62", "TESTSPEAR", "", kNoTablesNoOptions},
    {"63", "TESTKENDALL", "CheckInput: TESTCA.CheckInput", kNoTablesNoOptions},
    {"64", "TESTRELIAB", "", kNoTablesNoOptions},
    {"65", "TESTCRON", "", kNoTables},
    {"66", "TESTKAPPA", "", kNoTablesNoOptions},
    {"118", "TESTCOHEN", "Setup: TESTCOHEN.SetupDichotomous", kNoTablesNoOptions},
    {"119", "TESTCOHEN", "Setup: TESTCOHEN.SetupGeneral; CheckTable: TESTCHI2INDEP.CheckTable",
     "UpdateOptions"},
    {"67", "TESTLINSCONC", "", kNoTables},
    // Crossover designs
    {"69", "XOVER2WAY", "", kNoTablesNoOptions},
    {"70", "XOVER2WAYLOG", "", kNoTablesNoOptions},
    {"71", "XOVER", "CheckTable: TESTWSIGN.CheckTable", ""},
    {"72", "XOVERLOG", "CheckTable: TESTWSIGN.CheckTable; UpdateOptions: XOVER.UpdateOptions", ""},
    // More categorical tests
    {"105", "TESTSTUMAX", "CheckInput: TESTCA.CheckInput; CheckTable: TESTCHI2INDEP.CheckTable",
     "UpdateOptions"},
    // No menu item leads to 108, the discrete one-sample test: an analysis file does.
    {"108", "TESTKOLSMI", "Setup: TESTKOLSMI.SetupDiscrete", "UpdateOptions"},
    {"109", "TESTKOLSMI", "Setup: TESTKOLSMI.SetupContinuous", "UpdateOptions"},
    {"110", "TESTCHI2INDEP", "CheckInput: TESTCA.CheckInput", "SetBounds, UpdateOptions"},
    {"120", "TESTPAIRBIN", "", kNoTablesNoOptions},
    // Equivalence and non-inferiority
    {"74, 75, 81, 82", "TESTEQUIV", "UpdateOptions: TESTSTUD.UpdateOptions", kNoTables},
    {"76, 79, 83, 121, 122", "TESTEQUIV", "", kNoTablesNoOptions},
    {"77, 84", "TESTEQUIV",
     "ParFromTable: TESTLOGRANK.ParFromTable; TableValue: TESTLOGRANK.TableValue; "
     "CheckTable: TESTLOGRANK.CheckTable; UpdateOptions: TESTLOGRANK.UpdateOptions",
     ""},
    {"78", "TESTBIOEQ", "", kNoTablesNoOptions},
    // Group-sequential designs, conditional power, multiple comparisons
    {"124", "PARNORM",
     "CheckInput: TESTNOR.CheckInput; CheckTable: GroupSeq.CheckTable; "
     "ParFromTable: GroupSeq.ParFromTable",
     "TableValue, UpdateOptions"},
    {"126", "PARBIN",
     "CheckInput: TESTBIN.CheckInput; CheckTable: GroupSeq.CheckTable; "
     "ParFromTable: GroupSeq.ParFromTable",
     "TableValue, UpdateOptions"},
    {"127", "TESTLOGRANK", "CheckTable: GroupSeq.CheckTable; ParFromTable: GroupSeq.ParFromTable",
     "TableValue"},
    {"400-405", "GROUPSEQCP", "", kNoTablesNoOptions},
    {"135, 136", "TESTMULTCOMP", "ParFromTable: TESTMULTCOMP.ParFromTableCI",
     "TableValue, UpdateOptions"},
    {"137", "TESTMULTCOMP", "", "ParFromTable, TableValue, UpdateOptions"},
    {"138-141", "TESTMULTCOMP", "", "UpdateOptions"},
    {"142-145", "TESTMULTCOMP", "", ""},
};

// Roles that only some tests have, routed by test number alone: one row per group of tests.
struct ExtraRouteRow {
    const char* tests;
    Role role;
    const char* procedure;
};

constexpr ExtraRouteRow kExtraRoutes[] = {
    {"31-35, 179-187, 202, 203, 331", Role::SimStatistic, "TESTLOGRANK.SimStatisticLogrank"},
    {"85-89", Role::SimStatistic, "TESTLOGRANK.SimStatisticGehanWilcoxon"},
    {"90-94", Role::SimStatistic, "TESTLOGRANK.SimStatisticCoxMantel"},
    {"95-99", Role::SimStatistic, "TESTLOGRANK.SimStatisticCoxF"},
    {"100-104", Role::SimStatistic, "TESTLOGRANK.SimStatisticPetoPeto"},
    // Exact power, a step function of the count solved for.
    {"19", Role::ExactCountRange, "TESTFISHER.ExactCountRange"},
    {"20, 117", Role::ExactCountRange, "TESTMCN.ExactCountRange"},
    {"108, 109", Role::ExactCountRange, "TESTKOLSMI.ExactCountRange"},
    {"52", Role::ExactCountRange, "TESTSIGN.ExactCountRange"},
    {"135-137", Role::ExactCountRange, "TESTMULTCOMP.ExactCountRange"},
    // A bound of the life-table power over every grid of intervals.
    {"26", Role::ResidualBound, "TESTLIFETABLE.ResidualBound"},
    {"27-29", Role::ResidualBound, "TESTLIFETABLEWEIB.ResidualBound"},
    // The power by an approximation at some values of the rows.
    {"19", Role::PowerApproximation, "TESTFISHER.PowerApproximation"},
};

// The Distribution Graph of an analysis: the family of both its curves (a distribution index)
// and the DistrParams procedure that fills their parameters. Tests by number (distrParNo -1);
// Distribution Parameters problems by their number, whatever the procedure kind (the procedure
// itself answers False for an estimate or an interval). Any other analysis has no graph.
struct DistrGraphRouteRow {
    const char* tests;
    int distrParNo;
    int family;
    const char* procedure;
};

constexpr DistrGraphRouteRow kDistrGraphRoutes[] = {
    // clang-format off
    {"26",                                        -1,  2, "TESTLIFETABLE.DistrParams"},
    {"27",                                        -1,  5, "TESTLIFETABLEWEIB.DistrParams"},
    {"28",                                        -1, 10, "TESTLIFETABLEWEIB.DistrParams"},
    {"29",                                        -1,  8, "TESTLIFETABLEWEIB.DistrParamsLognormal"},
    {"30, 35, 89, 94, 99, 104",                   -1,  7, "TESTLOGRANKPWEXP.DistrParams"},
    {"31, 37, 85, 90, 95, 100, 127, 202-205, 331", -1, 2, "TESTLOGRANK.DistrParams"},
    {"32, 86, 91, 96, 101",                       -1,  5, "TESTLOGRANKWEIB.DistrParams"},
    {"33, 87, 92, 97, 102",                       -1, 10, "TESTLOGRANKWEIB.DistrParams"},
    {"34, 88, 93, 98, 103",                       -1,  8, "TESTLOGRANKWEIB.DistrParamsLognormal"},
    {"",                                           0,  1, "TESTNOR.DistrParams"},
    {"",                                           1,  8, "TESTLNORM.DistrParams"},
    {"",                                           2,  2, "TESTEXPSCALE.DistrParams"},
    {"",                                           4, 11, "TESTBIN.DistrParams"},
    {"",                                           5, 14, "TESTHYPER.DistrParams"},
    {"",                                           6, 13, "ParPoisson.DistrParams"},
    // clang-format on
};

// Procedures that always receive a fixed extra argument.
struct FixedArgument {
    const char* procedure;
    int value;
};
constexpr FixedArgument kFixedArguments[] = {
    {"TESTLOGRANK.ParFromTable", 1},  // the number of the accrual table
};

// ---------------------------------------------------------------------------------------------
// Designed routing of the Distribution Parameters problems, by DistrParNo. Setup, SetParList,
// SetBounds and Evaluate go to the module whatever the procedure kind; ParFromTable, TableValue
// and CheckTable have no procedure. CheckInput of a test (procedure kind 0) may depend on the
// variant: "a | b | c" names the procedure of variants 0, 1, 2 (none beyond).

enum class OptionsWhen : int8_t {
    Never,
    Always,
    MeanTestTwoSamples,  // procedure kind 0, variant 1 (mean or median, spread unknown), two
                         // samples
};

struct DistrRouteRow {
    int kind;
    const char* module;
    const char* checkTest;
    const char* checkEstimate;
    const char* updateOptions;
    OptionsWhen optionsWhen;
};

constexpr DistrRouteRow kDistrRoutes[] = {
    {0, "PARNORM",
     "TESTNOR.CheckInput | TESTNOR.CheckInput | TESTS2.CheckInput | TESTS2.CheckInput",
     "PARNORM.CheckInput", "TESTSTUD.UpdateOptions", OptionsWhen::MeanTestTwoSamples},
    // The lognormal median with the shape unknown is the t test on the log scale: a click on its
    // "Uneq.Std.Dev.Satterthwaite" box lays out the second shape's group, as its set-up does.
    {1, "PARLNORM", "TESTSTUD.CheckInput", "PARLNORM.CheckInput", "TESTSTUD.UpdateOptions",
     OptionsWhen::MeanTestTwoSamples},
    {2, "PAREXP", "PAREXP.CheckInput", "PAREXP.CheckInput", "", OptionsWhen::Never},
    {4, "PARBIN", "TESTBIN.CheckInput", "PARBIN.CheckInput", "TESTBIN.UpdateOptions",
     OptionsWhen::Always},
    {5, "PARHYPER", "TESTHYPER.CheckInput", "PARHYPER.CheckInput", "", OptionsWhen::Never},
    {6, "ParPoisson", "ParPoisson.CheckInputTest", "ParPoisson.CheckInput", "", OptionsWhen::Never},
    {8, "PARFINITE", "PARFINITE.CheckInput", "PARFINITE.CheckInput", "", OptionsWhen::Never},
    {10, "PARNOR2", "PARNOR2.CheckInput", "PARNOR2.CheckInput", "", OptionsWhen::Never},
};

// The exact counts of a Distribution Parameters problem's test procedure (procedure kind 0).
struct DistrExactCountRow {
    int kind;
    const char* procedure;
};
constexpr DistrExactCountRow kDistrExactCountRoutes[] = {
    {4, "TESTBIN.ExactCountRange"},
    {5, "TESTHYPER.ExactCountRange"},
    {6, "ParPoisson.ExactCountRange"},
    {8, "PARFINITE.ExactCountRange"},
};

// ---------------------------------------------------------------------------------------------
// Expanded routes

using detail::AnyProc;

constexpr Role kAnalysisRoles[] = {Role::Setup,      Role::SetParList, Role::CheckInput,
                                   Role::SetBounds,  Role::Evaluate,   Role::ParFromTable,
                                   Role::TableValue, Role::CheckTable, Role::UpdateOptions};

constexpr std::array<std::string_view, kRoleCount> kRoleNames = {
    "Setup",        "SetParList",      "CheckInput",    "SetBounds",         "Evaluate",
    "ParFromTable", "TableValue",      "CheckTable",    "UpdateOptions",     "SimStatistic",
    "SimPrepare",   "DistrParams",     "SimParams",     "SimDraw",           "SimTest",
    "SimEstimate",  "ExactCountRange", "ResidualBound", "PowerApproximation"};

// One procedure the routes name. `fn` stays null until its module registers it.
struct ProcSlot {
    std::string name;
    Role role = Role::Setup;
    bool takesArgument = false;
    AnyProc fn = nullptr;
    const std::type_info* type = nullptr;
};

// A route: which procedure slot (-1: the role has no procedure) and its fixed argument.
struct Route {
    int slot = -1;
    int argument = 0;
};

using RouteSet = std::array<Route, kRoleCount>;

constexpr int kMaxVariants = 4;

struct DistrRoutes {
    bool listed = false;
    RouteSet roles{};  // Setup, SetParList, SetBounds, Evaluate
    std::array<Route, kMaxVariants> checkTest{};
    Route checkEstimate{};
    Route updateOptions{};
    OptionsWhen optionsWhen = OptionsWhen::Never;
    Route exactCount{};
    Route distrParams{};
    int distrFamily = -1;  // family of the Distribution Graph's curves, -1: no graph
};

struct Routing {
    std::vector<ProcSlot> slots;
    std::unordered_map<std::string, int> slotByName;
    std::array<RouteSet, kMaxTestNo + 1> tests{};
    std::array<DistrRoutes, kMaxDistrParNo + 1> distr{};
    std::array<int, kMaxTestNo + 1> testDistrFamily{};  // as distrFamily, by test number
    int groupSeqParFromTable = -1;
    std::vector<void (*)()> resets;  // the modules' state resets, each once
};

Routing gRouting;
bool gBuilt = false;

const std::type_info* ExpectedType(Role role, bool takesArgument) {
    switch (role) {
        case Role::Setup:
        case Role::SetParList:
            return &typeid(SetupProc);
        case Role::UpdateOptions:
            return takesArgument ? &typeid(UpdateOptionsKindProc) : &typeid(UpdateOptionsProc);
        case Role::CheckInput:
            return &typeid(CheckInputProc);
        case Role::SetBounds:
            return &typeid(SetBoundsProc);
        case Role::Evaluate:
            return &typeid(EvaluateProc);
        case Role::ParFromTable:
            return takesArgument ? &typeid(ParFromTableTableProc) : &typeid(ParFromTableProc);
        case Role::TableValue:
            return &typeid(TableValueProc);
        case Role::CheckTable:
            return &typeid(CheckTableProc);
        case Role::SimStatistic:
            return &typeid(SimStatisticProc);
        case Role::SimPrepare:
            return &typeid(SimPrepareProc);
        case Role::DistrParams:
            return &typeid(DistrParamsProc);
        case Role::ExactCountRange:
            return &typeid(ExactCountRangeProc);
        case Role::ResidualBound:
            return &typeid(ResidualBoundProc);
        case Role::PowerApproximation:
            return &typeid(PowerApproximationProc);
        default:
            return nullptr;  // the Monte Carlo roles: any signature, checked when fetched
    }
}

using listtext::ParseInt;
using listtext::Split;
using listtext::Trim;

// "86-88, 91-93" -> 86 87 88 91 92 93
std::vector<int> ParseTests(std::string_view list) {
    return listtext::ParseNumbers(list, kMaxTestNo);
}

Role RoleNamed(std::string_view name) {
    for (int r = 0; r < kRoleCount; ++r) {
        if (kRoleNames[r] == name) return static_cast<Role>(r);
    }
    return Role::SimEstimate;  // not reached with the tables above
}

int FixedArgumentOf(std::string_view procedure, bool& fixed) {
    for (const auto& f : kFixedArguments) {
        if (procedure == f.procedure) {
            fixed = true;
            return f.value;
        }
    }
    fixed = false;
    return 0;
}

// The route to `text` ("MODULE.Procedure" or "MODULE.Procedure(n)") serving `role`.
Route MakeRoute(Routing& r, Role role, std::string_view text) {
    text = Trim(text);
    if (text.empty()) return {};
    bool hasArgument = false;
    int argument = 0;
    if (const auto open = text.find('('); open != std::string_view::npos) {
        hasArgument = true;
        argument = static_cast<int>(ParseInt(text.substr(open + 1)));
        text = Trim(text.substr(0, open));
    } else {
        argument = FixedArgumentOf(text, hasArgument);
    }
    const std::string name(text);
    auto it = r.slotByName.find(name);
    if (it == r.slotByName.end()) {
        it = r.slotByName.emplace(name, static_cast<int>(r.slots.size())).first;
        r.slots.push_back(ProcSlot{name, role, hasArgument, nullptr, nullptr});
    }
    return Route{it->second, argument};
}

void Build(Routing& r) {
    r = Routing{};
    for (const auto& row : kTestRoutes) {
        RouteSet set{};
        std::array<bool, kRoleCount> named{};
        for (auto pair : Split(row.elsewhere, ';')) {
            const auto colon = pair.find(':');
            const Role role = RoleNamed(Trim(pair.substr(0, colon)));
            set[static_cast<int>(role)] = MakeRoute(r, role, pair.substr(colon + 1));
            named[static_cast<int>(role)] = true;
        }
        for (auto roleName : Split(row.none, ','))
            named[static_cast<int>(RoleNamed(roleName))] = true;
        const std::string_view module = row.module;
        for (Role role : kAnalysisRoles) {
            const int i = static_cast<int>(role);
            if (named[i] || module.empty()) continue;
            set[i] = MakeRoute(r, role, std::string(module) + "." + std::string(kRoleNames[i]));
        }
        for (int t : ParseTests(row.tests)) r.tests[t] = set;
    }
    for (const auto& row : kExtraRoutes) {
        const Route route = MakeRoute(r, row.role, row.procedure);
        for (int t : ParseTests(row.tests)) r.tests[t][static_cast<int>(row.role)] = route;
    }
    for (const auto& row : kDistrRoutes) {
        DistrRoutes& d = r.distr[row.kind];
        d.listed = true;
        const std::string module = row.module;
        for (Role role : {Role::Setup, Role::SetParList, Role::SetBounds, Role::Evaluate}) {
            const int i = static_cast<int>(role);
            d.roles[i] = MakeRoute(r, role, module + "." + std::string(kRoleNames[i]));
        }
        const auto variants = Split(row.checkTest, '|');
        for (int v = 0; v < kMaxVariants; ++v) {
            if (variants.size() == 1) {
                d.checkTest[v] = MakeRoute(r, Role::CheckInput, variants[0]);
            } else if (v < static_cast<int>(variants.size())) {
                d.checkTest[v] = MakeRoute(r, Role::CheckInput, variants[v]);
            }
        }
        d.checkEstimate = MakeRoute(r, Role::CheckInput, row.checkEstimate);
        d.updateOptions = MakeRoute(r, Role::UpdateOptions, row.updateOptions);
        d.optionsWhen = row.optionsWhen;
    }
    for (const auto& row : kDistrExactCountRoutes)
        r.distr[row.kind].exactCount = MakeRoute(r, Role::ExactCountRange, row.procedure);
    r.testDistrFamily.fill(-1);
    for (const auto& row : kDistrGraphRoutes) {
        const Route route = MakeRoute(r, Role::DistrParams, row.procedure);
        if (row.distrParNo >= 0) {
            r.distr[row.distrParNo].distrParams = route;
            r.distr[row.distrParNo].distrFamily = row.family;
        }
        for (int t : ParseTests(row.tests)) {
            r.tests[t][static_cast<int>(Role::DistrParams)] = route;
            r.testDistrFamily[t] = row.family;
        }
    }
    r.groupSeqParFromTable = MakeRoute(r, Role::ParFromTable, "GroupSeq.ParFromTable").slot;
    // The procedures the simulation routes name: the simulation dispatchers reach them by slot.
    for (const auto& [name, role] : SimulationProcedureRoles()) MakeRoute(r, role, name);
}

void EnsureBuilt() {
    if (gBuilt) return;
    gBuilt = true;  // before registering: Register() functions come back here
    Build(gRouting);
    RegisterLandedModules();
}

const Route kNoRoute{};

bool InTestRange(int t) {
    return t >= 0 && t <= kMaxTestNo;
}

// What a route is looked up by: the analysis (a test by its number, a Distribution Parameters
// problem by its number, procedure kind, variant and number of samples).
struct RouteKeys {
    bool isTest = true;
    int testNo = -1;
    int distrParNo = -1;
    int procedureKind = 0;
    int parVariant = 0;
    int noOfSamples = 0;
};

RouteKeys ActiveKeys() {
    const DimGlob& g = DIMGLOB;
    return {g.IsTestAnalysis, g.TestNo, g.DistrParNo, g.ProcedureKind, g.ParVariant, g.NoOfSamples};
}

// The route of `role` for the analysis the keys name. The simulation statistic routes by the test
// number alone, also for a Distribution Parameters problem.
const Route& ActiveRoute(const RouteKeys& keys, Role role) {
    const int i = static_cast<int>(role);
    if (keys.isTest || role == Role::SimStatistic)
        return InTestRange(keys.testNo) ? gRouting.tests[keys.testNo][i] : kNoRoute;
    const int k = keys.distrParNo;
    if (k < 0 || k > kMaxDistrParNo || !gRouting.distr[k].listed) return kNoRoute;
    const DistrRoutes& d = gRouting.distr[k];
    switch (role) {
        case Role::Setup:
        case Role::SetParList:
        case Role::SetBounds:
        case Role::Evaluate:
            return d.roles[i];
        case Role::CheckInput: {
            const int kind = keys.procedureKind;
            if (kind == 1 || kind == 2) return d.checkEstimate;
            const int v = keys.parVariant;
            if (kind == 0 && v >= 0 && v < kMaxVariants) return d.checkTest[v];
            return kNoRoute;
        }
        case Role::UpdateOptions:
            switch (d.optionsWhen) {
                case OptionsWhen::Always:
                    return d.updateOptions;
                case OptionsWhen::MeanTestTwoSamples:
                    return keys.procedureKind == 0 && keys.parVariant == 1 && keys.noOfSamples == 2
                               ? d.updateOptions
                               : kNoRoute;
                case OptionsWhen::Never:
                    return kNoRoute;
            }
            return kNoRoute;
        case Role::ExactCountRange:
            return keys.procedureKind == 0 ? d.exactCount : kNoRoute;
        case Role::DistrParams:
            return d.distrParams;
        default:
            return kNoRoute;
    }
}

// The outcome of a route: no procedure, not built, or the procedure with its signature and fixed
// argument.
detail::Reached ReachOf(const Route& route) {
    if (route.slot < 0) return {};
    const ProcSlot& slot = gRouting.slots[route.slot];
    if (slot.fn == nullptr) return {Reach::NotBuilt};
    return {Reach::Built, slot.fn, slot.type, slot.takesArgument, route.argument};
}

bool CheckKnownRowsInRange() {
    const int last = std::min(DIMGLOB.LastParPos, kMaxParPos);
    for (int i = 0; i <= last; ++i) {
        if (i == DIMGLOB.CalcParPos) continue;
        const int id = DIMGLOB.ParId[i];
        const bool known = id >= 0 && id <= kMaxParId;
        double lo = known ? DIMGLOB.ParMin[id] : -DIMGNRL::kNoSolution;
        double hi = known ? DIMGLOB.ParMax[id] : DIMGNRL::kNoSolution;
        int row = static_cast<int>(i);
        if (!CHECKSEARCH::CheckValueInRange(row, lo, hi)) return false;
    }
    return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Registration and reach

namespace detail {

bool RegisterErased(std::string_view name, AnyProc fn, const std::type_info& type) {
    EnsureBuilt();
    const auto it = gRouting.slotByName.find(std::string(name));
    if (it == gRouting.slotByName.end() || fn == nullptr) return false;
    ProcSlot& slot = gRouting.slots[it->second];
    const std::type_info* expected = ExpectedType(slot.role, slot.takesArgument);
    if (expected != nullptr && *expected != type) return false;
    slot.fn = fn;
    slot.type = &type;
    return true;
}

AnyProc FindErased(std::string_view name, const std::type_info& type) {
    EnsureBuilt();
    const auto it = gRouting.slotByName.find(std::string(name));
    if (it == gRouting.slotByName.end()) return nullptr;
    const ProcSlot& slot = gRouting.slots[it->second];
    return slot.fn && *slot.type == type ? slot.fn : nullptr;
}

Reached ReachRole(Role role) {
    if (!gBuilt) EnsureBuilt();
    return ReachOf(ActiveRoute(ActiveKeys(), role));
}

void RefuseUnbuilt() {
    DIMGNRL::MsgNoSolution();
    DIMGLOB.AbortFlag = true;
}

int SlotOf(std::string_view name) {
    EnsureBuilt();
    const auto it = gRouting.slotByName.find(std::string(name));
    return it == gRouting.slotByName.end() ? -1 : it->second;
}

Reached ReachSlot(int slot) {
    if (!gBuilt) EnsureBuilt();
    return slot >= 0 && slot < static_cast<int>(gRouting.slots.size()) ? ReachOf(Route{slot, 0})
                                                                       : Reached{};
}

}  // namespace detail

void ResetRoutes() {
    gBuilt = false;
    EnsureBuilt();
}

void RegisterReset(void (*reset)()) {
    EnsureBuilt();
    std::vector<void (*)()>& resets = gRouting.resets;
    if (reset != nullptr && std::find(resets.begin(), resets.end(), reset) == resets.end())
        resets.push_back(reset);
}

namespace {

// The resets of the modules' States, each added at the first use of its State and kept when the
// routes are rebuilt.
std::vector<void (*)()>& StateResets() {
    static std::vector<void (*)()> resets;
    return resets;
}

}  // namespace

void RegisterStateReset(void (*reset)()) {
    if (reset != nullptr) StateResets().push_back(reset);
}

void ResetModuleStates() {
    EnsureBuilt();
    for (void (*reset)() : StateResets()) reset();
    for (void (*reset)() : gRouting.resets) reset();
}

bool RouteFreeTestNumber(int testNo, std::string_view module) {
    EnsureBuilt();
    if (!InTestRange(testNo) || module.empty()) return false;
    RouteSet& set = gRouting.tests[testNo];
    for (const Route& route : set)
        if (route.slot >= 0) return false;
    for (Role role : kAnalysisRoles) {
        const int i = static_cast<int>(role);
        set[i] = MakeRoute(gRouting, role, std::string(module) + "." + std::string(kRoleNames[i]));
    }
    return true;
}

std::string_view RoleName(Role role) {
    return kRoleNames[static_cast<int>(role)];
}

namespace {
std::string Describe(const Route& route) {
    if (route.slot < 0) return "";
    const ProcSlot& slot = gRouting.slots[route.slot];
    if (!slot.takesArgument) return slot.name;
    return slot.name + "(" + std::to_string(route.argument) + ")";
}
}  // namespace

std::string RoutedProcedureName(Role role, int testNo) {
    EnsureBuilt();
    if (!InTestRange(testNo)) return "";
    return Describe(gRouting.tests[testNo][static_cast<int>(role)]);
}

std::string RoutedDistrProcedureName(Role role, int distrParNo, int procedureKind, int parVariant,
                                     int noOfSamples) {
    EnsureBuilt();
    const RouteKeys keys{false, -1, distrParNo, procedureKind, parVariant, noOfSamples};
    return Describe(ActiveRoute(keys, role));
}

std::vector<std::string> RoutedProcedureNames() {
    EnsureBuilt();
    std::vector<std::string> names;
    for (const auto& slot : gRouting.slots) names.push_back(slot.name);
    return names;
}

bool IsProcedureBuilt(std::string_view name) {
    EnsureBuilt();
    const auto it = gRouting.slotByName.find(std::string(name));
    return it != gRouting.slotByName.end() && gRouting.slots[it->second].fn != nullptr;
}

// ---------------------------------------------------------------------------------------------
// Dispatchers: each is the one dispatch path with its role's answer when nothing is called. The
// roles that only shape the options panel (Setup, UpdateOptions) pass over a procedure that has
// not been built, leaving the panel as its reset left it; so does Evaluate, whose drivers ask
// CanEvaluate before a search. Every other role refuses it.

void Setup() {
    DIMGLOB.NoOfOptGroups = 0;
    DIMGLOB.NoOfChecks = 0;
    if (!DIMGLOB.IsTestAnalysis) {
        // Estimates and intervals offer no two one-sided tests, and an interval is two-sided.
        if (DIMGLOB.ProcedureKind == 1 || DIMGLOB.ProcedureKind == 2) DIMGNRL::DisableTwoOneSided();
        if (DIMGLOB.ProcedureKind == 2) DIMGNRL::DisableOneSided();
    }
    Dispatch<SetupProc>(Role::Setup, IfUnbuilt::PassOver, {});
    if (DIMGLOB.IsGroupSeq) DIMGLOB.TableDerived = false;
}

void SetParList() {
    Dispatch<SetParListProc>(Role::SetParList, IfUnbuilt::Refuse, {});
}

bool CheckInput() {
    EnsureBuilt();
    if (!CheckKnownRowsInRange()) return false;
    bool result = Dispatch<CheckInputProc>(Role::CheckInput, IfUnbuilt::Refuse, false);
    if (DIMGLOB.IsGroupSeq && result && !DIMGLOB.TableDerived) {
        int row = 0;
        if (ParFromTable(row)) {
            if (DIMGLOB.NoOfInterim > 0 || ActiveWindowKind() == kTableWindow ||
                ActiveWindowKind() == kGraphWindow) {
                DIMGLOB.TableDerived = true;
            }
        } else {
            DIMGLOB.TableDerived = false;
            if (DIMGLOB.NoOfInterim > 0) result = false;
        }
    }
    return result;
}

void SetBounds(double& lo, double& hi) {
    Dispatch<SetBoundsProc>(Role::SetBounds, IfUnbuilt::Refuse, {}, lo, hi);
    const int pos = DIMGLOB.CalcParPos;
    if (pos < 0 || pos > kMaxParPos) return;
    const int id = DIMGLOB.ParId[pos];
    if (id < 0 || id > kMaxParId) return;
    // Clip to the catalogue; a NaN end from a module becomes the catalogue bound.
    const double pmin = DIMGLOB.ParMin[id];
    const double pmax = DIMGLOB.ParMax[id];
    lo = lo > pmin ? lo : pmin;
    hi = pmax >= hi ? hi : pmax;
}

double Evaluate() {
    return Dispatch<EvaluateProc>(Role::Evaluate, IfUnbuilt::PassOver, DIMGNRL::kNoSolution);
}

int DistrGraphFamily() {
    EnsureBuilt();
    const RouteKeys keys = ActiveKeys();
    if (keys.isTest) return InTestRange(keys.testNo) ? gRouting.testDistrFamily[keys.testNo] : -1;
    const int k = keys.distrParNo;
    return k >= 0 && k <= kMaxDistrParNo ? gRouting.distr[k].distrFamily : -1;
}

bool CanEvaluate() {
    return RoutedProcedureOf<EvaluateProc>(Role::Evaluate).reach == Reach::Built;
}

bool ParFromTable(int& row) {
    EnsureBuilt();
    detail::Reached reached;
    if (DIMGLOB.IsGroupSeq) {
        reached = ReachOf(Route{gRouting.groupSeqParFromTable, 0});
    } else {
        if (!DIMGLOB.IsTestAnalysis) return false;
        reached = detail::ReachRole(Role::ParFromTable);
    }
    // An entry that a Cancel or a refusal ends (in any of its grids and dialogs, or an incomplete
    // table) leaves the analysis as it was: the tables, distributions, titles and design entries
    // that the dialogs before it confirmed go back too. An analysis without tables answers false
    // with what it set for having none. A design without interim analyses has no tables: its entry
    // opens no dialog and raises no abort flag, so what it leaves stands and nothing need be kept
    // aside (its input check asks for its tables at every cell of a Table or Graph, and the
    // working copy is large).
    const bool leftAsItStands = DIMGLOB.IsGroupSeq && DIMGLOB.NoOfInterim == 0 &&
                                reached.reach == Reach::Built && !DIMGLOB.AbortFlag;
    const auto enter = [&reached, &row] {
        return detail::Call<ParFromTableProc>(reached, IfUnbuilt::Refuse, false, row);
    };
    bool result = false;
    if (leftAsItStands) {
        result = enter();
    } else {
        DIMCALC::KeptAnalysis before;
        result = enter();
        if (result || !DIMGLOB.AbortFlag) before.Keep();
    }
    // Cancel in the grid or a refused cell ends with the table procedure; the answer is all the
    // caller sees.
    if (reached.reach == Reach::Built && DIMGLOB.AbortFlag) DIMGLOB.AbortFlag = false;
    return result;
}

bool RowHasTables(int row) {
    // The significance level has no table: a test takes row 0 as a request without a row (a
    // check's or a run's), whose value is no level. A design's dialogs open from any row.
    return row != 0 || DIMGLOB.IsGroupSeq;
}

double TableValue() {
    return Dispatch<TableValueProc>(Role::TableValue, IfUnbuilt::Refuse, 0.0);
}

bool CheckTable(int& row, int& column, GridCellArray& cells) {
    return Dispatch<CheckTableProc>(Role::CheckTable, IfUnbuilt::Refuse, false, row, column, cells);
}

void UpdateOptions() {
    const PanelLayout layout;
    Dispatch<UpdateOptionsProc>(Role::UpdateOptions, IfUnbuilt::PassOver, {});
}

bool ResidualBound(double& upper) {
    return Dispatch<ResidualBoundProc>(Role::ResidualBound, IfUnbuilt::PassOver, false, upper);
}

std::string PowerApproximation() {
    return Dispatch<PowerApproximationProc>(Role::PowerApproximation, IfUnbuilt::PassOver,
                                            std::string());
}

bool HasPowerApproximation() {
    return detail::ReachRole(Role::PowerApproximation).reach == Reach::Built;
}

bool ExactCountRange(double& lo, double& hi, double& offset, double& scale) {
    return Dispatch<ExactCountRangeProc>(Role::ExactCountRange, IfUnbuilt::PassOver, false, lo, hi,
                                         offset, scale);
}

float SimStatistic(std::vector<double>& times, std::vector<double>& groups,
                   std::vector<int>& statuses) {
    // A refusal ends the run at its next test of the abort flag.
    return Dispatch<SimStatisticProc>(Role::SimStatistic, IfUnbuilt::Refuse, 0.0f, times, groups,
                                      statuses);
}

int OpenWindowKind() {
    const int w = DIMGLOB.CurWin;
    if (w <= 0 || w >= static_cast<int>(DIMGLOB.WinAnalysis.size())) return -1;
    return DIMGLOB.WinAnalysis[w].WinKind;
}

int ActiveWindowKind() {
    const int kind = OpenWindowKind();
    return kind < 0 ? 0 : kind;
}

}  // namespace SELLIST
