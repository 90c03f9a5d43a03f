/*
 * Places labels along an outline by growing clusters from the labels nearest to it. Calculate runs
 * Init, which drops the last result and builds the outline order m_geom and the distance order
 * m_priority, then hands the labels to ProcessCluster by distance, and ends with
 * UpdateAttachPoint. ExpandCluster grows a cluster forward (direction 1), then backward (0), and
 * dissolves one of two clusters that meet. Labels, clusters and lists refer to each other by plain
 * pointers, so whatever deletes a label or ends a selection must first clear the clusters and
 * orders.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/LabelArrangeAlg.h"

#include <algorithm>

#include "platform/afx/CException.h"

namespace ZQ {

LabelArrangeAlg::~LabelArrangeAlg() { Clear(); }

void LabelArrangeAlg::DeleteClusters()
{
    for (POSITION pos = m_clusters.GetHeadPosition(); pos;)
        delete m_clusters.GetNext(pos);
    m_clusters.RemoveAll();
}

void LabelArrangeAlg::DeleteLabels()
{
    // Clusters, orders and positions point into the labels: they go first.
    DeleteClusters();
    m_geom.SetSize(0, -1);
    m_positions.SetSize(0, -1);
    m_priority.RemoveAll();
    m_active.clear();
    for (QVPtrArray2<SmartRect>* pArray : {&m_pool, &m_direct}) {
        for (int i = 0; i < pArray->GetCountInt(); ++i)
            delete pArray->GetAt(i);
        pArray->SetSize(0, -1);
    }
}

void LabelArrangeAlg::CreateLabels(int n)
{
    if (n <= 0)
        return;
    DeleteLabels();
    m_pool.SetSize(n, -1);
    for (int i = 0; i < n; ++i)
        m_pool.SetAt(i, new SmartRect);
    m_active.reserve(static_cast<size_t>(n));
}

void LabelArrangeAlg::CreateLabelsDirect(int n)
{
    if (n <= 0)
        return;
    DeleteLabels();
    m_direct.SetSize(n, -1);
    m_active.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        auto* pLabel = new SmartRect;
        m_direct.SetAt(i, pLabel);
        m_active[static_cast<size_t>(i)] = pLabel;
    }
}

void LabelArrangeAlg::SelectInput(int i)
{
    if (i < 0 || i >= m_pool.GetCountInt())
        AfxThrowInvalidArgException();
    SmartRect* pLabel = m_pool.GetAt(i);
    // A label listed twice would stand twice in the geometric order and never end a cluster's walk.
    if (ActiveAt(pLabel->m_nInput) == pLabel)
        AfxThrowInvalidArgException();
    // Set before push_back, so the count is the index the label is about to take. The test above
    // compares the pointer found at this index, so an index left from an earlier selection does
    // not block the label.
    pLabel->m_nInput = GetCount();
    m_active.push_back(pLabel);
}

void LabelArrangeAlg::ResetInput()
{
    // Orders and clusters refer to the labels of the selection that ends here.
    Reset();
    m_active.clear();
    m_outline.ClearAll();
    m_outline.SetClosed(eTriTrue);
}

// The index counts the active list, not the pool: after a first SelectInput(4), pool label 4 is
// label 0 here. The margin is left as it was.
void LabelArrangeAlg::SetLabel(int i, double x, double y, double hw, double hh)
{
    if (SmartRect* pLabel = ActiveAt(i)) {
        pLabel->m_anchor.Set(x, y);
        pLabel->m_dHalf[0] = hw;
        pLabel->m_dHalf[1] = hh;
    }
}

void LabelArrangeAlg::SetPoint(int i, const double p[2])
{
    if (SmartRect* pLabel = ActiveAt(i))
        pLabel->m_anchor.Set(p[0], p[1]);
}

void LabelArrangeAlg::SetLabelSize(int i, double hw, double hh, double dMargin)
{
    if (SmartRect* pLabel = ActiveAt(i)) {
        pLabel->m_dHalf[0] = hw;
        pLabel->m_dHalf[1] = hh;
        pLabel->m_dMargin = dMargin;
    }
}

SmartRect* LabelArrangeAlg::GetRect(int i) const { return ActiveAt(i); }

void LabelArrangeAlg::GetLabelLocation(int i, double out[2]) const
{
    if (const SmartRect* pLabel = ActiveAt(i))
        pLabel->m_centre.CopyDataTo(out);
}

bool LabelArrangeAlg::Calculate()
{
    Init();
    // Without an outline element there is nothing to place the labels against: they stay where they are.
    if (!m_outline.IsEmpty()) {
        // A false result without m_bStop, as when the new cluster gave way to another, does not
        // end the run. m_bStop means that a cluster has closed round the whole outline, so no
        // label is left outside it.
        for (POSITION pos = m_priority.GetHeadPosition(); pos;) {
            SmartRect* pLabel = m_priority.GetNext(pos);
            if (!ProcessCluster(pLabel) && m_bStop)
                break;
        }
    }
    UpdateAttachPoint();
    return true;
}

void LabelArrangeAlg::Clear()
{
    DeleteLabels();
    m_outline.ClearAll();
    m_outline.SetClosed(eTriTrue);
}

void LabelArrangeAlg::Pop(QVPtrListBase2<SmartRect>& labels)
{
    for (POSITION pos = labels.GetHeadPosition(); pos;)
        labels.GetNext(pos)->Pop();
}

void LabelArrangeAlg::Init()
{
    // The outline is marked closed from the start, so the caller may give it its vertices alone
    // (AddPointNoLine); the placement walks lines.
    if (m_outline.IsEmpty() && m_outline.GetConnectorCount() >= 3)
        m_outline.CreateLines();
    Reset();
    UpdateLists();
}

void LabelArrangeAlg::Reset()
{
    for (SmartRect* pLabel : m_active)
        pLabel->Reset();
    m_positions.SetSize(0, -1);
    m_geom.SetSize(0, -1);
    m_priority.RemoveAll();
    DeleteClusters();
    m_bStop = false;
}

void LabelArrangeAlg::UpdateLists()
{
    const int n = GetCount();
    for (int i = 0; i < n; ++i)
        m_active[static_cast<size_t>(i)]->m_nInput = i;
    UpdateNearAll();

    // Along the outline: by element, then by the distance from the element's start. Positions on one point keep
    // their selection order. This is the cyclic order that inserting the positions one by one builds.
    std::vector<SmartRect*> order(m_active);
    std::stable_sort(order.begin(), order.end(), [](const SmartRect* a, const SmartRect* b) {
        if (a->m_posNear.m_nIndex != b->m_posNear.m_nIndex)
            return a->m_posNear.m_nIndex < b->m_posNear.m_nIndex;
        return a->m_posNear.m_dParam < b->m_posNear.m_dParam - StripPosnBase::kTol;
    });
    m_positions.SetSize(n, -1);
    m_geom.SetSize(n, -1);
    // m_positions and m_geom run in parallel: slot j of the one points into the label in slot j of
    // the other, and m_nGeom leads back to j. GetNextGeom depends on this.
    for (int j = 0; j < n; ++j) {
        SmartRect* pLabel = order[static_cast<size_t>(j)];
        m_positions.SetAt(j, &pLabel->m_posNear);
        m_geom.SetAt(j, pLabel);
        pLabel->m_nGeom = j;
        pLabel->m_pArrangement = this;
    }

    std::vector<SmartRect*> priority(m_active);
    std::stable_sort(priority.begin(), priority.end(),
                     [](const SmartRect* a, const SmartRect* b) { return a->m_dDist < b->m_dDist; });
    int k = 0;
    for (SmartRect* pLabel : priority) {
        m_priority.AddTail(pLabel);
        pLabel->m_nPriority = k++;
    }
}

// The label must not be in the lists yet, as InsertIntoPriorityList adds it without looking for
// it. Its nearest position is updated first because the insertions order by it.
void LabelArrangeAlg::InsertPoint(int i)
{
    SmartRect* pLabel = ActiveAt(i);
    if (!pLabel)
        return;
    pLabel->m_nInput = i;
    pLabel->UpdateNear(m_outline);
    InsertGeomOrder(pLabel);
    InsertIntoPriorityList(pLabel);
}

int LabelArrangeAlg::InsertGeomOrder(SmartRect* pLabel)
{
    if (!pLabel)
        return -1;
    // The loop below gets from a position back to its label only through m_pOwner.
    pLabel->m_posNear.m_pOwner = pLabel;
    const int j = m_positions.InsertGeomOrder(&pLabel->m_posNear);
    pLabel->m_nGeom = j;
    if (j >= 0)
        pLabel->m_pArrangement = this;
    // The positions after j moved up: the geometric order follows them.
    m_geom.SetSize(0, -1);
    for (int k = 0; k < m_positions.GetCountInt(); ++k) {
        SmartRect* pOwner = static_cast<LabelStripPosn*>(m_positions.GetAt(k))->m_pOwner;
        if (!pOwner)
            break;
        pOwner->m_nGeom = k;
        m_geom.Add(pOwner);
    }
    return j;
}

void LabelArrangeAlg::InsertIntoPriorityList(SmartRect* pLabel)
{
    for (POSITION pos = m_priority.GetHeadPosition(); pos;) {
        const POSITION here = pos;
        // Strictly greater, so a label goes behind those of equal distance: 2 entered into 1, 2, 5
        // lands before the 5. This matches the stable sort in UpdateLists.
        if (m_priority.GetNext(pos)->m_dDist > pLabel->m_dDist) {
            m_priority.InsertBefore(here, pLabel);
            return;
        }
    }
    m_priority.AddTail(pLabel);
}

bool LabelArrangeAlg::ProcessCluster(SmartRect* pLabel)
{
    if (!pLabel)
        return false;
    if (pLabel->m_bPlaced)
        return true;
    pLabel->OptimiseIndependent(true, m_outline);
    m_clusters.AddTail(new LabelCluster(pLabel, this));
    // Growing forward may end with this cluster deleted in favour of another, so the backward
    // growth runs only after true.
    if (!ExpandCluster(pLabel, 1, 0))
        return false;
    ExpandCluster(pLabel, 0, 0);
    return true;
}

// Returns true when growth ended by itself, because the next label does not interfere or cannot be
// positioned. It returns false when the cluster was dissolved, closed on itself or had no
// neighbour to go to. The outer loop starts over only after another cluster was deleted.
bool LabelArrangeAlg::ExpandCluster(SmartRect* pEnd, unsigned char nDir, unsigned char nDepth)
{
    const bool bForward = nDir == 1;
    for (;;) {
        LabelCluster* pCluster = pEnd ? pEnd->m_pCluster : nullptr;
        if (!pCluster)
            return false;
        const int n = m_geom.GetCountInt();
        // Looked up once per outer pass: the inner loop places only labels lying before it, so it
        // stays the first placed one.
        SmartRect* pNearest = FindNextCluster(pEnd, bForward);
        SmartRect* x = nullptr;
        bool bHit = false;
        for (;;) {
            bHit = pNearest && pNearest->IsInterference(pEnd, m_outline);
            if (bHit) {
                x = pNearest;
            } else {
                x = GetNextGeom(pEnd, bForward);
                if (!x)
                    return false;
                // Clusters are unbroken runs in geometric order, so meeting its own label means
                // the cluster holds the whole ring.
                if (x->m_pCluster == pCluster) {
                    m_bStop = true;
                    return false;
                }
                if (!pCluster->IsInterference(x, m_outline, !bForward))
                    return true;
            }
            if (x->m_bPlaced)
                break;
            // With two labels the same neighbour comes up in both directions, hence the extra test
            // of whether it is far in this one.
            if ((n < 3 && x->IsFar(pEnd, nDir, m_outline)) || !pEnd->PositionNeighbour(x, bForward, m_outline))
                return true;
            pCluster->AddLabel(x, nDir);
            pEnd = x;
        }

        // The cluster meets another one.
        LabelCluster* pOther = x->m_pCluster;
        if (!pOther)
            return true;
        // At depth 0 the growing cluster is the newcomer and gives way. Deeper, it is a cluster
        // growing back after winning a meeting, and it yields only to a better one.
        if (nDepth != 0 && !pOther->IsBetterThan(pCluster)) {
            DeleteCluster(pOther);
            continue;  // the same growth once more, at the same depth
        }
        if (bHit) {
            // The clusters overlap across labels not yet placed. With B the forward end, C
            // unplaced and D in the other cluster, C joins D's cluster first; then B's cluster is
            // dissolved and D's grows backward from C.
            ExpandClusterForced(x, static_cast<unsigned char>(1 - nDir), pEnd);
            x = bForward ? pOther->m_pFirst : pOther->m_pLast;
        }
        DeleteCluster(pCluster);
        ExpandCluster(x, static_cast<unsigned char>(1 - nDir), static_cast<unsigned char>(nDepth + 1));
        return false;
    }
}

// Takes in the labels up to pStop without asking whether they overlap.
void LabelArrangeAlg::ExpandClusterForced(SmartRect* pStart, unsigned char nDir, SmartRect* pStop)
{
    LabelCluster* pCluster = pStart ? pStart->m_pCluster : nullptr;
    if (!pCluster)
        return;
    const bool bForward = nDir == 1;
    for (;;) {
        SmartRect* x = GetNextGeom(pStart, bForward);
        if (!x || x == pStop || x->m_pCluster == pCluster || !pStart->PositionNeighbour(x, bForward, m_outline))
            return;
        pCluster->AddLabel(x, nDir);
        pStart = x;
    }
}

SmartRect* LabelArrangeAlg::FindNextCluster(SmartRect* pLabel, bool bForward) const
{
    if (!pLabel || !pLabel->m_pCluster)
        return nullptr;
    for (SmartRect* x = GetNextGeom(pLabel, bForward); x; x = GetNextGeom(x, bForward)) {
        // Also ends the cyclic walk, at the latest when it comes back to pLabel itself.
        if (x->m_pCluster == pLabel->m_pCluster)
            return nullptr;
        if (x->m_bPlaced)
            return x;
    }
    return nullptr;
}

SmartRect* LabelArrangeAlg::GetNextGeom(const SmartRect* pLabel, bool bForward) const
{
    const int n = m_geom.GetCountInt();
    if (!pLabel || pLabel->m_nGeom < 0 || pLabel->m_nGeom >= n)
        return nullptr;
    // Wraps at both ends: of 5 labels, 4 is followed by 0 and 0 is preceded by 4. A single label
    // is its own neighbour.
    return m_geom.GetAt(ZGroup::Factorize(n, pLabel->m_nGeom + (bForward ? 1 : -1)));
}

void LabelArrangeAlg::DeleteCluster(LabelCluster* pCluster)
{
    if (!pCluster)
        return;
    pCluster->ResetLabels();
    // A label the walk did not reach must not keep pointing at the deleted cluster.
    for (SmartRect* pLabel : m_active)
        if (pLabel->m_pCluster == pCluster)
            pLabel->ResetMin();
    if (POSITION pos = m_clusters.Find(pCluster))
        m_clusters.RemoveAt(pos);
    // By now it is out of m_clusters, so DeleteClusters cannot delete it a second time.
    delete pCluster;
}

// Runs once the clusters have settled, since a label may be freed and placed again while they
// grow.
void LabelArrangeAlg::UpdateAttachPoint()
{
    for (SmartRect* pLabel : m_active)
        pLabel->UpdateAttachPoint();
}

}  // namespace ZQ
