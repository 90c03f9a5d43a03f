// The model-file watcher with a real folder, real saves by another process and its real worker thread: every
// save is reported to the window, two saves within one second included; Stop ends the worker, also after the
// folder went away. Every wait is bounded.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "control/view2d/FileModsWatchThread.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "tests/platform/win/WinTestSupport.h"

namespace ZQ {
namespace {

constexpr auto kPoll = std::chrono::milliseconds(10);
constexpr int kMaxPolls = 500;  // five seconds

class FileModsWatch : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_wnd.CreateEx(0, nullptr, "Page", 0, CRect(0, 0, 10, 10), nullptr, 0));
        m_dir.Write("model.mzq", "first");
    }
    void TearDown() override { m_wnd.DestroyWindow(); }

    // Another process appends to the model file.
    void SaveElsewhere()
    {
        const std::string command = "printf x >> '" + m_dir.Host("model.mzq") + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    // Takes the notices that arrived until nWanted were seen or the time is up; the count taken.
    int TakeNotices(int nWanted)
    {
        int n = 0;
        for (int i = 0; i < kMaxPolls && n < nWanted; ++i) {
            MSG msg{};
            while (PeekMessage(&msg, m_wnd.m_hWnd, FileModsWatchThread::kMsgFileModified,
                               FileModsWatchThread::kMsgFileModified, PM_REMOVE)) {
                EXPECT_EQ(msg.wParam, 0u);
                EXPECT_EQ(msg.lParam, 0);
                ++n;
            }
            if (n < nWanted)
                std::this_thread::sleep_for(kPoll);
        }
        return n;
    }

    bool NoticeWaiting()
    {
        MSG msg{};
        return PeekMessage(&msg, m_wnd.m_hWnd, FileModsWatchThread::kMsgFileModified,
                           FileModsWatchThread::kMsgFileModified, PM_REMOVE);
    }

    wintest::TempFolder m_dir;
    CWnd m_wnd;
};

TEST_F(FileModsWatch, EverySaveIsReportedTwoWithinASecondIncluded)
{
    FileModsWatchThread watcher(m_wnd.m_hWnd);
    watcher.SetPath(m_dir.System("model.mzq").c_str());
    ASSERT_TRUE(watcher.Start());
    EXPECT_FALSE(watcher.Start());  // one worker at a time
    SaveElsewhere();
    EXPECT_GE(TakeNotices(1), 1);
    // A second save well within the second of the first: its stamp differs, so it is reported too.
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SaveElsewhere();
    EXPECT_GE(TakeNotices(1), 1);
    watcher.Stop();
    EXPECT_FALSE(watcher.IsRunning());
    // Stopped: a further save goes unreported.
    SaveElsewhere();
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(NoticeWaiting());
}

TEST_F(FileModsWatch, OtherFilesOfTheFolderAreNotReported)
{
    FileModsWatchThread watcher(m_wnd.m_hWnd);
    watcher.SetPath(m_dir.System("model.mzq").c_str());
    ASSERT_TRUE(watcher.Start());
    m_dir.Write("other.txt", "noise");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(NoticeWaiting());
}

TEST_F(FileModsWatch, WithoutATargetOrAWatchableFolderNoWorkerStarts)
{
    FileModsWatchThread noTarget(nullptr);
    noTarget.SetPath(m_dir.System("model.mzq").c_str());
    EXPECT_FALSE(noTarget.Start());

    FileModsWatchThread noPath(m_wnd.m_hWnd);
    noPath.SetPath("");
    EXPECT_TRUE(noPath.GetFolder().IsEmpty());
    EXPECT_FALSE(noPath.Start());

    FileModsWatchThread missing(m_wnd.m_hWnd);
    missing.SetPath(m_dir.System("no-such-folder/model.mzq").c_str());
    EXPECT_FALSE(missing.Start());
    EXPECT_FALSE(missing.IsRunning());
}

TEST_F(FileModsWatch, TheWorkerEndsCleanlyWhenTheFileOrItsFolderGoes)
{
    std::filesystem::create_directory(m_dir.Host("sub"));
    m_dir.Write("sub/model.mzq", "x");
    FileModsWatchThread watcher(m_wnd.m_hWnd);
    watcher.SetPath(m_dir.System("sub/model.mzq").c_str());
    ASSERT_TRUE(watcher.Start());
    std::filesystem::remove(m_dir.Host("sub/model.mzq"));
    std::filesystem::remove_all(m_dir.Host("sub"));
    // The worker ends by itself once the folder is gone: nothing could wake it any more.
    for (int i = 0; i < kMaxPolls && !watcher.HasEnded(); ++i)
        std::this_thread::sleep_for(kPoll);
    EXPECT_TRUE(watcher.HasEnded());
    EXPECT_FALSE(NoticeWaiting());
    watcher.Stop();  // collects the ended worker
    EXPECT_FALSE(watcher.IsRunning());
}

TEST_F(FileModsWatch, ADeletedFileIsNoNoticeButItsReturnIs)
{
    FileModsWatchThread watcher(m_wnd.m_hWnd);
    watcher.SetPath(m_dir.System("model.mzq").c_str());
    ASSERT_TRUE(watcher.Start());
    std::filesystem::remove(m_dir.Host("model.mzq"));
    m_dir.Write("other.txt", "wakes the worker");
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(NoticeWaiting());
    EXPECT_FALSE(watcher.HasEnded());
    m_dir.Write("model.mzq", "back again");
    EXPECT_EQ(TakeNotices(1), 1);
}

TEST_F(FileModsWatch, ASaveThatRenamesANewFileOverTheModelIsReported)
{
    FileModsWatchThread watcher(m_wnd.m_hWnd);
    watcher.SetPath(m_dir.System("model.mzq").c_str());
    ASSERT_TRUE(watcher.Start());
    // Another process writes the new model beside the old one and renames it into place.
    const std::string command = "printf new > '" + m_dir.Host("model.tmp") + "' && touch -d '+5 seconds' '" +
                                m_dir.Host("model.tmp") + "' && mv '" + m_dir.Host("model.tmp") + "' '" +
                                m_dir.Host("model.mzq") + "'";
    ASSERT_EQ(std::system(command.c_str()), 0);
    EXPECT_GE(TakeNotices(1), 1);
}

}  // namespace
}  // namespace ZQ
