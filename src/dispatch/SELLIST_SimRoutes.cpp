// The designed routing of the simulation dispatchers: one row per test number or group of test
// numbers (or per Distribution Parameters problem) with the calls of each step, written as the
// designed tables write them (notation in SELLIST_SimRoutes.h). Rows of test numbers that no menu
// produces stay; they are never reached.

#include "dispatch/SELLIST_SimRoutes.h"

namespace SELLIST::simroutes {

namespace {
// The calls shared by several rows.
#define STUD_DRAW "TESTSTUD.SimDraw(d1, d2, SimValueH1, SimSpread1, SimSpread2, S1, S2, S3, S4)"
#define STUD_TEST \
    "TESTSTUD.SimTest(N1, N2, S1, S2, S3, S4, SimValueH0, SimTestValue1, SimTestValue2, p)"
#define BIN_DRAW "TESTBIN.SimDraw(d1, d2, SimB1H1, SimB2H1, S1, S2)"
#define BIN_TEST \
    "TESTBIN.SimTest(N1, N2, S1, S2, SimB1H0, SimB2H0, SimTestValue3, SimTestValue4, p)"
#define H0_B "SimB1H1 = SimB1H0, SimB2H1 = SimB2H0"
#define SCALE_DRAW_ARGS "(d1, d2, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)"
#define REGR_SUMS "S1, S2, S6, S7, S8, S3, S4, S9, S10, S11"
#define STRAT_SURV                                                                       \
    "RANDDIST.SimStratSurvivalData(SimSurvSize1, SimSurvSize2, SimSurv1H1, SimSurv2H1, " \
    "SurvRatio, "                                                                        \
    "SimLoss1, SimLoss2, SimAccrualTime, SimAccrualShape, trial)"
#define PW_SURV                                                                                    \
    "RANDDIST.SimSurvivalData(SimSurvSize1, SimSurvSize2, SimPwIntervals, SimListH0, SimList1H1, " \
    "SimList2H1, h, SimListA, SimListB, SimAccrualTime, SimAccrualShape, trial)"
#define H0_SURV "SimSurv1H1 = SimSurv1H0, SimSurv2H1 = SimSurv2H0"
#define TWO_SAMPLE_MODES                                                                           \
    "mode 0: TESTLOGRANK.SimTestTwoSample(SimSurvSize1, SimSurvSize2, T, trial, S1); "             \
    "mode 1 2: TESTLOGRANK.SimTestDrawGroup(e, T, SimSurv1H1, SimSurv2H1, SurvRatio, EventTimes, " \
    "GroupLabels, SimCallNo); mode 1 2: RoundedTime(); "                                           \
    "mode 1 2: TESTLOGRANK.SimTestTwoSample(c, SimSurvSize2, T, trial, S1)"
#define SIX_NORMAL "SimValueH0, SimValueH1, SimTestValue1, SimTestValue2, SimSpread1, SimSpread2"
#define SURV_TEN                                                                             \
    "SimSurvSize1, SimSurvSize2, SimSurv1H0, SimSurv2H0, SimSurv1H1, SimSurv2H1, SimLoss1, " \
    "SimLoss2, SimAccrualTime, SimAccrualShape"
#define PW_PARAMS                                                                            \
    "(SimSurvSize1, SimSurvSize2, SimPwIntervals, SimListH0, SimList1H1, SimList2H1, zero, " \
    "SimListA, SimListB, SimAccrualTime, SimAccrualShape)"
#define KS_PARAMS                                                                           \
    "(SimValueH0, SimSpread1, SimValueH1, SimSpread2, SimFamily1, SimFamily2, SimTableH0, " \
    "SimTableH1)"
}  // namespace

// clang-format off
const ReplicateRow kReplicateRows[] = {
    // Tests of means
    {"0, 1, 74, 81, 75, 82", "", STUD_DRAW, STUD_TEST, "SimValueH1 = SimValueH0"},
    {"78, 79", "",
     "TESTBIOEQ.SimDraw(d1, d2, SimValueH1, SimSpread1, SimSpread1, S1, S2, S3, S4)",
     "TESTBIOEQ.SimTest(N1, N2, S1, S2, S3, S4, SimValueH0, SimTestValue1, SimTestValue2, p)",
     "SimValueH1 = SimValueH0"},
    {"2, 130", "GroupsOf(SimTableH1, GroupCount, GroupSums)",
     "TESTANOV.SimDraw(d1, d2, SimTableH1, SimSpread2, GroupSums, S3)",
     "TESTANOV.SimTest(N1, N2, GroupSums, S3, SimTableH1, SimTestValue1, SimTestValue2, p)",
     "SimTableH1 = SimTableH0, SimSpread2 = SimSpread1"},
    // Proportions and categorical data
    // Fisher's p-value is exact at every size a stage may have.
    {"19", "", BIN_DRAW, "TESTFISHER.SimTest(N1, N2, S1, S2, p)", H0_B},
    {"21", "", BIN_DRAW, "TESTCHI2.SimTest(N1, N2, S1, S2, SimB1H0, SimB2H0, p)", H0_B},
    {"76, 83", "", BIN_DRAW, BIN_TEST, H0_B},
    // The sign test judges its counts by its own boxes, not by the binomial test's.
    {"52", "", BIN_DRAW,
     "TESTSIGN.SimTest(N1, N2, S1, S2, SimB1H0, SimB2H0, SimTestValue3, SimTestValue4, p)", H0_B},
    {"20, 117", "", "TESTMCN.SimDraw(d1, SimCellsH1, PairCounts)",
     "TESTMCN.SimTest(PairCounts, SimCellsH0, SimTestValue3, SimTestValue4, p)",
     "SimCellsH1 = SimCellsH0"},
    {"120", "", "TESTMCN.SimDraw(d1, SimCellsH1, PairCounts)",
     "TESTMCN.SimTestPaired(PairCounts, SimCellsH0, SimTestValue3, SimTestValue4, p)",
     "SimCellsH1 = SimCellsH0"},
    {"105", "PairCountsOf(SimCellsH0, PairCounts)",
     "TESTSTUMAX.SimDraw(d1, SimCellsH1, PairCounts)",
     "TESTSTUMAX.SimTest(PairCounts, SimCellsH0, SimTestValue3, SimTestValue4, p)",
     "SimCellsH1 = SimCellsH0"},
    {"23", "", "",
     "TESTMH.SimTest(d1, SimList1H1, SimList2H1, Statistic, SimCallNo); "
     "TESTLIFETABLE.SimTestPValue(Statistic, p)",
     "all: SimList1H1 = SimListH0, SimList2H1 = SimListH0"},
    {"24", "", "",
     "TESTCA.SimTest(d1, SimList1H1, Statistic, SimCallNo); "
     "TESTLIFETABLE.SimTestPValue(Statistic, p)",
     "all: SimList1H1 = SimListH0"},
    {"25, 106, 107", "CountsOf(SimTableH0, SimCounts)",
     "TESTCHI2GOF.SimDraw(d1, SimCounts, SimTableH1)",
     "TESTCHI2GOF.SimTest(N1, SimCounts, SimTableH0, p)", "SimTableH1 = SimTableH0"},
    {"108", "CountsOf(SimTableH0, SimCounts)",
     "TESTKOLSMI.SimDrawDiscrete(d1, SimCounts, SimTableH1, SimValueH1, SimSpread2, SimFamily2)",
     "TESTKOLSMI.SimTestDiscrete(N1, SimCounts, SimTableH0, p)",
     "SimTableH1 = SimTableH0, SimValueH1 = SimValueH0, SimSpread2 = SimSpread1, "
     "SimFamily2 = SimFamily1"},
    {"109", "NewCountedSample(Sample1, ValueCount)",
     "TESTKOLSMI.SimDrawContinuous(d1, Sample1, ValueCount, SimValueH0 by value, "
     "SimSpread1 by value, SimValueH1, SimSpread2, SimFamily2, Statistic)",
     "TESTKOLSMI.SimTestContinuous(N1, Statistic, p)",
     "SimValueH1 = SimValueH0, SimSpread2 = SimSpread1, SimFamily2 = SimFamily1"},
    {"111", "NewCountedSamples(Sample1, Sample2, ValueCount)",
     "TESTKOLSMITWO.SimDraw(d1, d2, SimValueH0, SimSpread1, SimValueH1, SimSpread2, SimFamily1, "
     "SimFamily2, Sample1, Sample2, ValueCount, Statistic)",
     "TESTKOLSMITWO.SimTest(N1, N2, Statistic, p)",
     "SimValueH1 = SimValueH0, SimSpread2 = SimSpread1, SimFamily2 = SimFamily1"},
    // Each sample of the runs test is drawn from its own distribution's family.
    {"113", "NewCountedSamples(Sample1, Sample2, ValueCount)",
     "TESTWALDWOLF.SimDraw(d1, d2, SimValueH0, SimSpread1, SimValueH1, SimSpread2, SimFamily1, "
     "SimFamily2, Sample1, Sample2, ValueCount, Statistic)",
     "TESTWALDWOLF.SimTest(N1, N2, Statistic, p)",
     "SimValueH1 = SimValueH0, SimSpread2 = SimSpread1, SimFamily2 = SimFamily1"},
    // Nonparametric and correlation tests
    {"41", "NewSamples(Sample1, Sample2)",
     "shift = Difference(SimValueH1, SimValueH0); "
     "TESTMW.SimDraw(d1, d2, shift, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)",
     "TESTSIEGEL.SimTest(N1, N2, Statistic, p)", "SimValueH1 = SimValueH0"},
    {"42", "CategoryCountsOf(SimTableH0, CategoryCounts1, CategoryCounts2)",
     "TESTMW.SimDrawOrdered(d1, d2, SimTableH0, SimTableH1, CategoryCounts1, CategoryCounts2, "
     "Statistic)",
     "TESTMW.SimTest(N1, N2, Statistic, p)", "SimTableH1 = SimTableH0"},
    {"43", "NewSamples(Sample1, Sample2)",
     "shift = Difference(SimValueH1, SimValueH0); "
     "TESTNORMSCORE.SimDraw(d1, d2, shift, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)",
     "TESTNORMSCORE.SimTest(N1, N2, Statistic, p, SimCallNo)", "shift = SimValueH0"},
    {"44", "NewSamples(Sample1, Sample2)",
     "TESTKRUSKAL.SimDraw(d1, d2, SimTableH1, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)",
     "TESTKRUSKAL.SimTest(N1, N2, Statistic, p)", "SimTableH1 = SimTableH0"},
    {"112", "NewSamples(Sample1, Sample2)",
     "TESTJONCKTERP.SimDraw(d1, d2, SimTableH1, SimSpread1, SimSpread2, Sample1, Sample2, "
     "Statistic)",
     "TESTJONCKTERP.SimTest(N1, N2, Statistic, p)", "SimTableH1 = SimTableH0"},
    {"45", "NewSamples(Sample1, Sample2)", "TESTSIEGEL.SimDraw" SCALE_DRAW_ARGS,
     "TESTSIEGEL.SimTest(N1, N2, Statistic, p)", "SimSpread2 = SimSpread1"},
    {"46", "NewSamples(Sample1, Sample2)", "TESTANSARI.SimDraw" SCALE_DRAW_ARGS,
     "TESTANSARI.SimTest(N1, N2, Statistic, p)", "SimSpread2 = SimSpread1"},
    {"47", "NewSamples(Sample1, Sample2)", "TESTKLOTZ.SimDraw" SCALE_DRAW_ARGS,
     "TESTKLOTZ.SimTest(N1, N2, Statistic, p, SimCallNo)", "SimSpread2 = SimSpread1"},
    {"48", "NewSamples(Sample1, Sample2)", "TESTMOOD.SimDraw" SCALE_DRAW_ARGS,
     "TESTMOOD.SimTest(N1, N2, Statistic, p, SimCallNo)", "SimSpread2 = SimSpread1"},
    {"49", "NewSamples(Sample1, Sample2)",
     "TESTCONOVER.SimDraw(d1, d2, SimSpread1, SimSpread2, Sample1, Sample2, Statistic, S2, S4)",
     "TESTCONOVER.SimTest(N1, N2, Statistic, p, SimCallNo)", "SimSpread2 = SimSpread1"},
    {"50", "NewSamples(Sample1, Sample2)",
     "TESTSAVAGE.SimDraw(d1, d2, SimValueH1, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)",
     "TESTSAVAGE.SimTest(N1, N2, Statistic, p, SimCallNo)",
     "SimValueH1 = zero, SimSpread2 = SimSpread1"},
    {"51", "NewSamples(Sample1, Sample2)",
     "shift = Difference(SimValueH1, SimValueH0); "
     "TESTWSIGN.SimDraw(d1, shift, SimSpread1, Sample1, Sample2, Statistic)",
     "TESTWSIGN.SimTest(m, Statistic, p)", "SimValueH1 = SimValueH0"},
    {"54", "", "TESTREGR.SimDraw(d1, d2, SimB1H1, SimB2H1, " REGR_SUMS ")",
     "TESTREGR.SimTest(N1, N2, " REGR_SUMS ", SimA1H0, SimA2H0, SimA1H1, SimA2H1, SimTestValue3, "
     "SimTestValue4, p)",
     H0_B},
    {"61", "", "TESTCORREL.SimDraw(d1, d2, SimB1H1, SimB2H1, " REGR_SUMS ")",
     "TESTCORREL.SimTest(N1, N2, " REGR_SUMS ", SimB1H0, SimB2H0, SimTestValue3, SimTestValue4, p)",
     H0_B},
    {"62", "NewSamples(Sample1, Sample2)",
     "TESTSPEAR.SimDraw(d1, SimValueH1, Sample1, Sample2, Statistic)",
     "TESTSPEAR.SimTest(m, SimValueH0, SimTestValue1, SimTestValue2, Statistic, p)",
     "SimValueH1 = SimValueH0"},
    {"63", "NewSamples(Sample1, Sample2)",
     "TESTKENDALL.SimDraw(d1, SimValueH1, Sample1, Sample2, Statistic)",
     "TESTKENDALL.SimTest(m, Statistic, p)", "SimValueH1 = zero"},
    // Multiple comparisons
    {"138-141", "GroupsOf(SimTableH1, GroupCount, GroupSums)",
     "TESTMULTCOMP.SimDraw(d1, d2, SimTableH1, SimSpread2, GroupSums, S3)",
     "TESTMULTCOMP.SimTest(N1, N2, GroupSums, S3, SimTableH1, p, h, SimCallNo, StopFlag)", ""},
    {"142-145", "MvnOf(SimTableH1, GroupCount, MvnMeans, MvnWork)",
     "TESTMULTCOMP.SimDrawMvn(d1, SimTableH1, MvnMeans, MvnWork)",
     "TESTMULTCOMP.SimTestProcedure(N1, N2, MvnMeans, MvnWork, SimTableH1, p, h, SimCallNo, "
     "StopFlag)",
     ""},
    {"377", "GroupCount = Columns(SimTableH1)",
     "FriedmanNullTable(h, GroupCount, SimTableH0); "
     "FriedmanStatistic = TESTMULTCOMP.SimDrawFriedman(d1, SimTableH1)",
     "TESTMULTCOMP.SimTestFriedman(GroupCount, FriedmanStatistic, p)",
     "draw: SimTableH1 = SimTableH0"},
    // Survival tests: the set-up at the first analysis, the statistic of every analysis, its p.
    {"26",
     "NewTrial(trial); SurvRatio = Quotient(SimSurv2H0, SimSurv1H0); " STRAT_SURV,
     "TESTLIFETABLE.SimTest(SimSurvSize1, SimSurvSize2, T, SimIntervalCount, trial, S1)",
     "TESTLIFETABLE.SimTestPValue(S1, p)", H0_SURV},
    {"27, 28, 29",
     "NewTrial(trial); SurvRatio = Quotient(SimSurv2H0, SimSurv1H0); " STRAT_SURV,
     "TESTLIFETABLEWEIB.SimTest(SimSurvSize1, SimSurvSize2, T, SimIntervalCount, trial, S1)",
     "TESTLIFETABLE.SimTestPValue(S1, p)", H0_SURV},
    {"30", "NewTrial(trial); " PW_SURV,
     "TESTLIFETABLEPWEXP.SimTest(SimSurvSize1, SimSurvSize2, T, trial, S1)",
     "TESTLIFETABLE.SimTestPValue(S1, p)", H0_SURV},
    {"31, 37, 77, 84, 127, 202, 203, 204, 205",
     "mode 0: NewTrial(trial); mode 0: SurvRatio = Value(one); mode 0: " STRAT_SURV,
     "mode 0: TESTLOGRANK.SimTestMle(SimSurvSize1, SimSurvSize2, T, trial, S1, S2); "
     "mode not 0: TESTLOGRANK.SimTestDrawEventCounts(e, SimSurv1H1, SimSurv2H1); "
     "mode not 0: Period(); mode not 0: TESTLOGRANK.SimTestAddEventCounts(e, S1, S2)",
     "mode 0: TESTLOGRANK.SimTestPValueNormal(S1, S2, SimValueH0, SimTestValue1, SimTestValue2, p); "
     "mode not 0: TESTLOGRANK.SimTestPValueMle(S1, S2, SimValueH0, SimTestValue1, SimTestValue2, p)",
     H0_SURV},
    {"32, 33, 34, 85-88, 90-93, 100-103, 331",
     "NewTrial(trial); SurvRatio = Quotient(SimSurv2H0, SimSurv1H0); mode 0: " STRAT_SURV,
     TWO_SAMPLE_MODES, "TESTLIFETABLE.SimTestPValue(S1, p)", H0_SURV},
    {"95, 96, 97, 98",
     "NewTrial(trial); SurvRatio = Quotient(SimSurv2H0, SimSurv1H0); mode 0: " STRAT_SURV,
     TWO_SAMPLE_MODES, "TESTLOGRANK.SimTestPValueF(S1, p)", H0_SURV},
    {"35, 89, 94, 104", "NewTrial(trial); " PW_SURV,
     "TESTLOGRANK.SimTestTwoSample(SimSurvSize1, SimSurvSize2, T, trial, S1)",
     "TESTLIFETABLE.SimTestPValue(S1, p)", H0_SURV},
    {"99", "NewTrial(trial); " PW_SURV,
     "TESTLOGRANK.SimTestTwoSample(SimSurvSize1, SimSurvSize2, T, trial, S1)",
     "TESTLOGRANK.SimTestPValueF(S1, p)", H0_SURV},
    {"179-187", "",
     "TESTLOGRANKSTRAT.SimTest(SimSurvSize1, SimCallNo, InterimTime, SimList1H1, SimList2H1, "
     "SimListE, SimListF, SimListG, SimListA, SimListB, SimListC, SimListD, SimSurvMode, "
     "SimStratKind, S1)",
     "TESTLOGRANKSTRAT.SimTestPValue(SimStratKind, S1, p)",
     "SimList1H1 = SimListH0, SimList2H1 = SimListH0"},
};
const int kReplicateRowCount = sizeof(kReplicateRows) / sizeof(kReplicateRows[0]);

const DistrReplicateRow kDistrReplicateRows[] = {
    {"0, 1", "0", "",
     "TESTNOR.SimDraw(d1, d2, SimValueH1, SimSpread1, SimSpread2, S1, S2)",
     "TESTNOR.SimTest(N1, N2, S1, S2, SimValueH0, SimTestValue1, SimTestValue2, SimSpread1, "
     "SimSpread2, p)",
     "SimValueH1 = SimValueH0"},
    {"0, 1", "1", "", STUD_DRAW, STUD_TEST, "SimValueH1 = SimValueH0"},
    {"0, 1", "2, 3", "", "TESTS2.SimDraw(d1, d2, f, SimSpread2, S1, S2, S3, S4)",
     "TESTS2.SimTest(N1, N2, SimSpread1, SimTestValue1, SimTestValue2, S1, S2, S3, S4, p)",
     "SimSpread2 = SimSpread1"},
    {"2", "0", "", "TESTEXPLOC.SimDraw(d1, d2, SimValueH1, SimSpread2, SimSpread2, Min1, Min2)",
     "TESTEXPLOC.SimTest(N1, N2, Min1, Min2, SimValueH0, SimSpread1, SimTestValue1, "
     "SimTestValue2, p)",
     "SimValueH1 = SimValueH0, SimSpread2 = SimSpread1"},
    {"2", "1, 2", "", "TESTEXPSCALE.SimDraw(d1, d2, f, SimSpread2, S1, S2, Min1, Min2)",
     "TESTEXPSCALE.SimTest(N1, N2, S1, S2, Min1, Min2, SimSpread1, SimTestValue1, SimTestValue2, p)",
     "SimSpread2 = SimSpread1"},
    {"4", "*", "", BIN_DRAW, BIN_TEST, H0_B},
    {"5, 8", "*", "",
     "Remaining(SimB1H1, SimB2H1, S1, S2, RemainingPop1, RemainingPop2, RemainingProp1, "
     "RemainingProp2); "
     "TESTHYPER.SimDraw(RemainingPop1, RemainingPop2, d1, d2, RemainingProp1, RemainingProp2, S1, "
     "S2)",
     "TESTHYPER.SimTest(SimPopSize1, SimPopSize2, N1, N2, S1, S2, SimB1H0, SimB2H0, SimTestValue3, "
     "SimTestValue4, p)",
     H0_B},
    {"6", "0", "",
     "PoissonSizes(PoissonSize1, PoissonSize2); ParPoisson.SimDraw(e1, e2, SimA1H1, SimA2H1, S1, S2)",
     "ParPoisson.SimTest(PoissonSize1, PoissonSize2, S1, S2, SimA1H0, SimA2H0, SimTestValue1, "
     "SimTestValue2, p)",
     "SimA1H1 = SimA1H0, SimA2H1 = SimA2H0"},
    {"6", "1, 2, 3", "", "ParPoisson.SimDraw(e, e, SimA1H1, SimA2H1, S1, S2)",
     "ParPoisson.SimTest(T, T, S1, S2, SimA1H0, SimA2H0, SimTestValue1, SimTestValue2, p)",
     "SimA1H1 = SimA1H0, SimA2H1 = SimA2H0"},
    {"10", "0", "",
     "TESTSTUD.SimDraw(d1, d2, SimValueH1, SimSpread1, SimSpread1, S1, S2, S3, S4)", STUD_TEST,
     "SimValueH1 = SimValueH0"},
    {"10", "1, 2", "", "PARNOR2CORREL.SimDraw(d1, m1, m2, s1, s2, SimValueH1, S1, S2, S3, S4, S5)",
     "PARNOR2CORREL.SimTest(N1, S1, S2, S3, S4, S5, SimValueH0, SimTestValue1, SimTestValue2, p)",
     "SimValueH1 = SimValueH0"},
    {"10", "3", "",
     "r = Slope(SimValueH1, SimSpread1, SimSpread2); "
     "PARNOR2CORREL.SimDraw(d1, m1, m2, SimSpread1, SimSpread2, r, S1, S2, S3, S4, S5)",
     "PARNOR2REGRESS.SimTest(N1, S1, S2, S3, S4, S5, SimValueH0, SimTestValue1, SimTestValue2, p)",
     "SimValueH1 = SimValueH0"},
};
const int kDistrReplicateRowCount = sizeof(kDistrReplicateRows) / sizeof(kDistrReplicateRows[0]);

const SimParamsRow kSimParamsRows[] = {
    {"0, 1, 74, 75, 81, 82, 125", "TESTSTUD.SimParams(" SIX_NORMAL ")"},
    {"2, 130", "TESTANOV.SimParams(SimTableH0, SimTableH1, SimTestValue1, SimTestValue2, "
               "SimSpread1, SimSpread2)"},
    {"19", "TESTFISHER.SimParams(SimB1H0, SimB2H0, SimB1H1, SimB2H1)"},
    {"21", "TESTCHI2.SimParams(SimB1H0, SimB2H0, SimB1H1, SimB2H1)"},
    {"20, 117", "TESTMCN.SimParams(SimCellsH0, SimCellsH1, SimTestValue3, SimTestValue4)"},
    {"23", "TESTMH.SimParams(SimListH0, SimList1H1, SimList2H1)"},
    {"24", "TESTCA.SimParams(SimListH0, SimList1H1)"},
    {"25, 106, 107", "TESTCHI2GOF.SimParams(SimTableH0, SimTableH1)"},
    {"26", "TESTLIFETABLE.SimParams(" SURV_TEN ", SimIntervalCount)"},
    {"27, 28, 29", "TESTLIFETABLEWEIB.SimParams(" SURV_TEN ", SimIntervalCount)"},
    {"30", "TESTLIFETABLEPWEXP.SimParams" PW_PARAMS},
    {"31, 37, 57, 77, 84, 85, 90, 95, 100, 127, 202-205, 331",
     "TESTLOGRANK.SimParams(" SURV_TEN ", SimValueH0, SimValueH1, SimTestValue1, SimTestValue2, "
     "SimSurvMode)"},
    {"32, 33, 34, 86-88, 91-93, 96-98, 101-103", "TESTLOGRANKWEIB.SimParams(" SURV_TEN ")"},
    {"35, 89, 94, 99, 104", "TESTLOGRANKPWEXP.SimParams" PW_PARAMS},
    {"179-187",
     "TESTLOGRANKSTRAT.SimParams(SimSurvSize1, SimListH0, SimList1H1, SimList2H1, SimListE, "
     "SimListF, SimListG, SimListA, SimListB, SimListC, SimListD, SimSurvMode, SimStratKind)"},
    {"41", "TESTMW.SimParams(" SIX_NORMAL ")"},
    {"42", "TESTMW.SimParamsOrdered(SimTableH0, SimTableH1)"},
    {"43", "TESTNORMSCORE.SimParams(SimValueH0, SimValueH1, SimSpread1, SimSpread2, NoOfStages, "
           "IS1, IS2)"},
    {"44", "TESTKRUSKAL.SimParams(SimTableH0, SimTableH1, SimTestValue1, SimTestValue2, "
           "SimSpread1, SimSpread2)"},
    {"112", "TESTJONCKTERP.SimParams(SimTableH0, SimTableH1, SimTestValue1, SimTestValue2, "
            "SimSpread1, SimSpread2)"},
    {"45", "TESTSIEGEL.SimParams(SimSpread1, SimSpread2)"},
    {"46", "TESTANSARI.SimParams(SimSpread1, SimSpread2)"},
    {"47", "TESTKLOTZ.SimParams(SimSpread1, SimSpread2, NoOfStages, IS1, IS2)"},
    {"48", "TESTMOOD.SimParams(SimSpread1, SimSpread2, NoOfStages, IS1, IS2)"},
    {"49", "TESTCONOVER.SimParams(SimSpread1, SimSpread2, NoOfStages, IS1, IS2)"},
    {"50", "TESTSAVAGE.SimParams(SimValueH1, SimSpread1, SimSpread2, NoOfStages, IS1, IS2)"},
    {"51", "TESTWSIGN.SimParams(" SIX_NORMAL ")"},
    {"52", "TESTSIGN.SimParams(SimB1H0, SimB1H1)"},
    {"54", "TESTREGR.SimParams(SimA1H0, SimA2H0, SimA1H1, SimA2H1, SimB1H0, SimB2H0, SimB1H1, "
           "SimB2H1, SimTestValue3, SimTestValue4)"},
    {"61", "TESTCORREL.SimParams(SimB1H0, SimB2H0, SimB1H1, SimB2H1, SimTestValue3, "
           "SimTestValue4)"},
    {"62", "TESTSPEAR.SimParams(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2)"},
    {"63", "TESTKENDALL.SimParams(SimValueH1)"},
    {"76, 83", "TESTBIN.SimParams(SimB1H0, SimB2H0, SimB1H1, SimB2H1, SimTestValue3, "
               "SimTestValue4)"},
    {"78, 79", "TESTBIOEQ.SimParams(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2, "
               "SimSpread1)"},
    {"105", "TESTSTUMAX.SimParams(SimCellsH0, SimCellsH1, SimTestValue3, SimTestValue4)"},
    {"120", "TESTPAIRBIN.SimParams(SimCellsH0, SimCellsH1, SimTestValue3, SimTestValue4)"},
    {"108, 109", "TESTKOLSMI.SimParams" KS_PARAMS},
    {"111", "TESTKOLSMITWO.SimParams" KS_PARAMS},
    {"113", "TESTWALDWOLF.SimParams" KS_PARAMS},
    {"135-141", "TESTMULTCOMP.SimParams(SimTableH1, SimSpread2, SimWidthLimit, NoOfStages, IS1, "
                "IS2)"},
    {"142-145, 377", "TESTMULTCOMP.SimParamsMvn(SimTableH0, SimTableH1, IS1, IS2)"},
};
const int kSimParamsRowCount = sizeof(kSimParamsRows) / sizeof(kSimParamsRows[0]);

const DistrSimParamsRow kDistrSimParamsRows[] = {
    {"0", false, "0", "TESTNOR.SimParams(" SIX_NORMAL ")"},
    {"0", false, "1", "TESTSTUD.SimParams(" SIX_NORMAL ")"},
    {"0", false, "2, 3", "TESTS2.SimParams(SimSpread1, SimSpread2, SimTestValue1, SimTestValue2)"},
    {"0", true, "*", "PARNORM.SimParams(SimValueH0, SimSpread1, SimSpread2, SimWidthLimit)"},
    {"1", false, "0, 1", "TESTLNORM.SimParams(" SIX_NORMAL ")"},
    {"1", true, "*", "PARLNORM.SimParams(SimValueH0, SimSpread1, SimSpread2, SimWidthLimit)"},
    {"2", false, "0", "TESTEXPLOC.SimParams(SimValueH0, SimValueH1, SimSpread1, SimSpread2, "
                      "SimTestValue1, SimTestValue2)"},
    {"2", false, "1, 2",
     "TESTEXPSCALE.SimParams(SimSpread1, SimSpread2, SimTestValue1, SimTestValue2)"},
    {"2", true, "*", "PAREXP.SimParams(SimValueH0, SimSpread1, SimWidthLimit)"},
    {"4", false, "*", "TESTBIN.SimParams(SimB1H0, SimB2H0, SimB1H1, SimB2H1, SimTestValue3, "
                      "SimTestValue4)"},
    {"4", true, "*", "PARBIN.SimParams(SimB1H0, SimB2H0, SimWidthLimit)"},
    {"5, 8", false, "*", "TESTHYPER.SimParams(SimPopSize1, SimPopSize2, SimB1H0, SimB2H0, "
                         "SimB1H1, SimB2H1, SimTestValue3, SimTestValue4)"},
    {"5, 8", true, "*",
     "PARHYPER.SimParams(SimPopSize1, SimPopSize2, SimB1H0, SimB2H0, SimWidthLimit)"},
    {"6", false, "*", "ParPoisson.SimParamsTest(SimA1H0, SimA2H0, SimA1H1, SimA2H1, "
                      "SimTestValue1, SimTestValue2)"},
    {"6", true, "*", "ParPoisson.SimParams(SimA1H0, SimA2H0, SimWidthLimit)"},
    {"10", false, "0", "PARNOR2MEAN.SimParamsTest(SimValueH0, SimValueH1, SimTestValue1, "
                       "SimTestValue2, SimSpread1)"},
    {"10", false, "1",
     "PARNOR2SD.SimParams(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2)"},
    {"10", false, "2",
     "PARNOR2CORREL.SimParamsTest(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2)"},
    {"10", false, "3", "PARNOR2REGRESS.SimParamsTest(" SIX_NORMAL ")"},
    {"10", true, "0", "PARNOR2MEAN.SimParamsEstimate(SimValueH0, SimSpread1, SimWidthLimit)"},
    {"10", true, "2", "PARNOR2CORREL.SimParamsEstimate(SimValueH0, SimWidthLimit)"},
    {"10", true, "3",
     "PARNOR2REGRESS.SimParamsEstimate(SimValueH0, SimSpread1, SimSpread2, SimWidthLimit)"},
};
const int kDistrSimParamsRowCount = sizeof(kDistrSimParamsRows) / sizeof(kDistrSimParamsRows[0]);

const EstimateRow kEstimateRows[] = {
    {"135-137", "", "", "GroupsOf(SimTableH1, GroupCount, GroupSums)",
     "TESTMULTCOMP.SimDraw(d1, d2, SimTableH1, SimSpread2, GroupSums, Sum3)",
     "TESTMULTCOMP.SimEstimate(N1, N2, GroupSums, Sum3, SimTableH1, SimSpread2, cl, Cover, "
     "Width)"},
    {"", "0", "0", "", "TESTNOR.SimDraw(d1, d2, SimValueH0, SimSpread1, SimSpread2, Sum1, Sum2)",
     "PARNORM.SimEstimate(N1, N2, Sum1, Sum2, Sum3, Sum4, SimValueH0, SimSpread1, SimSpread2, cl, "
     "Cover, Width)"},
    {"", "0", "1", "",
     "TESTSTUD.SimDraw(d1, d2, SimValueH0, SimSpread1, SimSpread1, Sum1, Sum2, Sum3, Sum4)",
     "PARNORM.SimEstimate(N1, N2, Sum1, Sum2, Sum3, Sum4, SimValueH0, SimSpread1, SimSpread2, cl, "
     "Cover, Width)"},
    {"", "0", "2, 3", "", "TESTS2.SimDraw(d1, d2, SimSpread1, one, Sum1, Sum2, Sum3, Sum4)",
     "PARNORM.SimEstimate(N1, N2, Sum1, Sum2, Sum3, Sum4, SimValueH0, SimSpread1, SimSpread2, cl, "
     "Cover, Width)"},
    {"", "1", "0", "", "TESTNOR.SimDraw(d1, d2, SimValueH0, SimSpread1, SimSpread2, Sum1, Sum2)",
     "TESTLNORM.SimEstimate(N1, N2, Sum1, Sum2, Sum3, Sum4, SimValueH0, SimSpread1, SimSpread2, "
     "cl, Cover, Width)"},
    {"", "1", "1", "",
     "TESTSTUD.SimDraw(d1, d2, SimValueH0, SimSpread1, SimSpread1, Sum1, Sum2, Sum3, Sum4)",
     "TESTLNORM.SimEstimate(N1, N2, Sum1, Sum2, Sum3, Sum4, SimValueH0, SimSpread1, SimSpread2, "
     "cl, Cover, Width)"},
    {"", "2", "0", "",
     "TESTEXPLOC.SimDraw(d1, d2, SimValueH0, SimSpread1, SimSpread1, Min1, Min2)",
     "PAREXP.SimEstimate(N1, N2, Sum1, Sum2, Min1, Min2, SimValueH0, SimSpread1, cl, Cover, "
     "Width)"},
    {"", "2", "1, 2", "",
     "TESTEXPSCALE.SimDraw(d1, d2, one, SimSpread1, Sum1, Sum2, Min1, Min2)",
     "PAREXP.SimEstimate(N1, N2, Sum1, Sum2, Min1, Min2, SimValueH0, SimSpread1, cl, Cover, "
     "Width)"},
    {"", "4", "*", "", "TESTBIN.SimDraw(d1, d2, SimB1H0, SimB2H0, Sum1, Sum2)",
     "PARBIN.SimEstimate(N1, N2, Sum1, Sum2, SimB1H0, SimB2H0, cl, Cover, Width)"},
    {"", "5, 8", "*", "",
     "Remaining(SimB1H0, SimB2H0, Sum1, Sum2, RemainingPop1, RemainingPop2, RemainingProp1, "
     "RemainingProp2); "
     "TESTHYPER.SimDraw(RemainingPop1, RemainingPop2, d1, d2, RemainingProp1, RemainingProp2, "
     "Sum1, Sum2)",
     "PARHYPER.SimEstimate(SimPopSize1, SimPopSize2, N1, N2, Sum1, Sum2, SimB1H0, SimB2H0, cl, "
     "Cover, Width)"},
    {"", "6", "0", "",
     "PoissonSizes(PoissonSize1, PoissonSize2); "
     "ParPoisson.SimDraw(e1, e2, SimA1H0, SimA2H0, Sum1, Sum2)",
     "ParPoisson.SimEstimate(PoissonSize1, PoissonSize2, Sum1, Sum2, SimA1H0, SimA2H0, cl, Cover, "
     "Width)"},
    {"", "6", "1, 2, 3", "", "ParPoisson.SimDraw(dt, dt, SimA1H0, SimA2H0, Sum1, Sum2)",
     "ParPoisson.SimEstimate(T, T, Sum1, Sum2, SimA1H0, SimA2H0, cl, Cover, Width)"},
    {"", "10", "0", "",
     "TESTSTUD.SimDraw(d1, d2, SimValueH0, SimSpread1, SimSpread1, Sum1, Sum2, Sum3, Sum4)",
     "PARNOR2MEAN.SimEstimate(N1, N2, Sum1, Sum2, Sum3, Sum4, SimValueH0, SimSpread1, cl, Cover, "
     "Width)"},
    {"", "10", "2", "",
     "PARNOR2CORREL.SimDraw(d1, m1, m2, s1, s2, SimValueH0, Sum1, Sum2, Sum3, Sum4, Sum5)",
     "PARNOR2CORREL.SimEstimate(N1, Sum1, Sum2, Sum3, Sum4, Sum5, SimValueH0, cl, Cover, Width)"},
    {"", "10", "3", "",
     "rho = Slope(SimValueH0, SimSpread1, SimSpread2); "
     "PARNOR2CORREL.SimDraw(d1, m1, m2, SimSpread1, SimSpread2, rho, Sum1, Sum2, Sum3, Sum4, Sum5)",
     "PARNOR2REGRESS.SimEstimate(N1, Sum1, Sum2, Sum3, Sum4, Sum5, SimValueH0, cl, Cover, Width)"},
};
const int kEstimateRowCount = sizeof(kEstimateRows) / sizeof(kEstimateRows[0]);

// The comparison with the best (137) has one method and nothing to ask before its run.
const SimPrepareRow kSimPrepareRows[] = {
    {"41, 51, 52", Prepare::Procedure, "TESTMW.SimPrepare(mode)"},
    {"43", Prepare::Procedure, "TESTNORMSCORE.SimPrepare(mode)"},
    {"44, 112", Prepare::Procedure, "TESTJONCKTERP.SimPrepare(mode)"},
    {"45", Prepare::Procedure, "TESTSIEGEL.SimPrepare(mode)"},
    {"46, 47, 48, 49", Prepare::Procedure, "TESTMOOD.SimPrepare(mode)"},
    {"50", Prepare::Procedure, "TESTSAVAGE.SimPrepare(mode)"},
    {"107, 109", Prepare::Procedure, "TESTKOLSMI.SimPrepare(mode)"},
    {"2, 23, 24, 105, 130, 138-145, 377", Prepare::Refresh, "0"},
    {"30, 35, 89, 94, 99, 104, 135, 136, 179-187", Prepare::Refresh, "-1"},
    {"31, 203, 204, 205, 331", Prepare::ExponentialCode, ""},
};
const int kSimPrepareRowCount = sizeof(kSimPrepareRows) / sizeof(kSimPrepareRows[0]);
// clang-format on

}  // namespace SELLIST::simroutes
