#pragma once

// What a computed group-sequential design shows: the texts of its interim panel (per analysis the
// sizes and the nominal levels) and of its result panel (per analysis the probabilities to cross
// a boundary under H0 and H1, the boundaries, the average sizes). The engine composes and reads
// these models; the panels mirror them (GroupSeq_Panels.cpp), so the engine runs without windows.
#include <array>
#include <optional>
#include <string>

#include "sequential/GroupSeq.h"

namespace GroupSeq {

// Analysis k at index k - 1. The sizes keep the panel's text round trip: sizes rounded half up,
// times with 7 significant digits, ".5" below 1; the averages and the t degrees of freedom are
// read back from these texts.
struct InterimPanelModel {
    std::array<std::string, kMaxAnalyses> Size1, Size2, RejectH0, AcceptH0;
    // The sizes an evaluation set, as the numbers their texts show (each text then its 7 digits),
    // until WriteInterimSizes writes them: a search evaluates many sizes and shows one.
    std::array<std::optional<float>, kMaxAnalyses> PendingSize1, PendingSize2;
    bool LevelsEditable = false;  // the user-defined family: levels editable, OK recomputes

    bool operator==(const InterimPanelModel&) const = default;
};
extern InterimPanelModel& InterimPanel;
// Writes the sizes the last evaluations set into the texts of the interim model.
void WriteInterimSizes();

// Row j of the result columns at index j - 1 (the Over-All row last when there are interim
// analyses); the boundaries one per analysis.
struct ResultPanelModel {
    int Rows = 0;  // K + 1 with interim analyses, else 1
    bool Single = true;
    std::string SignHeader, PowerHeader, BoundHeader;
    std::string SizeHeader;  // "" keeps the panel's own
    std::array<std::string, kMaxAnalyses + 1> Sign, Power, Bound;
    std::string ASNH0, ASNH1;  // "" without interim analyses
};
extern ResultPanelModel& ResultPanel;

// One value of a result cell: four blanks for a value of magnitude 100 or 99999 (no boundary),
// else prefix, |x| rounded to 4 decimals in format, one blank.
std::string FormatCell(double x, const std::string& format, const std::string& prefix);
// Three values of a cell, six blanks apart; x1 = -100 leaves three blanks, x2 = -100 is left out.
// Each value follows the prefix with its sign; a prefix ending in a minus (a left-tail design's)
// mirrors them: a value above 0 shows behind it, one at or below 0 as its magnitude behind blanks.
std::string FormatCellTriple(double x0, double x1, double x2, const std::string& format,
                             const std::string& prefix);

// Sub-headers of the three result columns from the current boundary choice; single False for
// families 8 and 9 (three values per cell).
void OutputHeaderTexts(bool& single, std::string& sign, std::string& power, std::string& bound);
// Title of the averages of a log-rank design sized by events or time at risk; "" otherwise.
std::string SizeHeaderText();

// Sets the interim sizes of design d with n1 (first size) and r2 (second size as entered; NaN
// where the analysis has none, whose texts are then empty) in the interim model (as numbers,
// written as texts by WriteInterimSizes), and reads them as their texts read into the interim
// arrays and stageN, the second size scaled by the design's own fractions.
// "" when sound, else the message of the faulty size.
std::string SetInterimSizes(const Design& d, double n1, double r2, StageArray& stageN);
// Reads the model's sizes of design d back into stageN (the interim arrays too); "" when sound.
std::string ReadInterimSizes(const Design& d, StageArray& stageN);

// The t recomputation of a t design's power by analysis: the power of each analysis, the
// boundaries on the t scale and the power row. False after a Cancel: the output is then
// abandoned.
bool RecomputeTPower(DesignResult& r);
// The power of the design evaluated last as the output shows it, where that is not the power its
// evaluation answers: a t design's, computed anew analysis by analysis (NaN after a Cancel or where
// it has none), and a power-family design's, whose boundaries are built for the power asked for,
// as its integration gave it; empty for every other design.
std::optional<double> ShownPower();
// The result model of the design r (cells, headers, averages).
void ComposeResults(const DesignResult& r);
// The interim model's sizes and levels of the design r after the search.
void ComposeInterimPanel(const DesignResult& r);

// ---- The panels (GroupSeq_Panels.cpp): mirrors of the models in frmMonteGroupSeq and
// frmShowIntPar.

// Sub-headers of the result panel (when it is loaded); single as OutputHeaderTexts gives it.
void SetOutputHeaders(bool& single);
// Title of the averages of a log-rank design (when the result panel is loaded).
void SetSizeHeader();
// Fills the interim panel from the design r: after a Cancel nothing; otherwise ResultValid, the
// sizes and levels, the level boxes and OK editable for the user-defined family only.
void FillInterimPanel(const DesignResult& r);
// A user-defined nominal level as its text: every decimal typed (0.000561, 0.0006080044), which
// gives the level back to the bit when read; a level no box could have held whole (the nominal
// level of another family's boundaries) to five decimals, as the panel shows those.
std::string TypedLevelText(double p);
// The levels edited in the interim panel of a user-defined design into StageAlpha and
// StageAcceptH0, each checked as the level grid checks its cells; False (with the message and
// AbortFlag) when one is refused, and nothing is taken.
bool TakeEditedLevels();

}  // namespace GroupSeq
