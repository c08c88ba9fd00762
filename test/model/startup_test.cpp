// Start-up and the start values of the working copy.

#include "model/StartUp.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "numerics/PROBDIST.h"
#include "platform/Help.h"

namespace {

// Records what start-up asked of the window layer, in order.
class StartUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        StartUp::WindowHooks hooks;
        hooks.CreateMainWindow = [this](const std::string& caption) {
            calls_.push_back("main:" + caption);
            // The later steps of start-up must not depend on the window layer: spoil the
            // values they set and see them restored.
            DIMGLOB.StageAlpha.fill(0.5);
            DIMGLOB.MaxNoOfSim = 7;
        };
        hooks.LoadDockedPanels = [this] { calls_.push_back("panels"); };
        hooks.DisableAnalysisMenu = [this] { calls_.push_back("menu"); };
        hooks.ShowSplash = [this] { calls_.push_back("splash"); };
        previous_ = StartUp::SetWindowHooks(hooks);
    }
    void TearDown() override { StartUp::SetWindowHooks(previous_); }

    std::vector<std::string> calls_;
    StartUp::WindowHooks previous_;
};

void SpoilWorkingCopy() {
    DIMGLOB.NoOfSamples = 1;
    DIMGLOB.NoOfTails = 1;
    DIMGLOB.CalcParPos = 5;
    DIMGLOB.XParPos = 6;
    DIMGLOB.ZParPos = 7;
    DIMGLOB.LastParPos = 4;
    DIMGLOB.OutFontName = "Courier";
    DIMGLOB.OutFontSize = "12";
    DIMGLOB.OutFontBold = 0;
    DIMGLOB.TableColumns = 2;
    DIMGLOB.StageAlpha.fill(0.01);
    DIMGLOB.StageAcceptH0.fill(0.5);
    DIMGLOB.ShiftDistr = 5;
    DIMGLOB.ShiftPar1 = 2;
    DIMGLOB.ShiftPar2 = 3;
    DIMGLOB.MaxNoOfSim = 10;
    DIMGLOB.WinAnalysis.resize(3);
    DIMGLOB.WinChanged.resize(3);
    DIMGLOB.CalcWin.resize(3);
    DIMGLOB.WinOffsetX = 300;
    DIMGLOB.DataMat3.Redim(4, 4);
    DIMGLOB.OutHeadLine.assign(5, "x");
    DIMGLOB.ParLabel[0] = "Significance Level";
    DIMGLOB.ParValueText[1] = "0.9";
}

void ExpectStartValues() {
    EXPECT_EQ(DIMGLOB.NoOfSamples, 2);
    EXPECT_EQ(DIMGLOB.NoOfTails, 2);
    EXPECT_EQ(DIMGLOB.CalcParPos, 1);
    EXPECT_EQ(DIMGLOB.XParPos, 2);
    EXPECT_EQ(DIMGLOB.ZParPos, 0);
    EXPECT_EQ(DIMGLOB.LastParPos, 0);
    EXPECT_EQ(DIMGLOB.CurWin, 0);
    EXPECT_EQ(DIMGLOB.OutFontName, "Arial");
    EXPECT_EQ(DIMGLOB.OutFontSize, "9");
    EXPECT_EQ(DIMGLOB.OutFontBold, 1);
    EXPECT_EQ(DIMGLOB.TableColumns, 4);
    EXPECT_EQ(DIMGLOB.NL, "\r\n");
    for (int k = 0; k <= kMaxStage; ++k) {
        EXPECT_EQ(DIMGLOB.StageAlpha[k], 0.05) << k;
        EXPECT_EQ(DIMGLOB.StageAcceptH0[k], 1.0) << k;
    }
    EXPECT_EQ(DIMGLOB.ShiftDistr, 1);
    EXPECT_EQ(DIMGLOB.ShiftPar1, 0.3);
    EXPECT_EQ(DIMGLOB.ShiftPar2, 1.0);
    EXPECT_EQ(DIMGLOB.ShiftDistrCode.size(), 1u);
    EXPECT_EQ(DIMGLOB.MaxNoOfSim, 99999999);
    EXPECT_EQ(DIMGLOB.WinAnalysis.size(), 1u);
    EXPECT_EQ(DIMGLOB.WinChanged.size(), 1u);
    EXPECT_EQ(DIMGLOB.CalcWin.size(), 1u);
    EXPECT_EQ(DIMGLOB.TableWin.size(), 1u);
    EXPECT_EQ(DIMGLOB.GraphWin.size(), 1u);
    EXPECT_EQ(DIMGLOB.MonteWin.size(), 1u);
    EXPECT_EQ(DIMGLOB.WinOffsetX, -150);
    EXPECT_EQ(DIMGLOB.WinOffsetY, -350);
    EXPECT_EQ(DIMGLOB.OutHeadLine.size(), 1u);
    EXPECT_EQ(DIMGLOB.ParLabel[0], "S&ignificance Level");
    EXPECT_EQ(DIMGLOB.ParValueText[1], "0.8");
    EXPECT_EQ(DIMGLOB.CheckValue[11], 1);
    EXPECT_EQ(DIMGLOB.OptGroupValue[2], 2);
}

void ExpectEmptyDataMatrices() {
    const numerics::MatrixSng* mats[] = {&DIMGLOB.DataMat1, &DIMGLOB.DataMat2, &DIMGLOB.DataMat3,
                                         &DIMGLOB.DataMat4, &DIMGLOB.DataMat5, &DIMGLOB.DataMat6,
                                         &DIMGLOB.DataMat7, &DIMGLOB.DataMat8, &DIMGLOB.DataMat9};
    for (int k = 0; k < 9; ++k) {
        SCOPED_TRACE("DataMat" + std::to_string(k + 1));
        const numerics::MatrixSng& m = *mats[k];
        ASSERT_EQ(m.Rows(), 1);
        ASSERT_EQ(m.Cols(), 1);
        const float corner = (k == 2 || k == 6) ? 1.0f : 99999.0f;
        EXPECT_EQ(m(1, 1), corner);
        EXPECT_EQ(m(0, 0), 0.0f);
        EXPECT_EQ(m(0, 1), 0.0f);
        EXPECT_EQ(m(1, 0), 0.0f);
    }
    ASSERT_EQ(DIMGLOB.DataText.Rows(), 1);
    ASSERT_EQ(DIMGLOB.DataText.Cols(), 1);
    EXPECT_EQ(DIMGLOB.DataText(1, 1), "");
}

TEST_F(StartUpTest, MainSetsTheStartValues) {
    SpoilWorkingCopy();
    StartUp::Main();
    ExpectStartValues();
    ExpectEmptyDataMatrices();
}

TEST_F(StartUpTest, MainBringsUpTheWindowsInOrder) {
    StartUp::Main();
    const std::vector<std::string> expected = {"main:Quantorel3.0", "panels", "menu", "splash"};
    EXPECT_EQ(calls_, expected);
    // Steps after the windows still set their values.
    EXPECT_EQ(DIMGLOB.StageAlpha[3], 0.05);
    EXPECT_EQ(DIMGLOB.MaxNoOfSim, 99999999);
}

TEST_F(StartUpTest, MainRunsWithoutWindows) {
    StartUp::SetWindowHooks({});
    SpoilWorkingCopy();
    StartUp::Main();
    ExpectStartValues();
    EXPECT_TRUE(calls_.empty());
}

TEST_F(StartUpTest, FactorialTableFilled) {
    StartUp::Main();
    // Exact factorials (closed form), and 50! to the table's 15 significant digits.
    EXPECT_EQ(PROBDIST::Factorial(0), 1.0);
    EXPECT_EQ(PROBDIST::Factorial(5), 120.0);
    EXPECT_EQ(PROBDIST::Factorial(20), 2432902008176640000.0);
    EXPECT_NEAR(PROBDIST::Factorial(50) / 3.0414093201713378043612608166065e64, 1.0, 1e-14);
}

TEST_F(StartUpTest, HelpFileInTheProgramFolder) {
    StartUp::Main();
    const std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe");
    const std::string expected = exe.parent_path().string() + "/help/contents.html";
    EXPECT_EQ(DIMGLOB.HelpFile, expected);
    EXPECT_EQ(StartUp::HelpFilePath(), expected);
    EXPECT_EQ(platform::AppHelpFile(), expected);  // what the help key opens
}

TEST(WorkingCopy, ResetRestoresTheStartValues) {
    SpoilWorkingCopy();
    DIMGLOB.AbortFlag = true;
    DIMGLOB.TestNo = 52;
    DIMGLOB.RandBuf.assign(10, 1.0);
    ResetDimGlob();
    ExpectStartValues();
    ExpectEmptyDataMatrices();
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_EQ(DIMGLOB.TestNo, 0);
    EXPECT_TRUE(DIMGLOB.RandBuf.empty());
}

TEST(WorkingCopy, ResetDataMatricesEmptiesFilledMatrices) {
    ResetDimGlob();
    DIMGLOB.DataMat1.Redim(5, 3);
    DIMGLOB.DataMat1(2, 3) = 4.5f;
    DIMGLOB.DataMat7.Redim(3, 3);
    DIMGLOB.DataText.Redim(4, 2);
    DIMGLOB.DataText(1, 1) = "Group A";
    DIMINIT::ResetDataMatrices();
    ExpectEmptyDataMatrices();
}

TEST(WorkingCopy, CalcWinDefaultsOnlyInACalculationWindow) {
    struct Case {
        int winKind;
        int calc, x, z;
    };
    // Table (1), Graph (2) and Monte Carlo (3) windows keep their positions.
    const Case cases[] = {{0, 1, 2, 3}, {1, 4, 5, 0}, {2, 4, 5, 0}, {3, 4, 5, 0}};
    for (const Case& c : cases) {
        ResetDimGlob();
        DIMGLOB.WinAnalysis.resize(2);
        DIMGLOB.WinAnalysis[1].WinKind = static_cast<int16_t>(c.winKind);
        DIMGLOB.CurWin = 1;
        DIMGLOB.CalcParPos = 4;
        DIMGLOB.XParPos = 5;
        DIMGLOB.ZParPos = 0;
        DIMINIT::SetCalcWinDefaults();
        EXPECT_EQ(DIMGLOB.CalcParPos, c.calc) << c.winKind;
        EXPECT_EQ(DIMGLOB.XParPos, c.x) << c.winKind;
        EXPECT_EQ(DIMGLOB.ZParPos, c.z) << c.winKind;
    }
}

TEST(WorkingCopy, DefaultOptions) {
    ResetDimGlob();
    SpoilWorkingCopy();
    DIMGLOB.RejectLeftTail = true;
    DIMGLOB.ParVariant = 2;
    DIMGLOB.ProcedureKind = 2;
    DIMGLOB.NoOfInterim = 3;
    DIMINIT::SetDefaultOptions();
    EXPECT_EQ(DIMGLOB.LastParPos, 0);
    EXPECT_EQ(DIMGLOB.NoOfSamples, 2);
    EXPECT_EQ(DIMGLOB.NoOfTails, 2);
    EXPECT_FALSE(DIMGLOB.RejectLeftTail);
    EXPECT_EQ(DIMGLOB.ParVariant, 0);
    EXPECT_EQ(DIMGLOB.ProcedureKind, 0);
    EXPECT_EQ(DIMGLOB.NoOfInterim, 0);
    EXPECT_EQ(DIMGLOB.CalcParPos, 1);
    EXPECT_EQ(DIMGLOB.XParPos, 2);
    EXPECT_EQ(DIMGLOB.ZParPos, 0);
}

}  // namespace
