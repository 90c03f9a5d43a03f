#include "platform/win/OwnedFile.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

namespace platform {
namespace {
// Whether the name in the folder leads to the file itself (not through a link).
bool NameLeadsTo(int nFolder, const std::string& name, const struct stat& file)
{
    struct stat named {};
    return ::fstatat(nFolder, name.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && named.st_dev == file.st_dev &&
           named.st_ino == file.st_ino;
}
}  // namespace

int MakeOwnedFile(int nFolder, const std::string& name, int nAccess, mode_t mode, UniqueFd& fd, bool& bLocked)
{
    UniqueFd made(::openat(nFolder, name.c_str(), nAccess | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode));
    if (!made.IsValid())
        return errno;
    // Between making the file and locking it, another process may take it for a dead owner's and remove it: the
    // file is then no longer linked, or held by that process's lock.
    bLocked = ::flock(made.Get(), LOCK_EX | LOCK_NB) == 0;
    if (!bLocked && errno != ENOLCK)
        return errno == EWOULDBLOCK ? EEXIST : errno;
    struct stat file {};
    if (::fstat(made.Get(), &file) != 0)
        return errno;
    if (file.st_nlink == 0)
        return EEXIST;
    fd = std::move(made);
    return 0;
}

Leftover TakeOverLeftover(int nFolder, const std::string& name, UniqueFd& fd)
{
    UniqueFd left(::openat(nFolder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!left.IsValid() && errno == EACCES)  // a save's file takes its target's mode, which may let it be written only
        left.Reset(::openat(nFolder, name.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!left.IsValid())
        return errno == ENOENT ? Leftover::kNone : Leftover::kKept;
    struct stat file {};
    if (::fstat(left.Get(), &file) != 0 || !S_ISREG(file.st_mode) || ::flock(left.Get(), LOCK_EX | LOCK_NB) != 0)
        return Leftover::kKept;
    // Held by this lock, the file is no live owner's; its owner may have removed it just before the lock let go.
    if (!NameLeadsTo(nFolder, name, file))
        return Leftover::kNone;
    fd = std::move(left);
    return Leftover::kTaken;
}

void RemoveOwnedName(int nFolder, const std::string& name, int fd)
{
    struct stat file {};
    if (fd >= 0 && ::fstat(fd, &file) == 0 && NameLeadsTo(nFolder, name, file))
        ::unlinkat(nFolder, name.c_str(), 0);
}

}  // namespace platform
