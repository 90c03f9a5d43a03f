#include "tests/control/core/ControlTestEnvironment.h"

#include "tests/control/core/TempMachine.h"

namespace controltest {
namespace {
// Built while the program loads, before any test runs.
TempMachine machine;
}  // namespace

const std::string& MachineFolder() { return machine.folder.Host(); }

std::string SystemPath(const std::string& name) { return machine.folder.System(name); }

std::string RegistryText() { return machine.folder.Read("registry/registry.txt"); }
}  // namespace controltest
