// The distribution-choice dialog, driven headless through the form model as the user would.
#include "ui/frmShiftModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "numerics/DISTRTABLE.h"
#include "platform/TextMetrics.h"
#include "support/UiFixture.h"

using namespace platform;

namespace {

// Plays the user in the dialog that picks a shift model, a general model, a boundary family or an
// adjustment method. Test number and flags in DIMGLOB, together with the DISTRTABLE function
// called, decide which list and headings appear. A test sets these, queues a modal step and calls
// the function, which returns after the dialog has closed. The outcome is then read back from
// DIMGLOB: an accepted choice changes the Shift fields, while Cancel sets AbortFlag. DIMGLOB
// carries over between calls within a test, so flags are reset by hand where a later check depends
// on them.
class ShiftModelDialog : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        DIMGLOB.IsTestAnalysis = true;
        DIMGLOB.TestNo = 41;
        DIMGLOB.TestTitle = "Wilcoxon-Mann-Whitney Test";
        DIMGLOB.NoOfTails = 2;
    }
    static frmShiftModel& dialog() { return Instance<frmShiftModel>(); }

    // A modal step that selects option `pos`, types the two values and presses OK.
    static std::function<void(Form&)> Choose(int pos, std::string p1, std::string p2) {
        // Captures by value, since the step usually runs after this call has returned. Here pos is
        // the index in the option list, not the code stored in ShiftDistr: index 5 is the logistic
        // distribution with code 6, and index 7 is chi-square with code 15.
        return [=](Form&) {
            frmShiftModel& d = dialog();
            d.OptDistribution[pos].UserClick();
            d.txtDistrPar[0].SetText(p1);
            d.txtDistrPar[1].SetText(p2);
            d.cmdOK.UserClick();
        };
    }
    // Message texts in the order shown, so a test can check both which refusals came and their
    // sequence.
    std::vector<std::string> Prompts() const {
        std::vector<std::string> texts;
        for (const auto& box : boxes.Shown()) texts.push_back(box.prompt);
        return texts;
    }
};

TEST_F(ShiftModelDialog, RefusedScaleKeepsTheDialogOpenAndTheChoiceUnchanged) {
    DIMGLOB.ShiftDistr = 1;
    DIMGLOB.ShiftPar1 = 0.3;
    DIMGLOB.ShiftPar2 = 1;
    bool stayedOpen = false;
    ModalScript script;
    script.Then([&](Form& f) {
        // The step is built and run on the spot, inside the outer step, so that the dialog can be
        // examined right after the refused OK.
        Choose(3, "1", "0")(f);  // Laplace with scale 0
        stayedOpen = dialog().Loaded() && dialog().Visible();
        EXPECT_EQ(DIMGLOB.ShiftDistr, 1);  // nothing taken over yet
        EXPECT_DOUBLE_EQ(DIMGLOB.ShiftPar2, 1);
        // The refused OK left the dialog open, so something else has to end the modal call.
        dialog().cmdCancel.UserClick();
    });
    DISTRTABLE::ChooseShiftModel(1);
    EXPECT_TRUE(stayedOpen);
    EXPECT_EQ(Prompts(), std::vector<std::string>{"Scale Must Be > 0."});
    EXPECT_EQ(MsgBoxIcon(boxes.Last().buttons), vbExclamation);
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    EXPECT_FALSE(DIMGLOB.ShiftModelSet);
    EXPECT_EQ(DIMGLOB.ShiftDistr, 1);
    EXPECT_DOUBLE_EQ(DIMGLOB.ShiftPar1, 0.3);
    EXPECT_DOUBLE_EQ(DIMGLOB.ShiftPar2, 1);
    EXPECT_EQ(DIMGLOB.DistrGraphCount, 0);  // nothing recorded
    EXPECT_FALSE(dialog().Loaded());
}

TEST_F(ShiftModelDialog, AcceptedChoiceIsRecordedWithItsDescription) {
    DIMGLOB.ShiftDistr = 6;
    ModalScript script;
    script.Then([&](Form&) {
        // The dialog opens on the current distribution with its values.
        EXPECT_EQ(dialog().Caption(), "Shift Models F [(x - m)/s]");
        EXPECT_TRUE(dialog().OptDistribution[5].Value());  // logistic, 6th of the list
        EXPECT_EQ(dialog().txtDistrPar[0].Text(), ".3");
        EXPECT_EQ(dialog().txtDistrPar[1].Text(), "1");
        EXPECT_EQ(dialog().lblDistrPar[0].Caption(), "Location (m)");
        Choose(1, "0,5", "2")(dialog());  // a decimal comma
    });
    DISTRTABLE::ChooseShiftModel(1);
    EXPECT_FALSE(DIMGLOB.AbortFlag);
    EXPECT_FALSE(dialog().Loaded());
    EXPECT_EQ(DIMGLOB.ShiftDistr, 1);
    EXPECT_DOUBLE_EQ(DIMGLOB.ShiftPar1, 0.5);
    EXPECT_DOUBLE_EQ(DIMGLOB.ShiftPar2, 2);
    EXPECT_TRUE(DIMGLOB.ShiftModelSet);
    // Numbers are written without a leading zero, 0.5 as ".5", and two blanks follow the
    // semicolon.
    EXPECT_EQ(DIMGLOB.GridStr1[1], "Normal Distribution (.5;  2)");
    EXPECT_EQ(DIMGLOB.GridInt3[1], -1);
    EXPECT_EQ(DIMGLOB.DataTestNo, 41);
    EXPECT_EQ(DIMGLOB.DistrGraphCount, 1);
    EXPECT_EQ(DIMGLOB.CurveLabel[1], "H1: ");
    // The heading line is the curve label "H1: " followed by the description of the distribution.
    EXPECT_EQ(DIMGLOB.OutHeadLine[1], "H1: Normal Distribution (.5;  2)");
    EXPECT_EQ(DIMGLOB.DistrName, "Normal Distribution (.5;  2)");
    // The null model in the title is the chosen distribution moved to location 0 with its scale
    // kept: (0;  2) against (.5;  2).
    EXPECT_EQ(DIMGLOB.AnalysisTitle,
              "Wilcoxon-Mann-Whitney Test, two-sided.\r\n Normal Distribution (0;  2) vs Normal "
              "Distribution (.5;  2).");
}

TEST_F(ShiftModelDialog, LayoutFollowsTheListAndTheParameterFields) {
    struct Case {
        int testNo;
        // In captionsY and fieldsY, -1 means the row is absent; captionsY > 0 also serves below as
        // the test for visible fields.
        int lineY, captionsY, fieldsY, buttonsY, height;
        bool heading;
    };
    // Seven options: the rule at 7 x 400 + 300.
    const Case cases[] = {{41, 3100, 3350, 3650, 4100, 4950, true},
                          {42, 3100, -1, -1, 3300, 4100, false}};  // Kruskal-Wallis: no fields
    for (const Case& c : cases) {
        DIMGLOB.TestNo = c.testNo;
        ModalScript script;
        script.Then([&](Form&) {
            frmShiftModel& d = dialog();
            EXPECT_EQ(d.Line1.Y1(), c.lineY);
            EXPECT_EQ(d.cmdOK.Top(), c.buttonsY);
            EXPECT_EQ(d.cmdCancel.Top(), c.buttonsY);
            EXPECT_EQ(d.Height(), c.height);
            EXPECT_EQ(d.lblH1.Visible(), c.heading);
            EXPECT_EQ(d.txtDistrPar[0].Visible(), c.captionsY > 0);
            if (c.captionsY > 0) {
                EXPECT_EQ(d.lblDistrPar[1].Top(), c.captionsY);
                EXPECT_EQ(d.txtDistrPar[1].Top(), c.fieldsY);
            }
            // Seven options take indexes 0 to 6, so index 7 is the first one hidden.
            EXPECT_FALSE(d.OptDistribution[7].Visible());
            EXPECT_EQ(d.OptDistribution[6].Caption(), "Extreme Value Distribution");
            d.cmdOK.UserClick();
        });
        DISTRTABLE::ChooseShiftModel(1);
        // Without parameter fields the description is the bare name, with no values in brackets.
        if (c.testNo == 42) {
            EXPECT_EQ(DIMGLOB.DistrName, "Normal Distribution");
        }
    }
}

TEST_F(ShiftModelDialog, GeneralModelsInTwoSteps) {
    DIMGLOB.TestNo = 107;
    // A further step to come turns the OK button into Next and makes this the null distribution;
    // with the flag false the same dialog asks for H1.
    DIMGLOB.GridHasNext = true;
    ModalScript script;
    script.Then([&](Form&) {
        frmShiftModel& d = dialog();
        EXPECT_EQ(d.cmdOK.Caption(), "&Next");
        EXPECT_EQ(d.lblH1.Caption(), "Null Distribution (H0:)");
        // Weibull clears the heading and asks for shape and scale.
        d.OptDistribution[5].UserClick();
        EXPECT_EQ(d.lblH1.Caption(), "");
        EXPECT_EQ(d.lblDistrPar[0].Caption(), "Shape (g)");
        EXPECT_EQ(d.lblDistrPar[1].Caption(), "Scale (s)");
        // Chi-square has one field; the hidden second one is still read.
        d.OptDistribution[7].UserClick();
        EXPECT_EQ(d.lblDistrPar[0].Caption(), "Degree of Freedom");
        EXPECT_FALSE(d.txtDistrPar[1].Visible());
        Choose(1, "0", "1")(d);
    });
    DISTRTABLE::ChooseGeneralModel(1);
    EXPECT_EQ(DIMGLOB.DistrName, "Normal Distribution (0;  1)");

    DIMGLOB.GridHasNext = false;
    script.Then([&](Form&) {
        EXPECT_EQ(dialog().cmdOK.Caption(), "&OK");
        EXPECT_EQ(dialog().lblH1.Caption(), "Alternative Distribution (H1:)");
        // The second value goes into a hidden field. It still arrives as ShiftPar2 = 1.5, though
        // the description names just the degrees of freedom, "(3)".
        Choose(7, "3", "1,5")(dialog());
    });
    DISTRTABLE::ChooseGeneralModel(2);
    EXPECT_EQ(DIMGLOB.ShiftDistr, 15);
    EXPECT_DOUBLE_EQ(DIMGLOB.ShiftPar2, 1.5);
    ASSERT_EQ(DIMGLOB.DistrGraphCount, 2);
    EXPECT_EQ(DIMGLOB.OutHeadLine[1], "H0: Normal Distribution (0;  1)");
    EXPECT_EQ(DIMGLOB.OutHeadLine[2], "H1: Chi-square Distribution (3)");
    // DistrName keeps the null distribution of step one; the alternative is found in the second
    // heading line.
    EXPECT_EQ(DIMGLOB.DistrName, "Normal Distribution (0;  1)");

    // Cancel in a second step keeps the record of the first.
    DISTRTABLE::ChooseGeneralModel(1);  // unscripted: closed by its close box, a Cancel
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    // Cleared so that the later check of AbortFlag proves the Cancel in step two and not this one.
    DIMGLOB.AbortFlag = false;
    script.Then([&](Form&) { Choose(0, "0", "1")(dialog()); });
    DISTRTABLE::ChooseGeneralModel(1);
    script.Then([&](Form&) { dialog().cmdCancel.UserClick(); });
    DISTRTABLE::ChooseGeneralModel(2);
    EXPECT_TRUE(DIMGLOB.AbortFlag);
    // Accepting step one again starts the record afresh, so the count falls from 2 to 1, and the
    // cancelled second step adds nothing. The line reads "H1: " because GridHasNext is still
    // false.
    EXPECT_EQ(DIMGLOB.DistrGraphCount, 1);
    EXPECT_EQ(DIMGLOB.OutHeadLine[1], "H1: Uniform Distribution (0;  1)");
}

TEST_F(ShiftModelDialog, BoundaryFamiliesCheckTheirShape) {
    DIMGLOB.TestNo = 124;
    DIMGLOB.IsGroupSeq = true;
    DIMGLOB.ShiftDistr = 0;
    ModalScript script;
    script.Then([&](Form&) {
        frmShiftModel& d = dialog();
        EXPECT_EQ(d.Caption(), "Group Sequential Designs");
        EXPECT_EQ(d.lblH1.Caption(), "Boundaries for Rejecting H0:");
        EXPECT_FALSE(d.txtDistrPar[0].Visible());  // Pocock has no shape
        // All three choices run in one step, because a refused OK leaves the dialog open for the
        // next try. Shape 0 fails the test for > 0, 0.7 lies beyond 0.5, and -4 is accepted for
        // the gamma family, which closes the dialog.
        Choose(7, "0", "1")(d);                    // Kim-DeMets with shape 0
        Choose(2, "0.7", "1")(d);                  // Wang and Tsiati beyond 0.5
        EXPECT_EQ(d.lblDistrPar[0].Caption(), "Shape D");
        // Two refusals later the stored family is still the one the dialog opened with.
        EXPECT_EQ(DIMGLOB.ShiftDistr, 0);
        Choose(6, "-4", "1")(d);
    });
    DISTRTABLE::ChooseBoundaryType(1);
    EXPECT_EQ(Prompts(), (std::vector<std::string>{"Shape D Must Be > 0.",
                                                   "Shape D Must Be Within -0.5 to 0.5"}));
    EXPECT_EQ(DIMGLOB.ShiftDistr, 6);
    EXPECT_TRUE(DIMGLOB.ShiftModelSet);  // set by the record, not by OK
    EXPECT_EQ(DIMGLOB.DistrName, "Gamma family (-4) (Hwang-Shih-DeCani)");
    EXPECT_EQ(DIMGLOB.GridStr1[1], "");  // no data-table slot for a boundary family

    int family = -1;
    // The start values of -1 lie outside the expected results, so the checks show that p1 was
    // really written.
    double p1 = -1, p2 = -1;
    DIMGLOB.ShiftDistr = 0;
    DISTRTABLE::GetBoundaryChoice(family, p1, p2);
    // Pocock has no shape field, yet a shape is reported for it: 0.5, the value at which the
    // Wang-Tsiatis family gives Pocock's boundaries.
    EXPECT_EQ(p1, 0.5);
    DIMGLOB.ShiftDistr = 1;
    DISTRTABLE::GetBoundaryChoice(family, p1, p2);
    EXPECT_EQ(p1, 0);
}

// A title-bar font as wide as the screen's (bold 9-point sans-serif, 110 twips a character on
// average), where the fixed headless metrics are narrower.
class TitleBarMetrics : public TextMetrics {
  public:
    // Counts characters and not bytes, so an accented letter in UTF-8 is one width; the font is
    // ignored.
    double LineWidth(const platform::Font&, std::string_view line) override {
        return 110.0 * static_cast<double>(Utf8Length(line));
    }
    double LineHeight(const platform::Font&) override { return 240; }
};

TEST_F(ShiftModelDialog, TheDialogWidensToShowItsCaptionWholeAsFarAsTheScreenGoes) {
    TitleBarMetrics wide;
    // The metrics are installed by pointer for the whole program, so the old ones must be put back
    // before the local object goes out of scope.
    TextMetrics* before = SetTextMetrics(&wide);
    const int screenWidth = ScreenWidth(), screenHeight = ScreenHeight();
    // The designed dialog is 3705 + 120 twips wide outside; the caption needs its characters
    // (24 x 110 for "Group Sequential Designs") beside 2 x 900 of icon and buttons and the frame;
    // "Adjustment Method" needs 17 x 110 + 1920.
    struct Case {
        const char* what;
        int screenWidth;  // twips
        bool groupSeq;
        int width;  // outer, twips
    };
    // The first case needs 4560 twips and gets them. The second needs the same but is cut to the
    // screen's 4000. The third needs 17 x 110 + 1920 = 3790, less than the designed 3825, which
    // therefore stays.
    const Case cases[] = {
        {"boundaries at 800x600", 800 * 15, true, 2640 + 1800 + 120},
        {"boundaries on a screen narrower than the caption", 4000, true, 4000},
        {"a short caption keeps the designed width", 800 * 15, false, 3705 + 120},
    };
    for (const Case& c : cases) {
        SetScreenSize(c.screenWidth, 600 * 15);
        // Exactly one of the two flags is set in a case, and the test number is changed to match
        // it.
        DIMGLOB.IsGroupSeq = c.groupSeq;
        DIMGLOB.IsMultComp = !c.groupSeq;
        DIMGLOB.TestNo = c.groupSeq ? 124 : 139;
        DIMGLOB.ShiftDistr = 0;
        ModalScript script;
        script.Then([&](Form&) {
            frmShiftModel& d = dialog();
            // Control positions are relative to the inside of the form, so the frame has to come
            // off the outer width first.
            const int inner = d.Width() - d.NonClientWidth();
            EXPECT_EQ(d.Width(), c.width) << c.what;
            EXPECT_LE(d.Left() + d.Width(), c.screenWidth) << c.what;
            // The OK button and the rule under the list keep their distance to the right edge.
            EXPECT_EQ(inner - d.cmdOK.Left() - d.cmdOK.Width(), 3705 - 2280 - 975) << c.what;
            EXPECT_EQ(inner - d.Line1.X2(), 3705 - 3360) << c.what;
            d.cmdCancel.UserClick();
        });
        if (c.groupSeq)
            DISTRTABLE::ChooseBoundaryType(1);
        else
            DISTRTABLE::ChooseAdjustment(0, "Familywise Error Rate");
        // The Cancel in the step has set the flag; the next case starts without it.
        DIMGLOB.AbortFlag = false;
    }
    // Screen size and metrics are shared by the whole program and would otherwise change the
    // layout seen by later tests.
    SetScreenSize(screenWidth, screenHeight);
    SetTextMetrics(before);
}

TEST_F(ShiftModelDialog, AdjustmentMethodsOfAComparison) {
    DIMGLOB.TestNo = 139;  // all pairwise tests after an analysis of variance
    DIMGLOB.IsMultComp = true;
    DIMGLOB.ShiftDistr = 2;
    // Set to false beforehand so that the check after OK shows that an adjustment leaves it alone,
    // unlike an accepted shift model or boundary family.
    DIMGLOB.ShiftModelSet = false;
    ModalScript script;
    script.Then([&](Form&) {
        frmShiftModel& d = dialog();
        EXPECT_EQ(d.Caption(), "Adjustment Method");
        EXPECT_EQ(d.lblH1.Caption(), "Familywise Error Rate");
        EXPECT_TRUE(d.lblH1.Visible());
        EXPECT_TRUE(d.OptDistribution[2].Value());
        EXPECT_EQ(d.OptDistribution[3].Caption(), "Tukey");
        EXPECT_TRUE(d.OptDistribution[6].Visible());
        EXPECT_FALSE(d.txtDistrPar[0].Visible());
        d.OptDistribution[3].UserClick();
        EXPECT_EQ(DIMGLOB.ShiftDistr, 2);  // a click alone changes nothing
        d.cmdOK.UserClick();
    });
    DISTRTABLE::ChooseAdjustment(0, "Familywise Error Rate");
    EXPECT_EQ(DIMGLOB.ShiftDistr, 3);
    EXPECT_FALSE(DIMGLOB.ShiftModelSet);
    // For a comparison, option index and stored code agree here: option 3 is stored as 3 and
    // described as "Tukey".
    EXPECT_EQ(DISTRTABLE::DistrDescription(DIMGLOB.ShiftPar1, DIMGLOB.ShiftPar2, 3), "Tukey");
}

TEST_F(ShiftModelDialog, SetCurrentDistrNeedsAPositiveScale) {
    // With scale 0 the call does not take over code 4, and ShiftDistr reads 1 afterwards. The
    // second call has a positive scale and all three of its values come back.
    DISTRTABLE::SetCurrentDistr(4, 1, 0);
    EXPECT_EQ(DIMGLOB.ShiftDistr, 1);
    DISTRTABLE::SetCurrentDistr(4, 1.5, 3);
    int code = 0;
    double p1 = 0, p2 = 0;
    DISTRTABLE::GetCurrentDistr(code, p1, p2);
    EXPECT_EQ(code, 4);
    EXPECT_EQ(p1, 1.5);
    EXPECT_EQ(p2, 3);
}

TEST_F(ShiftModelDialog, DialogIsCentredOverTheMainWindowWithItsMargins) {
    main().SetWindowState(platform::vbNormal);  // a maximized window is as large as the screen
    main().Move(600, 300, 12000, 9000);
    // Loads the form without showing it modally, so no script is needed, and the test has to
    // unload it itself.
    dialog().Load();
    // The margins, 300 across and 1200 down, come off the main window's size before halving. A
    // dialog 3825 wide would start at (12000 - 3825 - 300) / 2 + 600 = 4537, the half twip being
    // dropped by integer division.
    EXPECT_EQ(dialog().Left(), (12000 - dialog().Width() - 300) / 2 + 600);
    EXPECT_EQ(dialog().Top(), (9000 - dialog().Height() - 1200) / 2 + 300);
    dialog().Unload();
}

}  // namespace
