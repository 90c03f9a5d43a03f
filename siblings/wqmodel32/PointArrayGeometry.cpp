/*
 * Stores points and their colours in two parallel arrays, where index i means the same point in
 * both. Adding and resizing therefore change both together and then stamp the geometry. Reading a
 * colour reports a bad index by its result, while the reference accessors throw.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/PointArrayGeometry.h"

#include "platform/afx/CException.h"
#include "siblings/wqorb32/Box.h"

namespace ZQ {

namespace {
// The colour of a point given none (Color's own default is grey).
const Color kBlack(0.0f, 0.0f, 0.0f);
}  // namespace

IMPLEMENT_DYNAMIC(PointArrayGeometry, Geometry)

bool PointArrayGeometry::GetDims(Box& box) const
{
    for (const SMat& p : m_points)
        box.Include(p);
    // Without points the box stays as it came and the result is false.
    return !m_points.empty();
}

SMat& PointArrayGeometry::GetPointRef(int i)
{
    if (i < 0 || i >= GetPointCount())
        AfxThrowInvalidArgException();
    return m_points[static_cast<size_t>(i)];
}

const SMat& PointArrayGeometry::GetPointRef(int i) const
{
    // The cast only shares the index check; nothing is written.
    return const_cast<PointArrayGeometry*>(this)->GetPointRef(i);
}

void PointArrayGeometry::AddPoint(const SMat& p, const Color* pColor)
{
    // Growing may move the storage, so references from GetPointRef or GetPointColorRef don't
    // outlive this call.
    m_points.push_back(p);
    m_colors.push_back(pColor ? *pColor : kBlack);
    SetModifiedNow();
}

void PointArrayGeometry::SetPointCount(int n, bool bClear, bool bExact)
{
    if (bClear) {
        m_points.clear();
        m_colors.clear();
    }
    // A negative n counts as 0. With three points, n = 5 keeps them and adds two, n = 2 drops the
    // last.
    const size_t count = n > 0 ? static_cast<size_t>(n) : 0;
    m_points.resize(count);
    m_colors.resize(count, kBlack);
    if (bExact) {
        m_points.shrink_to_fit();
        m_colors.shrink_to_fit();
    }
    SetModifiedNow();
}

bool PointArrayGeometry::GetPointColor(int i, Color& color) const
{
    if (i < 0 || i >= GetPointCount())
        return false;
    color = m_colors[static_cast<size_t>(i)];
    return true;
}

void PointArrayGeometry::SetPointColor(int i, const Color& color)
{
    GetPointColorRef(i) = color;
}

Color& PointArrayGeometry::GetPointColorRef(int i)
{
    if (i < 0 || i >= GetPointCount())
        AfxThrowInvalidArgException();
    return m_colors[static_cast<size_t>(i)];
}

}  // namespace ZQ
