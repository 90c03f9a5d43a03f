/*
 * Keeps labels in three lists: the pool gives access by index, the selection holds the labels
 * taking part in input order, and the priority list ranks them for one run. Calculate rebuilds the
 * ranking from the current centres, moves labels by rank, then refreshes the attach points. Labels
 * must be created before they can be selected. The cursor is a position in the selection and is
 * cleared whenever a run starts or the selection is emptied.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/LabelArrangeFreeAlg.h"

#include <algorithm>

#include "platform/afx/CException.h"

namespace ZQ {

void LabelArrangeFreeAlg::CreateLabels(int n)
{
    if (n <= 0)
        return;
    m_pool.SetSize(n, -1);
    for (int i = 0; i < n; ++i) {
        // m_owned only grows, so pointers to labels from an earlier call stay valid after their
        // pool entries are overwritten.
        m_owned.push_back(std::make_unique<LabelRectFree>());
        m_pool.SetAt(i, m_owned.back().get());
    }
}

LabelRectFree* LabelArrangeFreeAlg::SelectInput(int i)
{
    if (i < 0 || i >= m_pool.GetCountInt())
        AfxThrowInvalidArgException();
    LabelRectFree* pLabel = m_pool.GetAt(i);
    m_selected.AddTail(pLabel);
    return pLabel;
}

void LabelArrangeFreeAlg::ResetInput()
{
    m_selected.RemoveAll();
    // The ranking refers to the selection that ends here.
    m_priority.RemoveAll();
    // The cursor pointed into the list just emptied.
    m_cursor = nullptr;
}

bool LabelArrangeFreeAlg::Calculate()
{
    // Overlaps are counted once, before anything moves; the ranking is not revised while labels
    // shift.
    Init();
    // The first-ranked label has none before it and is stepped over.
    POSITION pos = m_priority.GetHeadPosition();
    if (pos)
        m_priority.GetNext(pos);
    while (pos) {
        const POSITION here = pos;
        m_priority.GetNext(pos);
        MoveRectangleAt(here);
    }
    UpdateAttachPoint();
    return true;
}

LabelRectFree* LabelArrangeFreeAlg::GetNextLabel()
{
    if (m_selected.IsEmpty())
        return nullptr;
    // A null cursor means start at the head. GetNext leaves it null after the last label, which
    // gives the wrap-around.
    if (!m_cursor)
        m_cursor = m_selected.GetHeadPosition();
    return m_selected.GetNext(m_cursor);
}

void LabelArrangeFreeAlg::GetNextLabelLocation(double out[2])
{
    if (LabelRectFree* pLabel = GetNextLabel())
        pLabel->m_centre.CopyDataTo(out);
}

void LabelArrangeFreeAlg::Init()
{
    Reset();
    UpdateOverlapCounts();
    UpdatePriorityList();
}

void LabelArrangeFreeAlg::Reset()
{
    for (POSITION pos = m_selected.GetHeadPosition(); pos;)
        m_selected.GetNext(pos)->Reset();
    m_priority.RemoveAll();
    m_cursor = nullptr;
}

void LabelArrangeFreeAlg::UpdateOverlapCounts()
{
    struct Entry {
        LabelRectFree* pLabel;
        double x0;
        double x1;
    };
    std::vector<Entry> entries;
    entries.reserve(static_cast<size_t>(m_selected.GetCount()));
    for (POSITION pos = m_selected.GetHeadPosition(); pos;) {
        LabelRectFree* pLabel = m_selected.GetNext(pos);
        entries.push_back({pLabel, pLabel->m_centre.m_x - pLabel->m_dHalf[0], pLabel->m_centre.m_x + pLabel->m_dHalf[0]});
    }
    // Sorting by left edge lets the inner loop stop at the first box starting at or beyond x1.
    // With spans 0 to 4, 3 to 6 and 5 to 8, the first is tested against the second only.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.x0 < b.x0; });
    // Boxes overlap only when their x ranges share more than a touching point; counting is symmetric, so the
    // order in which pairs are met does not change the counts.
    for (size_t i = 0; i < entries.size(); ++i)
        for (size_t j = i + 1; j < entries.size() && entries[j].x0 < entries[i].x1; ++j)
            entries[i].pLabel->IncrementOverlapCounts(entries[j].pLabel);
}

void LabelArrangeFreeAlg::CountOverlaps(LabelRectFree* pLabel, POSITION from)
{
    for (POSITION pos = from; pos;)
        pLabel->IncrementOverlapCounts(m_selected.GetNext(pos));
}

void LabelArrangeFreeAlg::UpdatePriorityList()
{
    for (POSITION pos = m_selected.GetHeadPosition(); pos;)
        InsertIntoPriorityList(m_selected.GetNext(pos));
}

void LabelArrangeFreeAlg::InsertIntoPriorityList(LabelRectFree* pLabel)
{
    // From the tail: equal counts keep their selection order, and a list already sorted takes each label in
    // one step.
    for (POSITION pos = m_priority.GetTailPosition(); pos;) {
        // GetPrev steps pos back, so the entry's own position is kept for InsertAfter. Labels A,
        // B, C, D with counts 2, 0, 2, 1 end up as A, C, D, B.
        const POSITION here = pos;
        if (m_priority.GetPrev(pos)->m_nOverlaps >= pLabel->m_nOverlaps) {
            m_priority.InsertAfter(here, pLabel);
            return;
        }
    }
    m_priority.AddHead(pLabel);
}

void LabelArrangeFreeAlg::MoveRectangleAt(POSITION pos)
{
    LabelRectFree* pLabel = m_priority.GetAt(pos);
    // Calculate goes through the ranks in order, so the labels met here have already made their
    // moves in this run.
    for (POSITION p = m_priority.GetHeadPosition(); p && p != pos;)
        pLabel->MoveAwayFrom(m_priority.GetNext(p));
}

void LabelArrangeFreeAlg::UpdateAttachPoint()
{
    for (POSITION pos = m_selected.GetHeadPosition(); pos;)
        m_selected.GetNext(pos)->UpdateAttachPoint();
}

}  // namespace ZQ
