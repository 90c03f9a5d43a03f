/*
 * Saves and zeroes the points' data words so that they can carry marks, then restores them by list
 * position.
 */
#include "generation/Generation.h"

#include "geometry2d/networks/PointList.h"

namespace ZQ {

std::unique_ptr<uintptr_t[]> PointList::PushData()
{
    auto pWords = std::make_unique<uintptr_t[]>(static_cast<size_t>(GetCount()) + 1);
    size_t i = 0;
    for (POSITION pos = GetHeadPosition(); pos;) {
        Point2D* pPoint = GetNext(pos);
        pWords[i++] = pPoint->GetData();
        pPoint->SetData(0);
    }
    return pWords;
}

void PointList::PopData(std::unique_ptr<uintptr_t[]> pWords)
{
    if (!pWords)
        return;
    // Words pair with points by position alone, so the list must hold the same points in the same
    // order as at PushData.
    size_t i = 0;
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->SetData(pWords[i++]);
}

void PointList::SetData(uintptr_t nWord)
{
    for (POSITION pos = GetHeadPosition(); pos;)
        GetNext(pos)->SetData(nWord);
}

void PointList::RemoveMarked(uintptr_t nWord)
{
    for (POSITION pos = GetHeadPosition(); pos;) {
        const POSITION at = pos;
        // GetNext has already moved pos past this entry, so removing it does not break the walk.
        if (GetNext(pos)->GetData() == nWord)
            RemoveAt(at);
    }
}

}  // namespace ZQ
