#pragma once
// The surroundings of a converter test: a fresh folder that stands for the machine (common data, temporary
// files, locks, registry), and the built program run in it as a user runs it.
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/platform/win/WinTestSupport.h"

namespace convtest {

struct RunResult {
    int nExit = -1;
    std::string strOut;
    std::string strErr;
};

class Machine {
public:
    Machine() : m_root(std::filesystem::canonical(m_folder.Host()).string())
    {
        std::filesystem::create_directories(m_root + "/work");
    }

    // The folder the program runs in.
    std::string Work(const std::string& name = "") const { return m_root + "/work" + (name.empty() ? "" : "/" + name); }
    // The same place in the system's form, as the program names it.
    static std::string System(const std::string& host)
    {
        std::string path = "C:" + host;
        for (char& c : path)
            c = c == '/' ? '\\' : c;
        return path;
    }
    // The log in the machine's common data folder, and where it goes when that one cannot be written: the
    // user's own data folder.
    std::string LogPath() const { return m_root + "/common/Solvix/wqconv.log.txt"; }
    std::string Log() const { return Read(LogPath()); }
    std::string UserLogPath() const { return m_root + "/appdata/Solvix/wqconv.log.txt"; }
    std::string Root() const { return m_root; }
    static std::string Fixture(const std::string& name) { return Read(std::string(ZQ_FIXTURES_DIR) + "/" + name); }

    static std::string Read(const std::string& path)
    {
        std::ifstream in(path, std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static void Write(const std::string& path, const std::string& bytes)
    {
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    // The names of the files below the folder, relative to it, sorted.
    static std::vector<std::string> Files(const std::string& folder)
    {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                names.push_back(std::filesystem::relative(entry.path(), folder).string());
        std::sort(names.begin(), names.end());
        return names;
    }

    // Runs the program in the work folder with the arguments (each passed as it is, no shell expansion).
    RunResult Run(const std::vector<std::string>& args) const
    {
        const std::string out = m_root + "/stdout.txt";
        const std::string err = m_root + "/stderr.txt";
        std::string command = "cd " + Quote(Work()) + " && " + Quote(ZQ_WQCONV);
        for (const std::string& arg : args)
            command += " " + Quote(arg);
        command += " >" + Quote(out) + " 2>" + Quote(err);
        const int status = std::system(command.c_str());
        RunResult result;
        result.nExit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        result.strOut = Read(out);
        result.strErr = Read(err);
        return result;
    }

private:
    static std::string Quote(const std::string& text)
    {
        std::string quoted = "'";
        for (char c : text)
            quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
        return quoted + "'";
    }

    wintest::TempFolder m_folder;
    std::string m_root;
    wintest::ScopedEnv m_locks{"ZQ_LOCK_DIR", m_folder.Host("locks").c_str()};
    wintest::ScopedEnv m_registry{"ZQ_REGISTRY_ROOT", m_folder.Host("registry").c_str()};
    wintest::ScopedEnv m_common{"ZQ_COMMON_APPDATA", m_folder.Host("common").c_str()};
    wintest::ScopedEnv m_appData{"ZQ_APPDATA", m_folder.Host("appdata").c_str()};
    wintest::ScopedEnv m_temp{"ZQ_TEMP", m_folder.Host().c_str()};
};

}  // namespace convtest
