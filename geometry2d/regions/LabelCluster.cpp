/*
 * Finds the members of a label run by stepping through the arrangement's geometric order, since
 * only the two end labels are stored. Membership is decided by the cluster pointer in each label,
 * so that pointer and the ends must be kept in step. The sums and minima all go through Walk,
 * while the interference test has its own loop because it can also run backward.
 */
#include "generation/Generation.h"

#include "geometry2d/regions/LabelCluster.h"

#include <algorithm>
#include <vector>

#include "geometry2d/regions/LabelArrangeAlg.h"
#include "geometry2d/regions/SmartRect.h"

namespace ZQ {

LabelCluster::LabelCluster(SmartRect* pLabel, LabelArrangeAlg* pArrangement)
    : m_pFirst(pLabel), m_pLast(pLabel), m_pArrangement(pArrangement)
{
    if (pLabel)
        pLabel->m_pCluster = this;
}

// Clears only the cluster's own pointers; labels that point to it keep doing so.
void LabelCluster::Reset() { *this = LabelCluster(); }

// Only one end moves, so the label should be the geometric neighbour of that end; otherwise the
// walk stops at the first foreign label between them.
void LabelCluster::AddLabel(SmartRect* pLabel, unsigned char nEnd)
{
    pLabel->m_pCluster = this;
    if (nEnd == 0)
        m_pFirst = pLabel;
    else
        m_pLast = pLabel;
}

// Needs a first label; callers check for that. f runs before the end test, so a cluster of one
// label is visited once.
template <class F>
bool LabelCluster::Walk(F f) const
{
    SmartRect* m = m_pFirst;
    // Compared with the first label's pointer rather than with this, so a copy of a cluster still
    // walks the same labels.
    const LabelCluster* pCluster = m_pFirst->m_pCluster;
    for (;;) {
        f(m);
        if (m == m_pLast)
            return true;
        SmartRect* pNext = m_pArrangement ? m_pArrangement->GetNextGeom(m, true) : nullptr;
        if (!pNext)
            return false;
        if (pNext == m_pFirst || pNext->m_pCluster != pCluster)
            return true;
        m = pNext;
    }
}

unsigned long LabelCluster::GetCount() const
{
    if (!m_pFirst)
        return 0;
    unsigned long n = 0;
    return Walk([&n](SmartRect*) { ++n; }) ? n : 0;
}

int LabelCluster::GetPriority() const
{
    if (!m_pFirst)
        return 0;
    int nBest = kNoPriority;
    const bool bWalked = Walk([&nBest](SmartRect* m) {
        // Negative indices mean no priority and must not win the minimum.
        if (m->m_nPriority >= 0)
            nBest = std::min(nBest, m->m_nPriority);
    });
    return bWalked ? nBest : 0;
}

bool LabelCluster::IsBetterThan(const LabelCluster* pOther) const
{
    return pOther && GetPriority() < pOther->GetPriority();
}

double LabelCluster::GetAverageDeviation() const
{
    if (!m_pFirst)
        return 0.0;
    double dSum = 0.0;
    unsigned long n = 0;
    const bool bWalked = Walk([&](SmartRect* m) {
        dSum += m->GetRelativeDeviationFromOptimal();
        ++n;
    });
    return bWalked && n > 0 ? dSum / static_cast<double>(n) : 0.0;
}

void LabelCluster::ResetLabels()
{
    if (!m_pFirst)
        return;
    // Collected first: leaving the cluster changes what the walk compares.
    std::vector<SmartRect*> labels;
    // The result is ignored: labels reached before a broken walk are reset as well.
    Walk([&labels](SmartRect* m) { labels.push_back(m); });
    for (SmartRect* m : labels)
        m->ResetMin();
}

bool LabelCluster::IsInterference(SmartRect* pLabel, const MLineStrip& outline, bool bFromFirst) const
{
    SmartRect* pStart = bFromFirst ? m_pFirst : m_pLast;
    SmartRect* pStop = bFromFirst ? m_pLast : m_pFirst;
    if (!pStart)
        return false;
    const LabelCluster* pCluster = pStart->m_pCluster;
    for (SmartRect* m = pStart;;) {
        // The label itself may already be a member, so it is passed over but the walk goes on.
        if (m != pLabel && m->IsInterference(pLabel, outline))
            return true;
        if (m == pStop)
            return false;
        SmartRect* pNext = m_pArrangement ? m_pArrangement->GetNextGeom(m, bFromFirst) : nullptr;
        if (!pNext || pNext == pStart || pNext->m_pCluster != pCluster)
            return false;
        m = pNext;
    }
}

}  // namespace ZQ
