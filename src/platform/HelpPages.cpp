/*
 * Turns HTML help pages into an index that finds pages by topic number, file name or keyword, by
 * scanning the text for a few tags instead of building a document tree. Load reads a folder and
 * hands its texts to FromTexts, which has PageOfText pull the title, topics and keywords out of
 * each one through HelpTitle and HelpMeta. PageOf and AnchorOf share one search, Narrowest, so
 * page and anchor agree. The scanning helpers search a lower-case copy and cut from the original
 * text, which works because Lower keeps byte offsets.
 */
#include "platform/HelpPages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

#include "platform/TextMetrics.h"

namespace platform {

namespace {

// Lowers byte by byte, so the result has the length of the input and a position found in it is
// valid in the original. The cast to unsigned char is needed because std::tolower is undefined for
// negative values other than EOF, which UTF-8 bytes can give where char is signed.
std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The value of attribute `name` inside one tag's text ("a href=\"x\" class=y"), "" if absent.
std::string Attribute(std::string_view tag, std::string_view name) {
    // Names are sought in the lower-case copy, so callers must pass `name` in lower case. Values
    // are cut from `tag` itself and keep their case.
    const std::string lower = Lower(tag);
    size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
        // A match counts when it starts the text or follows white space, and when "=" comes next.
        // So "name" is not found inside "data-name".
        const bool startsWord = at == 0 || std::isspace(static_cast<unsigned char>(lower[at - 1]));
        size_t p = at + name.size();
        while (p < lower.size() && std::isspace(static_cast<unsigned char>(lower[p]))) ++p;
        if (!startsWord || p >= lower.size() || lower[p] != '=') {
            at += name.size();
            continue;
        }
        ++p;
        while (p < lower.size() && std::isspace(static_cast<unsigned char>(lower[p]))) ++p;
        if (p >= tag.size()) return {};
        const char quote = tag[p];
        if (quote == '"' || quote == '\'') {
            // A quote that is never closed gives the rest of the tag as the value.
            const size_t end = tag.find(quote, p + 1);
            return std::string(
                tag.substr(p + 1, end == std::string_view::npos ? tag.npos : end - p - 1));
        }
        size_t end = p;
        while (end < tag.size() && !std::isspace(static_cast<unsigned char>(tag[end])) &&
               tag[end] != '>')
            ++end;
        return std::string(tag.substr(p, end - p));
    }
    return {};
}

// Calls f(tagText) for every start tag <name ...> of the page.
template <class F>
void ForEachTag(std::string_view html, std::string_view name, F&& f) {
    const std::string lower = Lower(html);
    const std::string open = "<" + std::string(name);
    size_t at = 0;
    while ((at = lower.find(open, at)) != std::string::npos) {
        // The character after the name must end it, or a search for "a" would also report <abbr>.
        const size_t after = at + open.size();
        if (after < lower.size() && (std::isspace(static_cast<unsigned char>(lower[after])) ||
                                     lower[after] == '>' || lower[after] == '/')) {
            const size_t end = html.find('>', after);
            // A tag without its ">" ends the scan, since there is no complete tag text to pass on.
            if (end == std::string_view::npos) return;
            f(html.substr(after, end - after));
            at = end;
        } else {
            at = after;
        }
    }
}

// The character of a code point in UTF-8; "" for 0, a surrogate or a point beyond Unicode.
std::string Utf8(unsigned long cp) {
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return {};
    return Utf8Of(static_cast<char32_t>(cp));
}

// The named entities of the pages (the Greek letters all), by the code point they stand for. A
// minus sign and a non-breaking space read as the plain characters, so that a search for "1 - p"
// or "sample size" finds them.
// clang-format off
constexpr std::pair<std::string_view, unsigned long> kNamedEntities[] = {
    {"amp", '&'},     {"lt", '<'},       {"gt", '>'},       {"quot", '"'},     {"apos", '\''},
    {"nbsp", ' '},    {"minus", '-'},
    {"Alpha", 0x391}, {"Beta", 0x392},   {"Gamma", 0x393},  {"Delta", 0x394},  {"Epsilon", 0x395},
    {"Zeta", 0x396},  {"Eta", 0x397},    {"Theta", 0x398},  {"Iota", 0x399},   {"Kappa", 0x39A},
    {"Lambda", 0x39B},{"Mu", 0x39C},     {"Nu", 0x39D},     {"Xi", 0x39E},     {"Omicron", 0x39F},
    {"Pi", 0x3A0},    {"Rho", 0x3A1},    {"Sigma", 0x3A3},  {"Tau", 0x3A4},    {"Upsilon", 0x3A5},
    {"Phi", 0x3A6},   {"Chi", 0x3A7},    {"Psi", 0x3A8},    {"Omega", 0x3A9},
    {"alpha", 0x3B1}, {"beta", 0x3B2},   {"gamma", 0x3B3},  {"delta", 0x3B4},  {"epsilon", 0x3B5},
    {"zeta", 0x3B6},  {"eta", 0x3B7},    {"theta", 0x3B8},  {"iota", 0x3B9},   {"kappa", 0x3BA},
    {"lambda", 0x3BB},{"mu", 0x3BC},     {"nu", 0x3BD},     {"xi", 0x3BE},     {"omicron", 0x3BF},
    {"pi", 0x3C0},    {"rho", 0x3C1},    {"sigmaf", 0x3C2}, {"sigma", 0x3C3},  {"tau", 0x3C4},
    {"upsilon", 0x3C5},{"phi", 0x3C6},   {"chi", 0x3C7},    {"psi", 0x3C8},    {"omega", 0x3C9},
    {"radic", 0x221A},{"plusmn", 0xB1},  {"times", 0xD7},   {"divide", 0xF7},  {"middot", 0xB7},
    {"sup2", 0xB2},   {"sup3", 0xB3},    {"frac12", 0xBD},  {"frac14", 0xBC},  {"deg", 0xB0},
    {"le", 0x2264},   {"ge", 0x2265},    {"ne", 0x2260},    {"asymp", 0x2248}, {"infin", 0x221E},
    {"int", 0x222B},  {"sum", 0x2211},   {"prod", 0x220F},  {"prime", 0x2032}, {"Prime", 0x2033},
    {"lfloor", 0x230A},{"rfloor", 0x230B},{"lceil", 0x2308},{"rceil", 0x2309},
    {"larr", 0x2190}, {"rarr", 0x2192},  {"harr", 0x2194},  {"hellip", 0x2026},
    {"ndash", 0x2013},{"mdash", 0x2014}, {"lsquo", 0x2018}, {"rsquo", 0x2019}, {"ldquo", 0x201C},
    {"rdquo", 0x201D},{"copy", 0xA9},    {"reg", 0xAE},     {"sect", 0xA7},
    {"aacute", 0xE1}, {"eacute", 0xE9},  {"iacute", 0xED},  {"oacute", 0xF3},  {"uacute", 0xFA},
    {"agrave", 0xE0}, {"egrave", 0xE8},  {"auml", 0xE4},    {"ouml", 0xF6},    {"uuml", 0xFC},
    {"Auml", 0xC4},   {"Ouml", 0xD6},    {"Uuml", 0xDC},    {"szlig", 0xDF},   {"ccedil", 0xE7},
    {"ntilde", 0xF1}, {"oslash", 0xF8},  {"aring", 0xE5},   {"Scaron", 0x160}, {"scaron", 0x161},
};
// clang-format on

// The text of the entity whose name (or "#123", "#x7B") is `name`; "" when it is none.
std::string EntityText(std::string_view name) {
    if (name.size() > 1 && name[0] == '#') {
        const bool hex = name[1] == 'x' || name[1] == 'X';
        // For "#x3C4" the digits are "3C4", read in base 16; for "#772" they are "772", read in
        // base 10.
        const std::string_view digits = name.substr(hex ? 2 : 1);
        unsigned long cp = 0;
        const auto [end, ec] =
            std::from_chars(digits.data(), digits.data() + digits.size(), cp, hex ? 16 : 10);
        // The digits must be read to their end: "#x" has none, "#12a" stops early and a number too
        // large for the type sets ec. All three count as no entity.
        if (digits.empty() || ec != std::errc{} || end != digits.data() + digits.size()) return {};
        return Utf8(cp);
    }
    // Names are compared with their case, which tells "Delta" from "delta".
    for (const auto& [entity, cp] : kNamedEntities)
        if (entity == name) return Utf8(cp);
    return {};
}

// The entities of a text decoded; an ampersand that starts none stays as it is.
std::string DecodeEntities(std::string_view s) {
    // Limits how far a ";" may lie from the ampersand. The longest names in the table have 7
    // characters and "#x10FFFF" has 8, so a name added with more than 10 would not be decoded
    // until this is raised.
    constexpr size_t kLongestName = 10;
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        if (s[i] == '&') {
            const size_t semi = s.find(';', i + 1);
            if (semi != std::string_view::npos && semi - i - 1 <= kLongestName) {
                if (std::string text = EntityText(s.substr(i + 1, semi - i - 1)); !text.empty()) {
                    out += text;
                    // Continues after the entity, so decoded text is not decoded again: "&amp;lt;"
                    // becomes "&lt;" and not "<".
                    i = semi + 1;
                    continue;
                }
            }
        }
        out += s[i++];
    }
    return out;
}

// Folds runs of white space into one blank and trims both ends. A blank is held back until the
// next visible character, so a trailing one is never written, and none is noted while the output
// is empty: "  a \n b " gives "a b".
std::string FoldBlanks(std::string_view s) {
    std::string out;
    bool blank = false;
    for (const char c : s) {
        if (std::isspace(static_cast<unsigned char>(c))) {
            blank = !out.empty();
            continue;
        }
        if (blank) out += ' ';
        blank = false;
        out += c;
    }
    return out;
}

// Makes text fit to stand between tags. Quotes stay as they are, so the result is not meant for an
// attribute value.
std::string Escape(std::string_view s) {
    std::string out;
    for (const char c : s) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// Reads the bytes unchanged. A file that cannot be opened gives "", which later becomes a page
// with a file name but no title, topics or keywords.
std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Builds the index entry of one page. HelpMeta has decoded the entities before the keywords are
// split at ";", so the semicolon of "Student&apos;s t-test" does not cut that keyword in two.
// Blank keywords are dropped, and KeywordIndexHtml relies on that when it takes a first letter.
HelpPage PageOfText(std::string file, std::string_view html) {
    HelpPage page;
    page.file = std::move(file);
    page.title = HelpTitle(html);
    page.topics = ParseTopicList(HelpMeta(html, "topics"));
    std::istringstream list(HelpMeta(html, "keywords"));
    for (std::string word; std::getline(list, word, ';');)
        if (std::string k = FoldBlanks(word); !k.empty()) page.keywords.push_back(std::move(k));
    return page;
}

}  // namespace

std::string HelpMeta(std::string_view html, std::string_view name) {
    std::string content;
    // Kept apart from `content` because the first matching element wins even when its content is
    // empty.
    bool found = false;
    ForEachTag(html, "meta", [&](std::string_view tag) {
        if (!found && Lower(Attribute(tag, "name")) == Lower(name)) {
            content = DecodeEntities(Attribute(tag, "content"));
            found = true;
        }
    });
    return content;
}

std::string HelpTitle(std::string_view html) {
    const std::string lower = Lower(html);
    const size_t open = lower.find("<title>");
    if (open == std::string::npos) return {};
    const size_t close = lower.find("</title>", open);
    if (close == std::string::npos) return {};
    // The 7 is the length of "<title>". Entities are decoded before folding, so a blank that came
    // from &nbsp; is folded and trimmed too.
    return FoldBlanks(DecodeEntities(html.substr(open + 7, close - open - 7)));
}

std::vector<TopicRange> ParseTopicList(std::string_view list) {
    std::vector<TopicRange> ranges;
    std::istringstream words{std::string(list)};
    std::string word;
    while (words >> word) {
        TopicRange r;
        // The anchor is split off first: "4319#example" leaves "4319" to be read as the number and
        // "example" as the anchor. An entry with nothing after "#" is skipped.
        if (const size_t hash = word.find('#'); hash != std::string::npos) {
            r.anchor = word.substr(hash + 1);
            word.resize(hash);
            if (r.anchor.empty()) continue;
        }
        const char* b = word.data();
        const char* e = b + word.size();
        // In "80000-89999" this reads 80000 and leaves p at the "-"; the second call reads 89999
        // and must reach the end of the word. A single number leaves p at the end and keeps last
        // equal to first. Reversed ranges are skipped, so Width() is never negative for a parsed
        // range.
        auto [p, ec] = std::from_chars(b, e, r.first);
        if (ec != std::errc{}) continue;
        r.last = r.first;
        if (p != e) {
            if (*p != '-') continue;
            auto [q, ec2] = std::from_chars(p + 1, e, r.last);
            if (ec2 != std::errc{} || q != e || r.last < r.first) continue;
        }
        ranges.push_back(r);
    }
    return ranges;
}

std::vector<std::string> HelpLinks(std::string_view html) {
    std::vector<std::string> links;
    ForEachTag(html, "a", [&](std::string_view tag) {
        // An <a> without a target, such as a bare anchor, yields no link.
        std::string href = Attribute(tag, "href");
        if (!href.empty()) links.push_back(DecodeEntities(href));
    });
    return links;
}

std::string HelpPlainText(std::string_view html) {
    std::string text;
    text.reserve(html.size());
    bool inTag = false;
    for (const char c : html) {
        if (c == '<') {
            inTag = true;
            // A tag leaves a blank behind so that the words around it stay apart: "one<br>two"
            // reads "one two". FoldBlanks removes the surplus.
            text += ' ';
        } else if (c == '>') {
            inTag = false;
        } else if (!inTag) {
            text += c;
        }
    }
    // Decoding must come after the tags are dropped, or the "<" from "&lt;" would be taken for the
    // start of a tag.
    return FoldBlanks(DecodeEntities(text));
}

std::string HelpExcerpt(std::string_view text, std::string_view word, size_t width) {
    constexpr auto npos = std::string_view::npos;
    // An empty or missing word leaves the excerpt at the start of the text.
    const size_t found = word.empty() ? npos : Lower(text).find(Lower(word));
    const size_t at = found == npos ? 0 : found;
    const size_t wordEnd = found == npos ? 0 : at + word.size();
    // About a third of the width goes before the word. With width 160 and the word at 200, `from`
    // is 200 - 53 = 147 and the first choice of end is 307.
    size_t from = at > width / 3 ? at - width / 3 : 0;
    // The excerpt starts at a word: the next one where the cut fell inside a word before the one
    // found, else the start of the word cut.
    if (from > 0 && text[from - 1] != ' ') {
        // The next blank is used only when it lies before the word found, so moving the start
        // forward cannot cut that word off.
        const size_t next = text.find(' ', from);
        if (next != npos && next < at) {
            from = next + 1;
        } else {
            const size_t before = text.rfind(' ', from);
            from = before == npos ? 0 : before + 1;
        }
    }
    // It ends after a word: the last one that ends within the width, or the one found.
    size_t to = std::min(text.size(), from + width);
    if (to < text.size() && text[to] != ' ') {
        // The test of `to` against `from` keeps to - 1 from wrapping when the width is 0.
        const size_t before = to > from ? text.rfind(' ', to - 1) : npos;
        if (before != npos && before > from && before >= wordEnd) {
            to = before;
        } else {
            // No blank fits between the word found and the limit, so the excerpt runs on to the
            // end of the current word and may exceed the width.
            const size_t after = text.find(' ', std::max(to, wordEnd));
            to = after == npos ? text.size() : after;
        }
    }
    std::string out;
    if (from > 0) out += "... ";
    std::string_view shown = text.substr(from, to - from);
    while (!shown.empty() && shown.back() == ' ') shown.remove_suffix(1);
    out += shown;
    if (to < text.size()) out += " ...";
    return out;
}

std::string HelpDecodeEntities(std::string_view text) {
    return DecodeEntities(text);
}

// A bare file name has no parent, so it gives an empty path.
std::filesystem::path HelpFolderOf(std::string_view helpFile) {
    return std::filesystem::path(std::string(helpFile)).parent_path();
}

// The listing reports errors through `ec` and not by throwing, so a missing folder ends the loop
// at once. The extension is compared with its case.
HelpPages HelpPages::Load(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::string>> texts;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".html") continue;
        texts.emplace_back(it->path().filename().string(), ReadFile(it->path()));
    }
    // Directory order is unspecified; sorting by file name makes the page order, and with it the
    // choice between equally narrow ranges, repeatable.
    std::sort(texts.begin(), texts.end());
    return FromTexts(texts);
}

HelpPages HelpPages::FromTexts(const std::vector<std::pair<std::string, std::string>>& pages) {
    HelpPages index;
    for (const auto& [file, html] : pages) index.pages_.push_back(PageOfText(file, html));
    return index;
}

// Checks every range of every page. For topic 80150, a range 80100-80199 (width 99) beats
// 80000-89999 (width 9999), and a single number has width 0. The comparison is strict, so the
// earlier page wins a tie. Both pointers are set together and point into pages_, so they must not
// outlive it.
std::pair<const HelpPage*, const TopicRange*> HelpPages::Narrowest(long topic) const {
    const HelpPage* best = nullptr;
    const TopicRange* range = nullptr;
    for (const HelpPage& page : pages_)
        for (const TopicRange& r : page.topics)
            if (r.Holds(topic) && (best == nullptr || r.Width() < range->Width())) {
                best = &page;
                range = &r;
            }
    return {best, range};
}

const HelpPage* HelpPages::PageOf(long topic) const {
    return Narrowest(topic).first;
}

std::string HelpPages::AnchorOf(long topic) const {
    const TopicRange* range = Narrowest(topic).second;
    return range ? range->anchor : std::string();
}

std::string HelpPages::KeywordIndexHtml() const {
    std::vector<std::pair<std::string, const HelpPage*>> entries;
    for (const HelpPage& page : pages_)
        for (const std::string& k : page.keywords) entries.emplace_back(k, &page);
    // Sorting without regard to case puts spellings of one keyword side by side, which the
    // grouping below needs. Being stable, it keeps their links in page order.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return Lower(a.first) < Lower(b.first); });
    std::string html =
        "<html><head><title>Index</title><link rel=\"stylesheet\" type=\"text/css\" "
        "href=\"help.css\"></head><body><p class=\"nav\"><a href=\"contents.html\">Contents</a>"
        "</p><h1>Index</h1>";
    std::string letter;
    for (size_t i = 0; i < entries.size();) {
        // The first spelling of a group is the one shown: "Power" on one page and "power" on a
        // later one give a single "Power" line with two links.
        const std::string& key = entries[i].first;
        const std::string first = Lower(key.substr(0, 1));
        if (first != letter) {
            html += "<h2>" + Escape(key.substr(0, 1)) + "</h2>";
            letter = first;
        }
        html += "<p>" + Escape(key) + ": ";
        size_t j = i;
        // Entry i always matches itself, so j ends beyond i and the outer loop advances.
        for (; j < entries.size() && Lower(entries[j].first) == Lower(key); ++j)
            html += std::string(j > i ? ", " : "") + "<a href=\"" + entries[j].second->file +
                    "\">" + Escape(entries[j].second->title) + "</a>";
        html += "</p>";
        i = j;
    }
    return html + "</body></html>";
}

// Compares the name exactly, case included.
const HelpPage* HelpPages::Find(std::string_view file) const {
    for (const HelpPage& page : pages_)
        if (page.file == file) return &page;
    return nullptr;
}

}  // namespace platform
