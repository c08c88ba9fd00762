#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "numerics/DIMGNRL.h"

namespace {

using SELLIST::Role;

// Stand-in role procedures: they record what reached them.
std::vector<std::string> gCalls;
bool gCheckAnswer = true;
bool gTableAnswer = true;
bool gTableSetsAbort = false;
int gTableArgument = -1;

void SetupStandIn() {
    gCalls.push_back("Setup");
}
bool CheckInputStandIn() {
    gCalls.push_back("CheckInput");
    return gCheckAnswer;
}
void WidenBounds(double& lo, double& hi) {
    lo = -1e9;
    hi = 1e9;
}
void KeepBounds(double&, double&) {
    gCalls.push_back("SetBounds");
}
double EvaluateStandIn() {
    return 0.25;
}
bool ParFromTableStandIn(int& row) {
    gCalls.push_back("ParFromTable " + std::to_string(row));
    if (gTableSetsAbort) DIMGLOB.AbortFlag = true;
    return gTableAnswer;
}
bool ParFromTableWithTable(int&, int& table) {
    gTableArgument = table;
    return true;
}
void UpdateOptionsKind(int& kind) {
    gCalls.push_back("UpdateOptions " + std::to_string(kind));
}
void UpdateOptionsStandIn() {
    gCalls.push_back("UpdateOptions");
}
float GehanStandIn(std::vector<double>&, std::vector<double>&, std::vector<int>&) {
    return 2.5f;
}

constexpr int kUnbuiltTest = 9;

class Dispatchers : public DispatchTest {
  protected:
    void SetUp() override {
        DispatchTest::SetUp();
        // A free test number routed to a module of which nothing is built.
        ASSERT_TRUE(SELLIST::RouteFreeTestNumber(kUnbuiltTest, "TESTUNBUILT"));
        gCalls.clear();
        gCheckAnswer = true;
        gTableAnswer = true;
        gTableSetsAbort = false;
        gTableArgument = -1;
    }

    // Rows 0..last with identifiers ids, all filled in and inside their catalogue bounds.
    static void Rows(std::initializer_list<int> ids) {
        int i = 0;
        for (int id : ids) {
            DIMGLOB.ParId[i] = id;
            DIMGLOB.ParLabel[id] = "Label &" + std::to_string(id);
            DIMGLOB.ParValueText[id] = "1";
            DIMGLOB.ParValue[i] = 1;
            DIMGLOB.ParMin[id] = 0;
            DIMGLOB.ParMax[id] = 10;
            ++i;
        }
        DIMGLOB.LastParPos = static_cast<int>(i - 1);
    }
};

TEST_F(Dispatchers, SetupReachesTheSharedProcedureAfterClearingTheCounts) {
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTANOVARANDBLOCK.Setup", &SetupStandIn));
    StartTest(6);
    DIMGLOB.NoOfOptGroups = 3;
    DIMGLOB.NoOfChecks = 2;
    SELLIST::Setup();
    EXPECT_EQ(gCalls, std::vector<std::string>{"Setup"});
    EXPECT_EQ(DIMGLOB.NoOfOptGroups, 0);
    EXPECT_EQ(DIMGLOB.NoOfChecks, 0);
    StartTest(10);
    SELLIST::Setup();
    EXPECT_EQ(gCalls.size(), 2u);
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Dispatchers, RegistrationRefusesUnknownNamesAndWrongSignatures) {
    EXPECT_FALSE(SELLIST::RegisterProcedure("TESTNOSUCH.Setup", &SetupStandIn));
    EXPECT_FALSE(SELLIST::RegisterProcedure("TESTUNBUILT.Evaluate", &SetupStandIn));
    EXPECT_FALSE(
        SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.UpdateOptions", &UpdateOptionsStandIn));
    EXPECT_FALSE(SELLIST::IsProcedureBuilt("TESTUNBUILT.Evaluate"));
    EXPECT_TRUE(SELLIST::RegisterProcedure("TESTUNBUILT.Evaluate", &EvaluateStandIn));
    EXPECT_TRUE(SELLIST::IsProcedureBuilt("TESTUNBUILT.Evaluate"));
    EXPECT_EQ(SELLIST::FindProcedure<SELLIST::EvaluateProc>("TESTUNBUILT.Evaluate"),
              &EvaluateStandIn);
    EXPECT_EQ(SELLIST::FindProcedure<SELLIST::SetupProc>("TESTUNBUILT.Evaluate"), nullptr);
    SELLIST::ResetRoutes();
    EXPECT_FALSE(SELLIST::IsProcedureBuilt("TESTUNBUILT.Evaluate"));
}

// An analysis no row lists gets the defaults, none of which passes for a result.
TEST_F(Dispatchers, UnlistedTestGetsDefaultsAndNoRoot) {
    StartTest(5);
    Rows({0, 1});
    DIMGLOB.CalcParPos = 1;
    DIMGLOB.NoOfOptGroups = 2;
    SELLIST::Setup();
    EXPECT_EQ(DIMGLOB.NoOfOptGroups, 0);
    SELLIST::SetParList();
    EXPECT_FALSE(SELLIST::CheckInput());
    EXPECT_FALSE(SELLIST::CanEvaluate());
    EXPECT_GT(SELLIST::Evaluate(), 0.001);  // never a root
    EXPECT_EQ(SELLIST::TableValue(), 0.0f);
    int row = 1, col = 1;
    SELLIST::GridCellArray cells(2, 2);
    EXPECT_FALSE(SELLIST::CheckTable(row, col, cells));
    DIMGLOB.AbortFlag = true;
    EXPECT_FALSE(SELLIST::ParFromTable(row));
    EXPECT_TRUE(DIMGLOB.AbortFlag);  // untouched when nothing was called
    EXPECT_TRUE(Messages().empty());
}

// A role whose designed procedure has not been registered is refused with the no-solution
// message rather than answered with a default.
TEST_F(Dispatchers, UnbuiltProcedureIsRefused) {
    StartTest(kUnbuiltTest);
    Rows({0, 1, 2});
    DIMGLOB.CalcParPos = 1;
    DIMGLOB.NoOfTails = 2;
    EXPECT_FALSE(SELLIST::CheckInput());
    EXPECT_EQ(Messages(), std::vector<std::string>{"Can't Be Calculated."});
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    EXPECT_FALSE(SELLIST::CanEvaluate());
    EXPECT_EQ(SELLIST::Evaluate(), DIMGNRL::kNoSolution);
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTUNBUILT.Evaluate", &EvaluateStandIn));
    EXPECT_TRUE(SELLIST::CanEvaluate());
    EXPECT_EQ(SELLIST::Evaluate(), 0.25);
}

TEST_F(Dispatchers, CheckInputSkipsTheOpenRowAndStopsAtTheFirstBadRow) {
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSTUD.CheckInput", &CheckInputStandIn));
    StartTest(0);
    Rows({0, 1, 2, 3, 4});
    DIMGLOB.CalcParPos = 1;
    DIMGLOB.ParValueText[1] = "";  // the open row may be empty
    EXPECT_TRUE(SELLIST::CheckInput());
    EXPECT_EQ(gCalls, std::vector<std::string>{"CheckInput"});
    EXPECT_TRUE(Messages().empty());

    gCalls.clear();
    DIMGLOB.ParValue[2] = 12;  // rows 2 and 3 above their bound
    DIMGLOB.ParValue[3] = 11;
    EXPECT_FALSE(SELLIST::CheckInput());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0].rfind("Label 2 Has To Be Less Than or Equal to", 0), 0u)
        << Messages()[0];
    EXPECT_TRUE(gCalls.empty());  // the test's own check did not run

    DIMGLOB.ParValue[2] = 1;
    DIMGLOB.ParValueText[2] = "  ";  // an empty row is refused the same way
    EXPECT_FALSE(SELLIST::CheckInput());
    EXPECT_EQ(Messages().back(), "Label 2 Has No Value.");
    EXPECT_TRUE(gCalls.empty());
}

TEST_F(Dispatchers, CheckInputAnswersWithTheTestsOwnCheck) {
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTMOOD.CheckInput", &CheckInputStandIn));
    StartTest(47);
    Rows({0, 1});
    gCheckAnswer = false;
    EXPECT_FALSE(SELLIST::CheckInput());
    gCheckAnswer = true;
    EXPECT_TRUE(SELLIST::CheckInput());
    EXPECT_EQ(gCalls.size(), 2u);
}

TEST_F(Dispatchers, SetBoundsClipsToTheCatalogueOfTheOpenRow) {
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSTUD.SetBounds", &WidenBounds));
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSTUMAX.SetBounds", &KeepBounds));
    StartTest(0);
    Rows({0, 1, 4});
    DIMGLOB.CalcParPos = 2;
    DIMGLOB.ParMin[4] = 2;
    DIMGLOB.ParMax[4] = 5000;
    double lo = 2, hi = 5000;
    SELLIST::SetBounds(lo, hi);
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 5000);

    StartTest(105);  // the shared procedure leaves the interval as it comes
    lo = 3;
    hi = 7000;
    SELLIST::SetBounds(lo, hi);
    EXPECT_EQ(lo, 3);
    EXPECT_EQ(hi, 5000);
    EXPECT_EQ(gCalls, std::vector<std::string>{"SetBounds"});

    StartTest(110);  // no procedure: only the clipping
    lo = -1;
    hi = 1;
    SELLIST::SetBounds(lo, hi);
    EXPECT_EQ(lo, 2);
    EXPECT_EQ(hi, 1);  // empty; the caller reports it
}

TEST_F(Dispatchers, UpdateOptionsPassesTheFixedArgument) {
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTLIFETABLEWEIB.UpdateOptions", &UpdateOptionsKind));
    for (int t : {27, 28, 29}) {
        StartTest(t);
        SELLIST::UpdateOptions();
    }
    EXPECT_EQ(gCalls,
              (std::vector<std::string>{"UpdateOptions 1", "UpdateOptions 0", "UpdateOptions 0"}));
}

TEST_F(Dispatchers, UpdateOptionsOfTheNormalProblemOnlyForTheTwoSampleMeanTest) {
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTSTUD.UpdateOptions", &UpdateOptionsStandIn));
    DIMGLOB.IsTestAnalysis = false;
    DIMGLOB.DistrParNo = 0;
    DIMGLOB.ProcedureKind = 0;
    DIMGLOB.ParVariant = 1;
    DIMGLOB.NoOfSamples = 1;
    SELLIST::UpdateOptions();
    EXPECT_TRUE(gCalls.empty());
    DIMGLOB.NoOfSamples = 2;
    SELLIST::UpdateOptions();
    EXPECT_EQ(gCalls, std::vector<std::string>{"UpdateOptions"});
    EXPECT_TRUE(Messages().empty());
}

TEST_F(Dispatchers, ParFromTableClearsTheAbortFlagAfterACall) {
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTANOV.ParFromTable", &ParFromTableStandIn));
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTLOGRANK.ParFromTable", &ParFromTableWithTable));
    StartTest(2);
    gTableSetsAbort = true;
    int row = 3;
    EXPECT_TRUE(SELLIST::ParFromTable(row));
    EXPECT_FALSE(DIMGLOB.AbortFlag);

    StartTest(202);
    EXPECT_TRUE(SELLIST::ParFromTable(row));
    EXPECT_EQ(gTableArgument, 1);

    DIMGLOB.IsTestAnalysis = false;  // a Distribution Parameters problem has no tables
    DIMGLOB.AbortFlag = true;
    EXPECT_FALSE(SELLIST::ParFromTable(row));
    EXPECT_TRUE(DIMGLOB.AbortFlag);
}

// The design tables of a group-sequential design are asked for once its own check passes; with
// interim analyses, or in a Table or Graph window, they count as entered afterwards.
TEST_F(Dispatchers, GroupSequentialDesignTablesAtTheFirstPassingCheck) {
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTNOR.CheckInput", &CheckInputStandIn));
    ASSERT_TRUE(SELLIST::RegisterProcedure("GroupSeq.ParFromTable", &ParFromTableStandIn));
    StartTest(124);
    DIMGLOB.IsGroupSeq = true;
    Rows({0, 1});
    DIMGLOB.WinAnalysis.resize(2);
    DIMGLOB.CurWin = 1;

    DIMGLOB.WinAnalysis[1].WinKind = 0;  // Calculation window, no interim analyses
    EXPECT_TRUE(SELLIST::CheckInput());
    EXPECT_TRUE(SELLIST::CheckInput());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"CheckInput", "ParFromTable 0", "CheckInput",
                                                "ParFromTable 0"}));
    EXPECT_FALSE(DIMGLOB.TableDerived);

    gCalls.clear();
    DIMGLOB.WinAnalysis[1].WinKind = 2;  // Graph window
    EXPECT_TRUE(SELLIST::CheckInput());
    EXPECT_TRUE(DIMGLOB.TableDerived);
    EXPECT_TRUE(SELLIST::CheckInput());
    EXPECT_EQ(gCalls, (std::vector<std::string>{"CheckInput", "ParFromTable 0", "CheckInput"}));

    // Setup asks for the tables again; an unfinished table with interim analyses refuses.
    SELLIST::Setup();
    EXPECT_FALSE(DIMGLOB.TableDerived);
    DIMGLOB.NoOfInterim = 2;
    gTableAnswer = false;
    EXPECT_FALSE(SELLIST::CheckInput());
    EXPECT_FALSE(DIMGLOB.TableDerived);
    DIMGLOB.NoOfInterim = 0;
    EXPECT_TRUE(SELLIST::CheckInput());  // without interim analyses the check still passes
}

TEST_F(Dispatchers, SimStatisticRoutesByTestNumberAlone) {
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTLOGRANK.SimStatisticGehanWilcoxon", &GehanStandIn));
    std::vector<double> times{0, 1}, groups{0, 1};
    std::vector<int> statuses{0, 0};
    DIMGLOB.IsTestAnalysis = false;
    DIMGLOB.TestNo = 87;
    EXPECT_EQ(SELLIST::SimStatistic(times, groups, statuses), 2.5f);
    DIMGLOB.TestNo = 204;
    EXPECT_EQ(SELLIST::SimStatistic(times, groups, statuses), 0.0f);
    EXPECT_TRUE(Messages().empty());
}

// The simulation dispatchers refuse a missing procedure rather than default it: what a role
// reaches tells "no procedure" (nothing to do), "not built" (refused) and "built" apart, and the
// one dispatch path acts on that for any signature.
TEST_F(Dispatchers, NoProcedureNotBuiltAndBuiltAreToldApart) {
    using SELLIST::Reach;
    StartTest(kUnbuiltTest);
    EXPECT_EQ(SELLIST::RoutedProcedureOf<SELLIST::EvaluateProc>(Role::Evaluate).reach,
              Reach::NotBuilt);
    EXPECT_EQ(SELLIST::RoutedProcedureOf<SELLIST::SimStatisticProc>(Role::SimStatistic).reach,
              Reach::NoProcedure);
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTUNBUILT.Evaluate", &EvaluateStandIn));
    const auto built = SELLIST::RoutedProcedureOf<SELLIST::EvaluateProc>(Role::Evaluate);
    EXPECT_EQ(built.reach, Reach::Built);
    EXPECT_TRUE(built);
    EXPECT_EQ(SELLIST::RoutedProcedureOf<SELLIST::SetupProc>(Role::Evaluate).reach, Reach::NotBuilt)
        << "another signature is not the procedure asked for";

    // A simulation role without a route answers its default quietly.
    using SimDrawProc = double (*)(int&);
    int draws = 0;
    EXPECT_EQ(
        SELLIST::Dispatch<SimDrawProc>(Role::SimDraw, SELLIST::IfUnbuilt::Refuse, -1.0, draws),
        -1.0);
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(DIMGLOB.AbortFlag);

    // An input check that is named but not built: refused, never defaulted.
    StartTest(kUnbuiltTest);
    EXPECT_EQ(SELLIST::RoutedProcedureOf<SELLIST::CheckInputProc>(Role::CheckInput).reach,
              Reach::NotBuilt);
    EXPECT_EQ(SELLIST::Dispatch<SELLIST::CheckInputProc>(Role::CheckInput,
                                                         SELLIST::IfUnbuilt::Refuse, true),
              true);
    EXPECT_EQ(Messages(), std::vector<std::string>{"Can't Be Calculated."});
    EXPECT_TRUE(DIMGLOB.AbortFlag);

    // The log-rank statistic of test 31 is built: it answers.
    DIMGLOB.AbortFlag = false;
    StartTest(31);
    std::vector<double> times{0, 1}, groups{0, 1};
    std::vector<int> statuses{0, 0};
    EXPECT_EQ(SELLIST::RoutedProcedureOf<SELLIST::SimStatisticProc>(Role::SimStatistic).reach,
              Reach::Built);
    EXPECT_EQ(SELLIST::Dispatch<SELLIST::SimStatisticProc>(
                  Role::SimStatistic, SELLIST::IfUnbuilt::Refuse, 7.0f, times, groups, statuses),
              0.0f);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
}

TEST_F(Dispatchers, SimulationRolesAreFetchedTyped) {
    StartTest(kUnbuiltTest);
    EXPECT_EQ(SELLIST::RoutedProcedureOf<SELLIST::EvaluateProc>(Role::Evaluate), nullptr);
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTUNBUILT.Evaluate", &EvaluateStandIn));
    EXPECT_EQ(SELLIST::RoutedProcedureOf<SELLIST::EvaluateProc>(Role::Evaluate), &EvaluateStandIn);
    EXPECT_EQ(SELLIST::RoutedProcedureOf<SELLIST::SetupProc>(Role::Evaluate), nullptr);
}

}  // namespace
