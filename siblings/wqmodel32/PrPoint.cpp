/*
 * Keeps a profile point's displacement along the axis in two parallel record arrays, one per
 * coordinate, with one record per link. Init sizes them from the attached axis, the station
 * methods read and write them by station, and GetPointAt adds them to the base coordinates. The
 * undo methods keep a stack of record values beside the one in Point2D, and both must be pushed
 * and popped together for a state to come back whole.
 */
#include "generation/Generation.h"

#include "siblings/wqmodel32/PrPoint.h"

#include "platform/afx/CException.h"
#include "siblings/wqcore32/Dictionary.h"
#include "siblings/wqmodel32/AxiBase.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(PrPoint, Point2D)

PrPoint::~PrPoint()
{
    if (m_pProperties)
        m_pProperties->Release();
}

bool PrPoint::Init(bool)
{
    AxiBase* pAxis = GetAxiBase();
    // On failure the records and knot marks keep their former sizes and values.
    if (!pAxis || pAxis->GetCount() < 2)
        return false;
    const size_t nLinks = static_cast<size_t>(pAxis->GetLinkCount());
    for (auto& records : m_records) {
        while (records.size() > nLinks)
            records.pop_back();
        while (records.size() < nLinks) {
            AxiRecord& r = records.emplace_back();
            r.m_pOwner = this;
            r.m_nLink = static_cast<int>(records.size()) - 1;
        }
    }
    // Links lie between stations, so 3 links need marks for stations 0 to 3, four in all.
    m_knotSingular.resize(nLinks + 1, false);
    return true;
}

std::vector<double> PrPoint::SaveRecords() const
{
    std::vector<double> values;
    for (const auto& records : m_records)
        for (const AxiRecord& r : records) {
            values.push_back(r.m_dStart);
            values.push_back(r.m_dEnd);
        }
    return values;
}

void PrPoint::RestoreRecords(const std::vector<double>& values)
{
    size_t i = 0;
    for (auto& records : m_records)
        for (AxiRecord& r : records) {
            // Records added after the state was saved keep their values.
            if (i + 1 >= values.size())
                return;
            r.m_dStart = values[i++];
            r.m_dEnd = values[i++];
        }
}

void PrPoint::Push()
{
    Point2D::Push();
    m_recordStack.push_back(SaveRecords());
}

void PrPoint::Pop()
{
    Point2D::Pop();
    // With no saved record values, the base state alone is restored.
    if (m_recordStack.empty())
        return;
    RestoreRecords(m_recordStack.back());
    m_recordStack.pop_back();
}

bool PrPoint::Discard()
{
    bool bDifferent = Point2D::Discard();
    if (!m_recordStack.empty()) {
        // The comparison has to come before pop_back drops the saved values. The current values
        // stay as they are; the result only tells whether they differ from the discarded state.
        bDifferent = bDifferent || m_recordStack.back() != SaveRecords();
        m_recordStack.pop_back();
    }
    return bDifferent;
}

bool PrPoint::PopDifferent()
{
    if (m_recordStack.empty())
        return Point2D::PopDifferent();
    // The base state is compared here rather than popped by Point2D, because a change in the
    // records alone must also pop the coordinates. Going through Pop keeps both stacks in step,
    // and when nothing differs both keep their top state.
    const Point2D* pTop = GetState(0);
    if ((pTop && !(*pTop == *this)) || m_recordStack.back() != SaveRecords()) {
        Pop();
        return true;
    }
    return false;
}

void PrPoint::ResetStack()
{
    Point2D::ResetStack();
    m_recordStack.clear();
}

AxiRecord& PrPoint::GetRecord(int nArray, int nLink)
{
    if (nArray < 0 || nArray > 1 || nLink < 0 || nLink >= GetRecordCount())
        AfxThrowInvalidArgException();
    return m_records[nArray][static_cast<size_t>(nLink)];
}

void PrPoint::SetStationOffset(int nStation, double dx, double dy)
{
    const int nLinks = GetRecordCount();
    if (nStation < 0 || nStation > nLinks || nLinks == 0)
        AfxThrowInvalidArgException();
    const double d[2] = {dx, dy};
    // An inner station is the end of one link and the start of the next, so both records are
    // written or the two links would disagree there. With 4 links, station 2 sets the end of link
    // 1 and the start of link 2, while stations 0 and 4 touch one link each.
    for (int k = 0; k < 2; ++k) {
        if (nStation > 0)
            m_records[k][static_cast<size_t>(nStation - 1)].m_dEnd = d[k];
        if (nStation < nLinks)
            m_records[k][static_cast<size_t>(nStation)].m_dStart = d[k];
    }
    SetModifiedNow();
}

void PrPoint::GetStationOffset(int nStation, double& dx, double& dy) const
{
    const int nLinks = GetRecordCount();
    if (nStation < 0 || nStation > nLinks || nLinks == 0)
        AfxThrowInvalidArgException();
    // Reads the start of the link after the station, or at the last station the end of the link
    // before: with 4 links, station 4 reads the end of link 3. If GetRecord was used to make the
    // two sides of an inner station differ, the start value is the one returned.
    const auto value = [&](int k) {
        return nStation < nLinks ? m_records[k][static_cast<size_t>(nStation)].m_dStart
                                 : m_records[k][static_cast<size_t>(nStation - 1)].m_dEnd;
    };
    dx = value(0);
    dy = value(1);
}

void PrPoint::GetPointAt(double t, SMat& out) const
{
    // Set first so that the early returns below still give the undisplaced point.
    out.Set(Get(0), Get(1), t);
    const AxiBase* pAxis = GetAxiBase();
    if (!pAxis)
        return;
    const int nLink = pAxis->FindLink(t);
    if (nLink < 0 || nLink >= GetRecordCount())
        return;
    // The records are evaluated at the ratio within the link, not at the axis parameter itself.
    const double r = pAxis->ParamToNatRatio(nLink, t);
    out[0] += m_records[0][static_cast<size_t>(nLink)].GetValue(r);
    out[1] += m_records[1][static_cast<size_t>(nLink)].GetValue(r);
}

bool PrPoint::IsKnotSingular(int nStation) const
{
    return nStation >= 0 && nStation < static_cast<int>(m_knotSingular.size()) && m_knotSingular[nStation];
}

void PrPoint::SetKnotSingular(int nStation, bool bSingular)
{
    if (nStation < 0)
        return;
    // Marks may be set before Init has run: station 5 on an empty vector makes six marks, the
    // first five false. A later Init cuts or extends them to the axis.
    if (nStation >= static_cast<int>(m_knotSingular.size()))
        m_knotSingular.resize(static_cast<size_t>(nStation) + 1, false);
    m_knotSingular[nStation] = bSingular;
    SetModifiedNow();
}

Dictionary* PrPoint::GetDynamicProperties(bool bCreate)
{
    if (!m_pProperties && bCreate) {
        // The point holds one reference, which its destructor releases; callers get the pointer
        // without a reference of their own.
        m_pProperties = new Dictionary;
        m_pProperties->AddRef();
    }
    return m_pProperties;
}

bool PrPoint::IsSelectedSegment(int i) const
{
    return i >= 0 && i < static_cast<int>(m_selectedSegments.size()) && m_selectedSegments[i];
}

void PrPoint::SetSelectedSegment(int i, bool bSelected)
{
    if (i < 0)
        return;
    // Grows on demand like the knot marks, but a selection does not stamp the point as modified.
    if (i >= static_cast<int>(m_selectedSegments.size()))
        m_selectedSegments.resize(static_cast<size_t>(i) + 1, false);
    m_selectedSegments[i] = bSelected;
}

}  // namespace ZQ
