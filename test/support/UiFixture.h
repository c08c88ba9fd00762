#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dispatch/SELLIST.h"
#include "model/DIMGLOB.h"
#include "platform/Canvas.h"
#include "platform/Form.h"
#include "platform/FormHost.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "platform/Runtime.h"
#include "support/RestartFixture.h"
#include "ui/AnalysisWindow.h"
#include "ui/frmMain.h"

// Queues the answer No to the "Save Analysis?" that every changed open window asks as it closes:
// the default Yes would save through the headless save dialog, whose Cancel keeps the window.
inline void AnswerNoToSaveQuestions(platform::ScriptedMsgBox& boxes) {
    for (size_t w = 1; w < DIMGLOB.WinChanged.size(); ++w)
        if (!DIMGLOB.WinChanged[w].Closed && DIMGLOB.WinChanged[w].Changed)
            boxes.Answer(platform::vbNo);
}

// A fresh working copy, every module's state at its start and a loaded main window; message boxes
// and help calls recorded. Every window is closed again afterwards (and by Restart). Fixtures that
// need modules reset or stand-ins registered before the windows come do so in ResetModules.
class UiTest : public RestartableTest {
  protected:
    void SetUp() override {
        ResetDimGlob();
        platform::ClearFaults();
        SELLIST::ResetModuleStates();
        ResetModules();
        InstallWindowLayer();
        main().Load();
    }
    void TearDown() override {
        // Every window goes without saving: answers the test left queued do not answer its save
        // questions, and what it was shown stays on the record.
        {
            platform::ScopedMsgBoxRecorder answers;
            AnswerNoToSaveQuestions(answers);
            main().Unload();
            for (platform::Form* f : std::vector<platform::Form*>(platform::Forms())) f->Unload();
        }
        ReleaseClosedWindows();
        EXPECT_TRUE(platform::Forms().empty())
            << platform::Forms().front()->Name() << " outlives its test";
        EXPECT_EQ(platform::FaultCount(), 0);
    }

    virtual void ResetModules() {}

    static frmMain& main() { return platform::Instance<frmMain>(); }

    // Opens a window of a kind as the File menu does.
    static void OpenWindow(int kind) { main().mnuFile[kind].UserClick(); }

    static int OpenWindowCount() {
        int n = 0;
        for (size_t w = 1; w < DIMGLOB.WinChanged.size(); ++w) n += !DIMGLOB.WinChanged[w].Closed;
        return n;
    }

    // The texts drawn on a canvas, trimmed, in drawing order.
    static std::vector<std::string> DrawnTexts(const platform::Canvas& c) {
        std::vector<std::string> t;
        for (const auto& op : c.Ops())
            if (op.kind == platform::DrawOp::Kind::Text) t.push_back(platform::Trim(op.text));
        return t;
    }

    // The prompts of the message boxes shown so far.
    std::vector<std::string> Prompts() const {
        std::vector<std::string> p;
        for (const auto& b : boxes.Shown()) p.push_back(b.prompt);
        return p;
    }

    platform::ScopedMsgBoxRecorder boxes;
    platform::ScopedHelpRecorder help;
};
