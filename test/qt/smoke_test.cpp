/*
 * Shows a bare main window under the test entry's QApplication and checks its composed title.
 */
#include <gtest/gtest.h>

#include <QMainWindow>

#include "platform/Product.h"

TEST(QtBinding, MainWindowCanBeCreatedOffscreen) {
    QMainWindow w;
    w.setWindowTitle(QString("%1 %2").arg(platform::ProductWord, platform::VersionText));
    w.show();
    EXPECT_EQ(w.windowTitle(), QString("Quantorel 3.0"));
}
