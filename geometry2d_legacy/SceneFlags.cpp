// The modified state of the legacy scene items and networks: that of their geometry's flags.
#include "generation/Generation.h"

#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/scene/SceneItem2DLine.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

bool SceneItem2DLine::IsModified() const { return m_pStrip && m_pStrip->IsModified(); }

void SceneItem2DLine::SetModified(bool bModified)
{
    if (m_pStrip)
        m_pStrip->SetModifiedFlag(bModified);
}

// A legacy element's IsModified(t) is its flag whatever t.
bool SceneItem2DNetwork::IsModified() const { return m_network.IsModified(DWORD{0}); }

void SceneItem2DNetwork::SetModified(bool bModified) { m_network.SetModified(bModified); }

void NetworkMLine::SetModified(bool bModified)
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNextLine(pos)->SetModifiedFlag(bModified);
    for (POSITION pos = m_points.GetHeadPosition(); pos;)
        GetNextPoint(pos)->SetModifiedFlag(bModified);
}

}  // namespace ZQ
