#include "platform/HelpPages.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sstream>
#include <system_error>

namespace platform {

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// The value of attribute `name` inside one tag's text ("a href=\"x\" class=y"), "" if absent.
std::string Attribute(std::string_view tag, std::string_view name) {
    const std::string lower = Lower(tag);
    size_t at = 0;
    while ((at = lower.find(name, at)) != std::string::npos) {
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
        const size_t after = at + open.size();
        if (after < lower.size() && (std::isspace(static_cast<unsigned char>(lower[after])) ||
                                     lower[after] == '>' || lower[after] == '/')) {
            const size_t end = html.find('>', after);
            if (end == std::string_view::npos) return;
            f(html.substr(after, end - after));
            at = end;
        } else {
            at = after;
        }
    }
}

std::string DecodeEntities(std::string_view s) {
    static const std::pair<std::string_view, std::string_view> kEntities[] = {
        {"&amp;", "&"},
        {"&lt;", "<"},
        {"&gt;", ">"},
        {"&quot;", "\""},
        {"&#39;", "'"},
        {"&apos;", "'"},
        {"&nbsp;", " "},
        {"&alpha;", "\xCE\xB1"},
        {"&beta;", "\xCE\xB2"},
        {"&delta;", "\xCE\xB4"},
        {"&sigma;", "\xCF\x83"},
        {"&mu;", "\xCE\xBC"},
        {"&lambda;", "\xCE\xBB"},
        {"&times;", "\xC3\x97"},
        {"&minus;", "-"},
        {"&le;", "\xE2\x89\xA4"},
        {"&ge;", "\xE2\x89\xA5"},
    };
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size();) {
        bool replaced = false;
        if (s[i] == '&') {
            for (const auto& [entity, text] : kEntities)
                if (s.substr(i, entity.size()) == entity) {
                    out += text;
                    i += entity.size();
                    replaced = true;
                    break;
                }
        }
        if (!replaced) out += s[i++];
    }
    return out;
}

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

std::string ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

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
    return FoldBlanks(DecodeEntities(html.substr(open + 7, close - open - 7)));
}

std::vector<TopicRange> ParseTopicList(std::string_view list) {
    std::vector<TopicRange> ranges;
    std::istringstream words{std::string(list)};
    std::string word;
    while (words >> word) {
        TopicRange r;
        if (const size_t hash = word.find('#'); hash != std::string::npos) {
            r.anchor = word.substr(hash + 1);
            word.resize(hash);
            if (r.anchor.empty()) continue;
        }
        const char* b = word.data();
        const char* e = b + word.size();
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
            text += ' ';
        } else if (c == '>') {
            inTag = false;
        } else if (!inTag) {
            text += c;
        }
    }
    return FoldBlanks(DecodeEntities(text));
}

std::string HelpDecodeEntities(std::string_view text) {
    return DecodeEntities(text);
}

std::filesystem::path HelpFolderOf(std::string_view helpFile) {
    return std::filesystem::path(std::string(helpFile)).parent_path();
}

HelpPages HelpPages::Load(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::string>> texts;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".html") continue;
        texts.emplace_back(it->path().filename().string(), ReadFile(it->path()));
    }
    std::sort(texts.begin(), texts.end());
    return FromTexts(texts);
}

HelpPages HelpPages::FromTexts(const std::vector<std::pair<std::string, std::string>>& pages) {
    HelpPages index;
    for (const auto& [file, html] : pages) index.pages_.push_back(PageOfText(file, html));
    return index;
}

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
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return Lower(a.first) < Lower(b.first); });
    std::string html =
        "<html><head><title>Index</title><link rel=\"stylesheet\" type=\"text/css\" "
        "href=\"help.css\"></head><body><p class=\"nav\"><a href=\"contents.html\">Contents</a>"
        "</p><h1>Index</h1>";
    std::string letter;
    for (size_t i = 0; i < entries.size();) {
        const std::string& key = entries[i].first;
        const std::string first = Lower(key.substr(0, 1));
        if (first != letter) {
            html += "<h2>" + Escape(key.substr(0, 1)) + "</h2>";
            letter = first;
        }
        html += "<p>" + Escape(key) + ": ";
        size_t j = i;
        for (; j < entries.size() && Lower(entries[j].first) == Lower(key); ++j)
            html += std::string(j > i ? ", " : "") + "<a href=\"" + entries[j].second->file +
                    "\">" + Escape(entries[j].second->title) + "</a>";
        html += "</p>";
        i = j;
    }
    return html + "</body></html>";
}

const HelpPage* HelpPages::Find(std::string_view file) const {
    for (const HelpPage& page : pages_)
        if (page.file == file) return &page;
    return nullptr;
}

}  // namespace platform
