// The registration list: one call per landed test or estimation module. A module's Register()
// registers each of its role procedures under its designed name:
//
//     void TESTMW::Register() {
//         SELLIST::RegisterProcedure("TESTMW.Setup", &TESTMW::Setup);
//         SELLIST::RegisterProcedure("TESTMW.Evaluate", &TESTMW::Evaluate);
//         ...
//     }
//
// and gets one line below (with its header included above). The list is explicit rather than
// built from static initialisers, which a static library drops for object files nothing refers
// to.

#include "dispatch/RegisterModules.h"

#include "estimation/PARBIN.h"
#include "estimation/PAREXP.h"
#include "estimation/PARFINITE.h"
#include "estimation/PARHYPER.h"
#include "estimation/PARLNORM.h"
#include "estimation/PARNOR2.h"
#include "estimation/PARNORM.h"
#include "estimation/ParPoisson.h"
#include "estimation/TESTEXPLOC.h"
#include "estimation/TESTEXPSCALE.h"
#include "sequential/GROUPSEQCP.h"
#include "sequential/GroupSeq.h"
#include "tests/categorical/TESTCA.h"
#include "tests/categorical/TESTCHI2GOF.h"
#include "tests/categorical/TESTCHI2INDEP.h"
#include "tests/categorical/TESTCHI2RXC.h"
#include "tests/categorical/TESTCOHEN.h"
#include "tests/categorical/TESTHYPER.h"
#include "tests/categorical/TESTKAPPA.h"
#include "tests/categorical/TESTKOLSMI.h"
#include "tests/categorical/TESTKOLSMITWO.h"
#include "tests/categorical/TESTMH.h"
#include "tests/categorical/TESTSTUMAX.h"
#include "tests/correlation/TESTCORREL.h"
#include "tests/correlation/TESTCRON.h"
#include "tests/correlation/TESTKENDALL.h"
#include "tests/correlation/TESTLINSCONC.h"
#include "tests/correlation/TESTLOGISTIC.h"
#include "tests/correlation/TESTMLR.h"
#include "tests/correlation/TESTPOREGR.h"
#include "tests/correlation/TESTREGR.h"
#include "tests/correlation/TESTRELIAB.h"
#include "tests/correlation/TESTSPEAR.h"
#include "tests/means/TESTANOV.h"
#include "tests/means/TESTANOV2W.h"
#include "tests/means/TESTANOVA3W.h"
#include "tests/means/TESTANOVALATIN.h"
#include "tests/means/TESTANOVALATINREPL.h"
#include "tests/means/TESTANOVALATINREPLRAND.h"
#include "tests/means/TESTANOVARANDBLOCK.h"
#include "tests/means/TESTANOVARANDBLOCK2W.h"
#include "tests/means/TESTANOVAREPMEAS1B1W.h"
#include "tests/means/TESTANOVAREPMEAS1W.h"
#include "tests/means/TESTANOV_Simulation.h"
#include "tests/means/TESTBIOEQ.h"
#include "tests/means/TESTHOTELLING1.h"
#include "tests/means/TESTLNORM.h"
#include "tests/means/TESTMANOVAREPMEAS1B1W.h"
#include "tests/means/TESTMANOVAREPMEAS1W.h"
#include "tests/means/TESTNOR.h"
#include "tests/means/TESTNOR_Simulation.h"
#include "tests/means/TESTS2.h"
#include "tests/means/TESTSTUD.h"
#include "tests/means/TESTSTUD_Simulation.h"
#include "tests/means/XOVER.h"
#include "tests/means/XOVER2WAY.h"
#include "tests/means/XOVER2WAYLOG.h"
#include "tests/means/XOVERLOG.h"
#include "tests/multcomp/TESTMULTCOMP.h"
#include "tests/multcomp/TESTMULTCOMP_Friedman.h"
#include "tests/nonparametric/TESTANSARI.h"
#include "tests/nonparametric/TESTCONOVER.h"
#include "tests/nonparametric/TESTJONCKTERP.h"
#include "tests/nonparametric/TESTKLOTZ.h"
#include "tests/nonparametric/TESTKRUSKAL.h"
#include "tests/nonparametric/TESTMOOD.h"
#include "tests/nonparametric/TESTMW.h"
#include "tests/nonparametric/TESTNORMSCORE.h"
#include "tests/nonparametric/TESTSAVAGE.h"
#include "tests/nonparametric/TESTSIEGEL.h"
#include "tests/nonparametric/TESTSIGN.h"
#include "tests/nonparametric/TESTWALDWOLF.h"
#include "tests/nonparametric/TESTWSIGN.h"
#include "tests/proportions/SharedTrivial.h"
#include "tests/proportions/TESTBIN.h"
#include "tests/proportions/TESTCHI2.h"
#include "tests/proportions/TESTEQUIV.h"
#include "tests/proportions/TESTFISHER.h"
#include "tests/proportions/TESTMCN.h"
#include "tests/proportions/TESTPAIRBIN.h"
#include "tests/survival/TESTCOX.h"
#include "tests/survival/TESTLIFETABLE.h"
#include "tests/survival/TESTLIFETABLEPWEXP.h"
#include "tests/survival/TESTLIFETABLEWEIB.h"
#include "tests/survival/TESTLOGRANK.h"
#include "tests/survival/TESTLOGRANKNONINF.h"
#include "tests/survival/TESTLOGRANKNONPARAM.h"
#include "tests/survival/TESTLOGRANKPWEXP.h"
#include "tests/survival/TESTLOGRANKSTRAT.h"
#include "tests/survival/TESTLOGRANKWEIB.h"

namespace SELLIST {

// Works by plain sequential calls, with no condition, result or catch between them: an exception
// from one Register() leaves every module below it unregistered. A misspelt name stops the build,
// but a line left out compiles without complaint, and the module's procedures are then not entered
// by this list. The list counts modules, not test numbers: those belong to the menu table in
// SELLIST.cpp, so a new test that is to be reached from a menu needs a row there too, or
// MenuCodeToTest returns 0 for its code.
void RegisterLandedModules() {
    GroupSeq::Register();
    GROUPSEQCP::Register();
    // The ten estimation modules follow, up to TESTEXPSCALE; the TEST prefix of the last two does
    // not make them tests, as their headers lie in estimation/.
    PARNORM::Register();
    PARLNORM::Register();
    PAREXP::Register();
    PARBIN::Register();
    PARHYPER::Register();
    PARFINITE::Register();
    // Spelled in mixed case, unlike its neighbours; the qualifier has to match the namespace
    // letter for letter.
    ParPoisson::Register();
    PARNOR2::Register();
    TESTEXPLOC::Register();
    TESTEXPSCALE::Register();
    TESTBIOEQ::Register();
    TESTANOV::Register();
    // A second entry point of the same namespace, declared in a header of its own
    // (TESTANOV_Simulation.h). TESTANOV::Register() above does not stand in for it as far as this
    // list goes, so the two lines are kept or removed separately. TESTNOR and TESTSTUD are split
    // the same way.
    TESTANOV::RegisterSimulation();
    TESTANOV2W::Register();
    TESTANOVA3W::Register();
    TESTANOVALATIN::Register();
    TESTANOVALATINREPL::Register();
    TESTANOVALATINREPLRAND::Register();
    TESTANOVARANDBLOCK::Register();
    TESTANOVARANDBLOCK2W::Register();
    TESTNOR::Register();
    TESTNOR::RegisterSimulation();
    TESTS2::Register();
    TESTSTUD::Register();
    TESTSTUD::RegisterSimulation();
    TESTLNORM::Register();
    XOVER2WAY::Register();
    XOVER2WAYLOG::Register();
    // The crossover modules are not all together: XOVERLOG comes six lines further down. Search
    // the whole list for a name before adding it, since a second line would run that module's
    // Register() twice.
    XOVER::Register();
    TESTANOVAREPMEAS1W::Register();
    TESTANOVAREPMEAS1B1W::Register();
    TESTHOTELLING1::Register();
    TESTMANOVAREPMEAS1W::Register();
    TESTMANOVAREPMEAS1B1W::Register();
    XOVERLOG::Register();
    // Start of the survival modules, which run to TESTLOGRANKPWEXP. The log-rank and life-table
    // ones are interleaved.
    TESTLOGRANK::Register();
    TESTLOGRANKNONPARAM::Register();
    TESTLOGRANKNONINF::Register();
    TESTLOGRANKSTRAT::Register();
    TESTCOX::Register();
    TESTLIFETABLE::Register();
    TESTLOGRANKWEIB::Register();
    TESTLIFETABLEWEIB::Register();
    TESTLIFETABLEPWEXP::Register();
    TESTLOGRANKPWEXP::Register();
    TESTMULTCOMP::Register();
    // Friedman's test shares this module without being a multiple comparison. Menu code 320 gives
    // test 377 from an unmarked row, and MultCompKind() then clears IsMultComp and returns 11. A
    // true comparison such as code 702 gives test 140, sets IsMultComp, and has kind 140 - 135 =
    // 5.
    TESTMULTCOMP::RegisterFriedman();
    TESTCORREL::Register();
    TESTSPEAR::Register();
    TESTKENDALL::Register();
    TESTRELIAB::Register();
    TESTCRON::Register();
    TESTLINSCONC::Register();
    TESTREGR::Register();
    TESTMLR::Register();
    TESTLOGISTIC::Register();
    TESTPOREGR::Register();
    // From here to TESTEQUIV the modules of tests/proportions and tests/categorical are mixed:
    // three of the former, then the categorical ones from TESTCHI2INDEP to TESTKOLSMITWO, then the
    // remaining four of proportions.
    SharedTrivial::Register();
    TESTBIN::Register();
    TESTCHI2::Register();
    TESTCHI2INDEP::Register();
    TESTCHI2RXC::Register();
    TESTSTUMAX::Register();
    TESTMH::Register();
    TESTCA::Register();
    TESTKAPPA::Register();
    TESTCOHEN::Register();
    TESTCHI2GOF::Register();
    TESTHYPER::Register();
    TESTKOLSMI::Register();
    TESTKOLSMITWO::Register();
    TESTFISHER::Register();
    TESTMCN::Register();
    TESTPAIRBIN::Register();
    TESTEQUIV::Register();
    // The nonparametric modules close the list. A module that keeps a ModuleState needs no further
    // line for its reset, which is registered when its state() is first used.
    TESTMW::Register();
    TESTSIEGEL::Register();
    TESTWSIGN::Register();
    TESTSIGN::Register();
    TESTNORMSCORE::Register();
    TESTANSARI::Register();
    TESTKLOTZ::Register();
    TESTMOOD::Register();
    TESTCONOVER::Register();
    TESTSAVAGE::Register();
    TESTKRUSKAL::Register();
    TESTJONCKTERP::Register();
    TESTWALDWOLF::Register();
}

}  // namespace SELLIST
