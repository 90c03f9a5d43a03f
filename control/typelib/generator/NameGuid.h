#pragma once
// Identifiers derived from names (RFC 4122 version 5: SHA-1 of a namespace identifier and a name), for the types
// of a library that were given none: the same library and name always give the same identifier.
#include <string_view>

#include "platform/com/Guid.h"

namespace typelib::idl {

GUID NameGuid(const GUID& ns, std::string_view sName);

}  // namespace typelib::idl
