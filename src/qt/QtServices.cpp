/*
 * Answers the platform layer's requests for message boxes, beeps, event processing, file dialogs,
 * help and the cursor position with Qt. Free functions translate classic codes, texts and filters
 * into Qt values and back, and the set-up functions apply them to a box or dialog without running
 * it. Small service classes then run it modally under a suitable owner window and turn the outcome
 * into the caller's terms. Installing hands the platform plain pointers to function-static service
 * objects, so these stay valid until the program exits; removing sets the pointers back to null.
 */
#include "qt/QtServices.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QKeyEvent>
#include <vector>

#include "platform/Beep.h"
#include "platform/Cursor.h"
#include "platform/Events.h"
#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "platform/Product.h"
#include "qt/QtDialogs.h"
#include "qt/QtGraphics.h"
#include "qt/QtHelpViewer.h"

using namespace platform;

namespace qtservices {

namespace {

QString FromUtf8(std::string_view text) {
    // A string_view need not end in a null character, so the length is passed along with the
    // pointer.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace

// NoButton is the zero flag: an unknown answer adds nothing when ButtonsFor combines the results.
QMessageBox::StandardButton StandardButtonFor(int answer) {
    switch (answer) {
        case vbOK:
            return QMessageBox::Ok;
        case vbCancel:
            return QMessageBox::Cancel;
        case vbAbort:
            return QMessageBox::Abort;
        case vbRetry:
            return QMessageBox::Retry;
        case vbIgnore:
            return QMessageBox::Ignore;
        case vbYes:
            return QMessageBox::Yes;
        case vbNo:
            return QMessageBox::No;
        default:
            return QMessageBox::NoButton;
    }
}

// The inverse of StandardButtonFor. AnswerOfFinishedBox relies on 0 standing for no answer, so 0
// must not become the value of a real button here.
int AnswerFor(QMessageBox::StandardButton button) {
    switch (button) {
        case QMessageBox::Ok:
            return vbOK;
        case QMessageBox::Cancel:
            return vbCancel;
        case QMessageBox::Abort:
            return vbAbort;
        case QMessageBox::Retry:
            return vbRetry;
        case QMessageBox::Ignore:
            return vbIgnore;
        case QMessageBox::Yes:
            return vbYes;
        case QMessageBox::No:
            return vbNo;
        default:
            return 0;
    }
}

QMessageBox::StandardButtons ButtonsFor(int buttons) {
    QMessageBox::StandardButtons set;
    for (int answer : MsgBoxAnswers(buttons)) set |= StandardButtonFor(answer);
    return set;
}

QMessageBox::Icon IconFor(int buttons) {
    switch (MsgBoxIcon(buttons)) {
        case vbCritical:
            return QMessageBox::Critical;
        case vbQuestion:
            return QMessageBox::Question;
        case vbExclamation:
            return QMessageBox::Warning;
        case vbInformation:
            return QMessageBox::Information;
        default:
            return QMessageBox::NoIcon;
    }
}

QString MessageText(std::string_view prompt) {
    QString text = FromUtf8(prompt);
    // The pairs go first. If lone "\r" were replaced before them, "a\r\nb" would become "a\n\nb",
    // with a blank line in between.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QChar('\r'), QChar('\n'));
    return text;
}

QString MessageTitle(std::string_view title) {
    // Only a title of length zero gets the product word; one made of spaces still goes through
    // TitleText.
    return title.empty() ? QString::fromLatin1(ProductWord) : qtbinding::TitleText(title);
}

void SetUpMessageBox(QMessageBox& box, std::string_view prompt, int buttons,
                     std::string_view title) {
    // Plain text: prompts such as "Value Must Be <0.5 in Cell (3, 1)." must not be read as markup.
    box.setTextFormat(Qt::PlainText);
    qtbinding::MakePlainDialog(&box);
    box.setText(MessageText(prompt));
    box.setWindowTitle(MessageTitle(title));
    box.setIcon(IconFor(buttons));
    box.setStandardButtons(ButtonsFor(buttons));
    // Qt looks the default and escape buttons up among those already in the box, so both calls
    // must come after setStandardButtons; before it they would find nothing to mark.
    box.setDefaultButton(StandardButtonFor(MsgBoxDefaultAnswer(buttons)));
    // Where the set has no escape answer (Yes/No, Abort/Retry/Ignore) Qt's own choice stands.
    if (const int escape = MsgBoxEscapeAnswer(buttons); escape != 0)
        box.setEscapeButton(StandardButtonFor(escape));
}

int AnswerOfFinishedBox(const QMessageBox& box, int buttons) {
    if (QAbstractButton* clicked = box.clickedButton()) {
        // standardButton gives NoButton for a button outside the standard set. AnswerFor turns
        // that into 0, and the fallback below decides.
        const int answer = AnswerFor(box.standardButton(clicked));
        if (answer != 0) return answer;
    }
    const int escape = MsgBoxEscapeAnswer(buttons);
    return escape != 0 ? escape : MsgBoxDefaultAnswer(buttons);
}

QString NameFilterFor(const FileFilterEntry& entry) {
    QString description = FromUtf8(entry.description).trimmed();
    // A group counts as present when the text ends in ")" and has a "(" somewhere; what stands
    // between them is not examined.
    const bool hasGroup = description.endsWith(QChar(')')) && description.contains(QChar('('));
    if (entry.patterns.empty()) {
        return hasGroup ? description : description + QStringLiteral(" (*)");
    }
    QStringList patterns;
    for (const QString& p : FromUtf8(entry.patterns).split(QChar(';'), Qt::SkipEmptyParts)) {
        // Spaces around the separators are dropped, so "*.txt; *.rtf" gives "*.txt" and "*.rtf".
        // Qt separates patterns by spaces, hence the join with a space below.
        const QString pattern = p.trimmed();
        if (pattern.isEmpty()) continue;
        patterns << (pattern == QStringLiteral("*.*") ? QStringLiteral("*") : pattern);
    }
    // Patterns made up only of separators or spaces, such as " ; ", leave the list empty; the
    // entry then matches every file.
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    // Only the last group is cut off, since the real patterns are appended next: "Files (old)
    // (*.dim)" with "*.dim" becomes "Files (old)" and then "Files (old) (*.dim)".
    if (hasGroup) description = description.left(description.lastIndexOf(QChar('('))).trimmed();
    return description + QStringLiteral(" (") + patterns.join(QChar(' ')) + QChar(')');
}

// Keeps the order of the parsed entries, one filter for each, because SetUpFileDialog selects the
// starting filter by its position in this list.
QStringList NameFiltersFor(std::string_view classicFilter) {
    QStringList filters;
    for (const FileFilterEntry& entry : ParseFileFilter(classicFilter))
        filters << NameFilterFor(entry);
    return filters;
}

void SetUpFileDialog(QFileDialog& dialog, bool save, const FileDialogRequest& request) {
    dialog.setWindowTitle(request.title.empty()
                              ? (save ? QStringLiteral("Save As") : QStringLiteral("Open"))
                              : FromUtf8(request.title));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The option is a negative one, so the condition is inverted: it is off, and Qt asks before
    // overwriting, only for a save request that carries the overwrite prompt flag.
    dialog.setOption(QFileDialog::DontConfirmOverwrite,
                     !save || (request.flags & cdlOFNOverwritePrompt) == 0);
    const QStringList filters = NameFiltersFor(request.filter);
    // Without filters the dialog keeps Qt's own, and the indexed access below, which needs a
    // non-empty list, is skipped.
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.at(static_cast<qsizetype>(
            FileFilterStart(request.filterIndex, static_cast<size_t>(filters.size())))));
    }
    if (!request.defaultExtension.empty())
        dialog.setDefaultSuffix(FromUtf8(request.defaultExtension));
    if (!request.fileName.empty()) {
        const QFileInfo proposed(FromUtf8(request.fileName));
        // With a path, the dialog moves to its folder first and then selects the bare name:
        // "reports/a.dim" opens "reports", resolved against the working directory, and proposes
        // "a.dim". A name without a slash leaves the dialog's directory as it is.
        if (request.fileName.find('/') != std::string::npos)
            dialog.setDirectory(proposed.absolutePath());
        dialog.selectFile(proposed.fileName());
    }
}

// The help pages are shown in the program's own help window, at the page of the topic; a missing
// help file is reported. Close-all closes the window; an empty file name does nothing.
void ShowHelpInViewer(std::string_view helpFile, int command, int topic) {
    // Tested before the file name, so that close-all works with an empty one too.
    if (command == HelpCloseAll) {
        HelpViewer::CloseIfOpen();
        return;
    }
    if (helpFile.empty()) return;
    if (!HelpViewer::Instance().Open(helpFile, command, topic))
        MsgBox(HelpMissingMessage(helpFile), vbExclamation);
}

namespace {

// The active window, else the main window: a dialog always has an owner, so the window manager
// keeps it in front of the program and decorates it as a dialog.
QWidget* DialogParent() {
    if (QWidget* active = QApplication::activeWindow()) return active;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (w->inherits("QMainWindow") && w->isVisible()) return w;
    // With no active window and no visible main window, as early in start-up, the dialog opens
    // without an owner.
    return nullptr;
}

class QtMsgBox : public MsgBoxService {
  public:
    int Show(std::string_view prompt, int buttons, std::string_view title) override {
        QMessageBox box(DialogParent());
        SetUpMessageBox(box, prompt, buttons, title);
        // exec runs a nested event loop: timers and other events are still handled while the
        // caller waits. The box must outlive it, as the clicked button is read from it afterwards.
        box.exec();
        return AnswerOfFinishedBox(box, buttons);
    }
};

class QtBeep : public BeepService {
  public:
    void Beep() override { QApplication::beep(); }
};

class QtEventPump : public EventPump {
  public:
    // User input is included, so event handlers may run, and call back into the program, before
    // this returns. A caller must expect its state to have changed.
    void ProcessEvents() override { QCoreApplication::processEvents(QEventLoop::AllEvents); }
};

class QtFileDialog : public FileDialogService {
  public:
    std::optional<std::string> ShowOpen(const FileDialogRequest& request) override {
        return Run(false, request);
    }
    std::optional<std::string> ShowSave(const FileDialogRequest& request) override {
        return Run(true, request);
    }

  private:
    static std::optional<std::string> Run(bool save, const FileDialogRequest& request) {
        QFileDialog dialog(DialogParent());
        SetUpFileDialog(dialog, save, request);
        qtbinding::MakePlainDialog(&dialog);
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        const QStringList chosen = dialog.selectedFiles();
        // A cancelled dialog and an accepted one without a name look the same to the caller: no
        // value. Both file modes choose a single file, so the first entry is the whole result.
        if (chosen.isEmpty() || chosen.first().isEmpty()) return std::nullopt;
        return chosen.first().toStdString();
    }
};

class QtHelp : public HelpService {
  public:
    void ShowHelp(std::string_view helpFile, int command, int topic) override {
        ShowHelpInViewer(helpFile, command, topic);
    }
};

// The help key, F1, wherever the focus is in the program's windows: the help at the topic of the
// focused control or of the active window (the help window itself keeps its own keys).
class HelpKeyFilter : public QObject {
  public:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Installed on the application, the filter sees the events of all its objects, so the
        // cheap type test comes first; it also makes the cast to QKeyEvent valid. Returning false
        // lets an event go on as usual.
        if (event->type() != QEvent::KeyPress) return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // F1 together with Shift, Ctrl or another modifier is left to the widget.
        if (key->key() != Qt::Key_F1 || key->modifiers() != Qt::NoModifier) return false;
        // Qt delivers a key press to the native window object before the focused widget. That
        // object is no QWidget, so the press passes here and is handled when it reaches the
        // widget.
        auto* widget = qobject_cast<QWidget*>(watched);
        if (!widget || qobject_cast<HelpViewer*>(widget->window())) return false;
        PressHelpKey();
        // The press is consumed. Otherwise an unhandled one would travel up to the parent widgets,
        // pass this filter again at each and press the help key repeatedly.
        return true;
    }
};

class QtCursor : public CursorService {
  public:
    PointTwips CursorPos() override {
        const QPoint p = QCursor::pos();
        // The position is in screen coordinates, not relative to a window: pixel (200, 100)
        // becomes (3000, 1500) twips.
        return {p.x() * kTwipsPerPixel, p.y() * kTwipsPerPixel};
    }
};

}  // namespace

}  // namespace qtservices

void InstallQtServices() {
    using namespace qtservices;
    static QtMsgBox msgBox;
    static QtBeep beep;
    static QtEventPump pump;
    static QtFileDialog fileDialog;
    static QtHelp help;
    static QtCursor cursor;
    SetMsgBoxService(&msgBox);
    SetBeepService(&beep);
    SetEventPump(&pump);
    SetFileDialogService(&fileDialog);
    SetHelpService(&help);
    SetCursorService(&cursor);
    static HelpKeyFilter helpKey;
    // Without an application object the services are still set, but the help key is not watched.
    if (QCoreApplication* app = QCoreApplication::instance()) app->installEventFilter(&helpKey);
}

void RemoveQtServices() {
    SetMsgBoxService(nullptr);
    SetBeepService(nullptr);
    SetEventPump(nullptr);
    SetFileDialogService(nullptr);
    SetHelpService(nullptr);
    SetCursorService(nullptr);
    // The help window is a widget and has to be closed while the QApplication still exists.
    qtservices::HelpViewer::CloseIfOpen();
}
