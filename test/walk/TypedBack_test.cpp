// Every row of every Calculation window solved, the value it shows typed back as a user copies it,
// and the criterion computed again: it must reach its target to the digits the target shows. A
// probability that rises almost vertically in the row (the correlation interval's probability of
// a width, 0.99999 at a confidence level of 0.995687) showed the value at the digits nearer the
// root, 0.99569, which typed back gives 0.98871.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "dispatch/DIMGNRL_Derived.h"
#include "support/MenuWalk.h"

namespace {

using menuwalk::Item;

class TypedBack : public MenuWalk {
  protected:
    int items_ = 0, solved_ = 0;
    std::vector<std::string> failed_;

    // The criterion `again` reaches the target shown as `target`: to the target's digits it is
    // the target, or a probability (a power) lies above it.
    static bool Reaches(const std::string& target, const std::string& again, bool probability) {
        if (!menuwalk::HasNumber(again)) return false;
        const double q = std::pow(10.0, menuwalk::Decimals(target));
        const double t = platform::Val(target), a = platform::Val(again);
        return std::round(a * q) == std::round(t * q) || (probability && a > t);
    }

    // Every row but the result (row 1) solved at the result `target` typed into it.
    void SolveAndTypeBack(const Item& item, const std::vector<std::string>& texts,
                          const std::string& target) {
        const int open = 1;
        const std::string criterion = Label(open);
        const bool probability = criterion.find("Power") != std::string::npos ||
                                 criterion.find("Prob") != std::string::npos;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) {
            if (r == open || DIMGNRL::IsTableParId(DIMGLOB.ParId[r])) continue;
            for (int k = 0; k <= DIMGLOB.LastParPos; ++k)
                if (k != open && !DIMGNRL::IsTableParId(DIMGLOB.ParId[k])) TypeInto(k, texts[k]);
            TypeInto(open, target);
            const std::string label = Label(r);
            const std::string solved = ComputeText(r);
            if (!menuwalk::HasNumber(solved)) continue;
            ++solved_;
            TypeInto(r, solved);
            const std::string again = ComputeText(open);
            if (!Reaches(target, again, probability))
                failed_.push_back(item.path + ": " + label + " " + solved + " for " + criterion +
                                  " " + target + " gives " + again);
        }
        for (int k = 0; k <= DIMGLOB.LastParPos; ++k)
            if (!DIMGNRL::IsTableParId(DIMGLOB.ParId[k])) TypeInto(k, texts[k]);
    }
};

TEST_F(TypedBack, EverySolvedRowTypedBackReachesItsTarget) {
    int n = 0;
    for (const Item& item : Items()) {
        if (!item.Offers(menuwalk::kCalculation) || n++ % menuwalk::Stride() != 0) continue;
        SCOPED_TRACE(item.path);
        if (!Open(item, menuwalk::kCalculation).computed) continue;
        const platform::ModalRunner previous = platform::SetModalRunner(
            [testNo = DIMGLOB.TestNo](platform::Form& f) { ConfirmDialog(f, testNo); });
        platform::ScopedMsgBoxRecorder quiet;
        std::vector<std::string> texts;
        for (int r = 0; r <= DIMGLOB.LastParPos; ++r) texts.push_back(Shown(r));
        ++items_;
        SolveAndTypeBack(item, texts, texts[1]);
        const std::string criterion = Label(1);
        // A probability sought at a round target, and at one of five digits, whose last digit
        // the last digit of a row moves.
        if (criterion.find("Power") != std::string::npos ||
            criterion.find("Prob") != std::string::npos)
            for (const char* target : {"0.8", "0.87654"})
                if (texts[1] != target) SolveAndTypeBack(item, texts, target);
        platform::SetModalRunner(previous);
    }
    for (const std::string& f : failed_) ADD_FAILURE() << f;
    std::printf("%d analyses, %d rows solved and typed back, %zu short of their target\n", items_,
                solved_, failed_.size());
}

}  // namespace
