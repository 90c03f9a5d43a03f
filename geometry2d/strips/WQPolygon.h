#pragma once
// A closed polygon made of points: a strip whose connectors are its vertices and whose lines are made on demand
// (CreateLines), with vertex editing, centroid, rectangle import, overlap estimates against circles, boxes and
// polygons, and the contact search that label placement uses to slide a rectangle along an outline.
//
// Ownership: the polygon frees every line it still holds when it goes (the array of CreateLines and lines added
// one by one alike); its vertices stay, since they may be shared with a network or replaced by copies that
// another object owns. Whoever filled the polygon with vertices of its own frees them with ClearAll.
//
// FindContact needs the segments of the regions' floor and lives there (geometry2d/regions/WQPolygon_contact.cpp).
#include "generation/Generation.h"

#include "geometry2d/base/ETri.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/afx/collections/CObList.h"
#include "platform/afx/collections/CTypedPtrList.h"

namespace ZQ {

class Lineal2D;
class OW;
class RangeR12D;
class StripPosnBase;

class AFX_EXT_CLASS WQPolygon : public MLineStrip {
public:
    using PointObList = CTypedPtrList<CObList, Point2D*>;

    // Vertex tolerance of the overlap estimate against a circle and of the contact search.
    static constexpr double kTolerance = 1e-10;

    // Empty, closed.
    WQPolygon();
    // n vertices at the origin, closed.
    explicit WQPolygon(int n);
    WQPolygon(const WQPolygon&) = delete;
    WQPolygon& operator=(const WQPolygon&) = delete;
    ~WQPolygon() override;

    // Nothing when the polygon has n vertices already; otherwise ClearAll and n new vertices at the origin,
    // without lines.
    void SetVertexCount(int n);
    // SetVertexCount, then closed.
    void SetCornerCount(int n);
    // Moves vertex i; nothing for an index outside the vertices.
    void SetVertex(int i, double x, double y);
    // Appends every vertex, in order, that the list does not hold yet.
    void ListVertices(PointObList& list) const;
    // The mean of the vertices; center unchanged without vertices.
    void GetCenter(Point2D& center) const;
    // ClearAll, then the four corners of the box in corner order as vertices without lines.
    void Copy(const RangeR12D& range);

    // Where the other polygon lies against this one (GetStripLocation, keeping the lines the query made).
    ELocnStrip GetPolygonLocation(WQPolygon& other);
    // The line is a network line whose layer names this polygon as one of its sides. A line whose data word
    // holds no live layer of that line is none.
    bool IsEdgePiece(const MLine* pLine) const;
    bool IsEdgePieceGeom(const MLine* pLine) const { return IsEdgePiece(pLine); }
    // An estimate of overlap with a circle (some vertex inside or on it), a box or a polygon (not apart). Other
    // kinds and null objects give false. A polygon that cuts a circle without a vertex inside it counts as apart.
    bool IsIntersectionEstim(const OW& object);
    // Walks the outline from posn's element, forwards or backwards, for where a rectangle whose side `side`
    // faces the outline first meets it: 1 where an element crosses the line (posn at the crossing, or at the
    // start of the next element walked when the crossing is the element's far end), 0 where the outline's
    // coordinate across the side turns back at a vertex before that (posn at the vertex), -1 when the walk
    // comes round without either (posn reset).
    ETri FindContact(unsigned char side, const Lineal2D& line, StripPosnBase& posn, bool bForward);
    // Appends the convex pieces of the region on the left of the outline, as new polygons sharing its points
    // (geometry2d/regions/WQPolygon_divide.cpp, with the tessellator).
    void DivideConvex(QVPtrListBase2<WQPolygon>& out);
};

}  // namespace ZQ
