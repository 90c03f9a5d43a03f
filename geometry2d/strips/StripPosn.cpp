/*
 * Keeps a place on a strip as an element plus a distance along it, and walks that place from
 * element to element. Distance, ratio and location describe the same spot: setters and walks fix
 * one of them, mark others unset, and the Update methods derive what is missing when asked. The
 * element's length is cached, so whatever changes the element has to drop that length too, or the
 * next location or ratio is worked out from the old element. An optional second point on the same
 * element holds up GetNext until CopyToFirst has made it the position.
 */
#include "generation/Generation.h"

#include "geometry2d/strips/StripPosn.h"

#include <cmath>

#include "geometry2d/strips/MLineStrip.h"

namespace ZQ {

StripPosn::StripPosn(int i, double dRatio)
{
    Reset();
    // No strip or element is known here, so such a position serves through its combined value:
    // index 3 with ratio 0.25 gives 3.25.
    Set(i, dRatio);
}

StripPosn::StripPosn(double dRatio)
{
    Reset();
    m_dRatio = dRatio;
}

StripPosn::StripPosn(MLineStrip* pStrip, bool bAtStart)
{
    // Reset nulls the strip, so the strip is assigned after it; Set2 in turn needs the strip to
    // find the head element.
    Reset();
    m_pStrip = pStrip;
    if (bAtStart && pStrip && !pStrip->IsEmpty())
        Set2(0, 0.0);
}

StripPosn::StripPosn(const StripPosnBase& p, bool)
{
    Reset();
    StripPosnBase::Copy(p);
}

// The coordinates in m_pt2 stay as they were; the undefined m_eLocn2 alone marks the second point
// as absent.
void StripPosn::ClearSecond()
{
    m_eLocn2 = MLine::eLocnUndef;
    m_eLocn2Other = MLine::eLocnUndef;
    m_dParam2[0] = m_dParam2[1] = kUnset;
    m_dRatio2[0] = m_dRatio2[1] = kUnset;
    m_bSecond = false;
    m_bRepeat = false;
}

void StripPosn::Reset()
{
    StripPosnBase::Reset();
    m_nLine = 0;
    m_pStrip = nullptr;
    ClearSecond();
    m_posConnector = nullptr;
}

void StripPosn::Copy(const StripPosn& other)
{
    StripPosnBase::Copy(other);
    CopyResults(other);
    m_pStrip = other.m_pStrip;
    m_posConnector = other.m_posConnector;
}

// The index is taken over but the element is not, so this position must already stand on the
// element the values were computed for.
void StripPosn::CopyResults(const StripPosn& other)
{
    StripPosnBase::CopyResults(other);
    m_nLine = other.m_nLine;
    m_eLocn2 = other.m_eLocn2;
    m_eLocn2Other = other.m_eLocn2Other;
    for (int i = 0; i < 2; ++i) {
        m_dParam2[i] = other.m_dParam2[i];
        m_dRatio2[i] = other.m_dRatio2[i];
    }
    m_bSecond = other.m_bSecond;
    m_bRepeat = other.m_bRepeat;
}

// The element does not change, so its cached length stays good. ClearSecond has to come last
// because it wipes the values being moved.
void StripPosn::CopyToFirst()
{
    // The whole second point moves over, so that ratio and point agree with the new location.
    m_eLocn = m_eLocn2;
    m_dParam = m_dParam2[0];
    m_dRatio = m_dRatio2[0];
    SetPoint(m_pt2);
    ClearSecond();
}

void StripPosn::Set2(int i, double dParam)
{
    if (m_pStrip)
        m_posElem = m_pStrip->IndexToPosition(i, nullptr);
    // ResetMin drops the old element's length and also unsets the parameter, so it runs after the
    // element is found and before the parameter is stored. UpdateLocation then measures against
    // the new element.
    ResetMin();
    m_nLine = i;
    m_dParam = dParam;
    UpdateLocation();
}

// The start is tested first, so an element of zero length reports its start, not its end. With
// length 5, parameter 0 is at P, 3 inside, 5 at Q and 5.1 undefined. A negative parameter also
// counts as P.
void StripPosn::UpdateLocation()
{
    if (m_dParam < kTol) {
        m_eLocn = MLine::eLocnAtP;
        return;
    }
    const double dLength = GetLength();
    if (m_dParam < dLength - kTol)
        m_eLocn = MLine::eLocnInside;
    else if (m_dParam < dLength + kTol)
        m_eLocn = MLine::eLocnAtQ;
    else
        m_eLocn = MLine::eLocnUndef;
}

// The element is checked before the cache is used, so a length left over from an earlier element
// is not returned once the element is null.
double StripPosn::GetLength() { return m_posElem ? GetLineLength(m_pStrip) : kUnknownLength; }

void StripPosn::UpdateParam()
{
    // Without an element a ratio of 0.5 gives 5e306, which lies above kValueMax and is therefore
    // treated by IsValid as not computed.
    if (!IsParamSet() && IsRatioSet())
        m_dParam = m_dRatio * GetLength();
}

void StripPosn::UpdateRatio()
{
    if (IsRatioSet() || !IsParamSet())
        return;
    // Without an element the stored length is used directly. A length that is unset (-1) or near
    // zero gives ratio 0 instead of a division; parameter 2 on length 8 gives 0.25.
    const double dLength = m_posElem ? GetLength() : m_dLength;
    m_dRatio = dLength < kTol ? 0.0 : m_dParam / dLength;
}

double StripPosn::GetCombinedParam()
{
    if (m_nLine < 0)
        return 0.0;
    UpdateRatio();
    return Combined();
}

// Checks that the location agrees with the numbers. Inside needs a parameter clear of both ends,
// and a known ratio must fit the location: at Q with ratio 0.5 is invalid. Values that are unset
// or huge are not held against the position.
bool StripPosn::IsValid()
{
    if (m_eLocn == MLine::eLocnUndef)
        return false;
    if (IsParamSet() && m_dParam < kValueMax && m_eLocn == MLine::eLocnInside &&
        (m_dParam < kTol || m_dParam > GetLength() - kTol))
        return false;
    if (!IsRatioSet() || m_dRatio >= kValueMax)
        return true;
    if (m_dRatio > kRatioMax)
        return false;
    switch (m_eLocn) {
    case MLine::eLocnInside:
        return m_dRatio >= kRatioTol && m_dRatio <= 1.0 - kRatioTol;
    case MLine::eLocnAtP:
        return std::abs(m_dRatio) <= kRatioTol;
    case MLine::eLocnAtQ:
        return std::abs(m_dRatio - 1.0) <= kRatioTol;
    default:
        return true;
    }
}

MLine* StripPosn::GetLineEx(bool bForward) const
{
    MLine* e = GetLine();
    if (!e || bForward)
        return e;
    // An unset parameter is -1, so the second half lets the ratio decide when only the ratio is
    // known; this const method cannot compute the parameter itself.
    const bool bAtStart = std::abs(m_dParam) < kTol || (m_dParam < 0.0 && std::abs(m_dRatio) < kTol);
    if (!bAtStart)
        return e;
    POSITION pos = m_posElem;
    m_pStrip->GetPrevLinked(pos);
    return pos ? m_pStrip->GetAt(pos) : nullptr;
}

int StripPosn::GetLineIndex() const { return m_pStrip && m_posElem ? m_pStrip->PositionToIndex(m_posElem) : -1; }

// The parameter is compared as stored and not derived from the ratio, so it has to be set
// beforehand.
bool StripPosn::Is(const MLine* pLine, double dParam) const
{
    if (!m_pStrip || !m_posElem)
        return false;
    return m_pStrip->GetAt(m_posElem) == pLine && std::abs(m_dParam - dParam) < kTol;
}

void StripPosn::MoveTo(POSITION pos, bool bForward, bool bCyclic)
{
    m_posElem = pos;
    if (m_posConnector) {
        if (bCyclic)
            m_pStrip->GetNextConnectorLinked(m_posConnector, bForward);
        else
            m_pStrip->GetNextConnector(m_posConnector, bForward);
    }
    // Only the length is dropped here. Parameter, ratio and location still describe the old
    // element until the caller adjusts them.
    m_dLength = kUnset;
}

MLine* StripPosn::GetNext(bool& bPending)
{
    bPending = false;
    if (!m_pStrip)
        return nullptr;
    if (m_posElem) {
        // The same element is returned on every call until the second point is cleared, normally
        // by CopyToFirst, so a caller that ignores the pending flag would not advance.
        if (IsSecondPoint()) {
            bPending = true;
            return m_pStrip->GetAt(m_posElem);
        }
        POSITION pos = m_posElem;
        m_pStrip->GetNext(pos);
        MoveTo(pos, true, false);
        ResetMin();
        // Past the tail the index is not raised and the element stays null, so a further call
        // starts again at the head, with the connector no longer tracked.
        if (!pos) {
            m_posConnector = nullptr;
            return nullptr;
        }
        ++m_nLine;
        return m_pStrip->GetAt(pos);
    }
    if (m_pStrip->IsEmpty())
        return nullptr;
    m_posElem = m_pStrip->GetHeadPosition();
    m_nLine = 0;
    m_eLocn2 = MLine::eLocnUndef;
    m_eLocn2Other = MLine::eLocnUndef;
    if (m_posConnector)
        m_posConnector = m_pStrip->GetConnectors().GetHeadPosition();
    return m_pStrip->GetHead();
}

Point2D* StripPosn::GetNextConnector(bool bForward) const
{
    if (!m_pStrip || !m_posElem)
        return nullptr;
    POSITION pos = m_posElem;
    // At the end of an element its own Q is the present point, so the search moves on one element
    // first: from Q of element 2 forward, the answer is Q of element 3.
    if (bForward && m_eLocn == MLine::eLocnAtQ)
        m_pStrip->GetNextCyclic(pos);
    else if (!bForward && m_eLocn == MLine::eLocnAtP)
        m_pStrip->GetPrevCyclic(pos);
    const MLine* e = m_pStrip->GetAt(pos);
    return bForward ? e->Q : e->P;
}

Point2D* StripPosn::GetPoint() const
{
    const MLine* e = GetLine();
    if (!e)
        return nullptr;
    if (m_eLocn == MLine::eLocnAtP)
        return e->P;
    return m_eLocn == MLine::eLocnAtQ ? e->Q : nullptr;
}

bool StripPosn::GetPoint(Point2D& p)
{
    const MLine* e = GetLine();
    if (!e)
        return false;
    UpdateRatio();
    e->GetPoint(m_dRatio, p);
    return true;
}

const Point2D* StripPosn::GetVertexAt(bool bSecond) const
{
    const MLine* e = GetLine();
    const MLine::ELocn eLocn = SecondOrFirstLocn(bSecond);
    if (!e || (eLocn != MLine::eLocnAtP && eLocn != MLine::eLocnAtQ))
        return nullptr;
    return eLocn == MLine::eLocnAtP ? e->P : e->Q;
}

// Reads the stored coordinates without computing them, so the point must have been filled in
// before.
void StripPosn::GetPt(bool bSecond, double* pXY) const
{
    pXY[0] = bSecond ? m_pt2.m_x : m_pt[0];
    pXY[1] = bSecond ? m_pt2.m_y : m_pt[1];
}

bool StripPosn::IsSameGeom(const StripPosn& other, bool bSecond, bool bOtherSecond) const
{
    // On one element the parameters alone decide, and two positions without an element also end up
    // here.
    if (m_posElem == other.m_posElem) {
        const double a = bSecond ? m_dParam2[0] : m_dParam;
        const double b = bOtherSecond ? other.m_dParam2[0] : other.m_dParam;
        return std::abs(a - b) < kTol;
    }
    if (SecondOrFirstLocn(bSecond) == MLine::eLocnInside || other.SecondOrFirstLocn(bOtherSecond) == MLine::eLocnInside)
        return false;
    // Both at vertices: the one vertex, as the strip holds it. The crossings computed there from either element
    // are the vertex only within their rounding, which far from the origin exceeds the tolerance.
    const Point2D* pVertex = GetVertexAt(bSecond);
    if (pVertex && pVertex->IsSame(other.GetVertexAt(bOtherSecond), kTol))
        return true;
    // Reached when the vertex test finds no match, for instance because a location is undefined.
    // Each axis is compared separately, so a gap of 2e-10 in y alone is enough to differ.
    double a[2];
    double b[2];
    GetPt(bSecond, a);
    other.GetPt(bOtherSecond, b);
    return std::abs(a[0] - b[0]) < kTol && std::abs(a[1] - b[1]) < kTol;
}

bool StripPosn::IsStripHead() const
{
    return m_pStrip && m_posElem && !m_pStrip->IsClosed() && m_posElem == m_pStrip->GetHeadPosition() &&
           m_eLocn == MLine::eLocnAtP;
}

bool StripPosn::IsStripTail(bool bEvenClosed) const
{
    return m_pStrip && m_posElem && (bEvenClosed || !m_pStrip->IsClosed()) &&
           m_posElem == m_pStrip->GetTailPosition() && m_eLocn == MLine::eLocnAtQ;
}

ETri StripPosn::IsStripHead2() const
{
    if (!m_pStrip || !m_posElem || m_pStrip->IsClosed())
        return eTriUndef;
    // On a strip with a single element head and tail are the same node, and only the location
    // tells the two ends apart.
    if (m_posElem == m_pStrip->GetHeadPosition() && m_eLocn == MLine::eLocnAtP)
        return eTriTrue;
    if (m_posElem == m_pStrip->GetTailPosition() && m_eLocn == MLine::eLocnAtQ)
        return eTriFalse;
    return eTriUndef;
}

bool StripPosn::IsStripTail2() const
{
    return m_pStrip && m_posElem && m_posElem == m_pStrip->GetTailPosition() &&
           SecondOrFirstLocn(m_bSecond) == MLine::eLocnAtQ;
}

void StripPosn::SnapToPoint(double dTol)
{
    if (m_pStrip && m_pStrip->IsConnector()) {
        m_eLocn = MLine::eLocnAtP;
        m_dRatio = 0.0;
        m_dParam = 0.0;
        m_pConnector = nullptr;
        return;
    }
    if (m_eLocn == MLine::eLocnAtP)
        return;
    // The position may know only its ratio, so the distance is derived before it is compared. With
    // length 5 and tolerance 0.1, 0.05 goes to the start, 4.95 to the end and 3 stays.
    UpdateParam();
    if (dTol > m_dParam) {
        SetAtPoint();
        return;
    }
    if (!m_pStrip || !m_posElem)
        return;
    const double dLength = GetLength();
    if (m_dParam < dLength - dTol)
        return;
    if (m_pStrip->IsClosed()) {
        POSITION pos = m_posElem;
        m_pStrip->GetNextCyclic(pos);
        MoveTo(pos, true, true);
        // The index is looked up, not incremented, because the step from the tail of a loop leads
        // back to the head: from 4 to 0 with five elements.
        m_nLine = GetLineIndex();
        SetAtPoint();
    } else {
        m_eLocn = MLine::eLocnAtQ;
        m_dRatio = 1.0;
        m_dParam = dLength;
    }
    m_pConnector = nullptr;
}

void StripPosn::Translate(double d)
{
    // The distance is added to the stored parameter, which must therefore be set; a ratio alone is
    // not enough. On a loop of lengths 3, 4 and 5, moving 27 from parameter 1 on the first element
    // ends at parameter 1 on the second.
    m_dParam += d;
    const bool bForward = d > -kTol;
    // One turn of a loop passes every element once; what is still left over then is whole turns and a rest.
    if (!WalkOneTurn(bForward) && DropWholeTurns(bForward))
        WalkOneTurn(bForward);
    m_dRatio = kUnset;
    UpdateLocation();
}

bool StripPosn::WalkOneTurn(bool bForward)
{
    const bool bClosed = m_pStrip && m_pStrip->IsClosed();
    for (INT_PTR nSteps = m_pStrip ? m_pStrip->GetCount() : 0; m_posElem; --nSteps) {
        // Forward, the end of an element does not stop the walk, so the position becomes the start
        // of the next one when there is one.
        if (bForward ? m_dParam <= GetLength() - kTol : m_dParam >= -kTol)
            return true;
        POSITION pos = m_posElem;
        m_pStrip->GetNextLinked(pos, bForward);
        if (!pos)
            return true;
        // Elements of zero length use up no distance, so without this count a loop made of them
        // would be walked endlessly.
        if (nSteps == 0)
            return false;
        // Forward takes off the length of the element being left, so it comes before MoveTo;
        // backward adds the length of the element entered, so it comes after. Going back 2 from
        // parameter 1 gives -1, then 2 on a previous element of length 3.
        if (bForward)
            m_dParam -= GetLength();
        MoveTo(pos, bForward, bClosed);
        // Round a closed strip the index wraps with the element.
        m_nLine = GetLineIndex();
        if (!bForward)
            m_dParam += GetLength();
    }
    return true;
}

bool StripPosn::DropWholeTurns(bool bForward)
{
    if (!m_pStrip || !m_pStrip->IsClosed())
        return false;
    double dTurn = 0.0;
    for (POSITION pos = m_pStrip->GetHeadPosition(); pos;)
        dTurn += m_pStrip->GetNext(pos)->GetLength();
    // A loop of zero-length elements has no turn to drop.
    if (dTurn <= kTol)
        return false;
    // Forward the rest lies within the turn from here, backward within the turn before here.
    const double dTurns = std::floor(std::fabs(m_dParam) / dTurn);
    // The sign is kept so that the second walk goes on in the same direction: with a turn of 12,
    // 28 becomes 4 and -28 becomes -4.
    m_dParam += bForward ? -dTurns * dTurn : dTurns * dTurn;
    return true;
}

void StripPosn::Translate2(double d)
{
    m_dParam += d;
    const bool bClosed = m_pStrip && m_pStrip->IsClosed();
    for (INT_PTR nSteps = m_pStrip ? m_pStrip->GetCount() : 0; m_posElem && nSteps >= 0; --nSteps) {
        const double dLength = GetLength();
        if (m_dParam <= dLength - kTol)
            break;
        POSITION pos = m_posElem;
        m_pStrip->GetNextLinked(pos);
        // Within tolerance of an open tail's end the position stays on the tail. Further on it
        // loses its element and keeps the excess: 6 on a tail of length 5 leaves 1.
        if (!pos && m_dParam <= dLength + kTol)
            break;
        m_dParam -= dLength;
        ++m_nLine;
        MoveTo(pos, true, bClosed);
    }
    // Unlike Translate, this leaves the location as it was before the move.
    m_dRatio = kUnset;
}

bool StripPosn::MoveToNonZeroLine(bool bForward, bool bLinked)
{
    if (!m_pStrip || !m_posElem)
        return false;
    if (m_eLocn == MLine::eLocnInside)
        return true;
    if (bForward) {
        if (m_pStrip->GetAt(m_posElem)->GetLength() < kTol) {
            POSITION pos = m_posElem;
            m_pStrip->GetNextEx(pos, true, bLinked);
            m_posElem = pos;
            m_dLength = kUnset;
        }
        return m_posElem != nullptr;
    }
    POSITION prev = m_posElem;
    m_pStrip->GetPrevLinked(prev);
    if (!prev)
        return false;
    if (m_pStrip->GetAt(prev)->GetLength() < kTol) {
        POSITION pos = m_posElem;
        m_pStrip->GetPrevEx(pos, true, bLinked);
        // One step forward from the element found, so that the position ends just behind it and
        // not on it.
        if (pos && pos != m_posElem) {
            if (bLinked)
                m_pStrip->GetNextLinked(pos);
            else
                m_pStrip->GetNext(pos);
        }
        m_posElem = pos;
        m_dLength = kUnset;
    }
    return m_posElem != nullptr;
}

}  // namespace ZQ
