// Hostile input through the whole program path of Student's t tests: every combination of the
// options panel accepted, then seeded random steps that type hostile texts into the value boxes,
// click row labels, change options, ask for the output, open, switch and close windows; and
// mutated analysis files opened into a window. After every step the program must still stand: no
// fault of the window layer, every message box has a text, a refused calculation says why, the
// open row shows "-" or a finite number, no NaN or infinity is shown or held in a valid result,
// the rows the user did not ask for keep what was typed into them, and a window comes back with
// the texts it was left with.
//
// The steps are seeded, so a failure repeats: the seed, the options and the step are printed with
// it. Each seed of kSeeds runs as a test of its own. QUANTOREL_ROBUST_STEPS sets the random steps
// per option combination (default 30), QUANTOREL_ROBUST_FILES the mutated files (default 150, or
// more where kSeeds asks for more), QUANTOREL_ROBUST_SEED a seed that replaces those of kSeeds.

#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "MeansFixture.h"
#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Record.h"
#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "model/DIMINIT.h"
#include "platform/FileDialog.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "support/UiFixture.h"
#include "tests/means/TESTNOR.h"
#include "tests/means/TESTSTUD.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"
#include "ui/frmShowSmp.h"

namespace {

long EnvNumber(const char* name, long fallback) {
    const char* v = std::getenv(name);
    return v && *v ? std::strtol(v, nullptr, 10) : fallback;
}

// A seed of the random steps and files, with the least number of files it opens.
struct Seed {
    uint64_t seed;
    long files;
};
const Seed kSeeds[] = {
    {20261214, 0},
    // File 3468 held "-1E400" in the open row of a computed t test: it was taken for a result.
    {20365943, 3470},
};

Seed SeedOf(const Seed& s) {
    const long files = EnvNumber("QUANTOREL_ROBUST_FILES", 150);
    if (const long seed = EnvNumber("QUANTOREL_ROBUST_SEED", 0); seed != 0)
        return {static_cast<uint64_t>(seed), files};
    return {s.seed, std::max(files, s.files)};
}

// Texts a user (or a pasted clipboard) may put into a value box.
const std::vector<std::string> kHostile = {"",
                                           "-",
                                           ",",
                                           ".",
                                           "0",
                                           "-0",
                                           "1E400",
                                           "-1E400",
                                           "1e-320",
                                           "99999",
                                           "9999.5",
                                           "-99999",
                                           "0,05",
                                           "abc",
                                           "1 2",
                                           "--1",
                                           "1-",
                                           "..",
                                           "1.2.3",
                                           "-5",
                                           "-1",
                                           "1",
                                           "0.0000001",
                                           "1000000",
                                           "9999999",
                                           "0,5,5",
                                           " ",
                                           "é",
                                           "x1",
                                           "2.00001",
                                           "2",
                                           "3",
                                           "0.999999",
                                           "-.5",
                                           ",5",
                                           std::string(40, '9'),
                                           "0." + std::string(40, '0') + "1",
                                           std::string(300, '7') + "abc",
                                           "123456789012345678901234567890",
                                           "\t",
                                           "1\n2",
                                           "0.05",
                                           "0.8",
                                           "0.5",
                                           "1.5",
                                           "30"};

bool IsNumberText(const std::string& t) {
    // What the program writes for a result: an optional sign, digits and one decimal point.
    bool digit = false, point = false;
    for (size_t k = 0; k < t.size(); ++k) {
        const char c = t[k];
        if (c == '-' && k == 0) continue;
        if (c == '.' && !point) {
            point = true;
            continue;
        }
        if (c < '0' || c > '9') return false;
        digit = true;
    }
    return digit && std::isfinite(platform::Val(t));
}

bool ShowsNonFinite(const std::string& t) {
    std::string lower;
    for (char c : t) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower.find("nan") != std::string::npos || lower.find("inf") != std::string::npos;
}

// The text a box keeps after a paste: what the paste leaves (the pasted text: it replaces the
// whole selected value), taken whole when it is one number as written (blanks only around it, a
// minus sign only at its start, at most one decimal point or comma, digits otherwise), no longer
// than a value box holds where it grew, and holding a digit when the paste put in more than one
// character (the new text between the parts it shares with the old one at both ends); otherwise
// the paste is refused whole and the box keeps its old text.
std::string AfterPaste(const std::string& typed, const std::string& before) {
    auto chars = [](const std::string& s) {
        std::vector<std::string> out;
        for (size_t k = 0; k < s.size();) {
            size_t len = 1;
            while (k + len < s.size() && (static_cast<unsigned char>(s[k + len]) & 0xC0) == 0x80)
                ++len;
            out.push_back(s.substr(k, len));
            k += len;
        }
        return out;
    };
    if (typed == before) return before;  // no change: nothing to check
    const std::vector<std::string> c = chars(typed);
    const std::vector<std::string> old = chars(before);
    size_t head = 0, tail = 0;
    while (head < c.size() && head < old.size() && c[head] == old[head]) ++head;
    while (tail < c.size() - head && tail < old.size() - head &&
           c[c.size() - 1 - tail] == old[old.size() - 1 - tail])
        ++tail;
    const size_t inserted = c.size() - head - tail;
    const size_t first = typed.find_first_not_of(' ');
    const std::string number = first == std::string::npos
                                   ? ""
                                   : typed.substr(first, typed.find_last_not_of(' ') + 1 - first);
    int points = 0;
    bool digit = false;
    for (size_t k = 0; k < number.size(); ++k) {
        const char ch = number[k];
        if (ch == '-' && k == 0) continue;
        if (ch == '.' || ch == ',') {
            ++points;
        } else if (ch >= '0' && ch <= '9') {
            digit = true;
        } else {
            return before;
        }
    }
    if (points > 1) return before;
    if (c.size() > static_cast<size_t>(DIMGNRL::kValueBoxWidth) && c.size() > old.size())
        return before;
    if (inserted > 1 && !digit) return before;
    return typed;
}

// One choice of each panel control; a control not shown or disabled is left alone.
struct Combo {
    int samples = 1, tails = 1, left = 0, checks = 0;
    std::array<int, 3> groups{};
};

class TTestRobustness : public UiTest {
  protected:
    void ResetModules() override { ResetMeansModules(); }

    static frmShowSmp& panel() { return platform::Instance<frmShowSmp>(); }
    static frmCalc* window() { return frmCalc::Current(); }

    int Below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }

    static void StartTest(int item) {
        main().mnuFile[0].UserClick();
        main().Menu("mnuStudent", item).UserClick();
    }

    static bool Usable(const platform::Control& c) { return c.Visible() && c.Enabled(); }

    // The panel set to a combination; returns what it shows afterwards, so that combinations
    // the panel folds together are run once.
    static std::vector<int> Apply(const Combo& c) {
        frmShowSmp& p = panel();
        if (Usable(p.optSamples[c.samples]) && !p.optSamples[c.samples].Value())
            p.optSamples[c.samples].UserClick();
        if (Usable(p.optTails[c.tails]) && !p.optTails[c.tails].Value())
            p.optTails[c.tails].UserClick();
        if (Usable(p.chkLeftTail) && p.chkLeftTail.Value() != c.left) p.chkLeftTail.UserClick();
        for (int i = 0; i < 5; ++i) {
            const int want = (c.checks >> i) & 1;
            if (Usable(p.chkCheck[i]) && p.chkCheck[i].Value() != want) p.chkCheck[i].UserClick();
        }
        for (int k = 0; k < 3; ++k) {
            if (!p.fraIntPar[k].Visible()) continue;
            platform::OptionButton& b = p.optIntPar(k)[c.groups[k]];
            if (Usable(b)) b.UserClick();
        }
        std::vector<int> shown = {DIMGLOB.TestNo, DIMGLOB.NoOfSamples, DIMGLOB.NoOfTails,
                                  DIMGLOB.RejectLeftTail};
        for (int i = 0; i < 5; ++i)
            shown.push_back(p.chkCheck[i].Visible() ? p.chkCheck[i].Value() : -1);
        for (int k = 0; k < 4; ++k) {
            int chosen = -1;
            if (p.fraIntPar[k].Visible())
                for (int j = 0; j < 3; ++j)
                    if (p.optIntPar(k)[j].Value()) chosen = j;
            shown.push_back(chosen);
        }
        return shown;
    }

    Combo RandomCombo() {
        Combo c;
        c.samples = Below(3);
        c.tails = Below(3);
        c.left = Below(2);
        c.checks = Below(8);
        for (int& g : c.groups) g = Below(3);
        return c;
    }

    // A hostile text, or now and then a value within the row's range, so that searches run too.
    std::string RandomText(int row, bool hostile = true) {
        if (hostile && Below(5) == 0)
            return kHostile[static_cast<size_t>(Below(static_cast<int>(kHostile.size())))];
        const int id = DIMGLOB.ParId[row];
        double lo = std::max(DIMGLOB.ParMin[id], -10.0), hi = std::min(DIMGLOB.ParMax[id], 1000.0);
        if (!(lo < hi)) hi = lo + 10;
        double x = std::uniform_real_distribution<double>(lo, hi)(rng_);
        if (lo > 0 && Below(2) == 0)  // sizes and spreads over their orders of magnitude
            x = lo * std::pow(hi / lo, std::uniform_real_distribution<double>(0, 1)(rng_));
        char buf[32];
        std::snprintf(buf, sizeof buf, std::fabs(x) >= 10 ? "%.1f" : "%.4f", x);
        return buf;
    }

    // ---- the invariants

    // Every box shown since the last check has a text; the record and the script are emptied.
    void DrainBoxes(const std::string& where) {
        for (const auto& b : boxes.Shown())
            EXPECT_FALSE(platform::Trim(b.prompt).empty()) << where << ": an empty message box";
        boxesSeen_ += boxes.Count();
        boxes.Clear();
    }

    void Resync() {
        frmCalc* w = window();
        typed_.fill("");
        if (!w) return;
        for (int r = 0; r < frmCalc::kRows; ++r) typed_[r] = w->txtParValue[r].Text();
    }

    // computed: the step computed the open row (a file's own result is shown as it was saved).
    void CheckState(const std::string& where, bool computed = true) {
        ASSERT_EQ(platform::FaultCount(), 0) << where;
        DrainBoxes(where);
        if (!fromFile_) {
            ASSERT_FALSE(DIMGLOB.AbortFlag) << where << ": the abort flag is left set";
        }
        frmCalc* w = window();
        if (!w) return;
        const DimGlob& g = DIMGLOB;
        // The rows the working copy computes are the rows the window shows.
        if (w->ShownIds[0] >= 0) {
            for (int r = 0; r <= g.LastParPos; ++r)
                ASSERT_EQ(g.ParId[r], w->ShownIds[r])
                    << where << ": row " << r << " is not the row shown";
        }
        // Texts read from a file are shown as the file holds them; the program's own are checked.
        for (int r = 0; r < frmCalc::kRows && !fromFile_; ++r)
            ASSERT_FALSE(ShowsNonFinite(w->txtParValue[r].Text()))
                << where << ": row " << r << " shows '" << w->txtParValue[r].Text() << "'";
        if (w->ResultShown() && computed) {
            for (int r = 0; r <= g.LastParPos; ++r)
                ASSERT_TRUE(std::isfinite(g.ParValue[r]))
                    << where << ": row " << r << " holds " << g.ParValue[r] << " in a valid result";
        }
    }

    // ---- the steps

    // Values within their ranges typed into every row, as a user starts an analysis.
    void FillRows(const std::string& where) {
        for (int r = 0; r <= DIMGLOB.LastParPos && !HasFatalFailure(); ++r)
            TypeInto(r, where, false);
        CheckState(where);
    }

    void TypeInto(int row, const std::string& where, bool hostile = true) {
        frmCalc* w = window();
        const std::string text = RandomText(row, hostile);
        platform::TextBox& box = w->txtParValue[row];
        box.UserGotFocus();
        const std::string before = box.Text();
        if (Below(2) == 0) {
            box.UserEditText(text, static_cast<int>(text.size()));
            if (box.Enabled()) {
                ASSERT_EQ(box.Text(), AfterPaste(text, before))
                    << where << ": pasted '" << text << "'";
            }
        } else {
            // Typed key by key over the selected text.
            for (unsigned char ch : text) box.UserKeyPress(ch < 128 ? ch : '?');
        }
        // (A text a file put there and typed again unchanged is not checked again.)
        for (char c : box.Text() == before ? std::string() : box.Text())
            ASSERT_NE(DIMGNRL::AllowedNumberChars.find(c), std::string_view::npos)
                << where << ": '" << box.Text() << "' kept a refused character";
        typed_[row] = box.Text();
    }

    void ClickLabel(int row, const std::string& where) {
        frmCalc* w = window();
        const size_t seen = boxesSeen_;
        // Options changed on the panel without OK are taken by the click, as by their OK: the
        // rows are listed for them again.
        const bool optionsTaken = DIMINIT::OptionsPending();
        bool gridShown = false;
        {
            // A multiple-comparison analysis asks for its adjustment method first: the user
            // accepts the offered one; any other window is closed as before. A data-entry grid
            // closed so is the user's Cancel, which refuses the calculation without a message.
            platform::ModalScript script;
            for (int n = 0; n < 4; ++n)
                script.Then([&gridShown](platform::Form& f) {
                    if (f.Name() == "frmShiftModel") f.UserPressEnter();
                    if (f.Name() == "frmGridTable") gridShown = true;
                });
            w->cmdParLabel[row].UserClick();
        }
        CheckState(where);
        if (HasFatalFailure()) return;
        w = window();
        ASSERT_NE(w, nullptr) << where;
        // Rows listed again: the row clicked, where they hold it, is the open one.
        if (optionsTaken) row = DIMGLOB.CalcParPos;
        const std::string shown = w->txtParValue[row].Text();
        ASSERT_TRUE(shown == "-" || IsNumberText(shown))
            << where << ": the open row shows '" << shown << "'";
        if (shown == "-" && !gridShown) {
            EXPECT_GT(boxesSeen_, seen)
                << where << ": no result, and no message says why" << State();
        }
        if (optionsTaken) {
            Resync();
            ++(shown == "-" ? refused_ : solved_);
            return;
        }
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) {
            if (r == row) continue;
            ASSERT_EQ(w->txtParValue[r].Text(), typed_[r])
                << where << ": row " << r << " lost its text";
        }
        typed_[row] = shown;
        ++(shown == "-" ? refused_ : solved_);
    }

    static std::string State() {
        const DimGlob& g = DIMGLOB;
        std::string t = " [test " + std::to_string(g.TestNo) + (g.IsTestAnalysis ? "" : " distr") +
                        ", samples " + std::to_string(g.NoOfSamples) + ", tails " +
                        std::to_string(g.NoOfTails) + ", open row " + std::to_string(g.CalcParPos) +
                        ", rows";
        for (int r = 0; r <= g.LastParPos; ++r)
            t += " " + std::to_string(g.ParId[r]) + "='" + window()->txtParValue[r].Text() + "'";
        return t + "]";
    }

    std::vector<int> OpenNumbers() const {
        std::vector<int> out;
        for (size_t k = 1; k < DIMGLOB.WinChanged.size(); ++k)
            if (!DIMGLOB.WinChanged[k].Closed) out.push_back(static_cast<int>(k));
        return out;
    }

    void Step(const std::string& where) {
        frmCalc* w = window();
        ASSERT_NE(w, nullptr) << where;
        const int rows = DIMGLOB.LastParPos + 1;
        const int roll = Below(100);
        if (roll < 3) {
            FillRows(where + " filling");
        } else if (roll < 45) {
            TypeInto(Below(rows), where + " typing");
            CheckState(where);
        } else if (roll < 85) {
            ClickLabel(Below(rows), where + " label");
            // A refused input is mended now and then, as a user would.
            if (!HasFatalFailure() && window() && Below(2) == 0 &&
                window()->txtParValue[DIMGLOB.CalcParPos].Text() == "-")
                FillRows(where + " mending");
        } else if (roll < 88) {
            // The output of the analysis: its summary statement, or printed, copied or saved
            // through the Output menu of a right click.
            if (Below(4) == 0) {
                platform::MenuItem& summary = main().Menu("mnuGetInfo", 3);
                if (summary.Enabled()) summary.UserClick();
            } else {
                platform::ModalScript script;
                script.ChoosePopupItem("mnuOutputOption", 3 + Below(3));
                w->cmdParLabel[Below(rows)].UserMouseDown(platform::vbRightButton, 0, 10, 10);
            }
            CheckState(where + " output");
        } else if (roll < 91) {
            // A box focused, double-clicked or given Ctrl with a key (a table's value, where the
            // row has a table).
            platform::TextBox& box = w->txtParValue[Below(rows)];
            box.UserGotFocus();
            if (Below(2) == 0) box.UserDblClick();
            if (Below(2) == 0) box.UserKeyDown('A', platform::vbCtrlMask);
            CheckState(where + " focus");
            typed_[box.Index()] = box.Text();
        } else if (roll < 93) {
            // Options changed on the panel, now and then without OK: the window's rows stay.
            if (Below(2) == 0) Apply(RandomCombo());
            if (Below(2) == 0) {
                panel().cmdOK.UserClick();
                CheckState(where + " OK again");
                Resync();
            } else {
                CheckState(where + " options without OK");
            }
        } else if (roll < 96 && OpenWindowCount() < 3) {
            StartTest(Below(2));
            Apply(RandomCombo());
            panel().cmdOK.UserClick();
            CheckState(where + " second window");
            Resync();
            FillRows(where + " second window");
        } else if (roll < 99) {
            const std::vector<int> open = OpenNumbers();
            const int n = open[Below(static_cast<int>(open.size()))];
            if (AnalysisWindow* other = AnalysisWindowOf(n)) other->SetFocus();
            CheckState(where + " switch");
            if (HasFatalFailure()) return;
            Resync();
            // A window comes back with the texts it was left with.
            if (auto it = left_.find(n); it != left_.end() && window()) {
                for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
                    EXPECT_EQ(typed_[r], it->second[r])
                        << where << " switch: row " << r << " of window " << n;
            }
        } else if (OpenWindowCount() > 1) {
            const std::vector<int> open = OpenNumbers();
            boxes.Answer(platform::vbNo);  // "... Has Been Changed. Save Analysis?"
            AnalysisWindowOf(open[Below(static_cast<int>(open.size()))])->UserClose();
            CheckState(where + " close");
            Resync();
        }
    }

    std::mt19937_64 rng_;
    std::array<std::string, frmCalc::kRows> typed_;
    size_t boxesSeen_ = 0;
    // A file may name an analysis whose procedures this build lacks: those refuse through the
    // abort flag, which the next command clears.
    bool fromFile_ = false;
    std::map<int, std::array<std::string, frmCalc::kRows>> left_;  // a window's texts when left
    void Remember() { left_[DIMGLOB.CurWin] = typed_; }
    long solved_ = 0, refused_ = 0;
};

class TTestRobustnessSeeded : public TTestRobustness, public ::testing::WithParamInterface<Seed> {};

INSTANTIATE_TEST_SUITE_P(Seeds, TTestRobustnessSeeded, ::testing::ValuesIn(kSeeds),
                         [](const ::testing::TestParamInfo<Seed>& info) {
                             return std::to_string(info.param.seed);
                         });

TEST_P(TTestRobustnessSeeded, HostileInputNeverBreaksTheProgram) {
    const long steps = EnvNumber("QUANTOREL_ROBUST_STEPS", 30);
    const uint64_t seed = SeedOf(GetParam()).seed;
    rng_.seed(seed);
    long done = 0;
    for (const int test : {0, 1}) {
        std::set<std::vector<int>> tried;
        for (int code = 0; code < 3 * 3 * 2 * 8 * 27; ++code) {
            Combo c;
            int rest = code;
            c.samples = rest % 3, rest /= 3;
            c.tails = rest % 3, rest /= 3;
            c.left = rest % 2, rest /= 2;
            c.checks = rest % 8, rest /= 8;
            for (int& g : c.groups) g = rest % 3, rest /= 3;

            // The test's own window, brought back or opened anew.
            if (!window() || DIMGLOB.TestNo != test || !DIMGLOB.IsTestAnalysis) {
                StartTest(test);
                Resync();
            }
            const std::vector<int> shown = Apply(c);
            if (!tried.insert(shown).second) continue;
            std::string where =
                "seed " + std::to_string(seed) + ", test " + std::to_string(test) + ", options";
            for (int s : shown) where += " " + std::to_string(s);
            panel().cmdOK.UserClick();
            CheckState(where + " OK");
            if (HasFatalFailure()) return;
            Resync();
            FillRows(where + " filling");
            for (long s = 0; s < steps; ++s, ++done) {
                Remember();  // what the window shows, should it be left now
                Step(where + ", step " + std::to_string(s));
                if (HasFatalFailure()) return;
            }
            Remember();
        }
        EXPECT_GT(tried.size(), 10u);
    }
    RecordProperty("steps", static_cast<int>(done));
    RecordProperty("solved", static_cast<int>(solved_));
    RecordProperty("refused", static_cast<int>(refused_));
}

}  // namespace

namespace {

// A record as an accepted but hostile analysis file may hold it: counts and choices at the edges
// of their ranges, rows of other parameters and texts that are no number a user could type.
void MutateRecord(AnalysisRec& r, std::mt19937_64& rng) {
    auto below = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); };
    static const std::vector<std::string> kTexts = {
        "1E400", "-1E400",  "1e-320", "nan", "inf", "-inf", "abc",  "",
        "-",     "99999",   "-99999", "0",   "1",   "-1",   "0,05", std::string(200, '9'),
        "1E38",  "-3.4E39", "  7  ",  "1D5", "2"};
    static const int kSmall[] = {-32768, -1, 0, 1, 2, 3, 4, 5, 12, 13, 99, 32767};
    const int rounds = 1 + below(4);
    for (int k = 0; k < rounds; ++k) {
        const int16_t small = static_cast<int16_t>(kSmall[below(std::size(kSmall))]);
        switch (below(12)) {
            case 0:
                r.ParText[below(13)] = kTexts[below(static_cast<int>(kTexts.size()))];
                break;
            case 1:
                r.NoOfTails = small;
                break;
            case 2:
                r.NoOfSamples = small;
                break;
            case 3:
                r.CalcParPos = static_cast<int16_t>(below(13));
                break;
            case 4:
                r.LastParPos = static_cast<int16_t>(1 + below(12));
                break;
            case 5:
                r.ParId[below(13)] = static_cast<int16_t>(below(371));
                break;
            case 6:
                r.TestNo = static_cast<int16_t>(below(2) ? below(2) : below(160));
                break;
            case 7:
                r.OptGroupValue[below(59)] = small;
                break;
            case 8:
                r.CheckValue[below(40)] = small;
                break;
            case 9:
                r.RejectLeftTail = !r.RejectLeftTail;
                break;
            case 10:
                r.IsTestAnalysis = !r.IsTestAnalysis;
                break;
            default:
                r.ParVariant = small;
                break;
        }
    }
}

// Mutated but accepted analysis files opened into a window, whose rows are then clicked and typed
// over: the same invariants as for typed input.
TEST_P(TTestRobustnessSeeded, OpenedHostileRecordsNeverBreakTheProgram) {
    namespace fs = std::filesystem;
    const long files = SeedOf(GetParam()).files;
    const uint64_t seed = SeedOf(GetParam()).seed;
    rng_.seed(seed);
    char tmpl[] = "/tmp/quantorel-robust-XXXXXX";
    ASSERT_NE(::mkdtemp(tmpl), nullptr);
    const fs::path dir = tmpl;
    platform::ScopedFileDialogRecorder dialogs;

    // Records of computed t tests, as the program saves them.
    std::vector<AnalysisRec> corpus;
    for (int k = 0; k < 8; ++k) {
        StartTest(k % 2);
        Apply(RandomCombo());
        panel().cmdOK.UserClick();
        Resync();
        FillRows("corpus");
        ClickLabel(Below(DIMGLOB.LastParPos + 1), "corpus");
        ASSERT_FALSE(HasFatalFailure());
        corpus.push_back(DIMGLOB.WinAnalysis[DIMGLOB.CurWin]);
    }

    long opened = 0;
    fromFile_ = true;
    for (long f = 0; f < files; ++f) {
        AnalysisRec rec = corpus[static_cast<size_t>(Below(static_cast<int>(corpus.size())))];
        MutateRecord(rec, rng_);
        std::vector<uint8_t> bytes;
        if (!DIMGNRL::EncodeAnalysisRecord(rec, bytes).ok()) continue;
        // Now and then bytes of the written fields changed as well.
        const int meaningful = DIMGNRL::AnalysisFieldOffsets(rec).back();
        for (int k = Below(2) ? 1 + Below(3) : 0; k > 0; --k)
            bytes[static_cast<size_t>(Below(meaningful))] = static_cast<uint8_t>(Below(256));
        const std::string path = (dir / ("r" + std::to_string(f) + ".dim")).string();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        const std::string where = "seed " + std::to_string(seed) + ", file " + std::to_string(f);
        if (OpenWindowCount() >= 3) {
            boxes.Answer(platform::vbNo);
            AnalysisWindowOf(OpenNumbers().front())->UserClose();
        }
        dialogs.Answer(path);
        const size_t windowsBefore = DIMGLOB.WinAnalysis.size();
        main().mnuFile[5].UserClick();
        CheckState(where + " opened", false);
        if (HasFatalFailure()) break;
        frmCalc* w = window();
        const bool accepted = DIMGLOB.WinAnalysis.size() > windowsBefore;
        if (!accepted || !w || DIMGLOB.LastParPos < 1 || platform::ActiveMdiChild() != w) continue;
        ++opened;
        Resync();
        for (int s = 0; s < 8 && !HasFatalFailure(); ++s) {
            const std::string at = where + ", step " + std::to_string(s);
            const int row = Below(DIMGLOB.LastParPos + 1);
            if (Below(3) == 0) {
                TypeInto(row, at + " typing");
                CheckState(at);
            } else {
                ClickLabel(row, at + " label");
            }
        }
        if (HasFatalFailure()) break;
    }
    fs::remove_all(dir);
    EXPECT_GT(opened, 0);
    RecordProperty("opened", static_cast<int>(opened));
}

// Values typed into a computed Calculation window and not computed yet come back with the window,
// however it was left; the next click computes with them.
TEST_F(TTestRobustness, TypedRowsComeBackWithTheirWindow) {
    struct Case {
        const char* what;
        void (*leave)(int other);  // leaves the window; `other` is another open window
        bool refused = false;      // the values were refused by a click (nothing is stored)
    };
    const Case cases[] = {
        {"another window activated", [](int other) { AnalysisWindowOf(other)->SetFocus(); }},
        {"a new window opened",
         [](int) {
             StartTest(kUnpaired);
             panel().cmdOK.UserClick();
         }},
        {"another window closed", [](int other) { AnalysisWindowOf(other)->UserClose(); }},
        {"the window activated again", [](int) { ActivateNumber(DIMGLOB.CurWin); }},
        {"the window activated again after a refused input",
         [](int) { ActivateNumber(DIMGLOB.CurWin); }, true},
        {"another window activated after a refused input",
         [](int other) { AnalysisWindowOf(other)->SetFocus(); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        StartTest(kPaired);
        panel().cmdOK.UserClick();
        const int other = DIMGLOB.CurWin;
        StartTest(kUnpaired);
        panel().cmdOK.UserClick();
        const int mine = DIMGLOB.CurWin;
        frmCalc* w = window();
        for (const auto& [row, text] : std::vector<std::pair<int, std::string>>{
                 {0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "0.5"}, {4, "1"}, {6, "1"}})
            w->txtParValue[row].UserEditText(text, 0);
        w->cmdParLabel[5].UserClick();
        ASSERT_TRUE(w->ResultShown());
        w->txtParValue[0].UserEditText("0.01", 0);
        w->txtParValue[3].UserEditText("0.7", 0);
        if (c.refused) {
            w->txtParValue[4].UserEditText("", 0);
            w->cmdParLabel[5].UserClick();  // "Standard Deviation Has No Value."
        }

        boxes.Answer(platform::vbNo);  // a closed window's "Save Analysis?"
        c.leave(other);
        AnalysisWindowOf(mine)->SetFocus();
        ASSERT_EQ(window(), w);
        EXPECT_EQ(w->txtParValue[0].Text(), "0.01");
        EXPECT_EQ(w->txtParValue[3].Text(), "0.7");
        EXPECT_TRUE(!w->ResultShown() || w->txtParValue[5].Text() == "-")
            << "the result shown was found for other values";
        w->cmdParLabel[5].UserClick();
        EXPECT_EQ(DIMGLOB.ParValue[0], 0.01);
        EXPECT_EQ(DIMGLOB.ParValue[3], 0.7);
        DrainBoxes(c.what);
    }
}

}  // namespace
