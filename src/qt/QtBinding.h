#pragma once

// The generic Qt binding of the control model: every form becomes a Qt window by its role (the
// main window a QMainWindow with a QMdiArea and a menu bar built from its menus, MDI children and
// docked panels QMdiSubWindows, dialogs QDialogs run modally in a nested event loop), every
// control its widget at its twips geometry (15 twips per pixel). Model changes are mirrored on the
// widgets; the user's input is reported to the model as its events. The binding knows no
// particular form.

#include <QWidget>

class QMdiArea;
class QMenuBar;

namespace platform {
class Control;
class Form;
}  // namespace platform

// Installs the binding (form host, text metrics, printer, clipboard, bitmap writer, system
// colours, screen size). Call once, after the QApplication exists.
void InstallQtBinding();
// Closes every window of the binding and brings back the headless defaults (before the
// QApplication goes away).
void RemoveQtBinding();

namespace qtbinding {

// The widgets of the model objects (nullptr when there is none).
QWidget* WidgetOf(const platform::Control& control);
QWidget* WindowOf(const platform::Form& form);   // the top-level window or the sub-window
QWidget* SurfaceOf(const platform::Form& form);  // the inside, where the controls sit
QMdiArea* MdiAreaOf(const platform::Form& form);
QMenuBar* MenuBarOf(const platform::Form& form);

// When set, unloading the main window ends the application's event loop.
void SetQuitWhenMainWindowUnloads(bool quit);

}  // namespace qtbinding
