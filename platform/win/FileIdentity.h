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

// What a path of the system's form leads to, following links, when that is neither a file nor a folder ("a fifo",
// "a socket", "a character device", "a block device"); null otherwise, and when nothing can be reached there.
// Such an entry is no file to read or replace: a fifo would wait for a writer.
const char* GetSpecialFileKind(const std::string& systemPath);

// A file opened to be read, asked what it is through its descriptor: what is looked at is what is read, whatever
// takes the name's place after the open. The open waits for nothing (a fifo without a writer, a device) and never
// makes a terminal the process's own.
class OpenedFile {
public:
    // A path of the system's form, links followed.
    explicit OpenedFile(const std::string& systemPath);
    ~OpenedFile();
    OpenedFile(const OpenedFile&) = delete;
    OpenedFile& operator=(const OpenedFile&) = delete;

    // 0 when the file is open, else the errno of the open (ENXIO for a socket, which cannot be opened).
    int GetError() const { return m_nError; }
    bool IsFolder() const;
    // As GetSpecialFileKind, of what was opened (or, for a socket, of what the path led to).
    const char* GetSpecialKind() const;
    std::optional<FileIdentity> GetIdentity() const;
    // A path of the system's form that opens the opened file itself, not what its name leads to now; valid while
    // this object lives.
    std::string GetReadPath() const;

private:
    int m_fd = -1;
    int m_nError = 0;
    unsigned m_nMode = 0;  // the file's type bits, as the descriptor (or, for a socket, the path) tells them
};
}  // namespace platform
