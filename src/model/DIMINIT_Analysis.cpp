#include "model/DIMINIT_Analysis.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/SELLIST.h"
#include "model/DIMCALC.h"
#include "model/DIMGETPAR.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/SETOTHER.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "ui/WindowSeams.h"
#include "ui/frmGridTable0.h"

namespace DIMINIT {

namespace {

AnalysisSeams g_seams;

constexpr int kLastStage = 7;      // stage results 1 to 7 in the record
constexpr int kLastInterim = 5;    // analyses 0 to 5 of the simulation panel
constexpr int kLastHeadLine = 15;  // heading lines 0 to 15

bool ValidWindow() {
    const DimGlob& g = DIMGLOB;
    return g.CurWin >= 1 && g.CurWin < static_cast<int>(g.WinAnalysis.size()) &&
           g.CurWin < static_cast<int>(g.WinChanged.size());
}

int16_t I16(int v) {
    return static_cast<int16_t>(std::clamp(v, -32768, 32767));
}

// The parameter identifier of a row position; a position outside the rows (-1: the analysis has
// no such row) names identifier 0, whose range texts then travel unchanged.
int ParIdAt(int pos) {
    if (pos < 0 || pos > kMaxParPos) return 0;
    const int id = DIMGLOB.ParId[pos];
    return id >= 0 && id <= kMaxParId ? id : 0;
}

std::string TextOf(const platform::TextBox* box) {
    return box ? box->Text() : std::string();
}

std::string CaptionOf(const platform::Label* label) {
    return label ? label->Caption() : std::string();
}

void SetText(platform::TextBox* box, const std::string& text) {
    if (box) box->SetText(text);
}

platform::Label* SetCaption(platform::Label* label, const std::string& text) {
    if (label) label->SetCaption(text);
    return label;
}

// The texts of the simulation panel: per analysis the sample sizes and levels, the number of
// simulations and the seed.
void StoreSimulationTexts(AnalysisRec& r) {
    DimGlob& g = DIMGLOB;
    const ui::ShowIntParView panel = ui::ShowIntPar();
    r.NoOfInterim = I16(g.NoOfInterim);
    for (int i = 0; i <= std::min(g.NoOfInterim, kLastInterim); ++i) {
        r.Size1Text[i] = TextOf(panel.txtSize1(i));
        r.Size2Text[i] = TextOf(panel.txtSize2(i));
        r.RejectH0Text[i] = TextOf(panel.txtRejectH0(i));
        r.AcceptH0Text[i] = TextOf(panel.txtAcceptH0(i));
    }
    r.MaxNoOfSimText = TextOf(panel.txtMaxNoOfSim());
    r.SeedText = TextOf(panel.txtSeed());
    g.NoOfStages = g.NoOfInterim + 1;
}

// The estimates per stage and the average sample sizes shown by a result window.
void StoreStageResults(AnalysisRec& r, const ui::SimulationResultsView& results) {
    const int last = std::min(DIMGLOB.NoOfStages + 1, kLastStage);
    for (int i = 1; i <= last; ++i) {
        r.SignEstimate[i] = CaptionOf(results.lblSignEstimate(i));
        r.PowerEstimate[i] = CaptionOf(results.lblPowerEstimate(i));
        r.PrAcceptEstimate[i] = CaptionOf(results.lblPrAcceptEstimate(i));
    }
    r.ASNH0Est = CaptionOf(results.lblASNH0Est());
    r.ASNH1Est = CaptionOf(results.lblASNH1Est());
}

template <class Mat, class Block>
void StoreMatrix(const Mat& m, Block& block, int rows, int cols) {
    rows = std::min({rows, m.Rows(), static_cast<int>(block.size()) - 1});
    cols = std::min({cols, m.Cols(), static_cast<int>(block[0].size()) - 1});
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) block[r][c] = m(r, c);
}

void StoreDataTables(AnalysisRec& r) {
    const DimGlob& g = DIMGLOB;
    r.DataTestNo = I16(g.DataTestNo);
    r.NoOfDataTables = I16(std::min(g.NoOfDataTables, kMaxDataTableSlot));
    for (int s = 1; s <= r.NoOfDataTables; ++s) {
        r.GridInt1[s] = I16(g.GridInt1[s]);
        r.GridInt2[s] = I16(g.GridInt2[s]);
        r.GridStr1[s] = g.GridStr1[s];
        r.GridStr2[s] = g.GridStr2[s];
        r.GridBool[s] = g.GridBool[s];
        r.GridInt3[s] = I16(g.GridInt3[s]);
        r.GridText = g.GridText;
        const int rows = g.GridInt1[s], cols = g.GridInt2[s];
        // clang-format off
        switch (g.GridInt3[s]) {
            case 1: StoreMatrix(g.DataMat1, r.DataMat1, rows, cols); break;
            case 2: StoreMatrix(g.DataMat2, r.DataMat2, rows, cols); break;
            case 3: StoreMatrix(g.DataMat3, r.DataMat3, rows, cols); break;
            case 4: StoreMatrix(g.DataMat4, r.DataMat4, rows, cols); break;
            case 5: StoreMatrix(g.DataMat5, r.DataMat5, rows, cols); break;
            case 6: StoreMatrix(g.DataMat6, r.DataMat6, rows, cols); break;
            case 7: StoreMatrix(g.DataMat7, r.DataMat7, rows, cols); break;
            case 8: StoreMatrix(g.DataMat8, r.DataMat8, rows, cols); break;
            case 9: StoreMatrix(g.DataMat9, r.DataMat9, rows, cols); break;
            case 10: StoreMatrix(g.DataText, r.DataText, rows, cols); break;
            default: break;
        }
        // clang-format on
    }
}

bool KeepsOutputSettings(const AnalysisRec& r) {
    return (DIMGLOB.ShiftModelSet || r.WinKind == 1 || r.WinKind == 2) && DIMGLOB.LastParPos > 0;
}

void StoreOutputSettings(AnalysisRec& r) {
    const DimGlob& g = DIMGLOB;
    r.FontName = g.OutFontName;
    r.FontSize = g.OutFontSize;
    r.FontBold = I16(g.OutFontBold);
    // The record holds 16 heading lines; any beyond them are cut.
    const int last = std::min(static_cast<int>(g.OutHeadLine.size()) - 1, kLastHeadLine);
    r.HeadLineMax = I16(std::max(last, 0));
    for (int i = 0; i <= last; ++i) r.HeadLine[i] = g.OutHeadLine[i];
    if (r.WinKind == 2) {
        r.XAxis = g.GraphXAxis;
        r.YAxis = g.GraphYAxis;
        r.ZLabel = g.GraphZLabel;
    } else {
        r.TableColumns = I16(g.TableColumns);
        r.TableDecimals = I16(g.TableDecimals);
    }
}

void RestoreOutputSettings(const AnalysisRec& r) {
    DimGlob& g = DIMGLOB;
    g.OutFontName = r.FontName;
    g.OutFontSize = r.FontSize;
    g.OutFontBold = r.FontBold;
    const int last = std::clamp<int>(r.HeadLineMax, 0, kLastHeadLine);
    g.OutHeadLine.assign(r.HeadLine.begin(), r.HeadLine.begin() + last + 1);
    if (r.WinKind == 2) {
        g.GraphXAxis = r.XAxis;
        g.GraphYAxis = r.YAxis;
        g.GraphZLabel = r.ZLabel;
    } else {
        g.TableColumns = r.TableColumns;
        g.TableDecimals = r.TableDecimals;
    }
}

void RestoreDistributions(const AnalysisRec& r) {
    DimGlob& g = DIMGLOB;
    if (g.IsMultComp) {
        g.ShiftDistr = r.ShiftDistr;
        return;
    }
    if (!g.ShiftModelSet) return;
    // The record holds two distributions.
    const int n = std::clamp<int>(r.DistrGraphCount, 0, 2);
    g.DistrGraphCount = n;
    g.DistrGraphCode.assign(n + 1, 0);
    g.DistrGraphPar1.assign(n + 1, 0.0);
    g.DistrGraphPar2.assign(n + 1, 0.0);
    for (int i = 1; i <= n; ++i) {
        g.DistrGraphCode[i] = r.DistrGraphCode[i - 1];
        g.DistrGraphPar1[i] = r.DistrGraphPar1[i - 1];
        g.DistrGraphPar2[i] = r.DistrGraphPar2[i - 1];
    }
    if (n >= 1) {
        g.ShiftDistr = g.DistrGraphCode[n];
        g.ShiftPar1 = g.DistrGraphPar1[n];
        g.ShiftPar2 = g.DistrGraphPar2[n];
    }
}

void RestoreSimulationTexts(const AnalysisRec& r, const ui::ShowIntParView& panel) {
    DimGlob& g = DIMGLOB;
    g.NoOfInterim = r.NoOfInterim;
    for (int i = 0; i <= std::min(g.NoOfInterim, kLastInterim); ++i) {
        SetText(panel.txtSize1(i), r.Size1Text[i]);
        SetText(panel.txtSize2(i), r.Size2Text[i]);
        SetText(panel.txtRejectH0(i), r.RejectH0Text[i]);
        SetText(panel.txtAcceptH0(i), r.AcceptH0Text[i]);
    }
    SetText(panel.txtMaxNoOfSim(), r.MaxNoOfSimText);
    SetText(panel.txtSeed(), r.SeedText);
    g.NoOfStages = g.NoOfInterim + 1;
}

// Captions of the stage estimates and averages; returns the labels written.
std::vector<platform::Label*> RestoreStageResults(const AnalysisRec& r,
                                                  const ui::SimulationResultsView& results) {
    std::vector<platform::Label*> written;
    const auto keep = [&](platform::Label* l) {
        if (l) written.push_back(l);
    };
    const int last = std::min(DIMGLOB.NoOfStages + 1, kLastStage);
    for (int i = 1; i <= last; ++i) {
        keep(SetCaption(results.lblSignEstimate(i), r.SignEstimate[i]));
        keep(SetCaption(results.lblPowerEstimate(i), r.PowerEstimate[i]));
        keep(SetCaption(results.lblPrAcceptEstimate(i), r.PrAcceptEstimate[i]));
    }
    keep(SetCaption(results.lblASNH0Est(), r.ASNH0Est));
    keep(SetCaption(results.lblASNH1Est(), r.ASNH1Est));
    return written;
}

void RestoreMonteCarloWindow(const AnalysisRec& r) {
    const ui::ShowIntParView panel = ui::ShowIntPar();
    RestoreSimulationTexts(r, panel);
    if (panel.form) panel.form->SetEnabled(true);
    platform::Form* window = DIMGNRL::AnalysisWindowForm(DIMGLOB.CurWin);
    const ui::SimulationResultsView results = ui::SimulationResultsOf(window);
    RestoreStageResults(r, results);
    SetCaption(results.lblSimValue(), r.SimValue);
    if (window && g_seams.SetMonteLabels) g_seams.SetMonteLabels(*window);
    if (window && g_seams.UpdateSimLabels) g_seams.UpdateSimLabels(*window, true);
}

// A group-sequential design in a Calculation window: the design's inputs and boundaries.
void RestoreGroupSeqDesign(const AnalysisRec& r) {
    DimGlob& g = DIMGLOB;
    const ui::ShowIntParView panel = ui::ShowIntPar();
    g.NoOfInterim = r.NoOfInterim;
    // Only user-defined boundaries (family 8) can be edited.
    const bool editable = g.ShiftDistr == 8;
    // The sample sizes are the design's: always fixed. The levels are fixed unless editable.
    const auto size = [](platform::TextBox* box, const std::string& text) {
        if (!box) return;
        box->SetText(text);
        box->SetForeColor(platform::RGB(0, 0, 255));
        box->SetLocked(true);
    };
    const auto level = [editable](platform::TextBox* box, const std::string& text) {
        if (!box) return;
        box->SetText(text);
        box->SetLocked(!editable);
        box->SetForeColor(editable ? platform::vbBlack : platform::RGB(0, 0, 255));
    };
    for (int i = 0; i <= std::min(g.NoOfInterim, kLastInterim); ++i) {
        size(panel.txtSize1(i), r.Size1Text[i]);
        size(panel.txtSize2(i), r.Size2Text[i]);
        level(panel.txtRejectH0(i), r.RejectH0Text[i]);
        level(panel.txtAcceptH0(i), r.AcceptH0Text[i]);
    }
    if (platform::CommandButton* ok = panel.cmdOK()) ok->SetEnabled(editable);
    SetText(panel.txtMaxNoOfSim(), r.MaxNoOfSimText);
    SetText(panel.txtSeed(), r.SeedText);
    g.NoOfStages = g.NoOfInterim + 1;

    const ui::SimulationResultsView results = ui::MonteGroupSeqResults();
    for (platform::Label* label : RestoreStageResults(r, results)) {
        label->SetEnabled(true);
        label->SetForeColor(platform::RGB(0, 0, 255));
    }
    if (results.form && g_seams.SetMonteLabels) g_seams.SetMonteLabels(*results.form);
    if (g_seams.SetSizeHeader) g_seams.SetSizeHeader();
    bool singleReject = false;
    if (g_seams.SetOutputHeaders) g_seams.SetOutputHeaders(singleReject);
    SetCaption(results.lblHead1(), g.AnalysisTitle);
    if (const auto& fill = SETOTHER::InstalledPanelSeams().FillShowIntPar) fill();
}

}  // namespace

AnalysisSeams SetAnalysisSeams(AnalysisSeams seams) {
    return std::exchange(g_seams, std::move(seams));
}

const AnalysisSeams& InstalledAnalysisSeams() {
    return g_seams;
}

void KeepWindowChoices() {
    if (!ValidWindow()) return;
    const DimGlob& g = DIMGLOB;
    WinChoicesRec& c = DIMGLOB.WinChanged[g.CurWin].Choices;
    for (int id = 0; id <= kMaxOptGroupId; ++id) c.OptGroupValue[id] = I16(g.OptGroupValue[id]);
    for (int id = 0; id <= kMaxCheckId; ++id) c.CheckValue[id] = I16(g.CheckValue[id]);
    c.Kept = true;
}

void RestoreWindowChoices() {
    if (!ValidWindow()) return;
    DimGlob& g = DIMGLOB;
    const WinChoicesRec& c = g.WinChanged[g.CurWin].Choices;
    if (!c.Kept) return;
    for (int id = 0; id <= kMaxOptGroupId; ++id) g.OptGroupValue[id] = c.OptGroupValue[id];
    for (int id = 0; id <= kMaxCheckId; ++id) g.CheckValue[id] = c.CheckValue[id];
}

void StoreAnalysis() {
    DimGlob& g = DIMGLOB;
    if (!ValidWindow()) return;
    if (!g.ResultValid || (g.DistrName.empty() && g.TestTitle.empty())) return;
    g.WinChanged[g.CurWin].Changed = true;
    KeepWindowChoices();
    AnalysisRec& r = g.WinAnalysis[g.CurWin];

    r.WinCaption = g.WinCaption;
    r.IsTestAnalysis = g.IsTestAnalysis;
    r.TestNo = I16(g.TestNo);
    r.TestTitle = g.TestTitle;
    r.DistrParNo = I16(g.DistrParNo);
    r.DistrName = g.DistrName;
    r.AnalysisTitle = g.AnalysisTitle;
    r.NoOfSamples = I16(g.NoOfSamples);
    r.NoOfTails = I16(g.NoOfTails);
    r.RejectLeftTail = g.RejectLeftTail;
    r.ParVariant = I16(g.ParVariant);
    r.ProcedureKind = I16(g.ProcedureKind);
    r.NoOfInterim = I16(g.NoOfInterim);
    r.NoOfOptGroups = I16(g.NoOfOptGroups);
    for (int i = 0; i < 4; ++i) {
        const int id = g.OptGroupId[i];
        r.OptGroupId[i] = I16(id);
        if (id >= 0 && id <= kMaxOptGroupId) r.OptGroupValue[id] = I16(g.OptGroupValue[id]);
    }
    r.NoOfChecks = I16(std::clamp(g.NoOfChecks, 0, 5));
    for (int i = 0; i < r.NoOfChecks; ++i) {
        const int id = g.CheckId[i];
        r.CheckId[i] = I16(id);
        if (id >= 0 && id <= kMaxCheckId) r.CheckValue[id] = I16(g.CheckValue[id]);
    }

    r.CalcParPos = I16(g.CalcParPos);
    r.XParPos = I16(g.XParPos);
    r.ZParPos = I16(g.ZParPos);
    r.XParId = I16(ParIdAt(g.XParPos));
    r.ZParId = I16(ParIdAt(g.ZParPos));
    r.XminText = g.ParXmin[r.XParId];
    r.XmaxText = g.ParXmax[r.XParId];
    r.XstepText = g.ParXstep[r.XParId];
    r.ZValuesText = g.ParZValues[r.ZParId];
    // The record holds 13 rows.
    const int lastRow = std::min(g.LastParPos, kMaxParPos);
    r.LastParPos = I16(lastRow);

    if (lastRow > 0) {
        for (int i = 0; i <= lastRow; ++i) {
            const int id = g.ParId[i];
            r.ParId[i] = I16(id);
            r.ParText[i] = id >= 0 && id <= kMaxParId ? g.ParValueText[id] : std::string();
        }
        r.TableDerived = g.TableDerived;
        r.ShiftModelSet = g.ShiftModelSet;
        if (g.TableDerived) StoreDataTables(r);
    }

    if (KeepsOutputSettings(r)) StoreOutputSettings(r);

    if (r.WinKind == 3 && lastRow > 0) {
        StoreSimulationTexts(r);
        const ui::SimulationResultsView results =
            ui::SimulationResultsOf(DIMGNRL::AnalysisWindowForm(g.CurWin));
        StoreStageResults(r, results);
        r.SimValue = CaptionOf(results.lblSimValue());
    }

    r.IsGroupSeq = g.IsGroupSeq;
    r.IsMultComp = g.IsMultComp;

    if (g.IsGroupSeq && lastRow > 0) {
        StoreSimulationTexts(r);
        if (r.WinKind == 0) StoreStageResults(r, ui::MonteGroupSeqResults());
    }

    if (g.IsMultComp && lastRow > 0) {
        r.ShiftDistr = I16(g.ShiftDistr);
    } else if (g.ShiftModelSet) {
        // The record holds two distributions.
        const int n = std::clamp(g.DistrGraphCount, 0, 2);
        r.DistrGraphCount = I16(n);
        for (int i = 0; i < n; ++i) {
            const size_t k = static_cast<size_t>(i) + 1;
            r.DistrGraphCode[i] = I16(k < g.DistrGraphCode.size() ? g.DistrGraphCode[k] : 0);
            r.DistrGraphPar1[i] =
                static_cast<float>(k < g.DistrGraphPar1.size() ? g.DistrGraphPar1[k] : 0.0);
            r.DistrGraphPar2[i] =
                static_cast<float>(k < g.DistrGraphPar2.size() ? g.DistrGraphPar2[k] : 0.0);
        }
    }
}

void RestoreAnalysis() {
    DimGlob& g = DIMGLOB;
    if (!ValidWindow()) return;
    DIMGETPAR::LoadAnalysis();
    const AnalysisRec r = g.WinAnalysis[g.CurWin];

    g.IsGroupSeq = r.IsGroupSeq;
    g.IsMultComp = r.IsMultComp;
    RestoreDistributions(r);

    // Asked in every case: the kind also clears IsMultComp for Friedman's test.
    const bool simulatedInterval = g.IsMultComp && SELLIST::MultCompKind() <= 2;
    g.MonteIsCI = r.WinKind == 3 && (simulatedInterval || g.ProcedureKind == 2);

    if (g.LastParPos != 0) {
        // The test lists its rows; the typed values of the record win over the defaults.
        SELLIST::SetParList();
        g.LastParPos = std::clamp<int>(r.LastParPos, 0, kMaxParPos);
        for (int i = 0; i <= g.LastParPos; ++i) {
            g.ParId[i] = r.ParId[i];
            if (r.ParId[i] >= 0 && r.ParId[i] <= kMaxParId)
                g.ParValueText[r.ParId[i]] = r.ParText[i];
        }
        if (KeepsOutputSettings(r)) RestoreOutputSettings(r);
        SETOTHER::FillParForms();
        if (r.WinKind == 3) RestoreMonteCarloWindow(r);
    }
    if (g.LastParPos != 0 && g.IsGroupSeq && r.WinKind == 0) {
        RestoreGroupSeqDesign(r);
    } else {
        ui::Unload({ui::PendingWindow::MonteGroupSeq});
        frmGridTable0& grid = platform::Instance<frmGridTable0>();
        if (g.LastParPos != 0 && g.IsMultComp && r.WinKind == 3) {
            SETOTHER::FillGridTable0();
            grid.Show();
        } else if (grid.Loaded()) {
            grid.SetHeight(0);
        }
    }

    g.ResultValid = true;
    DIMCALC::SetHelpKey();
    SETOTHER::SetWinHelpContext();
}

}  // namespace DIMINIT
