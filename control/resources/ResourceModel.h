#pragma once
// The model compiled into the control's resources: a model file of the current generation (the gasket sample)
// under the custom type "QVMODEL" and the name "QVMODEL_RESOURCE". Its bytes are written into the build folder
// from the sample's file when the build is configured (control/core/CMakeLists.txt).
#include "platform/win/WinTypes.h"

namespace ZQ::resources {

inline constexpr LPCSTR kResourceModelType = "QVMODEL";
inline constexpr LPCSTR kResourceModelName = "QVMODEL_RESOURCE";

extern const BYTE kResourceModel[];
extern const DWORD kResourceModelSize;

}  // namespace ZQ::resources
