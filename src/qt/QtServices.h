#pragma once

// The Qt implementations of the platform services: message box, beep, event pump, file dialogs,
// help viewer and cursor position. main() installs them once the QApplication exists; until then
// (and in every headless test) the scriptable defaults of src/platform answer.

#include <QFileDialog>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <optional>
#include <string>
#include <string_view>

#include "platform/FileDialog.h"

// Installs every Qt service. Call once, after the QApplication is created.
void InstallQtServices();
// Brings back the headless defaults (before the QApplication goes away; tests).
void RemoveQtServices();

namespace qtservices {

// --- Message box -----------------------------------------------------------------------------

QMessageBox::StandardButton StandardButtonFor(int answer);  // vbOK -> Ok, ...; NoButton if none
int AnswerFor(QMessageBox::StandardButton button);          // Ok -> vbOK, ...; 0 if none
QMessageBox::StandardButtons ButtonsFor(int buttons);       // the buttons of the box's set
QMessageBox::Icon IconFor(int buttons);                     // vbExclamation -> Warning, ...
// The prompt as plain text: UTF-8, every "\r\n" (and lone "\r") a line break.
QString MessageText(std::string_view prompt);
// The title on one line (TitleText); an empty one becomes the product word, as the classic box
// shows the program's name.
QString MessageTitle(std::string_view title);
// Sets a box up completely (text as plain text, icon, buttons, default and escape button, title)
// without showing it.
void SetUpMessageBox(QMessageBox& box, std::string_view prompt, int buttons,
                     std::string_view title);
// The answer for the button a finished box reports (nullptr or an unknown button: the escape
// answer, or the default answer where the box has no escape).
int AnswerOfFinishedBox(const QMessageBox& box, int buttons);

// --- File dialogs ----------------------------------------------------------------------------

// A classic filter entry as a Qt name filter: "Quantorel Files (*.dim)" + "*.dim" ->
// "Quantorel Files (*.dim)"; "All Files (*.*)" + "*.*" -> "All Files (*)" (on this desktop "*.*"
// would miss names without a dot); "Text" + "*.txt;*.rtf" -> "Text (*.txt *.rtf)"; a description
// without a pattern keeps its own "(...)" part, or gets "(*)".
QString NameFilterFor(const platform::FileFilterEntry& entry);
QStringList NameFiltersFor(std::string_view classicFilter);
// Sets a dialog up for an open (save false) or save request without showing it.
void SetUpFileDialog(QFileDialog& dialog, bool save, const platform::FileDialogRequest& request);

// --- Help ------------------------------------------------------------------------------------

// What the Qt help service does: shows the help pages of an existing help file in the program's
// help window (QtHelpViewer.h) at the page of the topic, or tells the user through the message
// box that the file is missing. Close-all closes the help window; an empty file name does nothing.
void ShowHelpInViewer(std::string_view helpFile, int command, int topic);

// --- Cursor ----------------------------------------------------------------------------------

constexpr int kTwipsPerPixel = 15;  // 1440 twips per inch at 96 pixels per inch

}  // namespace qtservices
