#pragma once

// The data-entry grid of the stand-in analysis (support/GridStandIn.h) driven through the Qt
// binding as a user drives it: the main window shown with the stand-in's Calculation window, the
// grid opened by a double-click on a blue row, cells typed into its one floating editor and moved
// with the keys. Shared by the Qt tests of the grid and the grid tool (tools/gridqt), so it
// answers what went wrong rather than asserting.

#include <QCoreApplication>
#include <QLineEdit>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <vector>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "qt/QtBinding.h"
#include "support/GridStandIn.h"
#include "ui/frmGridTable.h"
#include "ui/frmMain.h"

namespace gridqt {

inline void Pump() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

inline frmGridTable& Grid() {
    return platform::Instance<frmGridTable>();
}

inline QLineEdit* Editor() {
    return qobject_cast<QLineEdit*>(qtbinding::WidgetOf(Grid().txtText));
}

// The text typed over the editor's contents; false when the grid shows no editor.
inline bool TypeInto(const std::string& text) {
    QLineEdit* e = Editor();
    if (!e) return false;
    e->selectAll();
    QTest::keyClicks(e, QString::fromStdString(text));
    Pump();
    return true;
}

inline void PressKey(Qt::Key key) {
    QTest::keyClick(Editor(), key);
    Pump();
}

// Fills the open grid row by row with the arrow key and leaves it open; false without an editor.
inline bool Fill(const std::vector<std::vector<std::string>>& rows) {
    for (const auto& row : rows)
        for (const std::string& v : row) {
            if (!TypeInto(v)) return false;
            PressKey(Qt::Key_Right);
        }
    return true;
}

// The main window shown with the stand-in analysis in a Calculation window; false when the
// stand-in module could not be registered.
inline bool ShowStandInAnalysis() {
    InstallQtBinding();
    ResetDimGlob();
    SELLIST::ResetRoutes();
    const bool registered = gridstandin::Register();
    InstallWindowLayer();
    platform::Instance<frmMain>().Show();
    gridstandin::OpenAnalysis();
    Pump();
    return registered;
}

inline void CloseAll() {
    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
    RemoveQtBinding();
    SELLIST::ResetRoutes();
}

// Runs `inside` once the modal grid that `open` shows is up, then cancels the grid if it is still
// open; false when the grid never came up.
inline bool WithGrid(const std::function<void()>& open, const std::function<void()>& inside) {
    bool ran = false;
    QTimer::singleShot(0, [&] {
        Pump();
        ran = true;
        inside();
        if (Grid().Loaded()) Grid().cmdCancel.UserClick();
    });
    open();
    return ran;
}

}  // namespace gridqt
