#pragma once
// The node layer of a network point: the lines that meet at the point, its elevation, its position in the
// network's point list and the place that stands for it in a set of places. It is attached to the point through
// the point's data word (the word holds the layer's address; 0 means no layer), so Point2D itself stays as it
// is. The layer owns neither its point nor its lines.
#include "generation/Generation.h"

#include "geometry2d/base/ArrayCyclic.h"
#include "platform/afx/AfxDefs.h"

namespace ZQ {

class MLine;
class Place0D;
class Point2D;

class AFX_EXT_CLASS Point2DEx {
public:
    // Room the line array makes for further lines when it grows.
    static constexpr INT_PTR kLinesGrowBy = 4;

    Point2DEx() = default;
    explicit Point2DEx(Point2D* pPoint) : m_pPoint(pPoint) {}
    Point2DEx(const Point2DEx&) = delete;
    Point2DEx& operator=(const Point2DEx&) = delete;
    ~Point2DEx() = default;

    // No point, no order, elevation 0, no position, no place.
    void Construct();

    // The layer the point's data word holds; for a point without one, a new layer stored there when bCreate,
    // else null. Null for a null point.
    static Point2DEx* GetEx(Point2D* pPoint, bool bCreate, bool bUnused = false);

    // Appends a line not yet held (null: nothing); the order becomes invalid unless it is the first line.
    void AddLine(MLine* pLine);
    // The line's former index, or -1 when it was not held; the order flag stays.
    int RemoveLine(MLine* pLine);
    void RemoveLine(int nIndex);
    // The index of the line, -1 for null or a line not held.
    int FindSegment(const MLine* pLine) const;
    int GetCount() const { return static_cast<int>(m_lines.GetSize()); }
    MLine* GetLine(int nIndex) const { return m_lines.GetAt(nIndex); }

    Point2D* m_pPoint = nullptr;
    ArrayCyclic<MLine> m_lines;
    bool m_bOrdered = false;
    float m_fElevation = 0.0f;
    POSITION m_posInNetwork = nullptr;
    Place0D* m_pPlace = nullptr;
};

}  // namespace ZQ
