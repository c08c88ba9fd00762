#pragma once

// How every dialog of the program looks to the window manager: a title bar with at most a close
// box, owned by the window it was opened from.

class QWidget;

namespace qtbinding {

// Gives a top-level dialog a title and (closeBox) a close box, and no minimize or maximize box.
// A window manager that draws those boxes anyway (openbox does) may minimize the dialog with its
// owner: both are shown again at once, as a dialog waiting for an answer must stay in view.
void MakePlainDialog(QWidget* dialog, bool closeBox = true);

}  // namespace qtbinding
