// The help that ships with the program stays true: every topic the program can ask for opens a
// page, every link leads somewhere, and every worked example, typed into the program as a user
// types it, shows the number its page prints.

#include "platform/HelpPages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "HelpExamples.h"
#include "dispatch/SELLIST.h"
#include "model/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "support/ProgramFixture.h"
#include "ui/MenuTable.h"
#include "ui/frmShiftModel.h"
#include "ui/frmShowPar.h"
#include "ui/frmTable.h"

namespace {

const std::filesystem::path kHelpFolder = QUANTOREL_HELP_SOURCE_DIR;

std::string ReadPage(const std::string& file) {
    std::ifstream in(kHelpFolder / file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

const platform::HelpPages& Pages() {
    static const platform::HelpPages pages = platform::HelpPages::Load(kHelpFolder);
    return pages;
}

std::string NoAccessKey(std::string caption) {
    std::erase(caption, '&');
    const size_t b = caption.find_first_not_of(' ');
    const size_t e = caption.find_last_not_of(' ');
    return b == std::string::npos ? std::string() : caption.substr(b, e - b + 1);
}

// The test numbers of the menus' test items.
std::set<int> MenuTestNumbers() {
    std::set<int> tests;
    for (const MenuTable::Row& row : MenuTable::Rows())
        if (row.kind == MenuTable::Kind::Test && row.MenuCode != MenuTable::kNoCode)
            tests.insert(SELLIST::MenuCodeToTest(row.MenuCode));
    return tests;
}

// The distribution kinds of the Distribution Parameters menu.
std::vector<int> DistributionKinds() {
    std::vector<int> kinds;
    for (const MenuTable::Row& row : MenuTable::Rows())
        if (std::string_view(row.Array) == "mnuPar" && row.kind == MenuTable::Kind::Command)
            kinds.push_back(row.Index);
    return kinds;
}

// The topic the analysis windows of a test or a problem carry, as the program computes it.
int AnalysisTopic(bool test, int number, int samples, int tails, int variant, int procedure) {
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = test;
    (test ? g.TestNo : g.DistrParNo) = static_cast<int16_t>(number);
    g.NoOfSamples = static_cast<int16_t>(samples);
    g.NoOfTails = static_cast<int16_t>(tails);
    g.ParVariant = static_cast<int16_t>(variant);
    g.ProcedureKind = static_cast<int16_t>(procedure);
    DIMCALC::SetHelpKey();
    return static_cast<int>(g.HelpContext);
}

std::string PageOf(long topic) {
    const platform::HelpPage* page = Pages().PageOf(topic);
    return page ? page->file : std::string("(none)");
}

// The help topics of the program's windows and dialogs (their HelpContextID), and of the menus.
std::vector<int> WindowAndMenuTopics() {
    std::vector<int> topics = {1, 101, 104, 201, 1011, 1012, 1021, 1022, 1031, 1032};
    for (const MenuTable::Row& row : MenuTable::Rows())
        if (row.HelpId != MenuTable::kNoHelp) topics.push_back(row.HelpId);
    return topics;
}

}  // namespace

TEST(HelpPages, EveryTopicOfTheProgramOpensAPage) {
    ASSERT_FALSE(Pages().Empty()) << kHelpFolder;
    ResetDimGlob();
    for (const int topic : WindowAndMenuTopics())
        EXPECT_NE(Pages().PageOf(topic), nullptr) << "window or menu topic " << topic;
    // A test's topics for every sidedness and number of samples, its menu topic and its example
    // topic all open the test's page.
    for (const int test : MenuTestNumbers()) {
        const std::string page = PageOf(300 + test + 1);
        EXPECT_NE(page, "(none)") << "test " << test;
        EXPECT_NE(page, "contents.html") << "test " << test;
        EXPECT_EQ(PageOf((300 + test + 1) * 10 + 9), page) << "example topic of test " << test;
        for (int samples = 1; samples <= 3; ++samples)
            for (int tails = 1; tails <= 3; ++tails)
                EXPECT_EQ(PageOf(AnalysisTopic(true, test, samples, tails, 0, 0)), page)
                    << "test " << test << ", " << samples << " samples, " << tails << " tails";
    }
    // A problem's topics open the page of its procedure (test, point estimate, interval).
    for (const int kind : DistributionKinds()) {
        const std::string page = PageOf(800 + kind + 1);
        EXPECT_NE(page, "(none)") << "problem " << kind;
        EXPECT_EQ(PageOf((800 + kind + 1) * 10 + 9), page) << "example topic of problem " << kind;
        for (int procedure = 0; procedure <= 2; ++procedure) {
            const std::string first = PageOf(AnalysisTopic(false, kind, 1, 1, 0, procedure));
            EXPECT_NE(first, "(none)") << "problem " << kind << ", procedure " << procedure;
            for (int samples = 1; samples <= 2; ++samples)
                for (int tails = 1; tails <= 3; ++tails)
                    for (int variant = 0; variant <= 5; ++variant)
                        EXPECT_EQ(
                            PageOf(AnalysisTopic(false, kind, samples, tails, variant, procedure)),
                            first)
                            << "problem " << kind << ", procedure " << procedure << ", " << samples
                            << " samples, " << tails << " tails, variant " << variant;
        }
    }
    ResetDimGlob();
}

// A topic opens the page of the narrowest range that holds it; two pages claiming it with ranges
// of one width leave the choice to the order of the files, and one of the two analyses opens the
// other's page (the menu topic 387 of the simulated Gehan-Wilcoxon test, Weibull, once opened
// the chi-square goodness-of-fit page).
TEST(HelpPages, NoTopicIsClaimedByTwoPagesAtOneWidth) {
    struct Claim {
        platform::TopicRange range;
        const std::string* file;
    };
    std::vector<Claim> claims;
    for (const platform::HelpPage& page : Pages().Pages())
        for (const platform::TopicRange& range : page.topics) claims.push_back({range, &page.file});
    for (size_t i = 0; i < claims.size(); ++i)
        for (size_t j = i + 1; j < claims.size(); ++j) {
            const Claim &a = claims[i], &b = claims[j];
            if (*a.file == *b.file || a.range.Width() != b.range.Width()) continue;
            EXPECT_FALSE(a.range.first <= b.range.last && b.range.first <= a.range.last)
                << *a.file << " and " << *b.file << " both claim " << a.range.first << "-"
                << a.range.last << " / " << b.range.first << "-" << b.range.last;
        }
}

TEST(HelpPages, EveryLinkLeadsToAPageAndItsAnchor) {
    for (const platform::HelpPage& page : Pages().Pages()) {
        const std::string html = ReadPage(page.file);
        EXPECT_FALSE(page.title.empty()) << page.file << " has no title";
        for (const std::string& link : platform::HelpLinks(html)) {
            if (link.rfind("http://", 0) == 0 || link.rfind("https://", 0) == 0) continue;
            const size_t hash = link.find('#');
            const std::string file = hash == std::string::npos ? link : link.substr(0, hash);
            const std::string anchor = hash == std::string::npos ? "" : link.substr(hash + 1);
            const std::string target = file.empty() ? page.file : file;
            ASSERT_TRUE(std::filesystem::is_regular_file(kHelpFolder / target))
                << page.file << " links to " << link;
            if (!anchor.empty()) {
                const std::string text = ReadPage(target);
                EXPECT_TRUE(text.find("id=\"" + anchor + "\"") != std::string::npos ||
                            text.find("name=\"" + anchor + "\"") != std::string::npos)
                    << page.file << " links to " << link;
            }
        }
    }
}

// Current Analysis > Example opens a page at its worked example; every place a topic names is an
// element of its page.
TEST(HelpPages, EveryExampleTopicOpensAtTheWorkedExample) {
    std::vector<long> exampleTopics;
    for (const int test : MenuTestNumbers()) exampleTopics.push_back((300 + test + 1) * 10 + 9);
    for (const int kind : DistributionKinds()) exampleTopics.push_back((800 + kind + 1) * 10 + 9);
    for (const long topic : exampleTopics) {
        const platform::HelpPage* page = Pages().PageOf(topic);
        ASSERT_NE(page, nullptr) << topic;
        if (ExamplesOfPage(page->file, ReadPage(page->file)).empty()) continue;
        EXPECT_EQ(Pages().AnchorOf(topic), "example") << page->file << ", topic " << topic;
    }
    for (const platform::HelpPage& page : Pages().Pages()) {
        const std::string html = ReadPage(page.file);
        for (const platform::TopicRange& range : page.topics) {
            if (range.anchor.empty()) continue;
            EXPECT_NE(html.find("id=\"" + range.anchor + "\""), std::string::npos)
                << page.file << " opens topic " << range.first << " at " << range.anchor;
        }
    }
}

// The search of the help window shows excerpts of the pages' plain text: no entity of any page
// is left undecoded in it.
TEST(HelpPages, EveryEntityOfThePagesIsDecoded) {
    ASSERT_FALSE(Pages().Empty()) << kHelpFolder;
    for (const platform::HelpPage& page : Pages().Pages()) {
        const std::string text = platform::HelpPlainText(ReadPage(page.file));
        for (size_t at = text.find('&'); at != std::string::npos; at = text.find('&', at + 1)) {
            size_t end = at + 1;
            if (end < text.size() && text[end] == '#') ++end;
            while (end < text.size() && std::isalnum(static_cast<unsigned char>(text[end]))) ++end;
            EXPECT_FALSE(end > at + 1 && end < text.size() && text[end] == ';')
                << page.file << ": " << text.substr(at, end - at + 1);
        }
    }
}

TEST(HelpPages, EveryExampleNamesItsIndependentReference) {
    for (const platform::HelpPage& page : Pages().Pages()) {
        const std::string html = ReadPage(page.file);
        const auto examples = ExamplesOfPage(page.file, html);
        size_t references = 0;
        for (size_t at = 0; (at = html.find("class=\"reference\"", at)) != std::string::npos; ++at)
            ++references;
        EXPECT_GE(references, examples.size()) << page.file;
        for (const HelpExample& ex : examples) {
            EXPECT_FALSE(ex.menu.empty()) << page.file;
            EXPECT_FALSE(ex.solve.empty()) << page.file;
            EXPECT_FALSE(ex.result.empty()) << page.file;
            for (const HelpAnswer& a : ex.answers)
                EXPECT_FALSE(a.cells.empty() && a.entries.empty())
                    << page.file << ": an answer to " << ex.id << " gives nothing to type";
        }
        std::vector<std::string> strays;
        ExamplesOfPage(page.file, html, &strays);
        for (const std::string& id : strays)
            ADD_FAILURE() << page.file << ": answers for \"" << id << "\", which no example is";
    }
}

// ---- Worked examples, driven through the program

namespace {

std::vector<HelpExample> AllExamples() {
    std::vector<HelpExample> all;
    const platform::HelpPages pages = platform::HelpPages::Load(kHelpFolder);
    for (const platform::HelpPage& page : pages.Pages())
        for (HelpExample& ex : ExamplesOfPage(page.file, ReadPage(page.file)))
            all.push_back(std::move(ex));
    return all;
}

std::string ExampleName(const ::testing::TestParamInfo<HelpExample>& info) {
    std::string name =
        info.param.page.substr(0, info.param.page.find('.')) + "_" + std::to_string(info.index);
    for (char& c : name)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return name;
}

}  // namespace

class HelpExampleRun : public ProgramTest, public ::testing::WithParamInterface<HelpExample> {
  protected:
    // The menu item whose captions, outer first, are `path`.
    static const MenuTable::Row* MenuItem(const std::vector<std::string>& path) {
        const auto rows = MenuTable::Rows();
        for (size_t pos = 0; pos < rows.size(); ++pos) {
            if (rows[pos].kind != MenuTable::Kind::Test &&
                rows[pos].kind != MenuTable::Kind::Command)
                continue;
            std::vector<std::string> captions;
            for (int p = static_cast<int>(pos); p >= 0; p = MenuTable::Parent(p))
                captions.insert(captions.begin(), NoAccessKey(rows[p].Caption));
            if (captions == path) return &rows[pos];
        }
        return nullptr;
    }

    // Chooses the option button or ticks the check box of the options panel with this caption
    // ("Frame: caption" names the frame too).
    static bool Choose(const std::string& option) {
        std::string frame, caption = option;
        if (const size_t colon = option.find(": ");
            colon != std::string::npos && !FindOption("", option))
            frame = option.substr(0, colon), caption = option.substr(colon + 2);
        return FindOption(frame, caption, true);
    }

    static bool FindOption(const std::string& frame, const std::string& caption,
                           bool choose = false) {
        frmShowSmp& p = panel();
        for (platform::Control* c : p.Controls()) {
            if (!c->Visible() || NoAccessKey(c->Caption()) != caption) continue;
            if (!frame.empty() &&
                (!c->Container() || NoAccessKey(c->Container()->Caption()) != frame))
                continue;
            if (auto* o = dynamic_cast<platform::OptionButton*>(c)) {
                if (choose && !o->Value()) o->UserClick();
                return true;
            }
            if (auto* b = dynamic_cast<platform::CheckBox*>(c)) {
                if (choose && b->Value() != platform::vbChecked) b->UserClick();
                return true;
            }
        }
        return false;
    }

    static int RowLabelled(const std::string& label) {
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            if (NoAccessKey(window().cmdParLabel[r].Caption()) == label) return r;
        return -1;
    }

    // While alive, every grid and choice dialog the analysis opens is answered from the example's
    // answers: those the page gives for the options panel's OK (data-at="options") until the rows
    // are typed, the others from then on; each list in turn, and from its first again when all
    // have been given (an analysis that asks for its distributions at every calculation gets the
    // same ones every time). A form opened by the options' OK that the page does not answer is
    // cancelled, as by a user who has not typed the rows yet; any other form the page gives no
    // answer for, or one of another kind than its answer, fails the example.
    class Answering {
      public:
        explicit Answering(const HelpExample& ex) : page_(ex.page) {
            for (const HelpAnswer& a : ex.answers)
                (a.atOptions ? options_ : rows_).list.push_back(&a);
            previous_ = platform::SetModalRunner([this](platform::Form& f) { Answer(f); });
        }
        ~Answering() { platform::SetModalRunner(previous_); }
        Answering(const Answering&) = delete;
        Answering& operator=(const Answering&) = delete;
        // The rows are typed from now on.
        void RowsTyped() { typed_ = true; }
        bool EveryAnswerGiven() const {
            return options_.given >= options_.list.size() && rows_.given >= rows_.list.size();
        }

      private:
        struct Answers {
            std::vector<const HelpAnswer*> list;
            size_t given = 0;
        };

        void Answer(platform::Form& f) {
            // What the runner leaves open is closed by its close box: a cancel.
            const std::string where = page_ + ": " + f.Name() + " \"" + f.Caption() + "\"";
            Answers& answers = typed_ ? rows_ : options_;
            if (answers.list.empty()) {
                EXPECT_FALSE(typed_) << where << " opens, and the page gives no answer for it";
                return;
            }
            const HelpAnswer& a = *answers.list[answers.given++ % answers.list.size()];
            const bool isGrid = a.kind == HelpAnswer::Kind::Grid;
            if (f.Name() != (isGrid ? "frmGridTable" : "frmShiftModel")) {
                ADD_FAILURE() << where << " opens where the page answers a "
                              << (isGrid ? "grid" : "dialog");
                return;
            }
            if (isGrid)
                AnswerGrid(f, a, where);
            else
                AnswerDialog(static_cast<frmShiftModel&>(f), a, where);
            EXPECT_FALSE(f.Loaded() && f.Visible()) << where << " does not take the page's answer";
        }

        // The cells typed as a user types them, after the grid's shape and headings are held
        // against the page's.
        static void AnswerGrid(platform::Form& f, const HelpAnswer& a, const std::string& where) {
            const auto& cells = DIMGLOB.GridCells;
            bool shape = static_cast<int>(a.cells.size()) == cells.Rows();
            for (const auto& row : a.cells)
                shape = shape && static_cast<int>(row.size()) == cells.Cols();
            if (!shape) {
                ADD_FAILURE() << where << " has " << cells.Rows() << " x " << cells.Cols()
                              << " cells, not as the page's rows";
                return;
            }
            // Headings are printed whole, or one character a line (a title beside the rows).
            std::set<std::string> printed;
            std::string column;
            for (const platform::DrawOp& op : grid().canvas().Ops()) {
                if (op.kind != platform::DrawOp::Kind::Text) continue;
                const std::string text = NoAccessKey(op.text);
                printed.insert(text);
                if (text.size() == 1) column += text;
            }
            for (const std::string& h : a.headings)
                EXPECT_TRUE(h.empty() || printed.count(h) || column.find(h) != std::string::npos)
                    << where << " shows no heading \"" << h << "\"";
            Fill(a.cells)(f);
        }

        // The option chosen and the boxes typed as the page's rows say, then OK.
        static void AnswerDialog(frmShiftModel& d, const HelpAnswer& a, const std::string& where) {
            for (const std::string& h : a.headings)
                EXPECT_TRUE(h == d.Caption() || h == d.lblH1.Caption())
                    << where << " is not headed \"" << h << "\" but \"" << d.lblH1.Caption()
                    << "\"";
            for (const auto& [caption, value] : a.entries) {
                bool found = false;
                for (const int i : d.OptDistribution.Indices()) {
                    platform::OptionButton& o = d.OptDistribution[i];
                    if (found || !o.Visible() || NoAccessKey(o.Caption()) != value) continue;
                    o.UserClick();
                    found = true;
                }
                for (const int k : d.lblDistrPar.Indices()) {
                    if (found || !d.lblDistrPar[k].Visible() ||
                        NoAccessKey(d.lblDistrPar[k].Caption()) != caption)
                        continue;
                    TypeBox(d.txtDistrPar[k], value);
                    found = true;
                }
                EXPECT_TRUE(found) << where << " has no option \"" << value << "\" nor a box \""
                                   << caption << "\"";
            }
            d.cmdOK.UserClick();
        }

        std::string page_;
        Answers options_, rows_;
        bool typed_ = false;
        platform::ModalRunner previous_;
    };
};

TEST_P(HelpExampleRun, ShowsTheNumberItsPagePrints) {
    const HelpExample& ex = GetParam();
    const MenuTable::Row* item = MenuItem(ex.menu);
    ASSERT_NE(item, nullptr) << ex.page << ": no menu item " << ex.menu.back();
    Answering answering(ex);
    OpenWindow(0);
    main().Menu(item->Array, item->Index).UserClick();
    for (const std::string& option : ex.options)
        ASSERT_TRUE(Choose(option)) << ex.page << ": no option " << option;
    Accept();
    // A group-sequential design is computed by the OK of its interim panel.
    if (frmShowIntPar* p = frmShowIntPar::IfLoaded(); p && p->Visible()) p->cmdOK.UserClick();
    answering.RowsTyped();
    for (const auto& [label, text] : ex.rows) {
        const int r = RowLabelled(label);
        ASSERT_GE(r, 0) << ex.page << ": no row " << label;
        TypeInto(r, text);
    }
    for (const HelpAnswer& a : ex.answers) {
        if (a.row.empty()) continue;
        const int r = RowLabelled(a.row);
        ASSERT_GE(r, 0) << ex.page << ": no row " << a.row;
        window().txtParValue[r].UserDblClick();
    }
    const int solve = RowLabelled(ex.solve);
    ASSERT_GE(solve, 0) << ex.page << ": no row " << ex.solve;
    const std::string shown = ComputeText(solve);
    EXPECT_EQ(shown, ex.result) << ex.page << ": " << ex.solve;
    EXPECT_TRUE(Prompts().empty()) << ex.page << ": " << Prompts().front();
    EXPECT_TRUE(answering.EveryAnswerGiven())
        << ex.page << ": the program asks for fewer grids and dialogs than the page answers";
}

INSTANTIATE_TEST_SUITE_P(Help, HelpExampleRun, ::testing::ValuesIn(AllExamples()), ExampleName);
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(HelpExampleRun);

// The help key opens the help at the topic of the active analysis, whose page is the test's.
class HelpKey : public ProgramTest {};

TEST_F(HelpKey, OpensTheTopicOfTheActiveAnalysisAtItsPage) {
    platform::SetAppHelpFile("/opt/quantorel/help/contents.html");
    StartFromMenu("mnuStudent", 1);  // paired t-test
    Accept();
    platform::PressHelpKey();
    ASSERT_GT(help.Count(), 0u);
    EXPECT_EQ(help.Last().helpFile, "/opt/quantorel/help/contents.html");
    EXPECT_EQ(help.Last().command, platform::HelpTopic);
    EXPECT_EQ(help.Last().topic, static_cast<int>(DIMGLOB.HelpContext));
    EXPECT_EQ(help.Last().topic % 10000, DIMGLOB.NoOfSamples * 1000 + DIMGLOB.NoOfTails * 100);
    platform::SetAppHelpFile("");
}

namespace {

// The help key opens the page of the analysis in every window of it: a Table or Graph window
// after its series and when activated again, and the summary statement over a Calculation window,
// where it opened the page of the windows and the contents.
TEST_F(HelpKey, OpensTheAnalysisPageInEveryWindowOfIt) {
    platform::SetAppHelpFile("/opt/quantorel/help/contents.html");
    const auto pageOfHelpKey = [this]() -> std::string {
        help.Clear();
        platform::PressHelpKey();
        if (help.Count() == 0 || help.Last().command != platform::HelpTopic) return "(contents)";
        const platform::HelpPage* page = Pages().PageOf(help.Last().topic);
        return page ? page->file : "(none)";
    };
    const std::string page = "ttest-unpaired.html";
    for (const int kind : {SELLIST::kTableWindow, SELLIST::kGraphWindow}) {
        SCOPED_TRACE(kind);
        OpenWindow(kind);
        main().Menu("mnuStudent", 0).UserClick();
        Accept();
        platform::Instance<frmShowPar>().cmdOK.UserClick();
        ASSERT_TRUE(DIMGLOB.ResultValid);
        EXPECT_EQ(pageOfHelpKey(), page) << "after its series";
    }
    StartFromMenu("mnuStudent", 0);
    Accept();
    ComputeText(4);
    EXPECT_EQ(pageOfHelpKey(), page) << "Calculation window";
    main().mnuGetInfo[3].UserClick();
    ASSERT_TRUE(DIMGLOB.SummaryShown);
    EXPECT_EQ(pageOfHelpKey(), page) << "summary statement";
    // The Table window activated again.
    ASSERT_GE(DIMGLOB.TableWin.size(), 2u);
    ASSERT_NE(DIMGLOB.TableWin[1], nullptr);
    DIMGLOB.TableWin[1]->UserActivate();
    EXPECT_EQ(pageOfHelpKey(), page) << "Table window activated again";
    platform::SetAppHelpFile("");
}

// F1 in the choice dialogs an analysis opens while it is computed opens the analysis's page,
// which explains the choice: the boundary families ("Group Sequential Designs") of a design and the
// adjustment methods of simultaneous intervals ("Adjustment Method"). Both opened the contents.
TEST_F(HelpKey, OpensTheAnalysisPageInItsChoiceDialogs) {
    platform::SetAppHelpFile("/opt/quantorel/help/contents.html");
    struct Case {
        const char* caption;
        const char* page;
        std::function<void()> open;  // the analysis in a Calculation window, its rows typed
    };
    const Case cases[] = {
        {"Group Sequential Designs", "group-sequential-means.html",
         [] { OpenNormalMeansDesign(2); }},
        {"Adjustment Method", "multiple-comparisons-ci-control.html",
         [] {
             StartFromMenu("mnuANOVACI", 0);
             Accept();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.caption);
        c.open();
        std::string page = "(not shown)";
        platform::ModalScript script;
        script.Then([&](platform::Form& f) {
            EXPECT_EQ(f.Caption(), c.caption);
            help.Clear();
            platform::PressHelpKey();
            page =
                help.Count() == 1 && help.Last().command == platform::HelpTopic
                    ? (Pages().PageOf(help.Last().topic) ? Pages().PageOf(help.Last().topic)->file
                                                         : "(none)")
                    : "(contents)";
            platform::Instance<frmShiftModel>().cmdOK.UserClick();
        });
        script.Then([](platform::Form&) { grid().cmdOK.UserClick(); });
        ComputeText(DIMGLOB.CalcParPos);
        EXPECT_EQ(page, c.page);
    }
    platform::SetAppHelpFile("");
}

}  // namespace

// The interval pages of the multiple comparisons name the methods that the window's "Adjustment
// Method" dialog offers before a calculation, no more and no fewer (two pages listed "Scheffe",
// which the intervals never offer); the comparison with the best asks for none.
class HelpIntervalMethods : public ProgramTest {};

TEST_F(HelpIntervalMethods, PagesNameTheMethodsTheDialogOffers) {
    const struct {
        int item;  // of "ANOVA, Confidence Intervals"
        const char* page;
    } pages[] = {
        {0, "multiple-comparisons-ci-control.html"},
        {1, "multiple-comparisons-ci-pairwise.html"},
        {2, "multiple-comparisons-ci-best.html"},
    };
    const std::string lead = "asks for the critical value:";
    for (const auto& p : pages) {
        SCOPED_TRACE(p.page);
        const std::string text = platform::HelpPlainText(ReadPage(p.page));
        std::set<std::string> named;
        if (const size_t at = text.find(lead); at != std::string::npos) {
            const size_t end = text.find(';', at);
            for (size_t q = text.find('"', at); q < end; q = text.find('"', q + 1)) {
                const size_t close = text.find('"', q + 1);
                named.insert(text.substr(q + 1, close - q - 1));
                q = close;
            }
        }
        std::set<std::string> offered;
        {
            platform::ModalScript script;
            script.Then([&offered](platform::Form& f) {
                ASSERT_EQ(f.Name(), "frmShiftModel");
                auto& dialog = static_cast<frmShiftModel&>(f);
                for (const int i : dialog.OptDistribution.Indices())
                    if (dialog.OptDistribution[i].Visible())
                        offered.insert(NoAccessKey(dialog.OptDistribution[i].Caption()));
                dialog.cmdCancel.UserClick();
            });
            StartFromMenu("mnuANOVACI", p.item);
            Accept();
            ComputeText(1);
        }
        EXPECT_EQ(named, offered);
    }
}
