#pragma once

#include <initializer_list>
#include <string_view>

#include "platform/Form.h"

// Windows referred to by their designed name. The main window closes, moves and collapses the
// side panels of the analyses; a panel that is not loaded is left alone (closing a window that
// does not exist does nothing).
namespace ui {

// The loaded form with this name (the first one loaded), or nullptr.
platform::Form* LoadedForm(std::string_view name);

// Unloads each named form that is loaded.
void UnloadForms(std::initializer_list<std::string_view> names);

}  // namespace ui
