#include "dispatch/DIMGNRL_Entry.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/DIMSETPAR.h"
#include "platform/Runtime.h"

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

// A window with one value box wired as every value box of the program is, and a box of values
// separated by blanks as the curve values of a Table window.
class frmValue : public platform::Form {
  public:
    platform::TextBox txtParValue{this, "txtParValue"};
    platform::TextBox txtZValue{this, "txtZValue"};
    frmValue() : Form("frmValue") {}

  protected:
    void Design() override {
        txtParValue.OnChange = [this] { DIMGNRL::TextChanged(txtParValue); };
        txtParValue.OnGotFocus = [this] { DIMGNRL::SelectAllText(txtParValue); };
        txtZValue.OnChange = [this] {
            DIMGNRL::TextChanged(txtZValue, DIMGNRL::NumberShape::List);
        };
        txtZValue.OnGotFocus = [this] { DIMGNRL::SelectAllText(txtZValue); };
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

const std::string kSecondPoint = "A Second Decimal Point Is Not Allowed in a Number.";
const std::string kInnerMinus = "A Minus Sign Is Allowed Only at the Start of a Number.";
// The refusal of a comma that could separate thousands, naming the number as it may be meant.
std::string Thousands(const std::string& meant) {
    return "A Comma Here Could Also Separate Thousands. Type the Number Without Thousands "
           "Separators, With a Point for Its Decimals (" +
           meant + ").";
}

// A key the box refuses (a letter, a second decimal point or comma within one number, a minus
// sign after the start of a number, a blank inside a number) leaves the box as it was before the
// keystroke: its value, its selection and the result shown. A character a number never holds
// keeps the filter's message; one a number holds elsewhere says why the number cannot hold it.
TEST_F(ValueBox, ARefusedKeystrokeLeavesTheBoxAsItWas) {
    struct Case {
        const char* what;
        bool list;
        const char* text;
        int selStart, selLength;
        char key;
        std::string message;
    } const cases[] = {
        {"a letter over the selected value", false, "0.5", 0, 3, 'a',
         "a   Is Not Allowed. Must Be a Digit."},
        {"a letter after the value", false, "0.5", 3, 0, 'x',
         "x   Is Not Allowed. Must Be a Digit."},
        {"a letter inside the value", false, "12", 1, 0, 'e',
         "e   Is Not Allowed. Must Be a Digit."},
        {"a second point", false, "0.5", 3, 0, '.', kSecondPoint},
        {"a point after a comma", false, "0,5", 3, 0, '.', kSecondPoint},
        {"a comma before the point", false, "12.5", 1, 0, ',', kSecondPoint},
        {"a point over a digit of a number with one", false, "0.25", 2, 1, '.', kSecondPoint},
        {"the second number of a list", true, "1 2.5", 5, 0, ',', kSecondPoint},
        {"a minus after a digit", false, "1", 1, 0, '-', kInnerMinus},
        {"a second minus", false, "-", 1, 0, '-', kInnerMinus},
        {"a minus before a number's minus", false, "-1", 0, 0, '-', kInnerMinus},
        {"a minus after a point", false, ".", 1, 0, '-', kInnerMinus},
        {"a minus inside a number of a list", true, "0.2 1", 5, 0, '-', kInnerMinus},
        {"a blank between digits", false, "12", 1, 0, ' ',
         "A Blank Is Not Allowed Inside a Number."},
        {"a digit after a blank", false, "0.5 ", 4, 0, '1',
         "A Blank Is Not Allowed Inside a Number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        platform::TextBox& box = c.list ? form_.txtZValue : form_.txtParValue;
        box.SetText(c.text);
        DIMGLOB.ResultValid = true;
        menusDisabled = 0;
        boxes_.Clear();
        platform::ResetBeepCount();
        box.SetSelStart(c.selStart);
        box.SetSelLength(c.selLength);
        box.UserKeyPress(c.key);
        EXPECT_EQ(box.Text(), c.text);
        EXPECT_EQ(box.SelStart(), c.selStart);
        EXPECT_EQ(box.SelLength(), c.selLength);
        ASSERT_EQ(boxes_.Count(), 1u);
        EXPECT_EQ(boxes_.Last().prompt, c.message);
        EXPECT_EQ(platform::BeepCount(), 1);
        EXPECT_TRUE(DIMGLOB.ResultValid) << "the value shown has not changed";
        EXPECT_EQ(menusDisabled, 0);
    }
}

// One decimal point or comma per number: it may replace the one there, start a new number after a
// blank (lists of values), or come into a number without one. A minus sign starts a number, also
// after blanks; blanks may lead and follow a number.
TEST_F(ValueBox, OneDecimalSeparatorPerNumberIsAccepted) {
    struct Case {
        bool list;
        const char* text;
        int selStart, selLength;
        char key;
        const char* left;
    } const cases[] = {
        {false, "0.5", 0, 3, '.', "."},     {false, "12", 2, 0, ',', "12,"},
        {false, "1,5", 1, 1, '.', "1.5"},   {true, "0.5 1", 5, 0, '.', "0.5 1."},
        {true, "0.5 ", 4, 0, ',', "0.5 ,"}, {false, "0.5", 0, 3, '-', "-"},
        {false, " ", 1, 0, '-', " -"},      {false, "-", 1, 0, '.', "-."},
        {false, "12", 2, 0, ' ', "12 "},    {true, "0.2 ", 4, 0, '-', "0.2 -"},
        {false, "5", 0, 0, '-', "-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        platform::TextBox& box = c.list ? form_.txtZValue : form_.txtParValue;
        box.SetText(c.text);
        DIMGLOB.ResultValid = true;
        boxes_.Clear();
        box.SetSelStart(c.selStart);
        box.SetSelLength(c.selLength);
        box.UserKeyPress(c.key);
        EXPECT_EQ(box.Text(), c.left);
        EXPECT_EQ(boxes_.Count(), 0u);
        EXPECT_FALSE(DIMGLOB.ResultValid);
    }
}

// A comma is read as the decimal point, so a number whose comma could also separate thousands
// would be read a thousand times too small without a word ("5,000" as 5): such a number (more than
// one comma, or a nonzero whole part, a comma and exactly three digits) is refused with a message
// saying how to type it. A comma that can only be a decimal point is taken.
TEST(TypedNumberRefusal, ACommaThatCouldSeparateThousandsIsRefused) {
    using DIMGNRL::NumberShape;
    struct Case {
        NumberShape shape;
        const char* text;
        std::string message;  // "" when taken
    } const cases[] = {
        {NumberShape::One, "5,000", Thousands("5000 or 5.000")},
        {NumberShape::One, "-12,500", Thousands("-12500 or -12.500")},
        {NumberShape::One, " 1,500 ", Thousands("1500 or 1.500")},
        {NumberShape::One, "1,000.5", Thousands("1000.5")},
        {NumberShape::One, "1,000,000", Thousands("1000000")},
        {NumberShape::One, "1,5,0", Thousands("150")},
        {NumberShape::One, "99999,999", Thousands("99999999 or 99999.999")},
        {NumberShape::List, "0,5 2,000 3", Thousands("2000 or 2.000")},
        {NumberShape::List, "0,5 1,2,3", Thousands("123")},
        {NumberShape::One, "0,500", ""},
        {NumberShape::One, "-0,125", ""},
        {NumberShape::One, ",125", ""},
        {NumberShape::One, "00,500", ""},
        {NumberShape::One, "0,5", ""},
        {NumberShape::One, "1,25", ""},
        {NumberShape::One, "1,2345", ""},
        {NumberShape::One, "12,50", ""},
        {NumberShape::One, "5,", ""},
        {NumberShape::List, "0,5 1,25 2000", ""},
        // A point before the comma: the comma is a second decimal point, whatever follows it.
        {NumberShape::One, "1.000,5", kSecondPoint},
        {NumberShape::One, "1,2.5", kSecondPoint},
        // The first fault from the left.
        {NumberShape::One, "5,000x", "x   Is Not Allowed. Must Be a Digit."},
        {NumberShape::List, "1-4 5,000", kInnerMinus},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DIMGNRL::TypedNumberRefusal(c.text, c.shape, 0, 0, true), c.message) << c.text;
}

// Typed key by key, "5,000" stops at "5,00" with one message: its last digit is refused, so the
// box never holds a number read a thousand times too small; a decimal comma types through.
TEST_F(ValueBox, AThousandsCommaCannotBeTyped) {
    for (char key : std::string("5,000")) form_.txtParValue.UserKeyPress(key);
    EXPECT_EQ(form_.txtParValue.Text(), "5,00");
    EXPECT_EQ(Prompts(), std::vector<std::string>{Thousands("5000 or 5.000")});
    form_.txtParValue.SetText("");
    boxes_.Clear();
    for (char key : std::string("0,125")) form_.txtParValue.UserKeyPress(key);
    EXPECT_EQ(form_.txtParValue.Text(), "0,125");
    EXPECT_EQ(boxes_.Count(), 0u);
}

// Typed key by key, "0.5.5" cannot be entered: the second point is refused and the digits stay.
TEST_F(ValueBox, ASecondPointCannotBeTyped) {
    for (char key : std::string("0.5.5")) form_.txtParValue.UserKeyPress(key);
    EXPECT_EQ(form_.txtParValue.Text(), "0.55");
    EXPECT_EQ(Prompts(), std::vector<std::string>{kSecondPoint});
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
        {"0.05", "1e-4", "e"}, {"0.8", "abc12", "a"},
        {"2", "1x2y", "x"},    {"0.05", "0,01\xc2\xb5", "\xc2\xb5"},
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

// What a paste leaves in a box is judged whole: one number as written (or, in a list, numbers
// separated by blanks), within the box's width where the paste made the text longer. A refused
// paste gives one message, for the first fault from the left, and leaves the box as it was.
TEST_F(ValueBox, APasteIsJudgedByTheTextItLeaves) {
    const std::string kLong = "The Value Is Too Long. This Box Holds at Most 8 Characters.";
    // Beyond the largest number an analysis file may hold (99999999).
    const std::string kNineDigits = "A Number Has at Most 8 Digits Before the Decimal Point.";
    // The program's own Copy as Text output: a first line of blanks, then the title and rows.
    const std::string copied = std::string(30, ' ') + "\r\n" + std::string(8, ' ') +
                               "Student's t-test, Unpaired, two-sided.\r\nPower:\t0.9\r\n";
    struct Case {
        bool list;
        int width;           // the box's MaxLength (0: no limit)
        const char* before;  // selected whole, then pasted over
        std::string pasted;
        std::string message;  // "" when the paste is taken
    } const cases[] = {
        {false, 8, "0", "1-4", kInnerMinus},
        {false, 8, "0", "--1", kInnerMinus},
        {false, 8, "0", "- 1", "A Blank Is Not Allowed Inside a Number."},
        {false, 8, "0.8", "0.5.5", kSecondPoint},
        {false, 12, "1", "1,000.5", Thousands("1000.5")},
        {false, 12, "1", "1,500", Thousands("1500 or 1.500")},
        {false, 12, "1", "1 000", "A Blank Is Not Allowed Inside a Number."},
        {false, 8, "0.05", "0.0412345xyz", "x   Is Not Allowed. Must Be a Digit."},
        {false, 8, "0.05", "0.0412345", kLong},
        {false, 8, "0.05", "12345678", ""},
        {false, 12, "0.3", "12345678", ""},
        {false, 12, "0.3", "-12345678.5", ""},
        {false, 12, "0.3", "123456789", kNineDigits},
        {false, 0, "0.3", "-000000000.5", kNineDigits},
        {false, 8, "1", "-0.00678", ""},
        {false, 8, "0.9", copied, "A Line Break Is Not Allowed in a Number."},
        {false, 8, "0.9", "0.9\n", "A Line Break Is Not Allowed in a Number."},
        {false, 8, "0.9", "\t0.9", "A Tab Is Not Allowed in a Number."},
        {false, 8, "0.9", "0.9\x01", "A Control Character Is Not Allowed in a Number."},
        {false, 8, "0.9", "   ", "The Pasted Text Holds No Number."},
        {false, 8, "0.9", "-.", "The Pasted Text Holds No Number."},
        {false, 8, "0.9", "  0.95  ", ""},
        {false, 12, "0.2", "0.6 0.8", "A Blank Is Not Allowed Inside a Number."},
        {true, 0, "0.2 0.3 0.4", "0.6 0.8 1.2 1.4", ""},
        {true, 0, "0.2 0.3 0.4", "-0.6  -1,5 2 ", ""},
        {true, 0, "0.2 0.3 0.4", "0.6 1-4", kInnerMinus},
        {true, 0, "0.2 0.3 0.4", "0.6 1.2.4", kSecondPoint},
        {true, 0, "0.2 0.3 0.4", "12345678 12345678", ""},
        {true, 0, "0.2 0.3 0.4", "0.6 123456789", kNineDigits},
        {true, 0, "0.2 0.3 0.4", "0.6\r\n0.8", "A Line Break Is Not Allowed in a Number."},
        {true, 0, "0.2 0.3 0.4", "  ", "The Pasted Text Holds No Number."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pasted);
        platform::TextBox& box = c.list ? form_.txtZValue : form_.txtParValue;
        box.SetMaxLength(c.width);
        box.SetText(c.before);
        DIMGNRL::SelectAllText(box);
        boxes_.Clear();
        platform::ResetBeepCount();
        box.UserEditText(c.pasted, static_cast<int>(c.pasted.size()));
        if (c.message.empty()) {
            EXPECT_EQ(box.Text(), c.pasted) << "taken whole, as written";
            EXPECT_EQ(boxes_.Count(), 0u);
            EXPECT_EQ(platform::BeepCount(), 0);
        } else {
            EXPECT_EQ(box.Text(), c.before) << "refused whole, the old value kept";
            EXPECT_EQ(box.SelLength(), static_cast<int>(std::string(c.before).size()));
            EXPECT_EQ(Prompts(), std::vector<std::string>{c.message});
            EXPECT_EQ(platform::BeepCount(), 1);
        }
    }
}

// A box holds every value of every row at the five decimals a row keeps: a sign, the whole part
// of the row's larger bound and the decimals. Typing beyond it is refused with the box's message,
// and an old text longer than the box (set by the program) may still be shortened or edited in
// place.
TEST_F(ValueBox, ABoxHoldsTheWidestValueOfEveryRow) {
    for (const DIMSETPAR::ParDescriptor& d : DIMSETPAR::Descriptors()) {
        if (d.Kind == DIMSETPAR::DescriptorKind::None) continue;
        const double larger = std::max(std::fabs(d.Min), std::fabs(d.Max));
        const std::string widest = "-" + platform::Format(larger, "0.00000");
        EXPECT_LE(widest.size(), static_cast<size_t>(DIMGNRL::kValueBoxWidth))
            << d.Id << " " << widest;
    }
    platform::TextBox& box = form_.txtParValue;
    box.SetMaxLength(DIMGNRL::kValueBoxWidth);
    box.SetText("");
    for (char key : std::string("-99999.123456")) box.UserKeyPress(key);
    EXPECT_EQ(box.Text(), "-99999.12345");
    EXPECT_EQ(Prompts(), std::vector<std::string>{
                             "The Value Is Too Long. This Box Holds at Most 12 Characters."});
    boxes_.Clear();
    box.SetText("0.00001234567");  // the program's texts are never cut
    box.SetSelStart(13);
    box.UserKeyPress(platform::vbKeyBack);
    EXPECT_EQ(box.Text(), "0.0000123456");
    box.SetText("0.00001234567");
    box.SetSelStart(12);
    box.SetSelLength(1);
    box.UserKeyPress('8');
    EXPECT_EQ(box.Text(), "0.00001234568");
    EXPECT_EQ(boxes_.Count(), 0u);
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
