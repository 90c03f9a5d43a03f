#include "generation/Generation.h"

#include "converter/SignalCleanup.h"

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

#include <atomic>
#include <csignal>
#include <ctime>
#include <string>
#include <utility>

#include "platform/win/AtomicFile.h"
#include "platform/win/HostPath.h"

namespace ZQ {

namespace {

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// The folders the run made, the last made first: a folder's sub-folders come before it. The handler reads the
// list as it stands. A node taken off the list is freed only while no clean-up has begun: a handler on another
// thread may be walking it otherwise (the process ends then anyway).
struct MadeFolder {
    std::string host;
    MadeFolder* pNext;
};
std::atomic<MadeFolder*> g_pMadeFolders{nullptr};

// Whether a handler has begun or ended the clean-up: a handler on another thread waits for the one under way.
enum Cleaning : int { kNotBegun, kUnderWay, kDone };
std::atomic<int> g_nCleaning{kNotBegun};
constexpr long kWaitNanoseconds = 1'000'000;

// Only async-signal-safe calls: the names to remove were prepared before the signal came.
extern "C" void CleanUpAndEnd(int nSignal)
{
    int nNotBegun = kNotBegun;
    if (g_nCleaning.compare_exchange_strong(nNotBegun, kUnderWay)) {
        platform::RemoveLiveTemporaryFiles();
        for (const MadeFolder* p = g_pMadeFolders.load(); p; p = p->pNext)
            ::unlinkat(AT_FDCWD, p->host.c_str(), AT_REMOVEDIR);  // only an empty folder goes
        g_nCleaning.store(kDone);
    }
    const timespec wait{0, kWaitNanoseconds};
    while (g_nCleaning.load() != kDone)
        ::nanosleep(&wait, nullptr);
    // Raised again with its default action, the signal waits while it is blocked and ends the program when it
    // is let through.
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    ::sigaction(nSignal, &byDefault, nullptr);
    ::raise(nSignal);
    sigset_t signal;
    sigemptyset(&signal);
    sigaddset(&signal, nSignal);
    ::pthread_sigmask(SIG_UNBLOCK, &signal, nullptr);
}

}  // namespace

void RemoveTemporaryFilesOnSignals()
{
    struct sigaction action {};
    action.sa_handler = CleanUpAndEnd;
    sigemptyset(&action.sa_mask);
    for (const int nSignal : kCleanedSignals)
        sigaddset(&action.sa_mask, nSignal);
    for (const int nSignal : kCleanedSignals) {
        struct sigaction old {};
        if (::sigaction(nSignal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            ::sigaction(nSignal, &action, nullptr);
    }
}

void RemoveFolderOnSignals(const CString& folder)
{
    auto* pFolder = new MadeFolder{platform::ToHostPath(folder.GetString()), g_pMadeFolders.load()};
    g_pMadeFolders.store(pFolder);
}

void ForgetFoldersForSignals()
{
    // Taken off first, then asked whether a clean-up began: one that begins later finds the list without them
    // (both in the one order of these atomic steps), one that began before may be walking them, and they stay.
    MadeFolder* pFolders = g_pMadeFolders.exchange(nullptr);
    if (g_nCleaning.load() != kNotBegun)
        return;
    while (pFolders)
        delete std::exchange(pFolders, pFolders->pNext);
}

}  // namespace ZQ
