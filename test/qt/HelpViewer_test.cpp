// The help window: a help request opens it at the page of its topic, the index and a search are
// pages of links, "close all" closes it, and a missing help file is reported.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollBar>
#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "qt/QtHelpViewer.h"
#include "qt/QtServices.h"

using namespace platform;
using qtservices::HelpViewer;

namespace {

// Runs the help window against a small folder of HTML pages written afresh for each test. A test
// sends a request through ShowHelpInViewer, or calls the viewer directly, and reads back the page,
// text, title or window state. The viewer is one instance shared by the whole process, so the
// order matters: pages are on disk before the first request, and TearDown closes the window before
// the folder goes. Which page answers a topic number is decided by the topics each page declares
// in its head.
class HelpViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process number keeps test programs running side by side out of each other's folder.
        // Tests within one process reuse the same path, one after the other.
        folder_ = std::filesystem::temp_directory_path() /
                  ("quantorel-help-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        Write("contents.html", "Contents", "0-1", "", "<a href=\"ttest.html\">t-test</a>");
        // Topics are separated by spaces, each a range or a single number: 82200 falls in
        // 80000-89999, while 309 stands alone. Keywords are separated by semicolons, so this page
        // gets two index entries.
        Write("ttest.html", "Student's t-test", "80000-89999 309", "power; sample size",
              "The noncentral t distribution gives the power.");
        // "Schoenfeld" stands only in the body and "events" also in the keywords, which lets a
        // search for both tell this page from the others.
        Write("logrank.html", "Log-rank test", "400000-409999", "events",
              "Schoenfeld's formula gives the events.");
    }
    void TearDown() override {
        HelpViewer::CloseIfOpen();
        // The closed window is deleted now, so that the next test opens a new one.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        std::filesystem::remove_all(folder_);
    }
    void Write(const std::string& file, const std::string& title, const std::string& topics,
               const std::string& keywords, const std::string& body) {
        // Writing to an existing name replaces that page, which is how a test changes topics or
        // title. The stream is a temporary, so the file is complete and closed when the statement
        // ends. The body goes in unescaped, inside a paragraph, and may carry its own tags.
        std::ofstream(folder_ / file)
            << "<html><head><title>" << title << "</title><meta name=\"topics\" content=\""
            << topics << "\"><meta name=\"keywords\" content=\"" << keywords
            << "\"></head><body><p>" << body << "</p></body></html>";
    }
    std::string HelpFile() const { return (folder_ / "contents.html").string(); }
    static QString Shown() { return HelpViewer::Instance().Browser()->toPlainText(); }

    std::filesystem::path folder_;
};

TEST_F(HelpViewerTest, OpensAtThePageOfTheTopicAndClosesOnCloseAll) {
    qtservices::ShowHelpInViewer(HelpFile(), HelpTopic, 82200);
    ASSERT_TRUE(HelpViewer::IsOpen());
    EXPECT_EQ(HelpViewer::Instance().CurrentPage(), QString("ttest.html"));
    EXPECT_TRUE(Shown().contains("noncentral t distribution"));

    qtservices::ShowHelpInViewer(HelpFile(), HelpTopic, 401200);
    EXPECT_EQ(HelpViewer::Instance().CurrentPage(), QString("logrank.html"));
    // A topic no page declares opens the contents.
    qtservices::ShowHelpInViewer(HelpFile(), HelpTopic, 5);
    EXPECT_EQ(HelpViewer::Instance().CurrentPage(), QString("contents.html"));
    qtservices::ShowHelpInViewer(HelpFile(), HelpContents, 0);
    EXPECT_EQ(HelpViewer::Instance().CurrentPage(), QString("contents.html"));

    qtservices::ShowHelpInViewer("", HelpCloseAll, 0);
    // No events are processed after the request, so the window must count as closed as soon as the
    // call returns.
    EXPECT_FALSE(HelpViewer::IsOpen());
}

TEST_F(HelpViewerTest, TheIndexAndASearchArePagesOfLinks) {
    qtservices::ShowHelpInViewer(HelpFile(), HelpIndex, 0);
    ASSERT_TRUE(HelpViewer::IsOpen());
    EXPECT_TRUE(Shown().contains("sample size: Student's t-test"));
    EXPECT_TRUE(Shown().contains("events: Log-rank test"));

    // Case is ignored and both words must be found: the log-rank page has both, the t-test page
    // neither.
    HelpViewer::Instance().Search("schoenfeld EVENTS");
    EXPECT_TRUE(Shown().contains("Log-rank test"));
    EXPECT_FALSE(Shown().contains("Student's t-test"));
    HelpViewer::Instance().Search("no-such-word");
    EXPECT_TRUE(Shown().contains("No page holds every word"));
}

// F1, Help > Search and Current Analysis > Example bring a minimised help window up, and an
// example topic opens its page at the example.
TEST_F(HelpViewerTest, AHelpRequestBringsAMinimisedWindowUpAtThePlaceOfItsTopic) {
    std::string filler;
    // Two hundred paragraphs make the page far taller than the window; on a short page the scroll
    // bar could stay at 0 even at the example.
    for (int i = 0; i < 200; ++i) filler += "<p>The method, line " + std::to_string(i) + ".</p>";
    // In "3099#example" the part after the number names the place in the page, here the id of the
    // heading at the end.
    Write("ttest.html", "Student's t-test", "80000-89999 309 3099#example", "power",
          filler + "</p><h2 id=\"example\">Worked example</h2><p>Power 0.8");
    HelpViewer& viewer = HelpViewer::Instance();
    const auto minimise = [&viewer] {
        viewer.showMinimized();
        QCoreApplication::processEvents();
        // A failed ASSERT leaves only this lambda, not the test, which would go on with its
        // request.
        ASSERT_TRUE(viewer.isMinimized());
    };
    const auto requests = std::vector<std::function<void()>>{
        [this] { qtservices::ShowHelpInViewer(HelpFile(), HelpTopic, 82200); },
        [this] { qtservices::ShowHelpInViewer(HelpFile(), HelpIndex, 0); },
        [this] { qtservices::ShowHelpInViewer(HelpFile(), HelpContents, 0); },
        [&viewer] { viewer.Search("power"); },
    };
    // Opens the window first, so that the first round minimises one already in use.
    qtservices::ShowHelpInViewer(HelpFile(), HelpContents, 0);
    for (size_t i = 0; i < requests.size(); ++i) {
        // Needed in each round, because the request before it has brought the window up again.
        minimise();
        requests[i]();
        QCoreApplication::processEvents();
        EXPECT_FALSE(viewer.isMinimized()) << "request " << i;
        EXPECT_TRUE(HelpViewer::IsOpen()) << "request " << i;
    }

    // The example topic: the page at its worked example, the page's top out of sight.
    minimise();
    qtservices::ShowHelpInViewer(HelpFile(), HelpTopic, 3099);
    QCoreApplication::processEvents();
    EXPECT_FALSE(viewer.isMinimized());
    EXPECT_EQ(viewer.CurrentPage(), QString("ttest.html"));
    EXPECT_EQ(viewer.Browser()->source().fragment(), QString("example"));
    EXPECT_GT(viewer.Browser()->verticalScrollBar()->value(), 0);
    // The description topic: the top of the same page.
    qtservices::ShowHelpInViewer(HelpFile(), HelpTopic, 309);
    QCoreApplication::processEvents();
    // Topic 309 names the page already shown but no place in it, so the viewer has to scroll back
    // from the example.
    EXPECT_EQ(viewer.Browser()->verticalScrollBar()->value(), 0);
}

// The title names the help once, and the window fits the screen it opens on.
TEST_F(HelpViewerTest, TheWindowNamesTheHelpOnceAndFitsTheScreen) {
    // A title that already begins with the help's name is kept; another gets the name in front.
    EXPECT_EQ(HelpViewer::WindowTitle("Quantorel Help: Contents"), "Quantorel Help: Contents");
    EXPECT_EQ(HelpViewer::WindowTitle("Student's t-test"), "Quantorel Help - Student's t-test");
    EXPECT_EQ(HelpViewer::WindowTitle(""), "Quantorel Help");
    Write("contents.html", "Quantorel Help: Contents", "0-1", "", "contents");
    qtservices::ShowHelpInViewer(HelpFile(), HelpContents, 0);
    EXPECT_EQ(HelpViewer::Instance().windowTitle(), "Quantorel Help: Contents");

    const QSize screen = QGuiApplication::primaryScreen()->availableGeometry().size();
    const QSize size = HelpViewer::Instance().size();
    EXPECT_LE(size.width(), screen.width());
    EXPECT_LE(size.height(), screen.height());
    const QSize huge = HelpViewer::FittedSize(QSize(5000, 5000));
    // Strictly smaller: a size too large for the screen is cut to leave some room around the
    // window.
    EXPECT_LT(huge.width(), screen.width());
    EXPECT_LT(huge.height(), screen.height());
    EXPECT_EQ(HelpViewer::FittedSize(QSize(300, 200)), QSize(300, 200)) << "room: as asked";
}

TEST_F(HelpViewerTest, AMissingHelpFileIsReportedAndNothingOpens) {
    ScopedMsgBoxRecorder boxes;
    // The folder still holds ttest.html, which declares 82200, yet the request fails: the file
    // named in the request must itself exist.
    qtservices::ShowHelpInViewer((folder_ / "nothing.html").string(), HelpTopic, 82200);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt, HelpMissingMessage((folder_ / "nothing.html").string()));
    EXPECT_FALSE(HelpViewer::IsOpen());
}

}  // namespace
