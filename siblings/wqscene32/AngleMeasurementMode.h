#pragma once
// The angle measurement of a view: the last angle it measured (radians), which other commands reuse. Beyond
// 2π means none was measured yet.
#include "generation/Generation.h"

#include "platform/win/WinTypes.h"

namespace ZQ {

class AFX_EXT_CLASS AngleMeasurementMode {
public:
    static double m_dLastMeasuredAngle;
};

}  // namespace ZQ
