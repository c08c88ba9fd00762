#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "platform/Controls.h"
#include "platform/Form.h"

// The multiple-document main window: the menu bar (built from the menu table), the start of
// every analysis, the File, Current Analysis, Help and Output pop-up commands, and the docking
// of the side panels. It keeps no state of its own: what it reads and sets is the working copy.
//
// The one instance is platform::Instance<frmMain>().
class frmMain : public platform::Form {
  public:
    frmMain();

    // The top-level menus, in the order of the bar (mnuOutput is not in the bar: it is the
    // pop-up menu of the analysis and output windows).
    platform::MenuItem mnuFileHead{this, "mnuFileHead"};
    platform::MenuItem mnuTestProc{this, "mnuTestProc"};
    platform::MenuItem mnuNonParProc{this, "mnuNonParProc"};
    platform::MenuItem mnuGroupSeqProc{this, "mnuGroupSeqProc"};
    platform::MenuItem mnuMultCompProc{this, "mnuMultCompProc"};
    platform::MenuItem mnuEqivNIProc{this, "mnuEqivNIProc"};
    platform::MenuItem mnuParProc{this, "mnuParProc"};
    platform::MenuItem mnuGetInfoHead{this, "mnuGetInfoHead"};
    platform::MenuItem mnuHelpHead{this, "mnuHelpHead"};
    platform::MenuItem mnuOutput{this, "mnuOutput"};

    // The command arrays.
    platform::ControlArray<platform::MenuItem> mnuFile{this, "mnuFile"};
    platform::ControlArray<platform::MenuItem> mnuPar{this, "mnuPar"};
    platform::ControlArray<platform::MenuItem> mnuGetInfo{this, "mnuGetInfo"};
    platform::ControlArray<platform::MenuItem> mnuHelp{this, "mnuHelp"};
    platform::ControlArray<platform::MenuItem> mnuOutputOption{this, "mnuOutputOption"};

    // Any item of the menu tree by its array and designed index (a top-level menu without an
    // index); the test menus' arrays (mnuTest, mnuANOVA, ...) are reached only this way. A
    // missing item is reported as a programming error and answered by a stand-in.
    platform::MenuItem& Menu(std::string_view array, int index = -1);

    // ---- The start of an analysis.
    // Starts the test analysis of a test item's menu code in the active analysis window.
    void TestClick(int code);
    // Starts Distribution Parameters problem Index.
    void mnuPar_Click(int Index);

    // ---- Menu handlers.
    void mnuFile_Click(int Index);
    void mnuFileHead_Click();
    void mnuGetInfo_Click(int Index);
    void mnuHelp_Click(int Index);
    void mnuOutput_Click();
    void mnuOutputOption_Click(int Index);

    // Where the summary statement window attaches: the Current Analysis menu calls it when its
    // conditions are met (nothing is shown while empty).
    static std::function<void()> ShowSummaryStatement;

  protected:
    void Design() override;
    void Form_Resize() override;
    void Form_Unload(bool& Cancel) override;

  private:
    using MenuArray = platform::ControlArray<platform::MenuItem>;
    MenuArray* Array(std::string_view name);
    void OnArrayClick(const std::string& array, int Index);

    // The arrays of the test menus, made from the menu table.
    std::map<std::string, std::unique_ptr<MenuArray>, std::less<>> testArrays_;
};

// Help topics of the Current Analysis menu for the analysis in the working copy: the description
// (the help id of the analysis's top-level menu + its number + 1) and the example (that number
// followed by the digit 9).
int DescriptionTopic();
int ExampleTopic();

// Connects the window layer to the modules below it: start-up brings up the main window, disables
// the Current Analysis menu and shows the splash; the File commands create analysis windows,
// clear their panels, switch the menus and close the main window; a typed value disables the
// result entries of the Current Analysis menu.
void InstallWindowLayer();
