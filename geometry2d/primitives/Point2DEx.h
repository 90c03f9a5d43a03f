#pragma once
// The node layer of a network point: the lines that meet at the point, its elevation, its position in the
// network's point list and the place that stands for it in a set of places. It is attached to the point through
// the point's data word (the word holds the layer's address; 0 means no layer), so Point2D itself stays as it
// is. The layer owns neither its point nor its lines.
//
// While the order flag holds, the lines are sorted by the polar angle at which they leave the point (ascending,
// so counter-clockwise from the direction nearest -pi); a line without a tangent counts as angle 0.
#include "generation/Generation.h"

#include "geometry2d/base/ArrayCyclic.h"
#include "platform/afx/AfxDefs.h"
#include "platform/afx/collections/CArray.h"

namespace ZQ {

class Circle2D;
class Corner2D;
class MLine;
class Place0D;
class Point2D;

// The index of the last element of the ascending array below the value; -1 when the array is empty or the value
// is not above its first element.
AFX_EXT_API int FindLastBelow(const CArray<double, double>& values, double dValue);
// Inserts the value into the ascending array before any equal ones; its index.
AFX_EXT_API int InsertSorted(CArray<double, double>& values, double dValue);

class AFX_EXT_CLASS Point2DEx {
public:
    // Room the line array makes for further lines when it grows.
    static constexpr INT_PTR kLinesGrowBy = 4;
    // The smallest turn between the tangents of consecutive lines at a valid node (10^5 x 1e-10).
    static constexpr double kMinTangentAngle = 1e-5;
    // FindFirstAfter starts its search from a full reversal whose sense is not settled (3 pi).
    static constexpr double kNoAngle = 9.42477796076937;
    // The angle of a line whose leaving direction is a zero vector: after every other.
    static constexpr double kZeroTangentAngle = 1e307;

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

    // No lines, order not valid.
    void Reset();
    // Sorts the lines by their leaving angle unless they are in order.
    void Init();
    // Takes over the other node's lines (their ends at the other point move here); a line joining the two
    // nodes leaves both layers, lines held by both stay once. The other layer keeps its array.
    void Merge(Point2DEx* pOther);

    // The first index whose far end is the point; -1.
    int FindProxyPoint(const Point2D* pPoint) const;
    // The first index other than nSkip whose far end lies within the distance dTol of the circle; -1.
    int FindIncidentPoint(const Circle2D& circle, int nSkip, double dTol) const;
    // The first index whose line is shorter than the tolerance; -1.
    int FindZeroLine() const;
    // The first index from nStart whose far end and the next one's are equally far (IsEquidistantPair) and
    // whose chord angle exceeds dAngle less the angle that the length dTol subtends at their distance; -1.
    int FindEquidistantPair(int nStart, double dTol, double dAngle) const;
    bool IsEquidistantPair(int i, double dTol) const;
    // The line leaving with the smallest polar angle above dAngle - 1e-10; -1 when none.
    int FindFirstAfter(double dAngle) const;
    // The far end of line i; null when the point is no end of it.
    Point2D* GetProximityPoint(int i) const;
    // Far end of line i minus the point.
    void GetVector(int i, Point2D& out) const;
    // The tangent of line i where it leaves the point; false for an index beyond the lines or no tangent.
    bool GetDirection(int i, Point2D& out) const;
    // The angle (0 .. pi) between the chords to the far ends of line i and of the next line. Throws
    // GeometryException* when a far end lies on the point.
    double GetAngle(int i) const;
    // The smallest chord angle between consecutive lines, with the index of its first line; 2 pi for fewer than
    // two lines (the index then stays).
    double GetMinAngle(int* pIndex) const;
    // The smallest positive turn between the tangents of consecutive lines, with the index of the first line of
    // that pair and, when given, the two tangents; 1e307 for fewer than two lines.
    double GetMinAngle(int& nIndex, Point2D* pTangents) const;
    int GetNextLine(int i) const { return m_lines.GetNextIndex(i); }
    // The line after the given one in the order (line 0 after a line not held).
    MLine* GetNextLine(const MLine* pLine) const;
    // The other of two lines: null for null or fewer than two lines; line 1 for line 0, line 0 otherwise.
    MLine* GetAnotherLine(const MLine* pLine) const;
    // The corner far end of the next line, this point, far end of line i.
    void GetCorner(int i, Corner2D& corner) const;

    // Both set and a's layer (made when missing) holds a line to b.
    static bool IsLinked(Point2D* a, Point2D* b);
    // The larger coordinate difference, and the elevation difference when both points have layers.
    static double DistMax(Point2D* a, Point2D* b);
    // The point is set, its data word holds this layer, and every line ends at the point.
    bool IsValid() const;
    // IsValid, and no two consecutive tangents closer than kMinTangentAngle.
    bool IsValid2() const;
    static bool IsValid(Point2D* pPoint);

    Point2D* m_pPoint = nullptr;
    ArrayCyclic<MLine> m_lines;
    bool m_bOrdered = false;
    float m_fElevation = 0.0f;
    POSITION m_posInNetwork = nullptr;
    Place0D* m_pPlace = nullptr;

private:
    // The leaving angle used by Init.
    double GetSortAngle(int i) const;
};

}  // namespace ZQ
