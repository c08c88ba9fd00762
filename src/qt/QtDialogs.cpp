#include "qt/QtDialogs.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace qtbinding {

namespace {

// Shows a dialog again (with its owner) when it has been minimized.
class KeepInView : public QObject {
  public:
    using QObject::QObject;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* dialog = qobject_cast<QWidget*>(watched);
        if (!dialog || event->type() != QEvent::WindowStateChange ||
            !(dialog->windowState() & Qt::WindowMinimized))
            return false;
        QPointer<QWidget> guard(dialog);
        QTimer::singleShot(0, dialog, [guard] {
            if (!guard || !guard->isVisible()) return;
            if (QWidget* owner = guard->parentWidget())
                if (owner->window()->isMinimized()) owner->window()->showNormal();
            guard->showNormal();
            guard->raise();
            guard->activateWindow();
        });
        return false;
    }
};

}  // namespace

void MakePlainDialog(QWidget* dialog, bool closeBox) {
    if (!dialog) return;
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (closeBox) flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    if (dialog->windowFlags() != flags) {
        const bool visible = dialog->isVisible();
        dialog->setWindowFlags(flags);
        if (visible) dialog->show();
    }
    if (!dialog->findChild<KeepInView*>(QString(), Qt::FindDirectChildrenOnly))
        dialog->installEventFilter(new KeepInView(dialog));
}

}  // namespace qtbinding
