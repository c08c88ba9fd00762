// Exponential survival: options panel, parameter rows and the words of the test title.

#include "tests/survival/TESTLOGRANK.h"

#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Presets.h"
#include "dispatch/DIMGNRL_Roles.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "platform/ReentryGuard.h"

namespace TESTLOGRANK {

namespace {

// Option groups.
enum OptionGroup : int {
    // These numbers are ids, not positions. Writing an id to OptGroupId[frame] puts that group in
    // a frame of the panel, while OptGroupValue is indexed by the id, so a group's choice survives
    // being moved to another frame or replaced by another group.
    kSize2Group = 2,            // form of sample size 2
    kH1HazardGroup = 4,         // form of the H1 hazard (one sample)
    kHazard2Group = 5,          // form of hazard 2
    kH1IncidenceGroup = 6,      // form of the H1 incidence (one sample)
    kIncidence2Group = 7,       // form of incidence 2
    kLossRate2Group = 8,        // form of loss rate 2
    kH1MedianGroup = 9,         // form of the H1 median (one sample)
    kMedian2Group = 10,         // "Median 2", "Median2/Median1"
    kLossIncidence2Group = 30,  // form of loss incidence 2
    // The order of its three choices matches DesignKind, because ReadOptions stores the choice
    // directly as ParamKind.
    kKindGroup = 55,            // "Sample Size", "Number of Events", "Time at Risk"
};
// Check boxes.
enum CheckBox : int {
    // Ids again: CheckId and ShowChecks take these, whereas CheckStateNow takes the position of
    // the box in the list shown. The total-size box is at position 3 normally but at 2 in a Monte
    // Carlo window, which has no accrual-table box.
    kIncidenceBox = 3,
    kMediansBox = 12,
    kAccrualTableBox = 28,
    kTotalSizeBox = 35,
    kFixedTimesBox = 38,
};
constexpr int kEquivSurvivalNonInferiority = 10;  // SELLIST::EquivTestIndex of test 84

using DIMGNRL::CheckStateNow;
using DIMGNRL::GroupChoiceInFrame;

// Row ids by entry: hazard, incidence, median (the medians win).
int ByEntry(int hazard, int incidence, int median) {
    const State& st = state();
    if (st.MediansFlag == 1) return median;
    return st.IncidenceFlag == 1 ? incidence : hazard;
}

// The ids of a row entered as a value, a difference or a ratio.
struct Forms {
    int value, difference, ratio;
};
// Form 0 picks the value, 1 the difference and 2 the ratio, the numbering of RelMode, LossRelMode
// and SampleSize2Form.
int InForm(const Forms& f, int form) {
    return DIMGNRL::Choose3(form, f.value, f.difference, f.ratio);
}

// Lists the rows of a one-sample design and replaces the offset that SetParList stored. The order
// of the insertions is the layout, since later steps find a row by its distance from ParOffset.
void OneSampleRows() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    const bool equivalence = g.NoOfTails == 3;
    int k = 0;
    st.RelMode = GroupChoiceInFrame(1);
    // Two limits take the place of the single H0 value, so everything after them moves down by
    // one: the H1 value sits at row 3 with k = 0 and at row 4 with k = 1, in both cases k + 3.
    // UpdateOptions hides the form frame here, so the H1 value is taken as a plain value.
    if (equivalence) {
        k = 1;
        st.RelMode = 0;
    }
    st.ParOffset = k;
    // clang-format off
    constexpr Forms kHazard{81, 43, 44}, kIncidence{82, 55, 56}, kMedian{90, 91, 92};
    // clang-format on
    // The H0 value, or the two limits in its place and the row before it.
    std::vector<int> rows{0, 1};
    if (equivalence)
        rows.insert(rows.end(), {166, 167});
    else
        rows.push_back(ByEntry(63, 66, 89));
    rows.push_back(InForm(st.MediansFlag == 1     ? kMedian
                          : st.IncidenceFlag == 1 ? kIncidence
                                                  : kHazard,
                          st.RelMode));
    // Accrual time, accrual rate or number of table intervals, study time, loss and sample size
    // fill k + 4 to k + 8. A design by events or time at risk needs just one total in their place,
    // at k + 4.
    if (st.ParamKind == kBySampleSize)
        rows.insert(rows.end(), {10, st.AccrualTableFlag == 1 ? 343 : 33, 11,
                                 st.IncidenceFlag == 1 ? 118 : 84, 163});
    else
        rows.push_back(st.ParamKind == kByEvents ? 99 : 347);
    DIMGNRL::ListRows(rows);
}

// Lists the rows of a two-sample design for the offset k chosen by SetParList, and settles the
// forms in which group 2's rate, loss and size are entered.
void TwoSampleRows(int k) {
    State& st = state();
    DimGlob& g = DIMGLOB;
    if (st.IsLogRankMethod) {
        st.RelMode = 2;  // the effect is always a hazard ratio
        // The loss form is in frame 1 here and in frame 2 for the maximum-likelihood tests, whose
        // frame 1 holds the form of group 2's rate. UpdateOptions lays the frames out the same
        // way, so the two must change together.
        st.LossRelMode = GroupChoiceInFrame(1);
    } else {
        st.RelMode = GroupChoiceInFrame(1);
        // The median group has just two choices, so its ratio is choice 1 and must be turned into
        // form 2. Without this the row would count as a difference.
        if (st.MediansFlag == 1 && st.RelMode == 1) st.RelMode = 2;  // medians: value or ratio
        st.LossRelMode = GroupChoiceInFrame(2);
    }
    // The ratio form is the default because the last row is the allocation ratio whenever size 2
    // is not entered by itself: with a total size, or by events or time at risk.
    g.SampleSize2Form = 2;

    // The length of this list is compared with k + 2 to decide whether group 1 gets a row.
    // Log-rank has 2 rows and k = 0, one H0 value gives 3 rows and k = 1, two limits give 4 rows
    // and k = 2: all match. With k one less the match fails, group 1 is left out, and group 2's
    // row still lands at k + 3.
    std::vector<int> rows{0, 1};
    // The maximum-likelihood tests: the H0 value, or the two equivalence limits.
    if (!st.IsLogRankMethod) {
        const bool difference = st.MethodCode == SELLIST::kMleHazardDifference;
        if (g.NoOfTails == 3)
            rows.insert(rows.end(), {difference ? 77 : 29, difference ? 78 : 30});
        else
            rows.push_back(difference ? ByEntry(64, 67, 370) : ByEntry(332, 333, 93));
    }
    // Group 1 at row k + 2, unless the design is by events with the hazard ratio alone (k one
    // less), and group 2 at k + 3.
    if (k + 2 == static_cast<int>(rows.size())) rows.push_back(ByEntry(9, 53, 94));
    if (st.IsLogRankMethod) {
        rows.push_back(ByEntry(264, 80, 96));
    } else {
        // clang-format off
        constexpr Forms kHazard{73, 65, 74}, kIncidence{79, 68, 80}, kMedian{95, 96, 96};
        // clang-format on
        rows.push_back(InForm(st.MediansFlag == 1     ? kMedian
                              : st.IncidenceFlag == 1 ? kIncidence
                                                      : kHazard,
                              st.RelMode));
    }
    if (st.ParamKind == kBySampleSize) {
        const bool incidence = st.IncidenceFlag == 1;
        rows.insert(rows.end(),
                    {10, st.AccrualTableFlag == 1 ? 343 : 33, 11, incidence ? 119 : 13,
                     InForm(incidence ? Forms{120, 121, 122} : Forms{45, 46, 49}, st.LossRelMode)});
        // With a total size the last two rows are the total and the allocation ratio; otherwise
        // they are size 1 and size 2 in its chosen form.
        if (st.TotalSizeFlag == 1) {
            rows.push_back(320);
        } else {
            // Finds the frame of the size-2 group from the offset. Log-rank has k = 0 and gives
            // frame 2; maximum likelihood has k = 1 and gives 3, or k = 2 with two limits and
            // again gives 3. These are the frames where UpdateOptions puts the group, and k is
            // never reduced for a design by sample size.
            g.SampleSize2Form = GroupChoiceInFrame(g.NoOfTails == 3 ? k + 1 : k + 2);
            rows.push_back(4);
        }
        rows.push_back(InForm({37, 38, 5}, g.SampleSize2Form));
    } else {
        rows.insert(rows.end(), {st.ParamKind == kByEvents ? 99 : 347, 5});
    }
    DIMGNRL::ListRows(rows);
}

std::string Replaced(std::string text, std::string_view find, std::string_view by) {
    return DIMGNRL::ReplaceText(text, find, by);
}

// Hazard, incidence or median in the words of the title, as the rows are entered.
std::string EntryWords(std::string t) {
    const State& st = state();
    // The title may already carry the words of an earlier choice, so it is first brought back to
    // "Hazard" and then worded for the present one. With both boxes ticked it goes from "Hazard"
    // to "Incidence" to "Median", so the medians win as they do in ByEntry.
    t = Replaced(t, "Median", "Hazard");
    t = Replaced(t, "Incidence", "Hazard");
    if (st.IncidenceFlag == 1) {
        t = Replaced(t, "Hazard", "Incidence");
        t = Replaced(t, "Median", "Incidence");
    }
    if (st.MediansFlag == 1) {
        t = Replaced(t, "Hazard", "Median");
        t = Replaced(t, "Incidence", "Median");
    }
    return t;
}

// Rewords the stored title in place. One-sample titles change only for a design by sample size,
// and two-sample log-rank titles keep their hazard wording.
void TitleWords() {
    const State& st = state();
    DimGlob& g = DIMGLOB;
    if (g.NoOfSamples == 1) {
        if (st.ParamKind != kBySampleSize) return;
        g.TestTitle = EntryWords(Replaced(g.TestTitle, "test", "Approach"));
    } else if (g.NoOfSamples == 2) {
        g.TestTitle = Replaced(g.TestTitle, "Approach", "test");
        if (!st.IsLogRankMethod) g.TestTitle = EntryWords(g.TestTitle);
    }
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Set-up

void Setup() {
    // DIMGLOB is shared between tests, so a flag left at 1 by the stratified tests must be cleared
    // first; it would cut the panel to two check boxes and make ReadOptions stop early.
    DIMGLOB.IsStratLogRank = 0;
    SetupOptionsCore();
}

void SetupOptionsCore() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    // The method code comes first because the enabled options, the presets and the row shift below
    // depend on it.
    st.MethodCode = SELLIST::LogRankMethod();
    const bool monteCarlo = DIMGNRL::InMonteCarloWindow();
    st.IsLogRankMethod = IsLogRankMethod(st.MethodCode);
    g.OptGroupId[0] = kKindGroup;
    if (!st.IsLogRankMethod) {
        // A simulated maximum-likelihood test draws its trials by sample size only.
        if (monteCarlo) g.OptGroupValue[kKindGroup] = 0;
        DIMGNRL::EnableOption(0, 1, !monteCarlo);
        DIMGNRL::EnableOption(0, 2, !monteCarlo);
    } else {
        // Enabled again explicitly, since a simulated maximum-likelihood test may have left both
        // choices disabled.
        DIMGNRL::EnableOption(0, 1, true);
        DIMGNRL::EnableOption(0, 2, true);
    }
    DIMGNRL::PresetOneOrTwoSamples();
    if (st.IsLogRankMethod) {
        DIMGNRL::PresetTwoSamples();
        DIMGNRL::DisableTwoOneSided();
        st.RowShift = 0;
    } else {
        // The shift is the number of rows that the H0 value or the two limits take ahead of group
        // 1. It is read from NoOfTails, so it has to follow the sample presets.
        st.RowShift = g.NoOfTails == 3 ? 2 : 1;
    }
    // The order of the boxes in these lists sets the positions that ReadOptions and UpdateOptions
    // pass to CheckStateNow. A box inserted or moved here must be moved there too.
    if (g.IsStratLogRank != 0) {
        DIMGNRL::ShowChecks({kIncidenceBox, kMediansBox});
    } else if (monteCarlo) {
        DIMGNRL::ShowChecks({kIncidenceBox, kMediansBox, kTotalSizeBox});
    } else if (g.IsGroupSeq) {
        DIMGNRL::ShowChecks(
            {kIncidenceBox, kMediansBox, kAccrualTableBox, kTotalSizeBox, kFixedTimesBox});
    } else {
        DIMGNRL::ShowChecks({kIncidenceBox, kMediansBox, kAccrualTableBox, kTotalSizeBox});
    }
    // Starting assignment only: for maximum-likelihood designs by sample size with two samples,
    // UpdateOptions gives frame 2 to the loss group and leaves size 2 in frame 3.
    g.OptGroupId[2] = kSize2Group;
    g.OptGroupId[3] = kSize2Group;
    UpdateOptions();
}

void ReadOptions() {
    State& st = state();
    DimGlob& g = DIMGLOB;
    st.ParamKind = GroupChoiceInFrame(0);
    st.IncidenceFlag = CheckStateNow(0);
    st.MediansFlag = CheckStateNow(1);
    // A stratified test shows just the first two boxes, so there is nothing at the later positions
    // to read.
    if (g.IsStratLogRank != 0) return;
    if (SELLIST::ActiveWindowKind() == SELLIST::kMonteCarloWindow) {
        st.AccrualTableFlag = 0;
        st.TotalSizeFlag = CheckStateNow(2);
    } else {
        st.AccrualTableFlag = CheckStateNow(2);
        st.TotalSizeFlag = CheckStateNow(3);
        if (g.IsGroupSeq) {
            st.FixedInterimTimes = CheckStateNow(4);
            // The interim times are free only for design kind 3 with the fixed-times box unticked.
            g.FreeInterimTimes = SELLIST::GroupSeqDesignKind() == 3 && st.FixedInterimTimes == 0;
        }
    }
}

// Rebuilds the panel from the choices it shows: it reads them, assigns groups to frames, counts
// frames and boxes, and then shows the result. The branches follow the design kind, then the
// method, then the number of samples.
void UpdateOptions() {
    State& st = state();
    // The guard is a named local so that it lasts until the function returns; an unnamed temporary
    // would end with its own statement and leave the layout unprotected.
    const platform::ReentryGuard layingOut(st.LayingOut);
    if (!layingOut) return;
    DimGlob& g = DIMGLOB;
    ReadOptions();
    const bool monteCarlo = SELLIST::ActiveWindowKind() == SELLIST::kMonteCarloWindow;
    const bool strat = g.IsStratLogRank != 0;
    const int kind = GroupChoiceInFrame(0);
    const int incidence = CheckStateNow(0), medians = CheckStateNow(1);
    const int hazardGroup = medians == 1     ? kH1MedianGroup
                            : incidence == 1 ? kH1IncidenceGroup
                                             : kH1HazardGroup;
    const int lossGroup = incidence == 1 ? kLossIncidence2Group : kLossRate2Group;
    // Read before any branch assigns a new group to frame 1, because afterwards the same call
    // would refer to the new group. It carries a ratio over: with hazard ratio chosen (2), ticking
    // the medians box stores 1 for the median group, which TwoSampleRows turns back into form 2.
    const int slot1Before = GroupChoiceInFrame(1);

    // Frame 1 holds the group-2 form of the maximum-likelihood tests; with medians it offers the
    // value and the ratio only, and a ratio chosen before stays the ratio.
    const auto group2FormInFrame1 = [&] {
        if (medians == 1) {
            g.OptGroupId[1] = kMedian2Group;
            DIMGNRL::ShowOption(1, 2, false);
            if (slot1Before == 2 || g.OptGroupValue[kMedian2Group] == 2)
                g.OptGroupValue[kMedian2Group] = 1;
        } else {
            g.OptGroupId[1] = incidence == 1 ? kIncidence2Group : kHazard2Group;
        }
    };

    // An earlier layout may have hidden this frame or its third choice, so both are shown again
    // first and the branches below hide them where needed.
    DIMGNRL::ShowOptionGroupFrame(1, true);
    DIMGNRL::ShowOption(1, 2, true);
    if (monteCarlo || strat) {
        g.NoOfChecks = 2;
        st.AccrualTableFlag = 0;
    } else {
        g.NoOfChecks = 3;
        DIMGNRL::ShowCheck(2, true);
    }

    // Log-rank by sample size: the effect has no form to choose, so frame 1 goes to the loss.
    // Frame 2 starts hidden and comes back for size 2 when no total size is asked for.
    if (kind == kBySampleSize && st.IsLogRankMethod) {
        g.OptGroupId[1] = lossGroup;
        g.NoOfOptGroups = 2;
        DIMGNRL::ShowOptionGroupFrame(2, false);
        if (!strat) {
            if (monteCarlo) {
                g.NoOfChecks = 3;
                g.CheckId[2] = kTotalSizeBox;
                st.TotalSizeFlag = CheckStateNow(2);
            } else {
                g.NoOfChecks = 4;
                g.CheckId[2] = kAccrualTableBox;
                st.TotalSizeFlag = CheckStateNow(3);
                if (g.IsGroupSeq) {
                    g.NoOfChecks = 5;
                    g.CheckId[4] = kFixedTimesBox;
                    st.FixedInterimTimes = CheckStateNow(4);
                }
            }
            if (st.TotalSizeFlag != 1) {
                g.NoOfOptGroups = 3;
                g.OptGroupId[2] = kSize2Group;
                DIMGNRL::ShowOptionGroupFrame(2, true);
            }
        }
    } else if (kind == kBySampleSize) {
        if (g.NoOfSamples == 1) {
            // With three or more tails the form of the H1 value is not offered, which leaves the
            // design kind as the only group.
            g.NoOfOptGroups = g.NoOfTails >= 3 ? 1 : 2;
            if (g.NoOfTails >= 3) DIMGNRL::ShowOptionGroupFrame(1, false);
            st.RowShift = 0;
            g.OptGroupId[1] = hazardGroup;
        } else if (g.NoOfSamples == 2) {
            // Frames are the design kind, the form of group 2's rate, the loss form and, if the
            // sizes are entered separately, the form of size 2 in frame 3.
            g.NoOfOptGroups = 3;
            g.OptGroupId[2] = lossGroup;
            group2FormInFrame1();
            if (!strat) {
                if (SELLIST::EquivTestIndex() == kEquivSurvivalNonInferiority) {
                    g.NoOfChecks = monteCarlo ? 4 : 5;
                } else {
                    // This is a position, so the count of boxes is one more: position 2 makes
                    // three boxes in a Monte Carlo window, position 3 makes four elsewhere.
                    const int totalBox = monteCarlo ? 2 : 3;
                    g.NoOfChecks = totalBox + 1;
                    if (CheckStateNow(totalBox) != 1) {
                        g.NoOfOptGroups = 4;
                        g.OptGroupId[3] = kSize2Group;
                        DIMGNRL::ShowOptionGroupFrame(3, true);
                    } else {
                        DIMGNRL::ShowOptionGroupFrame(3, false);
                    }
                }
            }
        }
    } else {
        // Designs by events or time at risk have no rows for accrual, loss or separate sizes, so
        // the frames and boxes for these go away and only incidence and medians remain.
        DIMGNRL::ShowOptionGroupFrame(3, false);
        g.NoOfChecks = 2;
        DIMGNRL::ShowCheck(2, false);
        if (g.NoOfSamples == 1) {
            g.NoOfOptGroups = g.NoOfTails >= 3 ? 1 : 2;
            if (g.NoOfTails >= 3) DIMGNRL::ShowOptionGroupFrame(1, false);
            g.OptGroupId[1] = hazardGroup;
        } else {
            const bool noForm = (st.IsLogRankMethod && kind == kByEvents) || kind == kByTimeAtRisk;
            g.NoOfOptGroups = noForm ? 1 : 2;
            if (noForm) DIMGNRL::ShowOptionGroupFrame(1, false);
            DIMGNRL::ShowOptionGroupFrame(2, false);
            // The group is assigned even when the frame has just been hidden, since SetParList
            // reads the choice of frame 1 for every design kind.
            group2FormInFrame1();
        }
    }
    // The boxes laid out beyond the count are hidden; those within it shown.
    for (int i = 2; i < 5; ++i) DIMGNRL::ShowCheck(i, i < g.NoOfChecks);
    // These steps work on the finished layout, so they follow the last change to group ids, counts
    // and visibility.
    DIMGNRL::CaptionOptionGroups();
    DIMGNRL::ShowStoredChoices();
    DIMINIT::LayoutOptionsDialog();
}

// ---------------------------------------------------------------------------------------------
// Rows

void SetParList() {
    // Reads the options afresh, fixes the row offset, lists the rows for the number of samples and
    // words the title.
    State& st = state();
    DimGlob& g = DIMGLOB;
    // A group-sequential design keeps the distribution setting it already has.
    if (!g.IsGroupSeq) g.ShiftDistr = 2;
    ReadOptions();
    int k = st.RowShift;
    const int formChoice = GroupChoiceInFrame(1);
    // By events, a ratio of hazards can stand alone without group 1's value, so the offset drops
    // by one: log-rank goes from 0 to -1 and the ratio is at row 2; maximum likelihood with an H0
    // value goes from 1 to 0 and the ratio is at row 3. A hazard difference needs group 1's rate,
    // and an incidence ratio does not give the hazard ratio without group 1's incidence: 0.5
    // against 0.25 is a ratio of 0.5 but a hazard ratio of about 0.415.
    if (st.ParamKind == kByEvents && st.MethodCode != SELLIST::kMleHazardDifference &&
        st.IncidenceFlag != 1 && formChoice != 0 && formChoice != 1)
        k = st.RowShift - 1;
    // Must be stored before the rows are listed, because OneSampleRows overwrites it with its own
    // offset while TwoSampleRows relies on this one.
    st.ParOffset = k;
    g.ParId[0] = 0;
    g.ParId[1] = 1;
    if (g.NoOfSamples == 1) {
        OneSampleRows();
    } else if (g.NoOfSamples == 2) {
        TwoSampleRows(k);
    }
    TitleWords();
}

// ---------------------------------------------------------------------------------------------

void Register() {
    // The strings are the keys by which the routing tables name these procedures. The compiler
    // does not check them, so a changed string has to be changed in the tables as well.
    SELLIST::RegisterProcedure("TESTLOGRANK.Setup", &Setup);
    SELLIST::RegisterProcedure("TESTLOGRANK.SetParList", &SetParList);
    SELLIST::RegisterProcedure("TESTLOGRANK.CheckInput", &CheckInput);
    SELLIST::RegisterProcedure("TESTLOGRANK.SetBounds", &SetBounds);
    SELLIST::RegisterProcedure("TESTLOGRANK.Evaluate", &Evaluate);
    SELLIST::RegisterProcedure("TESTLOGRANK.UpdateOptions", &UpdateOptions);
    SELLIST::RegisterProcedure("TESTLOGRANK.ParFromTable", &ParFromTable);
    SELLIST::RegisterProcedure("TESTLOGRANK.TableValue", &TableValue);
    SELLIST::RegisterProcedure("TESTLOGRANK.CheckTable", &CheckTable);
    SELLIST::RegisterProcedure("TESTLOGRANK.SimStatisticLogrank", &SimStatisticLogrank);
    SELLIST::RegisterProcedure("TESTLOGRANK.SimStatisticGehanWilcoxon", &SimStatisticGehanWilcoxon);
    SELLIST::RegisterProcedure("TESTLOGRANK.SimStatisticCoxMantel", &SimStatisticCoxMantel);
    SELLIST::RegisterProcedure("TESTLOGRANK.SimStatisticCoxF", &SimStatisticCoxF);
    SELLIST::RegisterProcedure("TESTLOGRANK.SimStatisticPetoPeto", &SimStatisticPetoPeto);
    // The Monte Carlo roles, where the simulation routes name them.
    SELLIST::RegisterProcedure("TESTLOGRANK.SimParams", &SimParams);
    SELLIST::RegisterProcedure("TESTLOGRANK.DistrParams", &DistrParams);
    SELLIST::RegisterProcedure("TESTLOGRANK.SimTestTwoSample", &SimTestTwoSample);
    SELLIST::RegisterProcedure("TESTLOGRANK.SimTestDrawGroup", &SimTestDrawGroup);
    SELLIST::RegisterProcedure("TESTLOGRANK.SimTestDrawEventCounts", &SimTestDrawEventCounts);
    SELLIST::RegisterProcedure("TESTLOGRANK.SimTestAddEventCounts", &SimTestAddEventCounts);
    SELLIST::RegisterProcedure("TESTLOGRANK.SimTestMle", &SimTestMle);
    SELLIST::RegisterProcedure("TESTLOGRANK.SimTestPValueNormal", &SimTestPValueNormal);
    SELLIST::RegisterProcedure("TESTLOGRANK.SimTestPValueMle", &SimTestPValueMle);
    SELLIST::RegisterProcedure("TESTLOGRANK.SimTestPValueF", &SimTestPValueF);
}

}  // namespace TESTLOGRANK
