#include "qt/QtDialogs.h"

#include <QEvent>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>

namespace qtbinding {

namespace {

constexpr char kKeeperName[] = "quantorel-keep-in-view";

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
    // Found by name: KeepInView has no meta-object of its own, so a lookup by its type would take
    // any child (the first label of a message box) for it, and the dialog would never be kept in
    // view.
    if (!dialog->findChild<QObject*>(QString::fromLatin1(kKeeperName),
                                     Qt::FindDirectChildrenOnly)) {
        auto* keeper = new KeepInView(dialog);
        keeper->setObjectName(QString::fromLatin1(kKeeperName));
        dialog->installEventFilter(keeper);
    }
}

}  // namespace qtbinding
