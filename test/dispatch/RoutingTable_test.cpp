#include <set>
#include <string>

#include "DispatchFixture.h"

namespace {

using SELLIST::Role;
using RoutingTable = DispatchTest;

std::set<int> Tests(std::initializer_list<std::pair<int, int>> ranges) {
    std::set<int> s;
    for (auto [a, b] : ranges) {
        for (int t = a; t <= b; ++t) s.insert(t);
    }
    return s;
}

std::set<int> TestsReaching(Role role, const std::string& procedure) {
    std::set<int> s;
    for (int t = 0; t <= SELLIST::kMaxTestNo; ++t) {
        if (SELLIST::RoutedProcedureName(role, t) == procedure) s.insert(t);
    }
    return s;
}

TEST_F(RoutingTable, SingleRoutesOfTheDesign) {
    struct Case {
        Role role;
        int test;
        const char* procedure;
    };
    const Case cases[] = {
        {Role::Setup, 6, "TESTANOVARANDBLOCK.Setup"},
        {Role::CheckInput, 46, "TESTMOOD.CheckInput"},
        {Role::CheckInput, 49, "TESTMOOD.CheckInput"},
        {Role::SetBounds, 51, "TESTSTUMAX.SetBounds"},
        {Role::SetParList, 47, "TESTANSARI.SetParList"},
        {Role::Evaluate, 46, ""},
        {Role::Setup, 0, "TESTSTUD.Setup"},
        {Role::ParFromTable, 0, ""},
        {Role::UpdateOptions, 1, ""},
        {Role::UpdateOptions, 0, "TESTSTUD.UpdateOptions"},
        {Role::Setup, 15, "TESTHOTELLING1.SetupTwoGroups"},
        {Role::Setup, 14, "TESTHOTELLING1.Setup"},
        {Role::SetParList, 16, "TESTMANOVAREPMEAS1W.SetParList"},
        {Role::Setup, 42, "TESTMW.SetupOrdered"},
        {Role::TableValue, 42, "TESTMW.TableValueOrdered"},
        {Role::CheckTable, 42, "TESTCHI2INDEP.CheckTable"},
        {Role::UpdateOptions, 27, "TESTLIFETABLEWEIB.UpdateOptions(1)"},
        {Role::UpdateOptions, 28, "TESTLIFETABLEWEIB.UpdateOptions(0)"},
        {Role::UpdateOptions, 29, "TESTLIFETABLEWEIB.UpdateOptions(0)"},
        {Role::ParFromTable, 31, "TESTLOGRANK.ParFromTable(1)"},
        {Role::ParFromTable, 124, "GroupSeq.ParFromTable"},
        {Role::Setup, 30, "TESTLIFETABLEPWEXP.Setup"},
        {Role::Evaluate, 183, ""},
        {Role::Evaluate, 377, ""},
        {Role::Setup, 377, "TESTMULTCOMP.Setup"},
        {Role::SetBounds, 110, ""},
        {Role::Setup, 5, ""},
        {Role::Setup, 108, "TESTKOLSMI.SetupDiscrete"},
        {Role::SimStatistic, 33, "TESTLOGRANK.SimStatisticLogrank"},
        {Role::SimStatistic, 87, "TESTLOGRANK.SimStatisticGehanWilcoxon"},
        {Role::SimStatistic, 93, "TESTLOGRANK.SimStatisticCoxMantel"},
        {Role::SimStatistic, 99, "TESTLOGRANK.SimStatisticCoxF"},
        {Role::SimStatistic, 100, "TESTLOGRANK.SimStatisticPetoPeto"},
        {Role::SimStatistic, 204, ""},
        {Role::SimStatistic, 205, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SELLIST::RoutedProcedureName(c.role, c.test), c.procedure)
            << SELLIST::RoleName(c.role) << " of test " << c.test;
    }
}

// Which tests each procedure serves, as the modules' own descriptions state it (independent of
// the routing rows): the routes must reach each procedure from exactly those tests.
TEST_F(RoutingTable, EachProcedureServesTheTestsItsModuleNames) {
    struct Case {
        Role role;
        const char* procedure;
        std::set<int> tests;
    };
    const Case cases[] = {
        {Role::Setup, "TESTANOVARANDBLOCK.Setup", Tests({{6, 6}, {10, 10}})},
        {Role::CheckInput, "TESTCA.CheckInput",
         Tests({{24, 24}, {51, 52}, {58, 59}, {63, 63}, {105, 105}, {110, 110}})},
        {Role::SetBounds, "TESTSTUMAX.SetBounds", Tests({{51, 51}, {105, 105}})},
        {Role::CheckTable, "TESTWSIGN.CheckTable",
         Tests({{41, 41}, {44, 44}, {51, 52}, {71, 72}, {112, 112}})},
        {Role::CheckTable, "TESTCHI2INDEP.CheckTable",
         Tests({{42, 42}, {105, 105}, {110, 110}, {119, 119}})},
        {Role::UpdateOptions, "TESTANOV.UpdateOptions",
         Tests({{2, 2}, {6, 8}, {10, 10}, {130, 130}})},
        {Role::UpdateOptions, "TESTANOV2W.UpdateOptions", Tests({{3, 3}, {11, 11}})},
        {Role::UpdateOptions, "TESTANOVA3W.UpdateOptions", Tests({{4, 4}, {15, 15}})},
        {Role::UpdateOptions, "TESTANOVAREPMEAS1W.UpdateOptions",
         Tests({{12, 12}, {14, 14}, {16, 16}})},
        {Role::UpdateOptions, "TESTSTUD.UpdateOptions", Tests({{0, 0}, {74, 75}, {81, 82}})},
        {Role::Setup, "TESTSAVAGE.Setup", Tests({{46, 50}})},
        {Role::SetParList, "TESTANSARI.SetParList", Tests({{46, 49}})},
        {Role::CheckInput, "TESTMOOD.CheckInput", Tests({{46, 49}})},
        {Role::CheckInput, "TESTLOGRANK.CheckInput",
         Tests({{31, 31},
                {37, 37},
                {85, 85},
                {90, 90},
                {95, 95},
                {100, 100},
                {127, 127},
                {202, 205},
                {331, 331}})},
        {Role::Evaluate, "TESTLOGRANK.Evaluate",
         Tests({{31, 31}, {37, 37}, {127, 127}, {202, 205}, {331, 331}})},
        {Role::SetBounds, "TESTLOGRANK.SetBounds",
         Tests({{31, 31},
                {37, 37},
                {85, 85},
                {90, 90},
                {95, 95},
                {100, 100},
                {127, 127},
                {202, 205},
                {331, 331}})},
        {Role::UpdateOptions, "TESTLOGRANK.UpdateOptions",
         Tests({{31, 31},
                {37, 37},
                {77, 77},
                {84, 85},
                {90, 90},
                {95, 95},
                {100, 100},
                {127, 127},
                {180, 187},
                {202, 205},
                {331, 331}})},
        // Test 37 reads the accrual table of 31 and 202, so it also takes their table procedures.
        {Role::TableValue, "TESTLOGRANK.TableValue",
         Tests({{31, 31}, {37, 37}, {77, 77}, {84, 84}, {202, 205}, {331, 331}})},
        {Role::CheckTable, "TESTLOGRANK.CheckTable",
         Tests({{31, 31}, {37, 37}, {77, 77}, {84, 84}, {202, 205}, {331, 331}})},
        {Role::UpdateOptions, "TESTLOGRANKPWEXP.UpdateOptions",
         Tests({{30, 30}, {35, 35}, {89, 89}, {94, 94}, {99, 99}, {104, 104}})},
        {Role::Evaluate, "TESTLOGRANKPWEXP.Evaluate", Tests({{35, 35}})},
        {Role::ParFromTable, "TESTLOGRANKPWEXP.ParFromTable",
         Tests({{35, 35}, {89, 89}, {94, 94}, {99, 99}, {104, 104}})},
        {Role::UpdateOptions, "TESTLOGRANKWEIB.UpdateOptions",
         Tests({{32, 34}, {86, 88}, {91, 93}, {96, 98}, {101, 103}})},
        {Role::Evaluate, "TESTLOGRANKWEIB.Evaluate", Tests({{32, 34}})},
        {Role::Evaluate, "TESTLOGRANKSTRAT.Evaluate", Tests({{179, 182}})},
        {Role::Evaluate, "TESTMULTCOMP.Evaluate", Tests({{135, 145}})},
        {Role::CheckTable, "TESTMULTCOMP.CheckTable", Tests({{135, 145}, {377, 377}})},
        {Role::ParFromTable, "TESTMULTCOMP.ParFromTable", Tests({{138, 145}, {377, 377}})},
        {Role::ParFromTable, "TESTMULTCOMP.ParFromTableCI", Tests({{135, 136}})},
        {Role::TableValue, "TESTMULTCOMP.TableValue", Tests({{138, 145}, {377, 377}})},
        {Role::UpdateOptions, "TESTMULTCOMP.UpdateOptions", Tests({{142, 145}, {377, 377}})},
        {Role::Setup, "TESTEQUIV.Setup", Tests({{74, 77}, {79, 79}, {81, 84}, {121, 122}})},
        {Role::CheckInput, "TESTNOR.CheckInput", Tests({{124, 124}})},
        {Role::CheckInput, "TESTBIN.CheckInput", Tests({{126, 126}})},
        {Role::Setup, "PARBIN.Setup", Tests({{126, 126}})},
        {Role::Evaluate, "GROUPSEQCP.Evaluate", Tests({{400, 405}})},
        {Role::CheckTable, "GroupSeq.CheckTable", Tests({{124, 124}, {126, 127}})},
        {Role::Setup, "TESTCHI2GOF.SetupDiscrete", Tests({{25, 25}, {106, 106}})},
        {Role::Setup, "TESTCHI2GOF.SetupContinuous", Tests({{107, 107}})},
        {Role::UpdateOptions, "TESTCOX.UpdateOptions", Tests({{38, 39}})},
        {Role::UpdateOptions, "XOVER.UpdateOptions", Tests({{71, 72}})},
        {Role::CheckInput, "TESTHOTELLING1.CheckInput", Tests({{14, 15}})},
        {Role::Evaluate, "TESTLIFETABLEWEIB.Evaluate", Tests({{27, 29}})},
        {Role::CheckInput, "TESTEQUIV.CheckInput",
         Tests({{74, 77}, {79, 79}, {81, 84}, {121, 122}})},
        {Role::CheckInput, "TESTKRUSKAL.CheckInput", Tests({{44, 44}})},
        {Role::CheckInput, "TESTJONCKTERP.CheckInput", Tests({{112, 112}})},
        {Role::Evaluate, "TESTPOREGR.Evaluate", Tests({{58, 59}})},
        {Role::Evaluate, "TESTCOHEN.Evaluate", Tests({{118, 119}})},
        {Role::ParFromTable, "TESTCOHEN.ParFromTable", Tests({{119, 119}})},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TestsReaching(c.role, c.procedure), c.tests) << c.procedure;
    }
}

TEST_F(RoutingTable, EveryProcedureIsNamedByItsModuleAndRole) {
    for (const auto& name : SELLIST::RoutedProcedureNames()) {
        const auto dot = name.find('.');
        ASSERT_NE(dot, std::string::npos) << name;
        const std::string procedure = name.substr(dot + 1);
        bool startsWithRole = false;
        for (int r = 0; r < SELLIST::kRoleCount; ++r) {
            const auto role = std::string(SELLIST::RoleName(static_cast<Role>(r)));
            if (procedure.rfind(role, 0) == 0) startsWithRole = true;
        }
        EXPECT_TRUE(startsWithRole) << name;
    }
}

TEST_F(RoutingTable, DistributionProblemsRouteByKindVariantAndSamples) {
    struct Case {
        Role role;
        int distr, kind, variant, samples;
        const char* procedure;
    };
    const Case cases[] = {
        {Role::Setup, 0, 2, 0, 1, "PARNORM.Setup"},
        {Role::Evaluate, 6, 0, 1, 1, "ParPoisson.Evaluate"},
        {Role::CheckInput, 0, 0, 0, 1, "TESTNOR.CheckInput"},
        {Role::CheckInput, 0, 0, 1, 1, "TESTNOR.CheckInput"},
        {Role::CheckInput, 0, 0, 2, 1, "TESTS2.CheckInput"},
        {Role::CheckInput, 0, 0, 3, 1, "TESTS2.CheckInput"},
        {Role::CheckInput, 0, 0, 4, 1, ""},
        {Role::CheckInput, 0, 1, 4, 1, "PARNORM.CheckInput"},
        {Role::CheckInput, 0, 3, 0, 1, ""},
        {Role::CheckInput, 1, 0, 1, 2, "TESTSTUD.CheckInput"},
        {Role::CheckInput, 1, 2, 1, 2, "PARLNORM.CheckInput"},
        {Role::CheckInput, 6, 0, 0, 1, "ParPoisson.CheckInputTest"},
        {Role::CheckInput, 6, 1, 0, 1, "ParPoisson.CheckInput"},
        {Role::CheckInput, 10, 2, 3, 1, "PARNOR2.CheckInput"},
        {Role::CheckInput, 3, 0, 0, 1, ""},
        {Role::UpdateOptions, 0, 0, 1, 2, "TESTSTUD.UpdateOptions"},
        {Role::UpdateOptions, 0, 0, 1, 1, ""},
        {Role::UpdateOptions, 0, 1, 1, 2, ""},
        {Role::UpdateOptions, 0, 0, 0, 2, ""},
        {Role::UpdateOptions, 4, 2, 1, 1, "TESTBIN.UpdateOptions"},
        {Role::UpdateOptions, 5, 0, 0, 2, ""},
        {Role::ParFromTable, 0, 0, 0, 1, ""},
        {Role::TableValue, 4, 0, 0, 1, ""},
        {Role::CheckTable, 6, 0, 0, 1, ""},
        {Role::Setup, 7, 0, 0, 1, ""},
        {Role::Setup, 11, 0, 0, 1, ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SELLIST::RoutedDistrProcedureName(c.role, c.distr, c.kind, c.variant, c.samples),
                  c.procedure)
            << SELLIST::RoleName(c.role) << " of problem " << c.distr << ", kind " << c.kind
            << ", variant " << c.variant << ", samples " << c.samples;
    }
}

}  // namespace
