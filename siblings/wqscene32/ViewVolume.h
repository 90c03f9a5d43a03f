#pragma once
// The gateway's view volume as a caller sees it: the conversion of a size in device pixels to model units on
// the near face. The stand-in's projection is orthographic with one pixel size on both axes, so a size scales
// by the gateway's pixel size; every conversion is recorded (siblings/CallRecord.h).
#include "generation/Generation.h"

#include "platform/afx/AfxDefs.h"

namespace ZQ {

class AFX_EXT_CLASS ViewVolume {
public:
    explicit ViewVolume(double dPixelSize) : m_dPixelSize(dPixelSize) {}

    // cx by cy device pixels as a width and a height in model units.
    void DPSizeToGL(int cx, int cy, double& dWidth, double& dHeight) const;

private:
    double m_dPixelSize;
};

}  // namespace ZQ
