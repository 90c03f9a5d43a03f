#pragma once
// An oriented capsule (a stadium): every point within the radius of a core segment that runs, in the frame's
// local coordinates, from (0, 0) to (length, 0).
#include "generation/Generation.h"

#include "geometry2d/primitives/Object2DOriented.h"

namespace ZQ {

class Zq2d;

class AFX_EXT_CLASS Capsule2DOriented : public Object2DOriented {
public:
    // Radius and length 0, identity frame.
    Capsule2DOriented() = default;
    // Marked as living by value (embedded in another object) when asked.
    explicit Capsule2DOriented(bool bByValue);
    // A new object with the other's frame, radius and length.
    Capsule2DOriented(const Capsule2DOriented&) = default;
    Capsule2DOriented& operator=(const Capsule2DOriented&) = default;
    ~Capsule2DOriented() override = default;

    void Construct();
    // Whether p (global, or local with bLocal) lies in the capsule, its boundary included (1e-10).
    bool IsIn(const Zq2d& p, bool bLocal) const;
    // Scales radius and length by s about the middle of the core; nothing for s within 1e-10 of 1 or not
    // positive.
    void Scale(double s);

    double m_dRadius = 0.0;
    double m_dLength = 0.0;
};

}  // namespace ZQ
