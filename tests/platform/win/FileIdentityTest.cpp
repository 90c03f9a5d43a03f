#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "platform/win/FileIdentity.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {
class FileIdentityTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::filesystem::create_directories(m_dir.Host("in/sub"));
        m_dir.Write("in/a.mzq", "a");
        m_dir.Write("in/b.mzq", "b");
        std::filesystem::create_directory_symlink("in", m_dir.Host("lnk"));
        std::filesystem::create_symlink("a.mzq", m_dir.Host("in/alias.mzq"));
        std::filesystem::create_hard_link(m_dir.Host("in/a.mzq"), m_dir.Host("hard.mzq"));
        std::filesystem::create_symlink("gone.mzq", m_dir.Host("dangling.mzq"));
    }

    wintest::TempFolder m_dir;
};
}  // namespace

TEST_F(FileIdentityTest, EverySpellingOfOneFileHasItsIdentity)
{
    const auto a = platform::GetFileIdentity(m_dir.System("in\\a.mzq"));
    ASSERT_TRUE(a);
    const char* spellings[] = {
        "lnk\\a.mzq",          // a linked folder
        "in\\sub\\..\\a.mzq",  // a parent step, left as it is
        "in/./a.mzq",          // the host's separator and a "." step
        "in\\alias.mzq",       // a linked file
        "hard.mzq",            // a second name of the same file
    };
    for (const char* spelling : spellings)
        EXPECT_EQ(platform::GetFileIdentity(m_dir.System(spelling)), a) << spelling;
    EXPECT_EQ(platform::GetFileIdentity(m_dir.System("lnk\\")), platform::GetFileIdentity(m_dir.System("in")));
}

TEST_F(FileIdentityTest, OtherFilesAndNothingAreTold)
{
    const auto a = platform::GetFileIdentity(m_dir.System("in\\a.mzq"));
    EXPECT_NE(platform::GetFileIdentity(m_dir.System("in\\b.mzq")), a);
    EXPECT_NE(platform::GetFileIdentity(m_dir.System("in")), a);
    // Names that differ in case are other files, or none.
    m_dir.Write("in/A.mzq", "A");
    EXPECT_NE(platform::GetFileIdentity(m_dir.System("in\\A.mzq")), a);
    EXPECT_FALSE(platform::GetFileIdentity(m_dir.System("IN\\a.mzq")));
    EXPECT_FALSE(platform::GetFileIdentity(m_dir.System("in\\missing.mzq")));
    EXPECT_FALSE(platform::GetFileIdentity(m_dir.System("dangling.mzq")));
    EXPECT_FALSE(platform::GetFileIdentity(""));
}

// An opened file is asked what it is through its descriptor, and its read path leads to what was opened even once
// another file, or a fifo, has taken its name.
TEST_F(FileIdentityTest, AnOpenedFileIsWhatWasOpened)
{
    ASSERT_EQ(::mkfifo(m_dir.Host("in/p").c_str(), 0644), 0);
    const platform::OpenedFile file(m_dir.System("in\\a.mzq"));
    EXPECT_EQ(file.GetError(), 0);
    EXPECT_FALSE(file.IsFolder());
    EXPECT_EQ(file.GetSpecialKind(), nullptr);
    EXPECT_EQ(file.GetIdentity(), platform::GetFileIdentity(m_dir.System("in\\a.mzq")));
    ASSERT_EQ(std::rename(m_dir.Host("in/p").c_str(), m_dir.Host("in/a.mzq").c_str()), 0);
    std::ifstream in(platform::ToHostPath(file.GetReadPath()), std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "a");

    // A fifo opened without a writer is told at once, and so is what cannot be opened.
    const platform::OpenedFile fifo(m_dir.System("in\\a.mzq"));
    EXPECT_EQ(fifo.GetError(), 0);
    EXPECT_STREQ(fifo.GetSpecialKind(), "a fifo");
    EXPECT_TRUE(platform::OpenedFile(m_dir.System("in")).IsFolder());
    EXPECT_EQ(platform::OpenedFile(m_dir.System("in\\missing.mzq")).GetError(), ENOENT);
    EXPECT_EQ(platform::OpenedFile(m_dir.System("dangling.mzq")).GetError(), ENOENT);
    EXPECT_EQ(platform::OpenedFile(m_dir.System("in\\b.mzq\\x")).GetError(), ENOTDIR);
    EXPECT_EQ(platform::OpenedFile("").GetReadPath(), "");
}

namespace {
// The flags of the process's descriptors that lead to the host path, by descriptor.
std::map<int, unsigned> DescriptorsTo(const std::string& hostPath)
{
    std::map<int, unsigned> flags;
    for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
        std::error_code ec;
        if (std::filesystem::read_symlink(entry.path(), ec) != hostPath || ec)
            continue;
        const int fd = std::stoi(entry.path().filename().string());
        std::ifstream info("/proc/self/fdinfo/" + std::to_string(fd));
        for (std::string field; info >> field;)
            if (field == "flags:")
                info >> std::oct >> flags[fd];
    }
    return flags;
}
}  // namespace

// What is no regular file is looked at without being opened for reading: a device is never opened (an open can act
// on it), and a fifo lets no writer through, as a reader would.
TEST_F(FileIdentityTest, OnlyARegularFileIsOpenedForReading)
{
    ASSERT_EQ(::mkfifo(m_dir.Host("in/p").c_str(), 0644), 0);
    {
        const platform::OpenedFile fifo(m_dir.System("in\\p"));
        EXPECT_STREQ(fifo.GetSpecialKind(), "a fifo");
        // A writer that does not wait finds no reader at the fifo.
        errno = 0;
        const int nWriter = ::open(m_dir.Host("in/p").c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        EXPECT_EQ(nWriter, -1);
        EXPECT_EQ(errno, ENXIO);
        if (nWriter >= 0)
            ::close(nWriter);
    }
    if (!std::filesystem::exists("/dev/zero") || !std::filesystem::exists("/proc/self/fdinfo"))
        GTEST_SKIP() << "the test looks at /dev/zero through /proc/self/fdinfo, which this system lacks";
    const std::map<int, unsigned> before = DescriptorsTo("/dev/zero");
    const platform::OpenedFile device("C:\\dev\\zero");
    EXPECT_STREQ(device.GetSpecialKind(), "a character device");
    std::map<int, unsigned> opened = DescriptorsTo("/dev/zero");
    for (const auto& [fd, nFlags] : before)
        opened.erase(fd);
    ASSERT_FALSE(opened.empty());
    for (const auto& [fd, nFlags] : opened)
        EXPECT_NE(nFlags & O_PATH, 0u) << "descriptor " << fd << " has the flags " << std::oct << nFlags;
}
