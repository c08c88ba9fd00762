// The Summary window through the Qt binding: the statement of a computed t test drawn on the
// window's picture. With QUANTOREL_SUMMARY_SHOT set to a file name the main window is saved there
// as an image; under Xvfb that is a screenshot of the screen:
//   QT_QPA_PLATFORM=xcb QUANTOREL_SUMMARY_SHOT=summary.png xvfb-run -a
//       build/test/test_qt --gtest_filter='SummaryWindowQt*'
// (docs/screenshots/summary-ttest.png shows the same window in the running program.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QWidget>
#include <cstdlib>
#include <vector>

#include "model/DIMGLOB.h"
#include "platform/Form.h"
#include "qt/QtBinding.h"
#include "support/ComputedTTest.h"
#include "support/QtShots.h"
#include "ui/frmMain.h"
#include "ui/frmSummary.h"

namespace {

void Pump() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Pixels of the image that differ from its top left corner (the background).
int InkPixels(const QImage& image) {
    const QRgb background = image.pixel(0, 0);
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) n += image.pixel(x, y) != background;
    return n;
}

TEST(SummaryWindowQt, ShowsTheStatementOfAComputedTTest) {
    InstallQtBinding();
    ResetDimGlob();
    InstallWindowLayer();
    frmMain& main = platform::Instance<frmMain>();
    main.Show();
    main.mnuFile[0].UserClick();  // a Calculation window

    SetUpComputedTTest();
    DimGlob& g = DIMGLOB;
    g.WinChanged[g.CurWin].Changed = true;

    main.mnuGetInfo_Click(3);  // Current Analysis, Summary Statement
    Pump();

    frmSummary& summary = platform::Instance<frmSummary>();
    ASSERT_TRUE(summary.Loaded());
    QWidget* picture = qtbinding::WidgetOf(summary.picSummary);
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(picture->isVisible());
    const QImage drawn = picture->grab().toImage();
    EXPECT_GT(InkPixels(drawn), 500);  // the statement's text is painted

    if (const char* shot = std::getenv("QUANTOREL_SUMMARY_SHOT")) {
        // The whole screen where there is one (a display server), else the main window.
        QWidget* window = qtbinding::WindowOf(main);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(ScreenOrWindow(window).save(QString::fromLocal8Bit(shot)));
    }

    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
    RemoveQtBinding();
}

}  // namespace
