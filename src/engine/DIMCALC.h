#pragma once

// The calculation of one value: the driver behind a Calculation window, which reads the typed
// rows, has them checked, narrows the search interval of the open row, runs the root search on
// the test's Evaluate and shows the root (or "-" with the no-solution message) in the open row.
// Also the series of Table and Graph windows, and the busy state of long calculations. (The help
// topic of the analysis, DIMCALC::SetHelpKey, and the applying of the options live in
// model/DIMCALC.h.)

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "numerics/Matrix.h"

namespace platform {
class Canvas;
class Form;
class TextBox;
}  // namespace platform

namespace DIMCALC {

// Computes the open row (CalcParPos) of the current Calculation window (CalcWin[CurCalcWin]).
// Does nothing while ResultValid is true or when there is no such window. Every completed run
// (found, not found, refused input) sets ResultValid, except a refused input of a group-sequential
// or multiple-comparison analysis, which is computed again on the next request. A found root or a
// search without solution is stored into the window's record; a refused input is not.
// opening: the options panel's OK computes the window's default open row; a design that cannot
// compute that row opens with the row its engine names instead (CalcHooks::OpeningRow), which no
// user asked for: where the window's rows give it no value it shows "-" without a message.
void CalcCalcWindow(bool opening = false);

// What the search of the open row found, and, when it found no value, why. The reason travels
// beside the value: every value the search finds is a value, whatever its digits.
enum class Answer {
    Found,       // value is the row's value
    NoRoot,      // no value (an empty interval, no Evaluate, no root)
    Cancelled,   // the abort flag ended the search (a Cancel, or a refusal that said why)
    Flat,        // the criterion changes by less than 1e-4 over the interval: it does not
                 // depend on the open row
    AboveLimit,  // the criterion falls short of its target at the row's upper limit, nearing it
                 // there: the row would have to exceed bound (the limit)
    BelowLimit,  // the same at the row's lower limit, or at a limit the other rows set: the row
                 // would have to fall below bound
    OnStretch,   // (within the search) the criterion shows its target on a stretch up to the end
                 // bound, where it hardly moves, with the residual `residual`
    OutOfReach,  // the criterion moves with the row but lies on one side of its target wherever
                 // the search looked (it turns short of it, or never comes to it): it comes
                 // nearest at bound, with the residual `residual`
};
struct OpenRow {
    double value = 99999;
    Answer answer = Answer::NoRoot;
    double bound = 0;      // the limit, for AboveLimit and BelowLimit; OutOfReach: the nearest
    std::string why = {};  // what sets a limit the test named (empty: the row's own limit)
    double residual = 0;   // OnStretch: the criterion's residual at the end; OutOfReach: nearest
    // NoRoot: the criterion lies on one side of its target wherever the search looked and moves
    // there, coming nearest at an end of the interval, `bound`, with `residual` (the search of
    // the other side of a null value or a turn may meet it there: no value reaches the target).
    // OutOfReach: the two sides met there, and how near the criterion comes is not known.
    bool nearestAtEnd = false;
};

// The search behind it, without any window: the catalogue range of the open row (CalcParPos)
// narrowed by the test's SetBounds, the root search on its Evaluate to far finer than the digits
// the row shows. A value is found where the residual changes sign with |residual| <= 0.001
// (a criterion that jumps across its target has no root there), or, without a change of sign,
// where the search ends with |residual| <= 1e-4 inside the interval, where the criterion touches
// its target (or the test pinned the interval to the row's value). A point inside where the
// criterion only comes near its target is no value. An end of the interval is a value without a
// change of sign only where the criterion there shows its target to the digits the target shows
// and moves with the row (a row's value on its bound, solved back), or where the open row is the
// result row (a power beyond its bound shows the bound). Where it shows its target there but
// hardly moves, on a stretch up to the end, the value is the other end of the stretch, where the
// criterion comes within half a unit of the target's last digit; where it meets its target there
// only to 1e-4, or the stretch has no other end, the row would have to pass that end (Answer::
// AboveLimit or BelowLimit, where the end is the row's limit or a limit the test named); a search
// that stops at an end farther off has met a bound (the same answers where the criterion nears its
// target at the row's limit or a named one). A
// criterion that changes by less than 1e-4 over a wide interval has no value anywhere (Answer::
// Flat), even where it meets its target. The caller has run the test's checks.
// When the open row is a count whose power the test computes exactly (its ExactCountRange role
// says so), the whole counts of the interval are tried from its lower end instead, and the answer
// is the smallest one whose exact power reaches the target; above the range the test computes
// exactly, the root search on its approximation goes on as for any other row. A range the test
// gives from its upper end down is a criterion that falls as the count grows: the counts are tried
// from the top, the answer is the largest one that reaches the target, and nothing else is
// searched.
// A test's rules may keep the search on the side of a null value, or of a peak of its criterion,
// that holds the row's value (CHECKSEARCH::SeekAbove): where that side holds no value, the other
// side is searched, and a value found there is the answer.
OpenRow FindOpenRow();
// The value found, or 99999 when there is none.
double SolveOpenRow();

// The value of a series point, which a Table or Graph keeps as a single: one of the same single
// as the value SolveOpenRow finds (99999 where it finds none). Where the engine answers with a
// stand-in criterion (CalcHooks) the point is searched on it first, and the stand-in's root is
// taken when every value within the reach of the search on the criterion itself is the same
// single: that search ends within its reach of the same root, so it stores that single too.
// Otherwise the search on the criterion decides. The stand-in is evaluated once more at a root
// the point may take, outside TryingStandInValues, so that what an evaluation leaves behind (a
// design's interim sizes, a log-rank design's schedule) is the root's, as after that search.
// A point whose value lies on the other side of the one the row's value chose leaves the row as
// it found it: the next point starts on the series' side again. Where the point has no value, the
// answer says why where the search can tell (Answer::OutOfReach: no value reaches the target).
OpenRow SolveSeriesPoint();

// Whether the value being evaluated is one a search on a stand-in criterion tries: nothing of it
// is kept, so work that serves only what the evaluation leaves behind, not the criterion, may be
// left undone.
bool TryingStandInValues();

// A value the window can show: not NaN and not the missing value 99999 (either sign, compared as a
// single).
bool IsCalcResult(double x);

// Whether every value within margin of x shows the same text in the open row and lies between
// the same whole numbers (the sizes a summary rounds up to).
bool ShownAlike(double x, double margin);

// The whole size a size stands for: the smallest whole number not below it, with a tolerance of
// single precision (a size computed as 30.000001 is 30), the size at which a solved power is
// reached.
double WholeSize(double n);

// ---- Table and Graph series
//
// The open quantity (the Y row, CalcParPos) solved at every X of a range of the X row (XParPos)
// for each value of the curve row (ZParPos): at most 100 X values, x_k = Xmin + (k - 1) Xstep for
// k = 1 .. n with n = Int((Xmax - Xmin) / Xstep + 0.001) + 1, any number of curves. The series is
// held in RandBuf (X, 1 to n, as singles), RandBuf2 (Y(k, c) as found, 99999 where the search
// found no root) and ZValues (1 to the curve count, each the decimal typed).

// The OK of the Table and Graph parameter panel: while it reads "Cancel" (a series runs) it only
// asks the run to stop; otherwise the headings are built and the series computed and drawn, and
// after a completed run the panel goes back to its docked place and the analysis is stored.
void ShowParOK();

// Computes the series (CalcTableGraph) and brings the window that shows it to the front with its
// help topic (1021 Table, 1031 Graph).
void RunTableGraph();

// Computes and draws the series of the active Table or Graph window from the parameter panel
// (or, when the panel is not loaded, from the stored texts). Does nothing while ResultValid is
// true or without rows. Refuses a range with a message ("Xmin Must Be < Xmax If Xstep > 0.",
// "Xmin Must Be > Xmax If Xstep < 0.", "Xstep Must Be # 0.", "Maximum Number of Steps Is 100.")
// and a point the test's input check refuses, with AbortFlag set and nothing computed. A point
// without a value (FindOpenRow) holds 99999; a series without any solution gives the no-solution
// message and AbortFlag. A series expected to take more than 5 seconds, or running longer than 1
// second, shows its progress on the panel and can be cancelled there (AbortFlag, nothing drawn). A
// completed series is valid (ResultValid), is kept by its window, and is drawn: the table on the
// Table window's picture, the graph on the Graph window's. Headings::Keep keeps the heading lines
// and axis texts the analysis holds (an analysis opened from a file, whose edited titles and axes
// must survive); Build makes them anew.
enum class Headings { Build, Keep };
void CalcTableGraph(Headings headings = Headings::Build);

// The heading lines of the active Table or Graph window: the analysis title (two lines when it
// holds a line break), for a table the line "<Y> as a function of <X> and <Z>.", then the other
// rows three to a line as label=value, four blanks apart (one empty line for no such row). For a
// graph also the axis texts: the X title and range of the panel (the tick a readable multiple of
// the step, ReadableTick; no limits for a range of one value), the Y title with the Y limits and
// tick not given, and the Z title.
void BuildTableGraphTitles();

// The sentence by which the test says that its power is an approximation (its PowerApproximation
// role), for what the active window shows: the rows as they stand, or in a Table or Graph window
// at every point with a value (the rows the series varies at the point's values, put back
// afterwards), the first that takes an approximation. Empty where every power shown is the
// test's own.
std::string PowerApproximationShown();

// The tick of a new graph's X axis from Xmin to Xmax by step: the step when it gives at most 10
// intervals, else its smallest multiple 2, 5, 10, 20, 50, 100, ... times the step that does.
double ReadableTick(double xmin, double xmax, double step);

// Draws the series (RandBuf, RandBuf2) as a graph on target (a graph window's picture or the
// printer) with the axis texts GraphXAxis and GraphYAxis as given limits (a lower Y text of 0
// with an empty upper one: the Y axis from 0, its top from the data), in the output font;
// the cover box of the window is hidden. After a completed drawing the limits and steps it used
// are written back into the axis texts; a drawing that stops (a minimised window, an axis without
// extent) writes nothing back.
void DrawGraph(platform::Form& frm, platform::Canvas& target, platform::TextBox& cover,
               bool discrete);

// What a Table or Graph window keeps of its computed series, so that switching windows brings its
// own series back into the working copy (printing, copying, redrawing and the summary statement
// of a window always use its own values).
struct Series {
    std::vector<double> X;  // RandBuf
    numerics::Matrix Y;     // RandBuf2
    std::vector<double> Z;  // ZValues
    std::vector<std::string> CurveLabels;
    double YMin = 0, YMax = 0;    // SeriesYMin, SeriesYMax
    numerics::Matrix OutOfReach;  // SeriesOutOfReach
};
Series KeepSeries();
// Also GraphYMin and GraphYMax (the extremes the table formats read) become the series' own.
void BringBackSeries(const Series& series);

// The busy state of a long calculation of count steps: Calculating is set, the progress bar of the
// Table and Graph parameter panel runs from 0 to max(1, count) and shows with its label, the
// panel's OK button reads "Cancel", the analysis windows and the options panel are disabled.
// EndBusy undoes it all and closes the progress window.
void BeginBusy(int count);
void EndBusy();
// The progress window of a search, closed when it is open.
void CloseProgress();

// ---- The analysis kept aside

// The working copy and the interim arrays taken aside, put back when the value goes unless Keep()
// says that what now stands is the analysis's own. Every evaluation, table entry or layout done
// "as if" takes its copy here. The window records (WinAnalysis) are never copied, since a long
// session holds many: they are moved out and back around the copy of the rest. With
// Windows::Stay they stay in the working copy while the value lives (an evaluation, a table entry
// or a derivation reads them and changes none of them); with Windows::Aside the working copy has
// no window but the empty window 0 until PutBack, and the records wait in AsideRecords().
class KeptAnalysis {
  public:
    enum class Windows { Stay, Aside };
    explicit KeptAnalysis(Windows windows = Windows::Stay);
    ~KeptAnalysis();
    KeptAnalysis(const KeptAnalysis&) = delete;
    KeptAnalysis& operator=(const KeptAnalysis&) = delete;

    // The working copy and the interim arrays as taken, now (the windows back with them); the
    // value still puts them back when it goes, unless Keep() is said after this.
    void PutBack();
    void Keep() { kept_ = false; }

    // The working copy as taken, without its window records.
    const DimGlob& Taken() const { return copy_; }
    // The window records taken aside (Windows::Aside, until PutBack); empty otherwise.
    const std::vector<AnalysisRec>& AsideRecords() const { return records_; }

  private:
    // The records first: they leave the working copy before the rest is copied.
    std::vector<AnalysisRec> records_;
    DimGlob copy_;
    bool recordsAside_ = false;
    std::vector<int> interim1_, interim2_;
    std::vector<double> interimTime_;
    bool kept_ = true;
};

// ---- The criterion at other values of some rows

// A row of the working copy and a value for it to hold.
struct RowAtValue {
    int row = 0;
    double value = 0;
};
// The criterion and the row that holds its target (row -1: none found).
struct CriterionValue {
    int row = -1;
    double value = 0;
};

// The criterion of the analysis (the power, for a test) with the given rows at the given values
// and every other row as the analysis holds it: the power at the whole sizes a statement names.
// The test's Evaluate answers the criterion less its target, or the target less the criterion;
// the target's row is the first of candidates a change of which moves the residual by as much
// (the other way, or the same way), and the criterion follows from the residual and that row. A
// design's power is the one its output shows (CalcHooks::ShownPower), also where its boundaries
// are built for the power (the power family), so that its target moves the residual by more than
// itself. A test that seeks a target to the digits it shows, where its criterion only nears it (a
// probability of coverage and width sought at the confidence level, sought as the level less half
// a unit of its last digit), answers a residual that moves with the target only past those
// digits: the criterion is read a step past the target, where it does. Nothing of the analysis
// changes: the working copy and the interim arrays are put back, and the analysis is evaluated
// once more at its own values for what an evaluation leaves behind. Row -1 where the test has no
// Evaluate, no value at those rows (a refusal, a Cancel, the missing value), or no candidate is
// the target.
CriterionValue CriterionAt(const std::vector<RowAtValue>& rows, const std::vector<int>& candidates);

// What an engine's stand-in criterion gave over one search (CalcHooks::EndStandIn).
struct StandInReport {
    long values = 0;  // evaluations it answered; 0 when one of them it could not
    // What the engine can prove of the criterion itself at the values of the open row the search
    // tried (without computing it there): the least by which it differs between the two ends, and
    // the least by which it misses its target at every value between them, where the stand-in
    // has one sign there (0 otherwise).
    double spread = 0;
    double miss = 0;
    // Where the criterion changes sign at one value only, by a jump across its target there: the
    // least by which it misses the target on either side of the jump (0 where it crosses it).
    double jumpMiss = 0;
    // How far from the stand-in's root the criterion's change of sign may lie, relative to it.
    double rootError = 1e-12;
};

// What the driver needs of the group-sequential engine: the results of a computed design written
// into its panels, and the row a design opens with when it cannot compute the window's default
// open row (-1: the default stands). Installed by that engine; nothing is written without it.
// BeginStandIn and EndStandIn: an engine that can answer the search of a series point with a
// stand-in criterion is asked before the point's search (its interval narrowed) whether it does
// from now on, and told after the search that it answers the criterion itself again. A stand-in
// has the sign of the criterion at every value of the open row, and its root lies within a
// relative 1e-12 of the criterion's (or as much as it reports), but it costs far less (a design's
// power as the distance of the drift to the drift that gives the required power, the boundaries
// built once for a Table and that drift solved once for each power). EndSeriesPoint: told when
// the point's search ends, after the search on the criterion itself where the stand-in did not
// decide the point; what the engine carries from one point of the series to the next it may take
// until then (the point's search on the criterion is the series' too).
//
// ShownPower: the power of the design evaluated last as its output shows it, where that is not the
// criterion its Evaluate answers (a t design's, computed anew analysis by analysis; NaN after a
// Cancel) or where its Evaluate answers it less a target its boundaries are built for (the power
// family's); empty where it is.
struct CalcHooks {
    std::function<void()> BuildGroupSeqOutput;
    std::function<int()> OpeningRow;
    std::function<bool()> BeginStandIn;
    std::function<StandInReport()> EndStandIn;
    std::function<void()> EndSeriesPoint;
    std::function<std::optional<double>()> ShownPower;
};
CalcHooks SetCalcHooks(CalcHooks hooks);  // returns the hooks installed before

}  // namespace DIMCALC
