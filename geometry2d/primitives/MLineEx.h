#pragma once
// The line layer of a network segment: the polygons on its two sides and its position in the network's line
// list. It is attached to the segment through the segment's data word (the word holds the layer's address, 0
// meaning none), so MLine itself stays as it is; the layer points back to its segment. Reversing the segment
// with its sides exchanges them.
//
// The members that need the rest of a network (end nodes, the side polygons' elevations, cutting into pieces)
// live in geometry2d/networks/MLineEx_network.cpp.
#include "generation/Generation.h"

#include "geometry2d/primitives/MLine.h"
#include "platform/afx/AfxDefs.h"
#include "platform/afx/collections/CPtrList.h"

namespace ZQ {

class Point2DEx;
class SetR1;
class WQPolygon;

class AFX_EXT_CLASS MLineEx {
public:
    MLineEx();
    // A new segment on the two points (shared, not owned) with this layer attached.
    MLineEx(Point2D* p, Point2D* q);
    // A new segment built with the mode, with this layer attached.
    explicit MLineEx(ELineCreate eMode);
    MLineEx(const MLineEx& other);
    MLineEx& operator=(const MLineEx&) = default;
    // The segment stays.
    ~MLineEx();

    // Side 0 or 1; another side is ignored.
    void AttachPolygon(unsigned char nSide, WQPolygon* pPolygon);
    // Both sides of the other layer (null: nothing).
    void CopyExLayer(const MLineEx* pOther);
    // The layer the line's data word holds; null for a null line. The line must belong to a layered network.
    static MLineEx* GetEx(const MLine* pLine);
    // The layer the line's data word holds, only when the word is the address of a live layer attached to this
    // very line; null otherwise. Safe for any line, whatever its data word holds.
    static MLineEx* FindEx(const MLine* pLine);
    // Deletes the line's layer, if any, and then the line.
    static void DeleteEx(MLine* pLine);
    // 0 for null or side 0, 1 for side 1, -1 for another polygon.
    int FindSide(const WQPolygon* pPolygon) const;
    // At most one side has a polygon: the segment borders the polygon set.
    bool IsEdge() const;
    // False for a null line or a line without a layer.
    static bool IsEdge(const MLine* pLine);
    void SwapSides();

    // --- With the network (geometry2d/networks/MLineEx_network.cpp) ---

    // A whole-line range within this of the line's length leaves the line uncut (Divide).
    static constexpr double kDivideTolerance = 1e-8;

    // The node layer of P (0) or Q (1); null for another end, no line, or an end without a layer.
    Point2DEx* GetEndEx(int nEnd) const;
    // The line leaves the node layer of the end (which must exist), re-sorted when asked.
    void DetachEnd(int nEnd, bool bReorder);
    void DetachFromEnds(bool bReorder);
    // Every side polygon's elevation range is the single value z within the tolerance.
    bool IsInPlane(double z, double dTol) const;
    // Cuts the line into the ranges of natural parameters: the first range stays this line, every further one
    // becomes a new layered segment with these sides, appended to out. True when this line itself was cut;
    // *pbRemoveLine then says whether its range shrank to a point (the caller deletes it).
    bool Divide(const SetR1& ranges, CPtrList& out, bool* pbRemoveLine);

    MLine* m_pLine = nullptr;
    WQPolygon* m_pSide[2] = {nullptr, nullptr};
    POSITION m_pos = nullptr;

private:
    void Attach(MLine* pLine);
};

}  // namespace ZQ
