/*
 * Keeps a list of intervals and brings it to ascending, disjoint form through Normalise, on which
 * the set operations rely. SetRange2, Add and index access do not call it, so intervals may
 * overlap or be out of order until a set operation runs.
 */
#include "generation/Generation.h"

#include "siblings/wqcore32/SetR1.h"

#include <algorithm>

#include "platform/afx/CException.h"

namespace ZQ {

bool SetR1::IsEmpty() const
{
    return std::all_of(m_aRanges.begin(), m_aRanges.end(), [](const RangeR1& r) { return r.IsEmptyInterval(); });
}

void SetR1::SetSize(int n) { m_aRanges.resize(n < 0 ? 0 : n); }

RangeR1& SetR1::operator[](int i)
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    return m_aRanges[i];
}

const RangeR1& SetR1::operator[](int i) const
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    return m_aRanges[i];
}

void SetR1::SetRange2(int i, double a, double b, const RangeR1* pClip)
{
    RangeR1& r = (*this)[i];
    r.Set(a, b);
    if (pClip)
        r.Intersect(*pClip);
}

void SetR1::Normalise()
{
    std::erase_if(m_aRanges, [](const RangeR1& r) { return r.IsEmptyInterval(); });
    // Merging compares each interval with the last merged one alone, which is enough only in
    // ascending order of minimum.
    std::sort(m_aRanges.begin(), m_aRanges.end(),
              [](const RangeR1& a, const RangeR1& b) { return a.GetMin() < b.GetMin(); });
    std::vector<RangeR1> aMerged;
    for (const RangeR1& r : m_aRanges) {
        // Equality counts as contact, so [0, 2] and [2, 5] become one interval.
        if (!aMerged.empty() && r.GetMin() <= aMerged.back().GetMax())
            aMerged.back().Unite(r);
        else
            aMerged.push_back(r);
    }
    m_aRanges.swap(aMerged);
}

bool SetR1::Unite(const SetR1& other)
{
    Normalise();
    // The copy is taken after normalising, so mere reordering or merging of the old intervals is
    // not reported as a gain.
    const std::vector<RangeR1> aBefore = m_aRanges;
    m_aRanges.insert(m_aRanges.end(), other.m_aRanges.begin(), other.m_aRanges.end());
    Normalise();
    return !std::equal(m_aRanges.begin(), m_aRanges.end(), aBefore.begin(), aBefore.end(),
                       [](const RangeR1& a, const RangeR1& b) { return a.IsSame(b, 0.0); });
}

bool SetR1::Intersect(const RangeR1& range)
{
    for (RangeR1& r : m_aRanges)
        r.Intersect(range);
    Normalise();
    return !m_aRanges.empty();
}

bool SetR1::Complement(const RangeR1& range)
{
    Normalise();
    std::vector<RangeR1> aGaps;
    double dFrom = range.GetMin();
    for (const RangeR1& r : m_aRanges) {
        // dFrom is the end of what is covered so far. For range [0, 10] and set [2, 3], [5, 12]
        // the gaps are [0, 2] and [3, 5]; dFrom then is 12 and no tail follows.
        if (r.GetMin() > dFrom && dFrom < range.GetMax())
            aGaps.emplace_back(dFrom, std::min(r.GetMin(), range.GetMax()));
        dFrom = std::max(dFrom, r.GetMax());
    }
    if (dFrom < range.GetMax())
        aGaps.emplace_back(dFrom, range.GetMax());
    m_aRanges.swap(aGaps);
    Normalise();
    return !m_aRanges.empty();
}

}  // namespace ZQ
