#include <cmath>
#include <string>

#include "DispatchFixture.h"
#include "dispatch/SELLIST_Simulation.h"
#include "numerics/DIMGNRL.h"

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

// A simulated study has whole samples: a second size given as a ratio to the first is the whole
// number the ratio gives to five decimals, the digits a ratio is shown and typed to. Cases worked
// by hand: 166 x 0.60241 = 100.00006 lies within 166 x 0.000005 = 0.00083 of 100, 166 x 0.6024 =
// 99.9984 does not; 71 x 1.5 = 106.5 is no size at any reading.
TEST_F(SimulationHelpers, ARatioGivesTheWholeSecondSizeItStandsFor) {
    const struct {
        double n1, ratio, n2;  // NaN: no whole size
    } cases[] = {
        {166, 0.60241, 100},
        {166, 0.6024096385542169, 100},  // every digit of 100 / 166 (as earlier versions offered)
        {166, 0.6024, DIMGNRL::kNaN},
        {166, 0.602, DIMGNRL::kNaN},
        {166, 0.6, DIMGNRL::kNaN},
        {71, 1.5, DIMGNRL::kNaN},
        {85, 1.5, DIMGNRL::kNaN},
        {86, 1.5, 129},
        {100, 1.5, 150},
        {71, 1.50704, 107},
        {16383, 0.5, DIMGNRL::kNaN},  // 8191.5
        {16383, 0.50003, 8192},       // 8191.99149, within 16383 x 0.000005 = 0.0819
        {60000, 0.500002, 30000},     // 30000.12: beyond 50000 a quarter of a unit at most
        {60000, 0.500005, DIMGNRL::kNaN},
        {0, 1, DIMGNRL::kNaN},
        {-10, 1, DIMGNRL::kNaN},
    };
    for (const auto& c : cases) {
        const double n2 = DIMGNRL::RatioSecondSize(c.n1, c.ratio);
        if (std::isnan(c.n2))
            EXPECT_TRUE(std::isnan(n2)) << c.n1 << " x " << c.ratio << " gives " << n2;
        else
            EXPECT_EQ(n2, c.n2) << c.n1 << " x " << c.ratio;
    }
}

// The whole second size a panel offers from a first size and a ratio: at a solved (fractional)
// first size the smallest whole size not below the product, which reaches the power; at a whole
// first size the size the ratio stands for, where it stands for one. By hand: 61.035 x 1.7 =
// 103.7595, 62 x 1.67742 = 104.00004, 138 x 1.30435 = 180.0003, 71 x 1.5 = 106.5, 165.48 x 0.6 =
// 99.288, 61.5 x 2 = 123.
TEST_F(SimulationHelpers, TheSecondSizeOfferedIsTheOneTheRatioStandsFor) {
    const struct {
        double n1, ratio, n2;
    } cases[] = {
        {61.035, 1.7, 104}, {62, 1.67742, 104}, {138, 1.30435, 180}, {166, 0.60241, 100},
        {71, 1.5, 107},     {165.48, 0.6, 100}, {61.5, 2, 123},      {100, 1.5, 150},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DIMGNRL::WholeSecondSize(c.n1, c.ratio), c.n2) << c.n1 << " x " << c.ratio;
}

// The ratio the simulation panel offers for whole sizes n1 and n2 is a short text (at most six
// decimals, five but where n2 / n1 lies half-way between two five-decimal texts) that, read as
// the run reads the panel, gives back n2 at n1: every pair of a first size below 300 and a second
// below 600, of which 13131 (7 %) have no ratio that gives n2 exactly in binary (100 / 166 x 166
// is not 100; Python: sum(n1 * (n2 / n1) != n2 for n1 in range(1, 300) for n2 in range(1, 600))).
TEST_F(SimulationHelpers, TheOfferedRatioReadsBackAsTheSizesOffered) {
    StartTest(0);
    DIMGLOB.NoOfSamples = 2;
    DIMGLOB.NoOfInterim = 0;
    DIMGLOB.NoOfStages = 1;
    DIMGLOB.SampleSize2Form = 2;
    int refused = 0;  // pairs whose quotient times n1 is not n2
    for (int n1 = 1; n1 < 300; ++n1) {
        SELLIST::InterimTexts texts;
        texts.Size1[0] = std::to_string(n1);
        for (int n2 = 1; n2 < 600; ++n2) {
            const std::string ratio = DIMGNRL::SecondSizeRatioText(n2, n1);
            const size_t point = ratio.find('.');
            ASSERT_LE(point == std::string::npos ? 0 : ratio.size() - point - 1, 6u)
                << n2 << " / " << n1 << " as " << ratio;
            // The check of the panel's OK and the sizes the run simulates.
            ASSERT_EQ(DIMGNRL::RatioSecondSize(n1, DIMGNRL::ValLocale(ratio)), n2)
                << n2 << " / " << n1 << " as " << ratio;
            // The size the panel of the next window offers from the run's analysis.
            ASSERT_EQ(DIMGNRL::WholeSecondSize(n1, DIMGNRL::ValLocale(ratio)), n2)
                << n2 << " / " << n1 << " as " << ratio;
            texts.Size2[0] = ratio;
            ASSERT_EQ(SELLIST::ReadInterimTexts(texts), "");
            ASSERT_EQ(SELLIST::InterimSize2.at(1), n2) << n2 << " / " << n1 << " as " << ratio;
            if (static_cast<double>(n1) * (static_cast<double>(n2) / n1) != n2) ++refused;
        }
    }
    EXPECT_EQ(refused, 13131) << "the pairs an exact product refuses";
}
