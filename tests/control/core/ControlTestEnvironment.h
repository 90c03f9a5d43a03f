#pragma once
// The surroundings of the control's tests: one fresh folder for the process that stands for the machine
// (registry, common and user data, temporary files, lock files), set up as the program loads.
#include <string>

namespace controltest {
// The host folder, and a path in it in the system's form.
const std::string& MachineFolder();
std::string SystemPath(const std::string& name);
// The whole registry file as text ("" while there is none).
std::string RegistryText();
}  // namespace controltest
