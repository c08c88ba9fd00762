#pragma once

#include "dispatch/DIMGNRL_Simulation.h"
#include "dispatch/SELLIST.h"
#include "numerics/INTEGRA2.h"

// What a multiple-comparison test starts afresh: the routes, the messages, every module's state
// and the laws of the interval statistics INTEGRA2 keeps between solves.
inline void ResetMultCompModules() {
    SELLIST::ResetRoutes();
    DIMGNRL::ResetMessages();
    SELLIST::ResetModuleStates();
    INTEGRA2::Reset();
}
