#pragma once

// The Distribution Graph: the distributions of an analysis (DistrGraphCode, DistrGraphPar1 and
// DistrGraphPar2, entries 1 to DistrGraphCount; the probabilities of each count in DistrMassTable
// for the discrete families) turned into the point series and axis texts of a graph and drawn by
// the common graph routine in the Distribution Graph window (frmDistrGraph).
//
// A continuous family is drawn as curves through 51 points, x_i = xmin + (i - 1) (xmax - xmin) /
// 50, the same x for every curve: the density (0), the cumulative distribution function (1) or the
// hazard function f / (1 - F) (2); a point whose density is at most 1e-5, or whose hazard has no
// value because F has reached 1, is missing (99999) and breaks its curve. A discrete family (the
// first distribution's index 11 to 14) is drawn as bars, the second distribution's 0.3 to the
// right: counts 0 to N - 1 of DistrMassTable (N its last count index) and a closing point at N of
// height 0; the probability function (0) or the running sums (1), restarting for each curve. The
// hazard function is not offered for a discrete family.
//
// The x range of a new graph comes from the distributions (SELLIST::DistrPlotData), the y axis
// starts at 0 (the cumulative function's runs to 1.2 by 0.2, the others' top is scaled from the
// data); a redraw (resize, edited axes) recomputes the series from the axis texts as they stand.

namespace DISTRPLOT {

// Sets up, computes and draws the graph of kind 0, 1 or 2 in the Distribution Graph window (which
// is loaded and shown if it is not): DistrGraphKind := kind (0 for the hazard of a discrete family,
// and for a kind outside 0 to 2), DistrGraphDiscrete set, the window's option of that kind
// selected and its Hazard option enabled only for a continuous family; caption "Distribution
// Graph". kind receives the kind drawn.
void ShowDistributionGraph(int& kind);

// The set-up of a new graph for DistrGraphKind: the x range, the series, the axis texts ("x-value";
// a continuous graph's x tick (xmax - xmin) / 5, a discrete graph's a readable whole tick; the y
// axis from "0") and the first heading line ("Probability Density Function", "Probability Mass
// Function", "Cumulative Distribution Function", "Hazard Function").
void SetupContinuousGraph();
void SetupDiscreteGraph();

// The series alone (RandBuf, RandBuf2), from the x range of GraphXAxis(1) and (2) as it stands
// (continuous) or from DistrMassTable (discrete), so that a redraw keeps an edited range.
void ComputeContinuousCurves();
void ComputeDiscreteCurves();
// The one of the two that DistrGraphDiscrete names.
void ComputeCurves();

// The number of distributions drawn: DistrGraphCount, as far as the three arrays reach.
int CurveCount();
// Whether the distributions are discrete (decided by distribution 1 alone).
bool IsDiscrete();

}  // namespace DISTRPLOT
