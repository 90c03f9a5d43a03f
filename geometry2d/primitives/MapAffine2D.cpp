/*
 * Treats a pair of boxes as one 1D map per axis; ranges, points and whole boxes pass through axis
 * by axis, with x and y never mixing.
 */
#include "generation/Generation.h"

#include "geometry2d/primitives/MapAffine2D.h"

#include "geometry2d/base/Zq2d.h"

namespace ZQ {

void MapAffine2D::SetRange(BYTE nWhich, const RangeR12D& box)
{
    for (int i = 0; i < 2; ++i)
        m_map[i].GetRange(nWhich).Copy(box[i]);
}

void MapAffine2D::GetRange(BYTE nWhich, RangeR12D& box) const
{
    for (int i = 0; i < 2; ++i)
        box[i].Copy(m_map[i].GetRange(nWhich));
}

void MapAffine2D::Set(const RangeR12D& source, const RangeR12D& target)
{
    SetRange(kSource, source);
    SetRange(kTarget, target);
}

void MapAffine2D::Map(const Zq2d& in, Zq2d& out) const
{
    const double x = m_map[0].Map(in.m_x);
    const double y = m_map[1].Map(in.m_y);
    out.m_x = x;
    out.m_y = y;
}

void MapAffine2D::Map(const RangeR12D& in, RangeR12D& out) const
{
    for (int i = 0; i < 2; ++i)
        m_map[i].Map(in[i], out[i]);
}

void MapAffine2D::MoveSource(const RangeR12D& box)
{
    RangeR12D image;
    // The image must be taken before Set overwrites the intervals that Map reads. Source [0, 1]
    // onto [0, 10] with box [2, 3] becomes [2, 3] onto [20, 30].
    Map(box, image);
    Set(box, image);
}

}  // namespace ZQ
