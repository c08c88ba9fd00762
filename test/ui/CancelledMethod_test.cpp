// A dialog a row's label opens before its calculation, closed without a choice, changes nothing:
// the simultaneous intervals ask their adjustment method at each calculation, and its Cancel, its
// Escape or its close box blanked the row clicked to "-" and ended the result (the Summary
// Statement greyed).

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "TypedWindowFixture.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "ui/frmShiftModel.h"

namespace {

class CancelledMethod : public TypedWindowTest {};

TEST_F(CancelledMethod, ACancelledAdjustmentMethodLeavesTheWindowAsItWas) {
    const std::vector<std::pair<const char*, std::function<void(frmShiftModel&)>>> closes = {
        {"Cancel", [](frmShiftModel& f) { f.cmdCancel.UserClick(); }},
        {"Escape", [](frmShiftModel& f) { f.UserPressEscape(); }},
        {"close box", [](frmShiftModel& f) { f.UserClose(); }},
    };
    for (const auto& [how, close] : closes) {
        SCOPED_TRACE(how);
        Restart();
        platform::ModalScript chosen;
        chosen.Then([](platform::Form&) { platform::Instance<frmShiftModel>().cmdOK.UserClick(); });
        StartFromMenu("mnuANOVACI", 0);
        Accept();
        ASSERT_TRUE(DIMGLOB.ResultValid);
        const int n = DIMGLOB.CurWin;
        std::vector<std::string> rows;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) rows.push_back(Shown(r));
        const std::vector<uint8_t> stored = RecordBytes(n);
        const int open = DIMGLOB.CalcParPos;
        for (int r : {0, 3}) {
            if (r == open) continue;
            platform::ModalScript cancelled;
            cancelled.Then(
                [&close](platform::Form&) { close(platform::Instance<frmShiftModel>()); });
            window().cmdParLabel[r].UserClick();
            EXPECT_EQ(cancelled.Pending(), 0u) << "the method asked";
            std::vector<std::string> now;
            for (int i = 0; i <= DIMGLOB.LastParPos; ++i) now.push_back(Shown(i));
            EXPECT_EQ(now, rows) << "row " << r << " clicked";
            EXPECT_TRUE(DIMGLOB.ResultValid);
            EXPECT_EQ(DIMGLOB.CalcParPos, open);
            EXPECT_TRUE(AnalysisMenuItem(3)) << "Summary Statement";
            EXPECT_TRUE(RecordBytes(n) == stored);
        }
        EXPECT_EQ(Prompts(), std::vector<std::string>{});
    }
}

}  // namespace
