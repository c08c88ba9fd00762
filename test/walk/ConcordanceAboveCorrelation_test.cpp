// Lin's concordance coefficient is the correlation times a bias factor of at most 1: no data have
// a concordance above their correlation. A Calculation whose rows give one says so and computes
// nothing (the power there would be the floor of a location shift with no value); a row solved
// keeps to the concordances the correlations allow; a Table or Graph whose range passes beyond
// them shows those points without a value and computes the others. Each analysis is opened
// afresh from its menu item and driven as a user drives it.
//
// The references are R, with Lin's (1989) variance of Fisher's z of the concordance rc (rho the
// correlation, u the squared location shift over the scale, the shift derived from
// Cb = rc / rho = 2 / (v + 1/v + u)):
//   zvar <- function(rho, rc, u) (1-rho^2)*rc^2/((1-rc^2)*rho^2) +
//       2*rc^3*(1-rc)*u/(rho*(1-rc^2)^2) - rc^4*u^2/(2*rho^2*(1-rc^2)^2)
//   ushift <- function(rc, rho, v) max(1e-5, 2/(rc/rho) - v - 1/v)
//   power, two-sided at level a, n = 30, H1 concordance 0.5, scale shifts 0.9 and 1,
//   correlations 0.3 and 0.5: d = atanh(0.5) - atanh(rc0), b = sqrt(zvar(0.3, rc0, u0)/28),
//   s = sqrt(zvar(0.5, 0.5, u1)/28), pnorm((d - qnorm(1-a/2) b)/s) + pnorm((-d - ...)/s).

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "model/DIMGLOB.h"
#include "support/MenuWalk.h"

namespace {

constexpr const char* kLin =
    "Non-Parametric Tests > Reliability test > Lin's Concordance Coefficient";

using Typed = std::vector<std::pair<int, std::string>>;

class ConcordanceAboveCorrelation : public MenuWalk {
  protected:
    void OpenCalculation() {
        const menuwalk::Outcome out = Open(ItemAt(kLin), menuwalk::kCalculation);
        ASSERT_TRUE(out.messages.empty()) << Joined(out.messages);
        boxes.Clear();
    }
    std::string Solve(int row) {
        boxes.Clear();
        return ComputeText(row);
    }
};

// The rows: level, power, H0 and H1 concordance (0.3, 0.5), H0 and H1 scale shift, H0 and H1
// correlation (0.3, 0.5), sample size 30.
TEST_F(ConcordanceAboveCorrelation, ACalculationRefusesIt) {
    struct Case {
        Typed rows;
        int open;
        const char* message;
    };
    const Case cases[] = {
        {{{0, "0.01"}, {2, "0.55"}},
         1,
         "H0: Concordance Coefficient Has To Be Less Than or Equal to 0.3: A Concordance "
         "Coefficient Never Exceeds Its Correlation Coefficient."},
        {{{2, "0.55"}}, 8, nullptr},
        {{{3, "0.6"}},
         1,
         "H1: Concordance Coefficient Has To Be Less Than or Equal to 0.5: A Concordance "
         "Coefficient Never Exceeds Its Correlation Coefficient."},
        {{{6, "0.2"}}, 1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rows.front().second + " open " + std::to_string(c.open));
        OpenCalculation();
        TypeRows(c.rows);
        EXPECT_EQ(Solve(c.open), "-");
        if (c.message)
            EXPECT_EQ(Joined(Prompts()), c.message);
        else
            EXPECT_NE(Joined(Prompts()).find("Never Exceeds Its Correlation"), std::string::npos)
                << Joined(Prompts());
    }
    // On the bound itself (no bias) the power is computed: R 0.24536261.
    OpenCalculation();
    EXPECT_EQ(Solve(1), "0.24536");
}

// The H0 concordance solved at level 0.01, power 0.8 from any value held, 0.55 (above the H0
// correlation) included: R uniroot 0.1464833.
TEST_F(ConcordanceAboveCorrelation, ASolvedConcordanceKeepsBelowItsCorrelation) {
    for (const char* held : {"0.55", "0.35", "0.25", "0.1"}) {
        SCOPED_TRACE(held);
        OpenCalculation();
        TypeRows({{0, "0.01"}, {1, "0.8"}, {2, held}});
        EXPECT_EQ(Solve(2), "0.14648");
        EXPECT_TRUE(Prompts().empty()) << Joined(Prompts());
    }
}

// The default Table and Graph (the power over the H0 concordance 0.2 to 0.4, the level's
// curves) compute: the points up to the H0 correlation 0.3 have their power (R at 0.05:
// 0.69505816 at 0.2, 0.24536261 at 0.3; at 0.1: 0.44016696 at 0.28), those above it none.
TEST_F(ConcordanceAboveCorrelation, ATableShowsNoValueBeyondTheCorrelation) {
    for (const int kind : {menuwalk::kTable, menuwalk::kGraph}) {
        SCOPED_TRACE(kind);
        const menuwalk::Outcome out = Open(ItemAt(kLin), kind);
        ASSERT_TRUE(out.computed) << Joined(out.messages);
        const DimGlob& g = DIMGLOB;
        ASSERT_EQ(g.RandBuf.size(), 12u);
        ASSERT_EQ(g.ZValues.size(), 4u);
        EXPECT_NEAR(g.ZValues[2], 0.05, 1e-12);
        EXPECT_NEAR(g.ZValues[3], 0.1, 1e-12);
        for (int k = 1; k <= 11; ++k) {
            SCOPED_TRACE(g.RandBuf[k]);
            for (int c = 1; c <= 3; ++c) {
                if (g.RandBuf[k] <= 0.3 + 1e-9)
                    EXPECT_LT(g.RandBuf2(k, c), 1) << c;
                else
                    EXPECT_GE(g.RandBuf2(k, c), 99999) << c;
            }
        }
        EXPECT_NEAR(g.RandBuf2(1, 2), 0.69505816, 5e-7);
        EXPECT_NEAR(g.RandBuf2(6, 2), 0.24536261, 5e-7);
        EXPECT_NEAR(g.RandBuf2(5, 3), 0.44016696, 5e-7);
    }
}

}  // namespace
