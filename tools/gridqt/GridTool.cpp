// The data-entry grid of the stand-in analysis for people, not for ctest: pictures of the grids and
// the display panel, or the program's main window left up to be driven by hand.
//
//   build/tools/grid_tool shots <folder>   saves grid-means-contrasts.png, grid-interim.png and
//                                          grid-panel.png in the folder (the whole screen under
//                                          X11, as under Xvfb with openbox; else the windows)
//   build/tools/grid_tool interactive      the main window with the stand-in's Calculation
//                                          window and real message boxes, until it is closed; a
//                                          double-click on a blue row opens its grid, and after a
//                                          grid closes the display panel shows the last table
//
// docs/screenshots/grid-means-contrasts.png, grid-interim.png and grid-panel.png were taken so
// under Xvfb with openbox and cropped.

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <cstdio>
#include <string>

#include "dispatch/SELLIST.h"
#include "model/SETOTHER.h"
#include "platform/Form.h"
#include "qt/QtBinding.h"
#include "qt/QtServices.h"
#include "support/GridQtDriver.h"
#include "support/GridStandIn.h"
#include "support/QtShots.h"
#include "ui/frmCalc.h"
#include "ui/frmGridTable0.h"

namespace {

using gridqt::Grid;

bool SaveShot(QWidget* window, const std::string& folder, const char* name) {
    if (!window) return false;
    QTest::qWait(500);  // the window manager maps and paints the window
    const QString path = QString::fromStdString(folder) + "/" + name;
    const bool saved = ScreenOrWindow(window).save(path);
    std::fprintf(stderr, "%s %s\n", saved ? "saved" : "could not save", qPrintable(path));
    return saved;
}

int Shots(const std::string& folder) {
    if (!gridqt::ShowStandInAnalysis()) return 1;
    frmCalc& w = *frmCalc::Current();
    bool ok = true;
    // Means with two contrasts: labelled rows, numbered columns.
    ok &= gridqt::WithGrid(
        [&] { w.txtParValue[4].UserDblClick(); },
        [&] {
            ok &= gridqt::Fill(
                {{"10.5", "12", "14.25", "16"}, {"-1", "0", "1", "0"}, {"1", "-1", "-1"}});
            ok &= SaveShot(qtbinding::WindowOf(Grid()), folder, "grid-means-contrasts.png");
        });
    // The interim table: numbered rows beside a vertical title.
    ok &= gridqt::WithGrid([&] { w.txtParValue[5].UserDblClick(); },
                           [&] {
                               ok &= gridqt::Fill({{"0.25", "0.5", "1"}, {"0.01", "0.02"}});
                               ok &= SaveShot(qtbinding::WindowOf(Grid()), folder,
                                              "grid-interim.png");
                           });
    // The group means entered, then shown read-only on the docked display panel.
    ok &= gridqt::WithGrid([&] { w.txtParValue[3].UserDblClick(); },
                           [&] {
                               ok &= gridqt::Fill({{"10.5", "12", "14.25"}});
                               ok &= gridqt::TypeInto("16");
                               Grid().cmdOK.UserClick();
                           });
    SETOTHER::FillGridTable0();
    frmGridTable0& panel = platform::Instance<frmGridTable0>();
    panel.Show();
    gridqt::Pump();
    ok &= SaveShot(qtbinding::WindowOf(panel), folder, "grid-panel.png");
    gridqt::CloseAll();
    return ok ? 0 : 1;
}

bool ParFromTableShowingThePanel(int& row) {
    const bool accepted = gridstandin::ParFromTable(row);
    SETOTHER::FillGridTable0();
    platform::Instance<frmGridTable0>().Show();
    return accepted;
}

int Interactive() {
    InstallQtServices();
    const bool shown = gridqt::ShowStandInAnalysis();
    if (!shown ||
        !SELLIST::RegisterProcedure("TESTGRID.ParFromTable", &ParFromTableShowingThePanel))
        return 1;
    qtbinding::SetQuitWhenMainWindowUnloads(true);
    QApplication::exec();
    qtbinding::SetQuitWhenMainWindowUnloads(false);
    gridqt::CloseAll();
    RemoveQtServices();
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "shots" && argc > 2) return Shots(argv[2]);
    if (mode == "interactive") return Interactive();
    std::fprintf(stderr, "usage: %s shots <folder> | interactive\n", argv[0]);
    return 2;
}
