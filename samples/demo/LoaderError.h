#pragma once
// Why the control's model did not load. The control tells a host only that it read nothing (its model stays
// empty); the model library under it, loaded once in the process, keeps its loader's reason on its error stack,
// which the demo reads as a program linking that library may.
#include <string>

namespace zqdemo {

// Empties the loader's error stack, so that what is on it afterwards is the next load's.
void ClearLoaderErrors();
// The loader's last reason, without the path it begins with (pathInSystemForm); empty when the loader gave none.
std::string TakeLoaderError(const std::string& pathInSystemForm);

}  // namespace zqdemo
