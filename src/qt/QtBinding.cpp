#include "qt/QtBinding.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <cmath>
#include <string>

#include "qt/QtBinding_p.h"
#include "qt/QtGraphics.h"

namespace qtbinding {

Binding* g_binding = nullptr;

int Px(double twips) {
    return static_cast<int>(std::lround(twips / platform::kTwipsPerPixel));
}
double Tw(double px) {
    return px * platform::kTwipsPerPixel;
}

// A window's title bar shows its form's caption on one line (TitleText), a blank one too: Qt would
// title a window whose title is empty with the program's file name, so an empty caption is shown
// as a blank.
void ShowCaption(QWidget* window, const std::string& caption) {
    window->setWindowTitle(caption.empty() ? QStringLiteral(" ") : TitleText(caption));
}

// The model's window state of a Qt window state.
int ModelState(Qt::WindowStates s) {
    return s & Qt::WindowMinimized   ? platform::vbMinimized
           : s & Qt::WindowMaximized ? platform::vbMaximized
                                     : platform::vbNormal;
}

// Brings a top-level window to the front (the offscreen platform has no stacking to change).
void RaiseWindow(QWidget* w) {
    if (QGuiApplication::platformName() != QLatin1String("offscreen")) w->raise();
    w->activateWindow();
}

namespace {

// ---- Services owned by the binding

QtTextMetrics g_metrics;
QtPrinterBackend* g_printer = nullptr;
QtClipboardBackend g_clipboard;
QtPictureWriter g_writer;

}  // namespace

QWidget* WidgetOf(const Control& control) {
    return g_binding ? g_binding->Widget(&control) : nullptr;
}

QWidget* WindowOf(const Form& form) {
    if (!g_binding) return nullptr;
    FormWindow* fw = g_binding->Window(&form);
    return fw ? fw->top.data() : nullptr;
}

QWidget* SurfaceOf(const Form& form) {
    if (!g_binding) return nullptr;
    FormWindow* fw = g_binding->Window(&form);
    return fw ? fw->surface.data() : nullptr;
}

QMdiArea* MdiAreaOf(const Form& form) {
    if (!g_binding) return nullptr;
    FormWindow* fw = g_binding->Window(&form);
    return fw ? fw->area.data() : nullptr;
}

QMenuBar* MenuBarOf(const Form& form) {
    auto* main = qobject_cast<QMainWindow*>(WindowOf(form));
    return main ? main->menuBar() : nullptr;
}

void SetQuitWhenMainWindowUnloads(bool quit) {
    if (g_binding) g_binding->quitWhenMainUnloads = quit;
}

}  // namespace qtbinding

void InstallQtBinding() {
    using namespace qtbinding;
    if (g_binding) return;
    g_binding = new Binding;
    platform::SetFormHost(g_binding);
    // Menus are set in the program's own font, the 8.25-point sans serif of its controls, not in
    // the desktop's default, which is wider: with it the main window's nine menus no longer fit a
    // bar 1024 pixels wide and the last ones fold behind the bar's extension button.
    const QFont menuFont = ResolveFont(platform::Font{});
    QApplication::setFont(menuFont, "QMenuBar");
    QApplication::setFont(menuFont, "QMenu");
    platform::SetTextMetrics(&g_metrics);
    platform::SetSystemColorResolver(&ResolveSystemColorFromPalette);
    g_printer = new QtPrinterBackend;
    platform::SetPrinterBackend(g_printer);
    platform::SetClipboardBackend(&g_clipboard);
    platform::SetPictureWriter(&g_writer);
    // The part of the screen windows may take (without the panels of the desktop).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        platform::SetScreenSize(static_cast<int>(Tw(screen->availableGeometry().width())),
                                static_cast<int>(Tw(screen->availableGeometry().height())));
}

void RemoveQtBinding() {
    using namespace qtbinding;
    if (!g_binding) return;
    platform::SetFormHost(nullptr);
    platform::SetTextMetrics(nullptr);
    platform::SetSystemColorResolver(nullptr);
    platform::SetPrinterBackend(nullptr);
    platform::SetClipboardBackend(nullptr);
    platform::SetPictureWriter(nullptr);
    delete g_binding;
    g_binding = nullptr;
    delete g_printer;
    g_printer = nullptr;
}
