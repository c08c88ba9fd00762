// The choice of an entry with its parameters in the modal dialog frmShiftModel, and its record.
#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "numerics/DISTRTABLE.h"
#include "platform/Form.h"
#include "platform/Runtime.h"
#include "ui/frmShiftModel.h"

namespace DISTRTABLE {

namespace {

// The number of option buttons FillDistrOptions sets or hides. The general models and the boundary
// families, ten entries each, fill it exactly.
constexpr int kMaxOptions = 10;

// The lists of the shift models, the general models, the symmetric and the discrete
// distributions.
constexpr std::array<int, 7> kShiftCodes = {0, 1, 2, 3, 4, 6, 9};
// The order is that of the buttons, so a position is not a code: position 7 holds 15 and position
// 8 holds 8. CodeAt and PositionOf convert between them.
constexpr std::array<int, 10> kGeneralCodes = {0, 1, 2, 3, 4, 5, 6, 15, 8, 9};
constexpr std::array<int, 5> kSymmetricCodes = {0, 1, 3, 4, 6};
constexpr std::array<int, 3> kDiscreteCodes = {11, 12, 13};
template <size_t N>
std::vector<int> ListOf(const std::array<int, N>& codes) {
    return {codes.begin(), codes.end()};
}

// Half a unit of the sixth decimal, to which a row derived from a choice is written.
constexpr double kHalfSixthDecimal = 5e-7;

// One row of the caption table: the codes it applies to and what the dialog shows for them.
struct CaptionRow {
    // Compared with DistrChoiceKind, so one code can have different captions by list: 5 shows two
    // fields under kind 1 and one under kind 3.
    int kind;
    std::vector<int> codes;
    const char* first;
    const char* second;
    int count;
    bool clearHeading;
};

const std::vector<CaptionRow>& CaptionTable() {
    static const std::vector<CaptionRow> rows = {
        {1, {0, 1, 2, 3, 4, 6, 9}, "Location (m)", "Scale (s)", 2, false},
        {1, {5}, "Shape (g)", "Scale (s)", 2, true},
        {1, {8}, "Shape (1/s)", "Scale (exp(m))", 2, false},
        {1, {15}, "Degree of Freedom", "", 1, false},
        {2, {0, 1, 2, 3, 4, 6}, "Median (m)", "Scale (s)", 2, false},
        {3, {5}, "Shape Par.", "", 1, true},
        {4, {11}, "N", "Prop. p", 2, false},
        {4, {12}, "No of Categ.", "", 1, false},
        {4, {13}, "Mean m", "", 1, false},
    };
    return rows;
}

frmShiftModel& Dialog() {
    return platform::Instance<frmShiftModel>();
}

// Capped at kMaxOptions because the result bounds the index into OptDistribution; entries of a
// longer list beyond the cap get no button.
int OptionCount() {
    return std::min(static_cast<int>(DIMGLOB.ShiftDistrCode.size()), kMaxOptions);
}

// The -1 for a position outside the list matches no caption row, so an empty list ends in empty
// captions instead of a read past the end.
int CodeAt(int pos) {
    return pos >= 0 && pos < OptionCount() ? DIMGLOB.ShiftDistrCode[static_cast<std::size_t>(pos)]
                                           : -1;
}

int PositionOf(int code) {
    for (int p = 0; p < OptionCount(); ++p)
        if (CodeAt(p) == code) return p;
    return -1;
}

// The dialog, until its OK or Cancel. A row derived again from its file asks nobody: the choice
// the analysis was stored with is taken as it stands, as an OK on the dialog shown with it would
// take it (its parameter fields show them to seven digits, which do not always give them back).
void AskForChoice(frmShiftModel& dialog) {
    if (DIMGNRL::DerivingQuietly())
        dialog.AcceptHeldChoice();
    else
        dialog.Show(platform::vbModal);
}

// Narrowed to single first, so the field shows the digits of the value as the choice keeps it, not
// those of a wider double.
std::string Shown(double v) {
    return platform::LTrim(platform::StrSingle(static_cast<float>(v)));
}

// The choice as a described data-table slot of the analysis (no matrix), stamped with the test.
void StoreChoiceSlot(int slot, const std::string& description) {
    DimGlob& g = DIMGLOB;
    // Guards the slot arrays. A step outside them stores nothing, and the caller still goes on to
    // the title and the record.
    if (slot < 0 || slot > kMaxDataTableSlot) return;
    g.GridInt1[slot] = 1;
    g.GridInt2[slot] = 0;
    g.GridStr1[slot] = description;
    g.GridStr2[slot].clear();
    g.GridBool[slot] = false;
    g.GridInt3[slot] = -1;
    g.DataTestNo = g.TestNo;
}

// Has to run before FillDistrOptions, which takes the number of buttons, their names and the
// selected position from this list.
void SetCodes(std::vector<int> codes) {
    DIMGLOB.ShiftDistrCode = std::move(codes);
}

// Both ends are included: Range(0, 2) gives 0, 1, 2. A last below first gives an empty list.
std::vector<int> Range(int first, int last) {
    std::vector<int> codes;
    for (int c = first; c <= last; ++c) codes.push_back(c);
    return codes;
}

// The steps every distribution list shares: show the list, then record the choice as a data-table
// slot, a line of the title (unless withTitle is false) and an entry of the chosen distributions.
void ChooseFromList(int kind, std::vector<int> codes, std::string_view caption, int step,
                    bool general) {
    DimGlob& g = DIMGLOB;
    // Kind and codes are set before FillDistrOptions, because the captions it writes through
    // SetParamLabels and CaptionsFor depend on both.
    g.DistrChoiceKind = kind;
    SetCodes(std::move(codes));
    frmShiftModel& dialog = Dialog();
    dialog.SetCaption(caption);
    FillDistrOptions();
    // Written again after FillDistrOptions, which clears the heading when the selected entry's
    // caption row asks for it, as Weibull (5) does under kind 1.
    if (general) {
        dialog.cmdOK.SetCaption(g.GridHasNext ? "&Next" : "&OK");
        dialog.lblH1.SetCaption(g.GridHasNext ? "Null Distribution (H0:)"
                                              : "Alternative Distribution (H1:)");
    }
    AskForChoice(dialog);
    // A cancelled choice leaves here before the slot, the title and the record are touched; the
    // kind and the list set above stay as they are.
    if (g.AbortFlag) return;
    // Asks for the shown values instead of reading ShiftPar1 and ShiftPar2, since some rank tests
    // take theirs from parameter rows.
    double p1 = 0, p2 = 0;
    ShownShiftPars(p1, p2);
    StoreChoiceSlot(step, DistrDescription(p1, p2, g.ShiftDistr));
    if (g.AbortFlag) return;
    if (!general) AppendModelToTitle();
    RecordDistrChoice(step);
}

}  // namespace

// Kinds 1 to 4 are answered from the caption table alone. Other kinds, such as 5 for the
// boundaries, fall through to the group-sequential and multiple-comparison rules. Where nothing
// matches, the captions stay empty and the count stays -1, so SetParamLabels leaves DistrParCount
// unchanged.
ParamCaptions CaptionsFor(int code) {
    const DimGlob& g = DIMGLOB;
    ParamCaptions c;
    const int kind = g.DistrChoiceKind;
    if (kind >= 1 && kind <= 4) {
        if (!SELLIST::HasDiscreteTable()) return c;
        for (const CaptionRow& row : CaptionTable()) {
            if (row.kind != kind ||
                std::find(row.codes.begin(), row.codes.end(), code) == row.codes.end())
                continue;
            return {row.first, row.second, row.count, row.clearHeading};
        }
        return c;
    }
    if (g.IsGroupSeq && (code == 2 || code == 6 || code == 7 || code == 9))
        c = {"Shape D", "", 1, false};
    // Tested last, so a multiple comparison ends with no parameter field even if the rule above
    // has just set one.
    if (g.IsMultComp) c = {"", "", 0, false};
    return c;
}

void ChooseShiftModel(int step) {
    ChooseFromList(1, ListOf(kShiftCodes), "Shift Models F [(x - m)/s]", step, false);
}

void ChooseGeneralModel(int step) {
    // Shares kind 1 with the shift models, so their common codes get the same captions; of the two
    // lists only this one holds 5, 8 and 15.
    ChooseFromList(1, ListOf(kGeneralCodes), "General Models F[x,m,s]", step, true);
}

void ChooseSymmetric(int step) {
    ChooseFromList(2, ListOf(kSymmetricCodes), "Symmetric Distributions", step, false);
}

void ChooseScaleShape(int step) {
    ChooseFromList(3, {2, 5, 10, 8}, "Scale/Shape Distributions", step, false);
}

void ChooseDiscrete(int step) {
    ChooseFromList(4, ListOf(kDiscreteCodes), "Discrete Distributions", step, false);
}

bool GeneralModelsOffer(int code) {
    // Searches the same array the dialog is filled from, so a change to the list changes this
    // answer with it.
    return std::find(kGeneralCodes.begin(), kGeneralCodes.end(), code) != kGeneralCodes.end();
}

bool DiscreteOffers(int code) {
    return std::find(kDiscreteCodes.begin(), kDiscreteCodes.end(), code) != kDiscreteCodes.end();
}

void ChooseBoundaryType(int step) {
    DimGlob& g = DIMGLOB;
    // Lies outside 1 to 4, so CaptionsFor skips the caption table and uses the group-sequential
    // rule.
    g.DistrChoiceKind = 5;
    SetCodes(Range(0, kBoundaryCount - 1));
    frmShiftModel& dialog = Dialog();
    dialog.SetCaption("Group Sequential Designs");
    FillDistrOptions();
    // Set after FillDistrOptions, which would otherwise leave "&Next" on the button while
    // GridHasNext is set.
    dialog.cmdOK.SetCaption("&OK");
    dialog.lblH1.SetCaption("Boundaries for Rejecting H0:");
    AskForChoice(dialog);
    if (g.AbortFlag) return;
    AppendModelToTitle();
    RecordDistrChoice(step);
}

void ChooseAdjustment(int code, std::string_view heading) {
    (void)code;
    DimGlob& g = DIMGLOB;
    const int kind = SELLIST::MultCompKind();
    SetCodes(Range(0, kind >= 3 && kind <= 10 ? 6 : 2));
    frmShiftModel& dialog = Dialog();
    dialog.SetCaption("Adjustment Method");
    FillDistrOptions();
    // Follows FillDistrOptions, because SetParamLabels writes a heading of its own unless
    // IsMultComp is set.
    dialog.lblH1.SetCaption(heading);
    AskForChoice(dialog);
    if (g.AbortFlag) return;
    AppendModelToTitle();
}

void GetCurrentDistr(int& code, double& p1, double& p2) {
    code = DIMGLOB.ShiftDistr;
    p1 = DIMGLOB.ShiftPar1;
    p2 = DIMGLOB.ShiftPar2;
}

void SetCurrentDistr(int code, double p1, double p2) {
    // Written as a negation so that a NaN scale is refused along with zero and negative ones.
    if (!(p2 > 0)) return;
    DIMGLOB.ShiftDistr = code;
    DIMGLOB.ShiftPar1 = static_cast<float>(p1);
    DIMGLOB.ShiftPar2 = static_cast<float>(p2);
    ShowCurrentDistr();
}

// Works on d = location / scale: it keeps the scale, solves for d and sets the location to scale *
// d. For a normal choice (1) of scale 2 and P(X > 0) = 0.841345, d is about 1 and the location
// about 2.
void OfferChoiceGiving(ShiftProbability which, double p) {
    const DimGlob& g = DIMGLOB;
    const std::vector<int> codes =
        which == ShiftProbability::SecondAbove ? ListOf(kShiftCodes) : ListOf(kSymmetricCodes);
    const bool listed = std::find(codes.begin(), codes.end(), g.ShiftDistr) != codes.end();
    // A held family missing from the list is replaced by its first entry: exponential (2) is not
    // among the symmetric codes, so uniform (0) is used.
    const int family = listed ? g.ShiftDistr : codes.front();
    const double scale = static_cast<float>(g.ShiftPar2) > 0 ? g.ShiftPar2 : 1.0;
    double held = 0;
    // Solving again from a rounded row would shift the typed location slightly. A normal choice
    // with location 1 and scale 1 gives 0.8413447, its row holds 0.841345, and the difference of
    // about 2.5e-7 keeps the choice.
    if (listed && static_cast<float>(g.ShiftPar2) > 0 &&
        ShiftModelProbability(which, family, g.ShiftPar1 / scale, held) &&
        std::fabs(held - p) <= kHalfSixthDecimal)
        return;
    double d = 0;
    if (!ShiftForProbability(which, family, p, d)) return;
    SetCurrentDistr(family, scale * d, scale);
}

void GetBoundaryChoice(int& family, double& p1, double& p2) {
    GetCurrentDistr(family, p1, p2);
    // Only the caller's copy is replaced; ShiftPar1 keeps its value for a family that uses it.
    if (family == 0) p1 = 0.5;
    if (family == 1) p1 = 0;
}

void FillDistrOptions() {
    frmShiftModel& dialog = Dialog();
    dialog.Load();
    const int n = OptionCount();
    int sel = PositionOf(DIMGLOB.ShiftDistr);
    if (sel < 0) sel = 0;  // a list without the current entry starts at its first
    for (int p = 0; p < n; ++p) {
        dialog.OptDistribution[p].SetCaption(ItemName(CodeAt(p)));
        dialog.OptDistribution[p].SetVisible(true);
    }
    // Hides what a longer list left visible: after the ten general models, the three discrete ones
    // hide positions 3 to 9.
    for (int p = n; p < kMaxOptions; ++p) dialog.OptDistribution[p].SetVisible(false);
    if (n > 0) dialog.OptDistribution[sel].SetValue(true);
    SetParamLabels(sel);
}

// Takes a position in the current list, not a distribution index. The heading is written first,
// then cleared if the entry asks for it, and the layout comes last because it reads the captions
// and DistrParCount set here.
void SetParamLabels(int sel) {
    DimGlob& g = DIMGLOB;
    frmShiftModel& dialog = Dialog();
    dialog.cmdOK.SetCaption(g.GridHasNext ? "&Next" : "&OK");
    if (g.IsGroupSeq) {
        dialog.lblH1.SetCaption("Boundaries for Rejecting H0:");
    } else if (!g.IsMultComp) {
        dialog.lblH1.SetCaption(g.GridHasNext ? "Null Distribution (H0:)"
                                              : "Alternative Distribution (H1:)");
    }
    const ParamCaptions c = CaptionsFor(CodeAt(sel));
    dialog.lblDistrPar[0].SetCaption(c.first);
    dialog.lblDistrPar[1].SetCaption(c.second);
    if (c.count >= 0) g.DistrParCount = c.count;
    if (c.clearHeading) dialog.lblH1.SetCaption("");
    LayoutDistrDialog();
}

void LayoutDistrDialog() {
    const DimGlob& g = DIMGLOB;
    frmShiftModel& dialog = Dialog();
    dialog.FitWidthToCaption();
    // Each option takes 400 units of height. Seven shift models put the line at 3100, the field
    // labels at 3350, the fields at 3650 and the buttons at 4100, in a dialog 4950 high.
    const int top = OptionCount() * 400 + 300;
    dialog.Line1.SetY1(top).SetY2(top);
    // Everything is hidden first, so an entry with one parameter does not keep the second field of
    // the entry shown before.
    for (int k = 0; k <= 3; ++k) {
        dialog.lblDistrPar[k].SetVisible(false);
        dialog.txtDistrPar[k].SetVisible(false);
    }
    // An empty first caption means no parameters: the buttons move up under the line and the
    // dialog shrinks.
    if (dialog.lblDistrPar[0].Caption().empty()) {
        dialog.lblH1.SetVisible(g.IsGroupSeq || g.IsMultComp);
        dialog.cmdCancel.SetTop(top + 200);
        dialog.cmdOK.SetTop(top + 200);
        dialog.SetHeight(top + 1000);
        return;
    }
    dialog.lblH1.SetVisible(true);
    // Capped at 2 because SetParamLabels captions just the first two fields; a count of 0 shows
    // none.
    for (int k = 0; k < std::min(g.DistrParCount, 2); ++k) {
        dialog.lblDistrPar[k].SetTop(top + 250).SetVisible(true);
        dialog.txtDistrPar[k].SetTop(top + 550).SetVisible(true);
    }
    dialog.cmdCancel.SetTop(top + 1000);
    dialog.cmdOK.SetTop(top + 1000);
    dialog.SetHeight(top + 1850);
}

void ShowCurrentDistr() {
    frmShiftModel& dialog = Dialog();
    if (!dialog.Loaded()) return;  // loading the dialog shows the choice itself
    const int pos = PositionOf(DIMGLOB.ShiftDistr);
    // When the list does not hold the current entry the selected option stays, but the parameter
    // fields below are still written.
    if (pos >= 0) dialog.OptDistribution[pos].SetValue(true);
    dialog.txtDistrPar[0].SetText(Shown(DIMGLOB.ShiftPar1));
    dialog.txtDistrPar[1].SetText(Shown(DIMGLOB.ShiftPar2));
}

}  // namespace DISTRTABLE
