#pragma once
// A grid cell that lists the elements lying in it. Only category 0 exists; the position-based members ignore the
// category. The list never owns its elements.
#include <memory>

#include "generation/Generation.h"

#include "geometry2d/primitives/Elemt.h"
#include "geometry2d/regions/BiNearSet.h"
#include "geometry2d/regions/GridRectBase.h"
#include "geometry2d/base/QVPtrListBase2.h"
#include "siblings/wqcore32/RangePos.h"

namespace ZQ {

class Point2D;

class AFX_EXT_CLASS GridRectElem : public GridRectBase {
public:
    // The one category of elements a cell keeps.
    static constexpr unsigned char kCategory = 0;
    static constexpr INT_PTR kCellBlockSize = 2;

    GridRectElem() = default;
    ~GridRectElem() override = default;

    // Category 0 and a non-null element only: the list is made on the first element.
    void Add(unsigned char category, Elemt* elem);
    // The first occurrence of the element leaves the list.
    void Remove(unsigned char category, Elemt* elem);
    void Remove(Elemt* elem);
    void RemoveAt(unsigned char category, POSITION pos);
    // Forgets the list object (the elements stay).
    void RemoveAll(unsigned char category);
    // Empties the list and keeps it.
    void RemoveAllElems(unsigned char category);
    int GetCount(unsigned char category) const;
    // Null without a list; a null position throws CInvalidArgException.
    Elemt* GetAt(unsigned char category, POSITION pos) const;
    Elemt* GetNext(unsigned char category, POSITION& pos) const;
    POSITION GetHeadPosition() const { return m_pList ? m_pList->GetHeadPosition() : nullptr; }
    // Appends each element of the cell that the list does not hold yet.
    void ListElements(QVPtrListBase2<Elemt>& list) const;

    // The first pair of points of the cell not farther apart than tol joins the set; at most one pair per call.
    bool CompileNearPoints(double tol, BiNearSet<Point2D>& set) const;
    // The next pair of points strictly closer than tol: from the head when pos is empty, else after the pair it
    // holds (same first point with the points after the second, then the following first points). The pair is
    // recorded in pos; false, pos unchanged, without one.
    bool FindNextDuplicate(unsigned char category, double tol, RangePos& pos) const;

    std::unique_ptr<QVPtrListBase2<Elemt>> m_pList;
};

}  // namespace ZQ
