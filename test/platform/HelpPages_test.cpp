#include "platform/HelpPages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using platform::HelpPages;

namespace {

std::string Page(const std::string& title, const std::string& topics,
                 const std::string& keywords = "") {
    return "<html><head><title>" + title + "</title><meta name=\"topics\" content=\"" + topics +
           "\"><meta name=\"keywords\" content=\"" + keywords + "\"></head><body></body></html>";
}

}  // namespace

TEST(HelpPages, TheNarrowestRangeHoldingATopicChoosesItsPage) {
    const HelpPages pages = HelpPages::FromTexts({
        {"contents.html", Page("Contents", "0-1")},
        {"ttest.html", Page("Student's t-test", "80000-89999 309 3099")},
        {"ttest-paired.html", Page("Paired t-test", "81000-81999")},
        {"normal.html", Page("Normal distribution", "1010-1099 801")},
    });
    struct Case {
        long topic;
        const char* page;
    } cases[] = {
        {1, "contents.html"},  {309, "ttest.html"},          {3099, "ttest.html"},
        {82200, "ttest.html"}, {81200, "ttest-paired.html"}, {81999, "ttest-paired.html"},
        {1055, "normal.html"}, {801, "normal.html"},
    };
    for (const Case& c : cases) {
        const platform::HelpPage* page = pages.PageOf(c.topic);
        ASSERT_NE(page, nullptr) << c.topic;
        EXPECT_EQ(page->file, c.page) << c.topic;
    }
    for (const long unknown : {2L, 90000L, 1100L, -1L}) EXPECT_EQ(pages.PageOf(unknown), nullptr);
}

// A topic may name the place of its page it opens at; the narrowest range holding it says.
TEST(HelpPages, ATopicOpensAtThePlaceItsRangeNames) {
    const HelpPages pages = HelpPages::FromTexts({
        {"ttest.html", Page("Student's t-test", "80000-89999 309 3099#example 82000-82999#paired")},
    });
    const auto ranges = platform::ParseTopicList("309 3099#example 1-2# #x");
    ASSERT_EQ(ranges.size(), 2u);  // "1-2#" names no place, "#x" no topic: both are skipped
    EXPECT_EQ(ranges[0].anchor, "");
    EXPECT_EQ(ranges[1].first, 3099);
    EXPECT_EQ(ranges[1].anchor, "example");
    struct Case {
        long topic;
        const char* anchor;
    } cases[] = {{309, ""}, {3099, "example"}, {80500, ""}, {82200, "paired"}, {5, ""}};
    for (const Case& c : cases) EXPECT_EQ(pages.AnchorOf(c.topic), c.anchor) << c.topic;
    EXPECT_EQ(pages.PageOf(3099)->file, "ttest.html");
}

TEST(HelpPages, ReadsTitlesTopicsKeywordsAndLinks) {
    const std::string html =
        "<HTML><head><TITLE> Fisher&#39;s exact   test </TITLE>"
        "<meta content=\"x\" name=\"other\"><META NAME=\"topics\" content=\"12 30-40 junk 50-45 "
        "7-\">"
        "</head><body><a href=\"a.html\">a</a> <a name=\"x\">x</a> <A HREF='b.html#k'>b</A>"
        "<p>One &amp; two&nbsp;<b>three</b></p></body></html>";
    EXPECT_EQ(platform::HelpTitle(html), "Fisher's exact test");
    const auto ranges = platform::ParseTopicList(platform::HelpMeta(html, "topics"));
    ASSERT_EQ(ranges.size(), 2u);  // "junk", the reversed range and the open range are skipped
    EXPECT_EQ(ranges[0].first, 12);
    EXPECT_EQ(ranges[1].first, 30);
    EXPECT_EQ(ranges[1].last, 40);
    EXPECT_EQ(platform::HelpLinks(html), (std::vector<std::string>{"a.html", "b.html#k"}));
    EXPECT_NE(platform::HelpPlainText(html).find("One & two three"), std::string::npos);
}

// What a search shows of a page is its plain text: every entity the pages write reads as its
// character (UTF-8), named or numeric; a minus and a non-breaking space as the plain characters.
TEST(HelpPages, EntitiesReadAsTheirCharacters) {
    struct Case {
        const char* html;
        const char* text;
    };
    const Case cases[] = {
        {"&tau; &radic;<i>n</i> &Phi;(&minus;z)", "\xCF\x84 \xE2\x88\x9A n \xCE\xA6(-z)"},
        {"&chi;&sup2; &plusmn; &int; &infin; &ne; &le;",
         "\xCF\x87\xC2\xB2 \xC2\xB1 \xE2\x88\xAB "
         "\xE2\x88\x9E \xE2\x89\xA0 \xE2\x89\xA4"},
        {"x&#772; &#x3C3; &#8242; &#39;", "x\xCC\x84 \xCF\x83 \xE2\x80\xB2 '"},
        {"Sid&aacute;k, &Scaron;id&aacute;k, Poincar&eacute;",
         "Sid\xC3\xA1k, \xC5\xA0id\xC3\xA1k, Poincar\xC3\xA9"},
        {"&lfloor;n&rfloor; &larr; a&middot;b &frac12;",
         "\xE2\x8C\x8An\xE2\x8C\x8B \xE2\x86\x90 "
         "a\xC2\xB7"
         "b \xC2\xBD"},
        // No entity: the text as it stands.
        {"R&D; &unknown; & x &#xZZ; &#0;", "R&D; &unknown; & x &#xZZ; &#0;"},
    };
    for (const Case& c : cases) EXPECT_EQ(platform::HelpPlainText(c.html), c.text) << c.html;
}

TEST(HelpPages, TheKeywordIndexListsEveryKeywordOnceWithItsPages) {
    const HelpPages pages = HelpPages::FromTexts({
        {"a.html", Page("Student's t-test", "1", "power; sample size")},
        {"b.html", Page("Log-rank test", "2", "Sample size;events")},
    });
    const std::string index = pages.KeywordIndexHtml();
    const size_t events = index.find("events: ");
    const size_t power = index.find("power: ");
    ASSERT_NE(events, std::string::npos);
    EXPECT_LT(events, power);
    // Keywords that differ only by capitals share one entry with both pages.
    const size_t entry = index.find("sample size: ");
    ASSERT_NE(entry, std::string::npos);
    const std::string line = index.substr(entry, index.find("</p>", entry) - entry);
    EXPECT_NE(line.find("a.html"), std::string::npos);
    EXPECT_NE(line.find("b.html"), std::string::npos);
}

// A search result's excerpt shows whole words only: it starts and ends at blanks, around the word
// found, and says where text was left out. A cut inside a word ("ample size" of "sample size")
// reads as another word.
TEST(HelpPages, ASearchExcerptIsCutAtWordBoundaries) {
    const std::string text =
        "The sample size of each group is found by the search for the smallest whole number whose "
        "power reaches the power required at the chosen significance level of the test";
    struct Case {
        const char* word;
        size_t width;
        const char* excerpt;
    } const cases[] = {
        {"power", 40, "... number whose power reaches the power ..."},
        {"POWER", 40, "... number whose power reaches the power ..."},
        {"sample", 20, "The sample size of ..."},
        {"test", 30, "... of the test"},
        {"absent", 16, "The sample size ..."},
        {"smallest", 500, text.c_str()},
    };
    for (const Case& c : cases) {
        const std::string excerpt = platform::HelpExcerpt(text, c.word, c.width);
        EXPECT_EQ(excerpt, c.excerpt) << c.word;
        // Every word shown is a word of the text, whole.
        std::string inner = excerpt;
        if (inner.starts_with("... ")) inner.erase(0, 4);
        if (inner.ends_with(" ...")) inner.erase(inner.size() - 4);
        EXPECT_NE((" " + text + " ").find(" " + inner + " "), std::string::npos) << c.word;
    }
}
