#pragma once
// A program of the suite run as a user runs it, from a shell, with what it printed.
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace samplestest {

struct ProgramRun {
    int nExitCode = -1;
    std::string strOutput;  // standard output and error together
};

// The arguments are given to the shell as they are (quote paths); the output goes through a file at logPath.
// Environment assignments ("NAME=value", quoted as arguments are), when given, hold for the program only.
inline ProgramRun RunProgram(const std::string& program, const std::string& arguments, const std::string& logPath,
                             const std::string& environment = {})
{
    const std::string command =
        (environment.empty() ? "" : "env " + environment + " ") + "'" + program + "' " + arguments + " > '" +
        logPath + "' 2>&1";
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

}  // namespace samplestest
