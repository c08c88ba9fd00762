/*
 * Pins down which module procedure each analysis role reaches, by comparing looked-up procedure
 * names with expected ones. Ordinary tests are looked up by role and test number, distribution
 * problems by role, problem, kind, variant and number of samples. Beside the fixed rows, some
 * sweeps walk all routed names or all test numbers, to show that names are registered, well formed
 * and resolvable. Only the sweep over the menu items starts a test before it asks for a route; the
 * others pass the whole key as arguments.
 */
#include <string>
#include <vector>

#include "DispatchFixture.h"

namespace {

using SELLIST::Role;
using RoutingTable = DispatchTest;

// An empty expected name means that the role has no route for that test, which is a valid result
// and not an error. A suffix such as "(1)" is part of the route's name: tests 27 and 28 share
// TESTLIFETABLEWEIB.UpdateOptions but are told apart by "(1)" and "(0)".
TEST_F(RoutingTable, SingleRoutesOfTheDesign) {
    struct Case {
        Role role;
        int test;
        const char* procedure;
    };
    // Routes are chosen for each role separately, so one test may draw on several modules: test 42
    // takes Setup and TableValue from TESTMW but CheckTable from TESTCHI2INDEP. A change to one
    // role's route therefore says nothing about the test's other roles.
    const Case cases[] = {
        {Role::Setup, 6, "TESTANOVARANDBLOCK.Setup"},
        {Role::CheckInput, 46, "TESTMOOD.CheckInput"},
        {Role::CheckInput, 49, "TESTMOOD.CheckInput"},
        {Role::SetBounds, 51, "TESTWSIGN.SetBounds"},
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
        // Routes across families: a test that reads another's table, shares its check or bounds,
        // or takes a procedure of its own kind.
        {Role::TableValue, 37, "TESTLOGRANK.TableValue"},
        {Role::CheckTable, 37, "TESTLOGRANK.CheckTable"},
        {Role::SetBounds, 105, "TESTSTUMAX.SetBounds"},
        {Role::CheckTable, 119, "TESTCHI2INDEP.CheckTable"},
        {Role::CheckTable, 112, "TESTWSIGN.CheckTable"},
        {Role::CheckInput, 110, "TESTCA.CheckInput"},
        {Role::CheckTable, 377, "TESTMULTCOMP.CheckTable"},
        {Role::ParFromTable, 135, "TESTMULTCOMP.ParFromTableCI"},
        {Role::ParFromTable, 118, ""},
        {Role::ParFromTable, 119, "TESTCOHEN.ParFromTable"},
        {Role::Setup, 107, "TESTCHI2GOF.SetupContinuous"},
        {Role::Setup, 106, "TESTCHI2GOF.SetupDiscrete"},
        {Role::Evaluate, 400, "GROUPSEQCP.Evaluate"},
        {Role::CheckTable, 127, "GroupSeq.CheckTable"},
    };
    // EXPECT_EQ lets the loop go on after a mismatch, so one run reports every wrong row, and the
    // message identifies it.
    for (const auto& c : cases) {
        EXPECT_EQ(SELLIST::RoutedProcedureName(c.role, c.test), c.procedure)
            << SELLIST::RoleName(c.role) << " of test " << c.test;
    }
}

// Every procedure a route names is registered by its module (registration refuses a name no
// route uses and a signature other than its role's), so routes and registrations name the same
// procedures.
TEST_F(RoutingTable, EveryRoutedProcedureIsRegistered) {
    const std::vector<std::string> names = SELLIST::RoutedProcedureNames();
    // With an empty list the loop below would check nothing and still pass.
    ASSERT_FALSE(names.empty());
    for (const auto& name : names) EXPECT_TRUE(SELLIST::IsProcedureBuilt(name)) << name;
}

// Every analysis a menu item starts lists its rows, and each of its roles reaches either no
// procedure or a registered one.
TEST_F(RoutingTable, EveryMenuItemsRolesResolve) {
    int started = 0;
    for (int t = 0; t <= SELLIST::kMaxTestNo; ++t) {
        // Numbers without a menu code, such as the unused 5, are skipped and not counted.
        if (SELLIST::MenuCodesOfTest(t).empty()) continue;
        ++started;
        // ReachRole takes only a role, so the current test has to be set before the roles are
        // asked for.
        StartTest(t);
        EXPECT_FALSE(SELLIST::RoutedProcedureName(Role::SetParList, t).empty()) << t;
        for (int r = 0; r < SELLIST::kRoleCount; ++r) {
            const auto role = static_cast<Role>(r);
            EXPECT_NE(SELLIST::detail::ReachRole(role).reach, SELLIST::Reach::NotBuilt)
                << SELLIST::RoleName(role) << " of test " << t;
        }
    }
    // Guards against a sweep that skips nearly everything, for instance if MenuCodesOfTest came
    // back empty for each number.
    EXPECT_GT(started, 100);
}

TEST_F(RoutingTable, EveryProcedureIsNamedByItsModuleAndRole) {
    for (const auto& name : SELLIST::RoutedProcedureNames()) {
        const auto dot = name.find('.');
        // This must stop the test: npos + 1 wraps to 0, so substr would return the whole name and
        // the role check would run on the wrong text.
        ASSERT_NE(dot, std::string::npos) << name;
        const std::string procedure = name.substr(dot + 1);
        bool startsWithRole = false;
        for (int r = 0; r < SELLIST::kRoleCount; ++r) {
            const auto role = std::string(SELLIST::RoleName(static_cast<Role>(r)));
            // rfind with position 0 can match only at the start, so this is a prefix test. It
            // admits longer names such as "SetupOrdered" or "ParFromTable(1)", and accepts any
            // role's name, not just that of the role whose route uses the procedure.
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
    // Rows for the same problem differ in one or two keys to show which of them decide. For
    // CheckInput of problem 0 with kind 0, variants 0 and 1 give TESTNOR, 2 and 3 give TESTS2, and
    // 4 gives none, though kind 1 with variant 4 reaches PARNORM. For UpdateOptions the sample
    // count matters too: problem 0, kind 0, variant 1 has a route with two samples and none with
    // one.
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
