// The test library that holds a process at a known call (HoldCalls.h). Only async-signal-safe work once a call
// comes: a signal handler's calls pass through here too. The real calls are found as the library loads.
#include "tests/support/HoldCalls.h"

#include <dirent.h>
#include <dlfcn.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdarg.h>
#include <stdlib.h>
#include <string.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace {

// One bit for each kind of call, so that a step can wait for several kinds at once. Variants of a
// call share a bit: link and linkat are both kLink.
enum Call : unsigned {
    kLink = 1u << 0,
    kRename = 1u << 1,
    kUnlink = 1u << 2,
    kRmdir = 1u << 3,
    kMkdir = 1u << 4,
    kFlock = 1u << 5,
    kCreate = 1u << 6,
    kList = 1u << 7,
    kLook = 1u << 8,
};

// One place to stop at. The defaults stop at the first call of a wanted kind: an empty szName is
// found in any path, and nAt = 1 asks for the first match. nSeen counts the matches so far.
struct Step {
    unsigned nCalls = 0;
    char szName[256] = {};
    int nAt = 1;
    int nSeen = 0;
};

// A fixed array, so that no memory is allocated; Parse stops reading once it is full.
constexpr int kMaxSteps = 16;
Step g_steps[kMaxSteps];
int g_nSteps = 0;
int g_nCurrent = 0;  // the step the calls count for
int g_nHeld = 0;
bool g_bNoTmpfile = false;
bool g_bNoLocks = false;
bool g_bFailCloses = false;
// With a thread held in place of the process: it tells through the first pipe that it is held, and waits for a
// byte through the second.
bool g_bHoldThread = false;
// -1 means that the pipes are not made yet. Once made they stay open and serve later calls of
// zqhold_Arm too.
int g_held[2] = {-1, -1};
int g_release[2] = {-1, -1};

unsigned CallOf(const char* psz, size_t n)
{
    static const struct {
        const char* pszName;
        Call call;
    } kCalls[] = {{"link", kLink},   {"rename", kRename}, {"unlink", kUnlink}, {"rmdir", kRmdir},
                  {"mkdir", kMkdir}, {"flock", kFlock},   {"create", kCreate}, {"list", kList},
                  {"look", kLook}};
    // The token is not terminated by a zero, so its length is compared first. This also keeps a
    // mere beginning of a name from matching.
    for (const auto& c : kCalls)
        if (strlen(c.pszName) == n && strncmp(c.pszName, psz, n) == 0)
            return c.call;
    return 0;
}

// "<calls>[:<name>][#<n>]" between the separators; a step of no known call is left out.
void Parse(const char* pszSteps)
{
    // A new list starts from nothing: steps left over from the last one and its count of holds are
    // dropped.
    g_nSteps = 0;
    g_nCurrent = 0;
    g_nHeld = 0;
    for (const char* p = pszSteps; p && *p && g_nSteps < kMaxSteps;) {
        const char* pEnd = strchr(p, ';');
        if (!pEnd)
            pEnd = p + strlen(p);
        Step step;
        const char* q = p;
        // Gathers the call names up to the name or number part. For "link|rename:a.txt#2" the
        // first turn adds 1 and moves past the bar, the second adds 2 and stops at the colon, so
        // nCalls is 3, the name becomes "a.txt" and nAt 2. An unknown name adds 0.
        while (q < pEnd && *q != ':' && *q != '#') {
            const char* pBar = q;
            while (pBar < pEnd && *pBar != '|' && *pBar != ':' && *pBar != '#')
                ++pBar;
            step.nCalls |= CallOf(q, static_cast<size_t>(pBar - q));
            q = pBar < pEnd && *pBar == '|' ? pBar + 1 : pBar;
        }
        if (q < pEnd && *q == ':') {
            const char* pName = ++q;
            while (q < pEnd && *q != '#')
                ++q;
            const size_t n = static_cast<size_t>(q - pName);
            // szName starts as all zeros, so a name shorter than the array is terminated without
            // further work.
            if (n < sizeof step.szName)
                memcpy(step.szName, pName, n);
        }
        // atoi stops at the first character that is no digit, so the separator after the number
        // does no harm.
        if (q < pEnd && *q == '#')
            step.nAt = atoi(q + 1);
        if (step.nCalls != 0)
            g_steps[g_nSteps++] = step;
        p = *pEnd ? pEnd + 1 : pEnd;
    }
}

const char* LastName(const char* pszPath)
{
    const char* pSlash = pszPath ? strrchr(pszPath, '/') : nullptr;
    return pSlash ? pSlash + 1 : pszPath ? pszPath : "";
}

// Stops the process when the call is the one the current step waits for.
void Hold(Call call, const char* pszPath)
{
    if (g_nCurrent >= g_nSteps)
        return;
    Step& step = g_steps[g_nCurrent];
    // A wanted name with a slash is looked for in the whole path, one without only in the last
    // part. So "lock" matches "/a/lock.1" but not "/lock/a", while "lock/a" matches the latter.
    const char* pszWhere = strchr(step.szName, '/') ? (pszPath ? pszPath : "") : LastName(pszPath);
    // The order matters: nSeen grows only when both kind and name fit. With nAt = 3 the first two
    // matches return here and the third goes on to hold.
    if (!(step.nCalls & call) || !strstr(pszWhere, step.szName) || ++step.nSeen < step.nAt)
        return;
    // The step is done before the stop, so that calls made while this one is held already count
    // for the next step.
    ++g_nCurrent;
    ++g_nHeld;
    // Some calls are held after the real one has run, and their caller must still find its errno,
    // which write and read could change.
    const int nError = errno;
    if (g_bHoldThread) {
        char c = 'H';
        if (write(g_held[1], &c, 1) == 1)
            while (read(g_release[0], &c, 1) < 0 && errno == EINTR) {
            }
    } else {
        // Stops every thread of the process until someone outside sends SIGCONT.
        raise(SIGSTOP);
    }
    errno = nError;
}

// The path of an open file, as /proc gives it; empty when it cannot be read.
void PathOf(int fd, char* pszPath, size_t nSize)
{
    char szLink[32] = "/proc/self/fd/";
    char szDigits[16];
    int nDigits = 0;
    // The number is written by hand because the printf family is not async-signal-safe. Digits
    // come out last first, so 42 gives '2', '4' and is turned round below; the test for nDigits ==
    // 0 lets descriptor 0 yield its one digit.
    for (unsigned n = static_cast<unsigned>(fd); nDigits == 0 || n != 0; n /= 10)
        szDigits[nDigits++] = static_cast<char>('0' + n % 10);
    size_t nAt = strlen(szLink);
    while (nDigits > 0)
        szLink[nAt++] = szDigits[--nDigits];
    szLink[nAt] = '\0';
    // readlink adds no terminating zero, so one byte is kept back for it.
    const ssize_t n = readlink(szLink, pszPath, nSize - 1);
    pszPath[n > 0 ? n : 0] = '\0';
}

// RTLD_NEXT looks only in the libraries after this one, so the wrappers below get the real
// function and do not call themselves. The answer is null if no later library has the name.
template <class Fn>
Fn Next(const char* pszName)
{
    return reinterpret_cast<Fn>(dlsym(RTLD_NEXT, pszName));
}

using LinkFn = int (*)(const char*, const char*);
using LinkatFn = int (*)(int, const char*, int, const char*, int);
using RenameFn = int (*)(const char*, const char*);
using RenameatFn = int (*)(int, const char*, int, const char*);
using Renameat2Fn = int (*)(int, const char*, int, const char*, unsigned);
using UnlinkFn = int (*)(const char*);
using UnlinkatFn = int (*)(int, const char*, int);
using MkdirFn = int (*)(const char*, mode_t);
using MkdiratFn = int (*)(int, const char*, mode_t);
using FlockFn = int (*)(int, int);
using OpenatFn = int (*)(int, const char*, int, ...);
using OpenFn = int (*)(const char*, int, ...);
using OpendirFn = DIR* (*)(const char*);
using FdopendirFn = DIR* (*)(int);
using StatFn = int (*)(const char*, struct stat*);
using Stat64Fn = int (*)(const char*, struct stat64*);
using FstatatFn = int (*)(int, const char*, struct stat*, int);
using Fstatat64Fn = int (*)(int, const char*, struct stat64*, int);
using StatxFn = int (*)(int, const char*, int, unsigned, struct statx*);
using AccessFn = int (*)(const char*, int);
using CloseFn = int (*)(int);

// The real functions, looked up together when the one object is made. rmdir has the same signature
// as unlink and shares its type.
struct Real {
    LinkFn link = Next<LinkFn>("link");
    LinkatFn linkat = Next<LinkatFn>("linkat");
    RenameFn rename = Next<RenameFn>("rename");
    RenameatFn renameat = Next<RenameatFn>("renameat");
    Renameat2Fn renameat2 = Next<Renameat2Fn>("renameat2");
    UnlinkFn unlink = Next<UnlinkFn>("unlink");
    UnlinkatFn unlinkat = Next<UnlinkatFn>("unlinkat");
    UnlinkFn rmdir = Next<UnlinkFn>("rmdir");
    MkdirFn mkdir = Next<MkdirFn>("mkdir");
    MkdiratFn mkdirat = Next<MkdiratFn>("mkdirat");
    FlockFn flock = Next<FlockFn>("flock");
    OpenatFn openat = Next<OpenatFn>("openat");
    OpenatFn openat64 = Next<OpenatFn>("openat64");
    OpenFn open = Next<OpenFn>("open");
    OpenFn open64 = Next<OpenFn>("open64");
    OpendirFn opendir = Next<OpendirFn>("opendir");
    FdopendirFn fdopendir = Next<FdopendirFn>("fdopendir");
    StatFn stat = Next<StatFn>("stat");
    StatFn lstat = Next<StatFn>("lstat");
    Stat64Fn stat64 = Next<Stat64Fn>("stat64");
    Stat64Fn lstat64 = Next<Stat64Fn>("lstat64");
    FstatatFn fstatat = Next<FstatatFn>("fstatat");
    Fstatat64Fn fstatat64 = Next<Fstatat64Fn>("fstatat64");
    StatxFn statx = Next<StatxFn>("statx");
    AccessFn access = Next<AccessFn>("access");
    CloseFn close = Next<CloseFn>("close");
};

// Found before any call comes, so that a signal handler's call finds it made.
const Real& TheReal()
{
    // Made at the first call, which Load brings about; later calls just return it, with no dlsym,
    // which is not async-signal-safe.
    static const Real real;
    return real;
}

// Runs as the library is loaded. Without the steps variable Parse gets null and leaves no steps,
// so every call passes straight through. Refused locks, failing closes and held threads can be set
// only through zqhold_Arm.
__attribute__((constructor)) void Load()
{
    TheReal();
    Parse(getenv(zqhold::kStepsVariable));
    const char* pszNoTmpfile = getenv(zqhold::kNoTmpfileVariable);
    g_bNoTmpfile = pszNoTmpfile && strcmp(pszNoTmpfile, "1") == 0;
}

// O_TMPFILE contains the bit of O_DIRECTORY, so all its bits must be compared; otherwise opening a
// plain folder would pass for a temporary file.
bool IsTmpfile(int nFlags) { return (nFlags & O_TMPFILE) == O_TMPFILE; }

// The caller passes a mode only with these flags; reading an argument that was not passed is
// undefined.
mode_t ModeOf(int nFlags, va_list args)
{
    return (nFlags & O_CREAT) || IsTmpfile(nFlags) ? static_cast<mode_t>(va_arg(args, unsigned)) : 0;
}

// The call's result, once the process was held at it where the current step looks at the path.
int Looked(const char* pszPath, int nResult)
{
    // The callers make the real call while building the argument nResult, so the hold comes after
    // it. What changes on the disk during the hold is therefore not in the result, and the caller
    // goes on with an outdated answer.
    Hold(kLook, pszPath);
    return nResult;
}

// Shared by the four open functions. A creating open can be held twice: before the call, while the
// file may not exist yet, and after it as a look, if the next step waits for one.
int Open(OpenatFn fn, int nFolder, const char* pszPath, int nFlags, mode_t mode)
{
    if (IsTmpfile(nFlags) && g_bNoTmpfile) {
        // The error of a file system that has no O_TMPFILE, so that the caller takes its other
        // way.
        errno = EOPNOTSUPP;
        return -1;
    }
    if (nFlags & O_CREAT)
        Hold(kCreate, pszPath);
    return Looked(pszPath, fn(nFolder, pszPath, nFlags, mode));
}

}  // namespace

extern "C" {

// Sets the steps and refusals from within the process, replacing those that Load took from the
// environment. Each bit of nRefused that is not given turns its refusal off again.
void zqhold_Arm(const char* pszSteps, int nRefused)
{
    TheReal();
    Parse(pszSteps);
    g_bNoTmpfile = (nRefused & zqhold::kRefuseTmpfile) != 0;
    g_bNoLocks = (nRefused & zqhold::kRefuseLocks) != 0;
    g_bFailCloses = (nRefused & zqhold::kFailCloses) != 0;
    g_bHoldThread = (nRefused & zqhold::kHoldThread) != 0;
    // Made only when a thread is first to be held. If that fails, a hold stops the whole process
    // instead.
    if (g_bHoldThread && g_held[0] < 0 && (pipe(g_held) != 0 || pipe(g_release) != 0))
        g_bHoldThread = false;
}

bool zqhold_WaitUntilThreadHeld(void)
{
    pollfd held{g_held[0], POLLIN, 0};
    char c = 0;
    // Answers false when no thread is held within the time limit. Reading the byte uses up this
    // notice, so the next wait needs a new hold.
    return poll(&held, 1, zqhold::kWaitBoundSeconds * 1000) == 1 && read(g_held[0], &c, 1) == 1;
}

void zqhold_ReleaseThread(void)
{
    const char c = 'G';
    // One byte frees one held thread. If it cannot be sent, the thread would wait forever, so the
    // program ends here.
    if (write(g_release[1], &c, 1) != 1)
        abort();
}

int zqhold_HeldCount(void) { return g_nHeld; }

int link(const char* pszFrom, const char* pszTo)
{
    // Calls with two paths are matched by the new name, not by the old one.
    Hold(kLink, pszTo);
    return TheReal().link(pszFrom, pszTo);
}

int linkat(int nFrom, const char* pszFrom, int nTo, const char* pszTo, int nFlags)
{
    Hold(kLink, pszTo);
    return TheReal().linkat(nFrom, pszFrom, nTo, pszTo, nFlags);
}

int rename(const char* pszFrom, const char* pszTo)
{
    Hold(kRename, pszTo);
    return TheReal().rename(pszFrom, pszTo);
}

int renameat(int nFrom, const char* pszFrom, int nTo, const char* pszTo)
{
    Hold(kRename, pszTo);
    return TheReal().renameat(nFrom, pszFrom, nTo, pszTo);
}

int renameat2(int nFrom, const char* pszFrom, int nTo, const char* pszTo, unsigned nFlags)
{
    Hold(kRename, pszTo);
    return TheReal().renameat2(nFrom, pszFrom, nTo, pszTo, nFlags);
}

int unlink(const char* pszPath)
{
    Hold(kUnlink, pszPath);
    return TheReal().unlink(pszPath);
}

int unlinkat(int nFolder, const char* pszPath, int nFlags)
{
    // With AT_REMOVEDIR the call removes a folder, so it counts as rmdir and not as unlink.
    Hold(nFlags & AT_REMOVEDIR ? kRmdir : kUnlink, pszPath);
    return TheReal().unlinkat(nFolder, pszPath, nFlags);
}

int rmdir(const char* pszPath)
{
    Hold(kRmdir, pszPath);
    return TheReal().rmdir(pszPath);
}

int mkdir(const char* pszPath, mode_t mode)
{
    Hold(kMkdir, pszPath);
    return TheReal().mkdir(pszPath, mode);
}

int mkdirat(int nFolder, const char* pszPath, mode_t mode)
{
    Hold(kMkdir, pszPath);
    return TheReal().mkdirat(nFolder, pszPath, mode);
}

int flock(int fd, int nOperation)
{
    // There is only a descriptor here, so the path must be read from /proc; that is done just when
    // the current step waits for this kind of call.
    if (g_nCurrent < g_nSteps && (g_steps[g_nCurrent].nCalls & kFlock)) {
        char szPath[4096];
        PathOf(fd, szPath, sizeof szPath);
        Hold(kFlock, szPath);
    }
    // Comes after the hold, so that a refused lock can still be waited for.
    if (g_bNoLocks) {
        errno = ENOLCK;
        return -1;
    }
    return TheReal().flock(fd, nOperation);
}

DIR* opendir(const char* pszPath)
{
    Hold(kList, pszPath);
    return TheReal().opendir(pszPath);
}

DIR* fdopendir(int fd)
{
    if (g_nCurrent < g_nSteps && (g_steps[g_nCurrent].nCalls & kList)) {
        char szPath[4096];
        PathOf(fd, szPath, sizeof szPath);
        Hold(kList, szPath);
    }
    return TheReal().fdopendir(fd);
}

int openat(int nFolder, const char* pszPath, int nFlags, ...)
{
    va_list args;
    va_start(args, nFlags);
    // The mode is taken out here because Open has a fixed parameter list and cannot read the
    // variable arguments itself.
    const mode_t mode = ModeOf(nFlags, args);
    va_end(args);
    return Open(TheReal().openat, nFolder, pszPath, nFlags, mode);
}

int openat64(int nFolder, const char* pszPath, int nFlags, ...)
{
    va_list args;
    va_start(args, nFlags);
    const mode_t mode = ModeOf(nFlags, args);
    va_end(args);
    return Open(TheReal().openat64, nFolder, pszPath, nFlags, mode);
}

int open(const char* pszPath, int nFlags, ...)
{
    va_list args;
    va_start(args, nFlags);
    const mode_t mode = ModeOf(nFlags, args);
    va_end(args);
    // With AT_FDCWD openat resolves a relative path as open does, so Open needs only one type of
    // function.
    return Open(TheReal().openat, AT_FDCWD, pszPath, nFlags, mode);
}

int open64(const char* pszPath, int nFlags, ...)
{
    va_list args;
    va_start(args, nFlags);
    const mode_t mode = ModeOf(nFlags, args);
    va_end(args);
    return Open(TheReal().openat64, AT_FDCWD, pszPath, nFlags, mode);
}

int stat(const char* pszPath, struct stat* pStat) { return Looked(pszPath, TheReal().stat(pszPath, pStat)); }

int lstat(const char* pszPath, struct stat* pStat) { return Looked(pszPath, TheReal().lstat(pszPath, pStat)); }

int stat64(const char* pszPath, struct stat64* pStat) { return Looked(pszPath, TheReal().stat64(pszPath, pStat)); }

int lstat64(const char* pszPath, struct stat64* pStat)
{
    return Looked(pszPath, TheReal().lstat64(pszPath, pStat));
}

int fstatat(int nFolder, const char* pszPath, struct stat* pStat, int nFlags)
{
    return Looked(pszPath, TheReal().fstatat(nFolder, pszPath, pStat, nFlags));
}

int fstatat64(int nFolder, const char* pszPath, struct stat64* pStat, int nFlags)
{
    return Looked(pszPath, TheReal().fstatat64(nFolder, pszPath, pStat, nFlags));
}

int statx(int nFolder, const char* pszPath, int nFlags, unsigned nMask, struct statx* pStat)
{
    return Looked(pszPath, TheReal().statx(nFolder, pszPath, nFlags, nMask, pStat));
}

int close(int fd)
{
    struct stat st {};
    // The descriptor must be looked at before it is closed, as its number means nothing
    // afterwards. Only regular files open for writing are to fail; pipes, folders and files open
    // for reading close as usual.
    const int nFlags = g_bFailCloses ? fcntl(fd, F_GETFL) : -1;
    const bool bFail = nFlags >= 0 && (nFlags & O_ACCMODE) != O_RDONLY && fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    const int nResult = TheReal().close(fd);
    // The descriptor is really closed although the caller is told of an error, so nothing leaks
    // and a second close would be wrong. A real failure keeps its own errno.
    if (bFail && nResult == 0) {
        errno = EIO;
        return -1;
    }
    return nResult;
}

int access(const char* pszPath, int nMode) { return Looked(pszPath, TheReal().access(pszPath, nMode)); }

}  // extern "C"
