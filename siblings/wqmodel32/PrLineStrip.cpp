/*
 * Builds the profile from coordinates, hands the axis to its elements and finds the largest
 * curvature. Create makes neighbouring lines share a point but attaches no axis; the Init that
 * takes an axis does that and sizes the records, and the other Init repeats it with the axis held
 * by the first point. The explicit instantiations supply the template code that the header
 * declares extern.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/PrLineStrip.h"

#include "geometry2d/strips/StripBase_impl.h"
#include "geometry2d/strips/StripBase_posn.h"
#include "geometry2d/strips/StripBase_restructure.h"
#include "geometry2d/strips/Strip_edit.h"
#include "geometry2d/strips/Strip_impl.h"

#include <algorithm>
#include <cmath>

#include "siblings/wqcore32/Numerics.h"
#include "siblings/wqcore32/RangeMulti.h"
#include "siblings/wqmodel32/AxiBase.h"

namespace ZQ {

// The profile's strip and its bases, made here once for every user of the model library.
template class QVPtrListBase2<PrLine>;
template class QVPtrListBase2<PrPoint>;
template class QVPtrList<PrLine>;
template class QVPtrList<PrPoint>;
template class StripBase<PrLine, PrPoint>;
template class Strip<PrLine, PrPoint>;

void PrLineStrip::Create(const std::vector<std::pair<double, double>>& points, bool bClosed,
                         const std::vector<double>& curvatures)
{
    ClearAll();
    std::vector<PrPoint*> made;
    for (const auto& [x, y] : points) {
        auto* p = new PrPoint(x, y);
        made.push_back(p);
        GetConnectors().AddTail(p);
    }
    const size_t n = made.size();
    // Four points give 4 lines when closed and 3 when open. The test for n > 0 keeps the unsigned
    // n - 1 from wrapping round.
    const size_t nLines = bClosed ? n : (n > 0 ? n - 1 : 0);
    for (size_t i = 0; i < nLines && n > 1; ++i) {
        PrPoint* p = made[i];
        PrPoint* q = made[(i + 1) % n];
        const double k = i < curvatures.size() ? curvatures[i] : 0.0;
        PrLine* pLine = k != 0.0 ? new PrArc(p, q, k) : new PrLine(p, q);
        AddTail(pLine);
    }
    // A single point gets no line to itself, and its closed state stays undefined whatever bClosed
    // says.
    SetClosed(n > 1 ? (bClosed ? eTriTrue : eTriFalse) : eTriUndef);
}

bool PrLineStrip::Init(void* pAxis, bool bForce)
{
    // The cast is unchecked, so the caller must pass a pointer to the AxiBase itself.
    auto* pBase = static_cast<AxiBase*>(pAxis);
    bool bOK = true;
    POSITION pos = GetConnectors().GetHeadPosition();
    while (pos) {
        PrPoint* p = GetConnectors().GetNext(pos);
        p->AttachAxiBase(pBase);
        // The call stands left of && so that the remaining points are still initialised after one
        // has failed.
        bOK = p->Init(bForce) && bOK;
    }
    pos = GetHeadPosition();
    while (pos) {
        PrLine* pLine = GetNext(pos);
        pLine->AttachAxiBase(pBase);
        if (auto* pArc = dynamic_cast<PrArc*>(pLine))
            pArc->InitArc();
    }
    return bOK;
}

bool PrLineStrip::Init(MoMC*)
{
    PrPoint* p = GetFirstPoint();
    return p && p->GetAxiBase() && Init(p->GetAxiBase(), true);
}

double PrLineStrip::GetMaxAbsCurvature() const
{
    if (IsEmpty())
        return zUndefined;
    double k = 0.0;
    POSITION pos = GetHeadPosition();
    while (pos)
        k = std::max(k, std::fabs(GetNext(pos)->GetCurvature()));
    return k;
}

}  // namespace ZQ
