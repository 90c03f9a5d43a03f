#pragma once
// Whether two paths name one file is the file system's answer, not their spelling's: a link, a parent step, a
// letter case or a second mount can spell one file in many ways, and a file system that tells case apart holds
// two files whose names differ only in case.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>

namespace platform {
// The device and the file number of a file or folder, after links.
struct FileIdentity {
    std::uint64_t nDevice = 0;
    std::uint64_t nFile = 0;
    auto operator<=>(const FileIdentity&) const = default;
};

// The identity of what a path of the system's form names, following links; none when nothing can be reached
// there (a missing file, a dangling link, a folder that may not be searched).
std::optional<FileIdentity> GetFileIdentity(const std::string& systemPath);

// What a file's type bits (st_mode, as the host gives them) make it when that is neither a file nor a folder ("a
// fifo", "a socket", "a character device", "a block device"); null otherwise. Such an entry is no file to read or
// replace: a fifo would wait for a writer.
const char* GetSpecialKindOfMode(unsigned nMode);

// A file to be read, looked at before it is opened: its name is followed to what it leads to and asked what that
// is without opening it for reading (a device can act on an open, a fifo would let a waiting writer through), and
// only a regular file is then opened for reading, through the very entry that was looked at, so that what is
// read is what was looked at, whatever takes the name's place meanwhile.
class OpenedFile {
public:
    // A path of the system's form, links followed.
    explicit OpenedFile(const std::string& systemPath);
    // bHostPath: the path is the host's (a name holding a backslash is one name), else of the system's form.
    OpenedFile(const std::string& path, bool bHostPath);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    // 0 when the name leads to something (and, for a regular file, it is open for reading), else the errno of the
    // step that failed.
    int GetError() const { return m_nError; }
    // The regular file cannot be opened for reading as the file looked at: that goes through /proc/self/fd, and
    // there is no /proc (a bare chroot). GetError is ENOENT then.
    bool IsWithoutProc() const { return m_bWithoutProc; }
    bool IsFolder() const;
    // As GetSpecialKindOfMode, of what was looked at.
    const char* GetSpecialKind() const;
    std::optional<FileIdentity> GetIdentity() const;
    // The descriptor a regular file is read from; -1 for anything else.
    int GetReadDescriptor() const { return m_fd; }
    // The size of the regular file, as it was looked at.
    std::uint64_t GetSize() const { return m_nSize; }
    // A path of the system's form that opens the opened file itself, not what its name leads to now; valid while
    // this object lives. Empty unless a regular file is open.
    std::string GetReadPath() const;

private:
    int m_fdPath = -1;  // the entry looked at, not open for reading
    int m_fd = -1;      // the regular file, open for reading
    int m_nError = 0;
    bool m_bWithoutProc = false;
    unsigned m_nMode = 0;  // the file's type bits, as the descriptor tells them
    std::uint64_t m_nSize = 0;
};

// Why a model file cannot be read where there is no /proc (OpenedFile::IsWithoutProc), for every kind of file.
constexpr const char* kCannotOpenWithoutProc =
    "the file cannot be opened: the file that was looked at is read through /proc/self/fd, and /proc is not mounted";
}  // namespace platform
