#include <cmath>

#include "DispatchFixture.h"

namespace {

using SimulationHelpers = DispatchTest;

TEST_F(SimulationHelpers, CenterAndCapEffect) {
    // Worked by hand: centre at h0 (or at the middle of the margins), cap at 10 SDs, and for
    // margins shrink the whole configuration by 10 sd / |h1|.
    const struct {
        int tails;
        float h0, h1, lo, hi, sd;
        float wantH0, wantH1, wantLo, wantHi;
    } cases[] = {
        {2, 5, 8, 9, 9, 0.2f, 0, 2, 9, 9},
        {2, 5, 5.5f, 9, 9, 0.2f, 0, 0.5f, 9, 9},
        {2, 5, 3, 9, 9, 0.2f, 0, -2, 9, 9},
        {1, 1, 1, 0, 0, 1, 0, 0, 0, 0},
        {3, 7, 1, -1, 3, 1, -2, 0, -2, 2},
        {3, 7, 2, -1, 3, 0.01f, -0.2f, 0.1f, -0.2f, 0.2f},
        {3, 7, -3, -1, 3, 0.1f, -0.5f, -1, -0.5f, 0.5f},
    };
    for (const auto& c : cases) {
        DIMGLOB.NoOfTails = c.tails;
        float h0 = c.h0, h1 = c.h1, lo = c.lo, hi = c.hi, sd = c.sd;
        DIMGNRL::CenterAndCapEffect(h0, h1, lo, hi, sd);
        EXPECT_NEAR(h0, c.wantH0, 1e-6) << c.h1;
        EXPECT_NEAR(h1, c.wantH1, 1e-6) << c.h1;
        EXPECT_NEAR(lo, c.wantLo, 1e-6) << c.h1;
        EXPECT_NEAR(hi, c.wantHi, 1e-6) << c.h1;
        EXPECT_FLOAT_EQ(sd, c.sd);
    }
}

TEST_F(SimulationHelpers, SqrProductIsTheGeometricMean) {
    EXPECT_DOUBLE_EQ(DIMGNRL::SqrProduct(4, 9), 6);
    EXPECT_DOUBLE_EQ(DIMGNRL::SqrProduct(0, 9), 0);
    EXPECT_TRUE(std::isnan(DIMGNRL::SqrProduct(-4, 9)));
}

TEST_F(SimulationHelpers, SampleSizeParameterKinds) {
    const struct {
        int id, kind, kindInSurvival;
    } cases[] = {{4, 3, 0},     {320, 3, 0}, {326, 3, 0}, {5, 4, 0},   {151, 4, 0}, {165, 4, 0},
                 {170, 1, 1},   {11, 1, 1},  {174, 2, 2}, {289, 7, 7}, {324, 9, 9}, {99, 10, 10},
                 {347, 11, 11}, {2, 0, 0},   {0, 0, 0},   {370, 0, 0}};
    for (const auto& c : cases) {
        StartTest(0);
        EXPECT_EQ(DIMGNRL::SampleSizeParKind(c.id), c.kind) << c.id;
        StartTest(31);
        EXPECT_EQ(DIMGNRL::SampleSizeParKind(c.id), c.kindInSurvival) << c.id;
    }
}

TEST_F(SimulationHelpers, NoSolutionMessageAlternatesTheLeftTailHint) {
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.RejectLeftTail = false;
    DIMGNRL::MsgNoSolution();
    DIMGNRL::MsgNoSolution();
    DIMGNRL::MsgNoSolution();
    DIMGLOB.RejectLeftTail = true;
    DIMGNRL::MsgNoSolution();
    DIMGNRL::MsgNoSolution();
    EXPECT_EQ(Messages(),
              (std::vector<std::string>{
                  "Can't Be Calculated. Please Check if TickBox 'Reject in Left Tail' Should Be "
                  "Ticked.",
                  "Can't Be Calculated.",
                  "Can't Be Calculated. Please Check if TickBox 'Reject in Left Tail' Should Be "
                  "Ticked.",
                  "Can't Be Calculated.",
                  "Can't Be Calculated. Please Check if TickBox 'Reject in Left Tail' Should Be "
                  "UnTicked."}));
    EXPECT_EQ(LastIcon(), platform::vbExclamation);
}

TEST_F(SimulationHelpers, NoSolutionMessageOfASeries) {
    DIMGLOB.WinAnalysis.resize(2);
    DIMGLOB.CurWin = 1;
    DIMGLOB.WinAnalysis[1].WinKind = 2;  // Graph window
    DIMGLOB.NoOfTails = 2;
    DIMGNRL::MsgNoSolution();
    DIMGLOB.NoOfTails = 1;
    DIMGNRL::MsgNoSolution();  // second call: no hint
    EXPECT_EQ(Messages(), (std::vector<std::string>{"Can't Be Calculated For Any x-value.",
                                                    "Can't Be Calculated For Any x-value."}));
}

TEST_F(SimulationHelpers, MonteCarloOnlyMessage) {
    EXPECT_TRUE(DIMGNRL::MsgMonteCarloOnly());
    ASSERT_EQ(Messages().size(), 1u);
    EXPECT_EQ(Messages()[0],
              "Only Available As Monte Carlo Simulation.\n\n"
              "Open a Window in the File Menu by Choosing a New Monte Carlo Simulation.");
    EXPECT_EQ(LastIcon(), platform::vbInformation);
}

}  // namespace
