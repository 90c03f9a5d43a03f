// The set's own line network, which lives with the networks.
#include "generation/Generation.h"

#include "geometry2d/regions/Set1D.h"

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/regions/Place0D.h"

namespace ZQ {

void Set1D::NetworkRelease::operator()(NetworkMLine* pNetwork) const
{
    pNetwork->DeleteLayers();
    pNetwork->RemoveAll_WQ();
    pNetwork->ForgetRetired();
    delete pNetwork;
}

// The points of point places that are no line end are those the line ends' marking leaves unmarked. The
// current generation marks by stamp and asks from the edit start time, which comes before every stamp to
// follow, so a line end stamped within the same clock tick still counts as marked.
void Set1D::UpdateNetwork()
{
    if (m_pNetwork) {
        m_pNetwork->DeleteLayers();
        m_pNetwork->CPtrList::RemoveAll();
    } else {
        m_pNetwork.reset(new NetworkMLine);
    }
#if !ZQ_LEGACY
    const DWORD t = ModifiableMin::GetEditStartTime();
#endif
    CPtrList lines;
    ListElements(1, lines);
    for (POSITION pos = lines.GetHeadPosition(); pos;)
        m_pNetwork->CPtrList::AddTail(lines.GetNext(pos));
    m_pNetwork->UpdateState();
    CPtrList points;
#if ZQ_LEGACY
    m_pNetwork->SetBool(0, Elemt::eBoolModified, true);
    ListElements(0, Elemt::eBoolModified, false, points);
#else
    m_pNetwork->SetModifiedNow(0);
    ListModifiedElements(0, t, false, points);
#endif
    m_pNetwork->m_points.AddTail(&points);
    m_pNetwork->InitEx2(false, true);
}

void Set1D::MapPoints()
{
    UpdateNetwork();
    for (POSITION pos = GetHeadPosition(); pos;) {
        Place0D* pPlace = Place0D::Get0D(GetNext(pos));
        // Every point of a point place is in the network, a line end or a point of its own, with its layer.
        if (Point2DEx* pLayer = pPlace ? Point2DEx::GetEx(pPlace->Pt(), false) : nullptr)
            pLayer->m_pPlace = pPlace;
    }
}

}  // namespace ZQ
