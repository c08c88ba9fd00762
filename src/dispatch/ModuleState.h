#pragma once

// What a test or estimation module keeps between roles (the choices of its options panel, what
// one role leaves for the next) is one value of its State, held here: a module declares it once,
// beside its State,
//
//     inline constexpr SELLIST::ModuleState<State> state{};
//
// and reads it through state(); a function that uses it more than once takes it once
// (State& st = state();). The value is made at its first use, and its reset (back to State{})
// joins the registry's then, so that SELLIST::ResetModuleStates() brings every module that has
// been used back to its start; a module writes no reset of its own.
//
// The value is one per State type: a module that keeps what another module keeps, in a value of
// its own, derives its State (struct State : Other::State {};) rather than naming the other's.

namespace SELLIST {

// Adds a reset of a module's State to the ones ResetModuleStates() runs (kept when the routes are
// rebuilt: a value lives as long as the program).
void RegisterStateReset(void (*reset)());

template <class S>
class ModuleState {
  public:
    S& operator()() const { return Held(); }
    // Back to State{} (the registry does this for every module; a test may for one).
    void Reset() const { Held() = S{}; }

  private:
    static S& Held() {
        static S& value = Made();
        return value;
    }
    static S& Made() {
        static S made;
        RegisterStateReset([] { Held() = S{}; });
        return made;
    }
};

}  // namespace SELLIST
