/*
 * Builds and edits a closed outline whose vertices are the strip's connectors, and answers rough
 * overlap questions about it. Changing the vertex count or importing a box starts with ClearAll,
 * so vertex pointers and lines taken earlier must not be used afterwards. Overlap queries end in
 * one of two tests: vertices against a circle, or strip against strip, with a box first turned
 * into a temporary polygon. Destruction frees the lines but leaves the vertices to whoever
 * supplied them.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/WQPolygon.h"

#include <memory>

#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/primitives/Circle2D.h"
#include "geometry2d/primitives/MLineEx.h"
#include "siblings/wqcore32/OW.h"

namespace ZQ {

WQPolygon::WQPolygon() { SetClosed(eTriTrue); }

WQPolygon::WQPolygon(int n)
{
    SetVertexCount(n);
    SetClosed(eTriTrue);
}

WQPolygon::~WQPolygon()
{
    // The lines are the polygon's whichever way they came; the vertices may be another's.
#if ZQ_LEGACY
    DeleteElements();
#else
    ClearLists(true, false);
#endif
    RemoveAll();
}

void WQPolygon::SetVertexCount(int n)
{
    // An equal count keeps the present coordinates and lines; callers wanting fresh vertices at
    // the origin must clear first.
    if (GetConnectorCount() == n)
        return;
    ClearAll();
    for (int i = 0; i < n; ++i)
        m_connectors.AddTail(new Point2D(0.0, 0.0));
}

void WQPolygon::SetCornerCount(int n)
{
    SetVertexCount(n);
    SetClosed(eTriTrue);
}

void WQPolygon::SetVertex(int i, double x, double y)
{
    if (i < 0 || i >= GetConnectorCount())
        return;
    if (Point2D* pVertex = m_connectors.GetAt(m_connectors.FindIndex(i)))
        pVertex->Set(x, y);
}

void WQPolygon::ListVertices(PointObList& list) const
{
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        Point2D* pVertex = m_connectors.GetNext(pos);
        if (!list.Find(pVertex))
            list.AddTail(pVertex);
    }
}

// This averages vertices, not area: (0,0), (4,0), (4,2), (0,2) give (2,1), and an extra vertex at
// (4,1) pulls x to 2.4.
void WQPolygon::GetCenter(Point2D& center) const
{
    if (m_connectors.IsEmpty())
        return;
    double x = 0.0;
    double y = 0.0;
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        const Point2D* pVertex = m_connectors.GetNext(pos);
        x += pVertex->m_x;
        y += pVertex->m_y;
    }
    const double dScale = 1.0 / static_cast<double>(m_connectors.GetCount());
    center.Set(x * dScale, y * dScale);
}

void WQPolygon::Copy(const RangeR12D& range)
{
    ClearAll();
    for (int i = 0; i < 4; ++i) {
        Point2D corner;
        range.GetCorner(i, corner);
        AddPointNoLine(corner.m_x, corner.m_y, false);
    }
}

MLineStrip::ELocnStrip WQPolygon::GetPolygonLocation(WQPolygon& other) { return GetStripLocation(other, true, nullptr); }

bool WQPolygon::IsEdgePiece(const MLine* pLine) const
{
    const MLineEx* pLayer = MLineEx::FindEx(pLine);
    return pLayer && pLayer->FindSide(this) >= 0;
}

bool WQPolygon::IsIntersectionEstim(const OW& object)
{
    if (object.IsNull())
        return false;
    switch (object.GetType()) {
    case OW::eTypeCircle: {
        const auto& circle = *static_cast<const Circle2D*>(object.GetObject());
        for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
            // Relies on the enumeration placing inside and on before outside. The first vertex
            // that qualifies settles the answer.
            if (circle.GetPointLocation(*m_connectors.GetNext(pos), kTolerance) <= Circle2D::eLocnOn)
                return true;
        }
        return false;
    }
    case OW::eTypeBox: {
        auto pBox = std::make_unique<WQPolygon>();
        pBox->Copy(*static_cast<const RangeR12D*>(object.GetObject()));
        const bool bMeets = IsIntersectionEstim(OW(pBox.get(), OW::eTypePolygon));
        // The destructor leaves vertices alone, so the four corners made by Copy would leak
        // without this call.
        pBox->ClearAll();
        return bMeets;
    }
    case OW::eTypePolygon:
        return GetPolygonLocation(*static_cast<WQPolygon*>(object.GetObject())) != eLocnStripOutside;
    default:
        return false;
    }
}

}  // namespace ZQ
