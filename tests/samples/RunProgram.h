#pragma once
// A program of the suite run as a user runs it, from a shell, with what it printed; or started and left going, for
// a test that holds it at a known call (tests/support/HoldCalls.h).
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/ExecVectors.h"

namespace samplestest {

struct ProgramRun {
    int nExitCode = -1;
    std::string strOutput;  // standard output and error together
};

// Far above what any run here takes, also under the sanitizers: only a run that hangs reaches it.
constexpr int kRunBoundSeconds = 300;

// The arguments are given to the shell as they are (quote paths); the output goes through a file at logPath.
// Environment assignments ("NAME=value", quoted as arguments are), when given, hold for the program only. A run
// that outlives its bound is killed and ends with the exit code of "timeout".
inline ProgramRun RunProgram(const std::string& program, const std::string& arguments, const std::string& logPath,
                             const std::string& environment = {})
{
    const std::string command = "timeout -s KILL " + std::to_string(kRunBoundSeconds) + " " +
                                (environment.empty() ? "" : "env " + environment + " ") + "'" + program + "' " +
                                arguments + " > '" + logPath + "' 2>&1";
    const int nStatus = std::system(command.c_str());
    ProgramRun run;
    run.nExitCode = WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
    std::ifstream log(logPath);
    std::stringstream text;
    text << log.rdbuf();
    run.strOutput = text.str();
    return run;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// Starts the program with the arguments (each passed as it is) and the variables ("NAME=value") before the
// environment's own, its output going to the file at logPath, and leaves it going.
inline pid_t StartProgram(const std::string& program, const std::vector<std::string>& args,
                          const std::vector<std::string>& variables, const std::string& logPath)
{
    const ZQ::test::ExecVectors exec(program, args, variables);
    const pid_t pid = ::fork();
    if (pid == 0) {
        const int fd = ::open(logPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        if (fd >= 0 && ::dup2(fd, STDOUT_FILENO) >= 0 && ::dup2(fd, STDERR_FILENO) >= 0)
            ::execve(exec.Argv()[0], exec.Argv(), exec.Envp());
        ::_exit(127);
    }
    return pid;
}

}  // namespace samplestest
