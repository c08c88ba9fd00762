// A Graph window through the Qt binding: the graph of a known series painted on the window's
// picture, checked by its pixels: the frame's corners, each curve's colour where its data put it,
// and nothing painted outside the picture. Then the t-test graph of power over the difference
// printed on one page. With QUANTOREL_GRAPH_PDF set to a file name the printed page is kept there,
// with QUANTOREL_GRAPH_PRINT_PNG its rendering (docs/screenshots/graph-printed.*):
//   QUANTOREL_GRAPH_PDF=graph.pdf QUANTOREL_GRAPH_PRINT_PNG=graph.png
//       build/test/test_qt --gtest_filter='GraphWindowQt*'
#include <gtest/gtest.h>

#include <QApplication>
#include <QColor>
#include <QImage>
#include <QWidget>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "dispatch/SELLIST.h"
#include "engine/DIMCALC.h"
#include "model/DIMGLOB.h"
#include "platform/Canvas.h"
#include "platform/Form.h"
#include "platform/MsgBox.h"
#include "platform/Printer.h"
#include "qt/QtBinding.h"
#include "qt/QtGraphics.h"
#include "ui/frmGraph.h"
#include "ui/frmMain.h"
#include "ui/frmShowPar.h"
#include "ui/frmShowSmp.h"

namespace {

void Pump() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
}

// Whether a pixel within `radius` of (x, y) has about the colour c.
bool ColourNear(const QImage& image, double x, double y, QColor c, int radius = 3) {
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = static_cast<int>(std::lround(x)) + dx;
            const int py = static_cast<int>(std::lround(y)) + dy;
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height()) continue;
            const QColor p = image.pixelColor(px, py);
            if (std::abs(p.red() - c.red()) < 40 && std::abs(p.green() - c.green()) < 40 &&
                std::abs(p.blue() - c.blue()) < 40)
                return true;
        }
    return false;
}

TEST(GraphWindowQt, PaintsFrameAndCurvesWhereTheDataPutThem) {
    InstallQtBinding();
    ResetDimGlob();
    InstallWindowLayer();
    frmMain& main = platform::Instance<frmMain>();
    main.Show();
    main.mnuFile[2].UserClick();  // File, New Graph
    frmGraph& w = *frmGraph::Current();

    // Two curves over x = 0 .. 10: y = x / 10 and y = (x / 10)^2; X given 0 to 10 by 1, Y from
    // the data (0 to 1).
    DimGlob& g = DIMGLOB;
    g.RandBuf.assign(12, 0.0);
    g.RandBuf2.Redim(11, 2);
    for (int i = 1; i <= 11; ++i) {
        const double x = i - 1;
        g.RandBuf[i] = x;
        g.RandBuf2(i, 1) = x / 10;
        g.RandBuf2(i, 2) = (x / 10) * (x / 10);
    }
    g.OutHeadLine = {"A Graph", "of two curves"};
    g.GraphXAxis = {"X", "0", "10", "1"};
    g.GraphYAxis = {"Y", "", "", ""};
    g.GraphZLabel = "Z";
    g.CurveLabel = {"", "1", "2"};
    g.ResultValid = true;
    w.Series = DIMCALC::KeepSeries();
    w.Redraw();
    Pump();

    QWidget* picture = qtbinding::WidgetOf(w.picPlot);
    ASSERT_NE(picture, nullptr);
    const QImage image = picture->grab().toImage();
    ASSERT_GT(image.width(), 100);

    // The frame as drawn (pixels of the picture) and the axes it carries.
    platform::DrawOp frame;
    for (const platform::DrawOp& op : w.picPlot.canvas().Ops())
        if (op.kind == platform::DrawOp::Kind::Box) frame = op;
    const double L = frame.x1 / 15, T = frame.y1 / 15, R = frame.x2 / 15, B = frame.y2 / 15;
    ASSERT_GT(R - L, 100);
    ASSERT_GT(B - T, 50);
    EXPECT_EQ(g.GraphYMin, 0);
    EXPECT_EQ(g.GraphYMax, 1);
    const QColor black(0, 0, 0), blue(0, 0, 128);
    EXPECT_TRUE(ColourNear(image, L, T, black, 1)) << "top left corner";
    EXPECT_TRUE(ColourNear(image, R, B, black, 1)) << "bottom right corner";

    // Data to pixels: the axis limits lie on the frame.
    const auto px = [&](double x) { return L + x / 10 * (R - L); };
    const auto py = [&](double y) { return B - y * (B - T); };
    for (double x : {2.5, 4.5, 7.5}) {
        EXPECT_TRUE(ColourNear(image, px(x), py(x / 10), black)) << "curve 1 at " << x;
        const double y2 = ((std::floor(x) / 10) * (std::floor(x) / 10) +
                           (std::ceil(x) / 10) * (std::ceil(x) / 10)) /
                          2;
        EXPECT_TRUE(ColourNear(image, px(x), py(y2), blue, 4)) << "curve 2 at " << x;
    }
    // The middle of the frame between the curves holds neither colour.
    EXPECT_FALSE(ColourNear(image, px(4.5), py(0.33), blue, 2));

    // Nothing outside the picture: every drawing lies inside it, and the picture's last row is
    // background.
    for (const platform::DrawOp& op : w.picPlot.canvas().Ops()) {
        EXPECT_GE(std::min(op.x1, op.x2), 0) << op.text;
        EXPECT_LE(std::max(op.x1, op.x2) / 15, image.width()) << op.text;
        EXPECT_GE(std::min(op.y1, op.y2), 0) << op.text;
        EXPECT_LE(std::max(op.y1, op.y2) / 15, image.height()) << op.text;
    }
    const QRgb background = image.pixel(image.width() - 1, image.height() - 1);
    for (int x = 0; x < image.width(); ++x)
        EXPECT_EQ(image.pixel(x, image.height() - 1), background) << x;

    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
    RemoveQtBinding();
}

// The Qt printer without its dialog, keeping what it printed.
class PdfPrinter : public qtbinding::QtPrinterBackend {
  public:
    bool ShowPrintDialog(int& copies) override {
        copies = 1;
        return true;
    }
    bool Print(const platform::PrintedDocument& document) override {
        Printed = document;
        return qtbinding::QtPrinterBackend::Print(document);
    }
    // The document printed to the file, which the program writes.
    std::optional<std::string> EncodeDocument(const platform::PrintedDocument& document) override {
        Printed = document;
        return qtbinding::QtPrinterBackend::EncodeDocument(document);
    }
    platform::PrintedDocument Printed;
};

void Type(platform::TextBox& box, const std::string& text) {
    box.UserGotFocus();
    box.UserEditText(text, static_cast<int>(text.size()));
}

TEST(GraphWindowQt, PrintsTheTTestGraphOnOnePage) {
    InstallQtBinding();
    ResetDimGlob();
    SELLIST::ResetRoutes();
    InstallWindowLayer();
    platform::ScopedMsgBoxRecorder boxes;
    PdfPrinter pdf;
    const std::string path =
        std::getenv("QUANTOREL_GRAPH_PDF")
            ? std::getenv("QUANTOREL_GRAPH_PDF")
            : (std::filesystem::temp_directory_path() / "quantorel-graph.pdf").string();
    pdf.SetOutputFileName(QString::fromStdString(path));
    platform::PrinterBackend* before = platform::SetPrinterBackend(&pdf);
    platform::Printer().RefreshPage();

    // File, New Graph; Student's t-test, Unpaired, two-sided; power over the difference 0 to 1.5
    // by 0.05 for sample sizes 20 and 50, standard deviation 1.
    frmMain& main = platform::Instance<frmMain>();
    main.Show();
    main.mnuFile[2].UserClick();
    main.Menu("mnuStudent", 0).UserClick();
    platform::Instance<frmShowSmp>().cmdOK.UserClick();
    frmShowPar& panel = platform::Instance<frmShowPar>();
    panel.cbYXZPar[1].UserSelect(3);  // H1: Mean 2 - Mean 1
    panel.cbYXZPar[2].UserSelect(5);  // Sample Size 1
    Type(panel.txtXminValue, "0");
    Type(panel.txtXmaxValue, "1.5");
    Type(panel.txtXstepValue, "0.05");
    Type(panel.txtZValue, "20 50");
    for (int k = 0; k < frmShowPar::kBoxes; ++k)
        if (panel.lblParLabel[k].Caption() == DIMGLOB.ParLabel[2]) Type(panel.txtParValue[k], "1");
    panel.cmdOK.UserClick();
    ASSERT_TRUE(DIMGLOB.ResultValid);
    Pump();

    main.mnuFile[9].UserClick();  // File, Print Output
    EXPECT_TRUE(boxes.Shown().empty());
    ASSERT_EQ(pdf.Printed.Pages.size(), 1u);
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    EXPECT_EQ(bytes.rfind("%PDF", 0), 0u);
    const std::regex page("/Type\\s*/Page[^s]");
    EXPECT_EQ(std::distance(std::sregex_iterator(bytes.begin(), bytes.end(), page),
                            std::sregex_iterator()),
              1);
    // The page carries the curves in their colours.
    int blue = 0;
    for (const platform::DrawOp& op : pdf.Printed.Pages[0].Ops)
        blue += op.kind == platform::DrawOp::Kind::Line && op.color == platform::RGB(0, 0, 128);
    EXPECT_GT(blue, 20);
    if (const char* png = std::getenv("QUANTOREL_GRAPH_PRINT_PNG")) {
        QImage image = qtbinding::RenderPicture(pdf.Printed.Pages[0]);
        EXPECT_TRUE(image.save(QString::fromLocal8Bit(png)));
    }
    if (!std::getenv("QUANTOREL_GRAPH_PDF")) std::filesystem::remove(path);

    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
    platform::SetPrinterBackend(before);
    platform::Printer().RefreshPage();
    RemoveQtBinding();
}

}  // namespace
