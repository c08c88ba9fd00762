#pragma once

// Normal distribution parameters. The group-sequential design of normal means (test 124) runs
// through these roles too: whatever estimation options were chosen before, it lists the z test's
// rows and takes the z test's power, which hands over to the group-sequential engine.
namespace PARNORM {

void Setup();
void SetParList();
void SetBounds(double& lo, double& hi);
double Evaluate();

// Registers the role procedures that the routing tables name.
void Register();

}  // namespace PARNORM
