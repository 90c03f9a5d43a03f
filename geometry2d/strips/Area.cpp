/*
 * Keeps a region as one outer strip, the object itself, and an array of hole strips, and locates
 * points against them together. A location query asks the outer loop first and turns to the holes
 * only for a point inside it. Copy builds on ClearAll and AddLoop, so the ownership rules of those
 * two hold for copied loops as well.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/Area.h"

#include "geometry2d/primitives/DebugSection.h"

namespace ZQ {

Area::~Area() { ClearAll(); }

MLineStrip* Area::GetLoop(int i)
{
    // The count leaves out the outer loop, so i may equal it: with two holes, 2 reads index 1 and
    // 3 gives null.
    if (i < 0 || i > GetLoopCount())
        return nullptr;
    return i == 0 ? this : m_arrLoops.GetAt(i - 1);
}

void Area::DeleteHole(int i)
{
    if (i < 1 || i > GetLoopCount())
        return;
    MLineStrip* pLoop = m_arrLoops.GetAt(i - 1);
    // The hole leaves the array before it is deleted, so the array never holds a dangling pointer.
    m_arrLoops.RemoveAt(i - 1);
    pLoop->ClearAll();
    delete pLoop;
}

void Area::AddLoop(MLineStrip* pLoop)
{
    if (!pLoop)
        return;
    // The area owns the loop, its lines and points, from the call on, also when the array cannot grow.
    try {
        m_arrLoops.Add(pLoop);
    } catch (...) {
        pLoop->ClearAll();
        delete pLoop;
        // The caller learns of the failure here, but the loop is already deleted and must not be
        // used or freed again.
        throw;
    }
}

int Area::FindExternalLoop(const Point2D& point)
{
    for (int i = 0; i <= GetLoopCount(); ++i) {
        // A boundary point is not outside. With one hole, a point in the region proper gives 1,
        // and a point within the hole gives -1.
        if (GetLoop(i)->GetPointLocation(point, false, nullptr, kLocateTol) == eLocnOutside)
            return i;
    }
    return -1;
}

MLineStrip::ELocn Area::GetPointLocation(const Point2D& point, bool bOriented, POSITION* pPos)
{
    const ELocn eOuter = MLineStrip::GetPointLocation(point, bOriented, pPos, kLocateTol);
    // Holes only take away from the inside, so an outside or boundary answer is final.
    if (eOuter != eLocnInside)
        return eOuter;
    return LocateAgainstHoles(
        [&](MLineStrip& hole) { return hole.GetPointLocation(point, false, pPos, kLocateTol); });
}

MLineStrip::ELocn Area::GetPointLocationRounded(const Point2D& point, double dRounding)
{
    const ELocn eOuter = MLineStrip::GetPointLocationRounded(point, false, dRounding);
    if (eOuter != eLocnInside)
        return eOuter;
    return LocateAgainstHoles(
        [&](MLineStrip& hole) { return hole.GetPointLocationRounded(point, false, dRounding); });
}

void Area::RemoveAll()
{
    MLineStrip::RemoveAll();
    for (int i = 0; i < m_arrLoops.GetCountInt(); ++i) {
        MLineStrip* pLoop = m_arrLoops[i];
        // Emptying the strip before the delete keeps its elements alive for their new owner.
        pLoop->RemoveAll();
        delete pLoop;
    }
    m_arrLoops.RemoveAll();
}

void Area::ClearAll()
{
    MLineStrip::ClearAll();
    for (int i = 0; i < m_arrLoops.GetCountInt(); ++i) {
        MLineStrip* pLoop = m_arrLoops[i];
        if (pLoop)
            pLoop->ClearAll();
        delete pLoop;
    }
    m_arrLoops.RemoveAll();
}

void Area::Copy(const Area& other)
{
    // Copying onto itself would clear the source before it is read.
    if (&other == this)
        return;
    ClearAll();
    Replicate(other, nullptr, false);
    SetClosed(other.GetClosedState());
    for (int i = 0; i < other.m_arrLoops.GetCountInt(); ++i) {
        const MLineStrip& loop = *other.m_arrLoops[i];
        auto* pCopy = new MLineStrip(loop);
        pCopy->SetClosed(loop.GetClosedState());
        // From this call on the copy belongs to the area, even if adding it throws.
        AddLoop(pCopy);
    }
}

void Area::SetSelectedAll(bool bSelected)
{
    SetSelected(bSelected, true);
    for (int i = 0; i < m_arrLoops.GetCountInt(); ++i)
        m_arrLoops[i]->SetSelected(bSelected, true);
}

void Area::Dp() const
{
    ISection* pSection = CreateDump();
    if (!pSection)
        return;
    DebugSection::Name(pSection, DebugSection::NameOf(kDumpName, this));
    if (!m_arrLoops.IsEmpty()) {
        IArray* pChildren = nullptr;
        // A successful QueryInterface adds a reference, which the Release after the loop gives
        // back. A section without the array interface is still dumped, only without its holes.
        if (SUCCEEDED(pSection->QueryInterface(IID_IArray, reinterpret_cast<void**>(&pChildren))) && pChildren) {
            for (int i = 0; i < m_arrLoops.GetCountInt(); ++i) {
                ISection* pChild = m_arrLoops[i]->CreateDump();
                // The list keeps the reference it is given.
                if (pChild && FAILED(pChildren->Add(pChild)))
                    pChild->Release();
            }
            pChildren->Release();
        }
    }
    DebugSection::Dump(pSection, this);
}

}  // namespace ZQ
