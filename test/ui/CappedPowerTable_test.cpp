// A Table whose power reaches the row's bound shows the bound as a Calculation of that cell shows
// it, "0.99999": a column of capped cells showed "0.9999900" (the many decimals of a column of
// nearly equal values), and beside smaller powers "1.000", a certainty no Calculation states.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "support/ProgramFixture.h"
#include "support/SeriesFixture.h"
#include "ui/frmCalc.h"
#include "ui/frmShowSmp.h"
#include "ui/frmTable.h"

namespace {

class CappedPowerTable : public SeriesTest {
  protected:
    // The cells of the row of the Table headed `x`, as drawn.
    static std::vector<std::string> CellsAt(const std::string& x, int curves) {
        const std::vector<std::string> texts = DrawnTexts(frmTable::Current()->PicTable.canvas());
        std::vector<std::string> cells;
        for (size_t i = 0; i < texts.size(); ++i)
            if (texts[i] == x && i + curves < texts.size()) {
                cells.assign(texts.begin() + static_cast<long>(i) + 1,
                             texts.begin() + static_cast<long>(i) + 1 + curves);
                break;
            }
        return cells;
    }
    // The power a Calculation window of the t-test shows at `size` and `level`.
    static std::string CalculatedPower(const std::string& size, const std::string& level) {
        OpenWindow(SELLIST::kCalculationWindow);
        main().Menu("mnuStudent", 0).UserClick();
        platform::Instance<frmShowSmp>().cmdOK.UserClick();
        frmCalc& w = *frmCalc::Current();
        const auto type = [&w](int row, const std::string& text) {
            w.txtParValue[row].UserGotFocus();
            w.txtParValue[row].UserEditText(text, static_cast<int>(text.size()));
        };
        type(0, level);
        type(5, size);
        w.cmdParLabel[1].UserClick();
        return w.txtParValue[1].Text();
    }
};

// Student's t-test, unpaired, two-sided, difference 0.3, SD 0.3, equal groups, the levels 0.001,
// 0.05 and 0.1 as curves. R power.t.test: at 20 per group 0.36279895, 0.86895280, 0.92790247; at
// 100 and 0.001 0.99988475; from 120 on above 0.999993 (the row's bound 0.99999).
TEST_F(CappedPowerTable, TheCapShowsAsTheCalculationShowsIt) {
    struct Case {
        const char *lo, *hi, *step;
        const char* x;
        std::vector<std::string> first;
    };
    const Case cases[] = {
        {"100", "1000", "100", "100", {"0.99988", "0.99999", "0.99999"}},
        {"20", "920", "100", "20", {"0.36280", "0.86895", "0.92790"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lo);
        Restart();
        OpenWindow(kTableWindow);
        main().Menu("mnuStudent", 0).UserClick();
        platform::Instance<frmShowSmp>().cmdOK.UserClick();
        Choose(kY, "Power");
        Choose(kX, "Sample Size 1");
        Range(c.lo, c.hi, c.step);
        OK();
        ASSERT_TRUE(DIMGLOB.ResultValid);
        EXPECT_EQ(CellsAt(c.x, 3), c.first);
        const std::string last = c.lo == std::string("20") ? "920" : "1000";
        EXPECT_EQ(CellsAt(last, 3), (std::vector<std::string>{"0.99999", "0.99999", "0.99999"}));
    }
    // The Calculation of a capped cell and of the first.
    EXPECT_EQ(CalculatedPower("920", "0.05"), "0.99999");
    EXPECT_EQ(CalculatedPower("100", "0.001"), "0.99988");
}

}  // namespace
