/*
 * Shows the help pages in one window that is built on first use and destroys itself when closed,
 * so a later request builds a new one. Open sets the help folder, picks the page from the command
 * and topic, and then shows and raises the window. ShowPage, ShowIndex and Search all work on that
 * folder, so it must be set before they run. A real page goes through the browser's source, whose
 * change sets the window title; the index and the search result are HTML made in memory and set
 * their titles themselves.
 */
#include "qt/QtHelpViewer.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScreen>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

#include "platform/Form.h"
#include "platform/Help.h"
#include "platform/HelpPages.h"

namespace qtservices {

namespace {

// Becomes null by itself when the window is deleted, which is what lets Instance, CloseIfOpen and
// IsOpen test it after a close.
QPointer<HelpViewer> g_viewer;

QString FromUtf8(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// A file that cannot be opened reads as an empty text, so Search finds no word in it and passes
// over it.
QString ReadText(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(f.readAll());
}

QString Escaped(const QString& s) {
    return s.toHtmlEscaped();
}

}  // namespace

// "Contents" gives "Quantorel Help - Contents"; an empty title gives the plain name of the help.
QString HelpViewer::WindowTitle(const QString& pageTitle) {
    const QString help = QStringLiteral("Quantorel Help");
    if (pageTitle.isEmpty()) return help;
    // A page whose own title names the help already ("Quantorel Help: Contents") names it once.
    if (pageTitle.startsWith(help)) return pageTitle;
    return help + QStringLiteral(" - ") + pageTitle;
}

// The wanted size grows by the frame, is fitted to the free area of the screen, and loses the
// frame again: 860 x 680 is fitted as 876 x 728 and comes back as 860 x 680 when that fits.
QSize HelpViewer::FittedSize(QSize wanted) {
    const QWidget* active = QApplication::activeWindow();
    const QScreen* screen = active ? active->screen() : QGuiApplication::primaryScreen();
    if (!screen) return wanted;
    // Room for the frame and title bar a window manager adds around the window.
    const QSize frame(16, 48);
    const QSize room = screen->availableGeometry().size();
    const platform::WindowRect fitted = platform::FitOnScreen(
        {0, 0, wanted.width() + frame.width(), wanted.height() + frame.height()}, room.width(),
        room.height());
    return QSize(fitted.width, fitted.height) - frame;
}

HelpViewer& HelpViewer::Instance() {
    if (!g_viewer) g_viewer = new HelpViewer;
    return *g_viewer;
}

void HelpViewer::CloseIfOpen() {
    if (g_viewer) g_viewer->close();
}

bool HelpViewer::IsOpen() {
    return g_viewer && g_viewer->isVisible();
}

HelpViewer::HelpViewer() : QWidget(nullptr, Qt::Window) {
    // Closing deletes the window, and with it the page history and the search text.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Quantorel Help"));
    resize(FittedSize(QSize(860, 680)));

    auto* bar = new QToolBar(this);
    back_ = bar->addAction(QStringLiteral("Back"));
    forward_ = bar->addAction(QStringLiteral("Forward"));
    back_->setShortcut(QKeySequence::Back);
    forward_->setShortcut(QKeySequence::Forward);
    QAction* contents = bar->addAction(QStringLiteral("Contents"));
    QAction* index = bar->addAction(QStringLiteral("Index"));
    bar->addSeparator();
    bar->addWidget(new QLabel(QStringLiteral(" Search: "), bar));
    search_ = new QLineEdit(bar);
    search_->setClearButtonEnabled(true);
    search_->setPlaceholderText(QStringLiteral("words to find in every page"));
    search_->setMaximumWidth(280);
    bar->addWidget(search_);

    browser_ = new QTextBrowser(this);
    browser_->setOpenLinks(true);
    browser_->setOpenExternalLinks(true);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(browser_);

    // Escape closes the help, as it closes the program's dialogs.
    auto* close = new QAction(this);
    close->setShortcut(Qt::Key_Escape);
    close->setShortcutContext(Qt::WindowShortcut);
    addAction(close);
    connect(close, &QAction::triggered, this, &QWidget::close);

    connect(back_, &QAction::triggered, browser_, &QTextBrowser::backward);
    connect(forward_, &QAction::triggered, browser_, &QTextBrowser::forward);
    connect(contents, &QAction::triggered, this,
            [this] { ShowPage(QStringLiteral("contents.html")); });
    connect(index, &QAction::triggered, this, [this] { ShowIndex(); });
    connect(search_, &QLineEdit::returnPressed, this, [this] { Search(search_->text()); });
    // The two buttons follow the browser's history: each signal tells of one direction, and
    // UpdateActions reads both.
    connect(browser_, &QTextBrowser::backwardAvailable, this, [this] { UpdateActions(); });
    connect(browser_, &QTextBrowser::forwardAvailable, this, [this] { UpdateActions(); });
    connect(browser_, &QTextBrowser::sourceChanged, this,
            [this](const QUrl&) { setWindowTitle(WindowTitle(browser_->documentTitle())); });
    UpdateActions();
}

// Any command other than the topic and index ones shows the help file itself, and so does a topic
// that no page holds.
bool HelpViewer::Open(std::string_view helpFile, int command, int topic) {
    const QFileInfo file(FromUtf8(helpFile));
    if (!file.isFile()) return false;
    folder_ = file.absolutePath();
    browser_->setSearchPaths({folder_});
    QString page = file.fileName();
    QString anchor;
    if (command == platform::HelpTopic) {
        // The index is read again at each request: the pages are small, and a page added to the
        // folder is found without a restart.
        const platform::HelpPages index =
            platform::HelpPages::Load(std::filesystem::path(folder_.toStdString()));
        if (const platform::HelpPage* p = index.PageOf(topic)) {
            page = FromUtf8(p->file);
            anchor = FromUtf8(index.AnchorOf(topic));
        }
    }
    // Both ways read folder_, which is set above for this help file.
    if (command == platform::HelpIndex)
        ShowIndex();
    else
        ShowPage(page, anchor);
    BringUp();
    return true;
}

void HelpViewer::BringUp() {
    // A minimised window is restored: the page asked for is seen, not loaded out of sight.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowActive);
    // Shown first: raising and activating act on a window that is on the screen.
    show();
    raise();
    activateWindow();
}

// The anchor is not part of the local path, so "a.html#x" gives "a.html".
QString HelpViewer::CurrentPage() const {
    const QUrl source = browser_->source();
    return source.isEmpty() ? QString() : QFileInfo(source.toLocalFile()).fileName();
}

void HelpViewer::ShowPage(const QString& file, const QString& anchor) {
    QUrl url = QUrl::fromLocalFile(QDir(folder_).filePath(file));
    if (!anchor.isEmpty()) url.setFragment(anchor);
    browser_->setSource(url);
}

void HelpViewer::ShowIndex() {
    const platform::HelpPages pages =
        platform::HelpPages::Load(std::filesystem::path(folder_.toStdString()));
    // Relative links of the generated page resolve in the help folder.
    browser_->document()->setBaseUrl(QUrl::fromLocalFile(folder_ + QLatin1Char('/')));
    browser_->setHtml(FromUtf8(pages.KeywordIndexHtml()));
    setWindowTitle(QStringLiteral("Quantorel Help - Index"));
}

// A word matches anywhere in the text and in either case, and the order does not matter: "cur fit"
// finds a page with "Fitting a curve".
void HelpViewer::Search(const QString& query) {
    const QStringList words = query.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A query of blanks alone leaves the page and the window as they are.
    if (words.isEmpty()) return;
    const platform::HelpPages index =
        platform::HelpPages::Load(std::filesystem::path(folder_.toStdString()));
    // The query is escaped, so a "<" typed in it is shown and not read as a tag.
    QString html = QStringLiteral(
                       "<html><head><title>Search</title></head><body><h1>Pages "
                       "that hold: %1</h1>")
                       .arg(Escaped(query));
    int found = 0;
    for (const platform::HelpPage& page : index.Pages()) {
        const QString path = QDir(folder_).filePath(FromUtf8(page.file));
        const std::string plain = platform::HelpPlainText(ReadText(path).toStdString());
        const QString text = FromUtf8(plain);
        bool all = true;
        for (const QString& w : words) all = all && text.contains(w, Qt::CaseInsensitive);
        if (!all) continue;
        ++found;
        // The three values are filled in by one call, so a "%2" inside a title is not taken for a
        // place to fill. The excerpt is made for the first word only.
        html +=
            QStringLiteral("<p><a href=\"%1\"><b>%2</b></a><br>%3</p>")
                .arg(QUrl::fromLocalFile(path).toString(), Escaped(FromUtf8(page.title)),
                     Escaped(FromUtf8(platform::HelpExcerpt(plain, words.first().toStdString()))));
    }
    if (found == 0) html += QStringLiteral("<p>No page holds every word of the search.</p>");
    html += QStringLiteral("</body></html>");
    browser_->setHtml(html);
    setWindowTitle(QStringLiteral("Quantorel Help - Search"));
    BringUp();
}

void HelpViewer::UpdateActions() {
    back_->setEnabled(browser_->isBackwardAvailable());
    forward_->setEnabled(browser_->isForwardAvailable());
}

}  // namespace qtservices
