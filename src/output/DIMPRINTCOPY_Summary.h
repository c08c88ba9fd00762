#pragma once

// The summary statement: one paragraph of English that says how the open quantity of the active
// analysis was found (with which sample size or ranges, which criterion was reached, which
// hypothesis was tested by which test at which level, on which further assumptions, with which
// data-table values and how many simulations).
//
// The statement is composed from the working copy (DIMGLOB) alone, except for the results and
// settings a Monte Carlo analysis shows in its window and its simulation panel, which are read
// through SimulationTexts. Every number is one the analysis holds, except where a calculation
// names whole sizes its rows do not hold (a size solved or typed as 80.2): the criterion it
// states (the power) is computed anew at the sizes it names.

#include <array>
#include <functional>
#include <string>

#include "output/DIMPRINTCOPY_Wording.h"

namespace platform {
class Canvas;
}

namespace DIMPRINTCOPY {

// What the statement of a Monte Carlo Simulation analysis reads from the Monte Carlo window and
// from the simulation panel: captions and texts as the windows show them.
struct SimulationTexts {
    std::string SignLevelCaption = "Actual Significance Level";  // lblSignLevel
    std::string PowerCaption = "Power";                          // lblPower
    // Per result row (0 the single analysis, 1.. the analyses of a sequential design, the
    // "Over-All" row at NoOfStages): "lower estimate upper" (lblSignEstimate, lblPowerEstimate).
    std::array<std::string, 8> SignEstimate;
    std::array<std::string, 8> PowerEstimate;
    // The third column (lblPrAcceptEstimate) where the window shows it, else empty: the joint
    // rate of coverage and width of an interval simulation.
    std::array<std::string, 8> PrAcceptEstimate;
    std::string SimValue;                     // lblSimValue: the count with a leading blank
    std::string RejectH0Caption;              // lblRejectH0 of the simulation panel
    std::array<std::string, 6> RejectH0Text;  // txtRejectH0(0..5)
    std::string Size1Caption;                 // lblSize1
    std::string Size2Caption;                 // lblSize2
    std::array<std::string, 6> Size1Text;     // txtSize1(0..5)
    std::array<std::string, 6> Size2Text;     // txtSize2(0..5)
};

// The texts as the active Monte Carlo window and the simulation panel show them; what neither shows
// (a window not there) is taken from the analysis record of the active window, with the designed
// captions of the result columns.
SimulationTexts CurrentSimulationTexts();

// ---------------------------------------------------------------------------------------------
// Phrases

// The words after "With a " that name the sample size of a Calculation or Monte Carlo analysis:
// "sample size of 30", "total sample size of 45 (20 in sample 1 and 25 in sample 2)", ..., each
// size the smallest whole number not below its row's; the rows it names are appended to list.
// Empty when no row is a sample-size row.
void SummarySampleSizePhrase(std::string& phrase, RowList& list);

// The confidence-interval phrase of a Distribution Parameters problem: ", the probability is p to
// get a two-sided q% confidence interval with a width less than w" or ", a two-sided q % confidence
// interval will have a width of w"; empty when no row names a width.
void SummaryIntervalPhrase(std::string& phrase, RowList& list);

// The null and the alternative hypothesis with their values, as the rows state them, before the
// wording is normalised: "the null hypothesis H0: Mean = 0 against the alternative hypothesis
// H1: Mean = 0.5". The rows named are appended to list; empty when no row carries "H0:" or "H1:".
std::string SummaryHypothesisText(RowList& list);
// The same, normalised: the phrase that follows " when testing ".
void SummaryHypothesisPhrase(std::string& phrase, RowList& list);

// The sentence that lists the values of data table t (1-based slot) row by row, in words.
// Consecutive tables with the same heading continue one sentence; the heading described last is
// kept between calls and forgotten when table 1 is described.
void SummaryDataTableSentence(std::string& sentence, int t);

// ---------------------------------------------------------------------------------------------
// The statement

// The whole statement, composed anew from the analysis: it starts with a blank and ends with a
// line break and a blank, with no other line break.
void ComposeSummary(std::string& text);

// What ShowSummaryStatement puts on its target, without drawing: every row value is read again
// from its value text; the statement is the one the Summary window shows (kept as edited) while
// it is shown, else composed anew and stored as SummaryText. What is returned is a copy wrapped
// and measured with measure for the target: SummaryText stays the paragraph (with the breaks a
// user typed into it, and no others), which is what a copy or a save takes and what the next
// target is wrapped from.
std::string PrepareSummaryText(const TextMeasure& measure, int& lines, int& width);

// Puts a wrapped statement on target, its lines without the blank that starts the statement. On
// the printer the block (width wide) is centred on the page, its lines printed from the block's
// left edge down from the top margin. A picture shows them with a margin of half a line height
// on every side, and takes the width of the widest line and the height of the lines plus the
// margins. The Summary window sizes itself and its scroll bars to the picture afterwards.
void PrintSummaryText(platform::Canvas& target, const std::string& text, int lines, int width);

// The statement of the active analysis on target (the Summary window's picture or the printer):
// prepared as PrepareSummaryText does, measured on target, and printed. The caller sets the
// output font on target first.
void ShowSummaryStatement(platform::Canvas& target);

// Forgets the heading of the data table described last (tests).
void ResetSummaryState();

}  // namespace DIMPRINTCOPY
