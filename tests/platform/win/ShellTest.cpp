/*
 * Checks the shell calls for special folders, making directories, opening documents and starting
 * programs, against real files in a temporary folder. Environment variables steer where the calls
 * look, each set for a scope and then put back. Expected paths are built in two forms from the
 * same folder: Host for what the system underneath sees and System for what the API takes and
 * returns. Small shell scripts stand in for the started programs and record their arguments in a
 * file that the tests read back.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/win/Shell.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {
class ShellTest : public ::testing::Test {
protected:
    wintest::TempFolder m_dir;
};

// Returns the path and hands the status back through hr. The buffer starts as "unchanged", so a
// call that never writes to it is noticed.
std::string FolderOf(int csidl, HRESULT& hr)
{
    char path[MAX_PATH] = "unchanged";
    hr = SHGetFolderPathA(nullptr, csidl, nullptr, SHGFP_TYPE_CURRENT, path);
    return path;
}
}  // namespace

TEST_F(ShellTest, SpecialFoldersFollowTheirOverrides)
{
    const struct {
        int csidl;
        const char* variable;
    } folders[] = {
        {CSIDL_COMMON_APPDATA, "ZQ_COMMON_APPDATA"},
        {CSIDL_APPDATA, "ZQ_APPDATA"},
        {CSIDL_PERSONAL, "ZQ_DOCUMENTS"},
        {CSIDL_PROGRAM_FILES_COMMON, "ZQ_COMMON_FILES"},
    };
    for (const auto& f : folders) {
        HRESULT hr = E_FAIL;
        {
            // The override ends in a slash, which must not appear in the answer.
            wintest::ScopedEnv env(f.variable, (m_dir.Host() + "/").c_str());
            EXPECT_EQ(FolderOf(f.csidl, hr), m_dir.System()) << f.variable;
            EXPECT_EQ(hr, S_OK);
        }
        {
            // A folder that does not exist is still answered, but with S_FALSE. Adding
            // CSIDL_FLAG_CREATE makes both missing levels and turns the status into S_OK.
            wintest::ScopedEnv env(f.variable, m_dir.Host("later/deeper").c_str());
            EXPECT_EQ(FolderOf(f.csidl, hr), m_dir.System("later\\deeper"));
            EXPECT_EQ(hr, S_FALSE);
            EXPECT_EQ(FolderOf(f.csidl | CSIDL_FLAG_CREATE, hr), m_dir.System("later\\deeper"));
            EXPECT_EQ(hr, S_OK);
            // Removed so that the next variable in the list finds the folder missing again.
            std::filesystem::remove_all(m_dir.Host("later"));
        }
        {
            wintest::ScopedEnv env(f.variable, "");
            EXPECT_EQ(FolderOf(f.csidl, hr), "");
            EXPECT_EQ(hr, E_FAIL);
        }
    }
    HRESULT hr = S_OK;
    FolderOf(0x7777, hr);
    EXPECT_EQ(hr, E_INVALIDARG);
}

TEST_F(ShellTest, UserFoldersFallBackToTheXdgLocations)
{
    // A null value unsets the variable. With both the override and XDG_DATA_HOME gone, the path is
    // built from HOME, and it is returned although .local/share was never made there.
    wintest::ScopedEnv override("ZQ_APPDATA", nullptr);
    wintest::ScopedEnv data("XDG_DATA_HOME", nullptr);
    wintest::ScopedEnv home("HOME", m_dir.Host().c_str());
    char path[MAX_PATH];
    EXPECT_TRUE(SHGetSpecialFolderPathA(nullptr, path, CSIDL_APPDATA, FALSE));
    EXPECT_EQ(std::string(path), m_dir.System(".local\\share"));
    wintest::ScopedEnv docs("ZQ_DOCUMENTS", nullptr);
    wintest::ScopedEnv xdgDocs("XDG_DOCUMENTS_DIR", m_dir.Host("Docs").c_str());
    HRESULT hr = S_OK;
    EXPECT_EQ(FolderOf(CSIDL_PERSONAL, hr), m_dir.System("Docs"));
}

TEST_F(ShellTest, CreateDirectoryExMakesParentsAndTellsWhatWasThere)
{
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, m_dir.System("a\\b\\c").c_str(), nullptr), ERROR_SUCCESS);
    EXPECT_TRUE(std::filesystem::is_directory(m_dir.Host("a/b/c")));
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, m_dir.System("a\\b").c_str(), nullptr), ERROR_ALREADY_EXISTS);
    m_dir.Write("file", "");
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, m_dir.System("file").c_str(), nullptr), ERROR_FILE_EXISTS);
    // A file in the place of a parent folder is a different error from a file in the place of the
    // target itself, which gives ERROR_FILE_EXISTS.
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, m_dir.System("file\\sub").c_str(), nullptr), ERROR_PATH_NOT_FOUND);
    EXPECT_EQ(SHCreateDirectoryExA(nullptr, "relative\\path", nullptr), ERROR_BAD_PATHNAME);
}

TEST_F(ShellTest, OpenHandsThePathToTheOpenerAsOneArgumentWithoutAShell)
{
    // The opener records its arguments, one per line; a shell parsing the path would run the command in it.
    m_dir.Write("opener.sh", "#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > \"$0.args\"\n");
    ::chmod(m_dir.Host("opener.sh").c_str(), 0755);
    wintest::ScopedEnv opener("ZQ_SHELL_OPEN", m_dir.Host("opener.sh").c_str());
    // Quotes, a semicolon, a command substitution and backticks: passed through a shell, this name
    // would be split or would run touch.
    const std::string tricky = "it's a \"doc\"; touch pwned $(touch pwned2) `x`.txt";
    const struct {
        std::string file;
        std::string argument;
    } cases[] = {
        {m_dir.System(tricky), m_dir.Host(tricky)},
        {"https://example.invalid/a?b=1&c=2", "https://example.invalid/a?b=1&c=2"},
    };
    for (const auto& c : cases) {
        // Without this the wait below would find the record of the previous case and stop at once.
        std::filesystem::remove(m_dir.Host("opener.sh.args"));
        HINSTANCE result = ShellExecuteA(nullptr, "open", c.file.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
        // ShellExecute reports success as a value above 32; smaller values are error codes.
        EXPECT_GT(reinterpret_cast<INT_PTR>(result), 32);
        // The call does not hand back a process to wait for, so the record is polled, for at most
        // 500 times 10 ms, or 5 seconds.
        for (int i = 0; i < 500 && m_dir.Read("opener.sh.args").empty(); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A system path reaches the opener in host form, while a web address is passed on
        // unchanged. One line in the record means one argument.
        EXPECT_EQ(m_dir.Read("opener.sh.args"), c.argument + "\n");
    }
    EXPECT_FALSE(std::filesystem::exists("pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));
    EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "print", "C:\\f", nullptr, nullptr, SW_SHOW)),
              SE_ERR_NOASSOC);
    wintest::ScopedEnv missing("ZQ_SHELL_OPEN", m_dir.Host("no-such-opener").c_str());
    EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, nullptr, "C:\\f", nullptr, nullptr, SW_SHOW)),
              SE_ERR_FNF);
}

TEST_F(ShellTest, StartProcessRunsInItsOwnFolderWithTheArgumentVector)
{
    std::filesystem::create_directories(m_dir.Host("sub"));
    // The script writes to a relative out.txt, so finding it in sub shows which folder the program
    // ran in.
    m_dir.Write("sub/prog.sh", "#!/bin/sh\n{ pwd; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > out.txt\n");
    ::chmod(m_dir.Host("sub/prog.sh").c_str(), 0755);
    const std::string before = std::filesystem::current_path().string();
    pid_t pid = 0;
    ASSERT_EQ(platform::StartProcess(m_dir.Host("sub/prog.sh"), {"a b", "\"q\"; x"}, m_dir.Host("sub"), &pid), 0);
    int status = 0;
    // The program is a child of this process, and waiting for its end makes sure that the output
    // is complete before it is read.
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    // canonical resolves symbolic links, because pwd may print the resolved folder when the
    // temporary path contains one.
    EXPECT_EQ(m_dir.Read("sub/out.txt"), std::filesystem::canonical(m_dir.Host("sub")).string() + "\na b\n\"q\"; x\n");
    // The folder is changed for the child only; the caller's own must stay where it was.
    EXPECT_EQ(std::filesystem::current_path().string(), before);

    // A missing folder or program is an error, not a start.
    EXPECT_NE(platform::StartProcess(m_dir.Host("sub/prog.sh"), {}, m_dir.Host("none")), 0);
    EXPECT_NE(platform::StartProcess(m_dir.Host("sub/none.sh"), {}, ""), 0);
}
