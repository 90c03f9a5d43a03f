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
}  // namespace platform
