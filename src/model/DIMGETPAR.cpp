#include "model/DIMGETPAR.h"

#include <algorithm>

#include "dispatch/DIMGNRL_Record.h"
#include "dispatch/SELLIST_Activation.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/SETOTHER.h"
#include "platform/Form.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowSmp.h"

namespace DIMGETPAR {

namespace {

frmShowSmp& Panel() {
    return platform::Instance<frmShowSmp>();
}

// The index of the first selected button of a group, -1 when none is.
int FirstSelected(const platform::ControlArray<platform::OptionButton>& buttons, int count) {
    for (int i = 0; i < count; ++i)
        if (buttons[i].Value()) return i;
    return -1;
}

bool ValidGroup(int id) {
    return id >= 0 && id <= kMaxOptGroupId;
}

bool ValidCheck(int id) {
    return id >= 0 && id <= kMaxCheckId;
}

bool ValidPar(int id) {
    return id >= 0 && id <= kMaxParId;
}

// Copies rows and columns 1.. of a record's matrix block into a matrix dimensioned to the stored
// table (row 0 and column 0 stay empty).
template <class Block, class Target>
void RestoreMatrix(const Block& block, Target& m, int rows, int cols) {
    rows = std::clamp(rows, 0, static_cast<int>(block.size()) - 1);
    cols = std::clamp(cols, 0, static_cast<int>(block[0].size()) - 1);
    m.Redim(rows, cols);
    for (int r = 1; r <= rows; ++r)
        for (int c = 1; c <= cols; ++c) m(r, c) = block[r][c];
}

numerics::MatrixSng* DataMatrix(int layout) {
    DimGlob& g = DIMGLOB;
    // clang-format off
    switch (layout) {
        case 1: return &g.DataMat1;
        case 3: return &g.DataMat3;
        case 4: return &g.DataMat4;
        case 5: return &g.DataMat5;
        case 6: return &g.DataMat6;
        case 7: return &g.DataMat7;
        case 8: return &g.DataMat8;
        case 9: return &g.DataMat9;
        default: return nullptr;
    }
    // clang-format on
}

void LoadDataTables(const AnalysisRec& r) {
    DimGlob& g = DIMGLOB;
    g.NoOfDataTables = r.NoOfDataTables;
    if (g.NoOfDataTables < 1) return;
    const int last = std::min(g.NoOfDataTables, kMaxDataTableSlot);
    for (int s = 1; s <= last; ++s) {
        g.GridInt1[s] = r.GridInt1[s];
        g.GridInt2[s] = r.GridInt2[s];
        g.GridStr1[s] = r.GridStr1[s];
        g.GridStr2[s] = r.GridStr2[s];
        g.GridBool[s] = r.GridBool[s];
        g.GridInt3[s] = r.GridInt3[s];
        g.GridText = r.GridText;
        const int layout = g.GridInt3[s];
        if (numerics::MatrixSng* m = DataMatrix(layout)) {
            RestoreMatrix(*DIMGNRL::DataMatrixOfLayout(r, layout), *m, g.GridInt1[s],
                          g.GridInt2[s]);
        } else if (layout == 2) {
            // The second matrix is a single row of values.
            const int cols = std::clamp<int>(g.GridInt2[s], 0, 10);
            g.DataMat2.Redim(1, cols);
            for (int c = 1; c <= cols; ++c) g.DataMat2(1, c) = r.DataMat2[1][c];
        } else if (layout == 10) {
            RestoreMatrix(r.DataText, g.DataText, g.GridInt1[s], g.GridInt2[s]);
        }
    }
}

}  // namespace

void GetNoOfSamples() {
    const frmShowSmp& f = Panel();
    DIMGLOB.NoOfSamples = f.optSamples[0].Value() ? 1 : f.optSamples[1].Value() ? 2 : 3;
}

void GetNoOfTails() {
    DIMGLOB.NoOfTails = FirstSelected(Panel().optTails, 3) + 1;
}

void GetRejectLeftTail() {
    DIMGLOB.RejectLeftTail = Panel().chkLeftTail.Value() == platform::vbChecked;
}

void GetProcedureKind() {
    frmShowSmp& f = Panel();
    const int kind = FirstSelected(f.optProcedure, 3);
    if (kind < 0) return;
    DIMGLOB.ProcedureKind = kind;
    // Only a test rejects in a tail.
    f.chkLeftTail.SetVisible(kind == 0);
}

void GetParVariant() {
    DIMGLOB.ParVariant = Panel().lstParList.ListIndex();
}

void GetNoOfInterim() {
    const int n = FirstSelected(Panel().optInterim, 6);
    if (n >= 0) DIMGLOB.NoOfInterim = n;
}

void GetOptGroups() {
    DimGlob& g = DIMGLOB;
    frmShowSmp& f = Panel();
    const int shown = std::min(g.NoOfOptGroups, 4);
    for (int k = 0; k < shown; ++k) {
        const int id = g.OptGroupId[k];
        if (!ValidGroup(id)) continue;
        const int j = FirstSelected(f.optIntPar(k), 3);
        if (j < 0) continue;
        // A group of two buttons has no third choice.
        g.OptGroupValue[id] = (j == 2 && g.OptGroupCaption[id][2].empty()) ? 0 : j;
    }
}

void GetChecks() {
    DimGlob& g = DIMGLOB;
    frmShowSmp& f = Panel();
    const int shown = std::min(g.NoOfChecks, 5);
    for (int i = 0; i < shown; ++i) {
        const int id = g.CheckId[i];
        if (ValidCheck(id)) g.CheckValue[id] = f.chkCheck[i].Value();
    }
}

void GetShiftDistr() {
    DimGlob& g = DIMGLOB;
    frmShiftModel& dialog = platform::Instance<frmShiftModel>();
    if (!dialog.Loaded()) return;
    for (size_t i = 0; i < g.ShiftDistrCode.size(); ++i) {
        const int index = static_cast<int>(i);
        if (dialog.OptDistribution.Exists(index) && dialog.OptDistribution[index].Value()) {
            g.ShiftDistr = g.ShiftDistrCode[i];
            return;
        }
    }
}

void LoadAnalysis() {
    DimGlob& g = DIMGLOB;
    if (g.CurWin < 1 || g.CurWin >= static_cast<int>(g.WinAnalysis.size())) return;
    const AnalysisRec r = g.WinAnalysis[g.CurWin];

    g.WinCaption = r.WinCaption;
    g.IsTestAnalysis = r.IsTestAnalysis;
    g.TestNo = r.TestNo;
    g.TestTitle = r.TestTitle;
    g.DistrParNo = r.DistrParNo;
    g.DistrName = r.DistrName;
    g.AnalysisTitle = r.AnalysisTitle;
    g.NoOfSamples = r.NoOfSamples;
    g.NoOfTails = r.NoOfTails;
    g.RejectLeftTail = r.RejectLeftTail;
    g.ParVariant = r.ParVariant;
    g.ProcedureKind = r.ProcedureKind;
    g.NoOfInterim = r.NoOfInterim;
    g.NoOfOptGroups = r.NoOfOptGroups;
    // The set-up below shapes the panel for a group-sequential design or a multiple comparison:
    // it must see the record's marks, not those of the analysis left.
    g.IsGroupSeq = r.IsGroupSeq;
    g.IsMultComp = r.IsMultComp;

    // Every choice the window's analysis left, then those of the groups and boxes it shows.
    DIMINIT::RestoreWindowChoices();
    for (int i = 0; i < 4; ++i) {
        g.OptGroupId[i] = r.OptGroupId[i];
        if (ValidGroup(r.OptGroupId[i]))
            g.OptGroupValue[r.OptGroupId[i]] = r.OptGroupValue[r.OptGroupId[i]];
    }
    g.NoOfChecks = r.NoOfChecks;
    for (int i = 0; i < std::min<int>(r.NoOfChecks, 5); ++i) {
        g.CheckId[i] = r.CheckId[i];
        if (ValidCheck(r.CheckId[i])) g.CheckValue[r.CheckId[i]] = r.CheckValue[r.CheckId[i]];
    }

    g.CalcParPos = r.CalcParPos;
    g.XParPos = r.XParPos;
    g.ZParPos = r.ZParPos;
    if (ValidPar(r.XParId)) {
        g.ParXmin[r.XParId] = r.XminText;
        g.ParXmax[r.XParId] = r.XmaxText;
        g.ParXstep[r.XParId] = r.XstepText;
    }
    if (ValidPar(r.ZParId)) g.ParZValues[r.ZParId] = r.ZValuesText;
    g.LastParPos = r.LastParPos;
    g.DataTestNo = r.DataTestNo;

    // The options panel shows the record's choices before the test sets it up: a Setup moves a
    // choice its analysis does not offer to one it does, as a click on the panel, and must find
    // the record's choices there, not those of the analysis shown before.
    SETOTHER::FillOptionsDialog();
    SELLIST::ActivateAnalysis();

    if (g.LastParPos < 1) return;
    g.TableDerived = r.TableDerived;
    g.ShiftModelSet = r.ShiftModelSet;
    if (!g.TableDerived) return;
    LoadDataTables(r);
}

}  // namespace DIMGETPAR
