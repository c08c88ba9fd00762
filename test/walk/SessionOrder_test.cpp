// Analyses computed in one session after others: each must compute the values its own file
// computes in a program started afresh, to the bit, and where its rows show what they show in a
// program started afresh, the values it computes there. What a computation leaves behind (a
// cache, a module's state, a value kept for a window number, a data table of another analysis)
// must not reach another analysis: the file holds the analysis's whole setting, so a value the
// session computed differently was computed from something the setting does not hold.
//
// The walk opens every item from its menu, in every window kind it offers, each in a window of its
// own that is closed after it, so that every analysis has window number 1 and follows every
// analysis before it in the session. It runs in menu order (each kind of an item after the kinds
// before it: Calculation, Table, Graph, Monte Carlo Simulation) and in the reverse order, so that
// of every two analyses each comes once after the other within one test program, however the
// tests are split into processes.

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <boost/math/distributions/normal.hpp>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "platform/Runtime.h"
#include "support/AnalysisFiles.h"
#include "support/MenuWalk.h"
#include "ui/AnalysisWindow.h"

namespace {

using menuwalk::Item;
using menuwalk::KindName;

// A value with every bit of it ("3fe999999999999a 0.80000000000000004").
std::string Bits(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%016llx %.17g",
                  static_cast<unsigned long long>(std::bit_cast<uint64_t>(v)), v);
    return text;
}

class SessionOrder : public AnalysisFileTest {
  protected:
    // The values the analysis on screen computed, to the bit: the rows of a Calculation, Table or
    // Graph as the working copy holds them and, for a Table or Graph, every point of its series
    // (as ComputedValues lists the texts of the record); the counts of a Monte Carlo run (whose
    // rows the run reads from their boxes).
    static std::vector<std::string> ExactValues(int kind) {
        std::vector<std::string> v;
        const DimGlob& g = DIMGLOB;
        if (kind == menuwalk::kMonteCarlo) {
            const auto counts = [&v](const char* what, const std::vector<double>& list) {
                for (const double c : list) v.push_back(what + (" " + Bits(c)));
            };
            counts("rejected under H0", g.SimRejectH0);
            counts("rejected under H1", g.SimRejectH1);
            counts("stopped under H0", g.SimStopH0);
            counts("accepted under H1", g.SimAcceptH1);
            return v;
        }
        for (int i = 0; i <= g.LastParPos; ++i)
            v.push_back("row " + std::to_string(g.ParId[i]) + " " + Bits(g.ParValue[i]));
        if (kind == menuwalk::kTable || kind == menuwalk::kGraph) {
            const DIMCALC::Series s = DIMCALC::KeepSeries();
            for (int k = 1; k <= s.Y.Rows() && k < static_cast<int>(s.X.size()); ++k)
                for (int c = 1; c <= s.Y.Cols(); ++c)
                    v.push_back("x " + Bits(s.X[k]) + ": " + Bits(s.Y(k, c)));
        }
        return v;
    }

    // The rows' texts of a saved analysis, but the open row's of a Calculation: what the user sees
    // it computed from.
    static std::vector<std::string> Setting(int kind, const Saved& saved) {
        const AnalysisRec r = Decoded(saved.bytes);
        std::vector<std::string> rows;
        for (int i = 0; i <= r.LastParPos; ++i)
            if (kind != menuwalk::kCalculation || i != r.CalcParPos)
                rows.push_back(std::to_string(r.ParId[i]) + " " + r.ParText[i]);
        return rows;
    }

    // Every analysis window closed, as a user closes them (their analyses were saved).
    void CloseWindows() {
        platform::ScopedMsgBoxRecorder answers;
        AnswerNoToSaveQuestions(answers);
        while (AnalysisWindow* w = AnalysisWindowOf(DIMGLOB.CurWin)) w->UserClose();
    }

    // An analysis computed, saved as `name`, with its exact values.
    struct Computed {
        std::string name;
        Saved saved;
        std::vector<std::string> exact;
    };
    Computed Keep(int kind, const std::string& name) {
        Saved saved = SaveComputed(name);
        return {name, std::move(saved), ExactValues(kind)};
    }
    // Its file opened in a program started afresh computes the same, to the bit.
    void ExpectFileComputesTheSameAfresh(int kind, const Computed& c) {
        Restart();
        ExpectOpenedAsSaved(kind, c.saved, c.name);
        EXPECT_EQ(ExactValues(kind), c.exact);
    }
};

// The sign test and the Wilcoxon signed-rank test share the probability of a positive observation
// (and, in a run, the distribution chosen to give it): each is computed after the other in every
// window kind, the other's window closed before it (its number taken again), left open, or the
// program started afresh in between.
TEST_F(SessionOrder, SignAndSignedRankTestsComputeAfterEachOtherAsAfresh) {
    const Item* tests[] = {&ItemAt("Non-Parametric Tests > Sign test"),
                           &ItemAt("Non-Parametric Tests > Wilcoxon Signed-rank test")};
    enum class Between { Closed, Open, Restarted };
    menuwalk::Options inSession;
    inSession.afresh = false;
    int sameSetting = 0;
    for (int t = 0; t < 2; ++t) {
        const Item& item = *tests[t];
        const Item& other = *tests[1 - t];
        for (const int kind : {menuwalk::kCalculation, menuwalk::kTable, menuwalk::kGraph}) {
            ASSERT_TRUE(Open(item, kind).computed) << item.path;
            const Computed afresh = Keep(kind, "afresh.dim");
            for (const int before : other.kinds)
                for (const Between between : {Between::Closed, Between::Open, Between::Restarted}) {
                    SCOPED_TRACE(item.path + " [" + KindName(kind) + "] after " + other.path +
                                 " [" + KindName(before) + "], its window " +
                                 (between == Between::Closed ? "closed"
                                  : between == Between::Open ? "left open"
                                                             : "and a restart"));
                    ASSERT_TRUE(Open(other, before).computed);
                    if (between == Between::Closed) CloseWindows();
                    if (between == Between::Restarted) Restart();
                    ASSERT_TRUE(Open(item, kind, inSession).computed);
                    const Computed after = Keep(kind, "after.dim");
                    // Rows that show what they show afresh give the values they give afresh.
                    if (Setting(kind, after.saved) == Setting(kind, afresh.saved)) {
                        ++sameSetting;
                        EXPECT_EQ(after.exact, afresh.exact);
                    }
                    ExpectFileComputesTheSameAfresh(kind, after);
                }
        }
    }
    // Most orders leave the rows as they start (a run's distribution gives the probability the
    // other test's row shows).
    EXPECT_GE(sameSetting, 50);
}

// A Cochran-Armitage Calculation after the test's Monte Carlo run, whose window was closed: its
// rows show the design the run's grid gave, but the analysis claims no grid, so the power has no
// continuity term (a grid the working copy still holds is the run's, not this analysis's, and its
// file does not keep it).
TEST_F(SessionOrder, TrendCalculationAfterARunTakesNoContinuityFromTheRunsGrid) {
    const Item& trend = ItemAt("Parametric Tests > Cochran-Armitage Trend test");
    ASSERT_TRUE(Open(trend, menuwalk::kMonteCarlo).computed);
    CloseWindows();
    menuwalk::Options inSession;
    inSession.afresh = false;
    ASSERT_TRUE(Open(trend, menuwalk::kCalculation, inSession).computed);
    ASSERT_EQ(DIMGLOB.CalcParPos, 1);
    // The normal approximation without a continuity term, two-sided at the row's level.
    const auto row = [](int r) { return platform::Val(window().txtParValue[r].Text()); };
    const double d = row(2), pbar = row(3), s0 = row(4), s1 = row(5), n = row(7);
    const boost::math::normal z;
    const double c = boost::math::quantile(z, 1 - row(0) / 2);
    const double b = std::sqrt(pbar * (1 - pbar) * s0 / n), s = std::sqrt(s1 / n);
    const double power =
        boost::math::cdf(z, (d - c * b) / s) + boost::math::cdf(z, (-d - c * b) / s);
    EXPECT_NEAR(DIMGLOB.ParValue[1], power, 1e-8);
    ExpectFileComputesTheSameAfresh(menuwalk::kCalculation,
                                    Keep(menuwalk::kCalculation, "trend.dim"));
}

// The orders of the walk's session: menu order, its reverse, and menu order where every other
// analysis takes other data (the grids and distribution choices a second analysis of the item
// might have), so that an analysis follows another of its own item with other data.
enum class Order { Menu, Reversed, OtherDataBetween };

class SessionOrderWalk : public SessionOrder, public ::testing::WithParamInterface<Order> {};

TEST_P(SessionOrderWalk, EveryAnalysisComputedAfterTheOthersIsWhatItsFileComputesAfresh) {
    const Order order = GetParam();
    std::vector<std::pair<const Item*, int>> session;
    for (size_t i = 0; i < Items().size(); i += static_cast<size_t>(menuwalk::Stride()))
        for (const int kind : Items()[i].kinds) session.emplace_back(&Items()[i], kind);
    if (order == Order::Reversed) std::reverse(session.begin(), session.end());

    menuwalk::Options inSession;
    inSession.afresh = false;
    menuwalk::Options otherData = inSession;
    otherData.otherData = true;
    struct InSession {
        const Item* item;
        int kind;
        Computed computed;
    };
    std::vector<InSession> computed;
    Restart();
    for (size_t n = 0; n < session.size(); ++n) {
        const auto& [item, kind] = session[n];
        SCOPED_TRACE(item->path + " [" + KindName(kind) + "], in the session");
        const bool other = order == Order::OtherDataBetween && n % 2 == 1;
        // An analysis whose rows carry values the one before left, beyond what its Table's
        // proposed range allows, is refused with a message: it computed nothing.
        if (Open(*item, kind, other ? otherData : inSession).computed)
            computed.push_back(
                {item, kind, Keep(kind, "file" + std::to_string(computed.size()) + ".dim")});
        CloseWindows();
        ASSERT_EQ(OpenWindowCount(), 0);
    }

    int failed = 0;
    const ::testing::TestResult& result =
        *::testing::UnitTest::GetInstance()->current_test_info()->result();
    for (const InSession& c : computed) {
        const int failuresBefore = result.total_part_count();
        SCOPED_TRACE(c.item->path + " [" + KindName(c.kind) +
                     "], computed in the session, its file opened afresh");
        ExpectFileComputesTheSameAfresh(c.kind, c.computed);
        // A fault common to many analyses is told by the first few.
        if (result.total_part_count() > failuresBefore && ++failed == 20) return;
    }
    EXPECT_GE(computed.size(), session.size() - session.size() / 20);
}

INSTANTIATE_TEST_SUITE_P(Orders, SessionOrderWalk,
                         ::testing::Values(Order::Menu, Order::Reversed, Order::OtherDataBetween),
                         [](const ::testing::TestParamInfo<Order>& info) {
                             return info.param == Order::Menu       ? "MenuOrder"
                                    : info.param == Order::Reversed ? "Reversed"
                                                                    : "OtherDataBetween";
                         });

}  // namespace
