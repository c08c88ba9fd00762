// A Calculation window switched from one group-sequential design to another through the test
// menu shows and computes only the design it now holds: what the previous design left (its
// result and interim panels, its sizes, its open row) is no part of it. The window switched from
// the proportions design to the log-rank design must show and compute, step by step, what a
// window opened afresh with the log-rank design shows and computes.
#include <string>
#include <vector>

#include "sequential/GroupSeq.h"
#include "support/ProgramFixture.h"
#include "tests/survival/SurvivalProgramFixture.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowIntPar.h"

namespace {

class GroupSeqSwitch : public LogRankDesignProgram {
  protected:
    // A new window's proportions design computed: two samples, two interim analyses, Pocock.
    void ComputeProportionsDesign() {
        StartFromMenu("mnuGrpSeqProp", 0);
        panel().optSamples[1].UserClick();
        panel().optTails[1].UserClick();
        panel().optInterim[2].UserClick();
        Accept();
        TypeRowsFromTop({"0.05", "0.8"});
        platform::ModalScript script;
        Pocock(script);
        ASSERT_NE(ComputeText(5), "-");
    }

    // What the window and its panels show: the messages, the open row, the rows, the interim
    // panel and the result panel with their captions.
    struct Shown {
        std::vector<std::string> prompts, rows, interim, results;
        int open = -1;
        bool operator==(const Shown&) const = default;
    };
    Shown WhatIsShown() const {
        Shown s;
        s.prompts = Prompts();
        s.open = DIMGLOB.CalcParPos;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            s.rows.push_back(Label(r) + "=" + window().txtParValue[r].Text());
        if (const frmShowIntPar* p = frmShowIntPar::IfLoaded(); p != nullptr && p->Visible()) {
            for (const auto* label : {&p->lblSize1, &p->lblSize2, &p->lblRejectH0, &p->lblAcceptH0})
                s.interim.push_back(label->Caption());
            for (int i = 0; i <= DIMGLOB.NoOfInterim; ++i)
                for (const auto* box :
                     {&p->txtSize1[i], &p->txtSize2[i], &p->txtRejectH0[i], &p->txtAcceptH0[i]})
                    s.interim.push_back(box->Text());
        }
        if (const frmMonteGroupSeq* w = frmMonteGroupSeq::IfLoaded();
            w != nullptr && w->Visible()) {
            for (int j = 0; j <= DIMGLOB.NoOfInterim + 1; ++j)
                for (const auto* label :
                     {&w->lblSignEstimate[j], &w->lblPowerEstimate[j], &w->lblPrAcceptEstimate[j]})
                    s.results.push_back(label->Caption());
            for (const auto* label : {&w->lblASNH0, &w->lblASNH0Est, &w->lblASNH1, &w->lblASNH1Est})
                s.results.push_back(label->Caption());
        }
        return s;
    }
    static std::string Text(const std::vector<std::string>& texts) {
        std::string all;
        for (const std::string& t : texts) all += t + "|";
        return all;
    }

    // The log-rank design's options accepted in the window that holds it (two-sided, one interim
    // analysis, by sample size with free interim times), then its rows typed and its sample size
    // computed with Pocock's boundaries at the default fraction.
    struct Steps {
        Shown accepted, computed;
    };
    Steps LogRankDesign() {
        Steps steps;
        panel().optTails[1].UserClick();
        panel().optInterim[1].UserClick();
        TickOnly("");
        boxes.Clear();
        Accept();
        steps.accepted = WhatIsShown();
        boxes.Clear();
        TypeRows(LogRankDesignRows());
        platform::ModalScript script;
        Pocock(script);
        ComputeText(9);
        steps.computed = WhatIsShown();
        return steps;
    }
};

TEST_F(GroupSeqSwitch, ALogRankDesignSwitchedToComputesAsInAWindowOpenedAfresh) {
    // The proportions design computed, then the window's test switched to the log-rank design
    // through the test menu.
    ComputeProportionsDesign();
    if (HasFatalFailure()) return;
    ASSERT_NE(frmMonteGroupSeq::IfLoaded(), nullptr);
    main().Menu("mnuGrpSeqSurv", 0).UserClick();
    ASSERT_EQ(DIMGLOB.TestNo, 127);
    const Steps switched = LogRankDesign();

    // The same design in a program started afresh.
    Restart();
    StartFromMenu("mnuGrpSeqSurv", 0);
    ASSERT_EQ(DIMGLOB.TestNo, 127);
    const Steps fresh = LogRankDesign();
    // R (GroupSeqAccrual's road for uniform accrual): 66.30168 per group.
    ASSERT_NEAR(platform::Val(window().txtParValue[9].Text()) / 66.30168, 1, 1e-3);

    EXPECT_EQ(Text(switched.accepted.prompts), Text(fresh.accepted.prompts));
    EXPECT_EQ(switched.accepted.open, fresh.accepted.open);
    EXPECT_EQ(Text(switched.accepted.interim), Text(fresh.accepted.interim));
    EXPECT_EQ(Text(switched.accepted.results), Text(fresh.accepted.results));
    EXPECT_EQ(Text(switched.computed.prompts), Text(fresh.computed.prompts));
    EXPECT_EQ(Text(switched.computed.rows), Text(fresh.computed.rows));
    EXPECT_EQ(Text(switched.computed.interim), Text(fresh.computed.interim));
    EXPECT_EQ(Text(switched.computed.results), Text(fresh.computed.results));
}

// A log-rank design sized by its sample size names its average size "Average Study Time" again
// when its window is activated after a proportions design, whose first option group holds another
// choice, was computed in another window.
TEST_F(GroupSeqSwitch, AnActivatedDesignNamesItsOwnAverageSize) {
    StartFromMenu("mnuGrpSeqSurv", 0);
    const Steps logRank = LogRankDesign();
    ASSERT_FALSE(logRank.computed.results.empty());
    const std::string header = frmMonteGroupSeq::IfLoaded()->lblASN.Caption();
    const int first = DIMGLOB.CurWin;

    ComputeProportionsDesign();
    if (HasFatalFailure()) return;

    AnalysisWindowOf(first)->SetFocus();
    ASSERT_EQ(DIMGLOB.TestNo, 127);
    ASSERT_NE(frmMonteGroupSeq::IfLoaded(), nullptr);
    EXPECT_EQ(frmMonteGroupSeq::IfLoaded()->lblASN.Caption(), header);
    EXPECT_EQ(Text(WhatIsShown().results), Text(logRank.computed.results));
}

}  // namespace
