#include <QApplication>
#include <QMainWindow>
#include <string>

#include "model/StartUp.h"
#include "qt/QtServices.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    InstallQtServices();
    QMainWindow w;
    // Until the window layer installs its own, start-up brings up a plain main window.
    StartUp::WindowHooks hooks;
    hooks.CreateMainWindow = [&w](const std::string& caption) {
        w.setWindowTitle(QString::fromStdString(caption));
        w.resize(1024, 768);
        w.show();
    };
    StartUp::SetWindowHooks(std::move(hooks));
    StartUp::Main();
    return app.exec();
}
