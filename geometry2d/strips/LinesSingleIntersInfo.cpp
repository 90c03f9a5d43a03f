/*
 * Holds one intersection as a point shared by two operands, with a location, parameter and length
 * for each. An intersection routine writes the point and locations, and UpdateState then mirrors
 * them into the strip positions. Parameters and lengths start at marks meaning "not computed";
 * GetParam and GetLength replace these from the attached line on first use and reuse the value
 * until ResetResults restores the mark.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/LinesSingleIntersInfo.h"
#include "geometry2d/strips/LinesIntersInfoList.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace ZQ {

namespace {

bool IsOnOperand(MLine::ELocn e)
{
    // Relies on the on-element locations being consecutive in the enumeration, from eLocnInside to
    // eLocnOnLine.
    return e >= MLine::eLocnInside && e <= MLine::eLocnOnLine;
}

bool IsAlongSide(Corner2D::ELocn e)
{
    return e == Corner2D::eLocnFirst || e == Corner2D::eLocnSecond;
}

// A position's copy leaves the second point's coordinates behind; an exchange must take them along.
void SwapPositions(StripPosn& a, StripPosn& b)
{
    const StripPosn saved(a);
    const Point2D savedPt2(a.m_pt2);
    a = b;
    a.m_pt2 = b.m_pt2;
    b = saved;
    b.m_pt2 = savedPt2;
}

}  // namespace

LinesSingleIntersInfo::LinesSingleIntersInfo(const Point2D& p)
{
    Construct();
    m_point = p;
}

LinesSingleIntersInfo::LinesSingleIntersInfo(MLine* a, MLine* b)
{
    Construct();
    m_pLine[0] = a;
    m_pLine[1] = b;
}

LinesSingleIntersInfo::LinesSingleIntersInfo(bool bPoint)
{
    Construct();
    m_bPoint = bPoint;
}

LinesSingleIntersInfo::LinesSingleIntersInfo(const LinesSingleIntersInfo& other) : CObject()
{
    // Copy leaves out m_bHandleCollinear and m_bParam, so without this call they would be
    // indeterminate in the new record.
    Construct();
    Copy(other);
}

LinesSingleIntersInfo& LinesSingleIntersInfo::operator=(const LinesSingleIntersInfo& other)
{
    if (this != &other)
        Copy(other);
    return *this;
}

void LinesSingleIntersInfo::Construct()
{
    m_bPoint = false;
    m_eInside = eTriUndef;
    for (int i = 0; i < 2; ++i) {
        m_eLocn[i] = MLine::eLocnUndef;
        m_dParam[i] = kUnsetParam;
        m_bLocn[i] = false;
        m_pLine[i] = nullptr;
        m_dLength[i] = kUnsetLength;
        // By default a bounded operand counts a hit only strictly inside, so a hit at its end is
        // not an intersection.
        m_bStrict[i] = true;
        m_bParam[i] = false;
        m_posn[i].Reset();
        m_eSideLocn[i] = Corner2D::eLocnUndef;
    }
    m_bHandleCollinear = false;
    m_bCollinearStart = false;
    m_dPtValue = 0.0;
    // Written by the strip contexts before they read it; set here so that a copy never reads garbage.
    m_eCornerLocn = Corner2D::eCornerUndef;
    m_point.Construct();
}

void LinesSingleIntersInfo::Copy(const LinesSingleIntersInfo& other)
{
    m_bPoint = other.m_bPoint;
    m_point = other.m_point;
    for (int i = 0; i < 2; ++i) {
        m_eLocn[i] = other.m_eLocn[i];
        m_dParam[i] = other.m_dParam[i];
        m_bLocn[i] = other.m_bLocn[i];
        m_pLine[i] = other.m_pLine[i];
        m_dLength[i] = other.m_dLength[i];
        m_bStrict[i] = other.m_bStrict[i];
        m_posn[i].Copy(other.m_posn[i]);
        m_eSideLocn[i] = other.m_eSideLocn[i];
    }
    m_eCornerLocn = other.m_eCornerLocn;
    m_eInside = other.m_eInside;
    m_bCollinearStart = other.m_bCollinearStart;
    m_dPtValue = other.m_dPtValue;
}

// The operands, the request flags and the second strip position of the target stay as they were.
void LinesSingleIntersInfo::CopyResults(const LinesSingleIntersInfo& other)
{
    m_point = other.m_point;
    m_posn[0].CopyResults(other.m_posn[0]);
    for (int i = 0; i < 2; ++i) {
        m_eLocn[i] = other.m_eLocn[i];
        m_dParam[i] = other.m_dParam[i];
        m_dLength[i] = other.m_dLength[i];
        m_eSideLocn[i] = other.m_eSideLocn[i];
    }
    m_eCornerLocn = other.m_eCornerLocn;
    m_eInside = other.m_eInside;
}

void LinesSingleIntersInfo::CopyMin(const LinesSingleIntersInfo& other)
{
    m_bLocn[0] = other.m_bLocn[0];
    m_bLocn[1] = other.m_bLocn[1];
}

void LinesSingleIntersInfo::Copy(unsigned char i, const StripPosnBase& s)
{
    m_eLocn[i] = s.m_eLocn;
    m_dParam[i] = s.m_dParam;
    // A negative length means not known and must not overwrite one already cached here.
    if (s.m_dLength >= 0.0)
        m_dLength[i] = s.m_dLength;
    // The point belongs to both operands, so after calls for 0 and 1 the later position decides
    // it.
    m_point[0] = s.m_pt[0];
    m_point[1] = s.m_pt[1];
    m_dPtValue = s.m_pt[2];
}

void LinesSingleIntersInfo::CopyTo(unsigned char i, StripPosnBase& s) const
{
    s.m_eLocn = m_eLocn[i];
    s.m_dParam = m_dParam[i];
    if (m_dLength[i] >= 0.0)
        s.m_dLength = m_dLength[i];
    s.m_pt[0] = m_point.Get(0);
    s.m_pt[1] = m_point.Get(1);
    s.m_pt[2] = m_dPtValue;
}

double LinesSingleIntersInfo::GetLength(unsigned char i)
{
    if (m_dLength[i] >= 0.0)
        return m_dLength[i];
    // The large mark is returned, not the -1 of an unset length, so that GetRatio can detect the
    // missing operand by its test against kValueMax.
    if (!m_pLine[i])
        return kUnsetParam;
    m_dLength[i] = m_pLine[i]->GetLength();
    return m_dLength[i];
}

double LinesSingleIntersInfo::GetParam(unsigned char i)
{
    // The unset mark 1e307 itself fails this strict test. Negative parameters pass as computed,
    // whereas UpdateParam recomputes one of -1e-10 or less.
    if (m_dParam[i] > -kUnsetParam && m_dParam[i] < kUnsetParam)
        return m_dParam[i];
    if (!m_pLine[i])
        return kUnsetParam;
    m_dParam[i] = m_pLine[i]->GetNatParam(m_point);
    return m_dParam[i];
}

// With length 10 and parameter 2.5 the ratio is 0.25. A length of 1e-12 is below kTol and gives 0,
// without asking for the parameter.
double LinesSingleIntersInfo::GetRatio(unsigned char i)
{
    const double dLength = GetLength(i);
    if (dLength > kValueMax)
        return dLength;
    // A point on an operand of no length lies at its start; dividing would give no number at all.
    if (dLength < kTol)
        return 0.0;
    return GetParam(i) / dLength;
}

void LinesSingleIntersInfo::GetPoint(Point2D* pOut) const
{
    if (pOut)
        *pOut = m_point;
}

void LinesSingleIntersInfo::UpdateParam(unsigned char i)
{
    if (m_dParam[i] > -kTol && m_dParam[i] < kValueMax)
        return;
    if (m_pLine[i])
        m_dParam[i] = m_pLine[i]->GetNatParam(m_point);
}

bool LinesSingleIntersInfo::IsIntersection(unsigned char i, bool bBounded) const
{
    if (bBounded && m_bStrict[i])
        return m_eLocn[i] == MLine::eLocnInside;
    return IsOnOperand(m_eLocn[i]);
}

bool LinesSingleIntersInfo::IsCollinear() const
{
    // An undecided m_eInside alone proves nothing, since Construct and ResetResults leave it so;
    // the second point marks the overlap.
    return m_eInside == eTriUndef && m_posn[0].IsSecondPoint();
}

bool LinesSingleIntersInfo::IsSameGeom(const LinesSingleIntersInfo& other, double dTol) const
{
    const double dx = std::abs(m_point.Get(0) - other.m_point.Get(0));
    const double dy = std::abs(m_point.Get(1) - other.m_point.Get(1));
    // Compares the larger coordinate difference, not the distance: offsets of 0.8 and 0.8 pass a
    // tolerance of 1 although the points are about 1.13 apart. The test is strict, so a tolerance
    // of 0 matches nothing, not even equal points.
    return std::max(dx, dy) < dTol;
}

bool LinesSingleIntersInfo::IsValid() const
{
    // UpdateState establishes this agreement for finite coordinates; changing m_point afterwards
    // by more than kTol breaks it until the next UpdateState.
    return std::abs(m_point.Get(0) - m_posn[0].m_pt[0]) <= kTol &&
           std::abs(m_point.Get(1) - m_posn[0].m_pt[1]) <= kTol;
}

bool LinesSingleIntersInfo::IsTangentialReflection() const
{
    return m_eCornerLocn != Corner2D::eCornerCrossing && (IsAlongSide(m_eSideLocn[0]) || IsAlongSide(m_eSideLocn[1]));
}

short LinesSingleIntersInfo::FindEndOnLeft() const
{
    // The backward half is tested first, so 0 is returned when both halves lie left.
    if (m_eSideLocn[0] == Corner2D::eLocnLeft)
        return 0;
    if (m_eSideLocn[1] == Corner2D::eLocnLeft)
        return 1;
    return -1;
}

// Reads the corner and side locations, so both must be set before the call. Only a half along the
// second side counts; one along the first side leaves the flag false.
void LinesSingleIntersInfo::UpdateCollinearStart()
{
    const bool bBeside = m_eCornerLocn == Corner2D::eCornerLeft || m_eCornerLocn == Corner2D::eCornerRight;
    m_bCollinearStart = bBeside && (m_eSideLocn[0] == Corner2D::eLocnSecond || m_eSideLocn[1] == Corner2D::eLocnSecond);
}

// The point, the corner and side locations, the attached lines and the request flags are kept, so
// the same record can be used for the next computation without being set up again.
void LinesSingleIntersInfo::ResetResults(bool bAll)
{
    m_eInside = eTriUndef;
    for (int i = 0; i < 2; ++i) {
        m_eLocn[i] = MLine::eLocnUndef;
        m_dParam[i] = kUnsetParam;
        m_posn[i].ResetMin();
    }
    m_dLength[0] = kUnsetLength;
    // AttachLine does not clear a cached length. After attaching a different operand 1, pass bAll
    // as true, or GetLength returns the length of the former one.
    if (bAll)
        m_dLength[1] = kUnsetLength;
    m_bCollinearStart = false;
}

// The point, m_eInside and the corner location describe the crossing as a whole and stay in place.
// MArc::IntersectCore swaps, lets the other arc answer, then swaps back so the caller sees its own
// operand order.
void LinesSingleIntersInfo::Swap()
{
    std::swap(m_eLocn[0], m_eLocn[1]);
    std::swap(m_dParam[0], m_dParam[1]);
    std::swap(m_bLocn[0], m_bLocn[1]);
    std::swap(m_pLine[0], m_pLine[1]);
    std::swap(m_dLength[0], m_dLength[1]);
    std::swap(m_bStrict[0], m_bStrict[1]);
    // A plain std::swap would go through the position's copy and lose the second point of an
    // overlap.
    SwapPositions(m_posn[0], m_posn[1]);
    std::swap(m_eSideLocn[0], m_eSideLocn[1]);
}

void LinesSingleIntersInfo::UpdateState()
{
    for (int i = 0; i < 2; ++i) {
        m_posn[i].m_pt[0] = m_point.Get(0);
        m_posn[i].m_pt[1] = m_point.Get(1);
        m_posn[i].m_eLocn = m_eLocn[i];
        m_posn[i].m_dParam = m_dParam[i];
        // Copied even when unset, unlike in CopyTo, so a position does not keep the length from an
        // earlier computation.
        m_posn[i].m_dLength = m_dLength[i];
    }
}

template class QVPtrListBase<LinesSingleIntersInfo>;

}  // namespace ZQ
