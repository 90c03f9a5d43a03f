#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/win/DebugOutput.h"
#include "platform/win/FileApi.h"
#include "platform/win/HostPath.h"
#include "platform/win/Mutex.h"
#include "platform/win/Registry.h"
#include "platform/win/Shell.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {
std::string SearchPathWith(const std::string& folder)
{
    const char* path = std::getenv("PATH");
    return folder + ":" + (path ? path : "");
}

// The folders of the user and of the session that the platform's variables stand in for, each pointed into a
// temporary folder, and an "xdg-open" on the path that would leave a mark in the home.
class EnvironmentTest : public ::testing::Test {
protected:
    EnvironmentTest()
    {
        EmptySessionFolders();
        std::filesystem::create_directories(m_dir.Host("bin"));
        m_dir.Write("bin/xdg-open", "#!/bin/sh\necho \"$@\" > \"$HOME/opened\"\n");
        ::chmod(m_dir.Host("bin/xdg-open").c_str(), 0755);
    }

    void EmptySessionFolders() const
    {
        for (const char* name : kSessionFolders) {
            std::filesystem::remove_all(m_dir.Host(name));
            std::filesystem::create_directories(m_dir.Host(name));
        }
    }

    // What the session folders hold now, by path.
    std::vector<std::string> SessionFiles() const
    {
        std::vector<std::string> files;
        for (const char* name : kSessionFolders)
            for (const auto& entry : std::filesystem::recursive_directory_iterator(m_dir.Host(name)))
                files.push_back(entry.path().string());
        return files;
    }

    static constexpr const char* kSessionFolders[] = {"home", "config", "data", "shared", "documents", "runtime",
                                                      "tmpdir"};
    wintest::TempFolder m_dir;
    wintest::ScopedEnv m_home{"HOME", m_dir.Host("home").c_str()};
    wintest::ScopedEnv m_config{"XDG_CONFIG_HOME", m_dir.Host("config").c_str()};
    wintest::ScopedEnv m_data{"XDG_DATA_HOME", m_dir.Host("data").c_str()};
    wintest::ScopedEnv m_shared{"XDG_DATA_DIRS", m_dir.Host("shared").c_str()};
    wintest::ScopedEnv m_documents{"XDG_DOCUMENTS_DIR", m_dir.Host("documents").c_str()};
    wintest::ScopedEnv m_runtime{"XDG_RUNTIME_DIR", m_dir.Host("runtime").c_str()};
    wintest::ScopedEnv m_tmpdir{"TMPDIR", m_dir.Host("tmpdir").c_str()};
    wintest::ScopedEnv m_path{"PATH", SearchPathWith(m_dir.Host("bin")).c_str()};
};

HRESULT CreateFolder(int csidl)
{
    char path[MAX_PATH] = {};
    return SHGetFolderPathA(nullptr, csidl | CSIDL_FLAG_CREATE, nullptr, SHGFP_TYPE_CURRENT, path);
}
}  // namespace

// Each variable of the environment page set but empty: what the platform does with it, and that nothing lands in
// the home or the session folder that the variable was set to keep out of reach.
TEST_F(EnvironmentTest, AnEmptyVariableNamesNoFolder)
{
    const struct {
        const char* variable;
        std::function<void()> check;
    } cases[] = {
        {"ZQ_REGISTRY_ROOT",
         [] {
             // No registry: it reads as empty and takes no change, as a read-only one.
             EXPECT_EQ(platform::RegistryFolder(), "");
             HKEY hKey = nullptr;
             EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Software\\Test", &hKey), ERROR_CANTWRITE);
             EXPECT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software", 0, KEY_READ, &hKey), ERROR_FILE_NOT_FOUND);
         }},
        {"ZQ_LOCK_DIR",
         [] {
             // No lock folder: no named mutex, as when the folder cannot be written.
             EXPECT_EQ(platform::LockFolder(), "");
             SetLastError(ERROR_SUCCESS);
             EXPECT_EQ(CreateMutexA(nullptr, FALSE, "zq-environment-test"), nullptr);
             EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
             // An unnamed mutex needs no folder.
             HANDLE hMutex = CreateMutexA(nullptr, FALSE, nullptr);
             EXPECT_NE(hMutex, nullptr);
             CloseHandle(hMutex);
         }},
        {"ZQ_TEMP",
         [] {
             // The system's own temporary folder, never TMPDIR.
             char path[MAX_PATH] = {};
             ASSERT_NE(GetTempPathA(sizeof path, path), 0u);
             EXPECT_EQ(std::string(path), platform::FromHostPath("/tmp") + "\\");
         }},
        {"ZQ_COMMON_APPDATA", [] { EXPECT_EQ(CreateFolder(CSIDL_COMMON_APPDATA), E_FAIL); }},
        {"ZQ_APPDATA", [] { EXPECT_EQ(CreateFolder(CSIDL_APPDATA), E_FAIL); }},
        {"ZQ_DOCUMENTS", [] { EXPECT_EQ(CreateFolder(CSIDL_PERSONAL), E_FAIL); }},
        {"ZQ_COMMON_FILES", [] { EXPECT_EQ(CreateFolder(CSIDL_PROGRAM_FILES_COMMON), E_FAIL); }},
        {"ZQ_SHELL_OPEN",
         [] {
             // No opener: nothing is started, xdg-open least of all.
             EXPECT_EQ(reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", "C:\\f", nullptr, nullptr, SW_SHOW)),
                       SE_ERR_NOASSOC);
         }},
        {"ZQ_DEBUG_OUTPUT",
         [] {
             // A switch, not a folder: set, even empty, it shows the output.
             ::testing::internal::CaptureStderr();
             OutputDebugString("shown\n");
             EXPECT_EQ(::testing::internal::GetCapturedStderr(), "shown\n");
         }},
        {"ZQ_DRIVE_D",
         [] {
             // Every drive has a folder: an empty variable leaves the drive's default.
             EXPECT_EQ(platform::ToHostPath("D:\\models\\a.mzq"), "/mnt/d/models/a.mzq");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.variable);
        const wintest::ScopedEnv empty(c.variable, "");
        c.check();
        EXPECT_EQ(SessionFiles(), std::vector<std::string>{});
        EmptySessionFolders();
    }
}
