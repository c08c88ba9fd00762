#pragma once

// The program's help window: the help pages (HTML files in the folder of the help file) in a text
// browser with Back, Forward, Contents, Index and a search over every page. The help service of
// the Qt binding opens it at the page of a topic; "close all" closes it. One window serves the
// whole program; it is not an analysis window and keeps out of the window model.

#include <QSize>
#include <QString>
#include <QWidget>
#include <string_view>

class QTextBrowser;
class QLineEdit;
class QAction;

namespace qtservices {

class HelpViewer : public QWidget {
    Q_OBJECT
  public:
    // The one viewer (created on first use).
    static HelpViewer& Instance();
    // Closes the viewer if it was ever opened.
    static void CloseIfOpen();
    // The window exists and is shown.
    static bool IsOpen();

    // Shows a help command (platform::HelpContents, HelpIndex, HelpTopic) for the help file; false
    // when the help file is missing (nothing is shown then).
    bool Open(std::string_view helpFile, int command, int topic);

    // The file name of the page shown ("" for a search result), and the browser (tests).
    QString CurrentPage() const;
    QTextBrowser* Browser() const { return browser_; }
    // Lists the pages whose text holds every word of the query, as a page of links.
    void Search(const QString& query);
    // The index: every keyword of the pages with links to them.
    void ShowIndex();
    // The window's title for a page titled pageTitle.
    static QString WindowTitle(const QString& pageTitle);
    // A window size no larger than the screen the help opens on allows.
    static QSize FittedSize(QSize wanted);

  private:
    HelpViewer();
    void ShowPage(const QString& file, const QString& anchor = {});
    // Shown, restored when minimised, in front and active.
    void BringUp();
    void UpdateActions();

    QString folder_;
    QTextBrowser* browser_ = nullptr;
    QLineEdit* search_ = nullptr;
    QAction* back_ = nullptr;
    QAction* forward_ = nullptr;
};

}  // namespace qtservices
