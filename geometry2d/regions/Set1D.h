#pragma once
#include "shared/Generation.h"

#include "geometry2d/primitives/Elemt.h"
#include "geometry2d/regions/Set.h"

namespace ZQ {

class MLine;

// A set of point and line places: curves with distinguished points. Places on the caller's points and lines
// refer to them; the points and lines the set makes (intersection points, broken-off pieces) belong to their
// places and go with them.
class AFX_EXT_CLASS Set1D : public Set {
public:
    Set1D() = default;

    // Refers to the caller's line or point; nothing for null.
    void AddLine(MLine* pLine);
    void AddPoint(Point2D* pPoint);
    // The intersection of a point place with a point or line place: a point place on a new copy of the point
    // when the other place is incident with it. Nothing for area places and, until lines intersect into sets,
    // for two line places.
    void AddIntersection(Place* p, Place* q);
    // Replaces the set by the intersections of its places with q.
    void Intersect(Place* q);
    // Removes sub from place; false when nothing of place remains (the caller then removes it). A line place
    // broken by a point strictly inside it keeps the part up to the point, and the rest follows as a new line
    // place at the end of the set. Pieces of line places by line places are not cut yet: true, no change.
    bool SubtractSubPlace(Place* pPlace, Place* pSub);

    // Every place is valid.
    bool IsValid() const;
    // Every line end that coincides with a point place's point is that point object.
    bool IsValidEx() const;

    // The non-null elements of the point (0) or line (1) places, appended in order.
    void ListElements(unsigned char dim, CPtrList& list) const;
    // Only those whose attribute is bValue.
    void ListElements(unsigned char dim, Elemt::EBool eAttr, bool bValue, CPtrList& list) const;
    // Only those whose modification since time is bValue.
    void ListModifiedElements(unsigned char dim, DWORD time, bool bValue, CPtrList& list) const;
    // The places of the dimension, any code.
    void ListPlaces(unsigned char dim, CPtrList& list) const;

private:
    template <class Keep>
    void ListElementsIf(unsigned char dim, CPtrList& list, Keep keep) const;
};

}  // namespace ZQ
