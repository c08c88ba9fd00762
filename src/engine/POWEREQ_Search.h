#pragma once

// What the open row's search asks of the power equations beside their values.

namespace POWEREQ {

// While one lives on this thread, the power of the two one-sided t tests (PowerResidualT with
// tails 3) takes its cheap form 1 - G(t, dL / se) - G(t, dU / se), G the noncentral t, instead of
// the exact probability, which integrates over the law of s/sigma at every call. The cheap form
// is a lower bound that misses the exact power by the chance that both tests fail together (an
// interval wider than the limits): about 1e-11 at the sizes of a usual design, more at a handful
// of degrees of freedom. Nestable; each counts the calls that took the cheap form in its time.
class CheapTwoOneSidedT {
  public:
    CheapTwoOneSidedT();
    ~CheapTwoOneSidedT();
    CheapTwoOneSidedT(const CheapTwoOneSidedT&) = delete;
    CheapTwoOneSidedT& operator=(const CheapTwoOneSidedT&) = delete;
    // How many powers took the cheap form since this one began.
    int Calls() const;

  private:
    int callsBefore_;
};

}  // namespace POWEREQ
