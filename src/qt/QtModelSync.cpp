// The model-to-widget sync of the Qt binding: a change of a form or a control in the model (its
// caption, geometry, colours, value, list, selection, visibility, menus) is shown on its window or
// widget, and forms, pictures and lines paint the model's drawing. Widget signals raised while
// the binding applies a change (Binding::applying) are not the user's.

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTextOption>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "qt/QtBinding_p.h"
#include "qt/QtDialogs.h"
#include "qt/QtGraphics.h"

namespace qtbinding {

namespace {

// A label shows its caption without the access-key markers ("&&" is a literal "&").
QString WithoutMnemonic(const std::string& caption) {
    // A single marker is dropped, also at the end of the text: "&Save && Exit" becomes "Save &
    // Exit".
    QString out;
    const QString s = ToQString(caption);
    for (int i = 0; i < s.size(); ++i) {
        if (s[i] == '&') {
            if (i + 1 < s.size() && s[i + 1] == '&') {
                out += '&';
                ++i;
            }
            continue;
        }
        out += s[i];
    }
    return out;
}

// An option button or check box wraps a caption that does not fit on one line at its blanks, as
// classic option buttons do when their designed height holds more than one line.
QString WrappedButtonText(const QAbstractButton& b, const QString& caption) {
    // Measures with the font the button has now, so a new font must be set before the caption is
    // wrapped.
    const QFontMetrics fm(b.font());
    const bool radio = qobject_cast<const QRadioButton*>(&b) != nullptr;
    const QStyle* style = b.style();
    const int indicator =
        style->pixelMetric(radio ? QStyle::PM_ExclusiveIndicatorWidth : QStyle::PM_IndicatorWidth,
                           nullptr, &b) +
        style->pixelMetric(
            radio ? QStyle::PM_RadioButtonLabelSpacing : QStyle::PM_CheckBoxLabelSpacing, nullptr,
            &b);
    // What the indicator and its spacing leave for the text: a button 120 wide with an indicator
    // of 16 and a spacing of 6 leaves 94.
    const int available = b.width() - indicator - 4;
    // The access-key markers are not drawn as characters, so they do not count in the width.
    const auto width = [&fm](const QString& text) {
        return fm.horizontalAdvance(QString(text).remove('&'));
    };
    // The caption stays on one line when the button is lower than two lines, has no room for text,
    // or holds the caption as it is.
    if (b.height() < 2 * fm.lineSpacing() || available <= 0 || width(caption) <= available)
        return caption;
    QStringList lines;
    QString line;
    // Fills each line with as many words as fit. With 94 available, a blank of 4 and words of 40,
    // 45 and 30, the first two take 89 and the third starts a new line. A word wider than the room
    // is not broken and stands alone on its line.
    for (const QString& word : caption.split(' ')) {
        const QString longer = line.isEmpty() ? word : line + ' ' + word;
        if (!line.isEmpty() && width(longer) > available) {
            lines << line;
            line = word;
        } else {
            line = longer;
        }
    }
    lines << line;
    return lines.join('\n');
}

bool IsLightweight(ControlKind k) {
    return k == ControlKind::Label || k == ControlKind::Line;
}

}  // namespace

// Entry point for a change of a form in the model: each property leads to the Apply method that
// reads the model again and sets the window from it. A form without a window is passed over.
void Binding::FormChanged(Form& form, FormProp what) {
    FormWindow* fw = Window(&form);
    if (!fw || !fw->top) return;
    Applying guard(this);
    switch (what) {
        case FormProp::Caption:
            ShowCaption(fw->top, form.Caption());
            break;
        case FormProp::Geometry:
        case FormProp::WindowState: {
            // A panel laid out anew (for another analysis) is in use again: in front.
            const bool anew =
                form.Role() == FormRole::DockedPanel && fw->behindWindow &&
                QSize(Px(form.InnerWidth()), Px(form.InnerHeight())) != fw->appliedInner;
            // Must come after the comparison above, because it stores the new inner size in
            // appliedInner.
            ApplyFormGeometry(form, *fw);
            // The size decides visibility too: a panel whose height goes from 0 to a real one
            // appears here, and one that goes to 0 is hidden.
            ApplyFormVisible(form, *fw);
            if (anew) PutPanelBehindWindow(form, *fw, false);
            break;
        }
        case FormProp::Visible:
            ApplyFormVisible(form, *fw);
            break;
        case FormProp::Enabled:
            // The surface is disabled with the controls on it, while the window around it is not
            // touched.
            if (fw->surface) fw->surface->setEnabled(form.Enabled());
            // The program's say again.
            if (form.Role() == FormRole::DockedPanel) PutPanelBehindWindow(form, *fw, false);
            break;
        case FormProp::Colors:
            ApplyFormColors(form, *fw);
            break;
        case FormProp::Font:
            for (Control* c : form.Controls())
                if (QWidget* w = Widget(c)) w->setFont(ResolveFont(c->Font()));
            break;
        case FormProp::Picture:
            // Only asks for a repaint; the paint event reads the form's canvas when it runs.
            if (fw->surface) fw->surface->update();
            break;
        case FormProp::Style:
            ApplyFormStyle(form, *fw);
            break;
        case FormProp::Menu:
            ScheduleMenus(form);
            break;
    }
}

// For an MDI child the flags are built from nothing at each call, so a button or hint that the
// model no longer wants goes away without being cleared.
void Binding::ApplyFormStyle(Form& f, FormWindow& fw) {
    if (!fw.top) return;
    if (fw.sub) {
        Qt::WindowFlags flags = Qt::SubWindow | Qt::WindowTitleHint;
        if (f.ControlBox()) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (f.MinButton()) flags |= Qt::WindowMinimizeButtonHint;
        if (f.MaxButton()) flags |= Qt::WindowMaximizeButtonHint;
        // The same condition as in KeepPanelInFront, which compares the flag with it; the two must
        // change together, or that method would restack the panel at every call.
        if (f.Role() == FormRole::DockedPanel && f.Enabled() && !fw.behindWindow)
            flags |= Qt::WindowStaysOnTopHint;
        // A child without a border (a splash) has no title bar either.
        if (f.BorderStyle() == platform::vbBSNone) flags = Qt::SubWindow | Qt::FramelessWindowHint;
        // The customize hint turns off the default title bar hints, so just the buttons chosen
        // above appear.
        fw.sub->setWindowFlags(flags | Qt::CustomizeWindowHint);
    } else if (f.Role() == FormRole::Dialog && f.BorderStyle() != platform::vbBSNone) {
        MakePlainDialog(fw.top, f.ControlBox());
    }
}

// A docked panel stays in front of the analysis windows while it is in use; a disabled one (the
// whole program but the running window is closed to the user during a simulation or a series)
// goes behind the active window, whose buttons (Pause, Exit) it would otherwise cover, and so does
// one the user put behind a window by bringing that window forward.
void Binding::KeepPanelInFront(Form& f, FormWindow& fw) {
    // A panel is in front only while it is enabled and not put behind; either reason alone sends
    // it back.
    const bool front = f.Enabled() && !fw.behindWindow;
    // Nothing is restacked when the window already has the flag it should have, nor for a form
    // that is not an MDI child.
    if (!fw.sub || fw.sub->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == front) return;
    // Sets the flag that was compared above; ApplyFormVisible then shows the window again should
    // the change of flags have hidden it.
    ApplyFormStyle(f, fw);
    ApplyFormVisible(f, fw);
    QMdiArea* area = fw.sub->mdiArea();
    // A panel that goes back is not lowered: the active window is raised over it, so the other
    // windows keep their order. Without an active window nothing moves.
    if (front)
        fw.sub->raise();
    else if (QMdiSubWindow* active = area ? area->activeSubWindow() : nullptr)
        active->raise();
}

// Whether the user keeps the panel behind the windows it meets; it stands as KeepPanelInFront says.
void Binding::PutPanelBehindWindow(Form& f, FormWindow& fw, bool behind) {
    // Stored first, since both KeepPanelInFront and ApplyFormStyle read it.
    fw.behindWindow = behind;
    KeepPanelInFront(f, fw);
}

void Binding::ApplyFormColors(Form& f, FormWindow& fw) {
    if (!fw.surface) return;
    // Starts from the surface's present palette, so the roles not set here keep their colours.
    QPalette pal = fw.surface->palette();
    pal.setColor(QPalette::Window, ToQColor(f.BackColor()));
    // The form's text colour is for enabled controls: the controls inherit this palette, and a
    // disabled one must keep the style's disabled colour.
    pal.setColor(QPalette::Active, QPalette::WindowText, ToQColor(f.ForeColor()));
    pal.setColor(QPalette::Inactive, QPalette::WindowText, ToQColor(f.ForeColor()));
    fw.surface->setPalette(pal);
}

// Sets position, size and window state from the model. The model's width and height are those of
// the inside, so the menu bar of the main window and the frame of an MDI child are added here.
void Binding::ApplyFormGeometry(Form& f, FormWindow& fw) {
    if (!fw.top) return;
    Applying guard(this);
    // Twips of the model turned into pixels, without frame or menu bar.
    const QSize inner(Px(f.InnerWidth()), Px(f.InnerHeight()));
    switch (f.Role()) {
        case FormRole::MdiParent: {
            auto* main = static_cast<QMainWindow*>(fw.top.data());
            const int state = f.WindowState();
            // A maximized main window is as large as the window manager makes it; only its normal
            // size (what it is restored to) is the model's.
            if (state == platform::vbMaximized && main->isMaximized()) break;
            // Leaving the switch here still records the inner size at the end of the method.
            if (state == platform::vbMinimized && main->isMinimized()) break;
            // The menu bar lies inside the main window but outside the model's inner height: 600
            // for the inside and 22 for the bar make a window of 622. A hidden bar takes nothing.
            const int menuH = main->menuBar() && main->menuBar()->isVisible()
                                  ? main->menuBar()->sizeHint().height()
                                  : 0;
            const Qt::WindowStates want = state == platform::vbMaximized   ? Qt::WindowMaximized
                                          : state == platform::vbMinimized ? Qt::WindowMinimized
                                                                           : Qt::WindowNoState;
            // Restored before it is moved and resized, so that the normal size is applied to a
            // normal window.
            if (main->isVisible() && state == platform::vbNormal &&
                (main->isMaximized() || main->isMinimized()))
                main->showNormal();
            // Before it is maximized the window already has the size it will fill, so a window
            // manager that applies the size after the maximization still shows it whole.
            main->move(Px(f.Left()), Px(f.Top()));
            // At least one pixel each way, also for a form whose inner size is 0.
            main->resize(std::max(1, inner.width()), std::max(1, inner.height() + menuH));
            if (!main->isVisible())
                // Not shown yet: the state is applied when it is shown, once (showing it here and
                // again when it becomes visible lets a window manager undo the maximization).
                main->setWindowState(want);
            else if (state == platform::vbMaximized)
                main->showMaximized();
            else if (state == platform::vbMinimized)
                main->showMinimized();
            break;
        }
        default:
            if (fw.sub) {
                const int state = f.WindowState();
                if (state == platform::vbMaximized) {
                    // Showing a child maximized makes a hidden one visible as well; FormChanged
                    // calls ApplyFormVisible after this, which hides it again when the model says
                    // so.
                    if (!fw.sub->isMaximized()) fw.sub->showMaximized();
                } else if (state == platform::vbMinimized) {
                    if (!fw.sub->isMinimized()) fw.sub->showMinimized();
                } else {
                    // The state is left before the geometry is set, or the size would go to a
                    // window that is still maximized or minimized.
                    if (fw.sub->isMaximized() || fw.sub->isMinimized()) fw.sub->showNormal();
                    // The margins hold the frame and title bar: an inside of 400 x 300 with
                    // margins of 4 left, right and bottom and 26 on top makes a window of 408 x
                    // 330.
                    const QMargins m = fw.sub->contentsMargins();
                    fw.sub->setGeometry(Px(f.Left()), Px(f.Top()),
                                        inner.width() + m.left() + m.right(),
                                        inner.height() + m.top() + m.bottom());
                    if (fw.surface) fw.surface->resize(inner);
                }
            } else {
                fw.top->move(Px(f.Left()), Px(f.Top()));
                // Every border style but the two sizable ones makes a window the user cannot
                // resize.
                const bool fixed = f.BorderStyle() != platform::vbSizable &&
                                   f.BorderStyle() != platform::vbSizableToolWindow;
                if (fixed)
                    fw.top->setFixedSize(std::max(1, inner.width()), std::max(1, inner.height()));
                else {
                    // A fixed size is a minimum and a maximum at once. Both are lifted here, since
                    // a form that was fixed before would otherwise stay at its old size.
                    fw.top->setMinimumSize(0, 0);
                    fw.top->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
                    fw.top->resize(std::max(1, inner.width()), std::max(1, inner.height()));
                }
                if (fw.surface) fw.surface->resize(inner);
            }
            break;
    }
    // What FormChanged compares the next size with, to tell a panel that is laid out anew.
    fw.appliedInner = inner;
}

void Binding::ApplyFormVisible(Form& f, FormWindow& fw) {
    if (!fw.top) return;
    Applying guard(this);
    // A form collapsed to no inside (a panel loaded with height 0) is not shown.
    const bool collapsed =
        f.WindowState() == platform::vbNormal && (f.InnerWidth() == 0 || f.InnerHeight() == 0);
    const bool show = f.Loaded() && f.Visible() && !collapsed;
    // A window that is already as it should be is left alone, so focus and activation do not move.
    if (show == fw.top->isVisible()) return;
    if (show) {
        fw.top->show();
        // With no active control the surface takes the focus itself, if its policy lets it, so the
        // keys go to the form.
        if (fw.surface && !f.ActiveControl() && fw.surface->focusPolicy() != Qt::NoFocus)
            fw.surface->setFocus();
    } else {
        fw.top->hide();
    }
    // The area activates a child it shows (or the next one when it hides one); the active child
    // stays the one the program made active (a panel laid out anew does not take the activation
    // from the analysis window just opened).
    if (fw.sub) KeepActiveChild(fw.sub->mdiArea());
}

// Makes the area's active child the one the model names, provided it is visible and lies in this
// area; otherwise the area's own choice stands.
void Binding::KeepActiveChild(QMdiArea* area) {
    if (!area) return;
    // The activation below raises signals of its own, which must not be taken for the user's
    // choice.
    Applying guard(this);
    if (Form* active = platform::ActiveMdiChild())
        if (FormWindow* aw = Window(active))
            if (aw->sub && aw->sub->isVisible() && aw->sub->mdiArea() == area &&
                area->activeSubWindow() != aw->sub)
                area->setActiveSubWindow(aw->sub);
}

// The model made this form active. An MDI child is activated in its area, and any other window is
// raised when it is visible.
void Binding::FormActivated(Form& form) {
    FormWindow* fw = Window(&form);
    if (!fw || !fw->top) return;
    if (fw->sub && fw->sub->mdiArea()) {
        QMdiArea* area = fw->sub->mdiArea();
        // Activates only on a difference, so a change that came from the area itself is not sent
        // back to it.
        if (area->activeSubWindow() != fw->sub) area->setActiveSubWindow(fw->sub);
        // Activated from a dialog (the open dialog of Open Analysis): the main window would give
        // the focus back to the child it had before, so the new one waits for that moment.
        if (!area->isActiveWindow())
            if (Form* parent = platform::MdiParentForm())
                if (FormWindow* pw = Window(parent)) pw->pendingActive = fw->sub;
    } else if (fw->top->isVisible()) {
        RaiseWindow(fw->top);
    }
}

void Binding::ApplyMenuItem(MenuItem& m, QAction* a) {
    if (!a) return;
    // A separator has no text to show, so its caption is left out.
    if (!m.IsSeparator()) a->setText(ToQString(m.Caption()));
    a->setEnabled(m.Enabled());
    a->setVisible(m.Visible());
    // Only a checkable action can be checked, so this comes before setChecked. An item stays
    // checkable once it has been checked, and one that never was remains a plain entry.
    if (m.Checked()) a->setCheckable(true);
    a->setChecked(m.Checked());
}

void Binding::ApplyAll(Control& c) {
    // Menu items have actions instead of widgets and are set by ApplyMenuItem.
    if (c.Kind() == ControlKind::Menu) return;
    QWidget* w = Widget(&c);
    if (!w) return;
    // The order matters. Style comes before List and Text, because it decides whether a combo box
    // has a text to edit; List comes before ListIndex, because filling the list resets the chosen
    // row; Visible comes after the looks and the place are set.
    for (Prop p : {Prop::Caption, Prop::Style, Prop::List, Prop::Range, Prop::Text, Prop::Value,
                   Prop::ListIndex, Prop::Geometry, Prop::Colors, Prop::Font, Prop::ToolTip,
                   Prop::Enabled, Prop::Visible, Prop::Default})
        ControlChanged(c, p);
}

void Binding::ApplyGeometry(Control& c, QWidget* w) {
    if (c.Kind() == ControlKind::Line) {
        auto& l = static_cast<platform::Line&>(c);
        auto* lw = static_cast<LineWidget*>(w);
        // Room around the line for its thickness, so that a thick or level line is not cut at the
        // widget's edge.
        const double pad = l.BorderWidth() + 1;
        // Twips to pixels, kept as fractions until the widget's rectangle is rounded outward.
        const double x1 = l.X1() / 15.0, y1 = l.Y1() / 15.0, x2 = l.X2() / 15.0, y2 = l.Y2() / 15.0;
        // The end points may come in either order, so the corner is the smaller of each pair. X1 =
        // 150, X2 = 1500 and a border width of 1 give 10 and 100, a pad of 2, a left edge of 8 and
        // a width of 95.
        const double left = std::min(x1, x2) - pad, top = std::min(y1, y2) - pad;
        w->setGeometry(static_cast<int>(std::floor(left)), static_cast<int>(std::floor(top)),
                       static_cast<int>(std::ceil(std::abs(x2 - x1) + 2 * pad)) + 1,
                       static_cast<int>(std::ceil(std::abs(y2 - y1) + 2 * pad)) + 1);
        // Rounded just as the widget's corner is, so the end points below fall at the right pixels
        // inside it: in the example at 2 and 92.
        const QPointF origin(std::floor(left), std::floor(top));
        lw->a = QPointF(x1, y1) - origin;
        lw->b = QPointF(x2, y2) - origin;
        // Turning a line the other way can leave the rectangle as it was, and then only this call
        // brings a repaint.
        lw->update();
        return;
    }
    w->setGeometry(Px(c.Left()), Px(c.Top()), Px(c.Width()), Px(c.Height()));
}

// Only colours that differ from the default of the control's kind are put in the palette; the
// others stay with the style and follow the desktop.
void Binding::ApplyColors(Control& c, QWidget* w) {
    using namespace platform;
    const bool input = c.Kind() == ControlKind::TextBox || c.Kind() == ControlKind::ListBox ||
                       c.Kind() == ControlKind::ComboBox;
    // The default depends on the kind: a text box on the window background is unchanged, while a
    // button with that colour has one of its own.
    const Color defBack =
        input ? vbWindowBackground
        : c.Kind() == ControlKind::HScrollBar || c.Kind() == ControlKind::VScrollBar ? vbScrollBars
                                                                                     : vbButtonFace;
    const Color defFore = input ? vbWindowText : vbButtonText;
    QPalette pal = w->parentWidget() ? w->parentWidget()->palette() : QApplication::palette();
    pal.setResolveMask(0);
    // Starts from the application's palette for this kind of widget and not from the widget's
    // present one, so a colour set earlier vanishes when the model goes back to the default.
    QPalette def = QApplication::palette(w);
    QPalette out = def;
    const QColor back = ToQColor(c.BackColor()), fore = ToQColor(c.ForeColor());
    // The model's colours are compared before system colours are resolved, so a fixed colour that
    // looks the same as the default still counts as chosen.
    const bool customBack = c.BackColor() != defBack, customFore = c.ForeColor() != defFore;
    // A control's own text colour is for the enabled control: a disabled one writes in the
    // style's disabled colour, so it looks disabled whatever colour the program chose.
    const auto setFore = [&out, &fore](QPalette::ColorRole role) {
        out.setColor(QPalette::Active, role, fore);
        out.setColor(QPalette::Inactive, role, fore);
    };
    switch (c.Kind()) {
        case ControlKind::TextBox:
        case ControlKind::ListBox:
        case ControlKind::ComboBox:
            // Input boxes draw on the Base role and write in the Text role, where labels use
            // Window and WindowText.
            if (customBack) out.setColor(QPalette::Base, back);
            if (customFore) setFore(QPalette::Text);
            break;
        case ControlKind::CommandButton:
            if (customBack) out.setColor(QPalette::Button, back);
            if (customFore) setFore(QPalette::ButtonText);
            break;
        case ControlKind::Label: {
            // A label with a transparent back style is not filled, so what lies under it shows
            // through even when it has a back colour.
            const bool opaque = static_cast<platform::Label&>(c).BackStyle() != 0;
            w->setAutoFillBackground(opaque && customBack);
            if (customBack) out.setColor(QPalette::Window, back);
            if (customFore) setFore(QPalette::WindowText);
            break;
        }
        default:
            // A picture box is left out because its paint event fills the background itself, and a
            // line because only the stroke is to be seen.
            w->setAutoFillBackground(customBack && c.Kind() != ControlKind::PictureBox &&
                                     c.Kind() != ControlKind::Line);
            if (customBack) out.setColor(QPalette::Window, back);
            if (customFore) setFore(QPalette::WindowText);
            break;
    }
    w->setPalette(out);
    w->update();
}

// Replaces the whole list and then sets the chosen row again, as clearing loses it.
void Binding::ApplyList(Control& c, QWidget* w) {
    if (c.Kind() != ControlKind::ListBox && c.Kind() != ControlKind::ComboBox) return;
    // Clearing and filling raise selection signals for rows the user never chose; the guard marks
    // them as the binding's own.
    Applying guard(this);
    auto& lc = static_cast<platform::ListControl&>(c);
    QStringList items;
    for (const std::string& s : lc.Items()) items << ToQString(s);
    if (auto* l = qobject_cast<QListWidget*>(w)) {
        l->clear();
        l->addItems(items);
        l->setCurrentRow(lc.ListIndex());
    } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
        cb->clear();
        cb->addItems(items);
        // Needed for -1 too: a combo box that was empty picks its first item when items are added.
        cb->setCurrentIndex(lc.ListIndex());
        // Set last, because choosing an index writes that item's text in the box, while the
        // model's text may be none of the items.
        if (cb->isEditable())
            cb->setEditText(ToQString(static_cast<platform::ComboBox&>(c).Text()));
    }
}

// Only single-line boxes are handled; for any other widget the cast gives null and nothing
// happens.
void Binding::ApplySelection(Control& c, QWidget* w) {
    auto* e = qobject_cast<QLineEdit*>(w);
    if (!e) return;
    auto& t = static_cast<platform::TextBox&>(c);
    auto apply = [this, e, start = t.SelStart(), length = t.SelLength()] {
        Applying guard(this);
        // A length of 0 is a bare caret, which is placed and not selected.
        if (length > 0)
            e->setSelection(start, length);
        else
            e->setCursorPosition(start);
    };
    apply();
    // A click that gave the focus moves the caret after the focus event: select again then, and
    // let the box's model follow (keys typed next replace what is shown selected).
    if (QApplication::mouseButtons() != Qt::NoButton) {
        // The box may be deleted before the timer runs, and the pointer is then null.
        QPointer<QLineEdit> guard(e);
        // Start and length are copied now. No Applying is set inside, so the signals of this
        // second selection are not marked as the binding's own, unlike those of the first.
        QTimer::singleShot(0, this, [guard, start = t.SelStart(), length = t.SelLength()] {
            if (!guard) return;
            if (length > 0)
                guard->setSelection(start, length);
            else
                guard->setCursorPosition(start);
        });
    }
}

// Puts a button back to the model's value, whatever the widget shows. Objects that are no widget
// or belong to no control are passed over.
void Binding::SyncChecked(QObject* o) {
    Control* c = ControlOf(o);
    QWidget* w = qobject_cast<QWidget*>(o);
    if (!c || !w) return;
    ApplyValue(*c, w);
}

void Binding::ApplyValue(Control& c, QWidget* w) {
    Applying guard(this);
    switch (c.Kind()) {
        case ControlKind::OptionButton:
            static_cast<QRadioButton*>(w)->setChecked(
                static_cast<platform::OptionButton&>(c).Value());
            break;
        case ControlKind::CheckBox: {
            const int v = static_cast<platform::CheckBox&>(c).Value();
            auto* k = static_cast<QCheckBox*>(w);
            // Three states only while the box is grayed; otherwise a click would step through the
            // gray state as well.
            k->setTristate(v == platform::vbGrayed);
            k->setCheckState(v == platform::vbChecked  ? Qt::Checked
                             : v == platform::vbGrayed ? Qt::PartiallyChecked
                                                       : Qt::Unchecked);
            break;
        }
        case ControlKind::HScrollBar:
        case ControlKind::VScrollBar: {
            auto& sb = static_cast<platform::ScrollBar&>(c);
            auto* s = static_cast<QScrollBar*>(w);
            // The model's range may run downward, but Qt's may not, so the widget counts steps
            // from Min: with Min 100, Max 0 and Value 30 the sign is -1, the range 0 to 100 and
            // the position 70.
            const int sign = sb.Max() >= sb.Min() ? 1 : -1;
            // Set before the value, which Qt would otherwise limit to the old range.
            s->setRange(0, std::abs(sb.Max() - sb.Min()));
            s->setSingleStep(sb.SmallChange());
            s->setPageStep(sb.LargeChange());
            s->setValue(sign * (sb.Value() - sb.Min()));
            break;
        }
        case ControlKind::ProgressBar: {
            auto& pb = static_cast<platform::ProgressBar&>(c);
            // The bar is filled in thousandths of the span: Min 0, Max 250 and Value 50 give 200.
            // An empty span gives 0 instead of a division by zero.
            const double span = pb.Max() - pb.Min();
            static_cast<QProgressBar*>(w)->setValue(
                span != 0 ? static_cast<int>(std::lround((pb.Value() - pb.Min()) / span * 1000))
                          : 0);
            break;
        }
        default:
            break;
    }
}

// Entry point for a change of a control in the model, and for each property that ApplyAll sets. A
// menu item is settled first, on its action or by a rebuild of the menus; the other kinds go to
// their widget, and one without a widget is passed over.
void Binding::ControlChanged(Control& c, Prop what) {
    if (c.Kind() == ControlKind::Menu) {
        auto* m = static_cast<MenuItem*>(&c);
        auto it = actions_.find(m);
        // Changes that a single action cannot show: an item in another menu, a top-level menu
        // shown or hidden, or a caption for an item without an action. These rebuild the form's
        // menus.
        const bool structural = what == Prop::Container ||
                                (what == Prop::Visible && !m->ParentMenu()) ||
                                (what == Prop::Caption && (it == actions_.end() || !it->second));
        if (structural || it == actions_.end()) {
            if (c.Parent()) ScheduleMenus(*c.Parent());
            return;
        }
        // A caption that turns an item into a separator, or back, needs another kind of action, so
        // the menus are rebuilt.
        if (what == Prop::Caption && (m->IsSeparator() != it->second->isSeparator())) {
            ScheduleMenus(*c.Parent());
            return;
        }
        ApplyMenuItem(*m, it->second);
        return;
    }
    QWidget* w = Widget(&c);
    if (!w) return;
    Applying guard(this);
    switch (what) {
        case Prop::Caption:
            // A label loses its access-key markers, while buttons and frames keep them, so Qt can
            // underline the letter. Only option buttons and check boxes are wrapped.
            if (auto* l = qobject_cast<QLabel*>(w))
                l->setText(WithoutMnemonic(c.Caption()));
            else if (auto* b = qobject_cast<QAbstractButton*>(w))
                b->setText(c.Kind() == ControlKind::CommandButton
                               ? ToQString(c.Caption())
                               : WrappedButtonText(*b, ToQString(c.Caption())));
            else if (auto* g = qobject_cast<QGroupBox*>(w))
                g->setTitle(ToQString(c.Caption()));
            break;
        case Prop::Text:
            if (c.Kind() == ControlKind::TextBox) {
                auto& t = static_cast<platform::TextBox&>(c);
                const QString text = ToQString(t.Text());
                if (auto* e = qobject_cast<QLineEdit*>(w)) {
                    // A new text puts Qt's caret at its end, which shows a long value's tail:
                    // the box shows the model's selection, the start after a text set.
                    if (e->text() != text) {
                        e->setText(text);
                        ApplySelection(c, w);
                    }
                } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
                    // Setting the text puts the caret at the start and drops the undo history, so
                    // an equal text is not set again.
                    if (pe->toPlainText() != text) pe->setPlainText(text);
                }
            } else if (c.Kind() == ControlKind::ComboBox) {
                auto* cb = static_cast<QComboBox*>(w);
                // A drop-down list has no text of its own and shows the item chosen by ListIndex.
                if (cb->isEditable())
                    cb->setEditText(ToQString(static_cast<platform::ComboBox&>(c).Text()));
            }
            break;
        case Prop::Selection:
            ApplySelection(c, w);
            break;
        case Prop::Value:
        case Prop::Range:
            // Value and range share one path, because the position in the widget is worked out
            // from both.
            ApplyValue(c, w);
            break;
        case Prop::Geometry:
            ApplyGeometry(c, w);
            if (c.Kind() == ControlKind::OptionButton || c.Kind() == ControlKind::CheckBox)
                ControlChanged(c, Prop::Caption);  // the caption wraps to the new width
            break;
        case Prop::Visible:
            w->setVisible(c.Visible());
            break;
        case Prop::Enabled:
            w->setEnabled(c.Enabled());
            break;
        case Prop::Colors:
            ApplyColors(c, w);
            if (c.Kind() == ControlKind::Line) w->update();
            break;
        case Prop::Font:
            w->setFont(ResolveFont(c.Font()));
            // The new font changes the width of the words, so the caption is broken into lines
            // again after the font is set.
            if (c.Kind() == ControlKind::OptionButton || c.Kind() == ControlKind::CheckBox)
                ControlChanged(c, Prop::Caption);
            break;
        case Prop::ToolTip:
            w->setToolTip(ToQString(c.ToolTipText()));
            break;
        case Prop::TabIndex:
            // One changed index can move a control past several others, so the whole order of the
            // form is set anew.
            if (c.Parent()) ApplyTabOrder(*c.Parent());
            break;
        case Prop::ZOrder:
            // Position 0 is the front; any other position sends the widget to the back.
            if (c.LastZOrder() == 0)
                w->raise();
            else
                w->lower();
            break;
        case Prop::Container:
            if (Form* f = c.Parent())
                if (FormWindow* fw = Window(f)) {
                    ParentWidget(c, *fw);
                    // The position is relative to the parent, so it is set again once the
                    // container has changed.
                    ApplyGeometry(c, w);
                    // Qt hides a widget that is given another parent, so the model's visibility is
                    // applied again.
                    w->setVisible(c.Visible());
                }
            break;
        case Prop::List:
            ApplyList(c, w);
            break;
        case Prop::ListIndex:
            if (auto* l = qobject_cast<QListWidget*>(w)) {
                const int i = static_cast<platform::ListControl&>(c).ListIndex();
                l->setCurrentRow(i);
                // With no row chosen the highlight is cleared too, not just the current row.
                if (i < 0) l->clearSelection();
            } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
                cb->setCurrentIndex(static_cast<platform::ListControl&>(c).ListIndex());
                if (cb->isEditable())
                    cb->setEditText(ToQString(static_cast<platform::ComboBox&>(c).Text()));
            }
            break;
        case Prop::Style:
            if (auto* l = qobject_cast<QLabel*>(w)) {
                auto& lb = static_cast<platform::Label&>(c);
                const int a = lb.Alignment();
                l->setAlignment((a == platform::vbCenter         ? Qt::AlignHCenter
                                 : a == platform::vbRightJustify ? Qt::AlignRight
                                                                 : Qt::AlignLeft) |
                                Qt::AlignTop);
                // A label wraps when the model says so or when it is higher than two lines of its
                // font. A point is 20 twips, so at size 8 the limit is 320: a height of 400 wraps
                // and one of 255 does not.
                l->setWordWrap(lb.WordWrap() || lb.Height() > 2 * lb.Font().Size * 20);
                l->setFrameStyle(lb.BorderStyle() ? QFrame::Box | QFrame::Plain : QFrame::NoFrame);
                // The back style belongs to the style and decides whether the back colour is
                // filled, so the colours are applied again.
                ApplyColors(c, w);
            } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
                auto& t = static_cast<platform::TextBox&>(c);
                const int a = t.Alignment();
                e->setAlignment(a == platform::vbCenter         ? Qt::AlignHCenter
                                : a == platform::vbRightJustify ? Qt::AlignRight
                                                                : Qt::AlignLeft);
                // A locked box refuses typing but stays enabled, so its text can still be selected
                // and copied.
                e->setReadOnly(t.Locked());
                e->setFrame(t.BorderStyle() != 0);
            } else if (auto* pe = qobject_cast<QPlainTextEdit*>(w)) {
                auto& t = static_cast<platform::TextBox&>(c);
                // A plain-text editor has no alignment of its own: every line takes the
                // document's, which keeps the wrap mode the editor set.
                QTextOption option = pe->document()->defaultTextOption();
                const int a = t.Alignment();
                option.setAlignment(a == platform::vbCenter         ? Qt::AlignHCenter
                                    : a == platform::vbRightJustify ? Qt::AlignRight
                                                                    : Qt::AlignLeft);
                pe->document()->setDefaultTextOption(option);
                pe->setReadOnly(t.Locked());
            } else if (auto* cb = qobject_cast<QComboBox*>(w)) {
                const bool editable =
                    static_cast<platform::ComboBox&>(c).Style() != platform::vbComboDropdownList;
                // Changed only on a difference, since a combo box made editable gets a new edit
                // line.
                if (cb->isEditable() != editable) cb->setEditable(editable);
            } else {
                // The remaining kinds read their style when they paint, so a repaint is enough.
                w->update();
            }
            break;
        case Prop::Picture:
            w->update();
            break;
        // Concerns menu items, which have returned above.
        case Prop::Checked:
            break;
        case Prop::Default:
            if (auto* b = qobject_cast<QPushButton*>(w))
                b->setDefault(static_cast<platform::CommandButton&>(c).Default());
            break;
    }
}

// No control means that the focus stays where it is.
void Binding::FocusChanged(Control* c) {
    if (!c) return;
    if (QWidget* w = Widget(c)) {
        // A widget that has the focus is not given it again. The reason is not a tab, for which a
        // line edit would select its whole text and so lose the model's selection.
        if (!w->hasFocus()) w->setFocus(Qt::OtherFocusReason);
    }
}

// Each call puts its widget under all its siblings, so of two labels the one later in the list
// ends up lower.
void Binding::Stack(Form& f) {
    // Labels and lines lie under the other controls, as they have no window of their own.
    for (Control* c : f.Controls())
        if (IsLightweight(c->Kind()))
            if (QWidget* w = Widget(c)) w->lower();
}

// Sets which widgets the Tab key reaches and in what order, from the model's TabStop and TabIndex.
void Binding::ApplyTabOrder(Form& f) {
    std::vector<Control*> order;
    for (Control* c : f.Controls()) {
        QWidget* w = Widget(c);
        if (!w) continue;
        // These kinds take no focus, so they have no place in the chain.
        if (c->Kind() == ControlKind::Label || c->Kind() == ControlKind::Frame ||
            c->Kind() == ControlKind::Line || c->Kind() == ControlKind::ProgressBar)
            continue;
        // A control that is no tab stop can still be clicked into; it stays in the order and the
        // Tab key passes over it.
        w->setFocusPolicy(c->TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
        order.push_back(c);
    }
    // Controls with the same TabIndex keep their order in the form's list.
    std::stable_sort(order.begin(), order.end(),
                     [](Control* a, Control* b) { return a->TabIndex() < b->TabIndex(); });
    // Qt takes the order as pairs, so it is chained from the front: first to second, then second
    // to third. With fewer than two controls there is nothing to do.
    for (size_t i = 1; i < order.size(); ++i) {
        QWidget* a = Widget(order[i - 1]);
        QWidget* b = Widget(order[i]);
        // Qt can only link widgets of the same window.
        if (a && b && a->window() == b->window()) QWidget::setTabOrder(a, b);
    }
}

void FormSurface::paintEvent(QPaintEvent*) {
    // A form that is not loaded paints nothing, and its canvas is not touched.
    if (!form_ || !form_->Loaded()) return;
    QPainter p(this);
    // The scale is pixels for each twip: at 15 twips to a pixel, 1500 twips are painted 100 pixels
    // long.
    PaintOps(p, form_->canvas().Image(), 1.0 / platform::kTwipsPerPixel);
}

void CanvasWidget::paintEvent(QPaintEvent*) {
    // The control is looked up at each paint and not kept, so a widget that outlives its control,
    // or the binding, draws nothing.
    Control* c = g_binding ? g_binding->ControlOf(this) : nullptr;
    if (!c || !c->IsLive() || c->Kind() != ControlKind::PictureBox) return;
    auto& pic = static_cast<platform::PictureBox&>(*c);
    QPainter p(this);
    const auto& canvas = pic.canvas();
    // The frame takes two pixels on each side but is drawn one pixel wide, which leaves a rim of
    // background between it and the picture.
    const int border = pic.BorderStyle() ? 2 : 0;
    // PaintOps does not fill the background, so it is done here, under the frame as well.
    p.fillRect(rect(), ToQColor(canvas.BackColor()));
    if (border) {
        // Dark on the top and left and light on the bottom and right, which makes the box look
        // sunken.
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width() - 1, 0);
        p.drawLine(0, 0, 0, height() - 1);
        p.setPen(palette().color(QPalette::Light));
        p.drawLine(0, height() - 1, width() - 1, height() - 1);
        p.drawLine(width() - 1, 0, width() - 1, height() - 1);
    }
    // The origin moves first, so the clip below is counted from inside the frame: a box 100 wide
    // clips to 96 pixels, from 2 to 97 of the widget, and the drawing cannot cover the frame.
    p.translate(border, border);
    p.setClipRect(0, 0, width() - 2 * border, height() - 2 * border);
    PaintOps(p, canvas.Image(), 1.0 / platform::kTwipsPerPixel);
}

void LineWidget::paintEvent(QPaintEvent*) {
    Control* c = g_binding ? g_binding->ControlOf(this) : nullptr;
    if (!c || !c->IsLive() || c->Kind() != ControlKind::Line) return;
    auto& l = static_cast<platform::Line&>(*c);
    QPainter p(this);
    QPen pen(ToQColor(l.BorderColor()));
    // The same width that ApplyGeometry uses for the room around the line.
    pen.setWidth(l.BorderWidth());
    switch (l.BorderStyle()) {
        case platform::vbDash:
            pen.setStyle(Qt::DashLine);
            break;
        case platform::vbDot:
            pen.setStyle(Qt::DotLine);
            break;
        case platform::vbDashDot:
            pen.setStyle(Qt::DashDotLine);
            break;
        case platform::vbDashDotDot:
            pen.setStyle(Qt::DashDotDotLine);
            break;
        // An invisible line leaves before anything is drawn; a style not named here is drawn
        // solid.
        case platform::vbInvisible:
            return;
        default:
            break;
    }
    p.setPen(pen);
    // Both ends are in the widget's own coordinates, worked out by ApplyGeometry, which must run
    // whenever the line moves.
    p.drawLine(a, b);
}

}  // namespace qtbinding
