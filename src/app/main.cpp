#include <QApplication>
#include <vector>

#include "model/StartUp.h"
#include "platform/Form.h"
#include "qt/QtBinding.h"
#include "qt/QtServices.h"
#include "ui/frmMain.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallQtServices();
    InstallQtBinding();
    qtbinding::SetQuitWhenMainWindowUnloads(true);
    InstallWindowLayer();

    StartUp::Main();

    const int rc = platform::Forms().empty() ? 0 : app.exec();
    // The windows still open are closed while the display is there.
    for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
    RemoveQtBinding();
    RemoveQtServices();
    return rc;
}
