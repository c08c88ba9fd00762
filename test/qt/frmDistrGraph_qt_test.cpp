// The Distribution Graph window through the Qt binding, opened as a user opens it: the Normal
// problem from the Distribution Parameters menu (its own module stands in by the normal family's
// procedures under its designed names), the options accepted, the rows typed, the sample size
// computed, then Current Analysis, Distribution Graph. The two curves are painted in their two
// colours on the picture; the bars of two binomials (a stand-in DistrParams of the binomial
// problem) likewise.
//
// With QUANTOREL_DISTR_SHOTS set to a folder, the screen (under Xvfb, else the window) is saved
// there as distribution-graph-density.png, -cdf.png and -bars.png (docs/screenshots holds them
// taken so under Xvfb with openbox, cropped to the Distribution Graph window):
//   QT_QPA_PLATFORM=xcb QUANTOREL_DISTR_SHOTS=docs/screenshots build/test/test_qt
//       --gtest_filter='DistrGraphQt*'
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Color.h"
#include "platform/Form.h"
#include "qt/QtBinding.h"
#include "support/QtShots.h"
#include "tests/means/TESTNOR.h"
#include "ui/frmCalc.h"
#include "ui/frmDistrGraph.h"
#include "ui/frmMain.h"
#include "ui/frmShowSmp.h"

namespace {

using platform::Instance;

void Pump() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

void SaveShot(QWidget* window, const char* name) {
    const char* folder = std::getenv("QUANTOREL_DISTR_SHOTS");
    if (!folder || !window) return;
    QTest::qWait(500);  // the window manager maps and paints the window
    EXPECT_TRUE(ScreenOrWindow(window).save(QString::fromLocal8Bit(folder) + "/" + name));
}

// Pixels of about the colour c in the image.
int PixelsOf(const QImage& image, QColor c) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor p = image.pixelColor(x, y);
            n += std::abs(p.red() - c.red()) < 40 && std::abs(p.green() - c.green()) < 40 &&
                 std::abs(p.blue() - c.blue()) < 40;
        }
    return n;
}

QColor CurveColour(int curve) {
    const platform::Color c = platform::QBColor(curve == 1 ? 0 : 1);
    return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
            static_cast<int>((c >> 16) & 0xFF)};
}

// Binomials with 10 trials and p 0.3 and 0.5, the table filled one count beyond the last shown.
bool BinomialMasses() {
    DimGlob& g = DIMGLOB;
    const double p[] = {0, 0.3, 0.5};
    g.DistrMassTable.Redim(2, 11);
    for (int k = 1; k <= 2; ++k) {
        g.DistrGraphPar1[k] = 10;
        g.DistrGraphPar2[k] = p[k];
        double choose = 1;
        for (int c = 0; c <= 10; ++c) {
            g.DistrMassTable(k, c) = choose * std::pow(p[k], c) * std::pow(1 - p[k], 10 - c);
            choose = choose * (10 - c) / (c + 1);
        }
    }
    return true;
}

void TypeInto(frmCalc& w, int row, const std::string& text) {
    w.txtParValue[row].UserGotFocus();
    w.txtParValue[row].UserEditText(text, static_cast<int>(text.size()));
}

TEST(DistrGraphQt, TheNormalProblemsCurvesAndTheBarsOfTwoBinomials) {
    InstallQtBinding();
    ResetDimGlob();
    SELLIST::ResetRoutes();
    ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.Setup", &TESTNOR::Setup));
    ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.SetParList", &TESTNOR::SetParList));
    ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.Evaluate", &TESTNOR::Evaluate));
    ASSERT_TRUE(SELLIST::RegisterProcedure("PARNORM.SetBounds", &TESTNOR::SetBounds));
    ASSERT_TRUE(SELLIST::RegisterProcedure("TESTBIN.DistrParams", &BinomialMasses));
    InstallWindowLayer();
    frmMain& main = Instance<frmMain>();
    main.Show();
    Pump();

    // Distribution Parameters, Normal Distribution: one sample, two-sided; H0 0, H1 1, SD 1.
    main.mnuFile[0].UserClick();
    main.Menu("mnuPar", 0).UserClick();
    frmShowSmp& panel = Instance<frmShowSmp>();
    panel.optSamples[0].UserClick();
    panel.cmdOK.UserClick();
    frmCalc& calc = *frmCalc::Current();
    for (const auto& [row, text] : std::vector<std::pair<int, std::string>>{
             {0, "0.05"}, {1, "0.8"}, {2, "0"}, {3, "1"}, {4, "1"}})
        TypeInto(calc, row, text);
    calc.cmdParLabel[5].UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    Pump();

    main.mnuGetInfo[4].UserClick();
    frmDistrGraph& w = Instance<frmDistrGraph>();
    ASSERT_TRUE(w.Loaded());
    Pump();
    const auto bothColours = [&](const char* what) {
        QWidget* picture = qtbinding::WidgetOf(w.picDistrGraph);
        ASSERT_NE(picture, nullptr);
        const QImage image = picture->grab().toImage();
        EXPECT_GT(PixelsOf(image, CurveColour(2)), 50) << what << ": the H1 curve's colour";
        EXPECT_NE(CurveColour(1), CurveColour(2));
        // The picture, the option row and Edit inside the window.
        EXPECT_LE(w.picDistrGraph.Width(), w.ScaleWidth()) << what;
        EXPECT_LE(w.cmdEditGraph.Top() + w.cmdEditGraph.Height(), w.ScaleHeight()) << what;
    };
    bothColours("density");
    SaveShot(qtbinding::WindowOf(main), "distribution-graph-density.png");

    w.optPlotDistr[1].UserClick();
    Pump();
    bothColours("distribution function");
    SaveShot(qtbinding::WindowOf(main), "distribution-graph-cdf.png");

    // The binomial problem's graph of the same window (its module stands in by the masses).
    w.Unload();
    DIMGLOB.DistrParNo = 4;
    SELLIST::ShowDistributionGraph();
    ASSERT_TRUE(w.Loaded());
    w.optPlotDistr[0].UserClick();
    Pump();
    EXPECT_TRUE(DIMGLOB.DistrGraphDiscrete);
    EXPECT_FALSE(w.optPlotDistr[2].Enabled());
    bothColours("bars");
    SaveShot(qtbinding::WindowOf(main), "distribution-graph-bars.png");

    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
    RemoveQtBinding();
    SELLIST::ResetRoutes();
}

}  // namespace
