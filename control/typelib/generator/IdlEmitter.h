#pragma once
// Writes C++ for a checked IDL file: the declarations header (interfaces as abstract structs with their IID
// constants, enumerations, records, CLSID and LIBID constants) and, for a file holding a library, its
// enumerations in a header of their own and the table that describes the library (TypeLibInfo.h).
#include <string>

#include "control/typelib/generator/IdlModel.h"

namespace typelib::idl {

// The name of the header generated from an IDL file: "SolvixLib.idl" gives "SolvixLib.h".
std::string HeaderName(const std::string& sIdlPath);
// The name of the table generated from an IDL file: "SolvixLib.idl" gives "SolvixLibTable.h".
std::string TableName(const std::string& sIdlPath);
// The name of the enumerations header of a file holding a library: "SolvixLib.idl" gives "SolvixLibEnums.h".
std::string EnumsName(const std::string& sIdlPath);

// sIncludeDir is the folder of the generated headers as code includes them ("control/typelib").
std::string EmitHeader(const IdlFile& file, const std::string& sIncludeDir);
// Requires file.library.
std::string EmitTable(const IdlFile& file, const std::string& sIncludeDir);
// The enumerations alone, so that code that needs a few of the library's numbers does not read all of it.
// Requires file.library.
std::string EmitEnums(const IdlFile& file);

}  // namespace typelib::idl
