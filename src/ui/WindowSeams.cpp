#include "ui/WindowSeams.h"

#include <string_view>

namespace ui {

namespace {

std::string_view NameOf(PendingWindow window) {
    switch (window) {
        case PendingWindow::DistrGraph:
            return "frmDistrGraph";
    }
    return "";
}

}  // namespace

platform::Form* Loaded(PendingWindow window) {
    return platform::LoadedForm(NameOf(window));
}

void Unload(std::initializer_list<PendingWindow> windows) {
    for (PendingWindow window : windows)
        if (platform::Form* form = Loaded(window)) form->Unload();
}

}  // namespace ui
