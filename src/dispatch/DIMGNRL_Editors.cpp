#include "dispatch/DIMGNRL_Editors.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Record.h"
#include "model/DIMGLOB.h"
#include "platform/Controls.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "platform/TextMetrics.h"
#include "platform/Units.h"
#include "ui/frmEditGraph.h"

namespace DIMGNRL {

namespace {

constexpr int kMaxHeadLines = 16;
constexpr int kPixel = static_cast<int>(platform::kTwipsPerPixel);
constexpr int kMargin = 5;  // pixels between an output window's edge and its picture

void Refuse(platform::TextBox& focus, const std::string& text) {
    platform::MsgBox(text, platform::vbOKOnly | platform::vbExclamation, "Can't Calculate.");
    focus.SetFocus();
}

}  // namespace

void FillFontControls(const FontControls& f) {
    const DimGlob& g = DIMGLOB;
    f.cmbFonts.Clear();
    f.cmbFonts.SetListIndex(-1);
    std::vector<std::string> names = platform::CurrentTextMetrics().FontNames();
    // The output font is always one of the choices, whatever the screen offers.
    if (std::find(names.begin(), names.end(), g.OutFontName) == names.end())
        names.insert(names.begin(), g.OutFontName);
    for (const std::string& name : names) f.cmbFonts.AddItem(name);
    f.cmbFonts.SetText(g.OutFontName);
    f.cmbSize.Clear();
    f.cmbSize.SetListIndex(-1);
    for (int size = kSmallestFontSize; size <= kLargestFontSize; ++size)
        f.cmbSize.AddItem(std::to_string(size));
    SetFontControls(f);
}

void SetFontControls(const FontControls& f) {
    const DimGlob& g = DIMGLOB;
    // A font or size the lists do not offer (read from an analysis file) is offered too.
    for (auto [list, text] :
         {std::pair{&f.cmbFonts, &g.OutFontName}, {&f.cmbSize, &g.OutFontSize}}) {
        const std::vector<std::string>& items = list->Items();
        if (std::find(items.begin(), items.end(), *text) == items.end()) list->AddItem(*text);
        list->SetText(*text);
    }
    f.chkBold.SetValue(g.OutFontBold != 0 ? platform::vbChecked : platform::vbUnchecked);
}

void ReadFontChoice(const FontControls& f) {
    DimGlob& g = DIMGLOB;
    g.OutFontName = f.cmbFonts.Text();
    g.OutFontSize = f.cmbSize.Text();
    g.OutFontBold = f.chkBold.Value() == platform::vbChecked ? 1 : 0;
}

void WriteTitleLines(const FontControls& f) {
    std::string text;
    for (const std::string& line : DIMGLOB.OutHeadLine) text += line + DIMGLOB.NL;
    f.txtTitle.SetText(text);
}

void ReadTitleLines(const FontControls& f) {
    DimGlob& g = DIMGLOB;
    std::string t = f.txtTitle.Text();
    if (platform::Right(t, 2) != g.NL) t += g.NL;
    if (g.SummaryShown) {
        g.SummaryText = t;
        return;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    while (static_cast<int>(lines.size()) < kMaxHeadLines) {
        const size_t cr = t.find('\r', start);
        if (cr == std::string::npos) break;
        lines.push_back(t.substr(start, cr - start));
        start = cr + 2;  // the carriage return and the line feed after it
    }
    if (lines.empty()) lines.emplace_back();
    g.OutHeadLine = std::move(lines);
}

bool CheckNotEmpty(platform::TextBox& box) {
    if (!platform::LTrim(box.Text()).empty()) return false;
    Refuse(box, "A Value Is Missing.");
    return true;
}

bool CheckMinMax(platform::TextBox& minBox, platform::TextBox& maxBox, platform::TextBox& tickBox) {
    const double lo = ValLocale(minBox.Text());
    const double hi = ValLocale(maxBox.Text());
    const double tick = ValLocale(tickBox.Text());
    const std::string limits = "Error in Relation: Min = " + minBox.Text();
    if (tick > 0 && hi < lo) {
        Refuse(minBox, limits + " > Max = " + maxBox.Text() + ".");
        return false;
    }
    // Equal limits leave the axis no extent (0 and 0 stand for limits not given).
    if (hi == lo && lo != 0) {
        Refuse(minBox, limits + " = Max = " + maxBox.Text() + ".");
        return false;
    }
    return true;
}

bool CheckNotValue(platform::TextBox& box, float forbidden) {
    if (static_cast<float>(ValLocale(box.Text())) != forbidden) return true;
    Refuse(box, box.Text() + "  Is Not Allowed.");
    return false;
}

bool CheckTickCount(platform::TextBox& minBox, platform::TextBox& maxBox,
                    platform::TextBox& tickBox, int maxIntervals) {
    const double lo = ValLocale(minBox.Text());
    const double hi = ValLocale(maxBox.Text());
    const double tick = ValLocale(tickBox.Text());
    const double intervals = std::fabs(lo - hi) / std::fabs(tick);
    if (!(intervals > maxIntervals)) return true;
    Refuse(minBox, "Min = " + minBox.Text() + ",  Max = " + maxBox.Text() + "  and  Tick = " +
                       tickBox.Text() + "  Results in Too Many Intervals   (Maximum Number = " +
                       platform::Str(maxIntervals) + ").");
    return false;
}

void EditGraph() {
    const DimGlob& g = DIMGLOB;
    frmEditGraph& editor = platform::Loaded<frmEditGraph>();
    editor.RememberForCancel();
    {
        frmEditGraph::QuietFill quiet(editor);
        const FontControls f = editor.FontControls();
        SetFontControls(f);
        WriteTitleLines(f);
        editor.txtXAxisLabel.SetText(g.GraphXAxis[0]);
        editor.txtYAxisLabel.SetText(g.GraphYAxis[0]);
        for (int i = 1; i <= 3; ++i) {
            editor.txtXAxisValue[i].SetText(platform::LTrim(g.GraphXAxis[i]));
            editor.txtYAxisValue[i].SetText(platform::LTrim(g.GraphYAxis[i]));
        }
        editor.txtZaxisLabel.SetText(g.GraphZLabel);
    }
    editor.Show(platform::vbModal);
}

void LayoutScrollBars(platform::VScrollBar& vbar, platform::HScrollBar& hbar,
                      const platform::PictureBox& picture, int innerWidth, int innerHeight) {
    vbar.SetMin(0);
    vbar.SetMax(-(picture.Height() / kPixel));
    vbar.SetVisible(hbar.Height() + picture.Height() > innerHeight);
    hbar.SetMin(0);
    hbar.SetMax(-(picture.Width() / kPixel));
    hbar.SetVisible(vbar.Width() + picture.Width() + 2 * kMargin * kPixel > innerWidth);
}

}  // namespace DIMGNRL
