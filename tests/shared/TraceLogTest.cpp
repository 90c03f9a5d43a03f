/*
 * Checks the trace log by writing real files and reading them back decoded, along with the system
 * texts that go into its lines. The last error and the reported system version are state outside
 * the log, so each test sets them before the call that reads them. VersionScope puts the version
 * back afterwards, so the order of the tests does not matter for it.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "platform/win/SystemInfo.h"
#include "platform/win/WinError.h"
#include "shared/SystemTexts.h"
#include "shared/TraceLog.h"
#include "tests/shared/SharedTestSupport.h"

using namespace ZQ;

namespace {
// The decoded texts of the encoded lines of a log.
std::vector<std::string> DecodedLines(const CString& path)
{
    std::vector<std::string> texts;
    LogFile reader;
    // A log that can't be opened gives no lines, which then fails the caller's comparison.
    if (!reader.OpenForReading(path))
        return texts;
    CString line;
    while (reader.ReadLine(line)) {
        EXPECT_TRUE(LogFile::IsEncodedLine(line)) << line.GetString();
        // Skips the stamp and the one character after it; what follows is the encoded text.
        texts.emplace_back(LogFile::DecodeText(line.Mid(LogFile::kStampLength + 1)).GetString());
    }
    return texts;
}

// Reads the old version in the initialiser list, before the constructor's body replaces it, and
// restores it on every way out of the scope.
class VersionScope {
public:
    explicit VersionScope(const platform::SystemVersion& version) : m_saved(platform::GetSystemVersion())
    {
        platform::SetSystemVersion(version);
    }
    ~VersionScope() { platform::SetSystemVersion(m_saved); }

private:
    platform::SystemVersion m_saved;
};
}  // namespace

TEST(TraceLog, FirstErrorReportIsFollowedByTheSystemLineOnce)
{
    sharedtest::Machine machine;
    VersionScope version({6, 1, 0, VER_NT_WORKSTATION});
    TraceLog log;
    const CString path = machine.Folder().System("trace.log").c_str();
    log.SetPath(path);
    log.SetName("ZqControl");
    // LogError takes its error text from the last error, so this must come directly before the
    // call.
    SetLastError(ERROR_ACCESS_DENIED);
    EXPECT_FALSE(log.LogError("241"));
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(log.LogError(nullptr, true));
    log.WriteText("62");
    // The system line follows the first report only. Its two blanks are the one that ends "EOS=8 "
    // and the one before the name. In the 149 line they enclose an empty error text, as the last
    // error was cleared; WriteText adds no error text and so has a single blank.
    EXPECT_EQ(DecodedLines(path), (std::vector<std::string>{
                                      "241 " + std::string(std::strerror(EACCES)) + " ZqControl 0 0",
                                      "383 EOS=8  ZqControl 0 0",
                                      "149  ZqControl 0 0",
                                      "62 ZqControl 0 0",
                                  }));
}

TEST(TraceLog, SystemDescriptionFollowsTheVersionTable)
{
    // The third number can matter: {6, 1, 0} gives 8 and {6, 1, 1} gives 9. The blank after the
    // number stays even when no "Server" follows.
    const struct {
        platform::SystemVersion version;
        const char* description;
    } cases[] = {
        {{5, 0, 4, VER_NT_WORKSTATION}, "EOS=0 "},
        {{5, 1, 2, VER_NT_WORKSTATION}, "EOS=3 "},
        {{6, 0, 0, VER_NT_SERVER}, "EOS=5 Server"},
        {{6, 1, 0, VER_NT_WORKSTATION}, "EOS=8 "},
        {{6, 1, 1, VER_NT_WORKSTATION}, "EOS=9 "},
        {{6, 2, 0, VER_NT_WORKSTATION}, "EOS=10 "},
        {{6, 3, 0, VER_NT_SERVER}, "EOS=11 Server"},
        {{10, 0, 0, VER_NT_WORKSTATION}, "EOS=11 "},
    };
    for (const auto& c : cases) {
        VersionScope version(c.version);
        EXPECT_STREQ(qvGetOSDescription(), c.description) << c.version.wMajor << "." << c.version.wMinor;
    }
}

TEST(TraceLog, LastErrorTextAndModuleName)
{
    SetLastError(ERROR_FILE_NOT_FOUND);
    EXPECT_STREQ(qvGetLastErrorText(), std::strerror(ENOENT));
    // Asking for the text must leave the last error in place for the caller.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    SetLastError(ERROR_SUCCESS);
    // Success gives an empty text, not the system's wording for it.
    EXPECT_STREQ(qvGetLastErrorText(), "");
    EXPECT_STREQ(TraceLog::GetModuleBaseName(), "zqshared_tests");
    // The command "true" exits with 0 whatever it is given, so the call succeeds for a missing
    // file and opens nothing.
    wintest::ScopedEnv opener("ZQ_SHELL_OPEN", "true");
    EXPECT_TRUE(qvShellOpen("C:\\no\\such\\file.txt"));
}
