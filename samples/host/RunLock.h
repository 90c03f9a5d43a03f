#pragma once
// A folder of a run's own (a stage, a temporary machine) and whether its run is still going. Beside the folder
// lies its lock file, the folder's name and ".lock", which the run owns by the platform's rule for files a live
// process owns (platform/win/OwnedFile.h): made and locked (flock) before anyone can take it for a dead run's,
// kept locked for as long as the run lives. A later run that can take the lock knows the folder's run is gone.
//
// The lock file comes first and goes last: a run makes its folder only once it owns its lock file, and removes the
// folder (what it holds first) before the lock file. So no run ever finds a live run's folder unlocked, and
// whatever a run killed on the way leaves (a lock file alone, a folder partly removed), a later run finds by its
// lock file and finishes. On a file system that takes no locks a run goes on with its lock file unlocked: the
// names are the run's own (random), so nobody else wants them, and nobody can prove them a dead run's either: a
// killed run's folder and lock file there stay until removed by hand.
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

#include "platform/win/OwnedFile.h"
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
            platform::UniqueFd fd;
            bool bLocked = false;
            nError = platform::MakeOwnedFile(AT_FDCWD, lockFile, O_RDWR, 0600, fd, bLocked);
            if (nError != 0)
                continue;
            if (::mkdir(folder.c_str(), 0700) == 0)
                return RunLock(folder, std::move(fd));
            nError = errno;
            platform::RemoveOwnedName(AT_FDCWD, lockFile, fd.Get());
        }
        throw std::runtime_error(std::strerror(nError));
    }

    // Calls fn(folder) for each folder in parent of a run that named it prefix and kOwnChars characters, and
    // that is gone; its lock is held while fn runs, so that no other run takes the folder at the same time. When
    // fn answers true, the folder goes and then its lock file. The folders of runs still going are left alone, and
    // so are those no run can prove gone (a lock file that cannot be opened, or locked where the file system takes
    // no locks) and those of another user (in a shared temporary folder).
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
            platform::UniqueFd fd;
            struct stat st{};
            if (platform::TakeOverLeftover(AT_FDCWD, lockFile, fd) != platform::Leftover::kTaken ||
                ::fstat(fd.Get(), &st) != 0 || st.st_uid != ::geteuid())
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
        platform::RemoveOwnedName(AT_FDCWD, m_folder.string() + kLockSuffix, m_fd.Get());
        m_folder.clear();
        m_fd = platform::UniqueFd();
    }

    // Letters and digits, as mkdtemp draws them: a name of the run's own.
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

private:
    RunLock(std::filesystem::path folder, platform::UniqueFd fd) : m_folder(std::move(folder)), m_fd(std::move(fd)) {}

    static std::filesystem::path FolderOf(const std::filesystem::path& lockFile)
    {
        const std::string path = lockFile.string();
        return path.substr(0, path.size() - std::strlen(kLockSuffix));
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
