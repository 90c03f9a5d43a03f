#pragma once
// An axis-wise affine map between two axis-aligned boxes: one 1D map per axis, [0] x and [1] y, each from its
// source interval onto its target interval.
#include "generation/Generation.h"

#include "geometry2d/base/RangeR12D.h"
#include "siblings/wqcore32/MapAffine.h"

namespace ZQ {

class Zq2d;

class AFX_EXT_CLASS MapAffine2D {
public:
    // Interval numbers of SetRange and GetRange.
    static constexpr BYTE kSource = MapAffine::kSource;
    static constexpr BYTE kTarget = MapAffine::kTarget;

    // The identity on [0, 1] x [0, 1].
    MapAffine2D() = default;
    MapAffine2D(const RangeR12D& source, const RangeR12D& target) { Set(source, target); }

    // Interval nWhich (kSource or kTarget) of each axis's map from that axis of the box, or into it.
    void SetRange(BYTE nWhich, const RangeR12D& box);
    void GetRange(BYTE nWhich, RangeR12D& box) const;
    void Set(const RangeR12D& source, const RangeR12D& target);

    // The infinity flag of out is left alone.
    void Map(const Zq2d& in, Zq2d& out) const;
    void Map(const RangeR12D& in, RangeR12D& out) const;
    // The source becomes the box and the target its image, so every point maps as before.
    void MoveSource(const RangeR12D& box);

    MapAffine m_map[2];
};

}  // namespace ZQ
