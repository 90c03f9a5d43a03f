#pragma once
// A point of an advancing front: a mesh vertex, its parameter point (Par) in the domain being meshed, its inner
// angle, its priority in the front's sorted list, a boundary mark for points taken from the domain's border,
// and a link: the apex of the last triangle built on the front edge that starts at the point (null for a
// border point).
//
// A point holds one reference on its vertex, taken when the point is made on the vertex (or made with a new
// one) and given back when the point is deleted or gets another vertex.
#include "generation/Generation.h"

#include <map>

#include "geometry2d/primitives/Point2D.h"
#include "platform/afx/CObject.h"
#include "siblings/wqalgebra32/SMat.h"

namespace ZQ {

class Vertex;
class VertexFormat;

class AFX_EXT_CLASS MeshEdgePoint : public CObject {
    DECLARE_DYNAMIC(MeshEdgePoint)
public:
    // The sorted list of a front: positions of the front list by priority, smallest first.
    using SortedList = std::multimap<double, POSITION>;

    // The angle of a point not measured yet.
    static constexpr double kNoAngle = 1e307;

    MeshEdgePoint() = default;
    explicit MeshEdgePoint(Vertex* v);
    MeshEdgePoint(const MeshEdgePoint&) = delete;
    MeshEdgePoint& operator=(const MeshEdgePoint&) = delete;
    ~MeshEdgePoint() override;

    Vertex* GetVertex() const { return m_pVertex; }
    // Takes a reference on v and gives back the one on the vertex it had.
    void SetVertex(Vertex* v);
    // The vertex's position (the origin without a vertex).
    SMat GetPoint() const;

    Point2D& Par() { return m_par; }
    const Point2D& Par() const { return m_par; }
    void SetPar(double u, double v);

    double GetAngle() const { return m_dAngle; }
    // Sets the inner angle, and the priority with it.
    void SetAngle(double dAngle)
    {
        m_dAngle = dAngle;
        m_dPriority = dAngle;
    }
    double GetPriority() const { return m_dPriority; }
    // Sets the priority only (the point is re-sorted by its front's UpdateSortPosn).
    void SetPriority(double dPriority) { m_dPriority = dPriority; }

    bool IsBoundary() const { return m_bBoundary; }
    void SetBoundary(bool bBoundary) { m_bBoundary = bBoundary; }
    MeshEdgePoint* GetLink() const { return m_pLink; }
    void SetLink(MeshEdgePoint* pLink) { m_pLink = pLink; }
    bool IsSorted() const { return m_bSorted; }

    // The unsigned angle at this point between the directions to a and to b, 0 .. pi (vertex positions).
    // Throws GeometryException* when either direction is too short.
    double Angle(const MeshEdgePoint& a, const MeshEdgePoint& b) const;
    // Takes over the other's angle, priority, boundary mark, link and parameter point, and gives its own vertex
    // the value of the other's vertex (position, parameter, rank, normals; the format adds nothing this
    // library's vertices would store). A point without a vertex gets a new one. The sorted position is not
    // taken.
    void Copy(const MeshEdgePoint& other, const VertexFormat& format);

private:
    friend class MeshEdgeBase;

    Vertex* m_pVertex = nullptr;
    Point2D m_par;
    double m_dAngle = kNoAngle;
    double m_dPriority = kNoAngle;
    bool m_bBoundary = false;
    MeshEdgePoint* m_pLink = nullptr;
    bool m_bSorted = false;
    SortedList::iterator m_itSorted;
};

}  // namespace ZQ
