#pragma once
// What a run killed by SIGKILL leaves in its output folder: a staged run in a child process, stopped at a known step
// (once its files are staged, or after some renames of its commit) and killed there, so that the leftovers are
// those of a real run, whatever the staged folder writes.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "samples/host/StagedFolder.h"

namespace samplestest {

// Files by name, with their bytes.
using NamedFiles = std::vector<std::pair<std::string, std::string>>;

// The run stages the files into the folder as the program would and commits them, killed after nRenames renames of
// its commit (0: once the files are staged, before the commit). True when it died of the SIGKILL.
inline bool KillStagedRun(const std::string& folder, const std::string& program, const NamedFiles& files, int nRenames)
{
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            std::vector<std::string> names;
            for (const auto& [name, bytes] : files)
                names.push_back(name);
            zqhost::StagedFolder staged(folder, names, program);
            for (const auto& [name, bytes] : files)
                std::ofstream(staged.Stage(name), std::ios::binary) << bytes;
            int nDone = 0;
            staged.SetRenameHook([&] {
                if (++nDone == nRenames)
                    ::raise(SIGKILL);
            });
            if (nRenames == 0)
                ::raise(SIGKILL);
            staged.Commit();
        } catch (...) {
        }
        ::_exit(1);
    }
    int nStatus = 0;
    return pid > 0 && ::waitpid(pid, &nStatus, 0) == pid && WIFSIGNALED(nStatus) && WTERMSIG(nStatus) == SIGKILL;
}

}  // namespace samplestest
