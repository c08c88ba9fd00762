#include "dispatch/DIMGNRL_Derived.h"

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <string>
#include <string_view>
#include <utility>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "numerics/DISTRTABLE.h"
#include "platform/Color.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "ui/frmCalc.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowPar.h"

namespace DIMGNRL {

namespace {

constexpr int kTableParIds[] = {34,  137, 152, 153, 154, 202, 240, 247, 249, 250, 251,
                                252, 253, 254, 269, 287, 290, 307, 308, 309, 311, 312,
                                313, 314, 337, 338, 339, 340, 341, 342, 352};

// A row's value when it is not shown.
constexpr float kNotShown = 9999.0f;

bool ValidRow(int r) {
    return r >= 0 && r <= kMaxParPos;
}

int IdOfRow(int r) {
    return ValidRow(r) ? DIMGLOB.ParId[r] : -1;
}

std::string LabelOfRow(int r) {
    const int id = IdOfRow(r);
    return id >= 0 && id <= kMaxParId ? StripAmpersand(DIMGLOB.ParLabel[id]) : std::string();
}

// The value box and the label of shown position k in the input area of the active window: the rows
// of the Calculation window, the Table and Graph panel or the simulation panel (nullptr where there
// is none).
struct RowControls {
    platform::TextBox* box = nullptr;
    platform::Control* label = nullptr;
};

RowControls RowAt(int kind, int k) {
    switch (kind) {
        case SELLIST::kCalculationWindow: {
            frmCalc* w = frmCalc::Current();
            if (!w) return {};
            return {w->txtParValue.Exists(k) ? &w->txtParValue[k] : nullptr,
                    w->cmdParLabel.Exists(k) ? &w->cmdParLabel[k] : nullptr};
        }
        case SELLIST::kTableWindow:
        case SELLIST::kGraphWindow: {
            frmShowPar* panel = frmShowPar::IfLoaded();
            if (!panel || k < 0 || k >= frmShowPar::kBoxes) return {};
            return {&panel->txtParValue[k], &panel->lblParLabel[k]};
        }
        case SELLIST::kMonteCarloWindow: {
            frmShowIntPar* panel = frmShowIntPar::IfLoaded();
            if (!panel || !panel->txtParValue.Exists(k)) return {};
            return {&panel->txtParValue[k], &panel->lblParName[k]};
        }
        default:
            return {};
    }
}

platform::TextBox* ValueBox(int kind, int k) {
    return RowAt(kind, k).box;
}

float BoxValue(const platform::TextBox* box) {
    return box ? static_cast<float>(ValLocale(box->Text())) : 0.0f;
}

void Unmark(const RowControls& row) {
    if (row.box) {
        row.box->SetToolTipText("");
        row.box->SetForeColor(platform::vbWindowText);
    }
    if (row.label) row.label->SetToolTipText("");
}

// The last value box of the simulation panel the fill used (-1: none).
int SimulationBoxes() {
    return std::min(DIMGLOB.NoOfTableParRows, frmShowIntPar::kRows - 1);
}

}  // namespace

bool IsTableParId(int id) {
    return std::find(std::begin(kTableParIds), std::end(kTableParIds), id) !=
           std::end(kTableParIds);
}

bool IsTableRow(int row) {
    return row >= 0 && row <= DIMGLOB.LastParPos && IsTableParId(DIMGLOB.ParId[row]);
}

void MarkDerivedParameters(int k) {
    const int kind = SELLIST::ActiveWindowKind();
    if (platform::TextBox* box = ValueBox(kind, k)) {
        box->SetToolTipText(DerivedToolTip);
        box->SetForeColor(platform::vbBlue);
    }
    if (platform::Control* label = RowAt(kind, k).label) label->SetToolTipText(DerivedToolTip);
}

void ClearDerivedMarks() {
    const int kind = SELLIST::ActiveWindowKind();
    if (kind == SELLIST::kCalculationWindow) {
        for (int k = 0; k < frmCalc::kRows; ++k) Unmark(RowAt(kind, k));
    } else if (kind == SELLIST::kTableWindow || kind == SELLIST::kGraphWindow) {
        for (int k = 0; k < frmShowPar::kBoxes; ++k) Unmark(RowAt(kind, k));
    }
}

float GetParValueById(int id) {
    const DimGlob& g = DIMGLOB;
    const int kind = SELLIST::ActiveWindowKind();
    const int last = std::min(g.LastParPos, kMaxParPos);
    switch (kind) {
        case SELLIST::kCalculationWindow:
            for (int r = 1; r <= last; ++r)
                if (g.ParId[r] == id) return BoxValue(ValueBox(kind, r));
            break;
        case SELLIST::kTableWindow:
        case SELLIST::kGraphWindow:
            for (int j = 0; j + 3 <= last; ++j)
                if (IdOfRow(g.ParOrder[j + 3]) == id) return BoxValue(ValueBox(kind, j));
            break;
        case SELLIST::kMonteCarloWindow:
            // Box j shows row ParOrder(j), as the fill laid the rows out.
            for (int j = 0; j <= SimulationBoxes(); ++j)
                if (IdOfRow(g.ParOrder[j]) == id) return BoxValue(ValueBox(kind, j));
            break;
        default:
            break;
    }
    return kNotShown;
}

void GetParPairById(int id, float& first, float& second, int& form) {
    const DimGlob& g = DIMGLOB;
    const int kind = SELLIST::ActiveWindowKind();
    const int last = std::min(g.LastParPos, kMaxParPos);
    first = static_cast<float>(kNoSolution);
    float next = 0;
    switch (kind) {
        case SELLIST::kCalculationWindow:
            for (int r = 1; r <= last; ++r) {
                if (g.ParId[r] != id) continue;
                first = BoxValue(ValueBox(kind, r));
                // The row after the last row is no row of the analysis.
                next = r + 1 <= last ? BoxValue(ValueBox(kind, r + 1)) : 0.0f;
                break;
            }
            break;
        case SELLIST::kTableWindow:
        case SELLIST::kGraphWindow:
            for (int j = 0; j + 3 <= last; ++j) {
                const int row = g.ParOrder[j + 3];
                if (IdOfRow(row) != id) continue;
                first = BoxValue(ValueBox(kind, j));
                for (int m = 0; m + 3 <= last; ++m) {
                    if (g.ParOrder[m + 3] == row + 1) {
                        next = BoxValue(ValueBox(kind, m));
                        break;
                    }
                }
                break;
            }
            break;
        case SELLIST::kMonteCarloWindow:
            for (int r = 1; r <= last; ++r) {
                if (g.ParId[r] != id) continue;
                first = static_cast<float>(g.ParValue[r]);
                next = r + 1 <= last ? static_cast<float>(g.ParValue[r + 1]) : 0.0f;
                break;
            }
            break;
        default:
            break;
    }
    second = CombineShift(first, next, form);
}

bool CheckTableParAxis(int id) {
    const int kind = SELLIST::ActiveWindowKind();
    if (kind != SELLIST::kTableWindow && kind != SELLIST::kGraphWindow) return false;
    for (int j = 0; j <= 2; ++j) {
        const int row = DIMGLOB.ParOrder[j];
        if (IdOfRow(row) != id) continue;
        const std::string label = LabelOfRow(row);
        platform::MsgBox("Can't Be Calculated When " + label + " Is the X-, Y-, or Z-axis.",
                         platform::vbOKOnly + platform::vbExclamation,
                         "Calculating Value for " + label);
        return true;
    }
    return false;
}

namespace {

// Live TableValueWrite scopes.
int gTableValueWrites = 0;

// The row WriteTableValue writes itself while the test's TableValue runs (-1: none).
int gRowWrittenByCaller = -1;

// The derivation of an opened analysis's rows again, while it runs: no message shows (each is
// recorded unseen), no modal form shows (a grid takes its cells as they are prefilled, a dialog
// the choice the record holds), and TableValuesText writes no row but gives its values here.
class QuietDerivation {
  public:
    QuietDerivation() { gQuiet = this; }
    ~QuietDerivation() { gQuiet = nullptr; }
    QuietDerivation(const QuietDerivation&) = delete;
    QuietDerivation& operator=(const QuietDerivation&) = delete;

    // The derivation under way, if one is.
    static QuietDerivation* Running() { return gQuiet; }

    // A row's value the derivation gave, whole.
    void Give(int id, double value) { values_.emplace_back(id, value); }
    const std::vector<std::pair<int, double>>& Given() const { return values_; }
    // The messages shown meanwhile, unseen.
    const platform::ScopedMsgBoxRecorder& Messages() const { return unseen_; }

  private:
    static inline QuietDerivation* gQuiet = nullptr;
    platform::ScopedMsgBoxRecorder unseen_;
    platform::Form::ModalsRefused noDialogs_;
    std::vector<std::pair<int, double>> values_;
};

// The derived values of the active window (none while no window is active, or while the window
// records are aside).
std::vector<WinStateRec::DerivedValue>* WindowValues() {
    DimGlob& g = DIMGLOB;
    if (g.CurWin < 1 || g.CurWin >= static_cast<int>(g.WinChanged.size())) return nullptr;
    return &g.WinChanged[static_cast<size_t>(g.CurWin)].DerivedValues;
}

// The value kept for the row with identifier id in the active window, if any.
WinStateRec::DerivedValue* KeptValue(int id) {
    std::vector<WinStateRec::DerivedValue>* values = WindowValues();
    if (!values) return nullptr;
    const auto it = std::find_if(values->begin(), values->end(),
                                 [id](const WinStateRec::DerivedValue& d) { return d.id == id; });
    return it == values->end() ? nullptr : &*it;
}

}  // namespace

void KeepDerivedValue(int id, const std::string& text, double value) {
    if (id < 0 || id > kMaxParId) return;
    if (WinStateRec::DerivedValue* kept = KeptValue(id)) {
        kept->text = text;
        kept->value = value;
    } else if (std::vector<WinStateRec::DerivedValue>* values = WindowValues()) {
        values->push_back({id, text, value});
    }
}

void ForgetDerivedValue(int id) {
    if (std::vector<WinStateRec::DerivedValue>* values = WindowValues())
        std::erase_if(*values, [id](const WinStateRec::DerivedValue& d) { return d.id == id; });
}

void ForgetDerivedValues() {
    if (std::vector<WinStateRec::DerivedValue>* values = WindowValues()) values->clear();
}

double RowTextValue(int id, const std::string& text) {
    const WinStateRec::DerivedValue* kept = KeptValue(id);
    return kept && kept->text == text ? kept->value : ValLocale(text);
}

TableValueWrite::TableValueWrite() {
    ++gTableValueWrites;
}

TableValueWrite::~TableValueWrite() {
    --gTableValueWrites;
}

bool TableValuesBeingWritten() {
    return gTableValueWrites > 0;
}

bool RowTextChanged(int kind, int id, const platform::TextBox& box) {
    DimGlob& g = DIMGLOB;
    if (box.EditInProgress()) ForgetDerivedValue(id);
    if (!g.TableDerived || TableValuesBeingWritten() || !IsTableParId(id)) return false;
    // A panel filled with the analysis's own text for the row keeps the claim. A user's edit ends
    // it whatever it leaves: the text the row showed before its table gave a value is not that
    // value (the statement would name the table beside it).
    const bool ownText =
        !box.EditInProgress() && id >= 0 && id <= kMaxParId && box.Text() == g.ParValueText[id];
    switch (kind) {
        case SELLIST::kCalculationWindow:
            SELLIST::BuildAnalysisTitle();
            DISTRTABLE::AppendModelToTitle();
            break;
        case SELLIST::kTableWindow:
        case SELLIST::kGraphWindow:
            if (ownText) return false;
            break;
        case SELLIST::kMonteCarloWindow:
            if (ownText || g.IsMultComp) return false;
            g.TableDerived = false;
            return true;
        default:
            return false;
    }
    g.TableDerived = false;
    g.ShiftModelSet = false;
    return true;
}

double TableValuesText(const std::vector<int>& rows, const std::vector<double>& values, int row) {
    DimGlob& g = DIMGLOB;
    const TableValueWrite fromTables;
    const int kind = SELLIST::ActiveWindowKind();
    const int last = std::min(g.LastParPos, kMaxParPos);
    const size_t n = std::min(rows.size(), values.size());
    double result = 0;
    for (size_t i = 1; i < n; ++i) {
        const int r = rows[i];
        if (r == row) result = values[i];
        if (QuietDerivation* quiet = QuietDerivation::Running()) {
            quiet->Give(IdOfRow(r), values[i]);
            continue;
        }
        if (r == row && r == gRowWrittenByCaller) continue;
        const std::string text = platform::Format(values[i], ValueFormat(values[i]));
        switch (kind) {
            case SELLIST::kCalculationWindow:
                if (platform::TextBox* box = ValueBox(kind, r)) box->SetText(text);
                break;
            case SELLIST::kTableWindow:
            case SELLIST::kGraphWindow:
                for (int j = 3; j <= last; ++j)
                    if (g.ParOrder[j] == r)
                        if (platform::TextBox* box = ValueBox(kind, j - 3)) box->SetText(text);
                break;
            case SELLIST::kMonteCarloWindow:
                for (int j = 0; j <= SimulationBoxes(); ++j) {
                    if (g.ParOrder[j] != r) continue;
                    platform::TextBox* box = ValueBox(kind, j);
                    if (!box) continue;
                    box->SetText(text);
                    const int id = IdOfRow(r);
                    if (id >= 0 && id <= kMaxParId) g.ParValueText[id] = box->Text();
                }
                break;
            default:
                break;
        }
        KeepDerivedValue(IdOfRow(r), text, values[i]);
        if (r != row && ValidRow(r)) g.GridText += LabelOfRow(r) + ": " + text + ";";
    }
    return result;
}

bool WriteTableValue(int row, platform::TextBox& box) {
    DimGlob& g = DIMGLOB;
    const int outer = std::exchange(gRowWrittenByCaller, row);
    const double value = SELLIST::TableValue();
    gRowWrittenByCaller = outer;
    if (g.AbortFlag) {
        g.AbortFlag = false;
        return false;
    }
    {
        const TableValueWrite fromTables;
        box.SetText(platform::Format(static_cast<float>(value), "#####0.0#####"));
    }
    KeepDerivedValue(IdOfRow(row), box.Text(), value);
    return true;
}

DataTables CurrentDataTables() {
    const DimGlob& g = DIMGLOB;
    DataTables t;
    t.count = g.NoOfDataTables;
    t.rows = g.GridInt1;
    t.columns = g.GridInt2;
    t.layouts = g.GridInt3;
    t.labels1 = g.GridStr1;
    t.labels2 = g.GridStr2;
    t.flags = g.GridBool;
    t.matrices = {g.DataMat1, g.DataMat2, g.DataMat3, g.DataMat4, g.DataMat5,
                  g.DataMat6, g.DataMat7, g.DataMat8, g.DataMat9};
    t.text = g.DataText;
    return t;
}

bool ReadTablesOfNoValue(const DataTables& before) {
    DimGlob& g = DIMGLOB;
    SELLIST::TableValue();
    if (g.AbortFlag) {
        g.AbortFlag = false;
        return false;
    }
    g.TableDerived = true;
    if (g.ResultValid && !(CurrentDataTables() == before)) ResultNoLongerCurrent();
    return true;
}

bool DerivingQuietly() {
    return QuietDerivation::Running() != nullptr;
}

std::string DeriveRowsAgain() {
    DimGlob& g = DIMGLOB;
    if (!g.TableDerived || g.IsGroupSeq || !g.IsTestAnalysis) return "";
    if (g.CurWin < 1 || g.CurWin >= static_cast<int>(g.WinAnalysis.size())) return "";
    const int last = std::min<int>(g.LastParPos, kMaxParPos);
    std::vector<std::pair<int, double>> derived;
    std::string tooLarge;
    {
        QuietDerivation quiet;
        // Each derivation starts from the analysis as opened and leaves it so: a test's table
        // roles store the grid again, set its counts and titles, and may fail half-way.
        DIMCALC::KeptAnalysis opened;
        bool touched = false;
        for (int r = 0; r <= last; ++r) {
            if (!IsTableRow(r)) continue;
            if (std::exchange(touched, true)) opened.PutBack();
            g.AbortFlag = false;
            int row = r;
            const size_t before = quiet.Messages().Count();
            if (!SELLIST::ParFromTable(row)) {
                const auto& boxes = quiet.Messages().Shown();
                if (tooLarge.empty() &&
                    std::any_of(boxes.begin() + static_cast<std::ptrdiff_t>(before), boxes.end(),
                                [](const platform::MsgBoxCall& b) {
                                    return b.prompt == GridTable::kTooLargeTable;
                                }))
                    tooLarge = "its row \"" + LabelOfRow(r) +
                               "\" asks for a table of more than 10 rows or columns";
                continue;
            }
            // The asked row's value whole, as the test's table role gives it.
            const double whole = SELLIST::TableValue();
            if (g.AbortFlag) continue;
            const int id = IdOfRow(r);
            quiet.Give(id, whole);
        }
        derived = quiet.Given();
    }
    if (!tooLarge.empty()) return tooLarge;
    // A row keeps the value whole while it shows it as the derivation showed it: to the digits of
    // its value form, or as the clicked row, a single to at most six decimals.
    const AnalysisRec& rec = g.WinAnalysis[g.CurWin];
    for (int r = 0; r <= last; ++r) {
        const int id = IdOfRow(r);
        const std::string& shown = rec.ParText[r];
        for (const auto& [derivedId, value] : derived) {
            if (derivedId != id) continue;
            if (shown == platform::Format(value, ValueFormat(value)) ||
                shown == platform::Format(static_cast<float>(value), "#####0.0#####"))
                KeepDerivedValue(id, shown, value);
        }
    }
    return "";
}

bool TypedSimulationValue(int id, double& value) {
    const DimGlob& g = DIMGLOB;
    constexpr int kind = SELLIST::kMonteCarloWindow;
    if (SELLIST::ActiveWindowKind() != kind || DerivingQuietly()) return false;
    for (int j = 0; j <= SimulationBoxes(); ++j) {
        if (IdOfRow(g.ParOrder[j]) != id) continue;
        const platform::TextBox* box = ValueBox(kind, j);
        if (!box || box->Text().find_first_of("0123456789") == std::string::npos) return false;
        // A value derived from a choice is the whole value behind the text it shows.
        value = RowTextValue(id, box->Text());
        return true;
    }
    return false;
}

void RefreshDerivedValues(int k) {
    DimGlob& g = DIMGLOB;
    // Box b shows row ParOrder(b), as the fill laid the rows out.
    const int b = g.NoOfTails == 3 ? k + 2 : k;
    if (k >= 0 && (b > SimulationBoxes() || !ValidRow(g.ParOrder[b]))) return;
    int row = k >= 0 ? g.ParOrder[b] : k;
    if (!SELLIST::ParFromTable(row)) {
        g.Calculating = false;
        g.AbortFlag = true;
    } else {
        const double whole = SELLIST::TableValue();
        if (g.AbortFlag) return;
        if (k >= 0) {
            // The row shows the value as a single to at most six decimals; behind that text it
            // reads as the whole value.
            const std::string text = platform::Format(static_cast<float>(whole), "#####0.0#####");
            if (platform::TextBox* box = ValueBox(SELLIST::kMonteCarloWindow, b)) {
                const TableValueWrite fromTables;
                box->SetText(text);
            }
            g.GridText = LabelOfRow(row) + ": " + text + ";" + g.GridText;
            const int id = IdOfRow(row);
            KeepDerivedValue(id, text, whole);
            if (id >= 0 && id <= kMaxParId) g.ParValueText[id] = text;
            if (ValidRow(row)) g.ParValue[row] = RowTextValue(id, text);
        }
        g.TableDerived = true;
    }
    if (!g.ShiftModelSet) SELLIST::BuildAnalysisTitle();
}

}  // namespace DIMGNRL
