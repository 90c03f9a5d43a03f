#include "generation/Generation.h"

#include "converter/SignalCleanup.h"

#include <csignal>

#include "platform/win/AtomicFile.h"

namespace ZQ {

namespace {

constexpr int kCleanedSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};

// Only async-signal-safe calls: the names to remove were prepared before the signal came.
extern "C" void RemoveTemporaryFilesAndEnd(int nSignal)
{
    platform::RemoveLiveTemporaryFiles();
    // The handler was reset as it was entered: raised again, the signal ends the program once this returns.
    ::raise(nSignal);
}

}  // namespace

void RemoveTemporaryFilesOnSignals()
{
    struct sigaction action {};
    action.sa_handler = RemoveTemporaryFilesAndEnd;
    action.sa_flags = SA_RESETHAND;
    sigemptyset(&action.sa_mask);
    for (const int nSignal : kCleanedSignals)
        sigaddset(&action.sa_mask, nSignal);
    for (const int nSignal : kCleanedSignals) {
        struct sigaction old {};
        if (::sigaction(nSignal, nullptr, &old) == 0 && old.sa_handler != SIG_IGN)
            ::sigaction(nSignal, &action, nullptr);
    }
}

}  // namespace ZQ
