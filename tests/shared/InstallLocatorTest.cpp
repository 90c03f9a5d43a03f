/*
 * Checks how InstallLocator finds the product's registry key, installation folder and module file,
 * and what it traces when a step fails. The fixture sets up a Machine and points the locator's
 * trace log at a file in that machine's folder. Tests then shape the registry or the module
 * handles, call the locator, and compare both its answer and the decoded trace codes. Expected
 * paths derive from the running test program, which stands in as the control's module.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <climits>
#include <filesystem>

#include "platform/afx/CDynLinkLibrary.h"
#include "platform/win/HostPath.h"
#include "shared/InstallLocator.h"
#include "tests/shared/SharedTestSupport.h"

using namespace ZQ;

namespace {
constexpr const char* kKeyPath = "SOFTWARE\\Norvane\\ZqControl\\6.1";
// Must not be null: GetOwnImage below treats null as "use the base class's answer", so a missing
// image needs a handle that belongs to no loaded module.
const HMODULE kGoneModule = reinterpret_cast<HMODULE>(0x10);

// The control's locator, with its module handles under the test's control.
class TestLocator : public InstallLocator {
public:
    explicit TestLocator(WORD major = kControlVersionMajor, WORD minor = kControlVersionMinor)
        : InstallLocator(kControlProductName, major, minor, kControlModuleFileName, kControlParentKind)
    {
    }
    HINSTANCE m_hInstance = AfxGetInstanceHandle();
    HMODULE m_hOwnImage = nullptr;  // null: the image of the locator's code

protected:
    HINSTANCE GetModuleInstance() const override { return m_hInstance; }
    HMODULE GetOwnImage() const override { return m_hOwnImage ? m_hOwnImage : InstallLocator::GetOwnImage(); }
};

// The locator answers with Windows-style paths, so the host path of the running program is
// converted before it is compared. readlink adds no terminator and returns -1 on failure; the
// count is therefore passed explicitly, and a failure gives an empty host path.
std::string Program()
{
    char host[PATH_MAX] = {};
    ssize_t n = ::readlink("/proc/self/exe", host, sizeof host - 1);
    return platform::FromHostPath(std::string(host, n > 0 ? static_cast<size_t>(n) : 0));
}

// Keeps the trailing backslash: "C:\t\prog" gives "C:\t\". Without a backslash, npos + 1 wraps to
// 0 and the result is empty.
std::string ProgramFolder()
{
    std::string program = Program();
    return program.substr(0, program.rfind('\\') + 1);
}

class InstallLocatorTest : public ::testing::Test {
protected:
    // TracePath() needs m_machine, which is already constructed when this body runs.
    InstallLocatorTest() { m_locator.GetTraceLog().SetPath(TracePath()); }

    CString TracePath() const { return m_machine.Folder().System("trace.log").c_str(); }
    // The trace lines written so far, decoded, without their suffix.
    std::vector<std::string> Traces() const
    {
        std::vector<std::string> texts;
        LogFile reader;
        // A log that cannot be opened counts as no traces, which is how tests see that nothing was
        // traced.
        if (!reader.OpenForReading(TracePath()))
            return texts;
        CString line;
        while (reader.ReadLine(line)) {
            // Skips the stamp and the one-character "#" mark that precedes encoded text.
            std::string text = LogFile::DecodeText(line.Mid(LogFile::kStampLength + 1)).GetString();
            // Cuts the five characters that an empty name and two zero tags leave, so "57 key  0
            // 0" becomes "57 key". A locator whose log had a name or other tags would need a
            // different cut.
            texts.push_back(text.substr(0, text.size() - std::string("  0 0").size()));
        }
        return texts;
    }
    // Returns void because ASSERT_EQ needs it; a failed assertion leaves this helper but not the
    // calling test.
    static void SetValue(const char* name, const std::string& text)
    {
        HKEY key = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, kKeyPath, &key), ERROR_SUCCESS);
        // The size counts the terminating NUL, as REG_SZ data should.
        RegSetValueExA(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                       static_cast<DWORD>(text.size() + 1));
        RegCloseKey(key);
    }
    // The two markers let a test tell a missing key from a missing value. A value longer than the
    // buffer also reads as "<no value>".
    static std::string QueryValue(const char* name)
    {
        HKEY key = nullptr;
        if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, kKeyPath, 0, KEY_READ, &key) != ERROR_SUCCESS)
            return "<no key>";
        char value[300] = {};
        DWORD size = sizeof value;
        LSTATUS status = RegQueryValueExA(key, name, nullptr, nullptr, reinterpret_cast<BYTE*>(value), &size);
        RegCloseKey(key);
        return status == ERROR_SUCCESS ? value : "<no value>";
    }

    // Declared before m_locator, so it is built first and destroyed last.
    sharedtest::Machine m_machine;
    TestLocator m_locator;
};
}  // namespace

TEST_F(InstallLocatorTest, ProductKeyAndVersion)
{
    EXPECT_STREQ(m_locator.GetProductKeyPath(InstallLocator::kControlProductName), kKeyPath);
    EXPECT_STREQ(m_locator.GetModuleBaseName(), "ZqControl");
    EXPECT_STREQ(m_locator.GetExePath(), Program().c_str());
    EXPECT_STREQ(m_locator.GetModulePath(), Program().c_str());
    EXPECT_TRUE(Traces().empty());

    // Version 0.0 drops the version from the key path but keeps the backslash before it, and
    // traces 62.
    TestLocator unversioned(0, 0);
    unversioned.GetTraceLog().SetPath(TracePath());
    EXPECT_STREQ(unversioned.GetProductKeyPath("X"), "SOFTWARE\\Norvane\\X\\");
    EXPECT_EQ(Traces(), (std::vector<std::string>{"62"}));
}

TEST_F(InstallLocatorTest, InstallFolderFromTheRegistryOrTheModule)
{
    // A stored drive root is passed over for the module's folder without a trace, whereas a
    // missing key gives the same answer but traces 57 and 54.
    const struct {
        const char* installDir;  // null: no product key
        std::string answer;
        std::vector<std::string> traces;
    } cases[] = {
        {"D:\\Apps\\Zq", "D:\\Apps\\Zq", {}},
        {"C:\\", ProgramFolder(), {}},
        {nullptr, ProgramFolder(), {"57 " + std::string(kKeyPath), "54"}},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(m_machine.Folder().Host("trace.log"));
        // Clears the previous case's value; otherwise the last case would still find a key. The
        // locator is reused, so it has to read the registry on each call.
        std::filesystem::remove_all(m_machine.Folder().Host("registry"));
        if (c.installDir)
            SetValue(InstallLocator::kInstallDirValue, c.installDir);
        EXPECT_STREQ(m_locator.GetInstallDir(), c.answer.c_str()) << (c.installDir ? c.installDir : "no key");
        EXPECT_EQ(Traces(), c.traces);
    }
}

TEST_F(InstallLocatorTest, UnreadableInstallFolderIsTraced)
{
    SetValue(InstallLocator::kModelEditorValue, "C:\\editor.exe");  // the key without "InstallDir"
    EXPECT_STREQ(m_locator.GetInstallDir(), ProgramFolder().c_str());
    HKEY key = nullptr;
    RegCreateKeyA(HKEY_LOCAL_MACHINE, kKeyPath, &key);
    // A value of the wrong type is treated like a missing one: code 55 again, and the module's
    // folder as the answer.
    DWORD number = 7;
    RegSetValueExA(key, InstallLocator::kInstallDirValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&number),
                   sizeof number);
    RegCloseKey(key);
    EXPECT_STREQ(m_locator.GetInstallDir(), ProgramFolder().c_str());
    EXPECT_EQ(Traces(), (std::vector<std::string>{"55", "55"}));
}

TEST_F(InstallLocatorTest, RegisteringTheExePathCreatesTheKey)
{
    EXPECT_TRUE(m_locator.RegisterExePath());
    EXPECT_EQ(QueryValue(InstallLocator::kExePathValue), Program());
    EXPECT_TRUE(Traces().empty());
}

TEST_F(InstallLocatorTest, RegisteringFailsWithoutAWritableKeyOrAModule)
{
    platform::SetRegistryRootReadOnly(HKEY_LOCAL_MACHINE, true);
    EXPECT_FALSE(m_locator.RegisterExePath());
    platform::SetRegistryRootReadOnly(HKEY_LOCAL_MACHINE, false);
    // Creates the key while the root is writable, so the next attempt fails on an existing key
    // (277) rather than on creating one (276).
    SetValue(InstallLocator::kModelEditorValue, "x");
    platform::SetRegistryRootReadOnly(HKEY_LOCAL_MACHINE, true);
    EXPECT_FALSE(m_locator.RegisterExePath());
    HKEY readable = m_locator.OpenProductKey(true);
    EXPECT_NE(readable, nullptr);
    RegCloseKey(readable);
    platform::SetRegistryRootReadOnly(HKEY_LOCAL_MACHINE, false);

    // The root is writable again, leaving the null module as the cause of codes 367 and 251.
    m_locator.m_hInstance = nullptr;
    EXPECT_FALSE(m_locator.RegisterExePath());
    EXPECT_EQ(Traces(), (std::vector<std::string>{"276 " + std::string(kKeyPath), "36", "277 " + std::string(kKeyPath),
                                                  "36", "367", "251"}));
    EXPECT_EQ(QueryValue(InstallLocator::kExePathValue), "<no value>");
}

TEST_F(InstallLocatorTest, ModuleFileIsTheFirstCandidateThatExists)
{
    EXPECT_STREQ(m_locator.FindModuleFile(), Program().c_str());
    EXPECT_TRUE(Traces().empty());

    // Every module file gone: the installation's "Bin" folder is answered untested.
    SetValue(InstallLocator::kInstallDirValue, "D:\\Inst");
    TestLocator gone;
    gone.GetTraceLog().SetPath(TracePath());
    gone.m_hOwnImage = kGoneModule;
    gone.m_hInstance = kGoneModule;
    EXPECT_STREQ(gone.FindModuleFile(), "D:\\Inst\\Bin\\ZqControl.ocx");
    const auto traces = Traces();
    // Stops here on a wrong count, because the lines below index the vector.
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_EQ(traces[0].rfind("392  ", 0), 0u) << traces[0];
    EXPECT_EQ(traces[1].rfind("393  ", 0), 0u) << traces[1];
    EXPECT_EQ(traces[2].rfind("394  ", 0), 0u) << traces[2];
}

TEST_F(InstallLocatorTest, RemovingTheTraceLogDeletesItsFile)
{
    // The fixture's locator logs to trace.log, so a fresh one is needed to reach the default path.
    TestLocator locator;  // the trace log at its default place
    locator.GetTraceLog().WriteText("1");
    const std::string file = m_machine.Folder().Host("common/Norvane/6.1/Norvane.log");
    ASSERT_TRUE(std::filesystem::exists(file));
    locator.RemoveTraceLog();
    EXPECT_FALSE(std::filesystem::exists(file));
    locator.RemoveTraceLog();  // nothing left to delete: no error
}
