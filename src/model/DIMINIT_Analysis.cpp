#include "model/DIMINIT_Analysis.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "dispatch/SELLIST_Panel.h"
#include "engine/DIMCALC.h"
#include "engine/POWERINT.h"
#include "model/DIMCALC.h"
#include "model/DIMGETPAR.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/SETOTHER.h"
#include "numerics/DIMGNRL.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "sequential/GroupSeq.h"
#include "sequential/GroupSeq_Output.h"
#include "ui/MonteResultGrid.h"
#include "ui/frmGridTable0.h"
#include "ui/frmMonte.h"
#include "ui/frmMonteGroupSeq.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

namespace DIMINIT {

namespace {

AnalysisSeams g_seams;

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

// The working copy written into a window's record, each field compared as it is written: the
// record changed when a field took another value. A store is made at every click, so the record
// is neither copied nor compared whole.
struct RecordStore {
    AnalysisRec& r;
    bool changed = false;

    template <class Field, class Value>
    void Put(Field& field, const Value& value) {
        if constexpr (std::is_arithmetic_v<Field>) {
            const Field v = static_cast<Field>(value);
            if (field == v) return;
            field = v;
        } else {
            if (field == value) return;
            field = value;
        }
        changed = true;
    }
};

// The texts of the simulation panel: per analysis the sample sizes and levels, the number of
// simulations and the seed. A panel the user closed (or the options panel's focus unloaded) took
// none of them away: the record keeps the texts it holds. A design's Table or Graph keeps no sizes
// and levels (`interim` false), and only a Monte Carlo window its number of simulations and its
// seed (`run`).
void StoreSimulationTexts(RecordStore& s, bool interim = true, bool run = true) {
    DimGlob& g = DIMGLOB;
    AnalysisRec& r = s.r;
    const frmShowIntPar* panel = frmShowIntPar::IfLoaded();
    s.Put(r.NoOfInterim, I16(g.NoOfInterim));
    g.NoOfStages = g.NoOfInterim + 1;
    if (!interim) {
        for (auto* texts : {&r.Size1Text, &r.Size2Text, &r.RejectH0Text, &r.AcceptH0Text})
            for (std::string& t : *texts) s.Put(t, std::string());
    }
    if (!run) {
        s.Put(r.MaxNoOfSimText, std::string());
        s.Put(r.SeedText, std::string());
    }
    if (!panel) return;
    if (interim) {
        for (int i = 0; i <= std::clamp(g.NoOfInterim, 0, kLastInterim); ++i) {
            s.Put(r.Size1Text[i], panel->txtSize1[i].Text());
            s.Put(r.Size2Text[i], panel->txtSize2[i].Text());
            s.Put(r.RejectH0Text[i], panel->txtRejectH0[i].Text());
            s.Put(r.AcceptH0Text[i], panel->txtAcceptH0[i].Text());
        }
    }
    if (run) {
        s.Put(r.MaxNoOfSimText, panel->txtMaxNoOfSim.Text());
        s.Put(r.SeedText, panel->txtSeed.Text());
    }
}

// A Table or Graph of a user-defined design: the design's nominal levels, its input that no row
// holds, as typed (the level grid's texts, every decimal), in the level texts of its record. The
// shared panel beside it shows the levels of a design computed in another window.
bool KeepsTypedLevels(const AnalysisRec& r) {
    const DimGlob& g = DIMGLOB;
    return g.IsGroupSeq && g.NoOfInterim > 0 &&
           (r.WinKind == SELLIST::kTableWindow || r.WinKind == SELLIST::kGraphWindow) &&
           GroupSeq::ChoosesFamily(GroupSeq::Family::kUserDefined);
}

void StoreTypedLevels(RecordStore& s) {
    const DimGlob& g = DIMGLOB;
    for (int i = 0; i <= std::clamp(g.NoOfInterim, 0, kLastInterim); ++i) {
        s.Put(s.r.RejectH0Text[i], GroupSeq::TypedLevelText(g.StageAlpha[i + 1]));
        s.Put(s.r.AcceptH0Text[i], GroupSeq::TypedLevelText(g.StageAcceptH0[i + 1]));
    }
}

// The levels a Table or Graph of a user-defined design keeps, back into StageAlpha and
// StageAcceptH0 (a record without them, written before they were kept, leaves those as they are).
void RestoreTypedLevels(const AnalysisRec& r) {
    DimGlob& g = DIMGLOB;
    for (int i = 0; i <= std::clamp(g.NoOfInterim, 0, kLastInterim); ++i) {
        if (platform::Trim(r.RejectH0Text[i]).empty() || platform::Trim(r.AcceptH0Text[i]).empty())
            return;
    }
    for (int i = 0; i <= std::clamp(g.NoOfInterim, 0, kLastInterim); ++i) {
        g.StageAlpha[i + 1] = DIMGNRL::ValLocale(r.RejectH0Text[i]);
        g.StageAcceptH0[i + 1] = DIMGNRL::ValLocale(r.AcceptH0Text[i]);
    }
}

// The rows of a result grid that hold estimates: one per analysis and, with interim analyses, the
// over-all row. Row k of the grid is kept in element k of the record's arrays (so a record keeps
// every row the grid shows, the first analysis's included, and element k means row k in files of
// either age).
int LastResultRow() {
    const int stages = std::clamp(DIMGLOB.NoOfStages, 1, MonteResultGrid::kRows - 1);
    return stages > 1 ? stages : 0;
}

// The estimates per analysis and the average sizes shown by a result grid.
void StoreStageResults(RecordStore& s, const MonteResultGrid* results) {
    if (!results) return;
    AnalysisRec& r = s.r;
    for (int k = 0; k <= LastResultRow(); ++k) {
        s.Put(r.SignEstimate[k], results->lblSignEstimate[k].Caption());
        s.Put(r.PowerEstimate[k], results->lblPowerEstimate[k].Caption());
        s.Put(r.PrAcceptEstimate[k], results->lblPrAcceptEstimate[k].Caption());
    }
    s.Put(r.ASNH0Est, results->lblASNH0Est.Caption());
    s.Put(r.ASNH1Est, results->lblASNH1Est.Caption());
}

// The Monte Carlo window of window number n, when it is one.
frmMonte* MonteWindowOf(int n) {
    return dynamic_cast<frmMonte*>(DIMGNRL::AnalysisWindowForm(n));
}

template <class Mat, class Block>
void StoreMatrix(RecordStore& s, const Mat& m, Block& block, int rows, int cols) {
    rows = std::min({rows, m.Rows(), static_cast<int>(block.size()) - 1});
    cols = std::min({cols, m.Cols(), static_cast<int>(block[0].size()) - 1});
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) s.Put(block[r][c], m(r, c));
}

void StoreDataTables(RecordStore& st) {
    const DimGlob& g = DIMGLOB;
    AnalysisRec& r = st.r;
    st.Put(r.DataTestNo, I16(g.DataTestNo));
    st.Put(r.NoOfDataTables, I16(std::min(g.NoOfDataTables, kMaxDataTableSlot)));
    if (r.NoOfDataTables >= 1) st.Put(r.GridText, g.GridText);
    for (int s = 1; s <= r.NoOfDataTables; ++s) {
        st.Put(r.GridInt1[s], I16(g.GridInt1[s]));
        st.Put(r.GridInt2[s], I16(g.GridInt2[s]));
        st.Put(r.GridStr1[s], g.GridStr1[s]);
        st.Put(r.GridStr2[s], g.GridStr2[s]);
        st.Put(r.GridBool[s], g.GridBool[s]);
        st.Put(r.GridInt3[s], I16(g.GridInt3[s]));
        const int rows = g.GridInt1[s], cols = g.GridInt2[s];
        // clang-format off
        switch (g.GridInt3[s]) {
            case 1: StoreMatrix(st, g.DataMat1, r.DataMat1, rows, cols); break;
            case 2: StoreMatrix(st, g.DataMat2, r.DataMat2, rows, cols); break;
            case 3: StoreMatrix(st, g.DataMat3, r.DataMat3, rows, cols); break;
            case 4: StoreMatrix(st, g.DataMat4, r.DataMat4, rows, cols); break;
            case 5: StoreMatrix(st, g.DataMat5, r.DataMat5, rows, cols); break;
            case 6: StoreMatrix(st, g.DataMat6, r.DataMat6, rows, cols); break;
            case 7: StoreMatrix(st, g.DataMat7, r.DataMat7, rows, cols); break;
            case 8: StoreMatrix(st, g.DataMat8, r.DataMat8, rows, cols); break;
            case 9: StoreMatrix(st, g.DataMat9, r.DataMat9, rows, cols); break;
            case 10: StoreMatrix(st, g.DataText, r.DataText, rows, cols); break;
            default: break;
        }
        // clang-format on
    }
}

bool KeepsOutputSettings(const AnalysisRec& r) {
    return (DIMGLOB.ShiftModelSet || r.WinKind == SELLIST::kTableWindow ||
            r.WinKind == SELLIST::kGraphWindow) &&
           DIMGLOB.LastParPos > 0;
}

void StoreOutputSettings(RecordStore& s) {
    const DimGlob& g = DIMGLOB;
    AnalysisRec& r = s.r;
    s.Put(r.FontName, g.OutFontName);
    s.Put(r.FontSize, g.OutFontSize);
    s.Put(r.FontBold, I16(g.OutFontBold));
    // The record holds 16 heading lines; any beyond them are cut.
    const int last = std::min(static_cast<int>(g.OutHeadLine.size()) - 1, kLastHeadLine);
    s.Put(r.HeadLineMax, I16(std::max(last, 0)));
    for (int i = 0; i <= last; ++i) s.Put(r.HeadLine[i], g.OutHeadLine[i]);
    if (r.WinKind == SELLIST::kGraphWindow) {
        s.Put(r.XAxis, g.GraphXAxis);
        s.Put(r.YAxis, g.GraphYAxis);
        s.Put(r.ZLabel, g.GraphZLabel);
    } else {
        s.Put(r.TableColumns, I16(g.TableColumns));
        s.Put(r.TableDecimals, I16(g.TableDecimals));
    }
}

void RestoreOutputSettings(const AnalysisRec& r) {
    DimGlob& g = DIMGLOB;
    g.OutFontName = r.FontName;
    g.OutFontSize = r.FontSize;
    g.OutFontBold = r.FontBold;
    const int last = std::clamp<int>(r.HeadLineMax, 0, kLastHeadLine);
    g.OutHeadLine.assign(r.HeadLine.begin(), r.HeadLine.begin() + last + 1);
    if (r.WinKind == SELLIST::kGraphWindow) {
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
    // (The working copy holds the record's marks and tables already.)
    if (!SELLIST::HoldsChosenDistributions()) return;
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

// What was typed into the simulation panel when its window was left: the texts the panel was
// filled with then (`filled`, the window's analysis kept as shown; none: the texts restored are
// the texts filled), and the texts typed that the options panel's focus held (`held`).
struct TypedRunTexts {
    const std::vector<std::string>* filled = nullptr;
    SETOTHER::TypedRunBoxes held;
};

void RestoreSimulationTexts(const AnalysisRec& r, frmShowIntPar* panel,
                            const TypedRunTexts& typed = {}) {
    DimGlob& g = DIMGLOB;
    g.NoOfInterim = std::clamp<int>(r.NoOfInterim, 0, kLastInterim);
    if (panel) {
        // The rows as stored: the fill offers whole sizes where a survival analysis's size rows
        // hold others (a design's 229.22), a stored analysis shows what it holds.
        for (int k = 0; k <= std::min(g.NoOfTableParRows, frmShowIntPar::kRows - 1); ++k) {
            const int row = g.ParOrder[k];
            const int id = row >= 0 && row <= kMaxParPos ? g.ParId[row] : -1;
            if (id < 0 || id > kMaxParId) continue;
            if (panel->txtParValue[k].Text() != g.ParValueText[id])
                panel->txtParValue[k].SetText(g.ParValueText[id]);
        }
        for (int i = 0; i <= g.NoOfInterim; ++i) {
            panel->txtSize1[i].SetText(r.Size1Text[i]);
            panel->txtSize2[i].SetText(r.Size2Text[i]);
            panel->txtRejectH0[i].SetText(r.RejectH0Text[i]);
            panel->txtAcceptH0[i].SetText(r.AcceptH0Text[i]);
        }
        panel->txtMaxNoOfSim.SetText(r.MaxNoOfSimText);
        panel->txtSeed.SetText(r.SeedText);
        panel->NoteRunTextsFilled();
        if (typed.filled && typed.filled->size() == panel->FilledRunTexts.size())
            panel->FilledRunTexts = *typed.filled;
        SETOTHER::PutBackRunBoxes(typed.held, g.NoOfInterim);
        SETOTHER::ReleaseTypedPanelInput();
    }
    g.NoOfStages = g.NoOfInterim + 1;
}

// Captions of the estimates and averages; returns the labels written.
std::vector<platform::Label*> RestoreStageResults(const AnalysisRec& r, MonteResultGrid& results) {
    std::vector<platform::Label*> written;
    for (int k = 0; k <= LastResultRow(); ++k) {
        written.push_back(&results.lblSignEstimate[k]);
        written.push_back(&results.lblPowerEstimate[k]);
        written.push_back(&results.lblPrAcceptEstimate[k]);
        results.lblSignEstimate[k].SetCaption(r.SignEstimate[k]);
        results.lblPowerEstimate[k].SetCaption(r.PowerEstimate[k]);
        results.lblPrAcceptEstimate[k].SetCaption(r.PrAcceptEstimate[k]);
    }
    results.lblASNH0Est.SetCaption(r.ASNH0Est);
    results.lblASNH1Est.SetCaption(r.ASNH1Est);
    written.push_back(&results.lblASNH0Est);
    written.push_back(&results.lblASNH1Est);
    return written;
}

void RestoreMonteCarloWindow(const AnalysisRec& r, const TypedRunTexts& typed) {
    frmShowIntPar* panel = frmShowIntPar::IfLoaded();
    RestoreSimulationTexts(r, panel, typed);
    if (panel) panel->SetEnabled(true);
    frmMonte* window = MonteWindowOf(DIMGLOB.CurWin);
    if (!window) return;
    RestoreStageResults(r, *window);
    window->lblSimValue.SetCaption(r.SimValue);
    // How the stored run ended, from its count against the count and seed it was run with.
    const std::string count = platform::Trim(r.SimValue);
    window->lblRunState.SetCaption(
        count.empty() ? ""
                      : POWERINT::RunStateText(std::atoll(count.c_str()),
                                               POWERINT::RunCountOf(r.MaxNoOfSimText), r.SeedText));
    SETOTHER::SetMonteLabels(*window);
    POWERINT::UpdateSimLabels(*window, true);
}

// A group-sequential design in a Calculation window: the design's inputs and boundaries, in
// panels loaded for them (a program started afresh has neither panel yet).
void RestoreGroupSeqDesign(const AnalysisRec& r) {
    DimGlob& g = DIMGLOB;
    frmShowIntPar* panel = &platform::Loaded<frmShowIntPar>();
    g.NoOfInterim = std::clamp<int>(r.NoOfInterim, 0, kLastInterim);
    // Only user-defined boundaries can be edited.
    const bool editable = GroupSeq::ChoosesFamily(GroupSeq::Family::kUserDefined);
    if (panel) {
        // The sample sizes are the design's: always fixed. The levels are fixed unless editable.
        const auto size = [](platform::TextBox& box, const std::string& text) {
            box.SetText(text);
            box.SetForeColor(platform::RGB(0, 0, 255));
            box.SetLocked(true);
        };
        const auto level = [editable](platform::TextBox& box, const std::string& text) {
            box.SetText(text);
            box.SetLocked(!editable);
            box.SetForeColor(editable ? platform::vbBlack : platform::RGB(0, 0, 255));
        };
        for (int i = 0; i <= g.NoOfInterim; ++i) {
            size(panel->txtSize1[i], r.Size1Text[i]);
            size(panel->txtSize2[i], r.Size2Text[i]);
            level(panel->txtRejectH0[i], r.RejectH0Text[i]);
            level(panel->txtAcceptH0[i], r.AcceptH0Text[i]);
        }
        panel->cmdOK.SetEnabled(editable);
        panel->txtMaxNoOfSim.SetText(r.MaxNoOfSimText);
        panel->txtSeed.SetText(r.SeedText);
        panel->NoteRunTextsFilled();
        SETOTHER::ReleaseTypedPanelInput();
    }
    g.NoOfStages = g.NoOfInterim + 1;
    // The nominal levels of the design's analyses as its panel shows them (the user-defined
    // family's are its input); a calculation puts the boundaries' own back.
    for (int i = 0; i <= g.NoOfInterim; ++i) {
        g.StageAlpha[i + 1] = DIMGNRL::ValLocale(r.RejectH0Text[i]);
        g.StageAcceptH0[i + 1] = DIMGNRL::ValLocale(r.AcceptH0Text[i]);
    }

    const bool computed = !r.SignEstimate[0].empty();
    if (frmMonteGroupSeq* results =
            computed ? &platform::Loaded<frmMonteGroupSeq>() : frmMonteGroupSeq::IfLoaded()) {
        for (platform::Label* label : RestoreStageResults(r, *results)) {
            label->SetEnabled(true);
            label->SetForeColor(platform::RGB(0, 0, 255));
        }
        SETOTHER::SetMonteLabels(*results);
        results->lblHead1.SetCaption(g.AnalysisTitle);
    }
    if (g_seams.SetSizeHeader) g_seams.SetSizeHeader();
    bool singleReject = false;
    if (g_seams.SetOutputHeaders) g_seams.SetOutputHeaders(singleReject);
    SETOTHER::FillShowIntPar();
}

// The active window's record (r) laid out as the analysis it holds: the working copy loaded from
// it, the test set up with its options and marks, and, for a record with rows, the test's own row
// list (which the record's rows then replace).
void LayOutAnalysis(const AnalysisRec& r) {
    DimGlob& g = DIMGLOB;
    DIMGETPAR::LoadAnalysis();
    g.IsGroupSeq = r.IsGroupSeq;
    g.IsMultComp = r.IsMultComp;
    RestoreDistributions(r);

    // Asked in every case: the kind also clears IsMultComp for Friedman's test.
    const bool simulatedInterval = g.IsMultComp && SELLIST::MultCompKind() <= 2;
    g.MonteIsCI =
        r.WinKind == SELLIST::kMonteCarloWindow && (simulatedInterval || g.ProcedureKind == 2);
    if (g.LastParPos != 0) SELLIST::SetParList();
}

// What the test lays out for a record.
struct Layout {
    int lastRow = 0;
    std::array<int, kMaxParPos + 1> ids{};
    std::string refusal;  // the test's own message, when its set-up refused the options
    // The general options as the set-up leaves them: it moves a choice the analysis does not
    // offer in the window's kind to one it does.
    int samples = 0, tails = 0, procedure = 0, variant = 0;
};

// The working copy kept aside starts over with one record as window 1, the active one, and every
// other window number free.
void RestartWith(const DIMCALC::KeptAnalysis& kept, const AnalysisRec& record) {
    DIMGLOB = kept.Taken();
    DIMGLOB.WinAnalysis.assign(1, AnalysisRec{});
    DIMGLOB.WinAnalysis.push_back(record);
    DIMGLOB.WinChanged.assign(2, WinStateRec{});
    DIMGLOB.CurWin = 1;
}

// Lays the record out as its restore would, in a window of its own that no form shows (so the
// test sees the record's window kind); then lays the active analysis out again over it (the
// options panel and the modules of its test), and puts the working copy back.
Layout LayOutAside(const AnalysisRec& rec) {
    DimGlob& g = DIMGLOB;
    Layout laid;
    DIMCALC::KeptAnalysis kept(DIMCALC::KeptAnalysis::Windows::Aside);
    AnalysisRec aside = rec;
    aside.FormIndex = 0;  // no window of its kind
    RestartWith(kept, aside);
    {
        // A test that refuses the options says so in a box: here that is the answer, not a box.
        platform::ScopedMsgBoxRecorder quiet;
        g.AbortFlag = false;
        LayOutAnalysis(g.WinAnalysis[1]);
        laid.lastRow = g.LastParPos;
        std::copy(g.ParId.begin(), g.ParId.end(), laid.ids.begin());
        laid.samples = g.NoOfSamples;
        laid.tails = g.NoOfTails;
        laid.procedure = g.ProcedureKind;
        laid.variant = g.ParVariant;
        if (quiet.Count() > 0)
            laid.refusal = quiet.Last().prompt;
        else if (g.AbortFlag)
            laid.refusal = "its test refuses them";
    }

    // The active analysis again, as its window holds it.
    const DimGlob& active = kept.Taken();
    const std::vector<AnalysisRec>& records = kept.AsideRecords();
    const bool analysis = active.CurWin >= 1 && active.CurWin < static_cast<int>(records.size()) &&
                          (!active.TestTitle.empty() || !active.DistrName.empty());
    if (!analysis) {
        platform::Instance<frmShowSmp>().SetHeight(0);
        return laid;
    }
    RestartWith(kept, records[active.CurWin]);
    {
        platform::ScopedMsgBoxRecorder quiet;
        SELLIST::ActivateAnalysis();
        if (g.LastParPos > 0) SELLIST::SetParList();
    }
    return laid;
}

std::string RowText(int row) {
    return "row " + std::to_string(row);
}

// The option of the record that its analysis's set-up did not keep, as the options panel names
// it ("" when it kept every one).
std::string OptionNotKept(const AnalysisRec& rec, const Layout& laid) {
    static constexpr const char* kSamples[] = {"One Sample", "Two Samples", ">Two Samples"};
    static constexpr const char* kTails[] = {"One-sided", "Two-sided", "Two One-sided"};
    static constexpr const char* kProcedures[] = {"Test", "Point Estimate", "Conf. Interval"};
    // The button's caption for a value of the field (the first button's value is `first`).
    const auto named = [](const char* what, const auto& captions, int value, int first) {
        const int i = value - first;
        return std::string(what) + " " +
               (i >= 0 && i < static_cast<int>(std::size(captions))
                    ? std::string("\"") + captions[i] + "\""
                    : std::to_string(value));
    };
    if (laid.samples != rec.NoOfSamples)
        return named("the number of samples", kSamples, rec.NoOfSamples, 1);
    if (laid.tails != rec.NoOfTails) return named("the sidedness", kTails, rec.NoOfTails, 1);
    if (rec.IsTestAnalysis) return "";
    if (laid.procedure != rec.ProcedureKind)
        return named("the procedure", kProcedures, rec.ProcedureKind, 0);
    if (laid.variant != rec.ParVariant)
        return "the estimated quantity " + std::to_string(rec.ParVariant + 1);
    return "";
}

}  // namespace

std::string RecordDisagreement(const AnalysisRec& rec) {
    if (rec.LastParPos < 1) return "";
    static constexpr const char* kKinds[] = {"a Calculation", "a Table", "a Graph",
                                             "a Monte Carlo Simulation"};
    if (rec.IsTestAnalysis && rec.WinKind >= SELLIST::kCalculationWindow &&
        rec.WinKind <= SELLIST::kMonteCarloWindow &&
        !SELLIST::OffersTestInWindowKind(rec.TestNo, rec.WinKind))
        return std::string("its test is never analysed in ") + kKinds[rec.WinKind] + " window";
    const SELLIST::MenuMarks marks =
        rec.IsTestAnalysis ? SELLIST::MenuMarksOfTest(rec.TestNo) : SELLIST::MenuMarks{};
    if (rec.IsGroupSeq != marks.groupSeq)
        return rec.IsGroupSeq ? "it marks a test that is no group-sequential design as one"
                              : "it does not mark its group-sequential design as one";
    if (rec.IsMultComp != marks.multComp)
        return rec.IsMultComp ? "it marks a test that is no multiple comparison as one"
                              : "it does not mark its multiple comparison as one";
    if (rec.TableDerived &&
        (rec.IsTestAnalysis ? SELLIST::RoutedProcedureName(SELLIST::Role::ParFromTable, rec.TestNo)
                            : SELLIST::RoutedDistrProcedureName(SELLIST::Role::ParFromTable,
                                                                rec.DistrParNo, rec.ProcedureKind,
                                                                rec.ParVariant, rec.NoOfSamples))
            .empty())
        return "it takes values from data tables its analysis has none of";

    const Layout laid = LayOutAside(rec);
    if (!laid.refusal.empty()) return "its options are refused: " + laid.refusal;
    if (const std::string option = OptionNotKept(rec, laid); !option.empty())
        return option + " is not offered for its analysis in " + kKinds[rec.WinKind] + " window";
    if (laid.lastRow != rec.LastParPos)
        return "it holds " + std::to_string(rec.LastParPos + 1) + " rows where its analysis has " +
               std::to_string(laid.lastRow + 1);
    for (int i = 0; i <= rec.LastParPos; ++i)
        if (rec.ParId[i] != laid.ids[i])
            return RowText(i) + " holds parameter " + std::to_string(rec.ParId[i]) +
                   " where its analysis has parameter " + std::to_string(laid.ids[i]);
    if (rec.CalcParPos > rec.LastParPos)
        return "the row solved for, " + RowText(rec.CalcParPos) + ", is none of its rows";
    if (rec.WinKind == SELLIST::kTableWindow || rec.WinKind == SELLIST::kGraphWindow) {
        if (rec.XParPos > rec.LastParPos)
            return "the X row, " + RowText(rec.XParPos) + ", is none of its rows";
        // A Table's panel lists the Z row as a Graph's lists its curve row.
        if (rec.ZParPos > rec.LastParPos)
            return std::string(rec.WinKind == SELLIST::kGraphWindow ? "the curve row, "
                                                                    : "the Z row, ") +
                   RowText(rec.ZParPos) + ", is none of its rows";
    }
    return "";
}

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
    c.ShiftDistr = g.ShiftDistr;
    c.ShiftPar1 = g.ShiftPar1;
    c.ShiftPar2 = g.ShiftPar2;
    c.Kept = true;
}

void RestoreWindowChoices() {
    if (!ValidWindow()) return;
    DimGlob& g = DIMGLOB;
    const WinChoicesRec& c = g.WinChanged[g.CurWin].Choices;
    if (!c.Kept) {
        SetStartChoices();
        SetStartDistributionChoice();
        return;
    }
    for (int id = 0; id <= kMaxOptGroupId; ++id) g.OptGroupValue[id] = c.OptGroupValue[id];
    for (int id = 0; id <= kMaxCheckId; ++id) g.CheckValue[id] = c.CheckValue[id];
    g.ShiftDistr = c.ShiftDistr;
    g.ShiftPar1 = c.ShiftPar1;
    g.ShiftPar2 = c.ShiftPar2;
}

namespace {

// The record holds an analysis, and not the working copy's.
bool HoldsOtherAnalysis(const AnalysisRec& r) {
    const DimGlob& g = DIMGLOB;
    const bool same = r.IsTestAnalysis == g.IsTestAnalysis &&
                      (g.IsTestAnalysis ? r.TestNo == g.TestNo : r.DistrParNo == g.DistrParNo);
    return !same && !(r.TestTitle.empty() && r.DistrName.empty());
}

// A new window's record in the place of r: its window and caption, no analysis.
AnalysisRec NewRecordOf(const AnalysisRec& r) {
    AnalysisRec fresh;
    fresh.WinKind = r.WinKind;
    fresh.FormIndex = r.FormIndex;
    fresh.WinCaption = r.WinCaption;
    return fresh;
}

}  // namespace

void ForgetOtherAnalysis() {
    DimGlob& g = DIMGLOB;
    if (!ValidWindow()) return;
    AnalysisRec& r = g.WinAnalysis[g.CurWin];
    if (HoldsOtherAnalysis(r)) r = NewRecordOf(r);
}

namespace {

// The working copy, the texts of the simulation panels and the result windows written into r.
void WriteRecord(RecordStore& s) {
    DimGlob& g = DIMGLOB;
    AnalysisRec& r = s.r;

    s.Put(r.WinCaption, g.WinCaption);
    s.Put(r.IsTestAnalysis, g.IsTestAnalysis);
    s.Put(r.TestNo, I16(g.TestNo));
    s.Put(r.TestTitle, g.TestTitle);
    s.Put(r.DistrParNo, I16(g.DistrParNo));
    s.Put(r.DistrName, g.DistrName);
    s.Put(r.AnalysisTitle, g.AnalysisTitle);
    s.Put(r.NoOfSamples, I16(g.NoOfSamples));
    s.Put(r.NoOfTails, I16(g.NoOfTails));
    s.Put(r.RejectLeftTail, g.RejectLeftTail);
    s.Put(r.ParVariant, I16(g.ParVariant));
    s.Put(r.ProcedureKind, I16(g.ProcedureKind));
    s.Put(r.NoOfInterim, I16(g.NoOfInterim));
    s.Put(r.NoOfOptGroups, I16(g.NoOfOptGroups));
    // Only the groups shown: a slot beyond them keeps what the record holds (what a file opened
    // holds there, or what the window's first analysis left), whatever an option clicked away and
    // back left in the working copy's slot, so that the options as they were give the record as
    // it was.
    for (int i = 0; i < std::clamp(g.NoOfOptGroups, 0, 4); ++i) {
        const int id = g.OptGroupId[i];
        s.Put(r.OptGroupId[i], I16(id));
        if (id >= 0 && id <= kMaxOptGroupId) s.Put(r.OptGroupValue[id], I16(g.OptGroupValue[id]));
    }
    s.Put(r.NoOfChecks, I16(std::clamp(g.NoOfChecks, 0, 5)));
    for (int i = 0; i < r.NoOfChecks; ++i) {
        const int id = g.CheckId[i];
        s.Put(r.CheckId[i], I16(id));
        if (id >= 0 && id <= kMaxCheckId) s.Put(r.CheckValue[id], I16(g.CheckValue[id]));
    }

    s.Put(r.CalcParPos, I16(g.CalcParPos));
    s.Put(r.XParPos, I16(g.XParPos));
    s.Put(r.ZParPos, I16(g.ZParPos));
    s.Put(r.XParId, I16(ParIdAt(g.XParPos)));
    s.Put(r.ZParId, I16(ParIdAt(g.ZParPos)));
    s.Put(r.XminText, g.ParXmin[r.XParId]);
    s.Put(r.XmaxText, g.ParXmax[r.XParId]);
    s.Put(r.XstepText, g.ParXstep[r.XParId]);
    s.Put(r.ZValuesText, g.ParZValues[r.ZParId]);
    // The record holds 13 rows.
    const int lastRow = std::min(g.LastParPos, kMaxParPos);
    s.Put(r.LastParPos, I16(lastRow));

    if (lastRow > 0) {
        for (int i = 0; i <= lastRow; ++i) {
            const int id = g.ParId[i];
            s.Put(r.ParId[i], I16(id));
            if (id >= 0 && id <= kMaxParId)
                s.Put(r.ParText[i], g.ParValueText[id]);
            else
                s.Put(r.ParText[i], std::string());
        }
        s.Put(r.TableDerived, g.TableDerived);
        s.Put(r.ShiftModelSet, g.ShiftModelSet);
        if (g.TableDerived) StoreDataTables(s);
    }

    if (KeepsOutputSettings(r)) StoreOutputSettings(s);

    if (r.WinKind == SELLIST::kMonteCarloWindow && lastRow > 0) {
        StoreSimulationTexts(s);
        const frmMonte* window = MonteWindowOf(g.CurWin);
        StoreStageResults(s, window);
        if (window) s.Put(r.SimValue, window->lblSimValue.Caption());
    }

    s.Put(r.IsGroupSeq, g.IsGroupSeq);
    s.Put(r.IsMultComp, g.IsMultComp);

    if (g.IsGroupSeq && lastRow > 0) {
        // Only a Calculation window computes a design: the sizes and levels the shared panel
        // still shows beside a Table or Graph are those of a design computed in another window.
        // A design, its Table or its Graph runs no simulation: the number of simulations and the
        // seed the shared panel still holds are those of the last Monte Carlo run.
        StoreSimulationTexts(
            s, r.WinKind != SELLIST::kTableWindow && r.WinKind != SELLIST::kGraphWindow,
            r.WinKind == SELLIST::kMonteCarloWindow);
        if (r.WinKind == SELLIST::kCalculationWindow)
            StoreStageResults(s, frmMonteGroupSeq::IfLoaded());
        if (KeepsTypedLevels(r)) StoreTypedLevels(s);
    }

    if (g.IsMultComp && lastRow > 0) {
        s.Put(r.ShiftDistr, I16(g.ShiftDistr));
    } else if (SELLIST::HoldsChosenDistributions()) {
        // The record holds two distributions.
        const int n = std::clamp(g.DistrGraphCount, 0, 2);
        s.Put(r.DistrGraphCount, I16(n));
        for (int i = 0; i < n; ++i) {
            const size_t k = static_cast<size_t>(i) + 1;
            s.Put(r.DistrGraphCode[i], I16(k < g.DistrGraphCode.size() ? g.DistrGraphCode[k] : 0));
            s.Put(r.DistrGraphPar1[i], k < g.DistrGraphPar1.size() ? g.DistrGraphPar1[k] : 0.0);
            s.Put(r.DistrGraphPar2[i], k < g.DistrGraphPar2.size() ? g.DistrGraphPar2[k] : 0.0);
        }
    }
}

// The analysis of the active window as it shows it, without a valid result (set up and not
// computed yet, or typed over or refused since its computation): its record (a new window's for
// another analysis) with the working copy written in, and the texts of its input boxes as typed.
// Kept beside the record, never in it.
void KeepShownAnalysisOf(const SETOTHER::ShownInput& typed) {
    DimGlob& g = DIMGLOB;
    if (g.LastParPos < 1) return;
    KeepWindowChoices();
    const AnalysisRec& stored = g.WinAnalysis[g.CurWin];
    AnalysisRec shown = HoldsOtherAnalysis(stored) ? NewRecordOf(stored) : stored;
    RecordStore s{shown};
    WriteRecord(s);
    for (const auto& [row, text] : typed.rows)
        if (row >= 0 && row <= std::min<int>(shown.LastParPos, kMaxParPos))
            shown.ParText[row] = text;
    if (typed.hasRange) {
        shown.XminText = typed.range.min;
        shown.XmaxText = typed.range.max;
        shown.XstepText = typed.range.step;
        shown.ZValuesText = typed.curves;
    }
    WinStateRec& state = g.WinChanged[g.CurWin];
    state.Shown = std::move(shown);
    // Which run texts were typed: those that differ from the texts the panel was filled with.
    const frmShowIntPar* panel = frmShowIntPar::IfLoaded();
    if (panel && state.Shown->WinKind == SELLIST::kMonteCarloWindow)
        state.FilledRunTexts = panel->FilledRunTexts;
    else
        state.FilledRunTexts.clear();
}

// While a window's analysis as it was left is restored, it stands in the window's record; the
// record is back when the restore ends.
class ShownInRecord {
  public:
    ShownInRecord() : n_(DIMGLOB.CurWin) {
        std::optional<AnalysisRec>& shown = DIMGLOB.WinChanged[n_].Shown;
        if (!shown) return;
        std::swap(*shown, DIMGLOB.WinAnalysis[n_]);
        active_ = true;
    }
    ~ShownInRecord() {
        DimGlob& g = DIMGLOB;
        if (!active_ || n_ >= static_cast<int>(g.WinAnalysis.size()) ||
            n_ >= static_cast<int>(g.WinChanged.size()) || !g.WinChanged[n_].Shown)
            return;
        std::swap(*g.WinChanged[n_].Shown, g.WinAnalysis[n_]);
    }
    ShownInRecord(const ShownInRecord&) = delete;
    ShownInRecord& operator=(const ShownInRecord&) = delete;
    bool Active() const { return active_; }

  private:
    int n_;
    bool active_ = false;
};

}  // namespace

void StoreAnalysis() {
    DimGlob& g = DIMGLOB;
    if (!ValidWindow()) return;
    if (g.DistrName.empty() && g.TestTitle.empty()) return;
    if (!g.ResultValid) {
        KeepShownAnalysis();
        return;
    }
    // The record is the window's analysis again.
    g.WinChanged[g.CurWin].Shown.reset();
    g.WinChanged[g.CurWin].ResultSetAside = false;
    KeepWindowChoices();
    if (std::exchange(g.WinChanged[g.CurWin].RecordAnew, false))
        g.WinAnalysis[g.CurWin] = NewRecordOf(g.WinAnalysis[g.CurWin]);
    // The window is changed when its record is: a store that writes the record as it stands (the
    // File commands and window switches store first) leaves a saved analysis saved.
    RecordStore s{g.WinAnalysis[g.CurWin]};
    WriteRecord(s);
    if (s.changed) g.WinChanged[g.CurWin].Changed = true;
}

void KeepShownAnalysis() {
    DimGlob& g = DIMGLOB;
    if (!ValidWindow() || (g.DistrName.empty() && g.TestTitle.empty())) return;
    // A window that shows a valid result shows what its record holds (or will, once stored).
    if (g.ResultValid) {
        g.WinChanged[g.CurWin].Shown.reset();
        return;
    }
    KeepShownAnalysisOf(SETOTHER::ReadParForms());
}

bool RecordHoldsWorkingCopy() {
    if (!ValidWindow()) return false;
    const AnalysisRec& held = DIMGLOB.WinAnalysis[DIMGLOB.CurWin];
    AnalysisRec r = held;
    RecordStore s{r};
    WriteRecord(s);
    // The claim to the tables the record holds: a design's option clicked drops it in the working
    // copy until its tables are given again, clicked back it is the record's own.
    r.TableDerived = held.TableDerived;
    r.ShiftModelSet = held.ShiftModelSet;
    // A test's distribution number is what a distribution or family dialog left there (or a
    // Distribution Parameters problem before it), as its set-up laid it out: no option of it.
    if (r.IsTestAnalysis) r.DistrParNo = held.DistrParNo;
    return r == held;
}

bool ResultSetAside() {
    return ValidWindow() && DIMGLOB.WinChanged[DIMGLOB.CurWin].ResultSetAside;
}

void SetResultAside(bool aside) {
    if (ValidWindow()) DIMGLOB.WinChanged[DIMGLOB.CurWin].ResultSetAside = aside;
}

bool ClaimsOtherTables() {
    if (!ValidWindow()) return false;
    const DimGlob& g = DIMGLOB;
    const AnalysisRec& r = g.WinAnalysis[g.CurWin];
    return r.TableDerived != g.TableDerived || r.ShiftModelSet != g.ShiftModelSet;
}

namespace {

// The options of an analysis (the working copy's or a record's) as its panel shows them: the
// analysis, the general options, and the choice of every option group and check box it shows.
template <class Analysis>
std::vector<int> OptionsOf(const Analysis& a) {
    std::vector<int> v = {a.IsTestAnalysis, a.IsTestAnalysis ? a.TestNo : a.DistrParNo,
                          a.NoOfSamples,    a.NoOfTails,
                          a.RejectLeftTail, a.ParVariant,
                          a.ProcedureKind,  a.NoOfInterim};
    for (int i = 0; i < std::clamp<int>(a.NoOfOptGroups, 0, 4); ++i) {
        const int id = a.OptGroupId[i];
        v.push_back(id);
        v.push_back(id >= 0 && id <= kMaxOptGroupId ? a.OptGroupValue[id] : 0);
    }
    for (int i = 0; i < std::clamp<int>(a.NoOfChecks, 0, 5); ++i) {
        const int id = a.CheckId[i];
        v.push_back(id);
        v.push_back(id >= 0 && id <= kMaxCheckId ? a.CheckValue[id] : 0);
    }
    return v;
}

std::vector<int> OptionsShown() {
    return OptionsOf(DIMGLOB);
}

}  // namespace

void NoteListedOptions() {
    if (!ValidWindow()) return;
    WinStateRec& state = DIMGLOB.WinChanged[DIMGLOB.CurWin];
    state.ListedOptions = OptionsShown();
    state.OptionsPending = false;
}

void NoteOptionsClicked() {
    if (!ValidWindow()) return;
    WinStateRec& state = DIMGLOB.WinChanged[DIMGLOB.CurWin];
    state.OptionsPending = state.ListedOptions && *state.ListedOptions != OptionsShown();
}

bool ShowsRecordOptions() {
    return ValidWindow() && OptionsShown() == OptionsOf(DIMGLOB.WinAnalysis[DIMGLOB.CurWin]);
}

bool OptionsPending() {
    return ValidWindow() && DIMGLOB.LastParPos >= 1 &&
           DIMGLOB.WinChanged[DIMGLOB.CurWin].OptionsPending;
}

void StoreNextAnew() {
    if (ValidWindow()) DIMGLOB.WinChanged[DIMGLOB.CurWin].RecordAnew = true;
}

bool KeepsShownAnalysis(int n) {
    const DimGlob& g = DIMGLOB;
    return n >= 0 && n < static_cast<int>(g.WinAnalysis.size()) &&
           n < static_cast<int>(g.WinChanged.size()) && g.WinChanged[n].Shown.has_value();
}

const AnalysisRec& ShownRecord(int n) {
    const DimGlob& g = DIMGLOB;
    static const AnalysisRec none;
    if (n < 0 || n >= static_cast<int>(g.WinAnalysis.size())) return none;
    if (n < static_cast<int>(g.WinChanged.size()) && g.WinChanged[n].Shown)
        return *g.WinChanged[n].Shown;
    return g.WinAnalysis[n];
}

void RestoreAnalysis() {
    DimGlob& g = DIMGLOB;
    if (!ValidWindow()) return;
    const SELLIST::PanelLayout layout;
    // A window left without a valid result comes back as it was left, still without one, the
    // texts typed into its simulation panel as typed (the panel's fill lets go of those held).
    const ShownInRecord shown;
    const TypedRunTexts typedRun{shown.Active() ? &g.WinChanged[g.CurWin].FilledRunTexts : nullptr,
                                 SETOTHER::HeldTypedRunBoxes()};
    const AnalysisRec r = g.WinAnalysis[g.CurWin];
    LayOutAnalysis(r);

    if (g.LastParPos != 0) {
        // The typed values of the record win over the defaults of the test's rows.
        // A fresh row list starts without a data table or a shift model; the record's analysis
        // keeps those it was stored with (its tables are back in the working copy already).
        g.TableDerived = r.TableDerived;
        g.ShiftModelSet = r.ShiftModelSet;
        g.LastParPos = std::clamp<int>(r.LastParPos, 0, kMaxParPos);
        for (int i = 0; i <= g.LastParPos; ++i) {
            g.ParId[i] = r.ParId[i];
            if (r.ParId[i] >= 0 && r.ParId[i] <= kMaxParId)
                g.ParValueText[r.ParId[i]] = r.ParText[i];
        }
        if (KeepsOutputSettings(r)) RestoreOutputSettings(r);
        g.XRangeHeld = r.XParId;
        SETOTHER::FillParForms();
        g.XRangeHeld = -1;
        if (r.WinKind == SELLIST::kMonteCarloWindow) RestoreMonteCarloWindow(r, typedRun);
    }
    if (g.LastParPos != 0 && KeepsTypedLevels(r)) RestoreTypedLevels(r);
    if (g.LastParPos != 0 && g.IsGroupSeq && r.WinKind == SELLIST::kCalculationWindow) {
        RestoreGroupSeqDesign(r);
    } else {
        platform::Instance<frmMonteGroupSeq>().Unload();
        frmGridTable0& grid = platform::Instance<frmGridTable0>();
        if (g.LastParPos != 0 && g.IsMultComp && r.WinKind == SELLIST::kMonteCarloWindow) {
            SETOTHER::FillGridTable0();
            grid.Show();
        } else if (grid.Loaded()) {
            grid.SetHeight(0);
        }
    }

    // The analyses of the design restored (a store of the window left counted those it showed).
    g.NoOfStages = std::clamp(g.NoOfInterim, 0, kLastInterim) + 1;
    g.ResultValid = !shown.Active();
    // A window kept as it was shown keeps the options its rows were listed for: those shown
    // may be options clicked and not confirmed.
    if (g.ResultValid) {
        g.WinChanged[g.CurWin].ResultSetAside = false;
        NoteListedOptions();
    }
    DIMCALC::SetHelpKey();
    SETOTHER::SetWinHelpContext();
}

}  // namespace DIMINIT
