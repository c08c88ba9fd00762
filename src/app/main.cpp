#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <vector>

#include "model/StartUp.h"
#include "platform/Form.h"
#include "qt/QtBinding.h"
#include "qt/QtGraphics.h"
#include "qt/QtServices.h"
#include "ui/frmMain.h"
#include "ui/frmSplash.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallQtServices();
    InstallQtBinding();
    qtbinding::SetQuitWhenMainWindowUnloads(true);
    InstallWindowLayer();

    StartUp::Main();
    // The emblem the splash window draws is the icon of every window, not the toolkit's own.
    if (frmSplash& splash = platform::Instance<frmSplash>(); splash.Loaded())
        QApplication::setWindowIcon(
            QIcon(QPixmap::fromImage(qtbinding::RenderPicture(splash.Image1.Image()))));

    const int rc = platform::Forms().empty() ? 0 : app.exec();
    // The windows still open are closed while the display is there.
    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
    RemoveQtBinding();
    RemoveQtServices();
    return rc;
}
