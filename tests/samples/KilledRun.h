#pragma once
// What a run killed by SIGKILL leaves in its output folder: a staged run in a child process, held at a known step
// (as it begins its commit, or before a rename of its commit: tests/support/HoldCalls.h) and killed there, so that
// the leftovers are those of a real run, whatever the staged folder writes.
#include <unistd.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "samples/host/StagedFolder.h"
#include "tests/support/HoldCalls.h"

namespace samplestest {

// Files by name, with their bytes.
using NamedFiles = std::vector<std::pair<std::string, std::string>>;

// The run stages the files into the folder as the program would and commits them, killed after nRenames renames of
// its commit (0: once the files are staged and its commit's journal is written, before any rename). True when it
// was held there and died of the SIGKILL.
inline bool KillStagedRun(const std::string& folder, const std::string& program, const NamedFiles& files, int nRenames)
{
    // The commit's renames, then the removal of its journal.
    const std::string steps = "rename|unlink#" + std::to_string(nRenames + 1);
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            std::vector<std::string> names;
            for (const auto& [name, bytes] : files)
                names.push_back(name);
            zqhost::StagedFolder staged(folder, names, program);
            for (const auto& [name, bytes] : files)
                std::ofstream(staged.Stage(name), std::ios::binary) << bytes;
            zqhold_Arm(steps.c_str(), 0);
            staged.Commit();
        } catch (...) {
        }
        ::_exit(1);
    }
    if (!zqhold::WaitUntilHeld(pid))
        return false;
    zqhold::KillHeld(pid);
    return true;
}

}  // namespace samplestest
