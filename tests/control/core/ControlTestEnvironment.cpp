#include "tests/control/core/ControlTestEnvironment.h"

#include "tests/platform/win/WinTestSupport.h"

namespace controltest {
namespace {
// Built while the program loads, before any test runs.
struct Machine {
    wintest::TempFolder folder;
    wintest::ScopedEnv registry{"ZQ_REGISTRY_ROOT", folder.Host("registry").c_str()};
    wintest::ScopedEnv common{"ZQ_COMMON_APPDATA", folder.Host("common").c_str()};
    wintest::ScopedEnv appData{"ZQ_APPDATA", folder.Host("appdata").c_str()};
    wintest::ScopedEnv temp{"ZQ_TEMP", folder.Host().c_str()};
    wintest::ScopedEnv locks{"ZQ_LOCK_DIR", folder.Host("locks").c_str()};
};
Machine machine;
}  // namespace

const std::string& MachineFolder() { return machine.folder.Host(); }

std::string SystemPath(const std::string& name) { return machine.folder.System(name); }

std::string RegistryText() { return machine.folder.Read("registry/registry.txt"); }
}  // namespace controltest
