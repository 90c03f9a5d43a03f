#pragma once
// The line layer of a network segment: the polygons on its two sides and its position in the network's line
// list. It is attached to the segment through the segment's data word (the word holds the layer's address, 0
// meaning none), so MLine itself stays as it is; the layer points back to its segment. Reversing the segment
// with its sides exchanges them.
#include "generation/Generation.h"

#include "geometry2d/primitives/MLine.h"
#include "platform/afx/AfxDefs.h"

namespace ZQ {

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

    MLine* m_pLine = nullptr;
    WQPolygon* m_pSide[2] = {nullptr, nullptr};
    POSITION m_pos = nullptr;

private:
    void Attach(MLine* pLine);
};

}  // namespace ZQ
