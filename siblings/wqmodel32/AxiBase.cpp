/*
 * Keeps an axis as a list of station parameters and converts between a parameter and a link with a
 * fraction on it. The setters store and stamp without testing the order, so IsValid has to be
 * asked again after a change. FindLink's binary search relies on rising stations.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/AxiBase.h"

#include <algorithm>

#include "platform/afx/CException.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(AxiBase, CObject)

AxiBase::AxiBase(std::vector<double> stations) : m_stations(std::move(stations)) {}

bool AxiBase::Init()
{
    return IsValid();
}

bool AxiBase::IsValid() const
{
    if (m_stations.size() < 2)
        return false;
    // The negated greater-than makes a NaN station fail as well.
    for (size_t i = 1; i < m_stations.size(); ++i)
        if (!(m_stations[i] > m_stations[i - 1]))
            return false;
    return true;
}

double AxiBase::GetStation(int i) const
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    return m_stations[static_cast<size_t>(i)];
}

void AxiBase::SetStation(int i, double t)
{
    if (i < 0 || i >= GetCount())
        AfxThrowInvalidArgException();
    m_stations[static_cast<size_t>(i)] = t;
    SetModifiedNow();
}

void AxiBase::SetStations(std::vector<double> stations)
{
    m_stations = std::move(stations);
    SetModifiedNow();
}

int AxiBase::FindLink(double t) const
{
    if (GetCount() < 2)
        return -1;
    // With stations 0, 2, 5: t = 2 gives link 1; t = 5 gives 2, clamped to 1; t = -1 gives -1,
    // clamped to 0.
    const auto it = std::upper_bound(m_stations.begin(), m_stations.end(), t);
    return std::clamp(static_cast<int>(it - m_stations.begin()) - 1, 0, GetCount() - 2);
}

double AxiBase::ParamToNatRatio(int nLink, double t) const
{
    const double a = GetStation(nLink), b = GetStation(nLink + 1);
    // Not clamped: on a link from 2 to 5, t = 3.5 gives 0.5 and t = 8 gives 2. A link that does
    // not rise gives 0 and so avoids a division by zero.
    return b > a ? (t - a) / (b - a) : 0.0;
}

double AxiBase::RatioToParam(int nLink, double r) const
{
    const double a = GetStation(nLink), b = GetStation(nLink + 1);
    return a + r * (b - a);
}

}  // namespace ZQ
