#pragma once

// The program as main() brings it up, through the Qt binding (offscreen): the window layer, the
// start-up with the main window, the options panel and the splash. Every window is closed again
// afterwards, without the save question.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <vector>

#include "model/DIMGLOB.h"
#include "model/StartUp.h"
#include "platform/Form.h"
#include "qt/QtBinding.h"
#include "qt/QtServices.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmMain.h"

inline void PumpEvents(int rounds = 5) {
    for (int i = 0; i < rounds; ++i) QCoreApplication::processEvents();
}

class QtProgramTest : public ::testing::Test {
  protected:
    void SetUp() override {
        InstallQtBinding();
        ResetDimGlob();
        InstallWindowLayer();
        StartUp::Main();
        PumpEvents();
    }
    void TearDown() override {
        for (auto& w : DIMGLOB.WinChanged) w.Changed = false;  // nothing to save
        for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
        ReleaseClosedWindows();
        RemoveQtBinding();
        EXPECT_TRUE(platform::Forms().empty());
    }
};

// The same with the program's services as main() installs them: a yielding calculation lets the
// window system in through the Qt event pump. Message boxes are recorded instead of shown.
class QtServicesProgramTest : public QtProgramTest {
  protected:
    void SetUp() override {
        QtProgramTest::SetUp();
        InstallQtServices();
    }
    void TearDown() override {
        RemoveQtServices();
        QtProgramTest::TearDown();
    }
};
