// The modified flag of the legacy elements: what only the legacy generation's elements do with it.
#include "generation/Generation.h"

#include "geometry2d/primitives/Elemt.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

void Elemt::SetModifiedFlag(bool bModified)
{
    // Clearing a change drops the state saved for it.
    if (m_bModified && !bModified && GetStackCount() > 0)
        Discard();
    m_bModified = bModified;
}

void Elemt::DiscardModified()
{
    if (m_bModified)
        Discard();
    m_bModified = false;
}

void Elemt::PopModified(bool bClear)
{
    if (!m_bModified)
        return;
    PopDifferent();
    if (bClear)
        m_bModified = false;
}

bool MLine::IsModified(bool bWithEnds) const
{
    if (IsModified() || !bWithEnds)
        return IsModified();
    return (P && P->IsModified()) || (Q && Q->IsModified());
}

void MLineStrip::SetModifiedFlag(bool bModified)
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->SetModifiedFlag(bModified);
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;)
        m_connectors.GetNext(pos)->SetModifiedFlag(bModified);
}

void MLineStrip::glDraw()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->Draw();
}

}  // namespace ZQ
