#pragma once
// The surroundings of a converter test: a fresh folder that stands for the machine (common data, temporary
// files, locks, registry), the built program run in it as a user runs it (or started and left going, for a test
// that signals it), and the bytes of the sample models' files.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "samples/models/SampleModel.h"
#include "tests/platform/win/WinTestSupport.h"
#include "tests/support/ExecVectors.h"
#include "tests/support/Fixtures.h"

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

    // Starts the program in the work folder and leaves it running, for a test that signals it; the extra
    // variables ("NAME=value") are set for the program alone. Its output goes where Run's goes.
    pid_t Start(const std::vector<std::string>& args, const std::vector<std::string>& variables = {}) const
    {
        const ZQ::test::ExecVectors exec(ZQ_WQCONV, args, variables);
        const std::string work = Work(), out = m_root + "/stdout.txt", err = m_root + "/stderr.txt";
        const pid_t pid = ::fork();
        if (pid == 0) {
            const int nOut = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            const int nErr = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (::chdir(work.c_str()) == 0 && nOut >= 0 && nErr >= 0 && ::dup2(nOut, 1) >= 0 && ::dup2(nErr, 2) >= 0)
                ::execve(exec.Argv()[0], exec.Argv(), exec.Envp());
            ::_exit(127);
        }
        return pid;
    }
    // Waits, within a bound, until the started program stops (true) or ends; a program that does neither in time
    // is killed.
    static bool WaitUntilStopped(pid_t pid) { return Wait(pid, WUNTRACED).second; }
    // Waits, within a bound, until the started program ends; its wait status, or -1 when it had to be killed.
    static int WaitForEnd(pid_t pid) { return Wait(pid, 0).first; }

    // Runs the program (the converter, or a copy of it) in the work folder, or a folder below it, with the
    // arguments (each passed as it is, no shell expansion); a run that outlives its bound is killed and ends with
    // the exit code of "timeout".
    RunResult Run(const std::vector<std::string>& args, const std::string& folder = "",
                  const std::string& program = ZQ_WQCONV) const
    {
        const std::string out = m_root + "/stdout.txt";
        const std::string err = m_root + "/stderr.txt";
        std::string command = "cd " + Quote(Work(folder)) + " && timeout -s KILL " +
                              std::to_string(kRunBoundSeconds) + " " + Quote(program);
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
    // Far above what any run here takes, also under the sanitizers: only a run that hangs reaches it.
    static constexpr int kRunBoundSeconds = 300;
    static constexpr int kPollMicroseconds = 10'000;

    // The wait status and whether the program stopped; a program still going after the bound is killed.
    static std::pair<int, bool> Wait(pid_t pid, int nOptions)
    {
        for (long nWaited = 0; nWaited < kRunBoundSeconds * 1'000'000L; nWaited += kPollMicroseconds) {
            int status = 0;
            const pid_t nDone = ::waitpid(pid, &status, WNOHANG | nOptions);
            if (nDone == pid)
                return {status, WIFSTOPPED(status)};
            if (nDone < 0)
                return {-1, false};
            ::usleep(kPollMicroseconds);
        }
        ::kill(pid, SIGKILL);
        ::waitpid(pid, nullptr, 0);
        return {-1, false};
    }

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

enum class Model { kGasket, kSample };

// The bytes of a model's file of either generation, as the converter writes them.
class References {
public:
    explicit References(const Machine& m) : m_folder(m.Root() + "/references")
    {
        std::filesystem::create_directories(m_folder);
        for (const Model model : {Model::kGasket, Model::kSample}) {
            for (const bool bLegacy : {false, true}) {
                const std::string path = m_folder + "/" + Name(model) + (bLegacy ? ".vkm" : ".mzq");
                const samplemodel::Description d =
                    model == Model::kGasket ? samplemodel::GasketModel() : samplemodel::SampleModel();
                EXPECT_TRUE(bLegacy ? samplemodel::WriteLegacy(d, Machine::System(path))
                                    : samplemodel::WriteCurrent(d, Machine::System(path)));
                m_bytes[{model, bLegacy}] = Machine::Read(path);
            }
        }
    }
    const std::string& Bytes(Model model, bool bLegacy) const { return m_bytes.at({model, bLegacy}); }
    // Makes the model's file of the generation its name says.
    void Write(const std::string& path, Model model) const
    {
        Machine::Write(path, Bytes(model, path.ends_with(".vkm")));
    }

private:
    static const char* Name(Model model) { return model == Model::kGasket ? "gasket" : "sample"; }
    std::string m_folder;
    std::map<std::pair<Model, bool>, std::string> m_bytes;
};

// A folder's entries (ZQ::test::FolderEntries, or its files alone) are those expected, each with its bytes or
// kind: one failure names each entry missing, holding other bytes, or there unexpected.
inline void ExpectEntries(const std::map<std::string, std::string>& after,
                          const std::map<std::string, std::string>& expected)
{
    for (const auto& [name, bytes] : expected) {
        const auto found = after.find(name);
        if (found == after.end())
            ADD_FAILURE() << name << " is missing";
        else
            EXPECT_TRUE(found->second == bytes) << name << " does not hold what it should";
    }
    for (const auto& [name, bytes] : after)
        EXPECT_TRUE(expected.count(name)) << name << " was written";
}

}  // namespace convtest
