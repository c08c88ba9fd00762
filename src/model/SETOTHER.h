#pragma once

// Filling the windows of the active analysis from the working copy.
namespace SETOTHER {

// The active analysis window gets HelpContext (as a 32-bit integer) as its help topic.
void SetWinHelpContext();

}  // namespace SETOTHER
