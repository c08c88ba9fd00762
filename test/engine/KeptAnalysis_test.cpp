// The one snapshot of the working copy: what a scope changes goes back when it ends, however it
// ends, unless it says to keep it; the window records are moved around the copy, never copied.

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"

namespace {

using DIMCALC::KeptAnalysis;

class KeptAnalysisTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        DimGlob& g = DIMGLOB;
        g.TestTitle = "Student's t-test";
        g.ParValue[2] = 20;
        g.WinAnalysis.resize(3);
        g.WinAnalysis[2].TestTitle = "window 2";
        g.WinChanged.resize(3);
        g.WinChanged[2].Changed = true;
        g.CurWin = 2;
        SELLIST::InterimSize1 = {0, 10, 20};
    }
    void TearDown() override {
        ResetDimGlob();
        SELLIST::InterimSize1.assign(1, 0);
    }
    // What a table entry or an evaluation may change.
    static void ChangeTheAnalysis() {
        DimGlob& g = DIMGLOB;
        g.TestTitle = "changed";
        g.ParValue[2] = 99;
        g.AbortFlag = true;
        if (g.WinChanged.size() > 2) g.WinChanged[2].Changed = false;
        SELLIST::InterimSize1 = {0, 1};
    }
    static void ExpectAsTaken() {
        const DimGlob& g = DIMGLOB;
        EXPECT_EQ(g.TestTitle, "Student's t-test");
        EXPECT_EQ(g.ParValue[2], 20);
        EXPECT_FALSE(g.AbortFlag);
        ASSERT_EQ(g.WinChanged.size(), 3u);
        EXPECT_TRUE(g.WinChanged[2].Changed);
        EXPECT_EQ(SELLIST::InterimSize1, (std::vector<int>{0, 10, 20}));
        ASSERT_EQ(g.WinAnalysis.size(), 3u);
        EXPECT_EQ(g.WinAnalysis[2].TestTitle, "window 2");
        EXPECT_EQ(g.CurWin, 2);
    }
};

// An early return and a throw each end the scope where they stand.
TEST_F(KeptAnalysisTest, AScopeLeftEarlyPutsTheAnalysisBack) {
    const AnalysisRec* records = DIMGLOB.WinAnalysis.data();
    const auto refused = [](bool refuse) {
        KeptAnalysis kept;
        ChangeTheAnalysis();
        if (refuse) return false;
        kept.Keep();
        return true;
    };
    EXPECT_FALSE(refused(true));
    ExpectAsTaken();
    EXPECT_EQ(DIMGLOB.WinAnalysis.data(), records) << "the window records were copied";

    EXPECT_THROW(
        {
            KeptAnalysis kept;
            ChangeTheAnalysis();
            throw std::runtime_error("refused");
        },
        std::runtime_error);
    ExpectAsTaken();

    EXPECT_TRUE(refused(false));
    EXPECT_EQ(DIMGLOB.TestTitle, "changed") << "kept";
    EXPECT_EQ(SELLIST::InterimSize1, (std::vector<int>{0, 1}));
    EXPECT_EQ(DIMGLOB.WinAnalysis.data(), records);
}

// PutBack restores at once and the scope's end again: what an evaluation between the two leaves
// in the working copy goes.
TEST_F(KeptAnalysisTest, PutBackTwiceRestoresTwice) {
    {
        KeptAnalysis kept;
        ChangeTheAnalysis();
        kept.PutBack();
        ExpectAsTaken();
        ChangeTheAnalysis();
    }
    ExpectAsTaken();
}

// With the windows aside the working copy holds the empty window 0 alone; the records wait in the
// snapshot and come back, the same records, with a PutBack and with the scope's end after it.
TEST_F(KeptAnalysisTest, WindowsAsideComeBackWithoutACopy) {
    const AnalysisRec* records = DIMGLOB.WinAnalysis.data();
    {
        KeptAnalysis kept(KeptAnalysis::Windows::Aside);
        EXPECT_EQ(DIMGLOB.WinAnalysis.size(), 1u);
        EXPECT_EQ(DIMGLOB.WinChanged.size(), 1u);
        ASSERT_EQ(kept.AsideRecords().size(), 3u);
        EXPECT_EQ(kept.AsideRecords()[2].TestTitle, "window 2");
        EXPECT_EQ(kept.Taken().TestTitle, "Student's t-test");
        ChangeTheAnalysis();
        DIMGLOB.WinAnalysis.resize(2);
        kept.PutBack();
        ExpectAsTaken();
        EXPECT_EQ(DIMGLOB.WinAnalysis.data(), records);
        EXPECT_TRUE(kept.AsideRecords().empty());
        ChangeTheAnalysis();
    }
    ExpectAsTaken();
    EXPECT_EQ(DIMGLOB.WinAnalysis.data(), records);
}

}  // namespace
