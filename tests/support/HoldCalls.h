#pragma once
// A test's hold on a process at a known call of the file system, so that it can signal or kill the process at a
// known step of its work, whatever the machine's speed. The library (zq_test_hold, built only with the tests) stands
// between a program and the C library for a few calls: a test preloads it into a program it runs (LD_PRELOAD and
// the variables below, ZQ_TEST_HOLD_LIBRARY names it) or links it into its own program and arms it in a forked
// child (Arm). Unarmed, every call goes through as it came.
//
// The steps are taken in order, separated by ';', each "<calls>[:<name>][#<n>]": the n-th call (the first when
// no n is given) of one of the calls ('|' between them) whose path's last name holds the name (its path, for a
// name holding a '/') stops the process (SIGSTOP) before the call is made; the next step counts from there. The
// calls:
//   link    linkat, link: the new name           rename  renameat, renameat2, rename: the new name
//   unlink  unlinkat, unlink: a file             rmdir   unlinkat of a folder, rmdir
//   mkdir   mkdirat, mkdir                       flock   flock: the locked file's path
//   create  openat, open with O_CREAT: the name  list    opendir, fdopendir: the folder's path
//   look    any open, the stat calls, access: the path; held once the call is made, not before, so that a test
//           can change what the name leads to between a program's look at a path and its next call
// With no tmpfile, an open of an unnamed temporary file (O_TMPFILE) fails with EOPNOTSUPP, as on a file system
// that offers none; with no locks, flock fails with ENOLCK, as on a network mount without its lock service; with
// failing closes, closing a regular file open for writing closes it and reports EIO, as a network file system
// reports a write error it could only tell at the close.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace zqhold {

// The variables a preloaded library reads as it loads.
constexpr const char* kStepsVariable = "ZQ_HOLD";
constexpr const char* kNoTmpfileVariable = "ZQ_HOLD_NO_TMPFILE";  // "1": no unnamed temporary files

// What zqhold_Arm refuses, or'd together.
constexpr int kRefuseTmpfile = 1;
constexpr int kRefuseLocks = 2;
constexpr int kFailCloses = 4;
// A step holds only the thread that makes the call, until zqhold_ReleaseThread, in place of stopping the process:
// for a test that acts from another thread of the process meanwhile.
constexpr int kHoldThread = 8;

// Far above what any step here takes, also under the sanitizers: only a process that hangs reaches it.
constexpr int kWaitBoundSeconds = 300;

// The wait status of the child once it stopped (held) or ended, waiting within the bound; a child that does
// neither in time is killed, and -1 answered.
inline int WaitForStopOrEnd(pid_t pid, int nOptions = WUNTRACED)
{
    constexpr long kPollMicroseconds = 2'000;
    for (long nWaited = 0; nWaited < kWaitBoundSeconds * 1'000'000L; nWaited += kPollMicroseconds) {
        int nStatus = 0;
        const pid_t nDone = ::waitpid(pid, &nStatus, WNOHANG | nOptions);
        if (nDone == pid)
            return nStatus;
        if (nDone < 0)
            return -1;
        ::usleep(kPollMicroseconds);
    }
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    return -1;
}

// Whether the child stopped at a step (it is left stopped).
inline bool WaitUntilHeld(pid_t pid)
{
    const int nStatus = WaitForStopOrEnd(pid);
    return nStatus != -1 && WIFSTOPPED(nStatus);
}

// Kills the held child and waits for its end.
inline void KillHeld(pid_t pid)
{
    ::kill(pid, SIGKILL);
    WaitForStopOrEnd(pid, 0);
}

#ifdef ZQ_TEST_HOLD_LIBRARY
// The variables ("NAME=value") that preload the library into a program with the steps. A sanitized program wants
// its run-time first among the libraries it loads: told that the one before it only passes calls on, it runs.
inline std::vector<std::string> PreloadVariables(const std::string& steps, bool bNoTmpfile = false)
{
    const char* pszAsan = std::getenv("ASAN_OPTIONS");
    return {std::string("LD_PRELOAD=") + ZQ_TEST_HOLD_LIBRARY, std::string(kStepsVariable) + "=" + steps,
            std::string(kNoTmpfileVariable) + "=" + (bNoTmpfile ? "1" : "0"),
            std::string("ASAN_OPTIONS=") + (pszAsan ? std::string(pszAsan) + ":" : "") + "verify_asan_link_order=0"};
}
#endif

}  // namespace zqhold

extern "C" {
// Replaces the steps (null: none) and what is refused (zqhold::kRefuseTmpfile, kRefuseLocks, kFailCloses; true refuses unnamed
// temporary files), for a process that links the library. Not for a process with other threads making such calls
// meanwhile.
void zqhold_Arm(const char* pszSteps, int nRefused);
// How many steps the process was held at so far.
int zqhold_HeldCount(void);
// With zqhold::kHoldThread: whether a thread was held at a step, waiting within zqhold::kWaitBoundSeconds; and
// letting it go on.
bool zqhold_WaitUntilThreadHeld(void);
void zqhold_ReleaseThread(void);
}
