#pragma once
// The list in which the intersection contexts collect intersection records.
#include "generation/Generation.h"

#include "geometry2d/strips/LinesSingleIntersInfo.h"
#include "geometry2d/base/QVPtrListBase.h"

namespace ZQ {

using LinesIntersInfoList = QVPtrListBase<LinesSingleIntersInfo>;

extern template class QVPtrListBase<LinesSingleIntersInfo>;

}  // namespace ZQ
