#pragma once

// A Table or Graph of an exact simultaneous-interval analysis set up as a user sets it up: the
// window opened, the menu item chosen, the roles, range and curves chosen and the other rows typed
// on the Table and Graph panel, not yet computed.

#include <string>
#include <utility>
#include <vector>

#include "support/SeriesFixture.h"
#include "tests/multcomp/MultCompFixture.h"
#include "ui/frmMain.h"
#include "ui/frmShowSmp.h"

// A series of Y over an X range, curves of Z, the other rows typed (label, text), in a Table or
// a Graph; item is the item of "ANOVA, Confidence Intervals".
struct SeriesCase {
    int item;
    const char *y, *x, *lo, *hi, *step, *z, *curves;
    std::vector<std::pair<const char*, const char*>> rows;
    bool graph = false;
};

class IntervalSeriesTest : public SeriesTest {
  protected:
    void ResetModules() override { ResetMultCompModules(); }

    static void SetUpSeries(const SeriesCase& c) {
        constexpr int kNewTable = 1, kNewGraph = 2;  // File menu items
        OpenWindow(c.graph ? kNewGraph : kNewTable);
        main().Menu("mnuANOVACI", c.item).UserClick();
        platform::Instance<frmShowSmp>().cmdOK.UserClick();
        Choose(kY, c.y);
        Choose(kX, c.x);
        Range(c.lo, c.hi, c.step);
        Choose(kZ, c.z);
        Curves(c.curves);
        for (const auto& [label, text] : c.rows) Type(Box(label), text);
    }
};
