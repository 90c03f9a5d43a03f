#include "generation/Generation.h"

#include "geometry2d/strips/Area.h"

#include "geometry2d/primitives/DebugSection.h"

namespace ZQ {

namespace {

void ClearLoop(std::unique_ptr<MLineStrip>& pLoop)
{
    if (pLoop)
        pLoop->ClearAll();
}

}  // namespace

Area::~Area() { ClearAll(); }

MLineStrip* Area::GetLoop(int i)
{
    if (i < 0 || i > GetLoopCount())
        return nullptr;
    return i == 0 ? this : m_loops[static_cast<size_t>(i - 1)].get();
}

void Area::AddLoop(MLineStrip* pLoop)
{
    if (pLoop)
        m_loops.emplace_back(pLoop);
}

int Area::FindExternalLoop(const Point2D& point)
{
    for (int i = 0; i <= GetLoopCount(); ++i) {
        if (GetLoop(i)->GetPointLocation(point, false, nullptr, kLocateTol) == eLocnOutside)
            return i;
    }
    return -1;
}

MLineStrip::ELocn Area::GetPointLocation(const Point2D& point, bool bOriented, POSITION* pPos)
{
    const ELocn eOuter = MLineStrip::GetPointLocation(point, bOriented, pPos, kLocateTol);
    if (eOuter != eLocnInside)
        return eOuter;
    // A point inside a hole lies outside the region, whichever way the hole runs.
    for (auto& pLoop : m_loops) {
        const ELocn eHole = pLoop->GetPointLocation(point, false, pPos, kLocateTol);
        if (eHole == eLocnInside)
            return eLocnOutside;
        if (eHole != eLocnOutside)
            return eHole;
    }
    return eLocnInside;
}

void Area::RemoveAll()
{
    MLineStrip::RemoveAll();
    for (auto& pLoop : m_loops)
        pLoop->RemoveAll();
    m_loops.clear();
}

void Area::ClearAll()
{
    MLineStrip::ClearAll();
    for (auto& pLoop : m_loops)
        ClearLoop(pLoop);
    m_loops.clear();
}

void Area::Copy(const Area& other)
{
    if (&other == this)
        return;
    ClearAll();
    Replicate(other, nullptr, false);
    SetClosed(other.GetClosedState());
    for (const auto& pLoop : other.m_loops) {
        auto pCopy = std::make_unique<MLineStrip>(*pLoop);
        pCopy->SetClosed(pLoop->GetClosedState());
        m_loops.push_back(std::move(pCopy));
    }
}

void Area::SetSelectedAll(bool bSelected)
{
    SetSelected(bSelected, true);
    for (auto& pLoop : m_loops)
        pLoop->SetSelected(bSelected, true);
}

void Area::Dp() const
{
    ISection* pSection = CreateDump();
    if (!pSection)
        return;
    DebugSection::Name(pSection, DebugSection::NameOf(kDumpName, this));
    if (!m_loops.empty()) {
        IArray* pChildren = nullptr;
        if (SUCCEEDED(pSection->QueryInterface(IID_IArray, reinterpret_cast<void**>(&pChildren))) && pChildren) {
            for (const auto& pLoop : m_loops) {
                ISection* pChild = pLoop->CreateDump();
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
