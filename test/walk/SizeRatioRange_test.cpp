// A second sample size given as a ratio to the first is refused below the least group its rows
// take (3 of a first size of 30: a ratio of 0.1): a ratio solved for is one the window takes.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Form.h"
#include "support/MenuWalk.h"

namespace {

class SizeRatioRange : public MenuWalk {};

// Every analysis of a level and a power with a row "Sample Size 2 / Sample Size 1" (or k / 1), at a
// level of 0.1 and a power of 0.5 or 0.7 with its other rows as they open: the ratio solved for is
// a value the power computed from it takes back without a refusal, or "-" with a message that is no
// refusal of the rows. Normal means with their standard deviation known (two samples, H1 0.3,
// SD 0.3, 30 in group 1), power 0.5: 2.968713 in group 2, a ratio of 0.098957 (R: uniroot of
// pnorm(0.3 / se - qnorm(0.95)) + pnorm(-0.3 / se - qnorm(0.95)) - 0.5, se = 0.3 sqrt(1 / 30 +
// 1 / n2)), below the 3 the size rows take: it would have to be less than 0.1.
TEST_F(SizeRatioRange, ARatioSolvedForIsOneTheWindowTakes) {
    const std::string normal =
        "Distribution Parameters > Normal Distribution > mean (std.dev. known) > Test > 2 samples";
    const std::string below =
        "Sample Size 2 / Sample Size 1 Can't Be Calculated Because It Would Have To Be Less Than "
        "0.1: a Group Would Be Smaller Than 3.";
    int solved = 0, normalBelow = 0;
    const platform::ModalRunner previous =
        platform::SetModalRunner([](platform::Form& form) { ConfirmDialog(form, DIMGLOB.TestNo); });
    for (const menuwalk::Item& item : Items()) {
        if (!item.Offers(menuwalk::kCalculation)) continue;
        const menuwalk::Outcome out = Open(item, menuwalk::kCalculation);
        if (!out.messages.empty() || !out.computed) continue;
        if (Label(0) != "Significance Level" || Label(1) != "Power") continue;
        int ratio = -1;
        for (int r = 2; r <= DIMGLOB.LastParPos; ++r)
            if (Label(r) == "Sample Size 2 / Sample Size 1" ||
                Label(r) == "Sample Size k / Sample Size 1")
                ratio = r;
        if (ratio < 0) continue;
        SCOPED_TRACE(item.path);
        for (const char* power : {"0.5", "0.7"}) {
            SCOPED_TRACE(power);
            TypeRows({{0, "0.1"}, {1, power}});
            boxes.Clear();
            const std::string shown = ComputeText(ratio);
            const std::vector<std::string> why = Prompts();
            if (shown == "-") {
                ASSERT_EQ(why.size(), 1U);
                EXPECT_EQ(why[0].find("Has To Be"), std::string::npos) << why[0];
                if (item.path == normal && why[0] == below) ++normalBelow;
                continue;
            }
            ++solved;
            EXPECT_TRUE(why.empty()) << Joined(why);
            boxes.Clear();
            ComputeText(1);
            EXPECT_TRUE(Prompts().empty()) << shown << ": " << Joined(Prompts());
        }
    }
    platform::SetModalRunner(previous);
    EXPECT_GE(solved, 20);
    EXPECT_EQ(normalBelow, 1);
}

}  // namespace
