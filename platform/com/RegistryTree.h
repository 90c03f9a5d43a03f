#pragma once
// Removing registry keys with what lies below them, as the unregistration of classes, categories and type
// libraries needs.
#include <string>

#include "platform/win/Registry.h"

namespace platform {
// Deletes a key of a root with all its sub-keys; ERROR_FILE_NOT_FOUND when it is missing.
LONG DeleteRegistryKeyTree(HKEY hRoot, const std::string& keyPath);
}  // namespace platform
