// A library the converter's tests preload into the program they run, never built into what ships: the first call
// that opens, looks at or tests the path named by ZQ_HOLD_AFTER_PATH is made, and then the process stops itself
// (SIGSTOP) before it goes on, so that the test can change what the path names at that known point and let it go
// on (SIGCONT).
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <cstring>

namespace {

// One flag serves every wrapper below, so the whole process stops at most once, whichever of the
// calls reaches the path first. It is atomic because several threads may make such calls at the
// same time.
std::atomic<bool> g_bHeld{false};

// Stops the process once, after the first call on the path.
template <class Result>
Result HoldAfter(const char* pszPath, Result result)
{
    // Without the variable this is null and every call passes straight through.
    const char* pszHeld = std::getenv("ZQ_HOLD_AFTER_PATH");
    // The texts are compared as they stand: another spelling of the same file does not match, nor
    // does a relative name given with a folder descriptor unless the variable holds that same
    // relative text. The exchange comes last so that only a matching call uses up the one stop; it
    // returns the old value, so of two threads racing here just one sees false and stops.
    if (pszPath && pszHeld && std::strcmp(pszPath, pszHeld) == 0 && !g_bHeld.exchange(true)) {
        // A caller whose call failed still has to read that call's reason, such as ENOENT, after
        // the stop; raise may overwrite it.
        const int nError = errno;
        ::raise(SIGSTOP);
        errno = nError;
    }
    // The result was obtained before the stop. If access gave 0 and the test then removes the
    // file, the caller still sees 0.
    return result;
}

// RTLD_NEXT searches the libraries after this one, which finds the real function; calling it by
// name would enter the wrapper again without end. Function must match the real signature, as the
// cast is unchecked.
template <class Function>
Function Next(const char* pszName)
{
    return reinterpret_cast<Function>(::dlsym(RTLD_NEXT, pszName));
}

mode_t ModeOf(int nFlags, va_list arguments)
{
    // A mode is passed only with these flags, and reading an absent one is undefined. O_TMPFILE
    // contains the O_DIRECTORY bit, so its bits are compared whole: O_DIRECTORY alone yields 0,
    // while O_CREAT with 0644 yields 0644.
    return (nFlags & O_CREAT) || (nFlags & O_TMPFILE) == O_TMPFILE ? static_cast<mode_t>(va_arg(arguments, int)) : 0;
}

}  // namespace

extern "C" {

// The name is both defined and looked up through #name, so the two cannot differ. The lookup
// happens once, at the first call.
#define ZQ_HOLD_OPEN(name)                                                                                         \
    int name(const char* pszPath, int nFlags, ...)                                                                \
    {                                                                                                              \
        va_list arguments;                                                                                         \
        va_start(arguments, nFlags);                                                                               \
        const mode_t nMode = ModeOf(nFlags, arguments);                                                            \
        va_end(arguments);                                                                                         \
        static const auto next = Next<int (*)(const char*, int, ...)>(#name);                                      \
        return HoldAfter(pszPath, next(pszPath, nFlags, nMode));                                                   \
    }
// Programs built with large file support may call the 64 names, which are separate symbols, so
// each needs its own wrapper.
ZQ_HOLD_OPEN(open)
ZQ_HOLD_OPEN(open64)

#define ZQ_HOLD_OPENAT(name)                                                                                       \
    int name(int nFolder, const char* pszPath, int nFlags, ...)                                                   \
    {                                                                                                              \
        va_list arguments;                                                                                         \
        va_start(arguments, nFlags);                                                                               \
        const mode_t nMode = ModeOf(nFlags, arguments);                                                            \
        va_end(arguments);                                                                                         \
        static const auto next = Next<int (*)(int, const char*, int, ...)>(#name);                                 \
        return HoldAfter(pszPath, next(nFolder, pszPath, nFlags, nMode));                                          \
    }
ZQ_HOLD_OPENAT(openat)
ZQ_HOLD_OPENAT(openat64)

#define ZQ_HOLD_STAT(name, Stat)                                                                                   \
    int name(const char* pszPath, struct Stat* pStat)                                                              \
    {                                                                                                              \
        static const auto next = Next<int (*)(const char*, struct Stat*)>(#name);                                  \
        return HoldAfter(pszPath, next(pszPath, pStat));                                                           \
    }
ZQ_HOLD_STAT(stat, stat)
ZQ_HOLD_STAT(lstat, stat)
ZQ_HOLD_STAT(stat64, stat64)
ZQ_HOLD_STAT(lstat64, stat64)

#define ZQ_HOLD_FSTATAT(name, Stat)                                                                                \
    int name(int nFolder, const char* pszPath, struct Stat* pStat, int nFlags)                                     \
    {                                                                                                              \
        static const auto next = Next<int (*)(int, const char*, struct Stat*, int)>(#name);                        \
        return HoldAfter(pszPath, next(nFolder, pszPath, pStat, nFlags));                                          \
    }
ZQ_HOLD_FSTATAT(fstatat, stat)
ZQ_HOLD_FSTATAT(fstatat64, stat64)

int statx(int nFolder, const char* pszPath, int nFlags, unsigned nMask, struct statx* pStat)
{
    // The type repeats statx's own parameters, whose order differs from fstatat's: the flags come
    // before the buffer.
    static const auto next = Next<int (*)(int, const char*, int, unsigned, struct statx*)>("statx");
    return HoldAfter(pszPath, next(nFolder, pszPath, nFlags, nMask, pStat));
}

int access(const char* pszPath, int nMode)
{
    static const auto next = Next<int (*)(const char*, int)>("access");
    // The real call is an argument, so it finishes before HoldAfter can stop the process.
    return HoldAfter(pszPath, next(pszPath, nMode));
}

}  // extern "C"
