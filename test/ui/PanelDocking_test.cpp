// The panels of a group-sequential design docked in the main window: the stop probabilities at
// the bottom left and the interim table at the bottom right, side by side where the main window
// is wide enough; where it is not, the probabilities stand on the table instead of under it (or,
// where the design's window leaves no room for that, right under that window), so that the table
// never covers their boundaries.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>

#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "sequential/GroupSeq.h"
#include "support/ProgramFixture.h"
#include "ui/frmCalc.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"

namespace {

constexpr int kTwipsPerPixel = 15;

struct Rect {
    int left, top, right, bottom;
    bool Meets(const Rect& o) const {
        return left < o.right && o.left < right && top < o.bottom && o.top < bottom;
    }
};

Rect Frame(const platform::Form& f) {
    return {f.Left(), f.Top(), f.Left() + f.Width(), f.Top() + f.Height()};
}

class PanelDocking : public ProgramTest {
  protected:
    void ResetModules() override {
        GroupSeq::ResetBoundaryCache();
        GroupSeq::LastGridInterim = 0;
    }
    // The main window at a screen's size, in pixels.
    static void MainWindowAt(int width, int height) {
        main().SetWindowState(platform::vbNormal);
        main().Move(0, 0, width * kTwipsPerPixel, height * kTwipsPerPixel);
    }
    // O'Brien and Fleming, two interim analyses, power 0.9 for a difference of 0.5 in sd 1.
    static void ComputeDesign() { ComputeNormalMeansDesign(1); }
};

TEST_F(PanelDocking, TheStopProbabilitiesAndTheInterimTableNeverCoverEachOther) {
    MainWindowAt(1024, 768);
    ComputeDesign();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    const frmMonteGroupSeq* results = frmMonteGroupSeq::IfLoaded();
    const frmShowIntPar* table = frmShowIntPar::IfLoaded();
    ASSERT_NE(results, nullptr);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->Visible());
    for (const int width : {1024, 1600, 1280, 1024}) {
        SCOPED_TRACE(width);
        MainWindowAt(width, width * 3 / 4);
        const Rect r = Frame(*results), t = Frame(*table);
        EXPECT_FALSE(r.Meets(t)) << "the table covers the probabilities";
        EXPECT_EQ(r.left, 0);
        EXPECT_GE(r.top, 0);
        // Side by side where both fit: both at the bottom.
        if (t.left >= r.right) {
            EXPECT_EQ(r.bottom, t.bottom);
        }
        // The window of the design above stays clear.
        const frmCalc* w = frmCalc::Current();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(r.Meets(Frame(*w)));
    }
}

TEST_F(PanelDocking, NoBoundaryOfAnAnalysisIsCoveredWhateverTheNumberOfAnalyses) {
    // Five interim analyses at 1024x768: the probabilities do not fit on the table under the
    // design's window; they stand right under it, and the table covers at most their foot.
    for (const auto& [interim, width, height] :
         {std::tuple{5, 1024, 768}, std::tuple{2, 1024, 768}, std::tuple{5, 1600, 1000}}) {
        SCOPED_TRACE(std::to_string(interim) + " at " + std::to_string(width));
        MainWindowAt(width, height);
        ComputeNormalMeansDesign(1, interim);
        ASSERT_TRUE(DIMGLOB.ResultValid);
        const frmMonteGroupSeq* results = frmMonteGroupSeq::IfLoaded();
        const frmShowIntPar* table = frmShowIntPar::IfLoaded();
        ASSERT_NE(results, nullptr);
        ASSERT_NE(table, nullptr);
        const Rect t = Frame(*table);
        // A label's place in the main window (the panel's title bar and frame counted above it).
        const int insideTop = results->Top() + results->Height() - results->InnerHeight();
        int boundaries = 0;
        for (int k = 0; k <= interim; ++k) {
            const platform::Label& b = results->lblPrAcceptEstimate[k];
            if (!b.Visible() || b.Caption().empty()) continue;
            ++boundaries;
            const int top = insideTop + results->fraSim.Top() + b.Top();
            const int left = results->Left() + results->fraSim.Left() + b.Left();
            EXPECT_FALSE((Rect{left, top, left + b.Width(), top + b.Height()}.Meets(t)))
                << "analysis " << k + 1 << ": " << b.Caption();
        }
        EXPECT_EQ(boundaries, interim + 1) << "every analysis shows its boundary";
        const frmCalc* w = frmCalc::Current();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(Frame(*results).Meets(Frame(*w))) << "the design's window stays clear";
    }
}

}  // namespace
