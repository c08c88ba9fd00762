// The series of Table and Graph windows: the open quantity solved point by point over a range of
// the X row for each curve value, its headings, and the graph drawing behind every curve graph.

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Output.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "engine/DIMCALC.h"
#include "engine/DIMROOT.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "numerics/DIMGNRL.h"
#include "output/DIMPRINTCOPY_Table.h"
#include "output/XYZPLOT.h"
#include "platform/Canvas.h"
#include "platform/Controls.h"
#include "platform/Events.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "ui/frmGraph.h"
#include "ui/frmShowPar.h"
#include "ui/frmTable.h"

namespace DIMCALC {

namespace {

constexpr int kMaxSteps = 100;
constexpr double kMissing = DIMGNRL::kNoSolution;
// Docking margins of the panel against the main window's outer size.
constexpr int kDockRight = 300;
constexpr int kDockBottom = 1200;

bool ValidId(int id) {
    return id >= 0 && id <= kMaxParId;
}

int IdOfRow(int r) {
    return r >= 0 && r <= kMaxParPos ? DIMGLOB.ParId[r] : -1;
}

std::string LabelOfRow(int r) {
    const int id = IdOfRow(r);
    return ValidId(id) ? DIMGNRL::StripAmpersand(DIMGLOB.ParLabel[id]) : std::string();
}

// A number of the series as text: a single's digits, "0" before the point.
std::string SingleText(double v) {
    return platform::CStrSingle(static_cast<float>(v));
}

// The X range texts as the panel shows them (the stored ones when it is not loaded), "," kept.
struct RangeTexts {
    std::string Xmin, Xmax, Xstep, Z;
};

RangeTexts ReadRangeTexts() {
    const DimGlob& g = DIMGLOB;
    const int xId = IdOfRow(g.XParPos);
    const int zId = IdOfRow(g.ZParPos);
    if (const frmShowPar* panel = frmShowPar::IfLoaded())
        return {panel->txtXminValue.Text(), panel->txtXmaxValue.Text(), panel->txtXstepValue.Text(),
                panel->txtZValue.Text()};
    RangeTexts t;
    if (ValidId(xId)) t = {g.ParXmin[xId], g.ParXmax[xId], g.ParXstep[xId], {}};
    if (ValidId(zId)) t.Z = g.ParZValues[zId];
    return t;
}

// The typed rows into the analysis: the Y row from its own text, the other rows from the
// panel's boxes (or their stored texts); a value derived from a data table is taken whole.
void ReadRows() {
    DimGlob& g = DIMGLOB;
    const frmShowPar* panel = frmShowPar::IfLoaded();
    if (const int id = IdOfRow(g.CalcParPos); ValidId(id))
        g.ParValue[g.CalcParPos] = DIMGNRL::RowTextValue(id, g.ParValueText[id]);
    for (int k = 3; k <= g.LastParPos; ++k) {
        const int r = g.ParOrder[k];
        const int id = IdOfRow(r);
        if (!ValidId(id)) continue;
        if (panel && k - 3 < frmShowPar::kBoxes)
            g.ParValueText[id] = panel->txtParValue[k - 3].Text();
        g.ParValue[r] = DIMGNRL::RowTextValue(id, g.ParValueText[id]);
    }
}

void Refuse(const std::string& text) {
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation, "");
    DIMGLOB.AbortFlag = true;
}

// The number of X values of a range, or 0 (with its message and AbortFlag) for a refused range.
int StepCount(float xmin, float xmax, float xstep) {
    if (xstep > 0 && xmin > xmax) {
        Refuse("Xmin Must Be < Xmax If Xstep > 0.");
        return 0;
    }
    if (xstep < 0 && xmin < xmax) {
        Refuse("Xmin Must Be > Xmax If Xstep < 0.");
        return 0;
    }
    if (xstep == 0) {
        Refuse("Xstep Must Be # 0.");
        return 0;
    }
    const float q = (xmax - xmin) / xstep + 0.001f;
    if (!std::isfinite(q) || q >= kMaxSteps) {
        Refuse("Maximum Number of Steps Is " + std::to_string(kMaxSteps) + ".");
        return 0;
    }
    return static_cast<int>(platform::Int(q)) + 1;
}

// The fewest decimals (at most 22, where 10^d is still exact) that give the typed value back:
// 0.05 has 2, 5E-08 has 8; -1 where none does.
int DecimalsOf(double v) {
    for (int d = 0; d <= 22; ++d) {
        const double scale = std::pow(10.0, d);
        if (std::round(v * scale) / scale == v) return d;
    }
    return -1;
}

// The X values of a range: point k (from 1) is Xmin + (k - 1) Xstep, computed from the start and
// never accumulated, and rounded to the decimals of Xmin and Xstep, so that a range from -0.3 by
// 0.05 passes through 0 itself and the last point is where the range says. Xmin and Xstep are
// the numbers typed, every decimal of them: a single's seven digits would make a range from
// 5E-08 by 5E-08 start at 0.
class XRange {
  public:
    XRange(double xmin, double xstep) : xmin_(xmin), xstep_(xstep) {
        const int dmin = DecimalsOf(xmin), dstep = DecimalsOf(xstep);
        scale_ = dmin < 0 || dstep < 0 ? 0 : std::pow(10.0, std::max(dmin, dstep));
    }
    double At(int k) const {
        const double x = xmin_ + (k - 1) * xstep_;
        return scale_ > 0 ? std::round(x * scale_) / scale_ : x;
    }

  private:
    double xmin_, xstep_;
    double scale_ = 0;
};

// The root of the open row at the current values, as the series accepts it (99999 when the
// search found none, and outOfReach where no value reaches the target).
double SolvePoint(bool& outOfReach) {
    const OpenRow point = SolveSeriesPoint();
    outOfReach = point.answer == Answer::OutOfReach;
    const double x = point.answer == Answer::Found ? point.value : kMissing;
    return std::fabs(x) >= kMissing ? kMissing : x;
}

// A root as a Table keeps it: at the search's precision, since a single's seven digits, rounded
// again to the Table's decimals, can move a cell's last digit (0.62804998 to 0.6281) and a level
// close to 1 shows eight decimals. A root that is a single (a search ending on a row's bound, a
// row the test reads as a single) is the number its seven digits say: the bound 0.99999 is
// 0.99999, not the single's 0.99998999.
double CellValueOfRoot(double y) {
    const float single = static_cast<float>(y);
    return static_cast<double>(single) == y ? platform::StrSingleValue(single) : y;
}

// Whether the test proves of every point of the series that no value of the open row brings its
// criterion within the root search's reach of the target (ResidualBound): every search would end
// without a value, so none need run. Any point it proves nothing of leaves every point to its
// search, each a Calculation of that point from the value the window holds in the open row. The
// curves of one X are asked in turn: where they are levels or powers, a test whose bound walks
// what the X alone moves can walk it once for them all.
bool NoPointReachable(const XRange& range, int n, const std::vector<double>& z, int curves,
                      int xRow, int zRow, const std::vector<bool>& refused) {
    DimGlob& g = DIMGLOB;
    // Beyond the residual a search accepts, by more than the rounding of any criterion.
    constexpr double kMargin = 0.001;
    for (int k = 1; k <= n; ++k) {
        g.ParValue[xRow] = range.At(k);
        for (int c = 1; c <= curves; ++c) {
            // A refused point has no value either way.
            if (refused[static_cast<size_t>(c - 1) * n + static_cast<size_t>(k - 1)]) continue;
            g.ParValue[zRow] = z[c];
            double upper = 0;
            if (!SELLIST::ResidualBound(upper) || !(upper < -DIMROOT::ResidualLimit - kMargin))
                return false;
        }
    }
    return true;
}

// The points of the series the analysis refuses, curve by curve (point k of curve c at
// (c - 1) n + k - 1), each checked as a Calculation of it is. A point refused where others pass
// (an x value or a curve beyond the range another row gives it: an H1 proportion 11 below 0.42
// where proportion 1 is 0.4) is a cell without a value, as a Calculation of it has none; its
// message is not shown for each such cell. Where every point is refused, or a refusal ended in a
// Cancel (a data table not given), there is no series: nothing, once the first refused point's
// messages are shown. A message of a point that passes is shown as it comes.
std::optional<std::vector<bool>> RefusedPoints(const XRange& range, int n,
                                               const std::vector<double>& z, int curves, int xRow,
                                               int zRow) {
    DimGlob& g = DIMGLOB;
    std::vector<bool> refused(static_cast<size_t>(n) * curves, false);
    std::vector<platform::MsgBoxCall> firstRefusal;
    bool anyPassed = false, anyRefused = false;
    for (int c = 1; c <= curves; ++c) {
        g.ParValue[zRow] = z[c];
        for (int k = 1; k <= n; ++k) {
            g.ParValue[xRow] = range.At(k);
            std::vector<platform::MsgBoxCall> said;
            bool passed = false;
            {
                const platform::ScopedMsgBoxRecorder held;
                passed = SELLIST::CheckInput();
                said = held.Shown();
            }
            if (passed) {
                anyPassed = true;
                for (const platform::MsgBoxCall& m : said)
                    platform::MsgBox(m.prompt, m.buttons, m.title);
                continue;
            }
            refused[static_cast<size_t>(c - 1) * n + static_cast<size_t>(k - 1)] = true;
            if (!anyRefused) firstRefusal = std::move(said);
            anyRefused = true;
            if (g.AbortFlag) {
                anyPassed = false;
                break;
            }
        }
        if (g.AbortFlag) break;
    }
    // (No point at all, no curve typed, is refused by nothing: the series says it has no value.)
    if (anyPassed || !anyRefused) return refused;
    for (const platform::MsgBoxCall& m : firstRefusal)
        platform::MsgBox(m.prompt, m.buttons, m.title);
    return std::nullopt;
}

// Shows the progress of a long series on the panel; the first point tells how long the whole
// will take, and a series running longer than a second shows it from then on.
class Progress {
  public:
    explicit Progress(long total) : total_(total), t0_(platform::SteadyNow()) {}

    void AfterPoint(bool first, long remaining) {
        const double elapsed = std::chrono::duration<double>(platform::SteadyNow() - t0_).count();
        if (first) {
            if (elapsed * static_cast<double>(total_) > 5) Start(total_);
        } else if (busy_ == 0 && elapsed > 1) {
            Start(remaining);
        }
        if (busy_ == 0) return;
        platform::DoEvents();
        if (frmShowPar* panel = frmShowPar::IfLoaded())
            panel->pgrProgress.SetValue(static_cast<double>(busy_));
        busy_ = std::min(busy_ + 1, total_);
    }

  private:
    void Start(long steps) {
        BeginBusy(static_cast<int>(std::min<long>(steps, 1L << 30)));
        platform::DoEvents();
        busy_ = 1;
    }
    long total_;
    std::chrono::steady_clock::time_point t0_;
    long busy_ = 0;
};

int ActiveKind() {
    return SELLIST::ActiveWindowKind();
}

// The rows a series varies (the open row, the X row and the Z row) put back, however the series
// ends, at the values the window holds: a trial value of the series is no value of the analysis,
// and what the window holds is what a new window or another role of the same rows starts from.
class HeldRows {
  public:
    explicit HeldRows(std::initializer_list<int> rows) {
        for (int r : rows)
            if (const int id = IdOfRow(r); ValidId(id))
                held_.push_back({r, DIMGNRL::RowTextValue(id, DIMGLOB.ParValueText[id])});
    }
    ~HeldRows() {
        for (const auto& [row, value] : held_) DIMGLOB.ParValue[row] = value;
    }
    HeldRows(const HeldRows&) = delete;
    HeldRows& operator=(const HeldRows&) = delete;

  private:
    std::vector<std::pair<int, double>> held_;
};

// The series into the window that shows it, drawn.
void ShowSeries() {
    if (ActiveKind() == SELLIST::kGraphWindow) {
        frmGraph* w = frmGraph::Current();
        if (!w) return;
        w->Series = KeepSeries();
        w->Redraw();
    } else if (ActiveKind() == SELLIST::kTableWindow) {
        frmTable* w = frmTable::Current();
        if (!w) return;
        w->Series = KeepSeries();
        platform::Canvas& canvas = w->PicTable.canvas();
        DIMGNRL::SetFormFont(canvas);
        canvas.Cls();
        DIMPRINTCOPY::DrawTable(canvas);
        w->LayoutScrollBars();
        w->cmdEditTable.SetEnabled(true);
        w->cmdEditTable.SetVisible(true);
        w->txtHide.SetVisible(false);
    }
}

}  // namespace

void ShowParOK() {
    DimGlob& g = DIMGLOB;
    if (const frmShowPar* panel = frmShowPar::IfLoaded();
        panel && panel->cmdOK.Caption() == "Cancel") {
        g.AbortFlag = true;
        return;
    }
    g.AbortFlag = false;
    // A result that stands is neither computed nor drawn again: its heading lines and axes stay
    // those it is shown with (a graph's drawn or edited Y axis among them), in its record too.
    if (!g.ResultValid) BuildTableGraphTitles();
    RunTableGraph();
    if (g.AbortFlag) {
        g.AbortFlag = false;
        return;
    }
    frmShowPar* panel = frmShowPar::IfLoaded();
    const platform::Form* main = platform::MdiParentForm();
    if (panel && main)
        panel->Move(main->Width() - panel->Width() - kDockRight,
                    main->Height() - panel->Height() - kDockBottom);
    DIMINIT::StoreAnalysis();
    // The Current Analysis menu of the record now stored (bringing the window to the front asked
    // it of the record before).
    SELLIST::WindowActivated();
}

void RunTableGraph() {
    CalcTableGraph();
    if (DIMGLOB.AbortFlag) return;
    AnalysisWindow* w = nullptr;
    if (ActiveKind() == SELLIST::kGraphWindow)
        w = frmGraph::Current();
    else if (ActiveKind() == SELLIST::kTableWindow)
        w = frmTable::Current();
    if (!w) return;
    w->SetWindowState(platform::vbNormal);
    w->SetFocus();
    // The help key keeps opening the analysis's page (the page of the windows is in the
    // contents).
    w->SetHelpContextID(platform::CLng(DIMGLOB.HelpContext));
}

void CalcTableGraph(Headings headings) {
    DimGlob& g = DIMGLOB;
    if (g.ResultValid || g.LastParPos <= 0 || g.LastParPos > kMaxParPos) return;
    const int xRow = g.XParPos, zRow = g.ZParPos;
    const int xId = IdOfRow(xRow), zId = IdOfRow(zRow);
    if (!ValidId(xId) || !ValidId(zId) || !ValidId(IdOfRow(g.CalcParPos))) return;

    ReadRows();
    const HeldRows held{g.CalcParPos, xRow, zRow};
    // Every point is searched as a Calculation of it searches: from the value the window holds
    // in the open row, which decides the side of a null value or of a peak its root is sought on.
    // What the point before left there (its root, or a failed search's end: a peak, the lower end
    // of the interval) would make a cell depend on the range's start and direction and on the
    // curves listed before it.
    const double heldOpen = g.ParValue[g.CalcParPos];
    const RangeTexts texts = ReadRangeTexts();
    g.ParXmin[xId] = texts.Xmin;
    g.ParXmax[xId] = texts.Xmax;
    g.ParXstep[xId] = texts.Xstep;
    const auto xmin = static_cast<float>(DIMGNRL::ValLocale(texts.Xmin));
    const auto xmax = static_cast<float>(DIMGNRL::ValLocale(texts.Xmax));
    const auto xstep = static_cast<float>(DIMGNRL::ValLocale(texts.Xstep));
    const int n = StepCount(xmin, xmax, xstep);
    if (n == 0) return;

    g.ParZValues[zId] = texts.Z;
    std::vector<float> typed;
    int curves = 0;
    DIMGNRL::ParseNumberList(texts.Z, ' ', typed, curves);
    std::vector<double> z(static_cast<size_t>(curves) + 1, 0.0);
    // Each curve value as the decimal typed (as the X values are): a required power of 0.7 is
    // 0.7, not the single 0.699999988, which moves a level solved for it by 3e-8, a digit that a
    // Table of nearly equal cells shows.
    for (int c = 1; c <= curves; ++c) z[c] = DIMGNRL::TypedDecimal(typed[c]);
    g.ZValues = z;

    // Every point is checked before any is computed (RefusedPoints).
    const XRange range(DIMGNRL::ValLocale(texts.Xmin), DIMGNRL::ValLocale(texts.Xstep));
    const std::optional<std::vector<bool>> refused = RefusedPoints(range, n, z, curves, xRow, zRow);
    if (!refused) {
        g.AbortFlag = true;
        return;
    }
    const auto isRefused = [&](int k, int c) {
        return (*refused)[static_cast<size_t>(c - 1) * n + static_cast<size_t>(k - 1)];
    };

    const bool noneReached = NoPointReachable(range, n, z, curves, xRow, zRow, *refused);

    g.RandBuf.assign(static_cast<size_t>(n) + 1, 0.0);
    g.RandBuf2.Redim(n, curves);
    g.SeriesOutOfReach.Redim(n, curves);
    g.GraphYMin = kMissing;
    g.GraphYMax = -kMissing;
    const long total = static_cast<long>(n) * curves;
    Progress progress(total);
    for (int c = 1; c <= curves; ++c) {
        g.ParValue[zRow] = z[c];
        for (int k = 1; k <= n; ++k) {
            const double x = range.At(k);
            g.ParValue[xRow] = x;
            g.ParValue[g.CalcParPos] = heldOpen;
            bool outOfReach = false;
            const double y =
                noneReached || isRefused(k, c) ? kMissing : CellValueOfRoot(SolvePoint(outOfReach));
            g.RandBuf[k] = x;  // the point as computed: the Table's row label is this value
            g.RandBuf2(k, c) = y;
            g.SeriesOutOfReach(k, c) = outOfReach ? 1 : 0;
            if (y < kMissing) {
                g.GraphYMax = std::max(g.GraphYMax, static_cast<double>(y));
                g.GraphYMin = std::min(g.GraphYMin, static_cast<double>(y));
            }
            progress.AfterPoint(c == 1 && k == 1,
                                total - static_cast<long>(c - 1) * n - static_cast<long>(k));
            if (g.AbortFlag) {
                EndBusy();
                return;
            }
        }
    }
    EndBusy();

    // Shown unless no point has a solution (one point, or a constant curve, is a result too).
    if (!(g.GraphYMin < kMissing)) {
        DIMGNRL::MsgNoSolution();
        g.AbortFlag = true;
        return;
    }
    g.ResultValid = true;
    g.SeriesYMin = g.GraphYMin;
    g.SeriesYMax = g.GraphYMax;
    SELLIST::EnableAnalysisMenu();
    if (headings == Headings::Build) BuildTableGraphTitles();
    g.CurveLabel.assign(static_cast<size_t>(curves) + 1, std::string());
    for (int c = 1; c <= curves; ++c)
        g.CurveLabel[c] = platform::LTrim(platform::StrSingle(typed[c]));
    ShowSeries();
}

std::string PowerApproximationShown() {
    DimGlob& g = DIMGLOB;
    if (!SELLIST::HasPowerApproximation()) return {};
    const int kind = ActiveKind();
    if (kind != SELLIST::kTableWindow && kind != SELLIST::kGraphWindow)
        return SELLIST::PowerApproximation();
    const std::array<int, 3> rows = {g.CalcParPos, g.XParPos, g.ZParPos};
    for (const int row : rows)
        if (row < 0 || row > kMaxParPos) return {};
    const std::array<double, 3> held = {g.ParValue[rows[0]], g.ParValue[rows[1]],
                                        g.ParValue[rows[2]]};
    std::string sentence;
    const int points = std::min(g.RandBuf2.Rows(), static_cast<int>(g.RandBuf.size()) - 1);
    const int curves = std::min(g.RandBuf2.Cols(), static_cast<int>(g.ZValues.size()) - 1);
    for (int c = 1; c <= curves && sentence.empty(); ++c)
        for (int k = 1; k <= points && sentence.empty(); ++k) {
            if (!(g.RandBuf2(k, c) < kMissing)) continue;
            g.ParValue[rows[0]] = g.RandBuf2(k, c);
            g.ParValue[rows[1]] = g.RandBuf[static_cast<size_t>(k)];
            g.ParValue[rows[2]] = g.ZValues[static_cast<size_t>(c)];
            sentence = SELLIST::PowerApproximation();
        }
    for (int i = 2; i >= 0; --i) g.ParValue[rows[i]] = held[i];
    return sentence;
}

void BuildTableGraphTitles() {
    DimGlob& g = DIMGLOB;
    const int kind = ActiveKind();
    if (kind != SELLIST::kTableWindow && kind != SELLIST::kGraphWindow) return;
    std::vector<std::string> lines;
    const std::string& title = g.AnalysisTitle;
    if (const long p = platform::InStr(title, g.NL); p > 0) {
        lines.push_back(platform::Left(title, p - 1));
        lines.push_back(platform::Mid(title, p + 2));
    } else {
        lines.push_back(title);
    }
    const std::string y = LabelOfRow(g.CalcParPos);
    const std::string x = LabelOfRow(g.XParPos);
    const std::string z = LabelOfRow(g.ZParPos);
    if (kind == SELLIST::kTableWindow)
        lines.push_back(y + " as a function of " + x + " and " + z + ".");
    // Where a power shown is an approximation of the test's, the heading says so.
    if (std::string note = PowerApproximationShown(); !note.empty())
        lines.push_back(std::move(note));
    const int last = std::clamp(g.LastParPos, 0, kMaxParPos);
    const int m = (last - 3) / 3;
    for (int j = 0; j <= m; ++j) {
        std::string line;
        for (int i = 3 * j; i <= std::min(last - 3, 3 * j + 2); ++i) {
            const int row = g.ParOrder[i + 3];
            line += LabelOfRow(row) + "=" +
                    platform::LTrim(platform::StrSingle(static_cast<float>(g.ParValue[row]))) +
                    "    ";
        }
        lines.push_back(platform::RTrim(line));
    }
    g.OutHeadLine = std::move(lines);
    if (kind != SELLIST::kGraphWindow) return;

    const RangeTexts texts = ReadRangeTexts();
    if (const int xId = IdOfRow(g.XParPos); ValidId(xId)) {
        g.ParXmin[xId] = texts.Xmin;
        g.ParXmax[xId] = texts.Xmax;
        g.ParXstep[xId] = texts.Xstep;
    }
    const std::string lo = DIMGNRL::ReplaceChar(texts.Xmin, ",", ".");
    const std::string hi = DIMGNRL::ReplaceChar(texts.Xmax, ",", ".");
    const std::string step = DIMGNRL::ReplaceChar(texts.Xstep, ",", ".");
    const double xmin = platform::Val(lo), xmax = platform::Val(hi), xstep = platform::Val(step);
    g.GraphZLabel = z;
    if (xmin == xmax) {
        // One X value: the axis is scaled around the data.
        g.GraphXAxis = {x, "", "", ""};
    } else {
        const double tick = ReadableTick(xmin, xmax, xstep);
        g.GraphXAxis = {x, lo, hi, tick == xstep ? step : SingleText(tick)};
    }
    g.GraphYAxis = {y, "", "", ""};
}

double ReadableTick(double xmin, double xmax, double step) {
    constexpr double kMaxIntervals = 10;
    const double span = std::fabs(xmax - xmin);
    if (step == 0 || !std::isfinite(step) || !std::isfinite(span) || span == 0) return step;
    const double multiples[] = {1, 2, 5};
    for (double decade = 1; decade < 1e12; decade *= 10) {
        for (double m : multiples) {
            const double tick = step * m * decade;
            if (span / std::fabs(tick) <= kMaxIntervals * (1 + 1e-6)) return tick;
        }
    }
    return step;
}

void DrawGraph(platform::Form& frm, platform::Canvas& target, platform::TextBox& cover,
               bool discrete) {
    DimGlob& g = DIMGLOB;
    XYZPLOT::AxisLimits limits;
    limits.XMax = DIMGNRL::ValLocale(g.GraphXAxis[2]);
    limits.XMin = DIMGNRL::ValLocale(g.GraphXAxis[1]);
    limits.XTick = DIMGNRL::ValLocale(g.GraphXAxis[3]);
    limits.YMax = DIMGNRL::ValLocale(g.GraphYAxis[2]);
    limits.YMin = DIMGNRL::ValLocale(g.GraphYAxis[1]);
    limits.YTick = DIMGNRL::ValLocale(g.GraphYAxis[3]);
    // A lower end of 0 with no upper end (the distribution graph's): from 0, the top automatic.
    limits.YFromZero = platform::Trim(g.GraphYAxis[2]).empty() &&
                       !platform::Trim(g.GraphYAxis[1]).empty() && limits.YMin == 0;
    if (!target.IsPrinter()) target.Cls();
    DIMGNRL::SetFormFont(target);
    const bool drawn = XYZPLOT::DrawGraph(&frm, target, limits, g.RandBuf, g.RandBuf2, discrete);
    cover.SetVisible(false);
    if (!drawn) return;
    g.GraphYAxis[1] = SingleText(g.GraphYMin);
    g.GraphYAxis[2] = SingleText(g.GraphYMax);
    g.GraphYAxis[3] = SingleText(g.GraphYStep);
    g.GraphXAxis[1] = SingleText(g.GraphXMin);
    g.GraphXAxis[2] = SingleText(g.GraphXMax);
    g.GraphXAxis[3] = SingleText(g.GraphXStep);
}

Series KeepSeries() {
    const DimGlob& g = DIMGLOB;
    return {g.RandBuf,    g.RandBuf2,   g.ZValues,         g.CurveLabel,
            g.SeriesYMin, g.SeriesYMax, g.SeriesOutOfReach};
}

void BringBackSeries(const Series& s) {
    DimGlob& g = DIMGLOB;
    g.RandBuf = s.X;
    g.RandBuf2 = s.Y;
    g.ZValues = s.Z;
    g.CurveLabel = s.CurveLabels;
    g.SeriesYMin = g.GraphYMin = s.YMin;
    g.SeriesYMax = g.GraphYMax = s.YMax;
    g.SeriesOutOfReach = s.OutOfReach;
}

}  // namespace DIMCALC
