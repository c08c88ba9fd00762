// The simulation panel's fill and the layout of the result grids of simulated and
// group-sequential results.

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "platform/Runtime.h"
#include "sequential/GroupSeq.h"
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

// The id of "&Sample Size per Group": one size for every group, so one size column.
constexpr int kSizePerGroupId = 326;
// A design's second-size box holding this marker counts as empty and is filled again.
constexpr std::string_view kNoSecondSize = "1234567";

// What heads the first size column. The rows' kinds choose it (the last row with a say wins);
// the layout asks this, never the caption it shows.
enum class Size1Heading {
    AsDesigned,
    StudyTime,
    StudyTimeUnderH1,
    SizeRow,
    PerSequence,
    Events,
    TimeAtRisk
};

// The simulation rows of the analysis sorted by their kinds: the totals of the two size columns
// with what heads them, and the rows shown with their own boxes.
struct SimRows {
    std::string sz1, sz2;
    int size2Id = 0;
    Size1Heading heading = Size1Heading::AsDesigned;
    int headingId = 0;          // the size row whose label heads the column (SizeRow)
    bool wideHeading = false;   // a size row's label or the per-sequence heading
    bool timesUnderH0 = false;  // free interim times: the second column is the time under H0
    std::array<int, frmShowIntPar::kRows> regular{};  // the rows of the regular boxes, in order
    int regularCount = 0;

    // Sizes along the first column are times (kept with decimals), not counts.
    bool MeasuresTime() const {
        return heading == Size1Heading::StudyTime || heading == Size1Heading::StudyTimeUnderH1 ||
               heading == Size1Heading::TimeAtRisk;
    }
    // One size serves both samples: the second column has nothing to show.
    bool OneSizeColumn() const {
        return heading == Size1Heading::StudyTime || heading == Size1Heading::TimeAtRisk ||
               heading == Size1Heading::Events ||
               (heading == Size1Heading::SizeRow && headingId == kSizePerGroupId);
    }
};

SimRows ReadSimRows() {
    const DimGlob& g = DIMGLOB;
    const int last = std::clamp(g.LastParPos, 0, kMaxParPos);
    SimRows rows;
    for (int i = SELLIST::FirstSimParRow(); i <= last; ++i) {
        const int id = g.ParId[i];
        const std::string& v = ValueTextOf(id);
        switch (DIMGNRL::SampleSizeParKind(id)) {
            case 1:
                rows.sz1 = v;
                if (!g.FreeInterimTimes) {
                    rows.heading = Size1Heading::StudyTime;
                } else {
                    rows.heading = Size1Heading::StudyTimeUnderH1;
                    rows.timesUnderH0 = true;
                    const int n = g.NoOfStages;
                    rows.sz2 = n >= 0 && n < static_cast<int>(g.StageTimeAtRisk.size())
                                   ? PlainText(g.StageTimeAtRisk[n])
                                   : "";
                }
                break;
            case 2:
                rows.sz2 = v;
                break;
            case 3:
                rows.sz1 = v;
                rows.heading = Size1Heading::SizeRow;
                rows.headingId = id;
                rows.wideHeading = true;
                break;
            case 4:
            case 9:
                rows.size2Id = id;
                rows.sz2 = v;
                break;
            case 7:
                rows.sz1 = v;
                rows.heading = Size1Heading::PerSequence;
                rows.wideHeading = true;
                break;
            case 10:
                rows.heading = Size1Heading::Events;
                rows.sz1 = v;
                break;
            case 11:
                rows.heading = Size1Heading::TimeAtRisk;
                rows.sz1 = v;
                break;
            default:
                // A design shows no regular rows; the panel holds every one an analysis can have.
                if (g.IsGroupSeq || rows.regularCount >= frmShowIntPar::kRows) break;
                rows.regular[rows.regularCount++] = i;
                break;
        }
    }
    return rows;
}

// The id of a survival analysis's total sample size, whose ratio row allocates the total.
constexpr int kTotalSizeId = 320;

// A text of a whole number.
std::string WholeText(double n) {
    return std::to_string(static_cast<long long>(n));
}

// The text a value box offers for row r. A survival analysis sizes its simulated groups by rows
// of its own, shown in value boxes: a first size or a total solved as 229.22 is offered as the
// whole size that reaches the power, 230, as the summary statement names it; a second size in
// its form gives the whole size the statement names at that first size (a ratio or difference
// that gives it stays as it is). Every other row as it is.
std::string OfferedRowText(int r) {
    const DimGlob& g = DIMGLOB;
    const int id = g.ParId[r];
    const std::string& text = ValueTextOf(id);
    if (g.IsGroupSeq || !SELLIST::IsSurvivalAnalysis()) return text;
    const auto whole = [](double x) { return x > 0 && x == std::floor(x); };
    const double a = DIMGNRL::ValLocale(text);
    if (DIMGNRL::SizeParKind(id) == 3)
        return a > 0 && !whole(a) ? WholeText(DIMCALC::WholeSize(a)) : text;
    const int firstId = r > 0 ? g.ParId[r - 1] : -1;
    if (DIMGNRL::SizeParKind(id) != 4 || DIMGNRL::SizeParKind(firstId) != 3 ||
        firstId == kTotalSizeId)
        return text;
    const double size1 = DIMGNRL::ValLocale(ValueTextOf(firstId));
    if (!(size1 > 0)) return text;
    const double n1 = DIMCALC::WholeSize(size1);
    switch (g.SampleSize2Form) {
        case 1: {
            const double n2 = DIMCALC::WholeSize(size1 + a);
            return n1 + a == n2 ? text : WholeText(n2 - n1);
        }
        case 2: {
            const double n2 = DIMGNRL::WholeSecondSize(size1, a);
            return DIMGNRL::RatioSecondSize(n1, a) == n2 ? text
                                                         : DIMGNRL::SecondSizeRatioText(n2, n1);
        }
        default:
            return a > 0 && !whole(a) ? WholeText(DIMCALC::WholeSize(a)) : text;
    }
}

// The regular rows, each with its label and value text; the order goes to ParOrder. Answers
// whether a row's value comes from a data table.
bool ShowRegularRows(frmShowIntPar& p, const SimRows& rows) {
    DimGlob& g = DIMGLOB;
    bool anyDerived = false;
    for (int k = 0; k < rows.regularCount; ++k) {
        const int id = g.ParId[rows.regular[k]];
        g.ParOrder[k] = rows.regular[k];
        p.lblParName[k].SetCaption(LabelOf(id));
        p.txtParValue[k].SetText(OfferedRowText(rows.regular[k]));
        p.lblParName[k].SetVisible(true);
        p.txtParValue[k].SetVisible(true);
        // A derived row is marked as in the Calculation window; its value comes from its table
        // when the run starts (OK or a double-click on a box). A row of a panel filled again
        // while loaded loses the mark of the analysis before.
        if (DIMGNRL::IsTableParId(id)) {
            DIMGNRL::MarkDerivedParameters(k);
            anyDerived = true;
        } else {
            p.txtParValue[k].SetForeColor(platform::vbWindowText);
            p.txtParValue[k].SetToolTipText("");
            p.lblParName[k].SetToolTipText("");
        }
    }
    g.NoOfTableParRows = rows.regularCount - 1;
    for (int j = rows.regularCount; j < frmShowIntPar::kRows; ++j) {
        p.lblParName[j].SetVisible(false);
        p.txtParValue[j].SetVisible(false);
    }
    return anyDerived;
}

// The heading of the first size column; empty while no row has a say (the heading as designed).
std::string Size1Caption(const SimRows& rows) {
    switch (rows.heading) {
        case Size1Heading::AsDesigned:
            return "";
        case Size1Heading::StudyTime:
            return "   Study &Time";
        case Size1Heading::StudyTimeUnderH1:
            return "Study &Time|H1";
        case Size1Heading::SizeRow:
            return LabelOf(rows.headingId);
        case Size1Heading::PerSequence:
            return "S&ample Size Per Sequence";
        case Size1Heading::Events:
            return "&No of Events";
        case Size1Heading::TimeAtRisk:
            return "Time At Risk";
    }
    return "";
}

void HeadFirstSizeColumn(frmShowIntPar& p, const SimRows& rows) {
    p.lblSize1.SetWidth(rows.wideHeading ? 4000 : 1300);
    if (rows.heading != Size1Heading::AsDesigned) p.lblSize1.SetCaption(Size1Caption(rows));
    if (rows.timesUnderH0) p.lblSize2.SetCaption("Study Ti&me|H0");
}

// The line under the regular rows and the column headings below it; answers the headings' line
// (0 without a regular row).
int PlaceColumnHeadings(frmShowIntPar& p, int lastRow, bool simulatedInterval) {
    const DimGlob& g = DIMGLOB;
    int y = 0;
    if (lastRow >= 0) {
        y = p.lblParName[lastRow].Top() + p.lblParName[lastRow].Height() + 150;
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
    return y;
}

// One line per analysis below the headings, the last one the final analysis without an
// acceptance limit; the lines beyond it hidden.
void PlaceAnalyses(frmShowIntPar& p, int y, int interim, bool simulatedInterval) {
    const DimGlob& g = DIMGLOB;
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
    for (int j = interim + 1; j < frmShowIntPar::kAnalyses; ++j) {
        p.lblAnalysis[j].SetVisible(false);
        for (auto* boxes : {&p.txtSize1, &p.txtSize2, &p.txtRejectH0, &p.txtAcceptH0})
            (*boxes)[j].SetVisible(false);
    }
}

constexpr int kAccrualTimeId = 10;  // "Accrual Time"

// The study time of analysis j (0 first) of interim + 1 that end at `total`: equally spaced
// over the follow-up after the accrual ends, where the analysis has an accrual time within the
// study (an interim analysis of a survival study sees every patient entered: 3, 4 and 5 for an
// accrual of 2 and a study of 5, where equal steps from 0 put the first at 1.666667, before the
// accrual ends, which the run refuses); equally spaced from 0 otherwise.
double StudyTimeOfAnalysis(int j, int interim, double total) {
    const DimGlob& g = DIMGLOB;
    double start = 0;
    for (int r = 0; r <= std::min(g.LastParPos, kMaxParPos); ++r)
        if (g.ParId[r] == kAccrualTimeId) {
            const double accrual = DIMGNRL::ValLocale(ValueTextOf(kAccrualTimeId));
            if (accrual > 0 && accrual < total) start = accrual;
        }
    return start + (j + 1) * (total - start) / (interim + 1);
}

// The first size and the two limits of every analysis.
void FillSizesAndLimits(frmShowIntPar& p, const SimRows& rows, int interim) {
    const DimGlob& g = DIMGLOB;
    // A design keeps the sizes its panel holds, as computed or as stored with it (the final size
    // rounded as the engine gave it, not the row's text); the rows fill an empty box.
    if (!g.IsGroupSeq || IsEmpty(p.txtSize1[interim])) p.txtSize1[interim].SetText(rows.sz1);
    if (!g.IsGroupSeq || IsEmpty(p.txtSize2[interim])) p.txtSize2[interim].SetText(rows.sz2);

    const bool times = rows.MeasuresTime();
    const AnalysisRec* rec = g.CurWin >= 1 && g.CurWin < static_cast<int>(g.WinAnalysis.size())
                                 ? &g.WinAnalysis[g.CurWin]
                                 : nullptr;
    // A size solved as 85.031 is simulated as 86, the whole size that reaches the power (as the
    // summary states it), not the nearest one, which falls short of it. (A design's sizes are
    // its engine's.)
    const double total = times || g.IsGroupSeq ? DIMGNRL::ValLocale(rows.sz1)
                                               : DIMCALC::WholeSize(DIMGNRL::ValLocale(rows.sz1));
    for (int j = 0; j <= interim; ++j) {
        // Equally spaced sizes (or times) up to the totals; a design keeps what it holds.
        if (IsEmpty(p.txtSize1[j]) || !g.IsGroupSeq) {
            if (times && !g.IsGroupSeq) {
                p.txtSize1[j].SetText(PlainText(StudyTimeOfAnalysis(j, interim, total)));
            } else {
                const auto t = static_cast<float>((j + 1) * total / (interim + 1));
                p.txtSize1[j].SetText(times ? PlainText(t) : std::to_string(platform::CInt(t)));
            }
        }
        if (!g.IsGroupSeq) {
            // An empty limit starts from the analysis's own level (row 0: the significance or
            // confidence level) and no acceptance; the levels another analysis ran at, or the
            // nominal levels of a design, are that analysis's own.
            if (IsEmpty(p.txtRejectH0[j])) p.txtRejectH0[j].SetText(ValueTextOf(g.ParId[0]));
            if (IsEmpty(p.txtAcceptH0[j])) p.txtAcceptH0[j].SetText("1.0");
        } else {
            p.txtRejectH0[j].SetText(rec ? rec->RejectH0Text[j] : "");
            p.txtAcceptH0[j].SetText(rec ? rec->AcceptH0Text[j] : "");
            if (IsEmpty(p.txtRejectH0[j])) p.txtRejectH0[j].SetText(ValueTextOf(g.ParId[0]));
            if (IsEmpty(p.txtAcceptH0[j])) p.txtAcceptH0[j].SetText("1.0");
        }
    }
}

// The second size column: hidden (its boxes keep the total) when one size serves both samples;
// otherwise headed by the second size's row and form and filled by that form.
void FillSecondSizeColumn(frmShowIntPar& p, const SimRows& rows, int interim) {
    const DimGlob& g = DIMGLOB;
    if (rows.OneSizeColumn() || g.NoOfSamples == 1) {
        p.lblSize2.SetVisible(false);
        for (int j = 0; j <= interim; ++j) {
            p.txtSize2[j].SetText(rows.sz2);
            p.txtSize2[j].SetVisible(false);
        }
        return;
    }
    CaptionSecondSize(p, rows.size2Id);
    p.lblSize2.SetVisible(true);
    // A second size of its own is a count like the first (unless the column holds times).
    const bool counts = !rows.MeasuresTime() && !rows.timesUnderH0 && !g.IsGroupSeq;
    const int form = g.SampleSize2Form;
    const double a = DIMGNRL::ValLocale(rows.sz1), b = DIMGNRL::ValLocale(rows.sz2);
    // The whole second size at the final analysis: the smallest not below the one the rows give,
    // as the summary names it (107 after 70.827 at a ratio of 1.5); a ratio at a whole first size
    // gives the size it stands for, so that a run's sizes are offered again as they ran.
    const double total2 = !counts     ? b
                          : form == 2 ? DIMGNRL::WholeSecondSize(a, b)
                                      : DIMCALC::WholeSize(form == 1 ? a + b : b);
    for (int j = 0; j <= interim; ++j) {
        platform::TextBox& box = p.txtSize2[j];
        if (IsEmpty(box) || box.Text() == kNoSecondSize || !g.IsGroupSeq) {
            const double t = (j + 1) * total2 / (interim + 1);
            if (form == 0) {
                box.SetText(counts ? std::to_string(platform::CInt(t)) : PlainText(t));
            } else if (form == 1 || form == 2) {
                // A simulated study has whole samples: a difference or ratio that gives no whole
                // second size at this analysis's whole first size (106.5 from 71 and 1.5) gives
                // way to the one that gives the column's whole size, and at the final analysis to
                // the one that gives the size the summary names: a ratio written to the fewest
                // digits that give it (100 / 166 as 0.60241).
                const double n1 = DIMGNRL::ValLocale(p.txtSize1[j].Text());
                const double n2 = j == interim ? total2 : platform::CInt(t);
                const double given = form == 1 ? n1 + b : DIMGNRL::RatioSecondSize(n1, b);
                const bool runs = j == interim ? given == n2 : given == std::floor(given);
                if (counts && n1 >= 1 && n2 >= 1 && !runs)
                    box.SetText(form == 1 ? std::to_string(platform::CInt(n2 - n1))
                                          : DIMGNRL::SecondSizeRatioText(n2, n1));
                else
                    box.SetText(rows.sz2);
            }
        }
        box.SetVisible(true);
    }
}

// The run settings and OK under the analyses, and the panel's height.
void PlaceRunSettings(frmShowIntPar& p, int lastRow, int interim) {
    const DimGlob& g = DIMGLOB;
    const int y2 = p.txtSize1[interim].Top() + 400;
    p.lnLine2.SetPoints(p.lnLine2.X1(), y2, p.lnLine2.X2(), y2);
    for (platform::Control* c : std::initializer_list<platform::Control*>{
             &p.lblMaxNoOfSim, &p.txtMaxNoOfSim, &p.lblSeed, &p.txtSeed, &p.cmdOK})
        c->SetTop(y2 + 100);

    // Two rows to a line; no row at all gives no line.
    const int lines = static_cast<int>(std::floor(lastRow / 2.0)) + 1;
    const int height = lines * kLineStep + 1550 + (interim + 1) * kLineStep;
    if (g.IsGroupSeq && GroupSeq::ChoosesFamily(GroupSeq::Family::kUserDefined)) {
        for (platform::Control* c : std::initializer_list<platform::Control*>{
                 &p.lblMaxNoOfSim, &p.txtMaxNoOfSim, &p.lblSeed, &p.txtSeed})
            c->SetVisible(false);
        p.cmdOK.SetVisible(true);
        p.SetHeight(height);
        p.SetEnabled(true);
    } else {
        p.SetHeight(g.IsGroupSeq ? height - 700 : height);
    }
}

// The simulation this window was opened from, where the window holds no analysis of its own yet
// and the panel lays out that simulation's analysis: the same test with the same options, rows
// and number of analyses (anything else is another analysis, offered from its rows).
const AnalysisRec* OfferedSimulation() {
    const DimGlob& g = DIMGLOB;
    const int n = g.CurWin;
    if (n < 1 || n >= static_cast<int>(g.WinAnalysis.size()) ||
        n >= static_cast<int>(g.WinChanged.size()) || g.WinAnalysis[n].LastParPos > 0)
        return nullptr;
    const std::optional<AnalysisRec>& offered = g.WinChanged[n].OfferedSimulation;
    if (!offered) return nullptr;
    const AnalysisRec& r = *offered;
    const bool same = r.IsTestAnalysis == g.IsTestAnalysis && r.TestNo == g.TestNo &&
                      r.DistrParNo == g.DistrParNo && r.ProcedureKind == g.ProcedureKind &&
                      r.ParVariant == g.ParVariant && r.NoOfSamples == g.NoOfSamples &&
                      r.NoOfTails == g.NoOfTails && r.RejectLeftTail == g.RejectLeftTail &&
                      r.NoOfInterim == g.NoOfInterim && r.IsGroupSeq == g.IsGroupSeq &&
                      r.IsMultComp == g.IsMultComp && r.LastParPos == g.LastParPos &&
                      r.AnalysisTitle == g.AnalysisTitle;
    if (!same) return nullptr;
    for (int i = 0; i <= std::clamp(g.LastParPos, 0, kMaxParPos); ++i)
        if (r.ParId[i] != g.ParId[i]) return nullptr;
    return &r;
}

// The rows, sizes and limits of the simulation offered, over what the rows alone offer: the
// interim sizes and limits it ran with (or showed), not sizes spread evenly up to its final size
// and the final level at every analysis.
void OfferSimulationAgain(frmShowIntPar& p, const SimRows& rows, const AnalysisRec& r,
                          int interim) {
    for (int k = 0; k < rows.regularCount; ++k) {
        const int row = rows.regular[k];
        const std::string& text = r.ParText[row];
        if (text.empty() || DIMGNRL::IsTableParId(DIMGLOB.ParId[row])) continue;
        p.txtParValue[k].SetText(text);
    }
    for (int j = 0; j <= interim; ++j) {
        const auto offer = [](platform::TextBox& box, const std::string& text) {
            if (!platform::Trim(text).empty()) box.SetText(text);
        };
        offer(p.txtSize1[j], r.Size1Text[j]);
        offer(p.txtSize2[j], r.Size2Text[j]);
        offer(p.txtRejectH0[j], r.RejectH0Text[j]);
        if (j < interim) offer(p.txtAcceptH0[j], r.AcceptH0Text[j]);
    }
}

}  // namespace

MultCompLabelsFn SetMultCompLabels(MultCompLabelsFn fn) {
    return std::exchange(gMultCompLabels, fn);
}

TypedRunBoxes ReadTypedRunBoxes() {
    TypedRunBoxes typed;
    frmShowIntPar* panel = frmShowIntPar::IfLoaded();
    if (SELLIST::ActiveWindowKind() != SELLIST::kMonteCarloWindow) return typed;
    if (!panel) return HeldTypedRunBoxes();
    const std::vector<platform::TextBox*> boxes = panel->RunBoxes();
    if (panel->FilledRunTexts.size() != boxes.size()) return typed;
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i]->Visible() && boxes[i]->Text() != panel->FilledRunTexts[i])
            typed.emplace_back(i, boxes[i]->Text());
    return typed;
}

void PutBackRunBoxes(const TypedRunBoxes& typed, int interim) {
    frmShowIntPar* panel = frmShowIntPar::IfLoaded();
    if (typed.empty() || !panel || DIMGLOB.NoOfInterim != interim) return;
    const std::vector<platform::TextBox*> boxes = panel->RunBoxes();
    for (const auto& [i, text] : typed)
        if (i < boxes.size() && boxes[i]->Visible() && !boxes[i]->Locked()) boxes[i]->SetText(text);
}

void FillShowIntPar() {
    DimGlob& g = DIMGLOB;
    if (g.LastParPos <= 0) return;
    ReleaseTypedPanelInput();  // the panel shows what it holds from here on
    frmShowIntPar& p = platform::Loaded<frmShowIntPar>();
    const int interim = std::clamp(g.NoOfInterim, 0, frmShowIntPar::kAnalyses - 1);
    const bool simulatedInterval = g.MonteIsCI || g.MonteCIWithinLimits;

    const SimRows rows = ReadSimRows();
    const bool anyDerived = ShowRegularRows(p, rows);
    HeadFirstSizeColumn(p, rows);
    const int lastRow = rows.regularCount - 1;
    const int y = PlaceColumnHeadings(p, lastRow, simulatedInterval);
    PlaceAnalyses(p, y, interim, simulatedInterval);
    FillSizesAndLimits(p, rows, interim);
    FillSecondSizeColumn(p, rows, interim);
    if (const AnalysisRec* offered = OfferedSimulation())
        OfferSimulationAgain(p, rows, *offered, interim);
    PlaceRunSettings(p, lastRow, interim);

    p.lblGetCalc.SetVisible(false);
    if (anyDerived) ShowGetCalcHint(p, &p.lblGetCalc);
    p.SetCaption(DIMGNRL::ReplaceText(g.AnalysisTitle, g.NL, ""));
    p.txtHide.SetVisible(false);
    if (g.NoOfTableParRows >= 0) p.txtParValue[0].SetFocus();
    p.txtMaxNoOfSim.SetText(g.MaxNoOfSim < kUntilStopped ? std::to_string(g.MaxNoOfSim) : "");
    p.txtSeed.SetText(g.SeedText);
    p.NoteRunTextsFilled();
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
    // How the run ended, on a line of its own below the buttons.
    const int stateTop = y + w.cmdPause.Height() + 60;
    w.lblRunState.SetTop(stateTop);
    const int frameHeight = std::max(w.fraSim.Height(), stateTop + w.lblRunState.Height() + 60);
    w.fraSim.SetHeight(frameHeight);
    w.SetHeight(w.fraSim.Top() + frameHeight + 450);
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
