#include "tests/support/Fixtures.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace ZQ::test {

std::string FixturePath(const std::string& relative) { return std::string(ZQ_FIXTURES_DIR) + "/" + relative; }

std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string ReadFixture(const std::string& relative) { return ReadFileBytes(FixturePath(relative)); }

std::map<std::string, std::string> FolderEntries(const std::string& folder)
{
    namespace fs = std::filesystem;
    std::map<std::string, std::string> entries;
    std::error_code ec;
    if (!fs::is_directory(folder, ec))
        return entries;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
        const std::string name = entry.path().lexically_relative(folder).string();  // a link by its own name
        const fs::file_status status = entry.symlink_status();
        entries[name] = fs::is_symlink(status)             ? kLinkMark + fs::read_symlink(entry.path()).string()
                        : fs::is_directory(status)         ? kFolderMark
                        : fs::is_fifo(status)              ? "<fifo>"
                        : fs::is_socket(status)            ? "<socket>"
                        : fs::is_character_file(status)    ? "<character device>"
                        : fs::is_block_file(status)        ? "<block device>"
                                                           : ReadFileBytes(entry.path().string());
    }
    return entries;
}

}  // namespace ZQ::test
