#pragma once
// A folder of a run's own (a stage, a temporary machine) and whether its run is still going. Beside the folder
// lies its lock file, the folder's name and ".lock", which the run keeps locked (flock) for as long as it lives;
// the kernel drops the lock when the process ends, however it ends (SIGKILL included), so a later run that can
// take the lock knows the folder's run is gone. A process id would not tell: ids are reused, and a run in another
// process namespace has one that means nothing here.
//
// The lock file comes first and goes last: a run makes its folder only once it holds the lock on a lock file
// still in place, and removes the folder (what it holds first) before the lock file. So no run ever finds a live
// run's folder unlocked, and whatever a run killed on the way leaves (a lock file alone, a folder partly
// removed), a later run finds by its lock file and finishes. A later run may take the lock file of a run caught
// between making it and locking it for a dead run's, and remove it: that run finds its lock file gone once it
// holds the lock, and makes another.
// Header-only, like the rest of what the host programs share.
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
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
    // What a folder's name is followed by in its lock file's.
    static constexpr const char* kLockSuffix = ".lock";
    // How many characters of its own a folder's name has after the run's prefix.
    static constexpr std::size_t kOwnChars = 6;

    // Holds nothing.
    RunLock() = default;

    // Makes a folder of the run's own in parent, named prefix and kOwnChars characters of its own, with its lock
    // held. Throws std::runtime_error saying why it cannot.
    static RunLock Make(const std::filesystem::path& parent, const std::string& prefix)
    {
        constexpr int kAttempts = 100;
        int nError = EEXIST;
        for (int nAttempt = 0; nAttempt < kAttempts && nError == EEXIST; ++nAttempt) {
            const std::filesystem::path folder = parent / (prefix + OwnChars());
            const std::filesystem::path lockFile = folder.string() + kLockSuffix;
            platform::UniqueFd fd(::open(lockFile.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
            if (!fd.IsValid()) {
                nError = errno;
                continue;
            }
            // Taken meanwhile by a later run for a dead run's lock: it removes the file, and another is made. A
            // file system that takes no locks cannot keep the folder a live run's: the file goes, and so does the
            // run.
            if (::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0) {
                if (errno == EWOULDBLOCK)
                    continue;
                nError = errno;
                ::unlink(lockFile.c_str());
                break;
            }
            if (!IsLinkedFile(fd.Get()))
                continue;
            if (::mkdir(folder.c_str(), 0700) == 0)
                return RunLock(folder, std::move(fd));
            nError = errno;
            ::unlink(lockFile.c_str());
        }
        throw std::runtime_error(std::strerror(nError));
    }

    // Calls fn(folder) for each folder in parent of a run that named it prefix and kOwnChars characters, and
    // that is gone; its lock is held while fn runs, so that no other run takes the folder at the same time. When
    // fn answers true, the folder goes and then its lock file. The folders of runs still going are left alone, and
    // so are those of another user (in a shared temporary folder).
    template <class Fn>
    static void ForEachLeftover(const std::filesystem::path& parent, const std::string& prefix, Fn&& fn)
    {
        const std::string suffix = kLockSuffix;
        std::vector<std::filesystem::path> lockFiles;
        std::error_code ec;
        for (std::filesystem::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
            const std::string name = it->path().filename().string();
            if (name.size() == prefix.size() + kOwnChars + suffix.size() && name.starts_with(prefix) &&
                name.ends_with(suffix))
                lockFiles.push_back(it->path());
        }
        for (const std::filesystem::path& lockFile : lockFiles) {
            platform::UniqueFd fd(::open(lockFile.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
            struct stat st{};
            if (!fd.IsValid() || ::fstat(fd.Get(), &st) != 0 || st.st_uid != ::geteuid() ||
                ::flock(fd.Get(), LOCK_EX | LOCK_NB) != 0 || !IsLinkedFile(fd.Get()))
                continue;
            RunLock dead(FolderOf(lockFile), std::move(fd));
            if (fn(dead.m_folder))
                dead.Remove();
        }
    }

    RunLock(RunLock&&) = default;
    RunLock& operator=(RunLock&& other) = default;

    // The folder; empty when the lock holds none.
    const std::filesystem::path& GetFolder() const { return m_folder; }

    // Removes the folder (what it holds first, a folder's content before the folder), then the lock file, and
    // lets the lock go. A run killed on the way leaves the rest to the next run that looks.
    void Remove()
    {
        if (m_folder.empty())
            return;
        RemoveTree(m_folder);
        ::unlink((m_folder.string() + kLockSuffix).c_str());
        m_folder.clear();
        m_fd = platform::UniqueFd();
    }

private:
    RunLock(std::filesystem::path folder, platform::UniqueFd fd) : m_folder(std::move(folder)), m_fd(std::move(fd)) {}

    // A file still in its folder: a run that took the lock before removes the file before it lets the lock go.
    static bool IsLinkedFile(int fd)
    {
        struct stat st{};
        return ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink > 0;
    }

    static std::filesystem::path FolderOf(const std::filesystem::path& lockFile)
    {
        const std::string path = lockFile.string();
        return path.substr(0, path.size() - std::strlen(kLockSuffix));
    }

    // Letters and digits, as mkdtemp draws them.
    static std::string OwnChars()
    {
        static constexpr char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
        unsigned char random[kOwnChars] = {};
        if (::getrandom(random, sizeof random, 0) != static_cast<ssize_t>(sizeof random))
            throw std::runtime_error(std::strerror(errno));
        std::string chars;
        for (const unsigned char c : random)
            chars += kChars[c % (sizeof kChars - 1)];
        return chars;
    }

    // What the folder holds, then the folder; links are removed, never followed.
    static void RemoveTree(const std::filesystem::path& folder)
    {
        const int nFolder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (nFolder >= 0) {
            std::vector<std::pair<std::string, bool>> entries;  // names, and whether each is a folder
            const int nList = ::dup(nFolder);
            DIR* pDir = nList >= 0 ? ::fdopendir(nList) : nullptr;
            if (!pDir && nList >= 0)
                ::close(nList);
            if (pDir) {
                while (const dirent* pEntry = ::readdir(pDir)) {
                    const std::string name = pEntry->d_name;
                    struct stat st{};
                    if (name != "." && name != ".." && ::fstatat(nFolder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
                        entries.emplace_back(name, S_ISDIR(st.st_mode));
                }
                ::closedir(pDir);
            }
            for (const auto& [name, bFolder] : entries) {
                if (bFolder)
                    RemoveTree(folder / name);
                else
                    ::unlinkat(nFolder, name.c_str(), 0);
            }
            ::close(nFolder);
        }
        ::rmdir(folder.c_str());
    }

    std::filesystem::path m_folder;
    platform::UniqueFd m_fd;
};

}  // namespace zqhost
