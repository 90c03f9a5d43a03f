#pragma once
// The ITypeLib (and its ITypeInfo objects) built from a library's content, and from its image. A library and
// its type descriptions share one reference count: a type description that a caller holds keeps its library.
// Every descriptor is built once with the library, so reading a type's description allocates nothing but the
// BSTRs the caller receives.
#include <span>

#include "platform/com/ITypeLib.h"
#include "platform/com/TypeLibImage.h"

namespace platform {

// E_INVALIDARG for a null pptlib; E_OUTOFMEMORY when memory runs out.
HRESULT CreateTypeLibFromData(TypeLibData library, ITypeLib** pptlib);
// The image's library; TYPE_E_INVDATAREAD or TYPE_E_UNSUPFORMAT (ReadTypeLibImage) for bytes that are not one.
HRESULT CreateTypeLibFromImage(std::span<const BYTE> image, ITypeLib** pptlib);

}  // namespace platform
