#include "ui/Windows.h"

namespace ui {

platform::Form* LoadedForm(std::string_view name) {
    for (platform::Form* form : platform::Forms())
        if (form->Name() == name) return form;
    return nullptr;
}

void UnloadForms(std::initializer_list<std::string_view> names) {
    for (std::string_view name : names)
        if (platform::Form* form = LoadedForm(name)) form->Unload();
}

}  // namespace ui
