// A sweep of every text the analyses of the menus show, for a developer who changes how a value is
// searched and must show that no digit moved: each item opened as a user opens it in every window
// kind it offers (as the menu walk does), in a Calculation window every row solved in turn (a
// click on its label, in the window as it opened), and in a Table window every row the panel
// offers to calculate chosen in turn (the x and curve rows as the choice leaves them). The texts go
// to the file named by QUANTOREL_SHOWN_TEXT_DUMP, one line each, "<item> [<kind>] <step> | <what> |
// <text>"; the files of two builds are compared with diff. Without the variable the test is
// skipped. The group-sequential items are swept again with other choices of their options panel
// and boundaries dialog (GroupSequentialVariants). In Release the sweep writes some 190,000 lines
// in 10 to 15 minutes, most of it the Tables of the log-rank design with its analyses at fixed
// times:
//   QUANTOREL_SHOWN_TEXT_DUMP=/tmp/after.txt build/test/test_walk --gtest_filter=ShownTextDump.*
// QUANTOREL_SHOWN_TEXT_ONLY=<text> sweeps only the items whose menu path holds the text. Windows
// that take over a second, and Tables that take over half a second, are named on standard output
// with their time, for finding the slow paths.
//
// What a line holds:
//   msg    the prompt of a message box shown
//   y      the row chosen to calculate in a Table, its x row and range
//   modal  the name of a modal form shown (the boundaries dialog, a grid: confirmed as they stand)
//   row    "<label> = <value text>" of a Calculation row
//   out    a line of the window's output text (Calculation, Table, Monte Carlo), tabs as " | ";
//          a message's line breaks as " / "
//   value  a Table's x and its cells at nine significant digits, beyond the decimals shown
//   point  a Graph point: x, then the y of each curve, at six significant digits (what a graph
//          can show), and the axis texts the drawing wrote back
// A Monte Carlo run is the walk's short run (its studies and seed), so every run is the same.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "output/DIMPRINTCOPY_Copy.h"
#include "support/MenuWalk.h"
#include "ui/frmGraph.h"
#include "ui/frmShowPar.h"
#include "ui/frmTable.h"

namespace {

using menuwalk::Item;
using menuwalk::KindName;

std::string Sig(double v, int digits) {
    char buf[40];
    std::snprintf(buf, sizeof buf, "%.*g", digits, v);
    return buf;
}

// A choice a group-sequential item's options panel offers beyond its defaults, and the boundary
// family chosen in the boundaries dialog: the searches of a design meet the integrations of its
// interim analyses, two one-sided tests and the log-rank design with its analyses at fixed times
// only there. Every control index -1: as the panel opens.
struct Variant {
    int interim = -1, tails = -1, check = -1, family = -1;
    std::string Name() const {
        std::string s;
        if (interim >= 0) s += " interim " + std::to_string(interim);
        if (tails >= 0) s += " tails " + std::to_string(tails);
        if (check >= 0) s += " check " + std::to_string(check);
        if (family >= 0) s += " family " + std::to_string(family);
        return s;
    }
};

// Two and four interim analyses; each sidedness; each check box the panel shows (the fixed
// analysis times of the log-rank design, accrual, ...) switched; the families Pocock, O'Brien and
// Fleming, Wang and Tsiatis, Haybittle and Peto, Lan-DeMets (O'Brien-Fleming), user defined (its
// levels as the grid shows them) and the power family (the boundaries dialog's entries 0, 1, 2, 3,
// 5, 8, 9).
std::vector<Variant> GroupSequentialVariants() {
    std::vector<Variant> variants;
    for (const int interim : {2, 4})
        for (const int tails : {-1, 1, 2})
            for (const int check : {-1, 0, 1, 2, 3, 4, 5})
                for (const int family : {0, 1, 2, 3, 5, 8, 9})
                    variants.push_back({interim, tails, check, family});
    return variants;
}

class ShownTextDump : public MenuWalk {
  protected:
    std::ofstream file_;
    int lines_ = 0;
    Variant variant_;

    void Write(const std::string& where, const std::string& what, const std::string& text) {
        std::string line = where + " | " + what + " | ";
        for (const char ch : text)
            line += ch == '\t'   ? std::string(" | ")
                    : ch == '\n' ? std::string(" / ")
                                 : std::string(1, ch);
        file_ << line << '\n';
        ++lines_;
    }
    // A multi-line text as one line each, numbered, blank lines left out.
    void WriteLines(const std::string& where, const std::string& what, const std::string& text) {
        size_t start = 0;
        int n = 0;
        while (start <= text.size()) {
            size_t end = text.find('\n', start);
            if (end == std::string::npos) end = text.size();
            std::string line = text.substr(start, end - start);
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.find_first_not_of(' ') != std::string::npos)
                Write(where, what + " " + std::to_string(n++), line);
            start = end + 1;
        }
    }
    void WriteMessages(const std::string& where, const std::vector<std::string>& prompts) {
        for (const std::string& p : prompts) Write(where, "msg", p);
    }

    void WriteCalculation(const std::string& where) {
        if (!frmCalc::Current()) return;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            Write(where, "row " + std::to_string(r), Label(r) + " = " + Shown(r));
        WriteOutput(where, DIMPRINTCOPY::OutputKind::Calculation);
    }
    void WriteOutput(const std::string& where, DIMPRINTCOPY::OutputKind kind) {
        const DIMPRINTCOPY::OutputSource& source = DIMPRINTCOPY::Source(kind);
        if (source.Text) WriteLines(where, "out", source.Text());
    }
    // The series' points, each value at `digits` significant digits.
    void WritePoints(const std::string& where, const std::string& what, const DIMCALC::Series& s,
                     int digits) {
        for (int i = 0; i < static_cast<int>(s.X.size()); ++i) {
            std::string text = Sig(s.X[i], digits) + ":";
            for (int j = 0; j <= s.Y.Cols() && i <= s.Y.Rows(); ++j)
                text += " " + Sig(s.Y(i, j), digits);
            Write(where, what + " " + std::to_string(i), text);
        }
    }
    // A Table's cells beyond the decimals it shows, nine significant digits (a single exactly):
    // where a search moved a cell by less than the Table shows, only these lines differ.
    void WriteTable(const std::string& where) {
        WriteOutput(where, DIMPRINTCOPY::OutputKind::Table);
        const frmTable* w = frmTable::Current();
        if (w && w->Series && DIMGLOB.ResultValid) WritePoints(where, "value", *w->Series, 9);
    }
    void WriteGraph(const std::string& where) {
        const frmGraph* w = frmGraph::Current();
        if (!w || !w->Series) return;
        const DIMCALC::Series& s = *w->Series;
        WritePoints(where, "point", s, 6);
        std::string z;
        for (const double v : s.Z) z += " " + Sig(v, 6);
        Write(where, "curves", z);
        for (int k = 1; k <= 3; ++k) {
            Write(where, "x axis " + std::to_string(k), DIMGLOB.GraphXAxis[k]);
            Write(where, "y axis " + std::to_string(k), DIMGLOB.GraphYAxis[k]);
        }
    }

    // The walk's opening with the variant's choices made on the options panel; false when the
    // panel does not offer one of them.
    bool OpenVariant(const Item& item, int kind, menuwalk::Options options,
                     menuwalk::Outcome* out = nullptr) {
        bool offered = true;
        const Variant v = variant_;
        options.beforeAccept = [&offered, v] {
            frmShowSmp& p = panel();
            const auto use = [&offered](auto& array, int i) {
                if (i < 0) return;
                offered = offered && array.Exists(i) && array[i].Visible() && array[i].Enabled();
                if (offered) array[i].UserClick();
            };
            use(p.optInterim, v.interim);
            use(p.optTails, v.tails);
            use(p.chkCheck, v.check);
        };
        const menuwalk::Outcome opened = Open(item, kind, options);
        if (out) *out = opened;
        return offered;
    }
    void Sweep(const Item& item, int kind, const std::string& where);

    // The boundaries dialog and a grid that open are confirmed as they stand; their names kept.
    platform::ModalRunner ConfirmModals(std::vector<std::string>& modals) const {
        return platform::SetModalRunner([&modals, family = variant_.family](platform::Form& form) {
            modals.push_back(form.Name());
            if (form.Name() == "frmShiftModel") {
                frmShiftModel& dialog = static_cast<frmShiftModel&>(form);
                if (family >= 0 && dialog.OptDistribution.Exists(family) &&
                    dialog.OptDistribution[family].Visible() &&
                    dialog.OptDistribution[family].Enabled())
                    dialog.OptDistribution[family].UserClick();
                dialog.cmdOK.UserClick();
            } else if (form.Name() == "frmGridTable")
                grid().cmdOK.UserClick();
        });
    }
    void WriteModals(const std::string& where, const std::vector<std::string>& modals, int faults) {
        for (const std::string& m : modals) Write(where, "modal", m);
        WriteMessages(where, Prompts());
        if (platform::FaultCount() != faults) Write(where, "fault", "");
    }

    // The Table of the item with row y chosen to calculate on the panel (the other roles as the
    // choice leaves them), computed by the panel's OK.
    void TableOf(const Item& item, int y, const std::string& where) {
        menuwalk::Options stop;
        stop.confirmPanels = false;
        if (!OpenVariant(item, menuwalk::kTable, stop)) return;
        frmShowPar* p = frmShowPar::IfLoaded();
        if (!p || !p->Visible() || y >= p->cbYXZPar[0].ListCount()) return;
        std::vector<std::string> modals;
        const platform::ModalRunner previous = ConfirmModals(modals);
        boxes.Clear();
        const int faults = platform::FaultCount();
        p->cbYXZPar[0].UserSelect(y);
        const std::string chosen = p->cbYXZPar[0].List(y) + ", x " + p->cbYXZPar[1].Text() + " " +
                                   p->txtXminValue.Text() + " to " + p->txtXmaxValue.Text() +
                                   " by " + p->txtXstepValue.Text();
        Write(where, "y", chosen);
        const auto began = std::chrono::steady_clock::now();
        p->cmdOK.UserClick();
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
        if (took > 0.5) std::printf("  %.2f s: %s, %s\n", took, where.c_str(), chosen.c_str());
        platform::SetModalRunner(previous);
        WriteModals(where, modals, faults);
        WriteTable(where);
    }

    // The row's label clicked in the window as the item opens in it; the boundaries dialog and
    // a grid that open are confirmed as they stand.
    void Solve(const Item& item, int row, const std::string& where) {
        if (!OpenVariant(item, menuwalk::kCalculation, {})) return;
        if (!frmCalc::Current() || row > DIMGLOB.LastParPos) return;
        std::vector<std::string> modals;
        const platform::ModalRunner previous = ConfirmModals(modals);
        boxes.Clear();
        const int faults = platform::FaultCount();
        window().cmdParLabel[row].UserClick();
        platform::SetModalRunner(previous);
        WriteModals(where, modals, faults);
        WriteCalculation(where);
    }
};

void ShownTextDump::Sweep(const Item& item, int kind, const std::string& where) {
    menuwalk::Outcome out;
    if (!OpenVariant(item, kind, {}, &out)) return;
    for (const std::string& m : out.modals) Write(where + " open", "modal", m);
    WriteMessages(where + " open", out.messages);
    if (out.faults) Write(where + " open", "fault", "");
    switch (kind) {
        case menuwalk::kCalculation: {
            WriteCalculation(where + " open");
            const int rows = frmCalc::Current() ? DIMGLOB.LastParPos : -1;
            for (int r = 0; r <= rows; ++r) Solve(item, r, where + " solve " + std::to_string(r));
            break;
        }
        case menuwalk::kTable: {
            WriteTable(where + " open");
            const frmShowPar* p = frmShowPar::IfLoaded();
            const int opened = p ? p->cbYXZPar[0].ListIndex() : -1;
            const int rows = p ? p->cbYXZPar[0].ListCount() : 0;
            // A variant's Table is computed again for its own opening row too: the walk's grid
            // fills are those of the default number of interim analyses.
            const bool defaults = variant_.Name().empty();
            for (int y = 0; y < rows; ++y)
                if (y != opened || !defaults) TableOf(item, y, where + " y " + std::to_string(y));
            break;
        }
        case menuwalk::kGraph:
            WriteGraph(where + " open");
            break;
        default:
            WriteOutput(where + " open", DIMPRINTCOPY::OutputKind::MonteCarlo);
            break;
    }
}

TEST_F(ShownTextDump, EveryTextEveryAnalysisShows) {
    const char* path = std::getenv("QUANTOREL_SHOWN_TEXT_DUMP");
    if (!path || !*path) GTEST_SKIP() << "set QUANTOREL_SHOWN_TEXT_DUMP=<file> to write the texts";
    file_.open(path);
    ASSERT_TRUE(file_) << path;
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    double slowest = 0;
    std::string slowestWhere;
    // QUANTOREL_SHOWN_TEXT_ONLY narrows the sweep to the items whose path holds its text.
    const char* only = std::getenv("QUANTOREL_SHOWN_TEXT_ONLY");
    for (const Item& item : Items()) {
        if (only && *only && item.path.find(only) == std::string::npos) continue;
        std::vector<Variant> variants = {Variant{}};
        if (item.path.starts_with("Group Sequential Tests")) {
            const std::vector<Variant> more = GroupSequentialVariants();
            variants.insert(variants.end(), more.begin(), more.end());
        }
        for (const Variant& v : variants)
            for (const int kind : item.kinds) {
                const bool defaults = v.Name().empty();
                if (!defaults && kind != menuwalk::kCalculation && kind != menuwalk::kTable)
                    continue;
                variant_ = v;
                const auto began = Clock::now();
                Sweep(item, kind, item.path + " [" + KindName(kind) + "]" + v.Name());
                const double took = std::chrono::duration<double>(Clock::now() - began).count();
                const std::string where = item.path + " [" + KindName(kind) + "]" + v.Name();
                if (took > slowest) slowest = took, slowestWhere = where;
                if (took > 1) std::printf("%.1f s: %s\n", took, where.c_str());
            }
    }
    file_.flush();
    const double total = std::chrono::duration<double>(Clock::now() - start).count();
    std::printf("%d texts written to %s in %.1f s (slowest: %s, %.1f s)\n", lines_, path, total,
                slowestWhere.c_str(), slowest);
    EXPECT_GT(lines_, 0);
}

}  // namespace
