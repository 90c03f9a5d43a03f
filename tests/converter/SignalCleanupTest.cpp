// The signal handler's clean-up, in a process of the test's own: a clean-up a signal begins on one thread finds the
// folders it removes whole while the run forgets them on another thread (tests/support/HoldCalls.h holds the
// clean-up's thread at one of its removals meanwhile).
#include "generation/Generation.h"

#include "converter/SignalCleanup.h"

#include <pthread.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <thread>

#include <gtest/gtest.h>

#include "tests/converter/ConverterTestSupport.h"
#include "tests/support/HoldCalls.h"

namespace {

TEST(Converter_SignalCleanup, ACleanUpUnderWayKeepsTheFoldersTheRunForgetsMeanwhile)
{
    convtest::Machine m;
    const std::string first = m.Work("first"), second = m.Work("second");
    std::filesystem::create_directory(first);
    std::filesystem::create_directory(second);
    const pid_t child = ::fork();
    if (child == 0) {
        ::signal(SIGTERM, SIG_DFL);
        sigset_t term;
        sigemptyset(&term);
        sigaddset(&term, SIGTERM);
        ::pthread_sigmask(SIG_BLOCK, &term, nullptr);
        ZQ::RemoveTemporaryFilesOnSignals();
        ZQ::RemoveFolderOnSignals(convtest::Machine::System(first).c_str());
        ZQ::RemoveFolderOnSignals(convtest::Machine::System(second).c_str());
        // The last folder made is the first removed: its removal holds the clean-up's thread.
        zqhold_Arm("rmdir:second", zqhold::kHoldThread);
        std::thread cleaner([&term] {
            ::pthread_sigmask(SIG_UNBLOCK, &term, nullptr);
            ::raise(SIGTERM);
        });
        if (!zqhold_WaitUntilThreadHeld())
            ::_exit(2);
        ZQ::ForgetFoldersForSignals();
        zqhold_ReleaseThread();
        cleaner.join();  // the clean-up ends the process
        ::_exit(3);
    }
    const int nStatus = zqhold::WaitForStopOrEnd(child, 0);
    EXPECT_TRUE(WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGTERM) << nStatus;
    EXPECT_FALSE(std::filesystem::exists(second));
    EXPECT_FALSE(std::filesystem::exists(first)) << "the clean-up lost the folder it had still to remove";
}

}  // namespace
