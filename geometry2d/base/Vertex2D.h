#pragma once
// A sample of a line: the point and the unit normal on its right-hand side (MLine::GetVertex, MLine::Sample).
// Allocated and freed as arrays.
#include "generation/Generation.h"

#include "platform/afx/CObject.h"

namespace ZQ {

class AFX_EXT_CLASS Vertex2D : public CObject {
public:
    Vertex2D() = default;
    Vertex2D(const Vertex2D&) = default;
    Vertex2D& operator=(const Vertex2D&) = default;
    ~Vertex2D() override = default;

    double x = 0.0;
    double y = 0.0;
    double nx = 0.0;
    double ny = 0.0;
};

}  // namespace ZQ
