#pragma once
// The surroundings of a shared-utilities test: a fresh folder that stands for the machine (common data,
// temporary files, registry, lock files), local time in UTC and a fixed wall clock.
#include <time.h>

#include <string>
#include <vector>

#include "platform/afx/CTime.h"
#include "tests/platform/win/WinTestSupport.h"

namespace sharedtest {
// 12:34:56 on 7 March 2024, UTC.
constexpr std::time_t kFixedTime = 1709814896;
constexpr const char* kFixedStamp = "12:34:56 07.03.24  ";

class Machine {
public:
    Machine()
    {
        ::tzset();
        platform::SetWallClockForTest(kFixedTime);
    }
    ~Machine()
    {
        platform::ClearWallClockForTest();
    }
    Machine(const Machine&) = delete;
    Machine& operator=(const Machine&) = delete;

    const wintest::TempFolder& Folder() const { return m_folder; }

private:
    wintest::TempFolder m_folder;
    wintest::ScopedEnv m_tz{"TZ", "UTC"};
    wintest::ScopedEnv m_locks{"ZQ_LOCK_DIR", m_folder.Host("locks").c_str()};
    wintest::ScopedEnv m_registry{"ZQ_REGISTRY_ROOT", m_folder.Host("registry").c_str()};
    wintest::ScopedEnv m_common{"ZQ_COMMON_APPDATA", m_folder.Host("common").c_str()};
    wintest::ScopedEnv m_appData{"ZQ_APPDATA", m_folder.Host("appdata").c_str()};
    wintest::ScopedEnv m_temp{"ZQ_TEMP", m_folder.Host().c_str()};
};

// The lines of a text split at CR LF; a last line without CR LF is kept.
inline std::vector<std::string> CrLfLines(const std::string& text)
{
    std::vector<std::string> lines;
    size_t start = 0;
    for (size_t end = text.find("\r\n"); end != std::string::npos; end = text.find("\r\n", start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 2;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}
}  // namespace sharedtest
