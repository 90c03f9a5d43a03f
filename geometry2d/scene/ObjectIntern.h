#pragma once
// The internal interface identifier: how one of the library's objects recognises another behind an interface
// pointer. An object that answers it hands out itself (its implementing object), and, unless its class says
// otherwise, without adding a reference; an object that does not answer it is not one of the library's.
#include "generation/Generation.h"

#include "platform/com/Guid.h"

namespace ZQ {

inline constexpr IID IID_ObjectIntern = platform::MakeGUID("6A7F5542-C2BD-480D-97B1-B90F2129774F");

}  // namespace ZQ
