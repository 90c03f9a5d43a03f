/*
 * Sweeps either a single line point or a profile strip along an axis that is a member of the
 * geometry. IsValid and Init look at the axis first, then at the line point if there is one, and
 * at the profile otherwise. Points and lines hold the address of the axis member, so they must not
 * be used after the geometry is gone. Undo works by time stamp, against the moment last stored by
 * AcceptEdits or the constructor.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/S3DGeometry.h"

#include "siblings/wqcore32/ModifiableMin.h"
#include "siblings/wqorb32/Box.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(S3DGeometry, SurfaceGeometry)

S3DGeometry::S3DGeometry() : m_nAcceptTime(ModifiableMin::GetEditStartTime()) {}

S3DGeometry::~S3DGeometry()
{
    m_profile.ClearAll();
    delete m_pLine;
}

bool S3DGeometry::GetDims(Box& box) const
{
    bool bAny = false;
    // Each point is taken with its displacement at every station; an axis without stations adds
    // nothing and leaves the result false.
    const auto include = [&](const PrPoint* p) {
        for (int s = 0; s < m_axis.GetCount(); ++s) {
            SMat q;
            p->GetPointAt(m_axis.GetStation(s), q);
            box.Include(q);
            bAny = true;
        }
    };
    if (m_pLine)
        include(m_pLine);
    POSITION pos = m_profile.GetConnectors().GetHeadPosition();
    while (pos)
        include(m_profile.GetConnectors().GetNext(pos));
    return bAny;
}

bool S3DGeometry::IsEmpty() const
{
    return !m_pLine && m_profile.IsEmptyStrip();
}

bool S3DGeometry::IsValid()
{
    if (!m_axis.IsValid())
        return false;
    if (m_pLine)
        return true;
    return !m_profile.IsEmptyStrip() && m_profile.IsValid();
}

bool S3DGeometry::Init(bool bForce)
{
    // The axis goes first because the points size their records from its links.
    if (!m_axis.Init())
        return false;
    if (m_pLine) {
        m_pLine->AttachAxiBase(&m_axis);
        return m_pLine->Init(bForce);
    }
    return m_profile.Init(&m_axis, bForce);
}

void S3DGeometry::SetLine(PrPoint* pPoint)
{
    delete m_pLine;
    m_pLine = pPoint;
    // Attaching does not size the new point's records; that waits for Init.
    if (m_pLine)
        m_pLine->AttachAxiBase(&m_axis);
    SetModifiedNow();
}

int S3DGeometry::GetEdgeSideCount(int nEdge) const
{
    if (nEdge < 0 || nEdge >= kMaxEdges || !m_profile.IsClosed())
        return 0;
    return m_profile.GetLineCount();
}

const void* S3DGeometry::GetFreeEdgeTextureSurface(int nEdge) const
{
    // The address serves as the key, not the byte stored there: it differs per edge and holds for
    // the geometry's lifetime.
    return nEdge >= 0 && nEdge < kMaxEdges ? &m_edgeKeys[nEdge] : nullptr;
}

double S3DGeometry::GetEdgePosn(int nEdge) const
{
    return nEdge == 0 ? m_axis.GetMin() : m_axis.GetMax();
}

bool S3DGeometry::MakeValidGeometry(MoMC*)
{
    return IsValid();
}

void S3DGeometry::AcceptEdits()
{
    m_nAcceptTime = ModifiableMin::GetEditStartTime();
}

bool S3DGeometry::Undo(bool)
{
    // Takes back the profile alone; the axis, the line point and the accept time stay as they are.
    m_profile.PopModified(m_nAcceptTime);
    return true;
}

bool S3DGeometry::InitGeometry(const EntityInfoEx& info)
{
    // Tested before the copy, so a refused record leaves earlier settings in place.
    if (!info.IsValidSweep())
        return false;
    m_pSectionInfo = std::make_unique<EntityInfoEx>(info);
    return true;
}

}  // namespace ZQ
