#include "tests/survival/TESTLOGRANKSTRAT.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Format.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/GridTable.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/CHECKSEARCH.h"
#include "engine/POWEREQ.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "tests/survival/TESTLOGRANK.h"

namespace TESTLOGRANKSTRAT {

namespace {

constexpr int kKindGroup = 55;  // "Sample Size", "Number of Events", "Time at Risk"
constexpr int kStrataId = 310;  // "Number of &Strata"
constexpr float kSumTolerance = 2e-5f;
constexpr float kLossGuard = 0.00001f;  // a loss 1 of 0 passes the check "> 0"

using DIMGNRL::RowValue;

bool NonParametric() {
    return state().MethodCode == SELLIST::kLogRankNonParametric;
}
bool Incidence() {
    return !NonParametric() && state().IncidenceFlag == 1;
}
bool Medians() {
    return !NonParametric() && state().MediansFlag == 1;
}

std::string HazardLabel() {
    return Medians() ? "H1:Median 1" : Incidence() ? "H1:Incidence 1" : "H1:Hazard Rate1";
}
std::string RatioLabel() {
    return Medians() ? "H1:Med.2/Med.1" : Incidence() ? "H1:Inc.2 / Inc.1" : "H1:Hazard Ratio";
}
std::string LossLabels() {
    const std::string loss1 = Incidence() ? "Loss Inciden. 1" : "Loss Rate 1";
    std::string loss2;
    switch (state().LossRelMode) {
        case 1:
            loss2 = "Loss 2 - Loss 1";
            break;
        case 2:
            loss2 = "Loss 2 / Loss 1";
            break;
        default:
            loss2 = Incidence() ? "Loss Inc. 2" : "Loss Rate 2";
            break;
    }
    return loss1 + "," + loss2;
}

// The column of the group-1 loss (0: none in this layout).
int Loss1Column() {
    const State& st = state();
    if (st.MethodCode == SELLIST::kStratifiedSimulation) return st.ParamKind == 0 ? 7 : 0;
    return st.ParamKind == 0 && !NonParametric() ? 5 : 0;
}

// " in Cell (3, 2)": the column without its blank, the stratum after its sign blank.
std::string CellPosition(int c, int s) {
    return " in Cell (" + platform::LTrim(platform::Str(c)) + "," + platform::Str(s) + ")";
}

std::string LimitText(double limit) {
    return platform::Format(limit, DIMGNRL::ValueFormat(limit));
}

// The refusal of cell (c, s) with value x, "" when it passes; cell(c) reads another cell of the
// same stratum (nullopt when empty).
std::string CellRefusal(int c, int s, double x,
                        const std::function<std::optional<double>(int)>& cell) {
    const State& st = state();
    const bool incidence = Incidence() && !Medians();
    const bool lossColumn = c == Loss1Column();
    // Added in single precision, as the cell holds it: an incidence loss of 0.99999 reaches 1.
    if (lossColumn) x = static_cast<float>(x) + kLossGuard;
    if (st.MethodCode == SELLIST::kStratifiedSimulation) {
        if (c == 6) return "";
        // A difference of the losses may be 0 or negative.
        if (c == 8 && st.LossRelMode == 1) return "";
        if (!(x > 0)) return "Value Must Be > 0" + CellPosition(c, s) + ".";
        if (((c == 3 && incidence) || (c == 7 && Incidence())) && !(x < 1))
            return "Value Must Be < 1" + CellPosition(c, s) + ".";
        if ((c == 3 || c == 4) && incidence) {
            const std::optional<double> a = cell(3), b = cell(4);
            if (a && b && static_cast<float>(*a * *b) >= 1.0f)
                return "Value Must Be <" + LimitText(1 / *a) + CellPosition(4, s) + ".";
        }
        return "";
    }
    if (c == 4 && st.ParamKind == 0 && !NonParametric()) return "";
    if (c == 6 && st.LossRelMode == 1) return "";
    if (!(x > 0)) return "Value Must Be > 0" + CellPosition(c, s) + ".";
    if (c == 3 && incidence) {
        const double ratio = RowValue(2);
        if (x * ratio >= 1)
            return "Value Must Be <" + LimitText(1 / ratio) + CellPosition(c, s) + ".";
    }
    if (((c == 3 && (NonParametric() && st.ParamKind == 0)) || (c == 3 && incidence) ||
         (lossColumn && Incidence())) &&
        !(x < 1))
        return "Value Must Be < 1" + CellPosition(c, s) + ".";
    return "";
}

bool Refuse(const std::string& message) {
    platform::MsgBox(message, platform::vbExclamation, "");
    return false;
}

// The whole table: every cell present and passing, the shares summing to 1. value(s, c) reads a
// cell (nullopt when empty). Shows the first refusal's message; AbortFlag set on a refusal.
bool CheckWholeTable(int strata, int columns,
                     const std::function<std::optional<double>(int, int)>& value,
                     const std::string& sumTitle) {
    DimGlob& g = DIMGLOB;
    for (int s = 1; s <= strata; ++s)
        for (int c = 1; c <= columns; ++c)
            if (!value(s, c)) {
                platform::MsgBox("Some Cells Were Empty.", platform::vbExclamation, sumTitle);
                g.AbortFlag = true;
                return false;
            }
    for (int c = 1; c <= columns; ++c)
        for (int s = 1; s <= strata; ++s) {
            const auto other = [&](int col) { return value(s, col); };
            const std::string refusal = CellRefusal(c, s, *value(s, c), other);
            if (!refusal.empty()) {
                Refuse(refusal);
                g.AbortFlag = true;
                return false;
            }
        }
    float sum = 0;
    for (int s = 1; s <= strata; ++s) sum += static_cast<float>(*value(s, 1));
    if (std::fabs(sum - 1.0f) > kSumTolerance) {
        // The shares are the first row of the table as the grid service names it.
        platform::MsgBox("Sum of Numbers in Row 1 Must Be = 1.", platform::vbExclamation, sumTitle);
        g.AbortFlag = true;
        return false;
    }
    return true;
}

numerics::MatrixSng& SlotMatrix(int slot) {
    DimGlob& g = DIMGLOB;
    switch (slot) {
        case 4:
            return g.DataMat4;
        case 5:
            return g.DataMat5;
        case 8:
            return g.DataMat8;
        default:
            return g.DataMat6;
    }
}

int StrataCount() {
    return DIMGNRL::WholeCount(RowValue(state().RowOffset + 2));
}

// "Number of Strata Has To Be Less Than or Equal to 10." when the row asks for more strata than a
// grid holds.
bool StrataWithinGrid(int strata) {
    if (strata <= kMaxStrata) return true;
    const DimGlob& g = DIMGLOB;
    platform::MsgBox(
        DIMGNRL::StripAmpersand(g.ParLabel[kStrataId]) + " Has To Be Less Than or Equal to 10.",
        platform::vbExclamation, "");
    return false;
}

// An entered rate as a hazard: a median m is ln 2 / m, an incidence p is -ln(1 - p) (the medians
// win).
double Hazard(const StrataDesign& d, double x) {
    if (d.medians) return std::log(2.0) / x;
    if (d.incidence) return -std::log1p(-x);
    return x;
}

// The parametric approaches by sample size have the accrual time in row 3 and the total study
// time in row 4.
constexpr int kAccrualRow = 3, kStudyTimeRow = 4;
bool AccrualRows() {
    const State& st = state();
    return st.ParamKind == 0 && !NonParametric() && st.MethodCode != SELLIST::kStratifiedSimulation;
}

bool Usable(double x) {
    return std::isfinite(x) && x > 0;
}

}  // namespace

const std::vector<Stratum>& Strata() {
    return state().StrataTable;
}

// ---------------------------------------------------------------------------------------------
// Options and rows

void Setup() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.MethodCode = SELLIST::LogRankMethod();
    g.IsStratLogRank = 1;
    if (st.MethodCode < SELLIST::kLachinFoulkes) {
        DIMGNRL::PresetTwoSamples();
        DIMGNRL::DisableTwoOneSided();
        DIMGNRL::ShowOptionGroups({kKindGroup});
        // The non-parametric approach has no time-at-risk form.
        if (g.OptGroupValue[kKindGroup] == 2) g.OptGroupValue[kKindGroup] = 0;
        DIMGNRL::ShowOption(0, 2, false);
        DIMGNRL::CaptionOptionGroups();
        DIMGNRL::ShowStoredChoices();
        return;
    }
    TESTLOGRANK::SetupOptionsCore();
}

void SetParList() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (!g.IsGroupSeq) g.ShiftDistr = 2;
    st.MethodCode = SELLIST::LogRankMethod();
    st.IncidenceFlag = st.MediansFlag = 0;
    if (st.MethodCode != SELLIST::kLogRankNonParametric) {
        st.IncidenceFlag = DIMGNRL::CheckStateNow(0);
        st.MediansFlag = DIMGNRL::CheckStateNow(1);
    }
    st.ParamKind = DIMGNRL::GroupChoiceInFrame(0);
    if (st.MethodCode == SELLIST::kLogRankNonParametric && st.ParamKind == 2) st.ParamKind = 0;
    TESTLOGRANK::ReadOptions();
    TESTLOGRANK::state().ParamKind = st.ParamKind;
    st.RatioMode = 2;
    st.LossRelMode = st.ParamKind == 0 && st.MethodCode != SELLIST::kLogRankNonParametric
                         ? DIMGNRL::GroupChoiceInFrame(1)
                         : 0;
    if (g.NoOfTails >= 3) return;
    const int total = DIMGNRL::Choose3(st.ParamKind, 320, 99, 347);
    const int ratioId = Medians() ? 96 : Incidence() ? 80 : 264;
    if (st.MethodCode == SELLIST::kLogRankNonParametric) {
        DIMGNRL::ListRows({0, 1, 264, kStrataId, total});
        st.RowOffset = 1;
    } else if (st.MethodCode == SELLIST::kStratifiedSimulation) {
        // The study time is shown only by sample size.
        DIMGNRL::ListRows({0, 1, kStrataId, total, 11});
        if (st.ParamKind != 0) g.LastParPos = 3;
        st.RowOffset = 0;
    } else if (st.ParamKind == 0) {
        DIMGNRL::ListRows({0, 1, ratioId, 10, 11, kStrataId, total});
        st.RowOffset = 3;
    } else {
        DIMGNRL::ListRows({0, 1, ratioId, kStrataId, total});
        st.RowOffset = 1;
    }
}

GridLayout Layout() {
    const State& st = state();
    GridLayout l;
    std::string h = "Stratum/Tot.Size,Sample2/Sample1";
    const bool entered = Incidence() || Medians();
    if (st.MethodCode == SELLIST::kLogRankNonParametric) {
        if (st.ParamKind == 0) {
            h += ",Survival Prop.1";
            l = {3, "", 4};
        } else {
            l = {2, "", 6};
        }
    } else if (st.MethodCode == SELLIST::kStratifiedSimulation) {
        switch (st.ParamKind) {
            case 0:
                h += "," + HazardLabel() + "," + RatioLabel() + ",Accrual Time,Accrual Rate," +
                     LossLabels();
                l = {8, "", 4};
                break;
            case 1:
                h += entered ? "," + HazardLabel() + "," + RatioLabel() : "," + RatioLabel();
                l = {entered ? 4 : 3, "", 5};
                break;
            default:
                h += "," + HazardLabel() + "," + RatioLabel();
                l = {4, "", 6};
                break;
        }
    } else {
        switch (st.ParamKind) {
            case 0:
                h += "," + HazardLabel() + ",Accrual Rate," + LossLabels();
                l = {6, "", 6};
                break;
            case 1:
                if (entered) h += "," + HazardLabel();
                l = {entered ? 3 : 2, "", 5};
                break;
            default:
                h += "," + HazardLabel();
                l = {3, "", 8};
                break;
        }
    }
    l.Headings = h;
    return l;
}

bool ParFromTable(int& row) {
    DimGlob& g = DIMGLOB;
    // No row takes its value from the strata grid: a double-click into a value box opens none
    // (its table value would overwrite the row); the grid opens before a calculation or a run.
    if (row >= 0) return false;
    if (DIMGNRL::CheckTableParAxis(kStrataId)) return false;
    state().TableRow = row;
    const int strata = StrataCount();
    const GridLayout l = Layout();
    if (strata < 1) return false;
    if (!StrataWithinGrid(strata)) {
        g.AbortFlag = true;
        return false;
    }
    g.GridHasNext = false;
    GridTable::DimGrid(SlotMatrix(l.Slot), strata, l.Columns);
    // No title: the headings label the columns.
    std::string title = "/" + l.Headings;
    GridTable::ShowGrid(strata, l.Columns, "Strata", title, true, row);
    GridTable::StoreGridData(1, l.Slot, strata, l.Columns, "Strata", "/" + l.Headings, true, 0);
    g.NoOfDataTables = 1;
    return !GridTable::GridCancelled() && !g.AbortFlag;
}

bool CheckTable(int& row, int& column, SELLIST::GridCellArray&) {
    const int s = row, c = column;
    if (GridTable::IsEmptyCell(s, c)) return true;
    const auto cell = [s](int col) -> std::optional<double> {
        if (GridTable::IsEmptyCell(s, col)) return std::nullopt;
        return GridTable::CellValue(s, col);
    };
    const std::string refusal = CellRefusal(c, s, GridTable::CellValue(s, c), cell);
    return refusal.empty() || Refuse(refusal);
}

double TableValue() {
    const auto& cells = DIMGLOB.GridCells;
    const auto value = [](int s, int c) -> std::optional<double> {
        if (GridTable::IsEmptyCell(s, c)) return std::nullopt;
        return GridTable::CellValue(s, c);
    };
    CheckWholeTable(cells.Rows(), cells.Cols(), value, GridTable::GridCaption);
    return 0;
}

bool LoadStoredStrata() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.StrataTable.clear();
    const int strata = StrataCount();
    if (!StrataWithinGrid(strata)) return false;
    if (strata < 1) return false;
    const GridLayout l = Layout();
    const numerics::MatrixSng& m = SlotMatrix(l.Slot);
    const auto value = [&](int s, int c) -> std::optional<double> {
        if (s > m.Rows() || c > m.Cols()) return std::nullopt;
        const float v = m(s, c);
        if (DIMGNRL::IsNoSolution(v) || !std::isfinite(v)) return std::nullopt;
        return DIMGNRL::TypedDecimal(v);  // as typed; the checks take its single again
    };
    const bool abortBefore = g.AbortFlag;
    if (!CheckWholeTable(strata, l.Columns, value, g.AnalysisTitle)) {
        g.AbortFlag = abortBefore;
        return false;
    }
    st.StrataTable.resize(static_cast<size_t>(strata));
    for (int s = 1; s <= strata; ++s)
        for (int c = 1; c <= l.Columns; ++c)
            st.StrataTable[static_cast<size_t>(s - 1)].Cell[c] = *value(s, c);
    return true;
}

bool CheckInput() {
    DimGlob& g = DIMGLOB;
    // An accrual outlasting the study would enrol subjects after the analysis: refused before the
    // strata are asked for.
    if (AccrualRows() && !CHECKSEARCH::CheckParLimits(kAccrualRow, kStudyTimeRow)) return false;
    if (g.TableDerived && g.ResultValid) return LoadStoredStrata();
    if (DIMGNRL::InMonteCarloWindow()) return true;
    int mode = 0;
    if (!SELLIST::SimPrepare(mode)) return false;
    g.TableDerived = true;
    g.ResultValid = true;
    return LoadStoredStrata();
}

void SetBounds(double& lo, double& hi) {
    const State& st = state();
    const int row = DIMGLOB.CalcParPos;
    const int k = st.RowOffset;
    if (row == 2 && st.MethodCode != SELLIST::kStratifiedSimulation) {
        // Every approach's effect vanishes at the null ratio 1; far from it group 2 has ever
        // fewer events in the parametric approaches, and the power falls again beyond its peak.
        // One-sided, the ratio of medians rises where the hazards fall: the power tells the side.
        if (DIMGLOB.NoOfTails == 1 && !NonParametric()) {
            CHECKSEARCH::ClipFromNullToPeak(lo, hi, 1.0);
            return;
        }
        CHECKSEARCH::ClipSearchHigh(lo, hi, 1.0);
        if (!NonParametric())
            CHECKSEARCH::ClipAtPeak(lo, hi, CHECKSEARCH::SeekAbove(1.0, !DIMGLOB.RejectLeftTail));
    } else if (row == k + 2) {
        CHECKSEARCH::PinSearchToValue(lo, hi, row);
    } else if (row == k + 3) {
        lo = RowValue(k + 2);
    } else if (AccrualRows()) {
        // As the unstratified analyses search them: an accrual outlasting the study would enrol
        // only part of the total, so each time stays on its side of the other.
        if (row == kAccrualRow) hi = RowValue(kStudyTimeRow);
        if (row == kStudyTimeRow) lo = RowValue(kAccrualRow);
    }
}

// ---------------------------------------------------------------------------------------------
// Power

double LfVarianceStratum(double lambda, double eta, double T0, double gamma, double T) {
    return TESTLOGRANK::LfVarianceAt(lambda, eta, T0, gamma, T);
}

StrataDesign ReadStrataDesign() {
    const State& st = state();
    StrataDesign d;
    d.method = st.MethodCode;
    d.paramKind = st.ParamKind;
    d.incidence = Incidence();
    d.medians = Medians();
    d.lossRelMode = st.LossRelMode;
    d.R = RowValue(2);
    if (d.paramKind == 0 && !NonParametric()) {
        d.T0 = RowValue(kAccrualRow);
        d.T = RowValue(kStudyTimeRow);
    }
    return d;
}

StrataEffect CombineStrata(const StrataDesign& d, const std::vector<Stratum>& strata) {
    StrataEffect e;
    if (strata.empty()) return e;
    const bool nonParametric = d.method == SELLIST::kLogRankNonParametric;
    const double R = d.R;
    const bool sampleSize = d.paramKind == 0;
    const bool events = d.paramKind == 1;
    const bool entered = d.incidence || d.medians;
    double D = 0, V0 = 0, V1 = 0, W = 0;
    for (const Stratum& st : strata) {
        const double w = st.Cell[1], r = st.Cell[2], x = st.Cell[3];
        double l1 = 0, l2 = 0;
        if (!nonParametric && !(events && !entered)) {
            l1 = Hazard(d, x);
            l2 = Hazard(d, x * R);
            if (!Usable(l1) || !Usable(l2)) return e;
        }
        const double p1 = 1 / (r + 1), p2 = 1 - p1;
        const double lbar = p1 * l1 + p2 * l2;
        double delta = 0, v0 = 0, v1 = 0;
        if (sampleSize) {
            if (nonParametric) {
                const double sbar = p1 * x + p2 * std::pow(x, R);
                delta = std::log(R);
                v0 = v1 = 1 / (p1 * p2 * (1 - sbar));
            } else {
                const double gamma = st.Cell[4];
                double eta1 = st.Cell[5];
                double eta2 = DIMGNRL::CombineShift(static_cast<float>(eta1),
                                                    static_cast<float>(st.Cell[6]), d.lossRelMode);
                if (d.incidence) {
                    eta1 = -std::log1p(-eta1);
                    eta2 = -std::log1p(-eta2);
                }
                const auto f = [&](double lambda, double eta) {
                    return LfVarianceStratum(lambda, eta, d.T0, gamma, d.T);
                };
                const double f01 = f(lbar, eta1), f02 = f(lbar, eta2);
                const double f1 = f(l1, eta1), f2 = f(l2, eta2);
                switch (d.method) {
                    case 4:
                        delta = l2 - l1;
                        v0 = f01 / p1 + f02 / p2;
                        v1 = f1 / p1 + f2 / p2;
                        break;
                    case 5:
                        delta = std::log(l2 / l1);
                        v0 = (f01 / p1 + f02 / p2) / (lbar * lbar);
                        v1 = f1 / (p1 * l1 * l1) + f2 / (p2 * l2 * l2);
                        break;
                    default:
                        delta = std::log(l2 / l1);
                        v1 = f1 / (p1 * l1 * l1) + f2 / (p2 * l2 * l2);
                        v0 = v1;
                        break;
                }
            }
        } else if (events) {
            const double theta = entered ? l2 / l1 : R;
            const double q = nonParametric ? 1 / (r + 1) : 1 / (r * theta + 1);
            if (d.method == SELLIST::kLachinFoulkes) {
                delta = theta - 1;
                v0 = v1 = theta * theta / (1 - q) + 1 / q;
            } else {
                delta = std::log(theta);
                v0 = v1 = 1 / q + 1 / (1 - q);
            }
        } else {
            const double theta = entered ? l2 / l1 : R;
            switch (d.method) {
                case 4:
                    delta = l2 - l1;
                    v0 = lbar / p1 + lbar / p2;
                    v1 = l1 / p1 + l2 / p2;
                    break;
                case 5:
                    delta = std::log(theta);
                    v0 = 1 / (lbar * p1) + 1 / (lbar * p2);
                    v1 = 1 / (l1 * p1) + 1 / (l2 * p2);
                    break;
                default:
                    delta = std::log(theta);
                    v1 = 1 / (l1 * p1) + 1 / (l2 * p2);
                    v0 = v1;
                    break;
            }
        }
        // A stratum without variance would take an infinite weight: only there does a floor
        // stand in. Added to every stratum, the floor showed in the fifth digit of a size on the
        // scale of hazard differences, whose variances are small.
        const auto floored = [](double v) { return v > 0 ? v : 0.00001; };
        const double a = floored(v0 / w), b = floored(v1 / w);
        const double u = 1 / a;
        D += delta * u;
        V0 += u;
        V1 += b * u * u;
        W += u;
    }
    if (nonParametric) W = 1;
    e.D = D / W;
    e.V0 = V0 / (W * W);
    e.V1 = V1 / (W * W);
    e.valid = std::isfinite(e.D) && std::isfinite(e.V0) && std::isfinite(e.V1);
    return e;
}

bool StrataVariance(double& D, double& V0, double& V1) {
    const StrataEffect e = CombineStrata(ReadStrataDesign(), state().StrataTable);
    D = e.D;
    V0 = e.V0;
    V1 = e.V1;
    return e.valid;
}

double PowerResidual(const POWEREQ::Plan& plan, const StrataEffect& e, double N) {
    if (plan.tails >= 3) return 0;
    if (!e.valid || !(N > 0)) return DIMGNRL::kNoSolution;
    const double s0 = std::sqrt(std::max(0.00001, e.V0)) / std::sqrt(N);
    const double s1 = std::sqrt(std::max(0.00001, e.V1)) / std::sqrt(N);
    return POWEREQ::PowerResidualNormal(plan, {.d = e.D, .b = s0, .s = s1});
}

double Evaluate() {
    const State& st = state();
    const POWEREQ::Plan plan = POWEREQ::CurrentPlan();
    if (plan.tails >= 3) return 0;
    const StrataEffect e = CombineStrata(ReadStrataDesign(), st.StrataTable);
    if (!e.valid) return DIMGNRL::kNoSolution;
    // The calculation was stopped meanwhile: no power.
    if (DIMGLOB.AbortFlag) return 0;
    return PowerResidual(plan, e, RowValue(st.RowOffset + 3));
}

// ---------------------------------------------------------------------------------------------

void Register() {
    SELLIST::RegisterProcedure("TESTLOGRANKSTRAT.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTLOGRANKSTRAT.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTLOGRANKSTRAT.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTLOGRANKSTRAT.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTLOGRANKSTRAT.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTLOGRANKSTRAT.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTLOGRANKSTRAT.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTLOGRANKSTRAT.TableValue", &TableValue);
    // The Monte Carlo roles, where the simulation routes name them.
    SELLIST::RegisterProcedure("TESTLOGRANKSTRAT.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTLOGRANKSTRAT.SimTest", &SimTest);
    SELLIST::RegisterProcedure("TESTLOGRANKSTRAT.SimTestPValue", &SimTestPValue);
}

}  // namespace TESTLOGRANKSTRAT
