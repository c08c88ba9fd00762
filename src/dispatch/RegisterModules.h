#pragma once

namespace SELLIST {

// Calls the Register() function of every landed test and estimation module, so that the routing
// tables reach their role procedures. Run once, when the routing tables are first used.
void RegisterLandedModules();

}  // namespace SELLIST
