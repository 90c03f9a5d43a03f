#pragma once
// The previous generation of the library declared some of its classes and free functions outside its
// namespace (the path utilities, the file filter, the file finder and the text-file exception); its callers
// still spell them unqualified. These markers open the current namespace around them in the current build
// and leave them global in the legacy one.
#include "generation/Generation.h"

#if ZQ_LEGACY
#define ZQ_UI_GLOBAL_BEGIN
#define ZQ_UI_GLOBAL_END
#else
#define ZQ_UI_GLOBAL_BEGIN namespace ZQ {
#define ZQ_UI_GLOBAL_END }
#endif
