#include "HelpExamples.h"

#include <algorithm>
#include <cctype>

#include "platform/HelpPages.h"

namespace {

std::string Lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string Trim(std::string_view s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return std::string(s.substr(b, e - b));
}

std::vector<std::string> Split(std::string_view s, std::string_view sep) {
    std::vector<std::string> parts;
    if (Trim(s).empty()) return parts;
    size_t at = 0;
    for (;;) {
        const size_t next = s.find(sep, at);
        parts.push_back(Trim(s.substr(at, next == s.npos ? s.npos : next - at)));
        if (next == s.npos) break;
        at = next + sep.size();
    }
    return parts;
}

// The value of attribute `name` in a start tag's text, entities decoded.
std::string Attr(std::string_view tag, std::string_view name) {
    const std::string lower = Lower(tag);
    const std::string key = std::string(name) + "=\"";
    size_t at = lower.find(key);
    while (at != std::string::npos && at > 0 &&
           !std::isspace(static_cast<unsigned char>(lower[at - 1])))
        at = lower.find(key, at + 1);
    if (at == std::string::npos) return {};
    const size_t from = at + key.size();
    const size_t to = tag.find('"', from);
    return platform::HelpDecodeEntities(tag.substr(from, to == tag.npos ? tag.npos : to - from));
}

// The cells of each <tr> of a table body (their text), with whether the row has class "result"
// and which cells are headings (<th>).
struct Row {
    bool result = false;
    bool heading = false;
    std::vector<std::string> cells;
    std::vector<bool> headingCells;
};

std::vector<Row> RowsOf(std::string_view table) {
    std::vector<Row> rows;
    const std::string lower = Lower(table);
    size_t at = 0;
    while ((at = lower.find("<tr", at)) != std::string::npos) {
        const size_t tagEnd = lower.find('>', at);
        const size_t end = lower.find("</tr>", tagEnd);
        if (tagEnd == std::string::npos || end == std::string::npos) break;
        Row row;
        row.result = Attr(table.substr(at, tagEnd - at), "class") == "result";
        size_t c = tagEnd;
        for (;;) {
            const size_t td = lower.find("<td", c), th = lower.find("<th", c);
            const size_t open = std::min(td, th);
            if (open == std::string::npos || open > end) break;
            row.heading = row.heading || open == th;
            row.headingCells.push_back(open == th);
            const size_t cellStart = lower.find('>', open) + 1;
            const size_t close = lower.find(open == th ? "</th>" : "</td>", cellStart);
            row.cells.push_back(
                platform::HelpPlainText(table.substr(cellStart, close - cellStart)));
            c = close;
        }
        rows.push_back(std::move(row));
        at = end;
    }
    return rows;
}

// The position of the '>' that ends the tag opened at `from`, outside quoted values.
size_t TagEnd(std::string_view html, size_t from) {
    char quote = 0;
    for (size_t i = from; i < html.size(); ++i) {
        const char c = html[i];
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '>') {
            return i;
        }
    }
    return std::string_view::npos;
}

// An answer table: its headings, and its cells row by row (a grid) or its caption-value rows (a
// dialog).
HelpAnswer AnswerOf(HelpAnswer::Kind kind, std::string_view tag, std::string_view body) {
    HelpAnswer answer;
    answer.kind = kind;
    answer.atOptions = Attr(tag, "data-at") == "options";
    answer.row = Attr(tag, "data-row");
    for (const Row& r : RowsOf(body)) {
        std::vector<std::string> typed;
        for (size_t c = 0; c < r.cells.size(); ++c)
            (r.headingCells[c] ? answer.headings : typed).push_back(r.cells[c]);
        if (typed.empty()) continue;
        if (kind == HelpAnswer::Kind::Grid)
            answer.cells.push_back(std::move(typed));
        else if (typed.size() >= 2)
            answer.entries.emplace_back(typed[0], typed[1]);
    }
    return answer;
}

}  // namespace

std::vector<HelpExample> ExamplesOfPage(std::string_view file, std::string_view html,
                                        std::vector<std::string>* strays) {
    std::vector<HelpExample> examples;
    std::vector<std::pair<std::string, HelpAnswer>> answers;  // data-for, answer
    const std::string lower = Lower(html);
    size_t at = 0;
    while ((at = lower.find("<table", at)) != std::string::npos) {
        const size_t tagEnd = TagEnd(html, at);
        const size_t end = lower.find("</table>", tagEnd);
        if (tagEnd == std::string::npos || end == std::string::npos) break;
        const std::string_view tag = html.substr(at, tagEnd - at);
        const std::string kind = Attr(tag, "class");
        const std::string_view body = html.substr(tagEnd + 1, end - tagEnd - 1);
        if (kind == "example-grid" || kind == "example-dialog") {
            answers.emplace_back(
                Attr(tag, "data-for"),
                AnswerOf(kind == "example-grid" ? HelpAnswer::Kind::Grid : HelpAnswer::Kind::Dialog,
                         tag, body));
        } else if (kind == "example") {
            HelpExample ex;
            ex.page = std::string(file);
            ex.id = Attr(tag, "id");
            ex.menu = Split(Attr(tag, "data-menu"), ">");
            ex.options = Split(Attr(tag, "data-options"), ";");
            ex.solve = Attr(tag, "data-solve");
            for (const Row& r : RowsOf(body)) {
                if (r.heading || r.cells.size() < 2) continue;
                if (r.result)
                    ex.result = r.cells[1];
                else
                    ex.rows.emplace_back(r.cells[0], r.cells[1]);
            }
            examples.push_back(std::move(ex));
        }
        at = end;
    }
    for (auto& [id, answer] : answers) {
        auto ex = std::find_if(examples.begin(), examples.end(), [&id = id](const HelpExample& e) {
            return !id.empty() && e.id == id;
        });
        if (ex != examples.end())
            ex->answers.push_back(std::move(answer));
        else if (strays)
            strays->push_back(id);
    }
    return examples;
}
