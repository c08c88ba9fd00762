#include <string>
#include <vector>

#include "DispatchFixture.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "platform/Form.h"
#include "ui/frmShowSmp.h"

namespace {

// The presets act on the designed options panel; every test starts from a freshly loaded one.
class Presets : public DispatchTest {
  protected:
    void TearDown() override {
        panel().Unload();
        DispatchTest::TearDown();
    }
    static frmShowSmp& panel() { return platform::Instance<frmShowSmp>(); }

    // "e" enabled and chosen, "+" enabled, "-" disabled, "x" disabled and chosen.
    static std::string States(platform::ControlArray<platform::OptionButton>& buttons) {
        std::string s;
        for (int i = 0; i < 3; ++i) {
            const bool on = buttons[i].Enabled(), chosen = buttons[i].Value();
            s += on ? (chosen ? 'e' : '+') : (chosen ? 'x' : '-');
        }
        return s;
    }
};

TEST_F(Presets, SidednessPresetsNeverKeepADisabledButtonChosen) {
    struct Case {
        int chosen;
        void (*preset)();
        const char* tails;
    };
    const Case cases[] = {
        {2, &DIMGNRL::DisableTwoOneSided, "+e-"},  // equivalence replaced by two-sided
        {0, &DIMGNRL::DisableTwoOneSided, "e+-"},
        {0, &DIMGNRL::DisableOneSided, "-e+"},
        {1, &DIMGNRL::DisableOneSided, "-e+"},
        {0, &DIMGNRL::DisableTwoSided, "e-+"},  // one-sided stays
        {1, &DIMGNRL::DisableTwoSided, "e-+"},
        {2, &DIMGNRL::DisableTwoSided, "+-e"},
    };
    for (const auto& c : cases) {
        panel().Unload();
        panel().optTails[c.chosen].SetValue(true);
        c.preset();
        EXPECT_EQ(States(panel().optTails), c.tails) << "chosen " << c.chosen;
    }
}

TEST_F(Presets, PointEstimateIsReplacedByTest) {
    panel().optProcedure[1].SetValue(true);
    DIMGNRL::DisablePointEstimate();
    EXPECT_EQ(States(panel().optProcedure), "e-+");
    panel().optProcedure[2].SetValue(true);
    DIMGNRL::DisablePointEstimate();
    EXPECT_EQ(States(panel().optProcedure), "+-e");
}

TEST_F(Presets, SamplePresetsWriteTheNumberOfSamples) {
    DIMGNRL::PresetOneSample();
    EXPECT_EQ(DIMGLOB.NoOfSamples, 1);
    EXPECT_EQ(States(panel().optSamples), "+x-");  // the panel filling then chooses "One Sample"
    DIMGNRL::PresetThreeSamples();
    EXPECT_EQ(DIMGLOB.NoOfSamples, 3);
    EXPECT_EQ(States(panel().optSamples), "--e");  // ">Two Samples" enabled again

    panel().Unload();
    DIMGNRL::PresetTwoSamples();
    EXPECT_EQ(DIMGLOB.NoOfSamples, 2);
    EXPECT_EQ(States(panel().optSamples), "-e-");

    // One or two samples: one sample stays chosen (a Setup runs after every click on the
    // samples), more than two become two.
    panel().Unload();
    panel().optSamples[0].SetValue(true);
    DIMGLOB.NoOfSamples = 1;
    DIMGNRL::PresetOneOrTwoSamples();
    EXPECT_EQ(DIMGLOB.NoOfSamples, 1);
    EXPECT_EQ(States(panel().optSamples), "e+-");
    panel().optSamples[2].SetEnabled(true);
    panel().optSamples[2].SetValue(true);
    DIMGLOB.NoOfSamples = 3;
    DIMGNRL::PresetOneOrTwoSamples();
    EXPECT_EQ(DIMGLOB.NoOfSamples, 2);
    EXPECT_EQ(States(panel().optSamples), "+e-");
}

TEST_F(Presets, ChoosingAButtonRunsItsClickHandler) {
    std::vector<int> clicks;
    panel().optTails.OnClick = [&](int index) { clicks.push_back(index); };
    panel().optTails[2].SetValue(true);
    clicks.clear();
    DIMGNRL::DisableTwoOneSided();
    EXPECT_EQ(clicks, std::vector<int>{1});
    DIMGNRL::DisableTwoOneSided();  // nothing to move: no click
    EXPECT_EQ(clicks, std::vector<int>{1});
    panel().optTails.OnClick = nullptr;
}

TEST_F(Presets, OptionGroupsAreGreyedOutOneByOne) {
    DIMGNRL::DisableOptGroup(2);
    for (int k = 0; k < 4; ++k) {
        const bool on = k != 2;
        EXPECT_EQ(panel().fraIntPar[k].Enabled(), on) << k;
        for (int j = 0; j < 3; ++j) EXPECT_EQ(panel().optIntPar(k)[j].Enabled(), on) << k;
    }
    DIMGNRL::EnableOptGroup(2);
    EXPECT_TRUE(panel().fraIntPar[2].Enabled());
    EXPECT_TRUE(panel().optIntPar2[1].Enabled());
    EXPECT_EQ(platform::FaultCount(), 0);
}

// An interval of a Distribution Parameters problem offers two-sided only; a point estimate
// offers one- and two-sided.
TEST_F(Presets, SetupOfADistributionProblemPresetsTheTails) {
    DIMGLOB.IsTestAnalysis = false;
    DIMGLOB.DistrParNo = 3;  // no module: only the presets act
    panel().optTails[2].SetValue(true);
    DIMGLOB.ProcedureKind = 1;
    SELLIST::Setup();
    EXPECT_EQ(States(panel().optTails), "+e-");
    panel().Unload();
    panel().optTails[0].SetValue(true);
    DIMGLOB.ProcedureKind = 2;
    SELLIST::Setup();
    EXPECT_EQ(States(panel().optTails), "-e-");
    panel().Unload();
    DIMGLOB.ProcedureKind = 0;
    SELLIST::Setup();
    EXPECT_EQ(States(panel().optTails), "+e+");
}

}  // namespace
