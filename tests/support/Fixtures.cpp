/*
 * Finds and reads test fixtures, and takes a snapshot of a whole folder tree as a map from
 * relative path to contents or mark. FolderEntries opens the top folder and hands its descriptor
 * to ReadEntries, which calls itself for each subfolder and fills the one map passed down. Entries
 * that cannot be examined are left out, and failures are not reported otherwise.
 */
#include "tests/support/Fixtures.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace ZQ::test {

std::string FixturePath(const std::string& relative) { return std::string(ZQ_FIXTURES_DIR) + "/" + relative; }

std::string ReadFileBytes(const std::string& path)
{
    // A stream that failed to open yields the end iterator at once, so no check is needed to get
    // an empty string.
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFixture(const std::string& relative) { return ReadFileBytes(FixturePath(relative)); }

namespace {

// The entries below an open folder, each named in the folder it lies in, so that a tree deeper than the host's
// limit of a path's length is read whole.
void ReadEntries(int nFolder, const std::string& prefix, std::map<std::string, std::string>& entries)
{
    // closedir also closes the descriptor the stream was made from, so the stream gets a
    // duplicate: nFolder is still needed below and belongs to the caller.
    DIR* pDir = ::fdopendir(::dup(nFolder));
    if (!pDir)
        return;
    // The names are gathered and the stream closed before going deeper, so that each level of the
    // recursion keeps just one descriptor open.
    std::vector<std::string> names;
    while (const dirent* pEntry = ::readdir(pDir))
        if (std::strcmp(pEntry->d_name, ".") != 0 && std::strcmp(pEntry->d_name, "..") != 0)
            names.emplace_back(pEntry->d_name);
    ::closedir(pDir);
    for (const std::string& name : names) {
        const std::string path = prefix + name;
        struct stat st {};
        if (::fstatat(nFolder, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
            continue;
        if (S_ISLNK(st.st_mode)) {
            std::string target(4096, '\0');
            const ssize_t n = ::readlinkat(nFolder, name.c_str(), target.data(), target.size());
            entries[path] = kLinkMark + target.substr(0, n < 0 ? 0 : static_cast<std::size_t>(n));
        } else if (S_ISDIR(st.st_mode)) {
            // Recorded before the folder is opened, so that one that cannot be opened still shows
            // up, without contents.
            entries[path] = kFolderMark;
            const int nSub = ::openat(nFolder, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (nSub >= 0) {
                ReadEntries(nSub, path + "/", entries);
                ::close(nSub);
            }
        } else if (!S_ISREG(st.st_mode)) {
            entries[path] = S_ISFIFO(st.st_mode)  ? "<fifo>"
                            : S_ISSOCK(st.st_mode) ? "<socket>"
                            : S_ISCHR(st.st_mode)  ? "<character device>"
                                                   : "<block device>";
        } else {
            std::string bytes;
            const int fd = ::openat(nFolder, name.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
            char buffer[65536];
            // The loop ends at the end of the file or at an error; a file that could not be opened
            // is entered with no bytes.
            for (ssize_t n; fd >= 0 && (n = ::read(fd, buffer, sizeof buffer)) > 0;)
                bytes.append(buffer, static_cast<std::size_t>(n));
            if (fd >= 0)
                ::close(fd);
            entries[path] = bytes;
        }
    }
}

}  // namespace

std::map<std::string, std::string> FolderEntries(const std::string& folder)
{
    std::map<std::string, std::string> entries;
    // Unlike the folders below it, the top folder may itself be reached through a link, as
    // O_NOFOLLOW is not given here.
    const int nFolder = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (nFolder < 0)
        return entries;
    ReadEntries(nFolder, "", entries);
    ::close(nFolder);
    return entries;
}

}  // namespace ZQ::test
