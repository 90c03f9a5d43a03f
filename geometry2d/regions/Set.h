#pragma once
#include "generation/Generation.h"

#include <cstdint>
#include <memory>
#include <vector>

#include "geometry2d/regions/Place.h"
#include "geometry2d/base/QVPtrListBase2.h"

namespace ZQ {

class Point2D;

// An ordered list of places on which the library carries out set operations on curves and areas.
//
// The set owns its place records and frees them with itself; each place frees only what it made itself, so
// the elements a caller hands in (AddElements and the Add members of the derived sets) stay the caller's.
// Removing a place from the list (RemoveAt, Remove) hands it to the caller.
class AFX_EXT_CLASS Set : public QVPtrListBase2<Place> {
public:
    // The data words of the elements of one dimension, in list order.
    using DataWords = std::vector<uintptr_t>;

    Set() = default;
    Set(const Set&) = delete;
    Set& operator=(const Set&) = delete;
    ~Set() override;

    using QVPtrListBase2<Place>::AddTail;
    // The set takes the place, also when memory runs out for its node: the place then goes.
    POSITION AddTail(Place* pPlace)
    {
        std::unique_ptr<Place> owned(pPlace);
        const POSITION pos = QVPtrListBase2<Place>::AddTail(pPlace);
        owned.release();
        return pos;
    }
    // Only points (0) and lines (1): one place per element, referring to it, in list order.
    void AddElements(unsigned char dim, CPtrList& elements);
    // The first place of the dimension (of any dimension above 1) that contains the point; null when none.
    POSITION FindPlaceGeom(Point2D& point, unsigned char dim) const;
    // 0 for dimensions other than points and lines.
    int GetPlaceCount(unsigned char dim) const;
    // The data words of the elements of the dimension's places, cleared in the elements when bClear is set;
    // empty for dimensions other than points and lines.
    DataWords PushData(unsigned char dim, bool bClear);
    // Writes the words back in the order PushData read them; a list of another length changes nothing, so
    // words never land on the wrong elements.
    bool PopData(unsigned char dim, const DataWords& words);

protected:
    static bool IsElementDim(unsigned char dim) { return dim == Place::eDimPoint || dim == Place::eDimLine; }
    // The places of the dimension that stand on an element, in list order.
    template <class F>
    void ForElements(unsigned char dim, F onElem) const
    {
        for (POSITION pos = GetHeadPosition(); pos;) {
            Place* pPlace = GetNext(pos);
            if (pPlace && pPlace->m_nDim == dim && pPlace->GetElem())
                onElem(*pPlace->GetElem());
        }
    }
};

}  // namespace ZQ
