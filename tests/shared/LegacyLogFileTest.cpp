#include <gtest/gtest.h>

#include <future>
#include <thread>

#include "shared/LogFile.h"
#include "tests/shared/SharedTestSupport.h"

// The legacy build lives in its own namespace and serialises on its own mutex: a writer of the current
// generation holding its mutex does not hold up the converter's log.
TEST(LegacyLogFile, WritesUnderTheLegacyMutex)
{
    EXPECT_STREQ(WQ::LogFile::kMutexName, "WQLogMutex_ef337a3");
    sharedtest::Machine machine;
    std::promise<void> held, done;
    std::thread current([&] {
        CMutex mutex(FALSE, "ZQLogMutex_ef337a3");
        CSingleLock lock(&mutex, TRUE);
        held.set_value();
        done.get_future().wait();
    });
    held.get_future().wait();
    WQ::LogFile log;
    log.SetPath(machine.Folder().System("wqconv.log.txt").c_str());
    EXPECT_STREQ(log.Write("wqconv error: Could not load C:\\a.vkm"), "");
    done.set_value();
    current.join();
    EXPECT_EQ(machine.Folder().Read("wqconv.log.txt"),
              std::string(sharedtest::kFixedStamp) + "wqconv error: Could not load C:\\a.vkm  0 0\r\n");
}
