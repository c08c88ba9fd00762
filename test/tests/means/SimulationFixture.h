#pragma once

// Student's t tests simulated as a user runs them: File, New Monte Carlo Simulation, the test from
// the menu, the options accepted, the simulation panel filled and its OK; the estimates read from
// the Monte Carlo window.

#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "MeansFixture.h"
#include "engine/POWERINT.h"
#include "platform/Events.h"
#include "platform/Runtime.h"
#include "support/UiFixture.h"
#include "ui/frmMain.h"
#include "ui/frmMonte.h"
#include "ui/frmShowIntPar.h"
#include "ui/frmShowSmp.h"

inline constexpr int kWelchBox = 2;  // the one check box a Monte Carlo window offers

// The three numbers of an estimate's caption: lower limit, estimate, upper limit.
struct Estimate {
    double lower = 0, value = 0, upper = 0;
};
inline Estimate Read(const platform::Label& label) {
    std::istringstream in(label.Caption());
    Estimate e;
    in >> e.lower >> e.value >> e.upper;
    return e;
}

class TTestSimulation : public UiTest {
  protected:
    // The count of the last run outlives a run (the window reads it); each test starts with none.
    void ResetModules() override {
        ResetMeansModules();
        POWERINT::SimCount = 0;
    }

    static frmShowSmp& options() { return platform::Instance<frmShowSmp>(); }
    static frmShowIntPar& panel() { return platform::Instance<frmShowIntPar>(); }
    static frmMonte& window() { return *frmMonte::Current(); }

    // A new Monte Carlo window with the test of the menu item and its options accepted: `interim`
    // interim analyses, the Welch box as given, then the option buttons (frame, button).
    static void Start(int item, int interim = 0, bool welch = false,
                      std::vector<std::pair<int, int>> buttons = {}) {
        main().mnuFile[3].UserClick();  // File, New Monte Carlo Simulation
        main().Menu("mnuStudent", item).UserClick();
        options().optInterim[interim].UserClick();
        if (welch) options().chkCheck[kWelchBox].UserClick();
        for (const auto& [frame, button] : buttons) options().optIntPar(frame)[button].UserClick();
        options().cmdOK.UserClick();
        ASSERT_TRUE(panel().Loaded());
    }
    static void Type(platform::TextBox& box, const std::string& text) {
        box.UserGotFocus();
        box.UserEditText(text, static_cast<int>(text.size()));
    }
    // The parameter boxes of the panel, top to bottom.
    static void TypeRows(const std::vector<std::string>& values) {
        for (size_t k = 0; k < values.size(); ++k) Type(panel().txtParValue[k], values[k]);
    }
    // One analysis line: sizes and the reject (and accept) limits.
    static void TypeAnalysis(int j, const std::string& size1, const std::string& size2,
                             const std::string& reject, const std::string& accept = "") {
        Type(panel().txtSize1[j], size1);
        Type(panel().txtSize2[j], size2);
        Type(panel().txtRejectH0[j], reject);
        if (!accept.empty()) Type(panel().txtAcceptH0[j], accept);
    }
    static void Run(const std::string& count, const std::string& seed) {
        Type(panel().txtMaxNoOfSim, count);
        Type(panel().txtSeed, seed);
        panel().cmdOK.UserClick();
    }
    // What the window shows, every estimate's caption in order.
    static std::vector<std::string> Shown() {
        frmMonte& w = window();
        std::vector<std::string> texts = {w.lblSimValue.Caption(), w.lblASNH0Est.Caption(),
                                          w.lblASNH1Est.Caption()};
        for (int i = 0; i < MonteResultGrid::kRows; ++i)
            for (auto* labels : {&w.lblSignEstimate, &w.lblPowerEstimate, &w.lblPrAcceptEstimate})
                texts.push_back((*labels)[i].Caption());
        return texts;
    }
};

// Window events while a run yields: the action is called at every pump with the number of pumps
// so far (from 1), as a user's clicks would reach the program between batches of replicates.
class ScriptedPump : public platform::EventPump {
  public:
    explicit ScriptedPump(std::function<void(int)> action)
        : action_(std::move(action)), previous_(platform::SetEventPump(this)) {
        platform::ResetDoEvents();
    }
    ~ScriptedPump() override { platform::SetEventPump(previous_); }
    void ProcessEvents() override { action_(++pumps_); }
    int pumps() const { return pumps_; }

  private:
    std::function<void(int)> action_;
    platform::EventPump* previous_;
    int pumps_ = 0;
};
