#pragma once

// Seams to the windows whose classes have not been built yet: what the modules use of each, typed,
// so that no module below the windows names a window or a control by its text. A seam finds its
// window by the window's designed name and the controls by theirs, here and nowhere else outside
// the windows layer and the platform. A view of a window that is not loaded is empty and every
// control asked of it is nullptr (so is a control the window does not have): the modules then skip
// what that window would show. When a window's class lands, its seam goes and the modules use the
// class instead, in the same change.

#include <initializer_list>

#include "platform/Controls.h"
#include "platform/Form.h"

namespace ui {

enum class PendingWindow {
    DistrGraph,  // the distribution graph (frmDistrGraph)
};

// The loaded window (the first one loaded), or nullptr.
platform::Form* Loaded(PendingWindow window);
// Unloads each of these windows that is loaded, in this order.
void Unload(std::initializer_list<PendingWindow> windows);

}  // namespace ui
