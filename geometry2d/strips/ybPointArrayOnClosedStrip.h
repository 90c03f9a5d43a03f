#pragma once
// Positions on a closed strip kept in their order along it. The positions belong to their owners (label
// placement: each label its own) and must outlive the array; a stored index stays valid until the next insertion.
#include "generation/Generation.h"

#include "geometry2d/base/QVPtrArray2.h"
#include "geometry2d/strips/StripPosnBase.h"
#include "siblings/wqcore32/RangeR1.h"

namespace ZQ {

class MLineStrip;

class AFX_EXT_CLASS ybPointArrayOnClosedStrip : public ArrayCyclic2<StripPosnBase> {
public:
    ybPointArrayOnClosedStrip() = default;
    explicit ybPointArrayOnClosedStrip(MLineStrip* pStrip) : m_pStrip(pStrip) {}
    ~ybPointArrayOnClosedStrip() override = default;

    // Inserts p after the stored position that begins the stretch p lies on; the index p now stands at. A null
    // p: 0, nothing inserted.
    int InsertGeomOrder(StripPosnBase* p);

    MLineStrip* m_pStrip = nullptr;

private:
    // Where p lies with respect to the stretch of the strip from a to b: RangeR1::ELocn values, 2 and 3 at its
    // ends, 1 inside, 6 before it and 7 beyond it.
    RangeR1::ELocn LocateInStretch(StripPosnBase& p, StripPosnBase& a, StripPosnBase& b) const;
};

}  // namespace ZQ
