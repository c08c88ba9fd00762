// What a run reads from the simulation panel before it starts: the check of every analysis's
// values and the interim design.

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/CHECKSEARCH.h"
#include "model/DIMGLOB.h"
#include "numerics/DIMGNRL.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "ui/frmShowIntPar.h"

namespace SELLIST {

namespace {

// Sizes are simulated as 16-bit counts: a run's reading stops every form at this. A design's
// sizes are no simulated counts: its readings (its averages, its statement) take them whole.
constexpr double kMaxSize = 32000;
constexpr double kUncapped = std::numeric_limits<double>::infinity();
// The largest sample a simulated analysis may have.
constexpr double kMaxSimulatedSize = 16383;

// The text of box i of a column of the panel ("" when the panel or the box is not there).
std::string BoxText(platform::ControlArray<platform::TextBox> frmShowIntPar::*column, int i) {
    frmShowIntPar* panel = frmShowIntPar::IfLoaded();
    if (!panel || !(panel->*column).Exists(i)) return "";
    return (panel->*column)[i].Text();
}

double Number(const std::string& text) {
    return DIMGNRL::ValLocale(text);
}

int RoundedSize(double x, double cap) {
    return platform::CInt(std::clamp(x, -cap, cap));
}

void Refuse(const std::string& message) {
    platform::MsgBox(message, platform::vbExclamation, "");
    DIMGLOB.AbortFlag = true;
}

// The group-sequential factor of the second size at analysis i: row 1 of the design table the
// analysis stored (its last data table), 1 when there is none or the cell is empty.
double GroupSeqFactor(int i) {
    const DimGlob& g = DIMGLOB;
    const int slot = g.NoOfDataTables;
    if (slot < 1 || slot > kMaxDataTableSlot) return 1;
    const numerics::MatrixSng* tables[] = {&g.DataMat1, &g.DataMat2, &g.DataMat3,
                                           &g.DataMat4, &g.DataMat5, &g.DataMat6,
                                           &g.DataMat7, &g.DataMat8, &g.DataMat9};
    const int which = g.GridInt3[slot];
    if (which < 1 || which > 9) return 1;
    const numerics::MatrixSng& m = *tables[which - 1];
    if (m.Rows() < 1 || i < 1 || i > m.Cols()) return 1;
    const double f = m(1, i);
    return f == DIMGNRL::kNoSolution || !std::isfinite(f) ? 1 : f;
}

int Stages() {
    return std::clamp(DIMGLOB.NoOfStages, 1, frmShowIntPar::kAnalyses);
}

// The value box that shows row r (ParOrder, as the fill laid the rows out); -1 when none does.
int BoxOfRow(int r) {
    const int last = std::min(DIMGLOB.NoOfTableParRows, frmShowIntPar::kRows - 1);
    for (int j = 0; j <= last; ++j)
        if (DIMGLOB.ParOrder[j] == r) return j;
    return -1;
}

// A box's value as the message names it: "86.5".
std::string Shown(double x) {
    return platform::Format(x, "0.######");
}

bool IsWhole(double x) {
    return std::isfinite(x) && x == std::floor(x);
}

// A value of the panel as it heads it: a column's heading or an analysis line's label.
std::string Heading(const platform::Label& label) {
    return platform::Trim(DIMGNRL::StripAmpersand(label.Caption()));
}

// A value at analysis i (1..K) as the panel names it: "Study Time at Interim Analysis 1",
// "Sample Size 1 at Final Analysis".
std::string ValueAtAnalysis(const std::string& value, int i) {
    const frmShowIntPar* panel = frmShowIntPar::IfLoaded();
    const bool line = panel && panel->lblAnalysis.Exists(i - 1);
    return value + " at " + (line ? Heading(panel->lblAnalysis[i - 1]) : std::string());
}

// A simulated study has whole samples: the message that names the first size of analysis i (1..K)
// that is no whole number (the second where second says the analysis has one, as its form makes
// it: a ratio gives the whole size it stands for to five decimals, DIMGNRL::RatioSecondSize), ""
// when both are whole. The run would otherwise simulate sizes other than the ones the panel and
// the output show.
std::string FractionalSizeMessage(int i, bool second) {
    const frmShowIntPar* panel = frmShowIntPar::IfLoaded();
    if (!panel) return "";
    const auto refusal = [](const std::string& size, double x, const std::string& how) {
        return size + " Must Be a Whole Number, Not " + Shown(x) + how + ".";
    };
    const double x1 = Number(BoxText(&frmShowIntPar::txtSize1, i - 1));
    if (!IsWhole(x1)) return refusal(ValueAtAnalysis(Heading(panel->lblSize1), i), x1, "");
    const int samples = DIMGLOB.NoOfSamples;
    if (!second || (samples != 2 && samples != 3) || !panel->txtSize2.Exists(i - 1) ||
        !panel->txtSize2[i - 1].Visible())
        return "";
    const double x2 = Number(BoxText(&frmShowIntPar::txtSize2, i - 1));
    if (DIMGLOB.SampleSize2Form == 2) {
        return std::isfinite(DIMGNRL::RatioSecondSize(x1, x2))
                   ? ""
                   : refusal(ValueAtAnalysis("Sample Size 2", i), x1 * x2,
                             " (" + Shown(x1) + " x " + Shown(x2) + ")");
    }
    return IsWhole(x2) ? "" : refusal(ValueAtAnalysis(Heading(panel->lblSize2), i), x2, "");
}

// The id of a survival analysis's total sample size, whose ratio row is the allocation of the
// total between the groups (the run splits the total, keeping it whole).
constexpr int kTotalSizeId = 320;

// A survival analysis sizes its simulated groups by rows of its own, shown as value boxes of the
// panel: the message that names the first of its size rows that gives no whole group (a first
// size or a total; a second size as its form makes it), "" when all are whole.
std::string FractionalSizeRowMessage() {
    const DimGlob& g = DIMGLOB;
    const int last = std::clamp(g.LastParPos, 0, kMaxParPos);
    const auto label = [&g](int r) {
        const int id = g.ParId[r];
        return id >= 0 && id <= kMaxParId ? DIMGNRL::StripAmpersand(g.ParLabel[id]) : "";
    };
    const auto refusal = [](const std::string& size, double x, const std::string& how) {
        return size + " Must Be a Whole Number, Not " + Shown(x) + how + ".";
    };
    for (int r = FirstSimParRow(); r <= last; ++r) {
        const int id = g.ParId[r];
        if (DIMGNRL::SizeParKind(id) != 3) continue;
        const double n1 = g.ParValue[r];
        if (!IsWhole(n1)) return refusal(label(r), n1, "");
        if (id == kTotalSizeId || r == last || DIMGNRL::SizeParKind(g.ParId[r + 1]) != 4) continue;
        const double x = g.ParValue[r + 1];
        switch (g.SampleSize2Form) {
            case 1:
                if (!IsWhole(n1 + x)) return refusal(label(r + 1), x, "");
                break;
            case 2:
                if (!std::isfinite(DIMGNRL::RatioSecondSize(n1, x)))
                    return refusal("Sample Size 2", n1 * x,
                                   " (" + Shown(n1) + " x " + Shown(x) + ")");
                break;
            default:
                if (!IsWhole(x)) return refusal(label(r + 1), x, "");
                break;
        }
    }
    return "";
}

}  // namespace

namespace {

// The texts of the sizes of every analysis, with the factors of the second size: a design's own
// fractions.
InterimTexts WithFactors(const std::array<std::string, 6>& size1,
                         const std::array<std::string, 6>& size2) {
    const int K = Stages();
    InterimTexts texts;
    for (int i = 1; i <= K; ++i) {
        texts.Size1[i - 1] = size1[i - 1];
        texts.Size2[i - 1] = size2[i - 1];
        texts.Factor2[i - 1] = DIMGLOB.IsGroupSeq && i < K ? GroupSeqFactor(i) : 1;
    }
    return texts;
}

InterimValues ValuesOf(const InterimTexts& texts) {
    InterimValues values;
    for (int i = 1; i <= Stages(); ++i) {
        values.Size1[i - 1] = Number(texts.Size1[i - 1]);
        values.Size2[i - 1] = Number(texts.Size2[i - 1]);
        values.Factor2[i - 1] = texts.Factor2[i - 1];
    }
    return values;
}

// The sizes (or study times) into size1, size2 and time, whose storage is reused: a design reads
// them at every evaluation of its power. Their message.
std::string ReadSizesInto(const InterimValues& values, double cap, std::vector<int>& size1,
                          std::vector<int>& size2, std::vector<double>& time) {
    const DimGlob& g = DIMGLOB;
    const int K = Stages();
    size1.assign(K + 1, 0);
    size2.assign(K + 1, 0);
    time.assign(K + 1, 0.0);

    if (IsSurvivalAnalysis()) {
        for (int i = 1; i <= K; ++i) {
            time[i] = values.Size1[i - 1];
            if (time[i] < time[i - 1])
                return "Time for Interim Analysis" + platform::Str(i - 1) +
                       " Is Larger Than for Interim Analysis" + platform::Str(i) + ".";
        }
        return "";
    }
    const auto larger = [](int sample, int i) {
        return "Sample Size " + std::to_string(sample) + " at Interim Analysis" +
               platform::Str(i - 1) + " Is Larger Than at Interim Analysis" + platform::Str(i) +
               ".";
    };
    for (int i = 1; i <= K; ++i) {
        size1[i] = RoundedSize(values.Size1[i - 1], cap);
        if (size1[i] < size1[i - 1]) return larger(1, i);
        if (g.NoOfSamples != 2 && g.NoOfSamples != 3) continue;
        const double x2 = values.Size2[i - 1];
        switch (g.SampleSize2Form) {
            case 0:
                size2[i] = RoundedSize(x2 * values.Factor2[i - 1], cap);
                break;
            case 1:
                size2[i] = RoundedSize(std::max(size1[i] + x2, 2.0), cap);
                break;
            case 2:
                size2[i] = RoundedSize(size1[i] * x2, cap);
                break;
            default:
                break;
        }
        if (size2[i] < size2[i - 1]) return larger(2, i);
    }
    return "";
}

InterimSizes SizesOf(const InterimValues& values, double cap) {
    InterimSizes s;
    s.message = ReadSizesInto(values, cap, s.Size1, s.Size2, s.Time);
    return s;
}

}  // namespace

void ReadInterimAnalyses() {
    std::array<std::string, 6> size1, size2;
    for (int i = 1; i <= Stages(); ++i) {
        size1[i - 1] = BoxText(&frmShowIntPar::txtSize1, i - 1);
        size2[i - 1] = BoxText(&frmShowIntPar::txtSize2, i - 1);
    }
    const std::string message = ReadInterimTexts(WithFactors(size1, size2));
    if (!message.empty()) Refuse(message);
}

std::string ReadInterimTexts(const InterimTexts& texts) {
    // Kept for the run and the design's output.
    return ReadSizesInto(ValuesOf(texts), kMaxSize, InterimSize1, InterimSize2, InterimTime);
}

std::string ReadInterimValues(const InterimValues& values) {
    return ReadSizesInto(values, kUncapped, InterimSize1, InterimSize2, InterimTime);
}

InterimSizes StatedInterimSizes(const std::array<std::string, 6>& size1,
                                const std::array<std::string, 6>& size2) {
    return SizesOf(ValuesOf(WithFactors(size1, size2)), kUncapped);
}

void CheckSimulationInput() {
    DimGlob& g = DIMGLOB;
    g.NoOfStages = g.NoOfInterim + 1;
    const int K = Stages();
    const int last = std::clamp(g.LastParPos, 0, kMaxParPos);
    const auto rowText = [](int id, const std::string& text) {
        if (id >= 0 && id <= kMaxParId) DIMGLOB.ParValueText[id] = text;
    };
    // The rows between the level and the panel's first row (the power the run estimates) are
    // checked with the rest: by the texts the analysis holds, not by values another window's
    // calculation left.
    for (int r = 1; r < std::min(FirstSimParRow(), last + 1); ++r)
        if (const int id = g.ParId[r]; id >= 0 && id <= kMaxParId)
            g.ParValue[r] = DIMGNRL::RowTextValue(id, g.ParValueText[id]);

    for (int i = 1; i <= K; ++i) {
        const std::string level = BoxText(&frmShowIntPar::txtRejectH0, i - 1);
        rowText(g.ParId[0], level);
        g.ParValue[0] = Number(level);

        int size1Row = -1, size2Row = -1;
        bool counts = false;  // the first size column holds counts: sizes or events
        // A row read from an analysis line bounds another as that line's value: an accrual
        // beyond the first of equally spaced study times is refused naming that time.
        CHECKSEARCH::BoundsNamed named;
        const auto nameColumn = [&named, i](int r, const platform::Label& column) {
            named.Name(r, ValueAtAnalysis(Heading(column), i));
        };
        const frmShowIntPar* panel = frmShowIntPar::IfLoaded();
        for (int r = FirstSimParRow(); r <= last; ++r) {
            const int id = g.ParId[r];
            std::string text;
            switch (const int kind = DIMGNRL::SampleSizeParKind(id)) {
                case 3:
                    size1Row = r;
                    [[fallthrough]];
                case 1:
                case 7:
                case 10:
                case 11:
                    counts = counts || kind == 3 || kind == 7 || kind == 10;
                    text = BoxText(&frmShowIntPar::txtSize1, i - 1);
                    if (panel) nameColumn(r, panel->lblSize1);
                    break;
                case 4:
                case 9:
                    size2Row = r;
                    [[fallthrough]];
                case 2:
                    text = BoxText(&frmShowIntPar::txtSize2, i - 1);
                    if (panel) nameColumn(r, panel->lblSize2);
                    break;
                default:
                    text = BoxText(&frmShowIntPar::txtParValue, BoxOfRow(r));
                    break;
            }
            // A value left to a data table takes a placeholder for the check.
            if (DIMGNRL::IsTableParId(id) && platform::LTrim(text).empty()) text = "0.1";
            rowText(id, text);
            g.ParValue[r] = DIMGNRL::RowTextValue(id, text);
        }

        // The sizes of a simulated study, which a design computes for itself.
        if (!g.IsGroupSeq) {
            std::string why = counts ? FractionalSizeMessage(i, size2Row >= 0) : "";
            if (why.empty() && IsSurvivalAnalysis()) why = FractionalSizeRowMessage();
            if (!why.empty()) {
                Refuse(why);
                return;
            }
        }
        if (!CheckInput()) {
            g.AbortFlag = true;
            return;
        }
        const int sizeRow = size1Row >= 0 ? size1Row : 0;
        const int sizeId = g.ParId[sizeRow];
        const double minSize = sizeId >= 0 && sizeId <= kMaxParId ? g.ParMin[sizeId] : 0;
        if (!CHECKSEARCH::CheckValueInRange(sizeRow, minSize, kMaxSimulatedSize)) {
            g.AbortFlag = true;
            return;
        }
        for (int j = 1; j <= g.NoOfInterim && j < K; ++j) {
            const double accept = Number(BoxText(&frmShowIntPar::txtAcceptH0, j - 1));
            if (accept < 0 || accept > 1) {
                Refuse("Probability To Accept H0 Is Outside (0, 1).");
                return;
            }
        }
        if (g.NoOfSamples >= 2 && size1Row >= 0 && size2Row >= 0 &&
            !CHECKSEARCH::CheckParRange(size1Row, size2Row, minSize, kMaxSimulatedSize,
                                        g.SampleSize2Form)) {
            g.AbortFlag = true;
            return;
        }
    }
    ReadInterimAnalyses();
}

}  // namespace SELLIST
