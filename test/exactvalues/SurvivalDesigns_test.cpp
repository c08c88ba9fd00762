// Shown results of the survival designs against exact values (the shared fixture says how): the
// life-table (Mantel-Haenszel) tests, the log-rank tests (events formulas, exponential survival,
// non-inferiority, stratified) and Cox regression. A design here may need options (check boxes,
// option buttons, "Reject in Left Tail") and a grid typed when the calculation asks for it (the
// piecewise-exponential intervals, the strata).

#include <span>
#include <string>
#include <utility>
#include <vector>

#include "ExactValuesFixture.h"
#include "platform/FormHost.h"

namespace {

using exactvalues::ShowsRounded;

struct SurvivalCase {
    const char* path;
    int tails;  // 1 one-sided, 2 two-sided
    bool leftTail;
    std::vector<int> checks;                        // check boxes clicked, by position
    std::vector<std::pair<int, int>> options;       // (option group, button) chosen
    std::vector<std::pair<int, std::string>> rows;  // typed: row, text
    menuwalk::CellTexts grid;                       // typed when the grid opens (none: cancelled)
    int open;                                       // the row solved
    double exact;
    const char* reference;
};

class SurvivalDesigns : public exactvalues::ExactValues {
  protected:
    // Each case in a new Calculation window: its options chosen, its rows typed, its open row
    // solved by a click on its label.
    void ExpectSurvivalShownExact(std::span<const SurvivalCase> cases) {
        for (const SurvivalCase& c : cases) {
            SCOPED_TRACE(std::string(c.path) + ": R " + c.reference);
            menuwalk::Options options;
            options.beforeAccept = [&c] {
                panel().optTails[c.tails - 1].UserClick();
                for (const int box : c.checks) panel().chkCheck[box].UserClick();
                for (const auto& [group, button] : c.options)
                    panel().optIntPar(group)[button].UserClick();
                if (c.leftTail) panel().chkLeftTail.UserClick();
            };
            const menuwalk::Outcome out = Open(ItemAt(c.path), menuwalk::kCalculation, options);
            ASSERT_TRUE(out.messages.empty()) << Joined(out.messages);
            const platform::ModalRunner previous =
                platform::SetModalRunner([&c](platform::Form& form) {
                    if (form.Name() != "frmGridTable") return;
                    if (c.grid.empty())
                        grid().cmdCancel.UserClick();
                    else
                        Fill(c.grid)(form);
                });
            for (const auto& [row, text] : c.rows) TypeInto(row, text);
            const std::string shown = ComputeText(c.open);
            platform::SetModalRunner(previous);
            EXPECT_TRUE(ShowsRounded(shown, c.exact));
            EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
        }
    }
};

constexpr const char* kLifeTableExp =
    "Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Exponential distribution";
constexpr const char* kLifeTableWeibull =
    "Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Weibull distribution";
constexpr const char* kLifeTableGamma =
    "Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Gamma distribution";
constexpr const char* kLifeTableLognormal =
    "Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Lognormal distribution";
constexpr const char* kLifeTablePiecewise =
    "Non-Parametric Tests > Life Table test (Mantel-Haenszel) > Piecewise Exponential distribution";

// clang-format off
// The life-table walk in R, from its definition: intervals of the length typed from 0, as many as
// reach the study time, the last one ending there; per interval the conditional probabilities of
// death and loss held within [0.00001, 0.99999]; uniform entry over T0 thins the numbers at risk
// beyond T - T0.
//   cl <- function(x) pmax(pmin(x, 0.99999), 0.00001)
//   grid <- function(T, L) c((0:(ceiling(T * (1 - 1e-6) / L) - 1)) * L, T)
//   ex <- function(h, t) cl(1 - exp(-h * diff(t)))
//   law <- function(S, t) cl(1 - S(t[-1]) / S(t[-length(t)]))
//   gam <- function(sc, sh, t) { p <- diff(pgamma(t, sh, scale = sc))
//     cl(p / pmax(1e-5, 1 - c(0, cumsum(p))[seq_along(p)])) }
//   w <- function(s, sh) function(x) exp(-(x / s)^sh); wsc <- function(M, s) M / log(2)^(1 / s)
//   ln <- function(s, sh) function(x) plnorm(x, log(s), 1 / sh, lower.tail = FALSE)
//   lt <- function(n1, n2, T0, T, t, q1, q2, w1, w2, a = 0.05, tails = 2, left = FALSE) {
//     D <- T - T0; N1 <- n1; N2 <- n2; V0 <- V1 <- E <- 0
//     q1 <- c(0, q1); q2 <- c(0, q2); w1 <- c(0, w1); w2 <- c(0, w2)
//     for (i in 1:(length(t) - 1)) {
//       g <- if (D >= t[i + 1]) 1 else if (t[i] <= D) (0.5 * (t[i + 1] - D) + T - t[i + 1]) / T0
//            else 1 - 0.5 * (t[i + 1] - t[i]) / (T - t[i])
//       N1 <- (1 - q1[i]) * (1 - w1[i]) * N1 * g; N2 <- (1 - q2[i]) * (1 - w2[i]) * N2 * g
//       if (N1 <= 1 && N2 <= 1) next
//       N <- N1 + N2; Q1 <- q1[i + 1]; Q2 <- q2[i + 1]; p <- (N1 * Q1 + N2 * Q2) / N
//       k <- N1 * N2 / (N - 1); V0 <- V0 + k * p * (1 - p)
//       V1 <- V1 + k * (Q1 * (1 - Q1) * N2 + Q2 * (1 - Q2) * N1) / N; E <- E + (Q2 - Q1) * N1 * N2 / N }
//     z <- qnorm(1 - a / tails); e <- if (tails == 2) abs(E) else if (left) -E else E
//     pnorm((e - z * sqrt(V0)) / sqrt(V1)) + (tails == 2) * pnorm((-e - z * sqrt(V0)) / sqrt(V1)) }
//   ur <- function(f, lo, hi) uniroot(f, c(lo, hi), tol = 1e-13)$root
// Below t5 <- grid(5.6, 0.75), t4 <- grid(5.4, 1), t3 <- grid(4.6, 0.5) (the last interval cut at
// the study time, or the grid reaching past a whole number), tp <- c(0, 0.5, 1.5, 3, 6).
const std::vector<std::pair<int, std::string>> kExpRows = {
    {2, "0.3"}, {3, "0.6"}, {4, "3"}, {5, "5.6"}, {6, "0.75"}, {7, "0.1"}, {8, "2"}, {9, "80"},
    {10, "1.5"}};
const std::vector<std::pair<int, std::string>> kLawRows = {
    {2, "2"}, {3, "1.6"}, {4, "1.5"}, {5, "1.5"}, {6, "4.6"}, {7, "0.5"}, {8, "0.05"}, {9, "2"},
    {10, "60"}, {11, "1.5"}};
const std::vector<std::pair<int, std::string>> kLawSizeRows = {
    {1, "0.8"}, {2, "2"}, {3, "1.6"}, {4, "1.5"}, {5, "1.5"}, {6, "4.6"}, {7, "0.5"}, {8, "0.05"},
    {9, "2"}, {11, "1.5"}};
// Interval start, hazard 1, hazard ratio, loss 1, loss ratio.
const menuwalk::CellTexts kPiecewiseGrid = {
    {"0", "0.2", "0.6", "0.05", "1"}, {"0.5", "0.4", "0.7", "0.05", "2"},
    {"1.5", "0.3", "0.8", "0.1", "1"}, {"3", "0.25", "0.9", "0.1", "2"}};

const SurvivalCase kLifeTableCases[] = {
    {kLifeTableExp, 2, false, {}, {}, kExpRows, {}, 1, 0.712194059766,
     "lt(80, 120, 3, 5.6, t5, ex(0.3, t5), ex(0.18, t5), ex(0.1, t5), ex(0.2, t5))"},
    {kLifeTableExp, 1, true, {}, {}, kExpRows, {}, 1, 0.806267917679,
     "lt(80, 120, 3, 5.6, t5, ex(0.3, t5), ex(0.18, t5), ex(0.1, t5), ex(0.2, t5), tails = 1, left = TRUE)"},
    {kLifeTableExp, 2, false, {}, {},
     {{1, "0.8"}, {2, "0.3"}, {3, "0.6"}, {4, "3"}, {5, "5.4"}, {6, "1"}, {7, "0.1"}, {8, "2"}, {10, "1.5"}},
     {}, 9, 100.461706182,
     "ur(function(n) lt(n, 1.5 * n, 3, 5.4, t4, ex(0.3, t4), ex(0.18, t4), ex(0.1, t4), ex(0.2, t4)) - 0.8, 3, 1e4)"},
    {kLifeTableWeibull, 2, false, {}, {}, kLawRows, {}, 1, 0.908907313075,
     "lt(60, 90, 1.5, 4.6, t3, law(w(wsc(2, 1.5), 1.5), t3), law(w(wsc(3.2, 1.5), 1.5), t3), ex(0.05, t3), ex(0.1, t3))"},
    {kLifeTableWeibull, 1, true, {}, {}, kLawSizeRows, {}, 10, 34.2842847573,
     "ur(function(n) lt(n, 1.5 * n, 1.5, 4.6, t3, law(w(wsc(2, 1.5), 1.5), t3), law(w(wsc(3.2, 1.5), 1.5), t3), "
     "ex(0.05, t3), ex(0.1, t3), tails = 1, left = TRUE) - 0.8, 3, 1e4)"},
    // The accrual time that gives the power 0.03542: the power hardly depends on it (6e-5 a unit),
    // so a scale held to seven digits moved it to 1.9436.
    {kLifeTableWeibull, 1, false, {}, {},
     {{0, "0.05"}, {1, "0.03542"}, {2, "1.2"}, {3, "1.2"}, {4, "0.3"}, {6, "5"}, {7, "1"}, {8, "0"}, {9, "1"},
      {10, "30"}, {11, "1"}},
     {}, 5, 1.94354367187,
     "t <- grid(5, 1); ur(function(T0) lt(30, 30, T0, 5, t, law(w(wsc(1.2, 0.3), 0.3), t), "
     "law(w(wsc(1.44, 0.3), 0.3), t), ex(0, t), ex(0, t), tails = 1) - 0.03542, 1.5, 2.5)"},
    {kLifeTableGamma, 2, false, {}, {}, kLawRows, {}, 1, 0.755474859919,
     "lt(60, 90, 1.5, 4.6, t3, gam(2, 1.5, t3), gam(3.2, 1.5, t3), ex(0.05, t3), ex(0.1, t3))"},
    {kLifeTableGamma, 1, true, {}, {}, kLawSizeRows, {}, 10, 53.3124581924,
     "ur(function(n) lt(n, 1.5 * n, 1.5, 4.6, t3, gam(2, 1.5, t3), gam(3.2, 1.5, t3), ex(0.05, t3), ex(0.1, t3), "
     "tails = 1, left = TRUE) - 0.8, 3, 1e4)"},
    {kLifeTableLognormal, 2, false, {}, {}, kLawRows, {}, 1, 0.943013796208,
     "lt(60, 90, 1.5, 4.6, t3, law(ln(2, 1.5), t3), law(ln(3.2, 1.5), t3), ex(0.05, t3), ex(0.1, t3))"},
    {kLifeTableLognormal, 1, true, {}, {}, kLawSizeRows, {}, 10, 29.6331384559,
     "ur(function(n) lt(n, 1.5 * n, 1.5, 4.6, t3, law(ln(2, 1.5), t3), law(ln(3.2, 1.5), t3), ex(0.05, t3), "
     "ex(0.1, t3), tails = 1, left = TRUE) - 0.8, 3, 1e4)"},
    {kLifeTablePiecewise, 2, false, {}, {}, {{2, "2.5"}, {3, "6"}, {4, "4"}, {5, "50"}, {6, "1.5"}},
     kPiecewiseGrid, 1, 0.259901962013,
     "pe <- function(h) cl(1 - exp(-h * diff(tp))); lt(50, 75, 2.5, 6, tp, pe(c(0.2, 0.4, 0.3, 0.25)), "
     "pe(c(0.2, 0.4, 0.3, 0.25) * c(0.6, 0.7, 0.8, 0.9)), pe(c(0.05, 0.05, 0.1, 0.1)), pe(c(0.05, 0.1, 0.1, 0.2)))"},
    {kLifeTablePiecewise, 2, false, {}, {}, {{1, "0.9"}, {2, "2.5"}, {3, "6"}, {4, "4"}, {6, "1.5"}},
     kPiecewiseGrid, 5, 309.520103184,
     "ur(function(n) lt(n, 1.5 * n, 2.5, 6, tp, pe(c(0.2, 0.4, 0.3, 0.25)), pe(c(0.12, 0.28, 0.24, 0.225)), "
     "pe(c(0.05, 0.05, 0.1, 0.1)), pe(c(0.05, 0.1, 0.1, 0.2))) - 0.9, 3, 1e4)"},
};
// clang-format on

TEST_F(SurvivalDesigns, LifeTableTestsShowTheWalksPower) {
    ExpectSurvivalShownExact(kLifeTableCases);
}

constexpr const char* kSchoenfeld =
    "Non-Parametric Tests > Log-rank test > Non-Parametric Approach > Proportional Hazards "
    "(Schoenfeld)";
constexpr const char* kFreedman =
    "Non-Parametric Tests > Log-rank test > Non-Parametric Approach > Proportional Hazards "
    "(Freedman)";

// clang-format off
// The events formulas with unequal groups (r = 2, group 2 a share q = 2/3): the survival
// proportions 0.6 and 0.75, 20% drop-outs, 40 and 80 subjects.
//   pw2 <- function(e) pnorm(abs(e) - qnorm(0.975)) + pnorm(-abs(e) - qnorm(0.975))
//   sch <- function(N) { D <- 0.8 * N * (1 - (0.6 / 3 + 2 * 0.75 / 3)); pw2(log(log(0.75) / log(0.6)) * sqrt(D * 2 / 9)) }
//   fre <- function(N) { hr <- log(0.75) / log(0.6); D <- 0.8 * N * (0.4 + 2 * 0.25) / 3
//     pw2((hr - 1) * sqrt(2 * D) / (1 + 2 * hr)) }
const std::vector<std::pair<int, std::string>> kEventsRows = {
    {2, "0.6"}, {3, "0.15"}, {4, "0.2"}, {5, "40"}, {6, "2"}};
const std::vector<std::pair<int, std::string>> kEventsSizeRows = {
    {1, "0.9"}, {2, "0.6"}, {3, "0.15"}, {4, "0.2"}, {6, "2"}};
const std::vector<std::pair<int, std::string>> kHazardRatioRows = {
    {2, "0.6"}, {3, "0.7"}, {4, "0.2"}, {5, "40"}, {6, "2"}};

const SurvivalCase kEventsFormulaCases[] = {
    {kSchoenfeld, 2, false, {}, {}, kEventsRows, {}, 1, 0.306255373644, "sch(120)"},
    {kFreedman, 2, false, {}, {}, kEventsRows, {}, 1, 0.344497641646, "fre(120)"},
    {kSchoenfeld, 2, false, {}, {}, kEventsSizeRows, {}, 5, 199.201022602,
     "uniroot(function(n) sch(3 * n) - 0.9, c(2, 1e5), tol = 1e-13)$root"},
    {kFreedman, 2, false, {}, {}, kEventsSizeRows, {}, 5, 172.892561952,
     "uniroot(function(n) fre(3 * n) - 0.9, c(2, 1e5), tol = 1e-13)$root"},
    // The hazard ratio 0.7 entered (S2 = 0.6^0.7), one-sided in the left tail.
    {kSchoenfeld, 1, true, {0}, {}, kHazardRatioRows, {}, 1, 0.244117218539,
     "pnorm(-log(0.7) * sqrt(0.8 * 120 * (1 - (0.6 / 3 + 2 / 3 * 0.6^0.7)) * 2 / 9) - qnorm(0.95))"},
    {kFreedman, 1, true, {0}, {}, kHazardRatioRows, {}, 1, 0.259715737942,
     "pnorm(0.3 * sqrt(2 * 0.8 * 120 * (0.4 + 2 * (1 - 0.6^0.7)) / 3) / (1 + 2 * 0.7) - qnorm(0.95))"},
    // Events for the hazard ratio 0.7 with r = 0.5.
    {kSchoenfeld, 2, false, {0}, {{0, 1}}, {{1, "0.8"}, {2, "0.7"}, {4, "0.5"}}, {}, 3, 277.634812576,
     "uniroot(function(D) pw2(log(0.7) * sqrt(D * 2 / 9)) - 0.8, c(2, 1e5), tol = 1e-13)$root"},
    {kFreedman, 2, false, {0}, {{0, 1}}, {{1, "0.8"}, {2, "0.7"}, {4, "0.5"}}, {}, 3, 317.878850628,
     "uniroot(function(D) pw2(-0.3 * sqrt(0.5 * D) / 1.35) - 0.8, c(2, 1e5), tol = 1e-13)$root"},
};
// clang-format on

TEST_F(SurvivalDesigns, EventsFormulasOfTheLogRankTest) {
    ExpectSurvivalShownExact(kEventsFormulaCases);
}

constexpr const char* kLachinFoulkes =
    "Non-Parametric Tests > Log-rank test > Parametric Approach > Hazard approach (Lachin - "
    "Foulkes)";
constexpr const char* kGeorgeDesu =
    "Non-Parametric Tests > Log-rank test > Parametric Approach > LOG(Hazard) approach (George - "
    "Desu)";
constexpr const char* kRubenstein =
    "Non-Parametric Tests > Log-rank test > Parametric Approach > LOG(Hazard) approach "
    "(Rubenstein et. al.)";

// clang-format off
// Exponential survival with accrual and loss (Lachin and Foulkes): the hazards entered (the box
// "Medians" cleared), hazard 1 0.4 and ratio 0.6, loss rates 0.1 and 0.2, accrual over 3 with the
// truncated-exponential rate g, the study ending at 6, 50 and 75 subjects.
//   P <- function(l, e, T0, T, g) { h <- l + e
//     if (g == 0) l / h * (1 - (exp(-h * (T - T0)) - exp(-h * T)) / (h * T0))
//     else l / h + l * g * exp(-h * T) * (1 - exp((h - g) * T0)) / ((1 - exp(-g * T0)) * h * (h - g)) }
//   V <- function(l, e, T0, T, g) l^2 / P(l, e, T0, T, g)
//   lr <- function(m, g, n1, n2, l1 = 0.4, hr = 0.6, T0 = 3, T = 6, e1 = 0.1, e2 = 0.2) {
//     l2 <- hr * l1; lb <- (n1 * l1 + n2 * l2) / (n1 + n2)
//     v1 <- V(l1, e1, T0, T, g) / n1; v2 <- V(l2, e2, T0, T, g) / n2
//     v0 <- V(lb, e1, T0, T, g) / n1 + V(lb, e2, T0, T, g) / n2
//     s <- if (m == 4) sqrt(v1 + v2) else sqrt(v1 / l1^2 + v2 / l2^2)
//     b <- c(sqrt(v0), sqrt(v0) / lb, s)[m - 3]; d <- if (m == 4) l2 - l1 else log(hr); z <- qnorm(0.975)
//     pnorm((abs(d) - b * z) / s) + pnorm((-abs(d) - b * z) / s) }
// m: 4 the hazard difference (Lachin - Foulkes), 5 the log hazard ratio with the pooled hazard under
// H0 (George - Desu), 6 with the variance under H1 (Rubenstein).
const std::vector<std::pair<int, std::string>> kExponentialRows = {
    {2, "0.4"}, {3, "0.6"}, {4, "3"}, {5, "0.7"}, {6, "6"}, {7, "0.1"}, {8, "2"}, {9, "50"}, {10, "1.5"}};
const std::vector<std::pair<int, std::string>> kExponentialSizeRows = {
    {1, "0.8"}, {2, "0.4"}, {3, "0.6"}, {4, "3"}, {5, "-0.5"}, {6, "6"}, {7, "0.1"}, {8, "2"}, {10, "1.5"}};

const SurvivalCase kExponentialCases[] = {
    {kLachinFoulkes, 2, false, {1}, {}, kExponentialRows, {}, 1, 0.602317999404, "lr(4, 0.7, 50, 75)"},
    {kGeorgeDesu, 2, false, {1}, {}, kExponentialRows, {}, 1, 0.585131079108, "lr(5, 0.7, 50, 75)"},
    {kRubenstein, 2, false, {1}, {}, kExponentialRows, {}, 1, 0.584896336931, "lr(6, 0.7, 50, 75)"},
    {kLachinFoulkes, 2, false, {1}, {}, kExponentialSizeRows, {}, 9, 87.197417502,
     "uniroot(function(n) lr(4, -0.5, n, 1.5 * n) - 0.8, c(3, 1e5), tol = 1e-13)$root"},
    {kGeorgeDesu, 2, false, {1}, {}, kExponentialSizeRows, {}, 9, 88.1470310393,
     "uniroot(function(n) lr(5, -0.5, n, 1.5 * n) - 0.8, c(3, 1e5), tol = 1e-13)$root"},
    {kRubenstein, 2, false, {1}, {}, kExponentialSizeRows, {}, 9, 87.9399186246,
     "uniroot(function(n) lr(6, -0.5, n, 1.5 * n) - 0.8, c(3, 1e5), tol = 1e-13)$root"},
    // Events for the hazard ratio 0.6 with r = 1.5: group 1 expects D / (1 + 1.5 * 0.6) of them.
    {kLachinFoulkes, 2, false, {1}, {{0, 1}}, {{1, "0.9"}, {2, "0.6"}, {4, "1.5"}}, {}, 3, 174.685847686,
     "ev <- function(D) { d1 <- D / 1.9; s <- sqrt(1 / d1 + 0.36 / (D - d1)); "
     "pnorm((0.4 - qnorm(0.975) * s) / s) + pnorm((-0.4 - qnorm(0.975) * s) / s) }; "
     "uniroot(function(D) ev(D) - 0.9, c(3, 1e5), tol = 1e-13)$root"},
    {kGeorgeDesu, 2, false, {1}, {{0, 1}}, {{1, "0.9"}, {2, "0.6"}, {4, "1.5"}}, {}, 3, 161.515948525,
     "ev <- function(D) { d1 <- D / 1.9; e <- -log(0.6) / sqrt(1 / d1 + 1 / (D - d1)); "
     "pnorm(e - qnorm(0.975)) + pnorm(-e - qnorm(0.975)) }; uniroot(function(D) ev(D) - 0.9, c(3, 1e5), tol = 1e-13)$root"},
};
// clang-format on

TEST_F(SurvivalDesigns, LogRankTestsUnderExponentialSurvival) {
    ExpectSurvivalShownExact(kExponentialCases);
}

constexpr const char* kNonInferiority = "Non-Parametric Tests > Non-inferiority Log-rank test";

// clang-format off
// The log-rank score for the margin M of group 2 (a share q = r / (1 + r) of those at risk): null
// spread c = (1 - q) + q M of an event, at equal hazards the mean q (1 - q) (1 - M) / c and the
// variance q (1 - q); the events of a sample at hazard 0.3 accrued over 1.5 and followed to 4.
//   ni <- function(M, D, r, a) { q <- r / (1 + r)
//     pnorm(((M - 1) * sqrt(D * q * (1 - q)) - sqrt(M) * qnorm(1 - a)) / ((1 - q) + q * M)) }
//   ev <- function(N) N * (1 - exp(-0.3 * 2.5) * (1 - exp(-0.3 * 1.50001)) / (0.3 * 1.50001))
const SurvivalCase kNonInferiorityCases[] = {
    {kNonInferiority, 1, false, {}, {},
     {{0, "0.025"}, {2, "0.3"}, {3, "1.3"}, {4, "1.5"}, {5, "4"}, {6, "50"}, {7, "2.5"}}, {}, 1,
     0.248842351873, "ni(1.3, ev(175), 2.5, 0.025)"},
    {kNonInferiority, 1, false, {}, {},
     {{0, "0.025"}, {1, "0.8"}, {2, "0.3"}, {3, "1.3"}, {4, "1.5"}, {5, "4"}, {7, "2.5"}}, {}, 6,
     266.262312984, "uniroot(function(n) ni(1.3, ev(3.5 * n), 2.5, 0.025) - 0.8, c(3, 1e5), tol = 1e-13)$root"},
    {kNonInferiority, 1, false, {}, {{0, 1}}, {{1, "0.9"}, {2, "1.4"}, {4, "2"}}, {}, 3, 358.353067089,
     "uniroot(function(D) ni(1.4, D, 2, 0.05) - 0.9, c(3, 1e5), tol = 1e-13)$root"},
    {kNonInferiority, 1, false, {}, {{0, 1}}, {{1, "0.9"}, {2, "1.4"}, {4, "0.5"}}, {}, 3, 324.865365974,
     "uniroot(function(D) ni(1.4, D, 0.5, 0.05) - 0.9, c(3, 1e5), tol = 1e-13)$root"},
};
// clang-format on

TEST_F(SurvivalDesigns, NonInferiorityLogRankTest) {
    ExpectSurvivalShownExact(kNonInferiorityCases);
}

constexpr const char* kStratifiedNonParametric =
    "Non-Parametric Tests > Stratified Log-rank test > Non-Parametric Approach";
constexpr const char* kStratifiedLachinFoulkes =
    "Non-Parametric Tests > Stratified Log-rank test > Parametric Approach > Hazard approach "
    "(Lachin - Foulkes)";
constexpr const char* kStratifiedGeorgeDesu =
    "Non-Parametric Tests > Stratified Log-rank test > Parametric Approach > LOG(Hazard) approach "
    "(George - Desu)";
constexpr const char* kStratifiedRubenstein =
    "Non-Parametric Tests > Stratified Log-rank test > Parametric Approach > LOG(Hazard) approach "
    "(Rubenstein et. al.)";

// clang-format off
// Three unlike strata (shares 0.2, 0.3, 0.5; allocation ratios 1, 2, 0.5), combined with the
// weights 1 / (v0 / w + 1e-5) of their variances per unit of the total N.
//   pws <- function(d, b, s) { z <- qnorm(0.975); pnorm((abs(d) - b * z) / s) + pnorm((-abs(d) - b * z) / s) }
//   sn <- function(N, w = c(0.2, 0.3, 0.5), r = c(1, 2, 0.5), S1 = c(0.3, 0.6, 0.8)) { p1 <- 1 / (r + 1)
//     u <- 1 / (1 / (p1 * (1 - p1) * (1 - p1 * S1 - (1 - p1) * S1^0.6)) / w + 1e-5)
//     pws(log(0.6) * sum(u), sqrt(sum(u) / N), sqrt(sum(u) / N)) }
// The parametric approaches: per stratum hazard 1 x, accrual rate g (0 uniform), losses e1, e2,
// accrual over 1.5, the study ending at 4 (V as for the unstratified test above).
//   sp <- function(m, N, w = c(0.2, 0.3, 0.5), r = c(1, 2, 0.5), x = c(0.3, 0.5, 0.8), g = c(0, 0.5, -1),
//                  e1 = c(0.1, 0.05, 0), e2 = c(0.2, 0.05, 0)) {
//     p1 <- 1 / (r + 1); p2 <- 1 - p1; l1 <- x; l2 <- 0.6 * x; lb <- p1 * l1 + p2 * l2
//     f <- function(l, e) mapply(V, l, e, 1.5, 4, g); d <- if (m == 4) l2 - l1 else log(0.6)
//     v1 <- if (m == 4) f(l1, e1) / p1 + f(l2, e2) / p2 else f(l1, e1) / (p1 * l1^2) + f(l2, e2) / (p2 * l2^2)
//     v0 <- if (m == 4) f(lb, e1) / p1 + f(lb, e2) / p2 else if (m == 5) (f(lb, e1) / p1 + f(lb, e2) / p2) / lb^2 else v1
//     u <- 1 / (v0 / w + 1e-5); W <- sum(u)
//     pws(sum(d * u) / W, sqrt(1 / W / N), sqrt(sum((v1 / w + 1e-5) * u^2) / W^2 / N)) }
// Share, allocation ratio, survival proportion 1.
const menuwalk::CellTexts kStrataSurvival = {
    {"0.2", "1", "0.3"}, {"0.3", "2", "0.6"}, {"0.5", "0.5", "0.8"}};
// Share, allocation ratio, hazard 1, accrual rate, loss 1, loss ratio.
const menuwalk::CellTexts kStrataHazards = {
    {"0.2", "1", "0.3", "0", "0.1", "2"}, {"0.3", "2", "0.5", "0.5", "0.05", "1"},
    {"0.5", "0.5", "0.8", "-1", "0", "1"}};
const std::vector<std::pair<int, std::string>> kStrataRows = {
    {2, "0.6"}, {3, "1.5"}, {4, "4"}, {5, "3"}, {6, "200"}};
const std::vector<std::pair<int, std::string>> kStrataSizeRows = {
    {1, "0.8"}, {2, "0.6"}, {3, "1.5"}, {4, "4"}, {5, "3"}};

const SurvivalCase kStratifiedCases[] = {
    {kStratifiedNonParametric, 2, false, {}, {}, {{2, "0.6"}, {3, "3"}, {4, "200"}}, kStrataSurvival, 1,
     0.483035855159, "sn(200)"},
    {kStratifiedNonParametric, 2, false, {}, {}, {{1, "0.9"}, {2, "0.6"}, {3, "3"}}, kStrataSurvival, 4,
     571.673163052, "uniroot(function(N) sn(N) - 0.9, c(3, 1e5), tol = 1e-13)$root"},
    {kStratifiedLachinFoulkes, 2, false, {1}, {}, kStrataRows, kStrataHazards, 1, 0.7339495163, "sp(4, 200)"},
    {kStratifiedGeorgeDesu, 2, false, {1}, {}, kStrataRows, kStrataHazards, 1, 0.82579573613, "sp(5, 200)"},
    {kStratifiedRubenstein, 2, false, {1}, {}, kStrataRows, kStrataHazards, 1, 0.815971786295, "sp(6, 200)"},
    {kStratifiedLachinFoulkes, 2, false, {1}, {}, kStrataSizeRows, kStrataHazards, 6, 235.908722262,
     "uniroot(function(N) sp(4, N) - 0.8, c(3, 1e5), tol = 1e-13)$root"},
    {kStratifiedGeorgeDesu, 2, false, {1}, {}, kStrataSizeRows, kStrataHazards, 6, 186.769706795,
     "uniroot(function(N) sp(5, N) - 0.8, c(3, 1e5), tol = 1e-13)$root"},
    {kStratifiedRubenstein, 2, false, {1}, {}, kStrataSizeRows, kStrataHazards, 6, 191.902164255,
     "uniroot(function(N) sp(6, N) - 0.8, c(3, 1e5), tol = 1e-13)$root"},
};
// clang-format on

TEST_F(SurvivalDesigns, StratifiedLogRankTests) {
    ExpectSurvivalShownExact(kStratifiedCases);
}

constexpr const char* kCoxContinuous =
    "Non-Parametric Tests > Cox Regression > Continuous covariate";
constexpr const char* kCoxBinary = "Non-Parametric Tests > Cox Regression > Binary covariate";

// clang-format off
// The normal test of the coefficient: its standard error 1 / sqrt(D var(X1) (1 - R^2)). In
// h(t | x) = h0(t) exp(beta x) the group with X1 = 1 (a share 0.3) has HR times the hazard of the
// other: S1 = S2^HR and Median 1 = Median 2 / HR.
//   cz <- function(e) pnorm(abs(e) - qnorm(0.975)) + pnorm(-abs(e) - qnorm(0.975))
//   pc <- function(P) cz(0.4 * sqrt(120 * P * 0.21 * 0.96))
//   ep <- function(M) { l <- log(2) / M; 1 - exp(-3 * l) * (1 - exp(-1.00001 * l)) / (1.00001 * l) }
//   pm <- function(n, M1, M2) cz(log(1.5) * sqrt(n * (0.3 * ep(M1) + 0.7 * ep(M2)) * 0.21 * 0.96))
const std::vector<std::pair<int, std::string>> kCoxProportionRows = {
    {2, "0.4"}, {3, "0.3"}, {4, "0.2"}, {5, "0.35"}, {6, "120"}};
const std::vector<std::pair<int, std::string>> kCoxMedianRows = {
    {1, "0.8"}, {2, "1.5"}, {3, "0.3"}, {4, "0.2"}, {5, "1"}, {6, "4"}, {7, "2"}};

const SurvivalCase kCoxCases[] = {
    {kCoxContinuous, 2, false, {}, {}, {{2, "0.4"}, {3, "1.2"}, {4, "0.3"}, {5, "0.4"}, {6, "150"}}, {}, 1,
     0.943725918085, "cz(0.4 * sqrt(150 * 0.4) * 1.2 * sqrt(1 - 0.09))"},
    // The event proportion of one group ("Medians" cleared), or of the whole sample.
    {kCoxBinary, 2, false, {1}, {{1, 0}}, kCoxProportionRows, {}, 1, 0.180688710558,
     "pc(0.3 * 0.35 + 0.7 * (1 - 0.65^exp(-0.4)))"},
    {kCoxBinary, 2, false, {1}, {{1, 1}}, kCoxProportionRows, {}, 1, 0.231687492276,
     "pc(0.3 * (1 - 0.65^exp(0.4)) + 0.7 * 0.35)"},
    {kCoxBinary, 2, false, {1}, {{1, 2}}, kCoxProportionRows, {}, 1, 0.213900856730, "pc(0.35)"},
    // Exponential medians with uniform accrual over 1, the study ending at 4; the hazard ratio 1.5.
    {kCoxBinary, 2, false, {}, {{0, 1}, {1, 0}}, kCoxMedianRows, {}, 8, 396.108107954,
     "uniroot(function(n) pm(n, 2, 3) - 0.8, c(3, 1e5), tol = 1e-13)$root"},
    {kCoxBinary, 2, false, {}, {{0, 1}, {1, 1}}, kCoxMedianRows, {}, 8, 319.301702287,
     "uniroot(function(n) pm(n, 2 / 1.5, 2) - 0.8, c(3, 1e5), tol = 1e-13)$root"},
    {kCoxBinary, 1, false, {0}, {{0, 1}}, {{1, "0.9"}, {2, "1.5"}, {3, "0.3"}, {4, "0.2"}}, {}, 5, 258.387449389,
     "((qnorm(0.95) + qnorm(0.9)) / log(1.5))^2 / (0.21 * (1 - 0.04))"},
};
// clang-format on

TEST_F(SurvivalDesigns, CoxRegressionWithOneCovariate) {
    ExpectSurvivalShownExact(kCoxCases);
}

}  // namespace
