#include <QApplication>
#include <QMainWindow>

#include "platform/Product.h"

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QMainWindow w;
    w.setWindowTitle(QString("%1 %2").arg(platform::ProductWord, platform::VersionText));
    w.resize(1024, 768);
    w.show();
    return app.exec();
}
