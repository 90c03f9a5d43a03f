#pragma once
// A library's description (TypeLibInfo.h) as the content of a type library (platform/com/TypeLibImage.h), from
// which its image is written and its ITypeLib built: interfaces' methods as functions, a dispinterface's
// methods as dispatch functions and its properties as dispatch variables, enumerators as constants, record
// fields as variables at their offsets, a co-class's interfaces and an interface's base as implemented types.
// Only declared members are described: an interface the library marks partial lists the members it declares.
#include <vector>

#include "control/typelib/TypeLibInfo.h"
#include "platform/com/TypeLibImage.h"

namespace typelib {

// The member ids of enumerators and record fields: the first, and one more for each position after it.
inline constexpr MEMBERID kFirstVariableId = 0x40000000;

// Throws TypeLibraryError (TypeLibrary.h) for a description that names a type it does not hold.
platform::TypeLibData ToTypeLibData(const LibraryInfo& library);

// SOLVIXLib's image, written once on first use: the bytes the control carries as its TYPELIB resource.
const std::vector<BYTE>& SolvixLibImage();

}  // namespace typelib
