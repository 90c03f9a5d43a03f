#pragma once
// The contact record of a label rectangle: which of its corners touches its anchor ray, and where.
#include "generation/Generation.h"

#include "geometry2d/base/Zq2d.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

class AFX_EXT_CLASS RectContact {
public:
    static constexpr BYTE kCornerUnset = 5;
    // A contact this close to its corner is the corner.
    static constexpr double kAtCorner = 1e-7;

    RectContact() = default;
    void Reset() { *this = RectContact(); }
    void Copy(const RectContact& other) { *this = other; }

    // The distance is not computed, or the contact lies at the corner.
    bool IsCorner() const;
    // A corner, a distance computed, and (unless bAnyPoint) a contact point set.
    bool IsValid(bool bAnyPoint) const;

    BYTE m_nCorner = kCornerUnset;
    double m_dDist = -1.0;
    Zq2d m_point{zUndefined, zUndefined};
};

}  // namespace ZQ
