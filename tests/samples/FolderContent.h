#pragma once
// What a folder holds, to show that a program left it as it found it: every entry below it by its relative path,
// a file with its bytes, a folder marked as one, a link marked with where it points.
#include <filesystem>
#include <map>
#include <string>

#include "tests/support/Fixtures.h"

namespace samplestest {

constexpr const char* kFolderMark = "<folder>";
constexpr const char* kLinkMark = "<link to> ";

// Empty for a missing folder.
inline std::map<std::string, std::string> FolderContent(const std::string& folder)
{
    std::map<std::string, std::string> content;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec))
        return content;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();  // a link by its own name
        content[name] = entry.is_symlink()   ? kLinkMark + std::filesystem::read_symlink(entry.path()).string()
                        : entry.is_directory() ? kFolderMark
                                               : ZQ::test::ReadFileBytes(entry.path().string());
    }
    return content;
}

}  // namespace samplestest
