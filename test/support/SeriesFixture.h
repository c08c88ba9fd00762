#pragma once

// A Table or Graph window driven as a user drives it: the roles chosen on the Table and Graph
// parameter panel, the range, the curve values and the other rows typed, OK; the series and the
// drawn texts read back.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Canvas.h"
#include "platform/Runtime.h"
#include "support/UiFixture.h"
#include "ui/frmShowPar.h"

class SeriesTest : public UiTest {
  protected:
    // The windows a series is computed in (File > New Table, New Graph), and the panel's lists of
    // the roles: Y, X and the curves Z.
    static constexpr int kTableWindow = SELLIST::kTableWindow;
    static constexpr int kGraphWindow = SELLIST::kGraphWindow;
    static constexpr int kY = 0, kX = 1, kZ = 2;

    static frmShowPar& parameters() { return platform::Instance<frmShowPar>(); }

    // The row whose label (without "&") is label.
    static int Row(const std::string& label) {
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r)
            if (parameters().cbYXZPar[0].List(r) == label) return r;
        ADD_FAILURE() << "no row " << label;
        return 0;
    }
    static void Choose(int role, const std::string& label) {
        parameters().cbYXZPar[role].UserSelect(Row(label));
    }
    static void Type(platform::TextBox& box, const std::string& text) {
        box.UserGotFocus();
        box.UserEditText(text, static_cast<int>(text.size()));
    }
    // The box of an other row.
    static platform::TextBox& Box(const std::string& label) {
        for (int k = 0; k < frmShowPar::kBoxes; ++k)
            if (parameters().lblParLabel[k].Visible() &&
                platform::Replace(parameters().lblParLabel[k].Caption(), "&", "") == label)
                return parameters().txtParValue[k];
        ADD_FAILURE() << "no box " << label;
        return parameters().txtParValue[0];
    }
    static void Range(const std::string& lo, const std::string& hi, const std::string& step) {
        Type(parameters().txtXminValue, lo);
        Type(parameters().txtXmaxValue, hi);
        Type(parameters().txtXstepValue, step);
    }
    static void Curves(const std::string& values) { Type(parameters().txtZValue, values); }
    static void OK() { parameters().cmdOK.UserClick(); }

    // Y(k, c) of the series.
    static double Y(int k, int c) { return DIMGLOB.RandBuf2(k, c); }

    static bool Shows(const std::vector<std::string>& texts, const std::string& s) {
        for (const auto& t : texts)
            if (t == s) return true;
        return false;
    }
};
