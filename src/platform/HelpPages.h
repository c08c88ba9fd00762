#pragma once

// The program's help: a folder of HTML pages. Each page names the topic numbers it answers in a
// meta element, as single numbers and ranges:
//
//     <meta name="topics" content="80000-89999 309 3099">
//
// A topic opens the page whose declared range holding it is the narrowest, so a page of one
// test's variant can sit inside the range of the test's page, and a page for a whole range answers
// every topic of it that has no page of its own. A number or range may name the place of the page
// it opens at, the id of an element after "#" ("4319#example": the worked example). The help viewer
// of the Qt binding and the tests that keep the help true read the pages through this index; it
// needs no display.

#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

struct TopicRange {
    long first = 0;
    long last = 0;       // inclusive
    std::string anchor;  // the place of the page the topics open at; "" for its top
    long Width() const { return last - first; }
    bool Holds(long topic) const { return first <= topic && topic <= last; }
};

struct HelpPage {
    std::string file;   // the page's file name within the help folder ("ttest.html")
    std::string title;  // the text of its <title>
    std::vector<TopicRange> topics;
    // Its index entries: <meta name="keywords" content="power; sample size; Student's t-test">.
    std::vector<std::string> keywords;
};

class HelpPages {
  public:
    // The pages of a folder (its *.html files, by name); an unreadable or missing folder gives an
    // empty index.
    static HelpPages Load(const std::filesystem::path& folder);
    // An index of pages given as (file, HTML text) pairs.
    static HelpPages FromTexts(const std::vector<std::pair<std::string, std::string>>& pages);

    // The page that answers a topic, or nullptr when no page declares it.
    const HelpPage* PageOf(long topic) const;
    // The place of that page the topic opens at ("" for its top).
    std::string AnchorOf(long topic) const;
    const HelpPage* Find(std::string_view file) const;
    const std::vector<HelpPage>& Pages() const { return pages_; }
    bool Empty() const { return pages_.empty(); }

    // The index of the help as a page: every keyword of every page in alphabetical order, each
    // with links to the pages that name it.
    std::string KeywordIndexHtml() const;

  private:
    // The page and its range that answer a topic (nullptr, nullptr when none does).
    std::pair<const HelpPage*, const TopicRange*> Narrowest(long topic) const;

    std::vector<HelpPage> pages_;
};

// The content attribute of <meta name="NAME" content="...">, "" when the page has none.
std::string HelpMeta(std::string_view html, std::string_view name);
// The text of the page's <title>, entities decoded, blanks trimmed.
std::string HelpTitle(std::string_view html);
// "80000-89999 309 3099#example" -> the ranges; anything that is not a number or a range (with
// an optional "#" and anchor) is skipped.
std::vector<TopicRange> ParseTopicList(std::string_view list);
// The href targets of the page's <a> elements, in order.
std::vector<std::string> HelpLinks(std::string_view html);
// The text of an HTML fragment: tags dropped, the entities decoded, runs of white space folded
// into one blank, trimmed.
std::string HelpPlainText(std::string_view html);
// The excerpt of a search result: about `width` bytes of a page's plain text around the first
// occurrence of `word` (ASCII letters matched in either case), cut at blanks so that no word is
// shown in part, with "... " before and " ..." after where text was left out.
std::string HelpExcerpt(std::string_view text, std::string_view word, size_t width = 160);

// The entities of a text decoded to UTF-8: the numeric ones (&#772; &#x3C4;) and the named ones of
// the pages (markup, Greek letters, mathematical signs, accented letters); &minus; reads as "-"
// and &nbsp; as a blank. An ampersand that starts no known entity stays as it is.
std::string HelpDecodeEntities(std::string_view text);

// The help pages' folder of a help file: the folder that holds it.
std::filesystem::path HelpFolderOf(std::string_view helpFile);

}  // namespace platform
