#include "engine/POWERINT.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/DIMGNRL_Windows.h"
#include "dispatch/SELLIST.h"
#include "dispatch/SELLIST_Activation.h"
#include "dispatch/SELLIST_Simulation.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "model/SETOTHER.h"
#include "platform/Events.h"
#include "platform/MsgBox.h"
#include "platform/Random.h"
#include "platform/Runtime.h"
#include "ui/frmGridTable0.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

namespace POWERINT {

int64_t SimCount = 0;

namespace {

using Clock = std::chrono::steady_clock;

// Redraws of the estimates: at most ten a second, and once when the run ends.
constexpr auto kRefreshEvery = std::chrono::milliseconds(100);
// The replicates between two yields are timed to take about this long, so that the clock is read
// once per batch, not per replicate, and Pause, Exit and a close still act within the yield's
// own interval.
constexpr auto kBatchTime = std::chrono::milliseconds(2);
constexpr int64_t kMaxBatch = int64_t{1} << 20;
// The run count that means "until stopped".
constexpr int32_t kUntilStopped = 99999999;
constexpr const char* kProbabilityFormat = "#0.0000";
constexpr double kZ95 = 1.96;

RunHook gMultCompResultsTable = nullptr;
CountHook gEquivFirstParameter = nullptr;
bool gRunning = false;

// The p-values of the run's H0 and H1 studies: 1, no rejection, until a test sets them.
double gP0 = 1, gP1 = 1;

int Stages() {
    return std::clamp(DIMGLOB.NoOfStages, 1, frmShowIntPar::kAnalyses);
}

double BoxNumber(platform::ControlArray<platform::TextBox> frmShowIntPar::*column, int i) {
    frmShowIntPar* p = frmShowIntPar::IfLoaded();
    if (!p || !(p->*column).Exists(i)) return 0;
    return DIMGNRL::ValLocale((p->*column)[i].Text());
}

void Message(const char* text) {
    platform::MsgBox(text, platform::vbExclamation, "");
    DIMGLOB.AbortFlag = true;
}

// The run count of the panel.
int32_t RunCount() {
    frmShowIntPar* p = frmShowIntPar::IfLoaded();
    return RunCountOf(p ? p->txtMaxNoOfSim.Text() : "");
}

// The run controls of a window: Pause and Exit act while a run goes on; its end is stated.
void ShowRunControls(frmMonte& window, bool running) {
    window.cmdPause.SetCaption("&Pause");
    window.cmdPause.SetEnabled(running);
    window.cmdExit.SetEnabled(running);
    window.lblRunState.SetCaption(
        running ? "" : RunStateText(SimCount, DIMGLOB.MaxNoOfSim, DIMGLOB.SeedText));
}

// The seed: the number the text starts with; an empty text seeds from the clock.
void Seed() {
    frmShowIntPar* p = frmShowIntPar::IfLoaded();
    DIMGLOB.SeedText = platform::LTrim(p ? p->txtSeed.Text() : "");
    if (DIMGLOB.SeedText.empty()) {
        platform::RandomizeClock();
    } else {
        platform::RandomizeValue(platform::Val(DIMGLOB.SeedText));
    }
}

void SetCaption(platform::Label& label, const std::string& text) {
    if (label.Caption() != text) label.SetCaption(text);
}

// The windows other than the run's own are closed to the user while it runs.
void EnableOthers(bool flag, frmMonte* window) {
    DIMGNRL::EnableAllWindows(flag);
    if (window) window->SetEnabled(true);
    platform::Instance<frmShowSmp>().SetEnabled(flag);
    if (frmShowIntPar* p = frmShowIntPar::IfLoaded()) p->SetEnabled(flag);
}

// The run's loop. Returns when the count is reached or a stop was asked for (AbortFlag, which
// it clears).
void Loop(int32_t target) {
    DimGlob& g = DIMGLOB;
    const bool untilStopped = target >= kUntilStopped;
    int64_t batch = 1;
    Clock::time_point shown = Clock::now();
    int64_t shownCount = -1;  // the count the window shows
    while (untilStopped || SimCount < target) {
        if (g.SimPaused) {
            // A paused run shows where it stands: the studies since the last refresh counted.
            if (shownCount != SimCount) {
                ShowSimResults();
                shownCount = SimCount;
            }
            platform::DoEvents();
            if (g.AbortFlag) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            continue;
        }
        const int64_t n = untilStopped ? batch : std::min(batch, target - SimCount);
        const Clock::time_point start = Clock::now();
        for (int64_t i = 0; i < n; ++i) {
            OneReplicate();
            ++SimCount;
        }
        const Clock::time_point now = Clock::now();
        if (now - shown >= kRefreshEvery) {
            ShowSimResults();
            shown = now;
            shownCount = SimCount;
        }
        platform::DoEvents();
        if (g.AbortFlag) break;
        const auto took = now - start;
        if (took < kBatchTime / 2 && batch < kMaxBatch) {
            batch *= 2;
        } else if (took > kBatchTime * 2 && batch > 1) {
            batch /= 2;
        }
    }
    g.AbortFlag = false;
}

// What the Monte Carlo window and its panels show of the analysis as a run's start finds them: its
// title, which a dialog the start confirms writes anew, and the table of a multiple comparison's
// rejections, which the start folds away.
class ShownAnalysis {
  public:
    ShownAnalysis() {
        if (const frmMonte* window = frmMonte::Current()) head_ = window->lblHead1.Caption();
        if (const frmShowIntPar* panel = frmShowIntPar::IfLoaded()) caption_ = panel->Caption();
        if (const frmGridTable0& grid = platform::Instance<frmGridTable0>(); grid.Loaded())
            gridHeight_ = grid.Height();
    }
    void PutBack() const {
        if (frmMonte* window = frmMonte::Current(); window && head_)
            SetCaption(window->lblHead1, *head_);
        if (frmShowIntPar* panel = frmShowIntPar::IfLoaded(); panel && caption_)
            panel->SetCaption(*caption_);
        if (frmGridTable0& grid = platform::Instance<frmGridTable0>(); grid.Loaded() && gridHeight_)
            grid.SetHeight(*gridHeight_);
    }

  private:
    std::optional<std::string> head_, caption_;
    std::optional<int> gridHeight_;
};

// The checks and preparations of a run, up to its start: false where one of them refused or its
// dialog was not confirmed.
bool ReadyToRun() {
    DimGlob& g = DIMGLOB;
    g.TableDerived = false;
    g.AbortFlag = false;

    // An analysis without simulation routes, or whose procedures have not landed, is refused
    // with the dispatcher's message before anything changes.
    if (SELLIST::SimulationReach() != SELLIST::Reach::Built) {
        SELLIST::detail::RefuseUnbuilt();
        return false;
    }
    SELLIST::CheckSimulationInput();
    if (g.AbortFlag) return false;
    // The levels are refused before any window changes.
    if (!g.IsGroupSeq) {
        ValidateSimInput();
        if (g.AbortFlag) return false;
    }
    if (platform::Form* main = platform::MdiParentForm()) {
        frmShowIntPar& panel = platform::Instance<frmShowIntPar>();
        panel.Move(main->Width() - panel.Width() - 300, main->Height() - panel.Height() - 1200);
    }
    if (frmGridTable0& grid = platform::Instance<frmGridTable0>(); grid.Loaded()) grid.SetHeight(0);
    int mode = 0;
    return SELLIST::SimPrepare(mode);
}

}  // namespace

RunHook SetMultCompResultsTable(RunHook hook) {
    return std::exchange(gMultCompResultsTable, hook);
}

CountHook SetEquivFirstParameter(CountHook hook) {
    return std::exchange(gEquivFirstParameter, hook);
}

void OneReplicate() {
    DimGlob& g = DIMGLOB;
    if (g.MonteIsCI) {
        g.SimCallNo = 0;
        SELLIST::SimReplicateEstimate();
        return;
    }
    int h0 = 0, h1 = 1;
    g.SimCallNo = 0;
    SELLIST::SimReplicateTest(gP0, h0);
    g.SimCallNo = 0;
    SELLIST::SimReplicateTest(gP1, h1);
}

void StartSimulation() {
    DimGlob& g = DIMGLOB;
    // A command reached from the running loop's yield never starts a second run.
    if (g.Calculating || gRunning) return;
    {
        // A start that ends before its run (a refusal, a dialog cancelled, closed or escaped)
        // leaves the analysis of the result on screen as it was: the tables the run would have
        // taken again and the claim to them, the rows' texts, what its dialogs chose, and what
        // the windows show of them.
        const ShownAnalysis shown;
        DIMCALC::KeptAnalysis before;
        const bool ready = ReadyToRun();
        if (!ready) {
            shown.PutBack();
            before.PutBack();
            SELLIST::EnableAnalysisMenu();
        }
        before.Keep();
        g.AbortFlag = false;  // a refusal or a Cancel ends this start only
        if (!ready) return;
    }

    DIMGNRL::CloseSummaryAndDistrGraph();
    frmMonte& window = frmMonte::CurrentOrNew();
    SETOTHER::SetMonteLabels(window);
    window.SetFocus();
    RunSimulation();
    DIMINIT::StoreAnalysis();
    g.Calculating = false;
}

void RunSimulation() {
    DimGlob& g = DIMGLOB;
    gRunning = true;
    g.Calculating = true;
    const int K = Stages();
    g.SimRejectH0.assign(K + 2, 0.0);
    g.SimRejectH1.assign(K + 2, 0.0);
    g.SimStopH0.assign(K + 1, 0.0);
    g.SimAcceptH1.assign(K + 2, 0.0);
    if (!g.IsGroupSeq) {
        ValidateSimInput();
    } else {
        SELLIST::ReadInterimAnalyses();
    }
    if (!g.AbortFlag) SELLIST::SimParams();
    if (g.AbortFlag) {
        g.AbortFlag = false;
        g.Calculating = false;
        gRunning = false;
        return;
    }

    frmMonte* window = frmMonte::Current();
    ClearSimLabels(g.NoOfInterim > 0 ? K : 0);
    // The counter and the estimates stay readable while they change: a disabled label is drawn
    // grey on grey for the whole run.
    if (window) UpdateSimLabels(*window, true);
    Seed();
    g.MaxNoOfSim = RunCount();
    EnableOthers(false, window);
    g.SimPaused = false;
    if (window) ShowRunControls(*window, true);
    SimCount = 0;
    gP0 = gP1 = 1;

    Loop(g.MaxNoOfSim);

    // However the loop ended: the estimates over every completed replicate.
    if (SimCount > 0) ShowSimResults();
    g.Calculating = false;
    EnableOthers(true, window);
    if (window) ShowRunControls(*window, false);
    if (SimCount > 0) g.ResultValid = true;
    SELLIST::EnableAnalysisMenu();
    if (window) UpdateSimLabels(*window, true);
    if (g.IsMultComp && gMultCompResultsTable) gMultCompResultsTable();
    gRunning = false;
}

void ValidateSimInput() {
    DimGlob& g = DIMGLOB;
    const bool interval = g.MonteIsCI || g.MonteCIWithinLimits;
    for (int i = 1; i <= Stages(); ++i) {
        const double a = BoxNumber(&frmShowIntPar::txtRejectH0, i - 1);
        if (!(a >= 0 && a <= 1)) {
            Message(interval ? "Confidence Level Is Outside (0, 1)."
                             : "Probability To Reject H0 Is Outside (0, 1).");
            return;
        }
        g.StageAlpha[i] = a == 0 ? g.ParValue[0] : a;
        // An equivalence interval is simulated as its one-sided tests; both sides of a two-sided
        // interval share the complement. Only the equivalence module sets the flag, and it
        // installs its count of sides first.
        if (g.MonteCIWithinLimits) {
            const int first = gEquivFirstParameter ? gEquivFirstParameter() : 0;
            g.StageAlpha[i] = (1 - g.StageAlpha[i]) / (first + 1);
        }
        const double b = BoxNumber(&frmShowIntPar::txtAcceptH0, i - 1);
        if (!(b >= 0 && b <= 1)) {
            Message("Probability To Accept H0 Is Outside (0, 1).");
            return;
        }
        g.StageAcceptH0[i] = b == 0 ? 1 : b;
    }
}

int32_t RunCountOf(std::string_view text) {
    // A count beyond 32 bits runs until stopped too.
    const double x = DIMGNRL::ValLocale(std::string(text));
    if (!(x < kUntilStopped)) return kUntilStopped;
    const int32_t n = platform::CInt(x);
    return n < 1 ? kUntilStopped : n;
}

std::string RunStateText(int64_t count, int32_t target, std::string_view seed) {
    const std::string n = std::to_string(count);
    std::string text;
    if (target < kUntilStopped && count >= target)
        text = "Run Finished: " + n + " Studies.";
    else if (target < kUntilStopped)
        text = "Run Stopped Early: " + n + " of " + std::to_string(target) + " Studies.";
    else
        text = "Run Stopped: " + n + " Studies.";
    const std::string s = platform::Trim(std::string(seed));
    return text + (s.empty() ? " Seeded From the Clock." : " Seed " + s + ".");
}

double ProportionSE(double p, double n) {
    return n > 0 ? std::sqrt(std::max(0.0, (1 - p) * p / n)) : 0;
}

double StopSizeVariance(const std::vector<double>& w, const std::vector<double>& x, double n) {
    double sum = 0, squares = 0;
    const int K = std::min(
        {DIMGLOB.NoOfStages, static_cast<int>(w.size()) - 1, static_cast<int>(x.size()) - 1});
    for (int i = 1; i <= K; ++i) {
        sum += w[i] * x[i];
        squares += w[i] * x[i] * x[i];
    }
    return n > 0 ? (squares - sum * sum) / n : 0;
}

std::string EstimateTriple(double e, double h, std::string_view fmt) {
    const bool probability = fmt == kProbabilityFormat;
    const double lower = std::max(e - h, 0.0);
    const double upper = probability ? std::min(e + h, 1.0) : e + h;
    const auto text = [fmt](double x) {
        return platform::Format(DIMGNRL::RoundToDecimals(static_cast<float>(x), -4), fmt);
    };
    return text(lower) + "   " + text(e) + "   " + text(upper);
}

void ShowSimResults() {
    const DimGlob& g = DIMGLOB;
    frmMonte* w = frmMonte::Current();
    if (!w || SimCount < 1) return;
    const double n = static_cast<double>(SimCount);
    const int K = Stages();
    const int M = K > 1 ? K + 1 : K;
    const auto counter = [](const std::vector<double>& c, int i) {
        return i >= 0 && i < static_cast<int>(c.size()) ? c[i] : 0.0;
    };
    std::vector<double> a(M + 1, 0.0), b(M + 1, 0.0);

    SetCaption(w->lblSimValue, platform::Str(SimCount));
    for (int i = 1; i <= M; ++i) {
        const double p0 = counter(g.SimRejectH0, i) / n;
        SetCaption(w->lblSignEstimate[i - 1],
                   EstimateTriple(p0, kZ95 * ProportionSE(p0, n), kProbabilityFormat));
        a[i] = p0;
        const double c1 = counter(g.SimRejectH1, i);
        double p1, h1;
        if (c1 < 0) {
            // Multiple comparisons: minus 100 times the share of false nulls rejected.
            p1 = (-c1 / 100) / n;
            h1 = kZ95 * std::sqrt(0.25 / n);
        } else {
            p1 = c1 / n;
            h1 = kZ95 * ProportionSE(p1, n);
        }
        SetCaption(w->lblPowerEstimate[i - 1], EstimateTriple(p1, h1, kProbabilityFormat));
        b[i] = p1;
    }
    // An interval's third rate, coverage and width together, has a value at every analysis and
    // over all; a test's acceptance only at the interim analyses.
    for (int i = 1; i <= (g.MonteIsCI ? M : K); ++i) {
        const double pa = counter(g.SimAcceptH1, i) / n;
        SetCaption(w->lblPrAcceptEstimate[i - 1],
                   EstimateTriple(pa, kZ95 * ProportionSE(pa, n), kProbabilityFormat));
        if (i > K) break;
        a[i] = counter(g.SimStopH0, i) / n;
        b[i] += pa;
    }
    if (K < 2) return;

    // Average total size (or study time): the last analysis takes what the others leave.
    std::vector<double> c(K + 1, 0.0);
    SELLIST::InterimTotals(c);
    const char* format = c[K] < 1000 ? "0.0" : "0";
    const auto average = [&](std::vector<double>& stop) {
        double earlier = 0;
        for (int i = 1; i < K; ++i) earlier += stop[i];
        stop[K] = 1 - earlier;
        double asn = 0;
        for (int i = 1; i <= K; ++i) asn += c[i] * stop[i];
        // A variance below 0 is a rounding residue.
        const double half = kZ95 * std::sqrt(std::max(0.0, StopSizeVariance(stop, c, n)));
        return EstimateTriple(asn, half, format);
    };
    SetCaption(w->lblASNH0Est, average(a));
    SetCaption(w->lblASNH1Est, average(b));
}

void UpdateSimLabels(frmMonte& w, bool flag) {
    const int K = Stages();
    const int M = K > 1 ? K + 1 : K;
    w.lblSimValue.SetEnabled(flag);
    for (int i = 0; i < M; ++i) {
        w.lblSignEstimate[i].SetEnabled(flag);
        w.lblPowerEstimate[i].SetEnabled(flag);
    }
    const bool interval = DIMGLOB.MonteIsCI;
    for (int i = 0; i < (interval ? M : K); ++i) w.lblPrAcceptEstimate[i].SetEnabled(flag);
    w.lblASNH0Est.SetEnabled(flag);
    w.lblASNH1Est.SetEnabled(flag);
    // The last analysis of a test has no acceptance estimate on screen; an interval shows its
    // joint rate there.
    if (!interval) w.lblPrAcceptEstimate[K - 1].SetVisible(false);
}

void ClearSimLabels(int n) {
    frmMonte* w = frmMonte::Current();
    if (!w) return;
    n = std::clamp(n, 0, MonteResultGrid::kRows - 1);
    w->lblSimValue.SetCaption("");
    for (int i = 0; i <= n; ++i) {
        w->lblSignEstimate[i].SetCaption("");
        w->lblPowerEstimate[i].SetCaption("");
    }
    for (int i = 0; i < (DIMGLOB.MonteIsCI ? n + 1 : n); ++i)
        w->lblPrAcceptEstimate[i].SetCaption("");
    // The average sizes belong to a run with interim analyses, which writes them at its end: a
    // run without keeps none from a run before it (the window's record and file hold them).
    w->lblASNH0Est.SetCaption("");
    w->lblASNH1Est.SetCaption("");
}

bool ConfirmStopCalculation() {
    if (!DIMGLOB.Calculating) return false;
    const int answer =
        platform::MsgBox("Exit Ongoing Calculation?",
                         platform::vbYesNo + platform::vbQuestion + platform::vbDefaultButton2,
                         "Calculation Ongoing ");
    if (answer == platform::vbYes) StopCalculation();
    return true;
}

void StopCalculation() {
    DIMGLOB.AbortFlag = true;
    DIMGLOB.SimPaused = true;
    if (frmMonte* w = frmMonte::Current()) w->cmdPause.SetCaption("&Pause");
}

}  // namespace POWERINT
