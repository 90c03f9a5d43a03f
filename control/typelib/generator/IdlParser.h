#pragma once
// Reads the IDL dialect of the type library (see SolvixLib.idl for its shape) and checks what it declares:
// names, identifiers, types and the rules of COM interfaces. The first fault ends the reading with an IdlError
// that names the file and line.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "control/typelib/generator/IdlModel.h"

namespace typelib::idl {

// The text of the file at a path, or nothing when it cannot be read.
using SourceLoader = std::function<std::optional<std::string>(const std::string& sPath)>;

// Reads the file at sPath and, first, the files it imports (their paths taken relative to its folder).
IdlFile ReadIdl(const std::string& sPath, const SourceLoader& load);

// The C++ spelling of a built-in type name ("long" is "LONG"), or null for a name the IDL declares.
const char* BuiltinSpelling(std::string_view sName);

}  // namespace typelib::idl
