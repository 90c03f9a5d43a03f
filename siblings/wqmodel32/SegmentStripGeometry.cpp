/*
 * Keeps polylines as runs of point indexes in one flat list and cuts that list back into runs for
 * reading. AddPolyline stores the points in the base class and their indexes here. XStripArray
 * scans the list once, when constructed, so later edits of the list don't reach it, while its
 * point and colour accessors go to the live geometry, which must outlive it.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/SegmentStripGeometry.h"

#include "platform/afx/CException.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SegmentStripGeometry, PointArrayGeometry)

void SegmentStripGeometry::SetRefCount(int n)
{
    // A negative n counts as 0; when the list grows, the old entries stay.
    m_refs.resize(n > 0 ? static_cast<size_t>(n) : 0, 0);
    SetModifiedNow();
}

int& SegmentStripGeometry::GetRef(int i)
{
    if (i < 0 || i >= GetRefCount())
        AfxThrowInvalidArgException();
    return m_refs[static_cast<size_t>(i)];
}

void SegmentStripGeometry::AddPolyline(const std::vector<SMat>& points)
{
    // On an empty geometry, polylines of 2 and then 3 points give 0 1 -1 2 3 4.
    if (!m_refs.empty())
        m_refs.push_back(kSeparator);
    for (const SMat& p : points) {
        // Read before AddPoint, the count is the index the new point gets.
        m_refs.push_back(GetPointCount());
        AddPoint(p);
    }
}

XStripArray* SegmentStripGeometry::GetStripArray()
{
    return new XStripArray(*this);
}

XStripArray::XStripArray(SegmentStripGeometry& geometry) : m_geometry(geometry)
{
    std::vector<int> strip;
    for (int i = 0; i < geometry.GetRefCount(); ++i) {
        const int r = geometry.GetRef(i);
        if (r == SegmentStripGeometry::kSeparator) {
            // Leading or doubled separators leave an empty run, which makes no strip.
            if (!strip.empty())
                m_strips.push_back(std::move(strip));
            // A moved-from vector has no guaranteed content, so it is emptied before the next run.
            strip.clear();
        } else {
            strip.push_back(r);
        }
    }
    if (!strip.empty())
        m_strips.push_back(std::move(strip));
}

int XStripArray::GetStripSize(int k) const
{
    if (k < 0 || k >= GetStripCount())
        AfxThrowInvalidArgException();
    return static_cast<int>(m_strips[static_cast<size_t>(k)].size());
}

int XStripArray::Index(int k, int i) const
{
    // GetStripSize has checked k by the time i is compared.
    if (i < 0 || i >= GetStripSize(k))
        AfxThrowInvalidArgException();
    return m_strips[static_cast<size_t>(k)][static_cast<size_t>(i)];
}

SMat& XStripArray::GetStripPointRef(int k, int i)
{
    return m_geometry.GetPointRef(Index(k, i));
}

Color& XStripArray::GetStripPointColorRef(int k, int i)
{
    return m_geometry.GetPointColorRef(Index(k, i));
}

}  // namespace ZQ
