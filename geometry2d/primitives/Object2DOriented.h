#pragma once
// A reference-counted 2D object placed by a frame: its geometry is given in the frame's local coordinates.
#include "generation/Generation.h"

#include "geometry2d/primitives/Frame2D.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class AFX_EXT_CLASS Object2DOriented : public RefObj {
public:
    // The identity frame.
    Object2DOriented() = default;
    // A new object (count 0, not by value) in the other's frame.
    Object2DOriented(const Object2DOriented&) = default;
    Object2DOriented& operator=(const Object2DOriented&) = default;
    ~Object2DOriented() override = default;

    Frame2D m_frame;
};

}  // namespace ZQ
