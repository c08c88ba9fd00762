// The simulation panel's fill and the layout of the result grids of simulated and
// group-sequential results.

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <utility>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "platform/Runtime.h"
#include "ui/frmMonte.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmShowIntPar.h"

namespace SETOTHER {

namespace {

constexpr int kLineStep = 360;
constexpr int kAnalysisStep = 350;
constexpr int32_t kUntilStopped = 99999999;

MultCompLabelsFn gMultCompLabels = nullptr;

// The shortest text of a single-precision number: "33.33333", "10", ".5".
std::string PlainText(double x) {
    return platform::LTrim(platform::StrSingle(static_cast<float>(x)));
}

std::string ProbabilityText(double p) {
    return platform::Format(p, DIMGNRL::ValueFormat(p));
}

bool IsEmpty(const platform::TextBox& box) {
    return platform::LTrim(box.Text()).empty();
}

const std::string& ValueTextOf(int id) {
    static const std::string none;
    return id >= 0 && id <= kMaxParId ? DIMGLOB.ParValueText[id] : none;
}

const std::string& LabelOf(int id) {
    static const std::string none;
    return id >= 0 && id <= kMaxParId ? DIMGLOB.ParLabel[id] : none;
}

// The heading of the second size column by the id of the second-size row and its form.
void CaptionSecondSize(frmShowIntPar& p, int size2Id) {
    const DimGlob& g = DIMGLOB;
    const int form = g.SampleSize2Form;
    if (form < 0 || form > 2) return;
    if (size2Id == 149 || size2Id == 150 || size2Id == 151) {
        const char* captions[] = {"Sa&mple Size k", "Si&zek - Size1", "Si&zek / Size1"};
        p.lblSize2.SetCaption(captions[form]);
    } else if (size2Id == 325) {
        p.lblSize1.SetCaption("S&ample Seq. 1");
        const char* captions[] = {"Sa&mple Seq 2", "Se&q.2 - Seq.1", "Se&q.2 / Seq.1"};
        p.lblSize2.SetCaption(captions[form]);
    } else if (!g.FreeInterimTimes) {
        const char* captions[] = {"Sa&mple Size 2", "Si&ze2 - Size1", "Si&ze2 / Size1"};
        p.lblSize2.SetCaption(captions[form]);
    }
}

}  // namespace

MultCompLabelsFn SetMultCompLabels(MultCompLabelsFn fn) {
    return std::exchange(gMultCompLabels, fn);
}

void FillShowIntPar() {
    DimGlob& g = DIMGLOB;
    if (g.LastParPos <= 0) return;
    frmShowIntPar& p = platform::Loaded<frmShowIntPar>();
    const int last = std::clamp(g.LastParPos, 0, kMaxParPos);
    const int interim = std::clamp(g.NoOfInterim, 0, frmShowIntPar::kAnalyses - 1);
    const bool simulatedInterval = g.MonteIsCI || g.MonteCIWithinLimits;

    p.lblSize1.SetWidth(1300);
    int k = -1, size2Id = 0;
    std::string sz1, sz2;
    for (int i = SELLIST::FirstSimParRow(); i <= last; ++i) {
        const int id = g.ParId[i];
        const std::string& v = ValueTextOf(id);
        switch (DIMGNRL::SampleSizeParKind(id)) {
            case 1:
                sz1 = v;
                if (!g.FreeInterimTimes) {
                    p.lblSize1.SetCaption("   Study &Time");
                } else {
                    p.lblSize1.SetCaption("Study &Time|H1");
                    p.lblSize2.SetCaption("Study Ti&me|H0");
                    const int n = g.NoOfStages;
                    sz2 = n >= 0 && n < static_cast<int>(g.StageTimeAtRisk.size())
                              ? PlainText(g.StageTimeAtRisk[n])
                              : "";
                }
                break;
            case 2:
                sz2 = v;
                break;
            case 3:
                sz1 = v;
                p.lblSize1.SetCaption(LabelOf(id));
                p.lblSize1.SetWidth(4000);
                break;
            case 4:
            case 9:
                size2Id = id;
                sz2 = v;
                break;
            case 7:
                sz1 = v;
                p.lblSize1.SetCaption("S&ample Size Per Sequence");
                p.lblSize1.SetWidth(4000);
                break;
            case 10:
                p.lblSize1.SetCaption("&No of Events");
                sz1 = v;
                break;
            case 11:
                p.lblSize1.SetCaption("Time At Risk");
                sz1 = v;
                break;
            default:
                // The panel holds every regular row an analysis can have.
                if (g.IsGroupSeq || k + 1 >= frmShowIntPar::kRows) break;
                ++k;
                g.ParOrder[k] = i;
                p.lblParName[k].SetCaption(LabelOf(id));
                p.txtParValue[k].SetText(v);
                p.lblParName[k].SetVisible(true);
                p.txtParValue[k].SetVisible(true);
                // A derived row is blue; its value comes from its table when the run starts.
                p.txtParValue[k].SetForeColor(DIMGNRL::IsTableParId(id) ? frmShowIntPar::kBlue
                                                                        : platform::vbWindowText);
                break;
        }
    }
    g.NoOfTableParRows = k;
    for (int j = k + 1; j < frmShowIntPar::kRows; ++j) {
        p.lblParName[j].SetVisible(false);
        p.txtParValue[j].SetVisible(false);
    }

    int y = 0;
    if (k >= 0) {
        y = p.lblParName[k].Top() + p.lblParName[k].Height() + 150;
        p.lnLine1.SetPoints(p.lnLine1.X1(), y, p.lnLine1.X2(), y);
        p.lnLine1.SetVisible(true);
    } else {
        p.lnLine1.SetVisible(false);
    }
    if (!simulatedInterval) {
        p.lblRejectH0.SetCaption("&Reject H0 if p<");
        p.lblAcceptH0.SetVisible(!g.IsMultComp);
    } else {
        p.lblRejectH0.SetCaption("Confidence &Level");
        p.lblAcceptH0.SetVisible(false);
    }
    for (platform::Label* heading : {&p.lblSize1, &p.lblSize2, &p.lblRejectH0, &p.lblAcceptH0})
        heading->SetTop(y + 150);

    for (int j = 0; j <= interim; ++j) {
        const int top = y + 400 + kAnalysisStep * j;
        p.lblAnalysis[j].SetTop(top);
        p.lblAnalysis[j].SetVisible(true);
        p.lblAnalysis[j].SetCaption("Interim Analysis " + std::to_string(j + 1));
        for (auto* boxes : {&p.txtSize1, &p.txtSize2, &p.txtRejectH0}) {
            (*boxes)[j].SetTop(top);
            (*boxes)[j].SetVisible(true);
        }
        p.txtAcceptH0[j].SetTop(top);
        p.txtAcceptH0[j].SetVisible(!simulatedInterval && !g.IsMultComp);
    }
    p.txtAcceptH0[interim].SetVisible(false);
    p.lblAnalysis[interim].SetCaption("Final Analysis");
    // A design keeps the sizes its panel holds, as computed or as stored with it (the final size
    // rounded as the engine gave it, not the row's text); the rows fill an empty box.
    if (!g.IsGroupSeq || IsEmpty(p.txtSize1[interim])) p.txtSize1[interim].SetText(sz1);
    if (!g.IsGroupSeq || IsEmpty(p.txtSize2[interim])) p.txtSize2[interim].SetText(sz2);

    const bool times = p.lblSize1.Caption().find("Time") != std::string::npos;
    const AnalysisRec* rec = g.CurWin >= 1 && g.CurWin < static_cast<int>(g.WinAnalysis.size())
                                 ? &g.WinAnalysis[g.CurWin]
                                 : nullptr;
    for (int j = 0; j <= interim; ++j) {
        // Equally spaced sizes (or times) up to the totals; a design keeps what it holds.
        if (IsEmpty(p.txtSize1[j]) || !g.IsGroupSeq) {
            const auto t = static_cast<float>((j + 1) * DIMGNRL::ValLocale(sz1) / (interim + 1));
            p.txtSize1[j].SetText(times ? PlainText(t) : std::to_string(platform::CInt(t)));
        }
        const double alpha = g.StageAlpha[j + 1], accept = g.StageAcceptH0[j + 1];
        if (!g.IsGroupSeq) {
            if (IsEmpty(p.txtRejectH0[j]))
                p.txtRejectH0[j].SetText(alpha == 0 || simulatedInterval ? ValueTextOf(g.ParId[0])
                                                                         : ProbabilityText(alpha));
            if (IsEmpty(p.txtAcceptH0[j]))
                p.txtAcceptH0[j].SetText(accept == 0 ? "1.0" : ProbabilityText(accept));
        } else {
            p.txtRejectH0[j].SetText(rec ? rec->RejectH0Text[j] : "");
            p.txtAcceptH0[j].SetText(rec ? rec->AcceptH0Text[j] : "");
            if (IsEmpty(p.txtRejectH0[j])) p.txtRejectH0[j].SetText(ValueTextOf(g.ParId[0]));
            if (IsEmpty(p.txtAcceptH0[j])) p.txtAcceptH0[j].SetText("1.0");
        }
    }

    const std::string size1Heading = platform::LTrim(p.lblSize1.Caption());
    const bool oneSizeColumn = size1Heading == "&Sample Size per Group" ||
                               size1Heading == "Study &Time" || size1Heading == "Time At Risk" ||
                               size1Heading == "&No of Events" || g.NoOfSamples == 1;
    if (oneSizeColumn) {
        p.lblSize2.SetVisible(false);
        for (int j = 0; j <= interim; ++j) {
            p.txtSize2[j].SetText(sz2);
            p.txtSize2[j].SetVisible(false);
        }
    } else {
        CaptionSecondSize(p, size2Id);
        p.lblSize2.SetVisible(true);
        for (int j = 0; j <= interim; ++j) {
            if (IsEmpty(p.txtSize2[j]) || p.txtSize2[j].Text() == "1234567" || !g.IsGroupSeq) {
                if (g.SampleSize2Form == 0) {
                    p.txtSize2[j].SetText(
                        PlainText((j + 1) * DIMGNRL::ValLocale(sz2) / (interim + 1)));
                } else if (g.SampleSize2Form == 1 || g.SampleSize2Form == 2) {
                    p.txtSize2[j].SetText(sz2);
                }
            }
            p.txtSize2[j].SetVisible(true);
        }
    }
    for (int j = interim + 1; j < frmShowIntPar::kAnalyses; ++j) {
        p.lblAnalysis[j].SetVisible(false);
        for (auto* boxes : {&p.txtSize1, &p.txtSize2, &p.txtRejectH0, &p.txtAcceptH0})
            (*boxes)[j].SetVisible(false);
    }

    const int y2 = p.txtSize1[interim].Top() + 400;
    p.lnLine2.SetPoints(p.lnLine2.X1(), y2, p.lnLine2.X2(), y2);
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &p.lblMaxNoOfSim, &p.txtMaxNoOfSim, &p.lblSeed, &p.txtSeed, &p.cmdOK})
        c->SetTop(y2 + 100);

    // Two rows to a line; no row at all gives no line.
    const int lines = static_cast<int>(std::floor(k / 2.0)) + 1;
    const int height = lines * kLineStep + 1550 + (interim + 1) * kLineStep;
    if (g.IsGroupSeq && g.ShiftDistr == 8) {
        for (platform::Control* c : std::initializer_list<platform::Control*>{
                 &p.lblMaxNoOfSim, &p.txtMaxNoOfSim, &p.lblSeed, &p.txtSeed})
            c->SetVisible(false);
        p.cmdOK.SetVisible(true);
        p.SetHeight(height);
        p.SetEnabled(true);
    } else {
        p.SetHeight(g.IsGroupSeq ? height - 700 : height);
    }

    p.lblGetCalc.SetVisible(false);
    p.SetCaption(DIMGNRL::ReplaceText(g.AnalysisTitle, g.NL, ""));
    p.txtHide.SetVisible(false);
    if (g.NoOfTableParRows >= 0) p.txtParValue[0].SetFocus();
    p.txtMaxNoOfSim.SetText(g.MaxNoOfSim < kUntilStopped ? std::to_string(g.MaxNoOfSim) : "");
    p.txtSeed.SetText(g.SeedText);
}

namespace {

// The captions and layout both result grids share (steps 1 to 7).
void LayOutGrid(MonteResultGrid& w) {
    const DimGlob& g = DIMGLOB;
    const int interim = std::clamp(g.NoOfInterim, 0, MonteResultGrid::kRows - 2);

    if (g.MonteIsCI) {
        w.lblSignLevel.SetCaption("Coverage Probability");
        w.lblPower.SetWidth(2300);
        w.lblPower.SetCaption("Prob (Interval Width < w)");
        w.lblPrAccept.SetVisible(true);
        w.lblPrAcceptEst.SetVisible(true);
        w.lblPrAccept.SetCaption("Pr(Coverage and Width)");
    } else if (!g.IsGroupSeq) {
        w.lblPower.SetWidth(2400);
        w.lblSignLevel.SetCaption("Actual Significance Level");
        w.lblPower.SetCaption("Power");
        w.lblPrAccept.SetCaption("Pr(Accept H0 if H1 true)");
        w.lblPrAccept.SetVisible(true);
        w.lblPrAcceptEst.SetVisible(true);
    }
    if (g.MonteCIWithinLimits) {
        w.lblSignLevel.SetCaption("Pr(CI Within Limits | H0 true)");
        w.lblPower.SetWidth(2800);
        w.lblPower.SetCaption("Pr(CI Within Limits | H1 true)");
        w.lblPrAccept.SetVisible(false);
        w.lblPrAcceptEst.SetVisible(false);
    }

    for (int i = 1; i <= interim; ++i)
        w.lblInterimAnalysis[i - 1].SetCaption("Interim Analysis " + std::to_string(i));
    w.lblInterimAnalysis[interim].SetCaption("Final Analysis");
    if (interim > 0) {
        w.lblInterimAnalysis[interim + 1].SetCaption("Over-All");
        w.lblASN.SetCaption(SELLIST::IsSurvivalAnalysis() ? "Average  Study Time"
                                                          : "Average  Total Size");
    }

    const int m = interim > 0 ? interim + 1 : 0;
    for (int r = 1; r < MonteResultGrid::kRows; ++r) {
        const bool shown = r <= m;
        w.lblInterimAnalysis[r].SetVisible(shown);
        w.lblSignEstimate[r].SetVisible(shown);
        w.lblPowerEstimate[r].SetVisible(shown);
    }
    // A test's acceptance column ends with the interim analyses' rows (the final one is hidden
    // after a run); an interval's joint rate has every row the other two columns have.
    const int lastAccept = g.MonteIsCI ? m : interim;
    for (int r = 0; r < MonteResultGrid::kRows; ++r)
        w.lblPrAcceptEstimate[r].SetVisible(r <= lastAccept && !g.MonteCIWithinLimits);

    const int frameHeight = 1600 + kLineStep * m + (interim > 0 ? 560 : 0);
    w.fraSim.SetHeight(frameHeight);
    w.GridForm().SetHeight(w.fraSim.Top() + frameHeight + 450);
}

// Where the average block and the buttons go: below the last row of the first two columns.
int LayOutAverages(MonteResultGrid& w) {
    const DimGlob& g = DIMGLOB;
    const int interim = std::clamp(g.NoOfInterim, 0, MonteResultGrid::kRows - 2);
    const int m = interim > 0 ? interim + 1 : 0;
    int y = w.lblInterimAnalysis[m].Top() + 360 + 50;
    if (g.NoOfStages > 1) {
        w.lnASN.SetPoints(w.lnASN.X1(), y, w.lnASN.X2(), y);
        y += 40;
        w.lblH0True.SetTop(y);
        w.lblH1True.SetTop(y);
        y += 240;
        w.lblASNH0.SetTop(y);
        w.lblASNH1.SetTop(y);
        w.lblASN.SetTop(y + 100);
        y += 240;
        w.lblASNH0Est.SetTop(y);
        w.lblASNH1Est.SetTop(y);
    }
    const bool interval = g.MonteIsCI;
    for (platform::Label* l :
         {&w.lblH0True, &w.lblH1True, &w.lblASN, &w.lblASNH0Est, &w.lblASNH1Est})
        l->SetVisible(!interval);
    if (interval) {
        w.lblASNH0.SetVisible(false);
        w.lblASNH1.SetVisible(false);
    } else if (!g.IsGroupSeq) {
        w.lblASNH0.SetVisible(true);
        w.lblASNH1.SetVisible(true);
    }
    return y;
}

}  // namespace

void SetMonteLabels(frmMonte& w) {
    const DimGlob& g = DIMGLOB;
    LayOutGrid(w);
    const int y = LayOutAverages(w);
    if (g.IsGroupSeq) {
        if (g.IsMultComp && gMultCompLabels) gMultCompLabels(w);
        return;
    }
    w.cmdExit.SetTop(y);
    w.cmdPause.SetTop(y);
    w.lblHead1.SetCaption(g.AnalysisTitle);
    w.txtHide.SetVisible(false);
    if (g.IsMultComp && gMultCompLabels) gMultCompLabels(w);
}

void SetMonteLabels(frmMonteGroupSeq& w) {
    const DimGlob& g = DIMGLOB;
    LayOutGrid(w);
    LayOutAverages(w);
    if (g.IsMultComp && gMultCompLabels) gMultCompLabels(w);
}

}  // namespace SETOTHER
