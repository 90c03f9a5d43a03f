#pragma once
// Whether the run that made a folder of its own (a stage, a temporary machine) is still going. The folder holds a
// lock file that its run keeps locked (flock) for as long as it lives; the kernel drops the lock when the process
// ends, however it ends (SIGKILL included), so a later run that can take the lock knows the folder's run is gone.
// A process id would not tell: ids are reused. Header-only, like the rest of what the host programs share.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/win/UniqueFd.h"

namespace zqhost {

class RunLock {
public:
    // The name of the lock file in the folder.
    static constexpr const char* kFileName = ".lock";

    // Holds nothing.
    RunLock() = default;

    // Makes the lock file in a folder this run has just made, and locks it. Throws std::runtime_error saying why
    // it cannot (a later run that found the folder in the instant before its lock took it for a dead run's).
    static RunLock Hold(const std::filesystem::path& folder)
    {
        platform::UniqueFd fd(
            ::open((folder / kFileName).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
        if (!fd.IsValid() || ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0)
            throw std::runtime_error(std::strerror(errno));
        if (!IsLinkedFile(fd.Get()))
            throw std::runtime_error("another run removed it as a dead run's");
        return RunLock(std::move(fd));
    }

    // Calls fn(folder) for each folder in parent that a run named prefix and the six characters mkdtemp puts for
    // "XXXXXX", and whose run is gone; the lock is held while fn runs, so that no other run takes the folder at the
    // same time. A folder whose run is still going is left alone, and so is one without a lock file (a run killed
    // in the instant between making its folder and its lock) and one of another user (in a shared temporary
    // folder).
    template <class Fn>
    static void ForEachLeftover(const std::filesystem::path& parent, const std::string& prefix, Fn&& fn)
    {
        constexpr std::size_t kRandomChars = 6;
        std::vector<std::filesystem::path> folders;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.size() == prefix.size() + kRandomChars && name.starts_with(prefix))
                folders.push_back(it->path());
        }
        for (const std::filesystem::path& folder : folders) {
            struct stat st{};
            if (::lstat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid())
                continue;
            platform::UniqueFd fd(::open((folder / kFileName).c_str(), O_RDWR | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            if (fd.IsValid() && ::flock(fd.Get(), LOCK_EX | LOCK_NB) == 0 && IsLinkedFile(fd.Get()))
                fn(folder);
        }
    }

private:
    explicit RunLock(platform::UniqueFd fd) : m_fd(std::move(fd)) {}

    // A file still in its folder: a run that took the lock before removes the file before it lets the lock go.
    static bool IsLinkedFile(int fd)
    {
        struct stat st{};
        return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 0;
    }

    platform::UniqueFd m_fd;
};

}  // namespace zqhost
