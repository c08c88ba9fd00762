// The help window: a help request opens it at the page of its topic, the index and a search are
// pages of links, "close all" closes it, and a missing help file is reported.
#include <gtest/gtest.h>

#include <QTextBrowser>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Help.h"
#include "platform/MsgBox.h"
#include "qt/QtHelpViewer.h"
#include "qt/QtServices.h"

using namespace platform;
using qtservices::HelpViewer;

namespace {

class HelpViewerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        folder_ = std::filesystem::temp_directory_path() /
                  ("quantorel-help-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        Write("contents.html", "Contents", "0-1", "", "<a href=\"ttest.html\">t-test</a>");
        Write("ttest.html", "Student's t-test", "80000-89999 309", "power; sample size",
              "The noncentral t distribution gives the power.");
        Write("logrank.html", "Log-rank test", "400000-409999", "events",
              "Schoenfeld's formula gives the events.");
    }
    void TearDown() override {
        HelpViewer::CloseIfOpen();
        std::filesystem::remove_all(folder_);
    }
    void Write(const std::string& file, const std::string& title, const std::string& topics,
               const std::string& keywords, const std::string& body) {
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
    EXPECT_FALSE(HelpViewer::IsOpen());
}

TEST_F(HelpViewerTest, TheIndexAndASearchArePagesOfLinks) {
    qtservices::ShowHelpInViewer(HelpFile(), HelpIndex, 0);
    ASSERT_TRUE(HelpViewer::IsOpen());
    EXPECT_TRUE(Shown().contains("sample size: Student's t-test"));
    EXPECT_TRUE(Shown().contains("events: Log-rank test"));

    HelpViewer::Instance().Search("schoenfeld EVENTS");
    EXPECT_TRUE(Shown().contains("Log-rank test"));
    EXPECT_FALSE(Shown().contains("Student's t-test"));
    HelpViewer::Instance().Search("no-such-word");
    EXPECT_TRUE(Shown().contains("No page holds every word"));
}

TEST_F(HelpViewerTest, AMissingHelpFileIsReportedAndNothingOpens) {
    ScopedMsgBoxRecorder boxes;
    qtservices::ShowHelpInViewer((folder_ / "nothing.html").string(), HelpTopic, 82200);
    ASSERT_EQ(boxes.Count(), 1u);
    EXPECT_EQ(boxes.Last().prompt, HelpMissingMessage((folder_ / "nothing.html").string()));
    EXPECT_FALSE(HelpViewer::IsOpen());
}

}  // namespace
