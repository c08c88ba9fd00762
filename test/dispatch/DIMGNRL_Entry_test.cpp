#include "dispatch/DIMGNRL_Entry.h"

#include <gtest/gtest.h>

namespace {

TEST(ReplaceChar, OverwritesInPlaceKeepingLength) {
    struct Case {
        const char *text, *find, *repl, *expected;
    } const cases[] = {
        {"1,5", ",", ".", "1.5"},    {"1,000,5", ",", ".", "1.000.5"}, {"abc", "x", ".", "abc"},
        {"a,bc", ",", "XY", "aXYc"},  // a longer replacement overwrites what follows
        {"ab,", ",", "XY", "abX"},    // ... but never grows the text
        {"", ",", ".", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DIMGNRL::ReplaceChar(c.text, c.find, c.repl), c.expected) << c.text;
}

TEST(ReplaceText, ReplacesEveryOccurrence) {
    EXPECT_EQ(DIMGNRL::ReplaceText("Mean 1 and Mean 2", "Mean", "Median"), "Median 1 and Median 2");
    EXPECT_EQ(DIMGNRL::ReplaceText("aaaa", "aa", "b"), "bb");
    EXPECT_EQ(DIMGNRL::ReplaceText("abc", "x", "yy"), "abc");
    EXPECT_EQ(DIMGNRL::ReplaceText("abc", "b", ""), "ac");
}

TEST(StripAmpersand, RemovesAccessKeyMarks) {
    EXPECT_EQ(DIMGNRL::StripAmpersand("&Sample Size"), "Sample Size");
    EXPECT_EQ(DIMGNRL::StripAmpersand("Power"), "Power");
    EXPECT_EQ(DIMGNRL::StripAmpersand("A && B"), "A  B");
}

TEST(ValueForms, CombineShiftAndChoose3) {
    EXPECT_EQ(DIMGNRL::CombineShift(10, -2, 0), -2);
    EXPECT_EQ(DIMGNRL::CombineShift(10, -2, 1), 8);
    EXPECT_EQ(DIMGNRL::CombineShift(10, -2, 2), -20);
    EXPECT_EQ(DIMGNRL::CombineShift(10, -2, 3), 0);
    EXPECT_EQ(DIMGNRL::CombineShift(10, -2, -1), 0);
    EXPECT_EQ(DIMGNRL::Choose3(0, 4, 5, 6), 4);
    EXPECT_EQ(DIMGNRL::Choose3(2, 4, 5, 6), 6);
    EXPECT_EQ(DIMGNRL::Choose3(3, 4, 5, 6), 0);
}

TEST(RoundToDecimals, HalvesGoUp) {
    struct Case {
        float x;
        int d;
        float expected;
    } const cases[] = {
        {-2.5f, 0, -2.0f},   {2.5f, 0, 3.0f},       {1.23456f, -2, 1.23f},
        {1.235f, -2, 1.24f}, {1234.0f, 2, 1200.0f}, {1.5e-7f, -7, 2e-7f},
    };
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(DIMGNRL::RoundToDecimals(c.x, c.d), c.expected) << c.x << " " << c.d;
}

}  // namespace

#include <vector>

#include "model/DIMGLOB.h"

namespace {

TEST(ValLocale, CommaIsTheDecimalPoint) {
    struct Case {
        const char* text;
        double value;
    } const cases[] = {
        {"1,5", 1.5},   {"1.5", 1.5},       {"", 0},    {"-", 0},           {"1 000", 1000},
        {"1,000.5", 1}, {"  -2,25", -2.25}, {"abc", 0}, {"1,5E-3", 0.0015},
    };
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(DIMGNRL::ValLocale(c.text), c.value) << c.text;
}

TEST(ParseNumberList, BlankSeparatedValues) {
    std::vector<float> values;
    int count = -1;
    DIMGNRL::ParseNumberList("  0.5   1,5  2  ", ' ', values, count);
    ASSERT_EQ(count, 3);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_FLOAT_EQ(values[1], 0.5f);
    EXPECT_FLOAT_EQ(values[2], 1.5f);
    EXPECT_FLOAT_EQ(values[3], 2.0f);

    for (const char* empty : {"", "    "}) {
        DIMGNRL::ParseNumberList(empty, ' ', values, count);
        EXPECT_EQ(count, 0) << '"' << empty << '"';
        EXPECT_EQ(values.size(), 1u);
    }

    DIMGNRL::ParseNumberList("1;;2,5", ';', values, count);  // an empty item reads as 0
    ASSERT_EQ(count, 3);
    EXPECT_FLOAT_EQ(values[2], 0.0f);
    EXPECT_FLOAT_EQ(values[3], 2.5f);
}

TEST(ShiftedValue, ValueFormsOfARow) {
    ResetDimGlob();
    DIMGLOB.ParValue[4] = -2;
    EXPECT_EQ(DIMGNRL::ShiftedValue(4, 10, 0), -2);
    EXPECT_EQ(DIMGNRL::ShiftedValue(4, 10, 1), 8);
    EXPECT_EQ(DIMGNRL::ShiftedValue(4, 10, 2), -20);
    EXPECT_EQ(DIMGNRL::ShiftedValue(4, 10, 3), 0);
    ResetDimGlob();
}

}  // namespace

#include "platform/Beep.h"
#include "platform/MsgBox.h"

namespace {

TEST(CheckNumericText, RefusesTheFirstBadCharacterOnly) {
    struct Case {
        const char* typed;
        bool ok;
        const char* left;
        const char* refused;
    } const cases[] = {
        {"a", false, "", "a"},
        {"1x2y", false, "12y", "x"},
        {"12y", false, "12", "y"},
        {" -1,5.0 ", true, " -1,5.0 ", ""},
        {"", true, "", ""},
        {"2\xC3\xA9"
         "3",
         false, "23", "\xC3\xA9"},  // a non-ASCII letter goes whole
        {"1e5", false, "15", "e"},
    };
    for (const auto& c : cases) {
        platform::ScopedMsgBoxRecorder boxes;
        platform::ResetBeepCount();
        std::string text = c.typed;
        EXPECT_EQ(DIMGNRL::CheckNumericText(text), c.ok) << c.typed;
        EXPECT_EQ(text, c.left) << c.typed;
        if (c.ok) {
            EXPECT_EQ(boxes.Count(), 0u);
            EXPECT_EQ(platform::BeepCount(), 0);
        } else {
            ASSERT_EQ(boxes.Count(), 1u) << c.typed;
            EXPECT_EQ(boxes.Last().prompt,
                      std::string(c.refused) + "   Is Not Allowed. Must Be a Digit.");
            EXPECT_EQ(boxes.Last().buttons, platform::vbExclamation);
            EXPECT_EQ(boxes.Last().title, "");
            EXPECT_EQ(platform::BeepCount(), 1);
        }
    }
}

}  // namespace

#include "platform/Controls.h"
#include "platform/Form.h"

namespace {

int menusDisabled = 0;
void CountMenus() {
    ++menusDisabled;
}

// A window with one value box wired as every value box of the program is.
class frmValue : public platform::Form {
  public:
    platform::TextBox txtParValue{this, "txtParValue"};
    frmValue() : Form("frmValue") {}

  protected:
    void Design() override {
        txtParValue.OnChange = [this] { DIMGNRL::TextChanged(txtParValue); };
        txtParValue.OnGotFocus = [this] { DIMGNRL::SelectAllText(txtParValue); };
    }
};

class ValueBox : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetDimGlob();
        platform::ResetBeepCount();
        menusDisabled = 0;
        previous_ = DIMGNRL::SetDisableResultMenus(CountMenus);
        form_.Load();
        DIMGLOB.ResultValid = true;
    }
    void TearDown() override {
        DIMGNRL::SetDisableResultMenus(previous_);
        form_.Unload();
        ResetDimGlob();
    }
    std::vector<std::string> Prompts() const {
        std::vector<std::string> p;
        for (const auto& b : boxes_.Shown()) p.push_back(b.prompt);
        return p;
    }
    platform::ScopedMsgBoxRecorder boxes_;
    frmValue form_;
    DIMGNRL::ResultMenusHook previous_ = nullptr;
};

TEST_F(ValueBox, TypedLetterIsRefusedAndRemoved) {
    form_.txtParValue.UserKeyPress('a');
    EXPECT_EQ(form_.txtParValue.Text(), "");
    EXPECT_EQ(platform::BeepCount(), 1);
    ASSERT_EQ(boxes_.Count(), 1u);
    EXPECT_EQ(boxes_.Last().prompt, "a   Is Not Allowed. Must Be a Digit.");
    EXPECT_EQ(boxes_.Last().buttons, platform::vbExclamation);
}

// A key the box refuses (a letter, or a second decimal point or comma within one number) leaves
// the box as it was before the keystroke: its value, its selection and the result shown.
TEST_F(ValueBox, ARefusedKeystrokeLeavesTheBoxAsItWas) {
    struct Case {
        const char* what;
        const char* text;
        int selStart, selLength;
        char key;
    } const cases[] = {
        {"a letter over the selected value", "0.5", 0, 3, 'a'},
        {"a letter after the value", "0.5", 3, 0, 'x'},
        {"a letter inside the value", "12", 1, 0, 'e'},
        {"a second point", "0.5", 3, 0, '.'},
        {"a point after a comma", "0,5", 3, 0, '.'},
        {"a comma before the point", "12.5", 1, 0, ','},
        {"a point over a digit of a number with one", "0.25", 2, 1, '.'},
        {"the second number of a list", "1 2.5", 5, 0, ','},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        form_.txtParValue.SetText(c.text);
        DIMGLOB.ResultValid = true;
        menusDisabled = 0;
        boxes_.Clear();
        platform::ResetBeepCount();
        form_.txtParValue.SetSelStart(c.selStart);
        form_.txtParValue.SetSelLength(c.selLength);
        form_.txtParValue.UserKeyPress(c.key);
        EXPECT_EQ(form_.txtParValue.Text(), c.text);
        EXPECT_EQ(form_.txtParValue.SelStart(), c.selStart);
        EXPECT_EQ(form_.txtParValue.SelLength(), c.selLength);
        ASSERT_EQ(boxes_.Count(), 1u);
        EXPECT_EQ(boxes_.Last().prompt,
                  std::string(1, c.key) + "   Is Not Allowed. Must Be a Digit.");
        EXPECT_EQ(platform::BeepCount(), 1);
        EXPECT_TRUE(DIMGLOB.ResultValid) << "the value shown has not changed";
        EXPECT_EQ(menusDisabled, 0);
    }
}

// One decimal point or comma per number: it may replace the one there, start a new number after a
// blank (lists of values), or come into a number without one.
TEST_F(ValueBox, OneDecimalSeparatorPerNumberIsAccepted) {
    struct Case {
        const char* text;
        int selStart, selLength;
        char key;
        const char* left;
    } const cases[] = {
        {"0.5", 0, 3, '.', "."},        {"12", 2, 0, ',', "12,"},     {"1,5", 1, 1, '.', "1.5"},
        {"0.5 1", 5, 0, '.', "0.5 1."}, {"0.5 ", 4, 0, ',', "0.5 ,"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        form_.txtParValue.SetText(c.text);
        DIMGLOB.ResultValid = true;
        boxes_.Clear();
        form_.txtParValue.SetSelStart(c.selStart);
        form_.txtParValue.SetSelLength(c.selLength);
        form_.txtParValue.UserKeyPress(c.key);
        EXPECT_EQ(form_.txtParValue.Text(), c.left);
        EXPECT_EQ(boxes_.Count(), 0u);
        EXPECT_FALSE(DIMGLOB.ResultValid);
    }
}

// Typed key by key, "0.5.5" cannot be entered: the second point is refused and the digits stay.
TEST_F(ValueBox, ASecondPointCannotBeTyped) {
    for (char key : std::string("0.5.5")) form_.txtParValue.UserKeyPress(key);
    EXPECT_EQ(form_.txtParValue.Text(), "0.55");
    EXPECT_EQ(Prompts(), std::vector<std::string>{".   Is Not Allowed. Must Be a Digit."});
    EXPECT_EQ(DIMGNRL::ValLocale(form_.txtParValue.Text()), 0.55) << "what is shown is used";
}

// A paste holding a character a number cannot hold (a letter, a second decimal point or comma in
// one number) is refused whole, as a refused keystroke is: one message, for its first refused
// character, and the box keeps its value, its selection and the result shown. Filtered character
// by character, "1e-4" would leave "1-4", read as 1.
TEST_F(ValueBox, APasteWithARefusedCharacterIsRefusedWhole) {
    struct Case {
        const char* before;
        const char* pasted;  // over the whole value
        const char* refused;
    } const cases[] = {
        {"0.05", "1e-4", "e"},
        {"0.8", "abc12", "a"},
        {"0.8", "0.5.5", "."},
        {"2", "1x2y", "x"},
        {"0.05", "0,01\xc2\xb5", "\xc2\xb5"},
        {"0.8", "abc", "a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        form_.txtParValue.SetText(c.before);
        DIMGNRL::SelectAllText(form_.txtParValue);
        DIMGLOB.ResultValid = true;
        menusDisabled = 0;
        boxes_.Clear();
        platform::ResetBeepCount();
        form_.txtParValue.UserEditText(c.pasted, static_cast<int>(std::string(c.pasted).size()));
        EXPECT_EQ(form_.txtParValue.Text(), c.before);
        EXPECT_EQ(form_.txtParValue.SelLength(), static_cast<int>(std::string(c.before).size()));
        EXPECT_EQ(Prompts(), std::vector<std::string>{std::string(c.refused) +
                                                      "   Is Not Allowed. Must Be a Digit."});
        EXPECT_EQ(platform::BeepCount(), 1);
        EXPECT_TRUE(DIMGLOB.ResultValid);
        EXPECT_EQ(menusDisabled, 0);
    }
}

TEST_F(ValueBox, AcceptedTextInvalidatesTheResult) {
    form_.txtParValue.UserEditText("0,05", 4);
    EXPECT_EQ(form_.txtParValue.Text(), "0,05");
    EXPECT_EQ(boxes_.Count(), 0u);
    EXPECT_FALSE(DIMGLOB.ResultValid);
    EXPECT_EQ(menusDisabled, 1);
}

TEST_F(ValueBox, FocusSelectsTheWholeText) {
    form_.txtParValue.SetText("12,5");
    form_.txtParValue.UserGotFocus();
    EXPECT_EQ(form_.txtParValue.SelStart(), 0);
    EXPECT_EQ(form_.txtParValue.SelLength(), 4);
}

}  // namespace
