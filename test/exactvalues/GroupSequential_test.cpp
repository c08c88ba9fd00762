// Shown results of the group-sequential analyses against exact values (the shared fixture says
// how), with the choices these analyses add: the option frames (slope projection, the forms of
// the H1 value and of the second sample size), the left-tail box, the number of interim analyses,
// the boundary family and its shape chosen in the boundaries dialog, and the interim table.
//
// References (R 4, base only):
// - Conditional and predictive power: the B-value closed forms (Lan and Wittes 1988). Given
//   B = Z_t sqrt(t) at information fraction t and the drift theta, B(1) is normal with mean
//   m = B + (1 - t) theta and variance 1 - t (conditional); the Trend drift B / t averaged over its
//   flat-prior posterior widens the variance to (1 - t) / t (predictive):
//     cp <- function(B, th, t, a, tails, left = FALSE, pred = FALSE) {
//       m <- B + (1 - t) * th; s <- if (pred) sqrt((1 - t) / t) else sqrt(1 - t)
//       if (tails == 2) { z <- qnorm(1 - a / 2); return(pnorm((m - z) / s) + pnorm((-z - m) / s)) }
//       z <- qnorm(1 - a); if (left) pnorm((-z - m) / s) else pnorm((m - z) / s) }
//   with, per data kind (proj 0 Design, 1 Trend, 2 Null; the observed effect's standard error at
//   the interim is the final one over sqrt(t); the log-rank one from the t D events expected):
//     m2 <- function(a, d0, d1, sd, t, o, n1, r, tails, proj = 0, pred = FALSE, left = FALSE) {
//       se1 <- sd * sqrt(1 / n1 + 1 / (n1 * r)); B <- sqrt(t) * (o - d0) / (se1 / sqrt(t))
//       th <- switch(proj + 1, (d1 - d0) / se1, B / t, 0); cp(B, th, t, a, tails, left, pred &&
//       proj == 1) }
//     p2 <- function(a, d0, p1, dd, t, q1, od, n1, r, tails, proj = 0, pred = FALSE, left = FALSE)
//     {
//       p2 <- p1 + dd; n2 <- n1 * r; se1 <- sqrt(p1 * (1 - p1) / n1 + p2 * (1 - p2) / n2)
//       q2 <- q1 + od; so <- sqrt(q2 * (1 - q2) / n2 + q1 * (1 - q1) / n1) / sqrt(t)
//       B <- sqrt(t) * (od - d0) / so
//       th <- switch(proj + 1, (p2 - p1 - d0) / se1, B / t, 0); cp(B, th, t, a, tails, left, pred
//       && proj == 1) }
//     lr <- function(a, hr, t, ohr, D, r, tails, proj = 0, pred = FALSE, left = FALSE) {
//       f <- 1 / (1 + r * hr); fo <- 1 / (1 + r * ohr)
//       se1 <- sqrt(1 / (D * f) + 1 / (D * (1 - f))); so <- sqrt(1 / (t * D * fo) + 1 / (t * D * (1
//       - fo))) B <- sqrt(t) * log(ohr) / so th <- switch(proj + 1, log(hr) / se1, B / t, 0); cp(B,
//       th, t, a, tails, left, pred && proj == 1) }
//   An open row other than the power: uniroot(tol = 1e-14) of the function above minus the power.
// - Designs: the recursive numerical integration of Jennison and Turnbull (2000, ch. 19), Simpson's
//   rule on 1201 points of each continuation interval, Z_k with information t_k and drift theta
//   per unit of information:
//     simp <- function(lo, hi, m) { x <- seq(lo, hi, length.out = m); h <- (hi - lo) / (m - 1)
//       w <- rep(2 * h / 3, m); w[seq(2, m - 1, by = 2)] <- 4 * h / 3; w[c(1, m)] <- h / 3; list(x
//       = x, w = w) }
//     cross <- function(a, b, I, theta, m = 1201) {   # a, b on the z scale, -Inf/Inf: none
//       K <- length(I); up <- lo <- numeric(K)
//       lim <- function(k) c(if (is.finite(a[k])) a[k] else theta * sqrt(I[k]) - 10,
//                            if (is.finite(b[k])) b[k] else theta * sqrt(I[k]) + 10)
//       up[1] <- pnorm(b[1] - theta * sqrt(I[1]), lower.tail = FALSE)
//       lo[1] <- if (is.finite(a[1])) pnorm(a[1] - theta * sqrt(I[1])) else 0
//       if (K == 1) return(list(up = up, lo = lo))
//       l <- lim(1); g <- simp(l[1], l[2], m); z <- g$x; f <- dnorm(z - theta * sqrt(I[1])) * g$w
//       for (k in 2:K) {
//         D <- I[k] - I[k - 1]; mu <- z * sqrt(I[k - 1]) + theta * D
//         up[k] <- sum(f * pnorm((b[k] * sqrt(I[k]) - mu) / sqrt(D), lower.tail = FALSE))
//         lo[k] <- if (is.finite(a[k])) sum(f * pnorm((a[k] * sqrt(I[k]) - mu) / sqrt(D))) else 0
//         if (k < K) { l <- lim(k); g <- simp(l[1], l[2], m)
//           f <- as.vector(sqrt(I[k] / D) * dnorm(outer(g$x * sqrt(I[k]), mu, "-") / sqrt(D)) %*%
//           f) * g$w z <- g$x } }
//       list(up = up, lo = lo) }
//     two <- function(b, I, theta) { r <- cross(-b, b, I, theta); r$up + r$lo }
//   Boundary constants by uniroot(tol = 1e-13) of the total crossing under H0.
// - The log-rank design's event probability with uniform accrual over A and study time T
//   (Lachin and Foulkes 1986), the study still accruing when T < A:
//     P <- function(l, T, A = 2) if (T >= A) 1 - (exp(-l * (T - A)) - exp(-l * T)) / (l * A) else
//       T / A - (1 - exp(-l * T)) / (l * A)

#include <array>
#include <sstream>
#include <string>
#include <vector>

#include "ExactValuesFixture.h"
#include "output/DIMPRINTCOPY_Copy.h"
#include "platform/FormHost.h"
#include "ui/frmShiftModel.h"

namespace {

using exactvalues::ShowsRounded;

struct GsCase {
    const char* path;
    int tails;                           // 1 one-sided, 2 two-sided
    bool leftTail;                       // one-sided: reject in the left tail
    std::vector<int> frames;             // choice of each option frame, -1 leaves it
    std::vector<std::string> checks;     // the check boxes ticked (captions); empty leaves them
    int interim;                         // interim analyses
    int family;                          // boundaries dialog entry, -1 as it stands
    std::string shape;                   // the family's parameter typed, "" none
    std::vector<std::string> fractions;  // the interim table typed, empty as offered
    std::vector<std::pair<int, std::string>> rows;
    int open;
    double exact;
    const char* reference;
    int samples = 0;  // 1 or 2 chosen on the panel, 0 as it stands
};

// A cell of the shown output: the line that begins with `line` (blanks trimmed), its column.
struct ShownCell {
    const char* line;
    int column;  // 0 the line's label
    double exact;
    const char* reference;
};

class GroupSequential : public exactvalues::ExactValues {
  protected:
    // The item opened in a new Calculation window with the case's options, its rows typed, its
    // open row solved by a click on its label (the boundaries dialog and the interim table
    // answered as the case says). The text the open row shows.
    std::string Solve(const GsCase& c) {
        Restart();
        // The boundaries dialog and the interim table come when the options are accepted.
        const platform::ModalRunner previous = platform::SetModalRunner([&c](platform::Form& form) {
            if (form.Name() == "frmShiftModel") {
                frmShiftModel& dialog = static_cast<frmShiftModel&>(form);
                if (c.family >= 0) dialog.OptDistribution[c.family].UserClick();
                if (!c.shape.empty()) TypeBox(dialog.txtDistrPar[0], c.shape);
                dialog.cmdOK.UserClick();
            } else if (form.Name() == "frmGridTable") {
                if (c.fractions.empty())
                    grid().cmdOK.UserClick();
                else
                    Fill({c.fractions})(form);
            }
        });
        const menuwalk::Item& item = ItemAt(c.path);
        OpenWindow(menuwalk::kCalculation);
        main().Menu(item.array, item.index).UserClick();
        frmShowSmp& p = panel();
        if (c.samples > 0) p.optSamples[c.samples - 1].UserClick();
        p.optTails[c.tails - 1].UserClick();
        if ((p.chkLeftTail.Value() == platform::vbChecked) != c.leftTail) p.chkLeftTail.UserClick();
        for (size_t f = 0; f < c.frames.size(); ++f) {
            if (c.frames[f] < 0) continue;
            auto& frame = f == 0 ? p.optIntPar0 : f == 1 ? p.optIntPar1 : p.optIntPar2;
            frame[c.frames[f]].UserClick();
        }
        for (int i = 0; i < 5 && !c.checks.empty(); ++i) {
            platform::CheckBox& box = p.chkCheck[i];
            if (!box.Visible()) continue;
            std::string caption = box.Caption();
            std::erase(caption, '&');
            bool wanted = false;
            for (const std::string& w : c.checks) wanted = wanted || w == caption;
            if ((box.Value() == platform::vbChecked) != wanted) box.UserClick();
        }
        if (DIMGLOB.IsGroupSeq) p.optInterim[c.interim].UserClick();
        Accept();
        for (const auto& [row, text] : c.rows) TypeInto(row, text);
        const std::string shown = ComputeText(c.open);
        platform::SetModalRunner(previous);
        return shown;
    }

    void ExpectShownExact(std::span<const GsCase> cases) {
        for (const GsCase& c : cases) {
            SCOPED_TRACE(std::string(c.path) + ": R " + c.reference);
            EXPECT_TRUE(ShowsRounded(Solve(c), c.exact));
            EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        }
    }

    // The text of a cell of the Calculation window's output.
    static std::string OutputCell(const std::string& label, int column) {
        const std::string text = DIMPRINTCOPY::Source(DIMPRINTCOPY::OutputKind::Calculation).Text();
        size_t start = 0;
        while (start < text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::vector<std::string> cells;
            size_t a = start;
            while (a <= end) {
                size_t b = text.find('\t', a);
                if (b == std::string::npos || b > end) b = end;
                std::string cell = text.substr(a, b - a);
                if (!cell.empty() && cell.back() == '\r') cell.pop_back();
                const size_t first = cell.find_first_not_of(' ');
                const size_t last = cell.find_last_not_of(' ');
                cells.push_back(first == std::string::npos ? ""
                                                           : cell.substr(first, last - first + 1));
                a = b + 1;
            }
            if (!cells.empty() && cells[0] == label && column < static_cast<int>(cells.size()))
                return cells[static_cast<size_t>(column)];
            start = end + 1;
        }
        ADD_FAILURE() << "no output line " << label;
        return "";
    }

    void ExpectCellsExact(std::span<const ShownCell> cells) {
        for (const ShownCell& cell : cells) {
            SCOPED_TRACE(std::string(cell.line) + ": R " + cell.reference);
            EXPECT_TRUE(ShowsRounded(OutputCell(cell.line, cell.column), cell.exact));
        }
    }
};

constexpr const char* kMeansCP =
    "Group Sequential Tests > Normal Distribution Means > Conditional Power";
constexpr const char* kMeansPP =
    "Group Sequential Tests > Normal Distribution Means > Predictive Power";
constexpr const char* kPropCP = "Group Sequential Tests > Test of Proportions > Conditional Power";
constexpr const char* kPropPP = "Group Sequential Tests > Test of Proportions > Predictive Power";
constexpr const char* kLogRankCP = "Group Sequential Tests > Logrank test > Conditional Power";
constexpr const char* kLogRankPP = "Group Sequential Tests > Logrank test > Predictive Power";
constexpr const char* kMeansDesign = "Group Sequential Tests > Normal Distribution Means > Design";
constexpr const char* kPropDesign = "Group Sequential Tests > Test of Proportions > Design";
constexpr const char* kLogRankDesign = "Group Sequential Tests > Logrank test > Design";

// clang-format off
const GsCase kInterimCases[] = {
    // Two samples of means, the difference form (rows: level, power, H0 and H1 differences,
    // standard deviation, information fraction, observed difference, size 1, size 2 / size 1).
    {kMeansCP, 1, false, {1, 1, 2}, {}, 0, -1, "", {},
     {{0, "0.025"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {5, "0.4"}, {6, "0.35"}, {7, "50"}, {8, "1"}}, 1,
     0.393171543534, "m2(.025, 0, .5, 1, .4, .35, 50, 1, 1, proj = 1)"},
    // The information fraction of conditional power 0.9 as the item opens (the H1 difference one
    // standard deviation, nothing observed yet, 30 a group).
    {kMeansCP, 2, false, {0, 1, 2}, {}, 0, -1, "", {}, {{1, "0.9"}}, 5,
     0.197519317122, "uniroot(function(t) m2(.05, 0, .3, .3, t, 0, 30, 1, 2) - .9, c(.01, .3))"},
    // H1 given as the two means and the second size as a value (rows: level, power, H0
    // difference, mean 1, mean 2, standard deviation, fraction, observed difference, size 1,
    // size 2): the second size of conditional power 0.7.
    {kMeansCP, 2, false, {0, 0, 0}, {}, 0, -1, "", {},
     {{0, "0.05"}, {1, "0.7"}, {2, "0"}, {3, "10"}, {4, "10.5"}, {5, "2"}, {6, "0.5"}, {7, "0.4"}, {8, "300"},
      {9, "300"}}, 9,
     167.067888421, "uniroot(function(n2) m2(.05, 0, .5, 2, .5, .4, 300, n2 / 300, 2) - .7, c(20, 5000))"},
    {kMeansPP, 2, false, {1, 1, 2}, {}, 0, -1, "", {},
     {{0, "0.05"}, {2, "0"}, {3, "0.3"}, {4, "1"}, {5, "0.5"}, {6, "0.25"}, {7, "100"}, {8, "1.5"}}, 1,
     0.49068556767, "m2(.05, 0, .3, 1, .5, .25, 100, 1.5, 2, proj = 1, pred = TRUE)"},
    // Two proportions, the difference form (rows: level, power, H0 difference, proportion 1, H1
    // difference, fraction, observed proportion 1, observed difference, size 1, size 2 / size 1).
    {kPropCP, 1, false, {0, 1, 2}, {}, 0, -1, "", {},
     {{0, "0.05"}, {2, "0"}, {3, "0.4"}, {4, "0.15"}, {5, "0.5"}, {6, "0.42"}, {7, "0.08"}, {8, "120"},
      {9, "1"}}, 1,
     0.587043190855, "p2(.05, 0, .4, .15, .5, .42, .08, 120, 1, 1, proj = 0)"},
    {kPropPP, 2, false, {1, 1, 2}, {}, 0, -1, "", {},
     {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.3"}, {4, "0.15"}, {5, "0.5"}, {6, "0.32"}, {7, "0.1"},
      {8, "100"}, {9, "1"}}, 8,
     361.98944669, "uniroot(function(n) p2(.05, 0, .3, .15, .5, .32, .1, n, 1, 2, proj = 1, pred = TRUE) - .8, "
     "c(10, 2000))"},
    // One sample of means, H1 given as the mean (rows: level, power, H0 mean, H1 mean, standard
    // deviation, fraction, observed mean, size): se1 <- sd / sqrt(N), B <- sqrt(t) (o - mu0) /
    // (se1 / sqrt(t)), the Design drift (mu1 - mu0) / se1.
    {kMeansCP, 1, false, {1, 0}, {}, 0, -1, "", {},
     {{0, "0.05"}, {2, "10"}, {3, "12"}, {4, "4"}, {5, "0.6"}, {6, "11.2"}, {7, "40"}}, 1,
     0.655148466968, "cp(B, B / .6, .6, .05, 1), B from mu0 10, sd 4, observed 11.2, N 40", 1},
    {kMeansPP, 2, false, {0, 0}, {}, 0, -1, "", {},
     {{0, "0.05"}, {1, "0.9"}, {2, "0"}, {3, "0.4"}, {4, "1"}, {5, "0.5"}, {6, "0.3"}, {7, "50"}}, 7,
     67.0600853857, "uniroot(function(N) cp(B(N), .4 sqrt(N), .5, .05, 2) - .9, c(5, 1000)), "
     "B(N) = .5 * .3 sqrt(N)", 1},
    // One proportion (rows: level, power, H0 and H1 proportions, fraction, observed proportion,
    // size): se1 <- sqrt(p1 (1 - p1) / N), the observed one sqrt(ph (1 - ph) / N) / sqrt(t).
    {kPropCP, 1, false, {0, 0}, {}, 0, -1, "", {},
     {{0, "0.05"}, {2, "0.3"}, {3, "0.45"}, {4, "0.4"}, {5, "0.38"}, {6, "80"}}, 1,
     0.766292880393, "cp(sqrt(.4) * .08 / (sqrt(.38 * .62 / 80) / sqrt(.4)), .15 / sqrt(.45 * .55 / 80), "
     ".4, .05, 1)", 1},
    // The observed proportion of predictive power 0.7, the root nearest the typed 0.4 (another
    // lies below the H0 proportion).
    {kPropPP, 2, false, {1, 0}, {}, 0, -1, "", {},
     {{0, "0.05"}, {1, "0.7"}, {2, "0.3"}, {3, "0.45"}, {4, "0.5"}, {5, "0.4"}, {6, "150"}}, 5,
     0.399346940204, "uniroot(function(ph) cp(B(ph), B(ph) / .5, .5, .05, 2, pred = TRUE) - .7, c(.33, .45)), "
     "B(ph) = sqrt(.5) (ph - .3) / (sqrt(ph (1 - ph) / 150) / sqrt(.5))", 1},
    // The log-rank test (rows: level, power, H1 hazard ratio, fraction, observed hazard ratio,
    // total events, size 2 / size 1).
    {kLogRankCP, 2, false, {0}, {}, 0, -1, "", {},
     {{0, "0.05"}, {2, "0.7"}, {3, "0.4"}, {4, "0.8"}, {5, "300"}, {6, "1.5"}}, 1,
     0.803843411811, "lr(.05, .7, .4, .8, 300, 1.5, 2, proj = 0)"},
    {kLogRankCP, 1, true, {1}, {}, 0, -1, "", {},
     {{0, "0.025"}, {1, "0.85"}, {2, "0.7"}, {3, "0.5"}, {4, "0.75"}, {5, "200"}, {6, "1"}}, 5,
     357.773441364, "uniroot(function(D) lr(.025, .7, .5, .75, D, 1, 1, proj = 1, left = TRUE) - .85, "
     "c(10, 5000))"},
    {kLogRankPP, 1, true, {1}, {}, 0, -1, "", {},
     {{0, "0.025"}, {2, "0.7"}, {3, "0.5"}, {4, "0.75"}, {5, "200"}, {6, "1"}}, 1,
     0.521289858767, "lr(.025, .7, .5, .75, 200, 1, 1, proj = 1, left = TRUE, pred = TRUE)"},
    // The observed hazard ratio of predictive power 0.5, the root nearest the typed 0.8.
    {kLogRankPP, 2, false, {1}, {}, 0, -1, "", {},
     {{0, "0.05"}, {1, "0.5"}, {2, "0.7"}, {3, "0.5"}, {4, "0.8"}, {5, "200"}, {6, "1"}}, 4,
     0.755871835626, "uniroot(function(o) lr(.05, .7, .5, o, 200, 1, 2, proj = 1, pred = TRUE) - .5, "
     "c(.5, .95))"},
};
// clang-format on

TEST_F(GroupSequential, ConditionalAndPredictivePowersAreTheClosedForms) {
    ExpectShownExact(kInterimCases);
}

// Designs. Two-sided designs place their boundaries on one side at half the level and reject
// when Z_k leaves (-b_k, b_k); the analyses at the interim table's fractions t, the information
// t_k / s^2 with s the standard error of the final estimate, so the drift is effect / s:
//   up1 <- function(b, t) cross(rep(-Inf, length(t)), b, t, 0)$up
//   constC <- function(shape, t, ap) uniroot(function(C) sum(up1(shape(C), t)) - ap, c(1, 6))$root
//   spend <- function(fun, t, ap) { K <- length(t); b <- numeric(K); inc <- diff(c(0, fun(t, ap)))
//     b[1] <- qnorm(1 - inc[1]); for (k in 2:K) b[k] <- uniroot(function(x)
//       up1(c(b[1:(k-1)], x), t[1:k])[k] - inc[k], c(0.5, 8))$root; b }
//   pw2 <- function(b, t, th) sum(two(b, t, th))
//   pw1 <- function(b, t, th) sum(cross(rep(-Inf, length(t)), b, t, th)$up)
//   t3 <- c(.33, .67, 1); t2 <- c(.5, 1)
// The log-rank design with medians m1 = 1 and 1.5, uniform accrual over 2, study time 5, no loss:
//   l1 <- log(2); l2 <- log(2) / 1.5
//   th <- function(n) log(1.5) / sqrt(1 / (n * P(l1, 5)) + 1 / (n * P(l2, 5)))
// clang-format off
const GsCase kDesignCases[] = {
    // Normal means (rows: level, power, H0 and H1 differences, standard deviation, size 1,
    // size 2 / size 1). Wang and Tsiatis, shape 0.25: the H1 difference of power 0.9.
    {kMeansDesign, 2, false, {}, {}, 2, 2, "0.25", {"0.33", "0.67"},
     {{0, "0.05"}, {1, "0.9"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {5, "50"}, {6, "1"}}, 3,
     0.664188130523, "b <- constC(function(C) C * t3^-.25, t3, .025) * t3^-.25; "
     "uniroot(function(e) pw2(b, t3, e) - .9, c(1, 5))$root * sqrt(2 / 50)"},
    // O'Brien and Fleming: the level at which 20 a group reach power 0.9 for a difference of one
    // standard deviation (the boundaries placed anew for every level tried).
    {kMeansDesign, 2, false, {}, {}, 2, 1, "", {"0.33", "0.67"},
     {{0, "0.05"}, {1, "0.9"}, {2, "0"}, {3, "0.3"}, {4, "0.3"}, {5, "20"}, {6, "1"}}, 0,
     0.0641149227266, "uniroot(function(al) pw2(constC(function(C) C / sqrt(t3), t3, al / 2) / sqrt(t3), "
     "t3, sqrt(10)) - .9, c(.001, .2))"},
    // Haybittle and Peto, one-sided 0.025: 3 at the interim analyses, the final boundary 1.975148.
    {kMeansDesign, 1, false, {}, {}, 2, 3, "", {"0.33", "0.67"},
     {{0, "0.025"}, {1, "0.9"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {6, "1"}}, 5,
     84.6159302926, "C <- uniroot(function(C) sum(up1(c(3, 3, C), t3)) - .025, c(1, 4))$root; "
     "2 * (uniroot(function(e) pw1(c(3, 3, C), t3, e) - .9, c(1, 5))$root / .5)^2"},
    // The power family (Pampallona and Tsiatis), shape 0, one-sided 0.05, power 0.8: the
    // boundaries b_k = min(C1 t^-.5, 10) and a_k = (C1 + C2) sqrt(t) - C2 t^-.5 (a_3 = b_3) keep
    // the level under H0 and stop for H0 with 0.2 at the drift C1 + C2 (C1 1.645205, C2 0.977342,
    // each by uniroot() of its condition); the size per group 2 ((C1 + C2) / .5)^2.
    {kMeansDesign, 1, false, {}, {}, 2, 9, "0", {"0.33", "0.67"},
     {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {6, "1"}}, 5,
     55.0219894841, "C2 <- uniroot(function(C2) { C1 <- C1of(C2); sum(cross(a, b, t3, C1 + C2)$lo) - .2 }, "
     "c(.5, 1.5))$root; 2 * ((C1of(C2) + C2) / .5)^2"},
    // Two proportions (rows: level, power, H0 difference, proportion 1, H1 difference, size 1,
    // size 2 / size 1), s = sqrt((.5 * .5 + .8 * .2) / n). Pocock: the size of power 0.8.
    {kPropDesign, 2, false, {}, {}, 2, 0, "", {"0.33", "0.67"},
     {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.5"}, {4, "0.3"}, {6, "1"}}, 5,
     41.7098117298, "b <- rep(constC(function(C) rep(C, 3), t3, .025), 3); "
     "uniroot(function(e) pw2(b, t3, e) - .8, c(1, 5))$root^2 * .41 / .09"},
    // Lan-DeMets (O'Brien-Fleming) spending, one-sided 0.025: the power of 30 a group.
    {kPropDesign, 1, false, {}, {}, 2, 5, "", {"0.33", "0.67"},
     {{0, "0.025"}, {2, "0"}, {3, "0.5"}, {4, "0.3"}, {5, "30"}, {6, "1"}}, 1,
     0.722045983683, "b <- spend(function(t, a) pmin(2 - 2 * pnorm(qnorm(1 - a / 2) / sqrt(t)), a), t3, .025); "
     "pw1(b, t3, .3 / sqrt(.41 / 30))"},
    // The log-rank design (rows: level, power, median 1, median 2 / median 1, accrual time,
    // accrual rate, study time, loss rate 1, loss rate 2 / loss rate 1, size 1, size 2 / size 1).
    // Gamma family (Hwang, Shih and DeCani), gamma -4, one interim analysis at half the events.
    {kLogRankDesign, 2, false, {}, {"Medians"}, 1, 6, "-4", {"0.5"},
     {{0, "0.05"}, {2, "1"}, {3, "1.5"}, {4, "2"}, {5, "0"}, {6, "5"}, {7, "0"}, {8, "1"}, {9, "100"},
      {10, "1"}}, 1,
     0.764125431985, "b <- spend(function(t, a) a * (1 - exp(4 * t)) / (1 - exp(4)), t2, .025); pw2(b, t2, th(100))"},
    // Rho family (Kim and DeMets), rho 2, one-sided 0.025: the size of power 0.8.
    {kLogRankDesign, 1, false, {}, {"Medians"}, 2, 7, "2", {"0.33", "0.67"},
     {{0, "0.025"}, {1, "0.8"}, {2, "1"}, {3, "1.5"}, {4, "2"}, {5, "0"}, {6, "5"}, {7, "0"}, {8, "1"},
      {10, "1"}}, 9,
     113.13418941, "b <- spend(function(t, a) pmin(a * t^2, a), t3, .025); "
     "uniroot(function(n) pw1(b, t3, th(n)) - .8, c(10, 1000))"},
    // Pocock with the interim analysis at half the study time: its information is the share of
    // the expected events by then, (P(l1, 2.5) + P(l2, 2.5)) / (P(l1, 5) + P(l2, 5)) = 0.6214395.
    {kLogRankDesign, 2, false, {}, {"Medians", "Fixed Interim Times"}, 1, 0, "", {"0.5"},
     {{0, "0.05"}, {2, "1"}, {3, "1.5"}, {4, "2"}, {5, "0"}, {6, "5"}, {7, "0"}, {8, "1"}, {9, "100"},
      {10, "1"}}, 1,
     0.731391320271, "tf <- c(0.621439478218, 1); b <- rep(constC(function(C) rep(C, 2), tf, .025), 2); "
     "pw2(b, tf, th(100))"},
    // The study time at which 100 a group reach power 0.75 with Pocock boundaries, an interim
    // analysis at half the events: the events expected by then grow with the study.
    {kLogRankDesign, 2, false, {}, {"Medians"}, 1, 0, "", {"0.5"},
     {{0, "0.05"}, {1, "0.75"}, {2, "1"}, {3, "1.5"}, {4, "2"}, {5, "0"}, {6, "5"}, {7, "0"}, {8, "1"},
      {9, "100"}, {10, "1"}}, 6,
     6.32457278201, "b <- rep(constC(function(C) rep(C, 2), t2, .025), 2); uniroot(function(T) pw2(b, t2, "
     "log(1.5) / sqrt(1 / (100 * P(l1, T)) + 1 / (100 * P(l2, T)))) - .75, c(2.5, 20))"},
    // The median of group 1 at which they reach power 0.6 by study time 5.
    {kLogRankDesign, 2, false, {}, {"Medians"}, 1, 0, "", {"0.5"},
     {{0, "0.05"}, {1, "0.6"}, {2, "1"}, {3, "1.5"}, {4, "2"}, {5, "0"}, {6, "5"}, {7, "0"}, {8, "1"},
      {9, "100"}, {10, "1"}}, 2,
     1.95849570596, "uniroot(function(m) pw2(b, t2, log(1.5) / sqrt(1 / (100 * P(log(2) / m, 5)) + "
     "1 / (100 * P(log(2) / (1.5 * m), 5)))) - .6, c(.3, 5))"},
    // The log-rank design as it opens, without interim analyses: the accrual rate (truncated
    // exponential entry over the accrual time) at which the power is 0.10106, the rounded power of
    // uniform entry (0.1010594). The power hardly depends on the rate: a boundary 1e-6 off moved
    // the rate found from 0.000438 to 0.00035. R: Pg(l, T, A, g) = 1 + g exp(-l T)
    // (1 - exp((l - g) A)) / ((1 - exp(-g A)) (l - g)), l1 <- log(2) / 1.2, l2 <- log(2) / 1.44,
    // th(g) <- log(1.2) / sqrt(1 / (30 Pg(l1, 5, 2, g)) + 1 / (30 Pg(l2, 5, 2, g))).
    {kLogRankDesign, 2, false, {}, {}, 0, -1, "", {}, {{1, "0.10106"}}, 5,
     0.000437967851801, "uniroot(function(g) pnorm(th(g) - qnorm(.975)) + pnorm(-th(g) - qnorm(.975)) - "
     "0.10106, c(1e-6, .01))"},
    // Two one-sided tests of means as the item opens (limits -0.4 and 0.4, difference 0.3,
    // standard deviation 0.3, 30 a group), O'Brien and Fleming at 0.05 a side: the boundaries
    // 2.976603, 2.089010, 1.709929; at the first analysis half the range, 0.4 / (se / sqrt(.33)),
    // is 2.966 standard errors, below the boundary, so H0 cannot be rejected there; the power is
    // that of both one-sided tests less 1.
    {kMeansDesign, 3, false, {}, {}, 2, 1, "", {"0.33", "0.67"}, {}, 1,
     0.352701990253, "se <- .3 * sqrt(2 / 30); b <- c(Inf, 2.08901015198, 1.70992850380); "
     "sum(cross(rep(-Inf, 3), b, t3, .7 / se)$up) + sum(cross(rep(-Inf, 3), b, t3, .1 / se)$up) - 1"},
};

// Two one-sided tests whose rejection window is narrow at an interim analysis: the trial stops
// rejecting H0 at the first analysis where both tests reject, and goes on in the two intervals
// on either side of the window. References by an independent recursion in Python over those
// regions (the statistic of the upper limit Z_k, the lower limit's w sqrt(t_k) - Z_k, Simpson's
// rule on 801 points of each interval, the same 401 points within 3e-9); the first is mvtnorm's
// 0.672914 by rectangle probabilities, and 0.67295 +- 0.00015 in ten million simulated trials.
// The analyses at 0.33333 and 0.66667; the means case limits -0.5 and 0.5, difference 0.3,
// standard deviation 1 (se = sqrt(2 / n)); Haybittle and Peto's final boundary 1.6504215,
// O'Brien and Fleming's 1.7096064 / sqrt(t).
const GsCase kNarrowWindowCases[] = {
    {kMeansDesign, 3, false, {}, {}, 2, 3, "", {"0.33333", "0.66667"},
     {{2, "-0.5"}, {3, "0.5"}, {4, "0.3"}, {5, "1"}, {6, "220"}, {7, "1"}}, 1,
     0.672913468, "the recursion at n 220, b (3, 3, 1.6504215)"},
    {kMeansDesign, 3, false, {}, {}, 2, 3, "", {"0.33333", "0.66667"},
     {{1, "0.6735"}, {2, "-0.5"}, {3, "0.5"}, {4, "0.3"}, {5, "1"}, {7, "1"}}, 6,
     220.335168584, "bisection on n of the recursion less 0.6735"},
    {kMeansDesign, 3, false, {}, {}, 2, 1, "", {"0.33333", "0.66667"},
     {{2, "-0.5"}, {3, "0.5"}, {4, "0.3"}, {5, "1"}, {6, "212"}, {7, "1"}}, 1,
     0.649118645, "the recursion at n 212, b 1.7096064 / sqrt(t)"},
    // Proportions 0.5 and 0.56, limits -0.1 and 0.1: se = sqrt((.25 + .2464) / n).
    {kPropDesign, 3, false, {}, {}, 2, 3, "", {"0.33333", "0.66667"},
     {{2, "-0.1"}, {3, "0.1"}, {4, "0.5"}, {5, "0.06"}, {6, "1360"}, {7, "1"}}, 1,
     0.671470673, "the recursion at n 1360, b (3, 3, 1.6504215)"},
};

// The two-sided power family rejects H0 where |Z_k| >= b_k, stops for it where |Z_k| < a_k and goes
// on between. Shape 0 at the offered fractions 0.333 and 0.667, level 0.05 and power 0.8: on that
// region C1 1.949704818 and C2 0.954591680 (test/sequential/GroupSeqPowerFamily_reference.R: a
// recursion on the score scale, Simpson's rule on 1001 points of each interval, the constants by
// nested uniroot(); mvtnorm's rectangle probabilities give the level 0.05 and the acceptance 0.2
// at them), the drift d = C1 + C2 = 2.904296498, the boundaries C1 / sqrt(t) and the first lower
// one 0.0217291. Means, one sample, H1 0.5, standard deviation 1: (d / .5)^2; proportions 0.5
// and 0.8: d^2 .41 / .09; the log-rank design with medians 1 and 1.5: d^2 (1 / P(l1, 5) +
// 1 / P(l2, 5)) / log(1.5)^2. Solved on one side at 0.025, the design kept that boundary at 0 and
// the size 34.372: its two-sided test has no stop at the first analysis and the level 0.0515 (the
// same recursion; 0.0516 in 400,000 simulated trials), while its table stated 0.050 and 0.800 and
// a chance of 0.045 to stop for H0 there.
const GsCase kTwoSidedPowerFamilyCases[] = {
    {kMeansDesign, 2, false, {}, {}, 2, 9, "0", {}, {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.5"},
     {4, "1"}}, 5, 33.739752588, "(d / .5)^2", 1},
    {kPropDesign, 2, false, {}, {}, 2, 9, "0", {},
     {{0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.5"}, {4, "0.3"}, {6, "1"}}, 5,
     38.425829337, "d^2 .41 / .09"},
    {kLogRankDesign, 2, false, {}, {"Medians"}, 2, 9, "0", {},
     {{0, "0.05"}, {1, "0.8"}, {2, "1"}, {3, "1.5"}, {4, "2"}, {5, "0"}, {6, "5"}, {7, "0"}, {8, "1"},
      {10, "1"}}, 9,
     116.337967763, "d^2 (1 / P(l1, 5) + 1 / P(l2, 5)) / log(1.5)^2"},
};
// clang-format on

TEST_F(GroupSequential, DesignsAreThoseOfAnIndependentIntegration) {
    ExpectShownExact(kDesignCases);
}

TEST_F(GroupSequential, TwoOneSidedTestsAcrossANarrowWindowAreOneTrial) {
    ExpectShownExact(kNarrowWindowCases);
    // The probabilities of stopping under H1 at each analysis (the recursion's): O'Brien and
    // Fleming at 212, then Haybittle and Peto at 220.
    EXPECT_TRUE(ShowsRounded(Solve(kNarrowWindowCases[2]), kNarrowWindowCases[2].exact));
    // clang-format off
    const ShownCell obf[] = {
        {"Int. Analysis 1", 2, 0.00177974858, "p[1]"},
        {"Int. Analysis 2", 2, 0.338390448, "p[2]"},
        {"Over-All", 2, 0.649118645, "sum(p)"},
    };
    // clang-format on
    ExpectCellsExact(obf);
    EXPECT_TRUE(ShowsRounded(Solve(kNarrowWindowCases[0]), kNarrowWindowCases[0].exact));
    // clang-format off
    const ShownCell hp[] = {
        {"Int. Analysis 1", 2, 0.00423595464, "p[1]"},
        {"Int. Analysis 2", 2, 0.0968264234, "p[2]"},
        {"Over-All", 2, 0.672913468, "sum(p)"},
    };
    // clang-format on
    ExpectCellsExact(hp);
}

// The stopping table of that design: at each interim analysis the probabilities of rejecting H0,
// of stopping for it and of either under H0 and under the design's effect (the same recursion),
// and its boundaries; over all, the level and the power.
TEST_F(GroupSequential, ATwoSidedPowerFamilyDesignIsThatOfItsTwoSidedRegion) {
    struct Row {
        const char* line;
        std::array<double, 3> h0, h1;  // reject, accept, either
        std::array<double, 2> bounds;
    };
    const Row rows[] = {
        {"Int. Analysis 1",
         {0.000728354, 0.017335986, 0.018064340},
         {0.044310474, 0.004257100, 0.048567574},
         {3.3786776, 0.0217291}},
        {"Int. Analysis 2",
         {0.016524627, 0.755250529, 0.771775156},
         {0.450412719, 0.118888996, 0.569301715},
         {2.3872942, 1.2031018}},
        {"Over-All", {0.05, 0.95, 0}, {0.8, 0.2, 0}, {0, 0}},
    };
    // The numbers of a cell, "+/-" dropped.
    const auto numbers = [](std::string cell) {
        for (size_t at = cell.find("+/-"); at != std::string::npos; at = cell.find("+/-"))
            cell.replace(at, 3, "   ");
        std::istringstream in(cell);
        std::vector<std::string> out;
        for (std::string n; in >> n;) out.push_back(n);
        return out;
    };
    for (const GsCase& c : kTwoSidedPowerFamilyCases) {
        SCOPED_TRACE(std::string(c.path) + ": " + c.reference);
        EXPECT_TRUE(ShowsRounded(Solve(c), c.exact));
        // (The log-rank design opens with its study time open, which its first rows leave
        // without a value: "Can't Be Calculated.")
        for (const std::string& prompt : Prompts())
            EXPECT_EQ(prompt.find("Boundaries"), std::string::npos) << prompt;
        for (const Row& r : rows) {
            SCOPED_TRACE(r.line);
            const bool last = std::string(r.line) == "Over-All";
            for (const int column : {1, 2}) {
                const std::vector<std::string> shown = numbers(OutputCell(r.line, column));
                ASSERT_EQ(shown.size(), last ? 2u : 3u) << column;
                for (size_t i = 0; i < shown.size(); ++i)
                    EXPECT_TRUE(ShowsRounded(shown[i], (column == 1 ? r.h0 : r.h1)[i])) << column;
            }
            if (std::string(r.line) == "Over-All") continue;
            const std::vector<std::string> bounds = numbers(OutputCell(r.line, 3));
            ASSERT_EQ(bounds.size(), 2u);
            for (size_t i = 0; i < 2; ++i) EXPECT_TRUE(ShowsRounded(bounds[i], r.bounds[i]));
        }
    }
}

// What the output shows of two of those designs: the nominal levels of the boundaries, the
// probabilities of stopping at each analysis under H1, the log-rank design's analysis times and
// the average size or study time under H0 and H1 (each analysis's size or time weighted by the
// probability of stopping there, the last taking the rest).
TEST_F(GroupSequential, DesignOutputsAreThoseOfAnIndependentIntegration) {
    {
        // Two proportions, Lan-DeMets (O'Brien-Fleming), one-sided 0.025, 30 a group: the
        // boundaries b (3.730665, 2.503871, 1.993710), p1 <- cross(rep(-Inf, 3), b, t3,
        // .3 / sqrt(.41 / 30))$up, p0 <- up1(b, t3); the analyses of 20, 40 and 60 in all.
        SCOPED_TRACE("proportions, Lan-DeMets (O'Brien-Fleming)");
        ASSERT_EQ(kDesignCases[5].family, 5);
        EXPECT_TRUE(ShowsRounded(Solve(kDesignCases[5]), kDesignCases[5].exact));
        // clang-format off
        const ShownCell cells[] = {
            {"Interim Analysis 1", 3, 9.548739973e-05, "1 - pnorm(b[1])"},
            {"Interim Analysis 2", 3, 0.00614213451, "1 - pnorm(b[2])"},
            {"Final Analysis", 3, 0.02309188587, "1 - pnorm(b[3])"},
            {"Int. Analysis 1", 2, 0.01201974637, "p1[1]"},
            {"Int. Analysis 2", 2, 0.3316528451, "p1[2]"},
            {"Total Size", 1, 59.87457831, "60 - 40 * p0[1] - 20 * p0[2]"},
            {"Total Size", 2, 52.88615324, "60 - 40 * p1[1] - 20 * p1[2]"},
        };
        // clang-format on
        ExpectCellsExact(cells);
    }
    {
        // The log-rank design of the gamma family, one interim analysis at half the D expected
        // events: under H1 at x1 (100 P(l1, x) + 100 P(l2, x) = D / 2), under H0 at x0
        // (200 P(l1, x) = D / 2), the end under H0 at xf (200 P(l1, x) = D); q1 <- two(b, t2,
        // th(100)), q0 <- two(b, t2, 0) with b (2.749966, 1.981131).
        SCOPED_TRACE("log-rank, gamma family");
        ASSERT_EQ(kDesignCases[6].family, 6);
        EXPECT_TRUE(ShowsRounded(Solve(kDesignCases[6]), kDesignCases[6].exact));
        // clang-format off
        const ShownCell cells[] = {
            {"Interim Analysis 1", 1, 2.119773936, "x1"},
            {"Interim Analysis 1", 2, 1.95527384, "x0"},
            {"Final Analysis", 2, 4.229129123, "xf"},
            {"Interim Analysis 1", 3, 0.005960146101, "2 * (1 - pnorm(b[1]))"},
            {"Final Analysis", 3, 0.04757653174, "2 * (1 - pnorm(b[2]))"},
            {"Int. Analysis 1", 2, 0.1987853907, "q1[1]"},
            {"Study Time", 1, 4.215576613, "xf - (xf - x0) * q0[1]"},
            {"Study Time", 2, 4.427453137, "5 - (5 - x1) * q1[1]"},
        };
        // clang-format on
        ExpectCellsExact(cells);
    }
}

// The log-rank design as it opens (median 1.2 against 1.44, uniform accrual over 2, study time 5,
// no loss, 30 a group, two-sided 0.05) with two interim analyses at the offered fractions 0.33 and
// 0.67 and O'Brien-Fleming boundaries: the calendar times at which the expected events reach each
// analysis's share of the D = 52.30995 expected by time 5, under H1 (both medians) and under H0
// (both at median 1.2). R: l1 <- log(2) / 1.2; l2 <- log(2) / 1.44;
// D <- 30 * P(l1, 5) + 30 * P(l2, 5); uniroot(function(x) 30 * P(l1, x) + 30 * P(l2, x) - f * D,
// c(1e-5, 5), tol = 1e-14) for H1 and uniroot(function(x) 60 * P(l1, x) - f * D, ...) for H0.
TEST_F(GroupSequential, LogRankAnalysisTimesAreTheTimesOfTheirEvents) {
    const GsCase design = {kLogRankDesign,
                           2,
                           false,
                           {},
                           {"Medians"},
                           2,
                           1,
                           "",
                           {"0.33", "0.67"},
                           {},
                           1,
                           0.0996874464116,
                           "sum(two(C / sqrt(t), t, log(1.2) / s)), t = (.33, .67, 1), "
                           "s = sqrt(1 / (30 P(l1, 5)) + 1 / (30 P(l2, 5)))"};
    SCOPED_TRACE(design.reference);
    EXPECT_TRUE(ShowsRounded(Solve(design), design.exact));
    // clang-format off
    const ShownCell cells[] = {
        {"Interim Analysis 1", 1, 1.69535808304, "H1, f = 0.33"},
        {"Interim Analysis 1", 2, 1.63230366396, "H0, f = 0.33"},
        {"Interim Analysis 2", 1, 2.75059739827, "H1, f = 0.67"},
        {"Interim Analysis 2", 2, 2.61416719434, "H0, f = 0.67"},
        {"Final Analysis", 2, 4.65189899369, "H0, f = 1"},
    };
    // clang-format on
    ExpectCellsExact(cells);
}

// The log-rank design by its total number of events: 30 events, medians 1.2 and 1.44 (the
// expected events d1 = 30 / (1 + 1.2 / 1.44) and d2 = 30 - d1 of the two groups), O'Brien and
// Fleming boundaries at 0.33 and 0.67 of the events. The interim analyses come after 30 x 0.33
// and 30 x 0.67 events (shown 9.900001 for 9.9, the fraction held as a single).
TEST_F(GroupSequential, LogRankEventsOfTheInterimAnalysesAreTheirShares) {
    const GsCase design = {kLogRankDesign,
                           2,
                           false,
                           {1},
                           {"Medians"},
                           2,
                           1,
                           "",
                           {"0.33", "0.67"},
                           {{0, "0.05"}, {2, "1.2"}, {3, "1.2"}, {4, "30"}, {5, "1"}},
                           1,
                           0.07798647861,
                           "sum(two(b, t3, log(1.2) / sqrt(1 / d1 + 1 / d2))), "
                           "b <- constC(function(C) C / sqrt(t3), t3, .025) / sqrt(t3)"};
    SCOPED_TRACE(design.reference);
    EXPECT_TRUE(ShowsRounded(Solve(design), design.exact));
    // clang-format off
    const ShownCell cells[] = {
        {"Interim Analysis 1", 1, 9.9, "30 * .33"},
        {"Interim Analysis 2", 1, 20.1, "30 * .67"},
        {"Final Analysis", 1, 30, "30"},
    };
    // clang-format on
    ExpectCellsExact(cells);
}

}  // namespace
