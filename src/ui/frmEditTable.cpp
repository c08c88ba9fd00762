#include "ui/frmEditTable.h"

#include <algorithm>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Entry.h"
#include "dispatch/DIMGNRL_Record.h"
#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Runtime.h"

namespace {

// A list shows the value; one the list does not offer (read from an analysis file) is offered.
void ShowInList(platform::ComboBox& list, const std::string& text) {
    const std::vector<std::string>& items = list.Items();
    if (std::find(items.begin(), items.end(), text) == items.end()) list.AddItem(text);
    list.SetText(text);
}

bool ActiveWindowIsTable() {
    const DimGlob& g = DIMGLOB;
    return g.CurWin >= 1 && g.CurWin < static_cast<int>(g.WinAnalysis.size()) &&
           g.WinAnalysis[g.CurWin].WinKind == SELLIST::kTableWindow;
}

// The statement as the editor offers it: its own paragraphs (the breaks a user typed before),
// without the closing break and blank, which OK puts back.
std::string EditableSummary(const std::string& text) {
    const size_t last = text.find_last_not_of(" \r\n");
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

}  // namespace

void frmEditTable::Design() {
    SetCaption("Edit Table");
    SetClientSize(8295, 2340);
    DesignShared();
    lblFont.Move(120, 120, 1095, 255);
    cmbFonts.Move(1200, 120, 2895, 315).SetTabIndex(1);
    lblSize.Move(4560, 120, 975, 255);
    cmbSize.Move(5520, 120, 735, 315).SetTabIndex(3);
    chkBold.Move(6960, 120, 1215, 255).SetCaption("Font &Bold:");
    chkBold.SetTabIndex(4);
    lblTitle.Move(120, 360, 1095, 255);
    txtTitle[0].Move(120, 600, 8055, 1125).SetTabIndex(5);
    txtTitle[0].SetMaxLength(1500);
    lblCol.Move(120, 1920, 1455, 255).SetCaption("&No Of Columns:");
    cmbCol.Move(1560, 1920, 735, 315).SetTabIndex(7);
    cmbCol.SetStyle(platform::vbComboDropdownList);
    lblDec.Move(2760, 1920, 1455, 255).SetCaption("No Of &Decimals:");
    cmbDec.Move(4320, 1920, 735, 315).SetTabIndex(9);
    cmbDec.SetStyle(platform::vbComboDropdownList);
    cmdCancel.Move(6000, 1920, 975, 350);
    cmdOK.Move(7200, 1920, 975, 350);
}

void frmEditTable::Form_Load() {
    OutputEditor::Form_Load();
    cmbCol.Clear();
    cmbCol.SetListIndex(-1);
    for (int i = 1; i <= DIMGNRL::kMaxTableColumns; ++i) cmbCol.AddItem(std::to_string(i));
    ShowInList(cmbCol, std::to_string(DIMGLOB.TableColumns));
    cmbDec.Clear();
    cmbDec.SetListIndex(-1);
    for (int i = 0; i <= DIMGNRL::kMaxTableDecimals; ++i) cmbDec.AddItem(std::to_string(i));
    if (ActiveWindowIsTable()) ShowInList(cmbDec, std::to_string(DIMGLOB.TableDecimals));
}

void frmEditTable::PrepareFor(Use use) {
    const DimGlob& g = DIMGLOB;
    const bool summary = use == Use::Summary;
    platform::TextBox& text = txtTitle[0];
    text.SetAlignment(summary ? platform::vbLeftJustify : platform::vbCenter);
    SetHeight(summary ? 3715 : 2775);
    text.SetHeight(summary ? 2125 : 1125);
    cmdCancel.SetTop(summary ? 2920 : 1920);
    cmdOK.SetTop(summary ? 2920 : 1920);
    DIMGNRL::SetFontControls(FontControls());
    if (summary)
        text.SetText(EditableSummary(g.SummaryText));
    else
        DIMGNRL::WriteTitleLines(FontControls());
    const bool table = use == Use::Table;
    if (table) {
        ShowInList(cmbCol, std::to_string(g.TableColumns));
        ShowInList(cmbDec, std::to_string(g.TableDecimals));
    }
    for (platform::Control* c :
         {static_cast<platform::Control*>(&lblCol), static_cast<platform::Control*>(&cmbCol),
          static_cast<platform::Control*>(&lblDec), static_cast<platform::Control*>(&cmbDec)})
        c->SetVisible(table);
    SetCaption(table ? "Edit Table" : summary ? "Edit Summary" : "Edit Output");
    SetHelpContextID(table ? 1022 : 1012);
}

void frmEditTable::EditOutput() {
    frmEditTable& editor = platform::Loaded<frmEditTable>();
    editor.PrepareFor(Use::Output);
    editor.Show(platform::vbModal);
}

void frmEditTable::EditSummary() {
    frmEditTable& editor = platform::Loaded<frmEditTable>();
    editor.PrepareFor(Use::Summary);
    editor.Show(platform::vbModal);
}

void frmEditTable::cmdOK_Click() {
    DIMGNRL::ReadTitleLines(FontControls());
    DIMGNRL::ReadFontChoice(FontControls());
    Hide();
}

void frmEditTable::cmdCancel_Click() {
    DIMGLOB.AbortFlag = true;
    Hide();
}
