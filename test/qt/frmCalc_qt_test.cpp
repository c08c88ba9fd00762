// The Calculation window through the Qt binding: thirteen rows in two columns, the open row's
// box in the window colour and every other box light grey. With QUANTOREL_CALC_SHOT set to a file
// name the screen (under Xvfb) or the main window is saved there as an image:
//   QT_QPA_PLATFORM=xcb QUANTOREL_CALC_SHOT=calc.png xvfb-run -a
//       build/test/test_qt --gtest_filter='CalcWindowQt*'
// (docs/screenshots/calc-window.png is taken from the running program instead: a computed
// analysis, not these numbered rows.)
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <cstdlib>
#include <string>
#include <vector>

#include "model/DIMGLOB.h"
#include "model/SETOTHER.h"
#include "platform/Color.h"
#include "platform/Form.h"
#include "qt/QtBinding.h"
#include "support/QtShots.h"
#include "ui/frmCalc.h"
#include "ui/frmMain.h"

namespace {

void Pump() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// The colour inside a value box, right of its text.
QRgb BoxColour(const platform::TextBox& box) {
    QWidget* w = qtbinding::WidgetOf(box);
    if (!w) return 0;
    const QImage image = w->grab().toImage();
    return image.pixel(image.width() - 6, image.height() / 2);
}

// The main window with a new Calculation window (File, New Calculation), not filled yet.
frmMain& ShowMainWithNewCalcWindow() {
    InstallQtBinding();
    ResetDimGlob();
    InstallWindowLayer();
    frmMain& main = platform::Instance<frmMain>();
    main.Show();
    main.mnuFile[0].UserClick();
    Pump();
    return main;
}

void CloseAll() {
    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
    RemoveQtBinding();
}

// Thirteen rows, row i showing the text i, row 1 open.
void FillThirteenRows() {
    DimGlob& g = DIMGLOB;
    g.IsTestAnalysis = true;
    g.TestTitle = "Student's t-test";
    g.AnalysisTitle = "Student's t-test, Two Samples, two-sided.";
    g.LastParPos = 12;
    for (int i = 0; i <= 12; ++i) {
        g.ParId[i] = i == 0 ? 0 : i == 1 ? 1 : 2 + i;
        g.ParValueText[g.ParId[i]] = std::to_string(i);
    }
    g.CalcParPos = 1;
    SETOTHER::FillCalcWindow();
    Pump();
}

TEST(CalcWindowQt, TheCoverHidesTheRowsUntilTheyAreFilled) {
    ShowMainWithNewCalcWindow();
    frmCalc& w = *frmCalc::Current();
    QWidget* window = qtbinding::WindowOf(w);
    QWidget* label = qtbinding::WidgetOf(w.cmdParLabel[0]);
    ASSERT_NE(window, nullptr);
    ASSERT_NE(label, nullptr);
    const QImage image = window->grab().toImage();
    const QPoint middle = label->mapTo(window, label->rect().center());
    EXPECT_EQ(image.pixel(middle), qRgb(224, 224, 224)) << "the cover, not the placeholder row";
    CloseAll();
}

TEST(CalcWindowQt, ThirteenRowsWithTheOpenBoxInTheWindowColour) {
    frmMain& main = ShowMainWithNewCalcWindow();
    FillThirteenRows();

    frmCalc& w = *frmCalc::Current();
    QWidget* window = qtbinding::WindowOf(w);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    const QRgb grey = qRgb(192, 192, 192);
    const platform::Color background = platform::ResolveColor(platform::vbWindowBackground);
    const QRgb windowColour = qRgb(platform::RedOf(background), platform::GreenOf(background),
                                   platform::BlueOf(background));
    for (int i = 0; i < frmCalc::kRows; ++i) {
        SCOPED_TRACE(i);
        QWidget* label = qtbinding::WidgetOf(w.cmdParLabel[i]);
        ASSERT_NE(label, nullptr);
        EXPECT_TRUE(label->isVisible());
        EXPECT_EQ(label->x() < window->width() / 2, i % 2 == 0) << "even rows on the left";
        EXPECT_EQ(BoxColour(w.txtParValue[i]), i == 1 ? windowColour : grey);
    }

    if (const char* shot = std::getenv("QUANTOREL_CALC_SHOT")) {
        QWidget* top = qtbinding::WindowOf(main);
        ASSERT_NE(top, nullptr);
        EXPECT_TRUE(ScreenOrWindow(top).save(QString::fromLocal8Bit(shot)));
    }

    CloseAll();
}

TEST(CalcWindowQt, TypingAfterAClickIntoABoxReplacesItsWholeText) {
    ShowMainWithNewCalcWindow();
    FillThirteenRows();
    frmCalc& w = *frmCalc::Current();
    w.txtParValue[4].SetText("0.05");
    Pump();
    auto* box = qobject_cast<QLineEdit*>(qtbinding::WidgetOf(w.txtParValue[4]));
    ASSERT_NE(box, nullptr);
    // A click right of the text puts the caret at its end after the focus selected it all.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(box->width() - 4, box->height() / 2));
    Pump();
    EXPECT_EQ(box->selectedText().toStdString(), "0.05");
    QTest::keyClicks(box, "0,1");
    Pump();
    EXPECT_EQ(w.txtParValue[4].Text(), "0,1");
    EXPECT_EQ(box->text().toStdString(), "0,1");
    CloseAll();
}

}  // namespace
