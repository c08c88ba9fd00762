// The simulation routes against the designed tables: the generated case table below lists, per
// test number or Distribution Parameters problem, the calls of each step as the tables write them
// (Δ written d, the trial's four arrays as "trial"); the routes must make exactly these calls, in
// this order, besides their own built-in steps (set-ups, temporaries).

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "model/DIMGLOB.h"

namespace {

using SELLIST::SimKey;
using SELLIST::SimTable;

struct Case {
    SimTable table;
    const char* tests;  // "" for a Distribution Parameters row
    std::vector<int> kinds;
    int procedureKind;          // 0 test, 1 or 2 estimates
    std::vector<int> variants;  // empty: any
    int step;                   // 0 set-up, 1 draw, 2 test / estimate / the only call
    const char* calls;          // "; " between calls
};

const std::vector<Case>& Cases() {
    static const std::vector<Case> cases = {
        // clang-format off
        {SimTable::SimParams, "0, 1, 74, 75, 81, 82, 125", {}, 0, {}, 2,
         "TESTSTUD.SimParams(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2, SimSpread1, SimSpread2)"},
        {SimTable::SimParams, "2, 130", {}, 0, {}, 2,
         "TESTANOV.SimParams(SimTableH0, SimTableH1, SimTestValue1, SimTestValue2, SimSpread1, SimSpread2)"},
        {SimTable::SimParams, "19", {}, 0, {}, 2,
         "TESTFISHER.SimParams(SimB1H0, SimB2H0, SimB1H1, SimB2H1)"},
        {SimTable::SimParams, "21", {}, 0, {}, 2,
         "TESTCHI2.SimParams(SimB1H0, SimB2H0, SimB1H1, SimB2H1)"},
        {SimTable::SimParams, "20, 117", {}, 0, {}, 2,
         "TESTMCN.SimParams(SimCellsH0, SimCellsH1, SimTestValue3, SimTestValue4)"},
        {SimTable::SimParams, "23", {}, 0, {}, 2,
         "TESTMH.SimParams(SimListH0, SimList1H1, SimList2H1)"},
        {SimTable::SimParams, "24", {}, 0, {}, 2,
         "TESTCA.SimParams(SimListH0, SimList1H1)"},
        {SimTable::SimParams, "25, 106, 107", {}, 0, {}, 2,
         "TESTCHI2GOF.SimParams(SimTableH0, SimTableH1)"},
        {SimTable::SimParams, "26", {}, 0, {}, 2,
         "TESTLIFETABLE.SimParams(SimSurvSize1, SimSurvSize2, SimSurv1H0, SimSurv2H0, SimSurv1H1, SimSurv2H1, SimLoss1, SimLoss2, SimAccrualTime, SimAccrualShape, SimIntervalCount)"},
        {SimTable::SimParams, "27, 28, 29", {}, 0, {}, 2,
         "TESTLIFETABLEWEIB.SimParams(SimSurvSize1, SimSurvSize2, SimSurv1H0, SimSurv2H0, SimSurv1H1, SimSurv2H1, SimLoss1, SimLoss2, SimAccrualTime, SimAccrualShape, SimIntervalCount)"},
        {SimTable::SimParams, "30", {}, 0, {}, 2,
         "TESTLIFETABLEPWEXP.SimParams(SimSurvSize1, SimSurvSize2, SimPwIntervals, SimListH0, SimList1H1, SimList2H1, zero, SimListA, SimListB, SimAccrualTime, SimAccrualShape)"},
        {SimTable::SimParams, "31, 37, 57, 77, 84, 85, 90, 95, 100, 127, 202-205, 331", {}, 0, {}, 2,
         "TESTLOGRANK.SimParams(SimSurvSize1, SimSurvSize2, SimSurv1H0, SimSurv2H0, SimSurv1H1, SimSurv2H1, SimLoss1, SimLoss2, SimAccrualTime, SimAccrualShape, SimValueH0, SimValueH1, SimTestValue1, SimTestValue2, SimSurvMode)"},
        {SimTable::SimParams, "32, 33, 34, 86-88, 91-93, 96-98, 101-103", {}, 0, {}, 2,
         "TESTLOGRANKWEIB.SimParams(SimSurvSize1, SimSurvSize2, SimSurv1H0, SimSurv2H0, SimSurv1H1, SimSurv2H1, SimLoss1, SimLoss2, SimAccrualTime, SimAccrualShape)"},
        {SimTable::SimParams, "35, 89, 94, 99, 104", {}, 0, {}, 2,
         "TESTLOGRANKPWEXP.SimParams(SimSurvSize1, SimSurvSize2, SimPwIntervals, SimListH0, SimList1H1, SimList2H1, zero, SimListA, SimListB, SimAccrualTime, SimAccrualShape)"},
        {SimTable::SimParams, "179-187", {}, 0, {}, 2,
         "TESTLOGRANKSTRAT.SimParams(SimSurvSize1, SimListH0, SimList1H1, SimList2H1, SimListE, SimListF, SimListG, SimListA, SimListB, SimListC, SimListD, SimSurvMode, SimStratKind)"},
        {SimTable::SimParams, "41", {}, 0, {}, 2,
         "TESTMW.SimParams(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2, SimSpread1, SimSpread2)"},
        {SimTable::SimParams, "42", {}, 0, {}, 2,
         "TESTMW.SimParamsOrdered(SimTableH0, SimTableH1)"},
        {SimTable::SimParams, "43", {}, 0, {}, 2,
         "TESTNORMSCORE.SimParams(SimValueH0, SimValueH1, SimSpread1, SimSpread2, NoOfStages, IS1, IS2)"},
        {SimTable::SimParams, "44", {}, 0, {}, 2,
         "TESTKRUSKAL.SimParams(SimTableH0, SimTableH1, SimTestValue1, SimTestValue2, SimSpread1, SimSpread2)"},
        {SimTable::SimParams, "112", {}, 0, {}, 2,
         "TESTJONCKTERP.SimParams(SimTableH0, SimTableH1, SimTestValue1, SimTestValue2, SimSpread1, SimSpread2)"},
        {SimTable::SimParams, "45", {}, 0, {}, 2,
         "TESTSIEGEL.SimParams(SimSpread1, SimSpread2)"},
        {SimTable::SimParams, "46", {}, 0, {}, 2,
         "TESTANSARI.SimParams(SimSpread1, SimSpread2)"},
        {SimTable::SimParams, "47", {}, 0, {}, 2,
         "TESTKLOTZ.SimParams(SimSpread1, SimSpread2, NoOfStages, IS1, IS2)"},
        {SimTable::SimParams, "48", {}, 0, {}, 2,
         "TESTMOOD.SimParams(SimSpread1, SimSpread2, NoOfStages, IS1, IS2)"},
        {SimTable::SimParams, "49", {}, 0, {}, 2,
         "TESTCONOVER.SimParams(SimSpread1, SimSpread2, NoOfStages, IS1, IS2)"},
        {SimTable::SimParams, "50", {}, 0, {}, 2,
         "TESTSAVAGE.SimParams(SimValueH1, SimSpread1, SimSpread2, NoOfStages, IS1, IS2)"},
        {SimTable::SimParams, "51", {}, 0, {}, 2,
         "TESTWSIGN.SimParams(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2, SimSpread1, SimSpread2)"},
        {SimTable::SimParams, "52", {}, 0, {}, 2,
         "TESTSIGN.SimParams(SimB1H0, SimB1H1)"},
        {SimTable::SimParams, "54", {}, 0, {}, 2,
         "TESTREGR.SimParams(SimA1H0, SimA2H0, SimA1H1, SimA2H1, SimB1H0, SimB2H0, SimB1H1, SimB2H1, SimTestValue3, SimTestValue4)"},
        {SimTable::SimParams, "61", {}, 0, {}, 2,
         "TESTCORREL.SimParams(SimB1H0, SimB2H0, SimB1H1, SimB2H1, SimTestValue3, SimTestValue4)"},
        {SimTable::SimParams, "62", {}, 0, {}, 2,
         "TESTSPEAR.SimParams(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2)"},
        {SimTable::SimParams, "63", {}, 0, {}, 2,
         "TESTKENDALL.SimParams(SimValueH1)"},
        {SimTable::SimParams, "76, 83", {}, 0, {}, 2,
         "TESTBIN.SimParams(SimB1H0, SimB2H0, SimB1H1, SimB2H1, SimTestValue3, SimTestValue4)"},
        {SimTable::SimParams, "78, 79", {}, 0, {}, 2,
         "TESTBIOEQ.SimParams(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2, SimSpread1)"},
        {SimTable::SimParams, "105", {}, 0, {}, 2,
         "TESTSTUMAX.SimParams(SimCellsH0, SimCellsH1, SimTestValue3, SimTestValue4)"},
        {SimTable::SimParams, "120", {}, 0, {}, 2,
         "TESTPAIRBIN.SimParams(SimCellsH0, SimCellsH1, SimTestValue3, SimTestValue4)"},
        {SimTable::SimParams, "108, 109", {}, 0, {}, 2,
         "TESTKOLSMI.SimParams(SimValueH0, SimSpread1, SimValueH1, SimSpread2, SimFamily1, SimFamily2, SimTableH0, SimTableH1)"},
        {SimTable::SimParams, "111", {}, 0, {}, 2,
         "TESTKOLSMITWO.SimParams(SimValueH0, SimSpread1, SimValueH1, SimSpread2, SimFamily1, SimFamily2, SimTableH0, SimTableH1)"},
        {SimTable::SimParams, "113", {}, 0, {}, 2,
         "TESTWALDWOLF.SimParams(SimValueH0, SimSpread1, SimValueH1, SimSpread2, SimFamily1, SimFamily2, SimTableH0, SimTableH1)"},
        {SimTable::SimParams, "135-141", {}, 0, {}, 2,
         "TESTMULTCOMP.SimParams(SimTableH1, SimSpread2, SimWidthLimit, NoOfStages, IS1, IS2)"},
        {SimTable::SimParams, "142-145, 377", {}, 0, {}, 2,
         "TESTMULTCOMP.SimParamsMvn(SimTableH0, SimTableH1, IS1, IS2)"},
        {SimTable::SimParams, "", {0}, 0, {0}, 2,
         "TESTNOR.SimParams(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2, SimSpread1, SimSpread2)"},
        {SimTable::SimParams, "", {0}, 0, {1}, 2,
         "TESTSTUD.SimParams(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2, SimSpread1, SimSpread2)"},
        {SimTable::SimParams, "", {0}, 0, {2, 3}, 2,
         "TESTS2.SimParams(SimSpread1, SimSpread2, SimTestValue1, SimTestValue2)"},
        {SimTable::SimParams, "", {0}, 1, {}, 2,
         "PARNORM.SimParams(SimValueH0, SimSpread1, SimSpread2, SimWidthLimit)"},
        {SimTable::SimParams, "", {1}, 0, {0, 1}, 2,
         "TESTLNORM.SimParams(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2, SimSpread1, SimSpread2)"},
        {SimTable::SimParams, "", {1}, 1, {}, 2,
         "PARLNORM.SimParams(SimValueH0, SimSpread1, SimSpread2, SimWidthLimit)"},
        {SimTable::SimParams, "", {2}, 0, {0}, 2,
         "TESTEXPLOC.SimParams(SimValueH0, SimValueH1, SimSpread1, SimSpread2, SimTestValue1, SimTestValue2)"},
        {SimTable::SimParams, "", {2}, 0, {1, 2}, 2,
         "TESTEXPSCALE.SimParams(SimSpread1, SimSpread2, SimTestValue1, SimTestValue2)"},
        {SimTable::SimParams, "", {2}, 1, {}, 2,
         "PAREXP.SimParams(SimValueH0, SimSpread1, SimWidthLimit)"},
        {SimTable::SimParams, "", {4}, 0, {}, 2,
         "TESTBIN.SimParams(SimB1H0, SimB2H0, SimB1H1, SimB2H1, SimTestValue3, SimTestValue4)"},
        {SimTable::SimParams, "", {4}, 1, {}, 2,
         "PARBIN.SimParams(SimB1H0, SimB2H0, SimWidthLimit)"},
        {SimTable::SimParams, "", {5, 8}, 0, {}, 2,
         "TESTHYPER.SimParams(SimPopSize1, SimPopSize2, SimB1H0, SimB2H0, SimB1H1, SimB2H1, SimTestValue3, SimTestValue4)"},
        {SimTable::SimParams, "", {5, 8}, 1, {}, 2,
         "PARHYPER.SimParams(SimPopSize1, SimPopSize2, SimB1H0, SimB2H0, SimWidthLimit)"},
        {SimTable::SimParams, "", {6}, 0, {}, 2,
         "ParPoisson.SimParamsTest(SimA1H0, SimA2H0, SimA1H1, SimA2H1, SimTestValue1, SimTestValue2)"},
        {SimTable::SimParams, "", {6}, 1, {}, 2,
         "ParPoisson.SimParams(SimA1H0, SimA2H0, SimWidthLimit)"},
        {SimTable::SimParams, "", {10}, 0, {0}, 2,
         "PARNOR2MEAN.SimParamsTest(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2, SimSpread1)"},
        {SimTable::SimParams, "", {10}, 0, {1}, 2,
         "PARNOR2SD.SimParams(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2)"},
        {SimTable::SimParams, "", {10}, 0, {2}, 2,
         "PARNOR2CORREL.SimParamsTest(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2)"},
        {SimTable::SimParams, "", {10}, 0, {3}, 2,
         "PARNOR2REGRESS.SimParamsTest(SimValueH0, SimValueH1, SimTestValue1, SimTestValue2, SimSpread1, SimSpread2)"},
        {SimTable::SimParams, "", {10}, 1, {0}, 2,
         "PARNOR2MEAN.SimParamsEstimate(SimValueH0, SimSpread1, SimWidthLimit)"},
        {SimTable::SimParams, "", {10}, 1, {2}, 2,
         "PARNOR2CORREL.SimParamsEstimate(SimValueH0, SimWidthLimit)"},
        {SimTable::SimParams, "", {10}, 1, {3}, 2,
         "PARNOR2REGRESS.SimParamsEstimate(SimValueH0, SimSpread1, SimSpread2, SimWidthLimit)"},
        {SimTable::ReplicateTest, "0, 1, 74, 81, 75, 82", {}, 0, {}, 1,
         "TESTSTUD.SimDraw(d1, d2, SimValueH1, SimSpread1, SimSpread2, S1, S2, S3, S4)"},
        {SimTable::ReplicateTest, "0, 1, 74, 81, 75, 82", {}, 0, {}, 2,
         "TESTSTUD.SimTest(N1, N2, S1, S2, S3, S4, SimValueH0, SimTestValue1, SimTestValue2, p)"},
        {SimTable::ReplicateTest, "78, 79", {}, 0, {}, 1,
         "TESTBIOEQ.SimDraw(d1, d2, SimValueH1, SimSpread1, SimSpread1, S1, S2, S3, S4)"},
        {SimTable::ReplicateTest, "78, 79", {}, 0, {}, 2,
         "TESTBIOEQ.SimTest(N1, N2, S1, S2, S3, S4, SimValueH0, SimTestValue1, SimTestValue2, p)"},
        {SimTable::ReplicateTest, "2, 130", {}, 0, {}, 1,
         "TESTANOV.SimDraw(d1, d2, SimTableH1, SimSpread2, GroupSums, S3)"},
        {SimTable::ReplicateTest, "2, 130", {}, 0, {}, 2,
         "TESTANOV.SimTest(N1, N2, GroupSums, S3, SimTableH1, SimTestValue1, SimTestValue2, p)"},
        {SimTable::ReplicateTest, "19", {}, 0, {}, 1,
         "TESTBIN.SimDraw(d1, d2, SimB1H1, SimB2H1, S1, S2)"},
        {SimTable::ReplicateTest, "19", {}, 0, {}, 2,
         "TESTFISHER.SimTest(N1, N2, S1, S2, p)"},
        {SimTable::ReplicateTest, "21", {}, 0, {}, 1,
         "TESTBIN.SimDraw(d1, d2, SimB1H1, SimB2H1, S1, S2)"},
        {SimTable::ReplicateTest, "21", {}, 0, {}, 2,
         "TESTCHI2.SimTest(N1, N2, S1, S2, SimB1H0, SimB2H0, p)"},
        {SimTable::ReplicateTest, "52, 76, 83", {}, 0, {}, 1,
         "TESTBIN.SimDraw(d1, d2, SimB1H1, SimB2H1, S1, S2)"},
        {SimTable::ReplicateTest, "76, 83", {}, 0, {}, 2,
         "TESTBIN.SimTest(N1, N2, S1, S2, SimB1H0, SimB2H0, SimTestValue3, SimTestValue4, p)"},
        // The sign test draws as the binomial test does and judges by its own boxes.
        {SimTable::ReplicateTest, "52", {}, 0, {}, 2,
         "TESTSIGN.SimTest(N1, N2, S1, S2, SimB1H0, SimB2H0, SimTestValue3, SimTestValue4, p)"},
        {SimTable::ReplicateTest, "20, 117", {}, 0, {}, 1,
         "TESTMCN.SimDraw(d1, SimCellsH1, PairCounts)"},
        {SimTable::ReplicateTest, "20, 117", {}, 0, {}, 2,
         "TESTMCN.SimTest(PairCounts, SimCellsH0, SimTestValue3, SimTestValue4, p)"},
        {SimTable::ReplicateTest, "120", {}, 0, {}, 1,
         "TESTMCN.SimDraw(d1, SimCellsH1, PairCounts)"},
        {SimTable::ReplicateTest, "120", {}, 0, {}, 2,
         "TESTMCN.SimTestPaired(PairCounts, SimCellsH0, SimTestValue3, SimTestValue4, p)"},
        {SimTable::ReplicateTest, "105", {}, 0, {}, 1,
         "TESTSTUMAX.SimDraw(d1, SimCellsH1, PairCounts)"},
        {SimTable::ReplicateTest, "105", {}, 0, {}, 2,
         "TESTSTUMAX.SimTest(PairCounts, SimCellsH0, SimTestValue3, SimTestValue4, p)"},
        {SimTable::ReplicateTest, "23", {}, 0, {}, 1,
         ""},
        {SimTable::ReplicateTest, "23", {}, 0, {}, 2,
         "TESTMH.SimTest(d1, SimList1H1, SimList2H1, Statistic, SimCallNo); TESTLIFETABLE.SimTestPValue(Statistic, p)"},
        {SimTable::ReplicateTest, "24", {}, 0, {}, 1,
         ""},
        {SimTable::ReplicateTest, "24", {}, 0, {}, 2,
         "TESTCA.SimTest(d1, SimList1H1, Statistic, SimCallNo); TESTLIFETABLE.SimTestPValue(Statistic, p)"},
        {SimTable::ReplicateTest, "25, 106, 107", {}, 0, {}, 1,
         "TESTCHI2GOF.SimDraw(d1, SimCounts, SimTableH1)"},
        {SimTable::ReplicateTest, "25, 106, 107", {}, 0, {}, 2,
         "TESTCHI2GOF.SimTest(N1, SimCounts, SimTableH0, p)"},
        {SimTable::ReplicateTest, "108", {}, 0, {}, 1,
         "TESTKOLSMI.SimDrawDiscrete(d1, SimCounts, SimTableH1, SimValueH1, SimSpread2, SimFamily2)"},
        {SimTable::ReplicateTest, "108", {}, 0, {}, 2,
         "TESTKOLSMI.SimTestDiscrete(N1, SimCounts, SimTableH0, p)"},
        {SimTable::ReplicateTest, "109", {}, 0, {}, 1,
         "TESTKOLSMI.SimDrawContinuous(d1, Sample1, ValueCount, SimValueH0 by value, SimSpread1 by value, SimValueH1, SimSpread2, SimFamily2, Statistic)"},
        {SimTable::ReplicateTest, "109", {}, 0, {}, 2,
         "TESTKOLSMI.SimTestContinuous(N1, Statistic, p)"},
        {SimTable::ReplicateTest, "111", {}, 0, {}, 1,
         "TESTKOLSMITWO.SimDraw(d1, d2, SimValueH0, SimSpread1, SimValueH1, SimSpread2, SimFamily1, SimFamily2, Sample1, Sample2, ValueCount, Statistic)"},
        {SimTable::ReplicateTest, "111", {}, 0, {}, 2,
         "TESTKOLSMITWO.SimTest(N1, N2, Statistic, p)"},
        {SimTable::ReplicateTest, "113", {}, 0, {}, 1,
         "TESTWALDWOLF.SimDraw(d1, d2, SimValueH0, SimSpread1, SimValueH1, SimSpread2, SimFamily1, SimFamily2, Sample1, Sample2, ValueCount, Statistic)"},
        {SimTable::ReplicateTest, "113", {}, 0, {}, 2,
         "TESTWALDWOLF.SimTest(N1, N2, Statistic, p)"},
        {SimTable::ReplicateTest, "41", {}, 0, {}, 1,
         "TESTMW.SimDraw(d1, d2, shift, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)"},
        {SimTable::ReplicateTest, "41", {}, 0, {}, 2,
         "TESTSIEGEL.SimTest(N1, N2, Statistic, p)"},
        {SimTable::ReplicateTest, "42", {}, 0, {}, 1,
         "TESTMW.SimDrawOrdered(d1, d2, SimTableH0, SimTableH1, CategoryCounts1, CategoryCounts2, Statistic)"},
        {SimTable::ReplicateTest, "42", {}, 0, {}, 2,
         "TESTMW.SimTest(N1, N2, Statistic, p)"},
        {SimTable::ReplicateTest, "43", {}, 0, {}, 1,
         "TESTNORMSCORE.SimDraw(d1, d2, shift, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)"},
        {SimTable::ReplicateTest, "43", {}, 0, {}, 2,
         "TESTNORMSCORE.SimTest(N1, N2, Statistic, p, SimCallNo)"},
        {SimTable::ReplicateTest, "44", {}, 0, {}, 1,
         "TESTKRUSKAL.SimDraw(d1, d2, SimTableH1, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)"},
        {SimTable::ReplicateTest, "44", {}, 0, {}, 2,
         "TESTKRUSKAL.SimTest(N1, N2, Statistic, p)"},
        {SimTable::ReplicateTest, "112", {}, 0, {}, 1,
         "TESTJONCKTERP.SimDraw(d1, d2, SimTableH1, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)"},
        {SimTable::ReplicateTest, "112", {}, 0, {}, 2,
         "TESTJONCKTERP.SimTest(N1, N2, Statistic, p)"},
        {SimTable::ReplicateTest, "45", {}, 0, {}, 1,
         "TESTSIEGEL.SimDraw(d1, d2, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)"},
        {SimTable::ReplicateTest, "45", {}, 0, {}, 2,
         "TESTSIEGEL.SimTest(N1, N2, Statistic, p)"},
        {SimTable::ReplicateTest, "46", {}, 0, {}, 1,
         "TESTANSARI.SimDraw(d1, d2, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)"},
        {SimTable::ReplicateTest, "46", {}, 0, {}, 2,
         "TESTANSARI.SimTest(N1, N2, Statistic, p)"},
        {SimTable::ReplicateTest, "47", {}, 0, {}, 1,
         "TESTKLOTZ.SimDraw(d1, d2, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)"},
        {SimTable::ReplicateTest, "47", {}, 0, {}, 2,
         "TESTKLOTZ.SimTest(N1, N2, Statistic, p, SimCallNo)"},
        {SimTable::ReplicateTest, "48", {}, 0, {}, 1,
         "TESTMOOD.SimDraw(d1, d2, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)"},
        {SimTable::ReplicateTest, "48", {}, 0, {}, 2,
         "TESTMOOD.SimTest(N1, N2, Statistic, p, SimCallNo)"},
        {SimTable::ReplicateTest, "49", {}, 0, {}, 1,
         "TESTCONOVER.SimDraw(d1, d2, SimSpread1, SimSpread2, Sample1, Sample2, Statistic, S2, S4)"},
        {SimTable::ReplicateTest, "49", {}, 0, {}, 2,
         "TESTCONOVER.SimTest(N1, N2, Statistic, p, SimCallNo)"},
        {SimTable::ReplicateTest, "50", {}, 0, {}, 1,
         "TESTSAVAGE.SimDraw(d1, d2, SimValueH1, SimSpread1, SimSpread2, Sample1, Sample2, Statistic)"},
        {SimTable::ReplicateTest, "50", {}, 0, {}, 2,
         "TESTSAVAGE.SimTest(N1, N2, Statistic, p, SimCallNo)"},
        {SimTable::ReplicateTest, "51", {}, 0, {}, 1,
         "TESTWSIGN.SimDraw(d1, shift, SimSpread1, Sample1, Sample2, Statistic)"},
        {SimTable::ReplicateTest, "51", {}, 0, {}, 2,
         "TESTWSIGN.SimTest(m, Statistic, p)"},
        {SimTable::ReplicateTest, "54", {}, 0, {}, 1,
         "TESTREGR.SimDraw(d1, d2, SimB1H1, SimB2H1, S1, S2, S6, S7, S8, S3, S4, S9, S10, S11)"},
        {SimTable::ReplicateTest, "54", {}, 0, {}, 2,
         "TESTREGR.SimTest(N1, N2, S1, S2, S6, S7, S8, S3, S4, S9, S10, S11, SimA1H0, SimA2H0, SimA1H1, SimA2H1, SimTestValue3, SimTestValue4, p)"},
        {SimTable::ReplicateTest, "61", {}, 0, {}, 1,
         "TESTCORREL.SimDraw(d1, d2, SimB1H1, SimB2H1, S1, S2, S6, S7, S8, S3, S4, S9, S10, S11)"},
        {SimTable::ReplicateTest, "61", {}, 0, {}, 2,
         "TESTCORREL.SimTest(N1, N2, S1, S2, S6, S7, S8, S3, S4, S9, S10, S11, SimB1H0, SimB2H0, SimTestValue3, SimTestValue4, p)"},
        {SimTable::ReplicateTest, "62", {}, 0, {}, 1,
         "TESTSPEAR.SimDraw(d1, SimValueH1, Sample1, Sample2, Statistic)"},
        {SimTable::ReplicateTest, "62", {}, 0, {}, 2,
         "TESTSPEAR.SimTest(m, SimValueH0, SimTestValue1, SimTestValue2, Statistic, p)"},
        {SimTable::ReplicateTest, "63", {}, 0, {}, 1,
         "TESTKENDALL.SimDraw(d1, SimValueH1, Sample1, Sample2, Statistic)"},
        {SimTable::ReplicateTest, "63", {}, 0, {}, 2,
         "TESTKENDALL.SimTest(m, Statistic, p)"},
        {SimTable::ReplicateTest, "138-141", {}, 0, {}, 1,
         "TESTMULTCOMP.SimDraw(d1, d2, SimTableH1, SimSpread2, GroupSums, S3)"},
        {SimTable::ReplicateTest, "138-141", {}, 0, {}, 2,
         "TESTMULTCOMP.SimTest(N1, N2, GroupSums, S3, SimTableH1, p, h, SimCallNo, StopFlag)"},
        {SimTable::ReplicateTest, "142-145", {}, 0, {}, 1,
         "TESTMULTCOMP.SimDrawMvn(d1, SimTableH1, MvnMeans, MvnWork)"},
        {SimTable::ReplicateTest, "142-145", {}, 0, {}, 2,
         "TESTMULTCOMP.SimTestProcedure(N1, N2, MvnMeans, MvnWork, SimTableH1, p, h, SimCallNo, StopFlag)"},
        {SimTable::ReplicateTest, "377", {}, 0, {}, 1,
         "TESTMULTCOMP.SimDrawFriedman(d1, SimTableH1)"},
        {SimTable::ReplicateTest, "377", {}, 0, {}, 2,
         "TESTMULTCOMP.SimTestFriedman(GroupCount, FriedmanStatistic, p)"},
        {SimTable::ReplicateTest, "26", {}, 0, {}, 0,
         "RANDDIST.SimStratSurvivalData(SimSurvSize1, SimSurvSize2, SimSurv1H1, SimSurv2H1, SurvRatio, SimLoss1, SimLoss2, SimAccrualTime, SimAccrualShape, trial)"},
        {SimTable::ReplicateTest, "26", {}, 0, {}, 1,
         "TESTLIFETABLE.SimTest(SimSurvSize1, SimSurvSize2, T, SimIntervalCount, trial, S1)"},
        {SimTable::ReplicateTest, "26", {}, 0, {}, 2,
         "TESTLIFETABLE.SimTestPValue(S1, p)"},
        {SimTable::ReplicateTest, "27, 28, 29", {}, 0, {}, 0,
         "RANDDIST.SimStratSurvivalData(SimSurvSize1, SimSurvSize2, SimSurv1H1, SimSurv2H1, SurvRatio, SimLoss1, SimLoss2, SimAccrualTime, SimAccrualShape, trial)"},
        {SimTable::ReplicateTest, "27, 28, 29", {}, 0, {}, 1,
         "TESTLIFETABLEWEIB.SimTest(SimSurvSize1, SimSurvSize2, T, SimIntervalCount, trial, S1)"},
        {SimTable::ReplicateTest, "27, 28, 29", {}, 0, {}, 2,
         "TESTLIFETABLE.SimTestPValue(S1, p)"},
        {SimTable::ReplicateTest, "30", {}, 0, {}, 0,
         "RANDDIST.SimSurvivalData(SimSurvSize1, SimSurvSize2, SimPwIntervals, SimListH0, SimList1H1, SimList2H1, h, SimListA, SimListB, SimAccrualTime, SimAccrualShape, trial)"},
        {SimTable::ReplicateTest, "30", {}, 0, {}, 1,
         "TESTLIFETABLEPWEXP.SimTest(SimSurvSize1, SimSurvSize2, T, trial, S1)"},
        {SimTable::ReplicateTest, "30", {}, 0, {}, 2,
         "TESTLIFETABLE.SimTestPValue(S1, p)"},
        {SimTable::ReplicateTest, "31, 37, 77, 84, 127, 202, 203, 204, 205", {}, 0, {}, 0,
         "RANDDIST.SimStratSurvivalData(SimSurvSize1, SimSurvSize2, SimSurv1H1, SimSurv2H1, SurvRatio, SimLoss1, SimLoss2, SimAccrualTime, SimAccrualShape, trial)"},
        {SimTable::ReplicateTest, "31, 37, 77, 84, 127, 202, 203, 204, 205", {}, 0, {}, 1,
         "TESTLOGRANK.SimTestMle(SimSurvSize1, SimSurvSize2, T, trial, S1, S2); TESTLOGRANK.SimTestDrawEventCounts(e, SimSurv1H1, SimSurv2H1); TESTLOGRANK.SimTestAddEventCounts(e, S1, S2)"},
        {SimTable::ReplicateTest, "31, 37, 77, 84, 127, 202, 203, 204, 205", {}, 0, {}, 2,
         "TESTLOGRANK.SimTestPValueNormal(S1, S2, SimValueH0, SimTestValue1, SimTestValue2, p); TESTLOGRANK.SimTestPValueMle(S1, S2, SimValueH0, SimTestValue1, SimTestValue2, p)"},
        {SimTable::ReplicateTest, "32, 33, 34, 85-88, 90-93, 100-103, 331", {}, 0, {}, 0,
         "RANDDIST.SimStratSurvivalData(SimSurvSize1, SimSurvSize2, SimSurv1H1, SimSurv2H1, SurvRatio, SimLoss1, SimLoss2, SimAccrualTime, SimAccrualShape, trial)"},
        {SimTable::ReplicateTest, "32, 33, 34, 85-88, 90-93, 100-103, 331", {}, 0, {}, 1,
         "TESTLOGRANK.SimTestTwoSample(SimSurvSize1, SimSurvSize2, T, trial, S1); TESTLOGRANK.SimTestDrawGroup(e, T, SimSurv1H1, SimSurv2H1, SurvRatio, EventTimes, GroupLabels, SimCallNo); TESTLOGRANK.SimTestTwoSample(c, SimSurvSize2, T, trial, S1)"},
        {SimTable::ReplicateTest, "32, 33, 34, 85-88, 90-93, 100-103, 331", {}, 0, {}, 2,
         "TESTLIFETABLE.SimTestPValue(S1, p)"},
        {SimTable::ReplicateTest, "95, 96, 97, 98", {}, 0, {}, 0,
         "RANDDIST.SimStratSurvivalData(SimSurvSize1, SimSurvSize2, SimSurv1H1, SimSurv2H1, SurvRatio, SimLoss1, SimLoss2, SimAccrualTime, SimAccrualShape, trial)"},
        {SimTable::ReplicateTest, "95, 96, 97, 98", {}, 0, {}, 1,
         "TESTLOGRANK.SimTestTwoSample(SimSurvSize1, SimSurvSize2, T, trial, S1); TESTLOGRANK.SimTestDrawGroup(e, T, SimSurv1H1, SimSurv2H1, SurvRatio, EventTimes, GroupLabels, SimCallNo); TESTLOGRANK.SimTestTwoSample(c, SimSurvSize2, T, trial, S1)"},
        {SimTable::ReplicateTest, "95, 96, 97, 98", {}, 0, {}, 2,
         "TESTLOGRANK.SimTestPValueF(S1, p)"},
        {SimTable::ReplicateTest, "35, 89, 94, 104", {}, 0, {}, 0,
         "RANDDIST.SimSurvivalData(SimSurvSize1, SimSurvSize2, SimPwIntervals, SimListH0, SimList1H1, SimList2H1, h, SimListA, SimListB, SimAccrualTime, SimAccrualShape, trial)"},
        {SimTable::ReplicateTest, "35, 89, 94, 104", {}, 0, {}, 1,
         "TESTLOGRANK.SimTestTwoSample(SimSurvSize1, SimSurvSize2, T, trial, S1)"},
        {SimTable::ReplicateTest, "35, 89, 94, 104", {}, 0, {}, 2,
         "TESTLIFETABLE.SimTestPValue(S1, p)"},
        {SimTable::ReplicateTest, "99", {}, 0, {}, 0,
         "RANDDIST.SimSurvivalData(SimSurvSize1, SimSurvSize2, SimPwIntervals, SimListH0, SimList1H1, SimList2H1, h, SimListA, SimListB, SimAccrualTime, SimAccrualShape, trial)"},
        {SimTable::ReplicateTest, "99", {}, 0, {}, 1,
         "TESTLOGRANK.SimTestTwoSample(SimSurvSize1, SimSurvSize2, T, trial, S1)"},
        {SimTable::ReplicateTest, "99", {}, 0, {}, 2,
         "TESTLOGRANK.SimTestPValueF(S1, p)"},
        {SimTable::ReplicateTest, "179-187", {}, 0, {}, 0,
         ""},
        {SimTable::ReplicateTest, "179-187", {}, 0, {}, 1,
         "TESTLOGRANKSTRAT.SimTest(SimSurvSize1, SimCallNo, InterimTime, SimList1H1, SimList2H1, SimListE, SimListF, SimListG, SimListA, SimListB, SimListC, SimListD, SimSurvMode, SimStratKind, S1)"},
        {SimTable::ReplicateTest, "179-187", {}, 0, {}, 2,
         "TESTLOGRANKSTRAT.SimTestPValue(SimStratKind, S1, p)"},
        {SimTable::ReplicateTest, "", {0, 1}, 0, {0}, 1,
         "TESTNOR.SimDraw(d1, d2, SimValueH1, SimSpread1, SimSpread2, S1, S2)"},
        {SimTable::ReplicateTest, "", {0, 1}, 0, {0}, 2,
         "TESTNOR.SimTest(N1, N2, S1, S2, SimValueH0, SimTestValue1, SimTestValue2, SimSpread1, SimSpread2, p)"},
        {SimTable::ReplicateTest, "", {0, 1}, 0, {1}, 1,
         "TESTSTUD.SimDraw(d1, d2, SimValueH1, SimSpread1, SimSpread2, S1, S2, S3, S4)"},
        {SimTable::ReplicateTest, "", {0, 1}, 0, {1}, 2,
         "TESTSTUD.SimTest(N1, N2, S1, S2, S3, S4, SimValueH0, SimTestValue1, SimTestValue2, p)"},
        {SimTable::ReplicateTest, "", {0, 1}, 0, {2, 3}, 1,
         "TESTS2.SimDraw(d1, d2, f, SimSpread2, S1, S2, S3, S4)"},
        {SimTable::ReplicateTest, "", {0, 1}, 0, {2, 3}, 2,
         "TESTS2.SimTest(N1, N2, SimSpread1, SimTestValue1, SimTestValue2, S1, S2, S3, S4, p)"},
        {SimTable::ReplicateTest, "", {2}, 0, {0}, 1,
         "TESTEXPLOC.SimDraw(d1, d2, SimValueH1, SimSpread2, SimSpread2, Min1, Min2)"},
        {SimTable::ReplicateTest, "", {2}, 0, {0}, 2,
         "TESTEXPLOC.SimTest(N1, N2, Min1, Min2, SimValueH0, SimSpread1, SimTestValue1, SimTestValue2, p)"},
        {SimTable::ReplicateTest, "", {2}, 0, {1, 2}, 1,
         "TESTEXPSCALE.SimDraw(d1, d2, f, SimSpread2, S1, S2, Min1, Min2)"},
        {SimTable::ReplicateTest, "", {2}, 0, {1, 2}, 2,
         "TESTEXPSCALE.SimTest(N1, N2, S1, S2, Min1, Min2, SimSpread1, SimTestValue1, SimTestValue2, p)"},
        {SimTable::ReplicateTest, "", {4}, 0, {}, 1,
         "TESTBIN.SimDraw(d1, d2, SimB1H1, SimB2H1, S1, S2)"},
        {SimTable::ReplicateTest, "", {4}, 0, {}, 2,
         "TESTBIN.SimTest(N1, N2, S1, S2, SimB1H0, SimB2H0, SimTestValue3, SimTestValue4, p)"},
        {SimTable::ReplicateTest, "", {5, 8}, 0, {}, 1,
         "TESTHYPER.SimDraw(RemainingPop1, RemainingPop2, d1, d2, RemainingProp1, RemainingProp2, S1, S2)"},
        {SimTable::ReplicateTest, "", {5, 8}, 0, {}, 2,
         "TESTHYPER.SimTest(SimPopSize1, SimPopSize2, N1, N2, S1, S2, SimB1H0, SimB2H0, SimTestValue3, SimTestValue4, p)"},
        {SimTable::ReplicateTest, "", {6}, 0, {0}, 1,
         "ParPoisson.SimDraw(e1, e2, SimA1H1, SimA2H1, S1, S2)"},
        {SimTable::ReplicateTest, "", {6}, 0, {0}, 2,
         "ParPoisson.SimTest(PoissonSize1, PoissonSize2, S1, S2, SimA1H0, SimA2H0, SimTestValue1, SimTestValue2, p)"},
        {SimTable::ReplicateTest, "", {6}, 0, {1, 2, 3}, 1,
         "ParPoisson.SimDraw(e, e, SimA1H1, SimA2H1, S1, S2)"},
        {SimTable::ReplicateTest, "", {6}, 0, {1, 2, 3}, 2,
         "ParPoisson.SimTest(T, T, S1, S2, SimA1H0, SimA2H0, SimTestValue1, SimTestValue2, p)"},
        {SimTable::ReplicateTest, "", {10}, 0, {0}, 1,
         "TESTSTUD.SimDraw(d1, d2, SimValueH1, SimSpread1, SimSpread1, S1, S2, S3, S4)"},
        {SimTable::ReplicateTest, "", {10}, 0, {0}, 2,
         "TESTSTUD.SimTest(N1, N2, S1, S2, S3, S4, SimValueH0, SimTestValue1, SimTestValue2, p)"},
        {SimTable::ReplicateTest, "", {10}, 0, {1, 2}, 1,
         "PARNOR2CORREL.SimDraw(d1, m1, m2, s1, s2, SimValueH1, S1, S2, S3, S4, S5)"},
        {SimTable::ReplicateTest, "", {10}, 0, {1, 2}, 2,
         "PARNOR2CORREL.SimTest(N1, S1, S2, S3, S4, S5, SimValueH0, SimTestValue1, SimTestValue2, p)"},
        {SimTable::ReplicateTest, "", {10}, 0, {3}, 1,
         "PARNOR2CORREL.SimDraw(d1, m1, m2, SimSpread1, SimSpread2, r, S1, S2, S3, S4, S5)"},
        {SimTable::ReplicateTest, "", {10}, 0, {3}, 2,
         "PARNOR2REGRESS.SimTest(N1, S1, S2, S3, S4, S5, SimValueH0, SimTestValue1, SimTestValue2, p)"},
        {SimTable::ReplicateEstimate, "135-137", {}, 0, {}, 1,
         "TESTMULTCOMP.SimDraw(d1, d2, SimTableH1, SimSpread2, GroupSums, Sum3)"},
        {SimTable::ReplicateEstimate, "135-137", {}, 0, {}, 2,
         "TESTMULTCOMP.SimEstimate(N1, N2, GroupSums, Sum3, SimTableH1, SimSpread2, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {0}, 2, {0}, 1,
         "TESTNOR.SimDraw(d1, d2, SimValueH0, SimSpread1, SimSpread2, Sum1, Sum2)"},
        {SimTable::ReplicateEstimate, "", {0}, 2, {0}, 2,
         "PARNORM.SimEstimate(N1, N2, Sum1, Sum2, Sum3, Sum4, SimValueH0, SimSpread1, SimSpread2, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {0}, 2, {1}, 1,
         "TESTSTUD.SimDraw(d1, d2, SimValueH0, SimSpread1, SimSpread1, Sum1, Sum2, Sum3, Sum4)"},
        {SimTable::ReplicateEstimate, "", {0}, 2, {1}, 2,
         "PARNORM.SimEstimate(N1, N2, Sum1, Sum2, Sum3, Sum4, SimValueH0, SimSpread1, SimSpread2, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {0}, 2, {2, 3}, 1,
         "TESTS2.SimDraw(d1, d2, SimSpread1, one, Sum1, Sum2, Sum3, Sum4)"},
        {SimTable::ReplicateEstimate, "", {0}, 2, {2, 3}, 2,
         "PARNORM.SimEstimate(N1, N2, Sum1, Sum2, Sum3, Sum4, SimValueH0, SimSpread1, SimSpread2, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {1}, 2, {0}, 1,
         "TESTNOR.SimDraw(d1, d2, SimValueH0, SimSpread1, SimSpread2, Sum1, Sum2)"},
        {SimTable::ReplicateEstimate, "", {1}, 2, {0}, 2,
         "TESTLNORM.SimEstimate(N1, N2, Sum1, Sum2, Sum3, Sum4, SimValueH0, SimSpread1, SimSpread2, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {1}, 2, {1}, 1,
         "TESTSTUD.SimDraw(d1, d2, SimValueH0, SimSpread1, SimSpread1, Sum1, Sum2, Sum3, Sum4)"},
        {SimTable::ReplicateEstimate, "", {1}, 2, {1}, 2,
         "TESTLNORM.SimEstimate(N1, N2, Sum1, Sum2, Sum3, Sum4, SimValueH0, SimSpread1, SimSpread2, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {2}, 2, {0}, 1,
         "TESTEXPLOC.SimDraw(d1, d2, SimValueH0, SimSpread1, SimSpread1, Min1, Min2)"},
        {SimTable::ReplicateEstimate, "", {2}, 2, {0}, 2,
         "PAREXP.SimEstimate(N1, N2, Sum1, Sum2, Min1, Min2, SimValueH0, SimSpread1, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {2}, 2, {1, 2}, 1,
         "TESTEXPSCALE.SimDraw(d1, d2, one, SimSpread1, Sum1, Sum2, Min1, Min2)"},
        {SimTable::ReplicateEstimate, "", {2}, 2, {1, 2}, 2,
         "PAREXP.SimEstimate(N1, N2, Sum1, Sum2, Min1, Min2, SimValueH0, SimSpread1, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {4}, 2, {}, 1,
         "TESTBIN.SimDraw(d1, d2, SimB1H0, SimB2H0, Sum1, Sum2)"},
        {SimTable::ReplicateEstimate, "", {4}, 2, {}, 2,
         "PARBIN.SimEstimate(N1, N2, Sum1, Sum2, SimB1H0, SimB2H0, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {5, 8}, 2, {}, 1,
         "TESTHYPER.SimDraw(RemainingPop1, RemainingPop2, d1, d2, RemainingProp1, RemainingProp2, Sum1, Sum2)"},
        {SimTable::ReplicateEstimate, "", {5, 8}, 2, {}, 2,
         "PARHYPER.SimEstimate(SimPopSize1, SimPopSize2, N1, N2, Sum1, Sum2, SimB1H0, SimB2H0, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {6}, 2, {0}, 1,
         "ParPoisson.SimDraw(e1, e2, SimA1H0, SimA2H0, Sum1, Sum2)"},
        {SimTable::ReplicateEstimate, "", {6}, 2, {0}, 2,
         "ParPoisson.SimEstimate(PoissonSize1, PoissonSize2, Sum1, Sum2, SimA1H0, SimA2H0, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {6}, 2, {1, 2, 3}, 1,
         "ParPoisson.SimDraw(dt, dt, SimA1H0, SimA2H0, Sum1, Sum2)"},
        {SimTable::ReplicateEstimate, "", {6}, 2, {1, 2, 3}, 2,
         "ParPoisson.SimEstimate(T, T, Sum1, Sum2, SimA1H0, SimA2H0, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {10}, 2, {0}, 1,
         "TESTSTUD.SimDraw(d1, d2, SimValueH0, SimSpread1, SimSpread1, Sum1, Sum2, Sum3, Sum4)"},
        {SimTable::ReplicateEstimate, "", {10}, 2, {0}, 2,
         "PARNOR2MEAN.SimEstimate(N1, N2, Sum1, Sum2, Sum3, Sum4, SimValueH0, SimSpread1, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {10}, 2, {2}, 1,
         "PARNOR2CORREL.SimDraw(d1, m1, m2, s1, s2, SimValueH0, Sum1, Sum2, Sum3, Sum4, Sum5)"},
        {SimTable::ReplicateEstimate, "", {10}, 2, {2}, 2,
         "PARNOR2CORREL.SimEstimate(N1, Sum1, Sum2, Sum3, Sum4, Sum5, SimValueH0, cl, Cover, Width)"},
        {SimTable::ReplicateEstimate, "", {10}, 2, {3}, 1,
         "PARNOR2CORREL.SimDraw(d1, m1, m2, SimSpread1, SimSpread2, rho, Sum1, Sum2, Sum3, Sum4, Sum5)"},
        {SimTable::ReplicateEstimate, "", {10}, 2, {3}, 2,
         "PARNOR2REGRESS.SimEstimate(N1, Sum1, Sum2, Sum3, Sum4, Sum5, SimValueH0, cl, Cover, Width)"},
        {SimTable::SimPrepare, "41, 51, 52", {}, 0, {}, 2,
         "TESTMW.SimPrepare(mode)"},
        {SimTable::SimPrepare, "43", {}, 0, {}, 2,
         "TESTNORMSCORE.SimPrepare(mode)"},
        {SimTable::SimPrepare, "44, 112", {}, 0, {}, 2,
         "TESTJONCKTERP.SimPrepare(mode)"},
        {SimTable::SimPrepare, "45", {}, 0, {}, 2,
         "TESTSIEGEL.SimPrepare(mode)"},
        {SimTable::SimPrepare, "46, 47, 48, 49", {}, 0, {}, 2,
         "TESTMOOD.SimPrepare(mode)"},
        {SimTable::SimPrepare, "50", {}, 0, {}, 2,
         "TESTSAVAGE.SimPrepare(mode)"},
        {SimTable::SimPrepare, "107, 109", {}, 0, {}, 2,
         "TESTKOLSMI.SimPrepare(mode)"},
        // clang-format on
    };
    return cases;
}

std::vector<int> Numbers(const std::string& list) {
    std::vector<int> out;
    size_t at = 0;
    while (at < list.size()) {
        size_t end = list.find(',', at);
        if (end == std::string::npos) end = list.size();
        const std::string item = list.substr(at, end - at);
        const size_t dash = item.find('-');
        const int first = std::stoi(item.substr(0, dash));
        const int last = dash == std::string::npos ? first : std::stoi(item.substr(dash + 1));
        for (int t = first; t <= last; ++t) out.push_back(t);
        at = end + 1;
    }
    return out;
}

// The module procedures a step calls, conditions dropped; the dispatcher's own steps left out.
std::string ModuleCalls(SimTable table, const SimKey& key, int step) {
    std::string joined;
    for (std::string call : SELLIST::SimRouteCalls(table, key, 1, step)) {
        if (const size_t colon = call.find(": "); colon != std::string::npos && colon < 12)
            call = call.substr(colon + 2);
        if (const size_t eq = call.find(" = "); eq != std::string::npos) call = call.substr(eq + 3);
        if (call.substr(0, call.find('(')).find('.') == std::string::npos) continue;
        if (!joined.empty()) joined += "; ";
        joined += call;
    }
    return joined;
}

std::vector<SimKey> Keys(const Case& c) {
    std::vector<SimKey> keys;
    if (*c.tests) {
        for (int t : Numbers(c.tests)) keys.push_back(SimKey{t});
        return keys;
    }
    const std::vector<int> variants =
        c.variants.empty() ? std::vector<int>{0, 1, 2, 3} : c.variants;
    const std::vector<int> procedures =
        c.procedureKind == 0 ? std::vector<int>{0} : std::vector<int>{1, 2};
    for (int kind : c.kinds)
        for (int procedure : procedures)
            for (int v : variants) keys.push_back(SimKey{-1, kind, procedure, v});
    return keys;
}

class SimRouting : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        SELLIST::ResetRoutes();
    }
};

TEST_F(SimRouting, EveryRowCompiles) {
    EXPECT_EQ(SELLIST::SimRouteFaults(), std::vector<std::string>{});
}

TEST_F(SimRouting, TheRoutesMakeTheCallsOfTheDesignedTables) {
    for (const Case& c : Cases()) {
        for (const SimKey& key : Keys(c)) {
            SCOPED_TRACE("test " + std::to_string(key.testNo) + ", problem " +
                         std::to_string(key.distrParNo) + "/" + std::to_string(key.procedureKind) +
                         "/" + std::to_string(key.parVariant) + ", step " + std::to_string(c.step));
            EXPECT_EQ(ModuleCalls(c.table, key, c.step), c.calls);
        }
    }
}

// Keys no row lists have no route: a test without a simulation, the distributions without one;
// the ratio of standard deviations of the bivariate normal problem has no interval nor its
// inputs (its test is routed whatever the procedure).
TEST_F(SimRouting, KeysWithoutARowHaveNoRoute) {
    const SimKey keys[] = {SimKey{3}, SimKey{22}, SimKey{-1, 3, 0, 0}, SimKey{-1, 7, 2, 0},
                           SimKey{-1, 9, 0, 0}};
    for (const SimKey& key : keys)
        for (SimTable table :
             {SimTable::SimParams, SimTable::ReplicateTest, SimTable::ReplicateEstimate})
            for (int step = 0; step <= 2; ++step)
                EXPECT_TRUE(SELLIST::SimRouteCalls(table, key, 1, step).empty());
    const SimKey ratioInterval{-1, 10, 2, 1};
    EXPECT_TRUE(SELLIST::SimRouteCalls(SimTable::SimParams, ratioInterval, 1, 2).empty());
    EXPECT_TRUE(SELLIST::SimRouteCalls(SimTable::ReplicateEstimate, ratioInterval, 1, 2).empty());
}

}  // namespace
