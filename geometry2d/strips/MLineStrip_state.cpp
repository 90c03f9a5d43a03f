/*
 * Copies, saves and restores what a strip carries beside its geometry: selected flags, data words,
 * earlier states and modification times. These sit on two lists, the elements, which the strip
 * itself is, and the connector points. Saved arrays and copied flags match items by order alone,
 * so a strip must keep the order and number of its items between saving and restoring.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/MLineStrip.h"

#include <algorithm>

#include "geometry2d/primitives/MArc.h"

namespace ZQ {

namespace {

// Calls f on the items of two lists in step until either ends.
template <class List, class F>
void InStep(const List& mine, const List& theirs, F f)
{
    POSITION pos = mine.GetHeadPosition();
    POSITION other = theirs.GetHeadPosition();
    while (pos && other)
        f(mine.GetNext(pos), theirs.GetNext(other));
}

// The data word and the selected flag, without a modification stamp; CopyElemt only reads its argument.
void CopyFlags(Elemt* to, const Elemt* from) { to->CopyElemt(const_cast<Elemt*>(from)); }

}  // namespace

// --- Copies and saved states ---

void MLineStrip::Replicate(const MLineStrip& other, POSITION from, bool bWithFlags)
{
    // The strip template clears with the base, which cannot free a line array.
    ClearAll();
    Base::Replicate(other, from);
    if (bWithFlags)
        CopySelectedFlags(other);
}

void MLineStrip::CopySelectedFlags(const MLineStrip& other)
{
    if (other.IsEmpty())
        return;
    InStep<ElementList>(*this, other, CopyFlags);
    if (IsEmpty())
        return;
    // Flags need points to land on, so a strip that has elements but no connectors yet is updated
    // first.
    if (m_connectors.IsEmpty())
        UpdateState(true);
    InStep(m_connectors, other.m_connectors, CopyFlags);
}

// out must already be a copy of this strip: an item is overwritten only if it counts as modified
// for t and has a saved state, and the others keep what out holds.
void MLineStrip::GetPrevState(DWORD t, MLineStrip& out) const
{
    InStep<ElementList>(*this, out, [t](MLine* e, MLine* eOut) {
        const auto* arc = dynamic_cast<const MArc*>(e);
        if (arc && arc->IsModified(t) && arc->GetStackCount() > 0)
            eOut->CopyState(*arc->GetState(0));
    });
    InStep(m_connectors, out.m_connectors, [t](Point2D* pt, Point2D* ptOut) {
        if (pt->IsModified(t) && pt->GetStackCount() > 0)
            ptOut->Copy(*pt->GetState(0), false);
    });
}

// --- Selection and data words ---

void MLineStrip::SetSelected(bool bSelected, bool bPoints)
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->SetSelected(bSelected);
    if (bPoints) {
        for (POSITION pos = m_connectors.GetHeadPosition(); pos;)
            m_connectors.GetNext(pos)->SetSelected(bSelected);
    }
}

bool MLineStrip::IsAnyPointSelected() const
{
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        if (m_connectors.GetNext(pos)->IsSelected())
            return true;
    }
    return false;
}

void MLineStrip::SnapSelectionToPoints()
{
    if (!IsAnyPointSelected())
        return;
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->SetSelected(false);
}

// Gives one flag per connector, in list order, for PopSelected. A null result, for no request or
// no points, makes that call do nothing.
std::unique_ptr<bool[]> MLineStrip::PushSelected(bool bDoIt, bool bClear)
{
    if (!bDoIt || m_connectors.IsEmpty())
        return nullptr;
    auto flags = std::make_unique<bool[]>(m_connectors.GetCount());
    int i = 0;
    for (POSITION pos = m_connectors.GetHeadPosition(); pos; ++i) {
        Point2D* pt = m_connectors.GetNext(pos);
        flags[i] = pt->IsSelected();
        if (bClear)
            pt->SetSelected(false);
    }
    return flags;
}

// pFlags needs as many entries as there are connectors now. It is handed back, not freed, so the
// caller still owns it.
const bool* MLineStrip::PopSelected(bool bDoIt, const bool* pFlags)
{
    if (!bDoIt || !pFlags || m_connectors.IsEmpty())
        return nullptr;
    int i = 0;
    for (POSITION pos = m_connectors.GetHeadPosition(); pos; ++i)
        m_connectors.GetNext(pos)->SetSelected(pFlags[i]);
    return pFlags;
}

// pOut must have room for GetCount() words; SetData reads them back in the same order.
void MLineStrip::GetData(uintptr_t* pOut) const
{
    if (!pOut)
        return;
    for (POSITION pos = GetHeadPosition(); pos;)
        *pOut++ = GetNext(pos)->GetData();
}

void MLineStrip::SetData(const uintptr_t* pIn)
{
    if (!pIn)
        return;
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->SetData(*pIn++);
}

void MLineStrip::SetDataAll(uintptr_t nData)
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->SetData(nData);
}

std::unique_ptr<uintptr_t[]> MLineStrip::PushData() const
{
    auto words = std::make_unique<uintptr_t[]>(GetCount());
    GetData(words.get());
    return words;
}

// --- Modification stamps ---

void MLineStrip::SetModifiedNow()
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->SetModifiedNow();
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;)
        m_connectors.GetNext(pos)->SetModifiedNow();
}

// Takes the latest stamp of points and elements, or 0 for a strip with neither: points at 5 and 9
// with an element at 7 give 9. Elements are asked through UpdateTimeModified, so this is not a
// plain read.
DWORD MLineStrip::GetTimeModified()
{
    DWORD t = 0;
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;)
        t = std::max(t, m_connectors.GetNext(pos)->GetTimeModified());
    for (POSITION pos = GetHeadPosition(); pos;)
        t = std::max(t, GetNext(pos)->UpdateTimeModified());
    return t;
}

DWORD MLineStrip::UpdateTimeModified()
{
    UpdateModified(GetTimeModified());
    // The base is named to read the strip's own stamp; an unqualified call would walk both lists
    // again.
    return ModifiableBasic::GetTimeModified();
}

// Asks the items, not the strip's own stamp, so a change to a point or element shows without
// UpdateTimeModified being called first.
bool MLineStrip::IsModified(DWORD t) const
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        if (GetNext(pos)->IsModified(t))
            return true;
    }
    for (POSITION pos = m_connectors.GetHeadPosition(); pos;) {
        if (m_connectors.GetNext(pos)->IsModified(t))
            return true;
    }
    return false;
}

}  // namespace ZQ
