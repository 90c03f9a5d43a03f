/*
 * Lays out, draws and hit-tests a dimension between two points, or a label at one point. Points
 * come in through SetPoint; the first draw snaps them in InitMeasurement, and FormatText turns
 * them into the text. A visible draw takes the line ends from points, offset and direction, and
 * DrawTextBox then places the text, cuts the line around it and leaves the pixel box for the
 * mouse. SetTextLocation runs the other way: UpdateDist recovers offset, direction and text
 * position from a chosen text point.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/SceneItem2DMeasurement.h"

#include "geometry2d/module/PleximState.h"
#include "geometry2d/primitives/Lineal2D.h"
#include "geometry2d/regions/RectIntersInfo.h"
#include "geometry2d/regions/Segment2D.h"
#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/RC2D.h"
#include "platform/gdi/DCScope.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SceneItem2DMeasurement, SceneItem2DText)

namespace {

// A geometric length a snap tolerance can use; a viewport without size gives none.
double SnapTolerance(RC2D* pRC, LONG nPixels)
{
    const double d = pRC->GDItoVDVect(static_cast<int>(nPixels), 0);
    return d < zUndefined ? d : 0.0;
}

// GDI's colour of three bytes.
COLORREF ColorOf(const BYTE rgb[3]) { return RGB(rgb[0], rgb[1], rgb[2]); }

void Line(RC2D* pRC, const Point2D& a, const Point2D& b)
{
    pRC->MoveTo(a.m_x, a.m_y);
    pRC->LineTo(b.m_x, b.m_y);
}

}  // namespace

SceneItem2DMeasurement::SceneItem2DMeasurement() : SceneItem2DText(eTypeMeasurement) {}

HRESULT SceneItem2DMeasurement::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    if (IsEqualIID(riid, IID_IMeasurement_WQ)) {
        *ppvObject = static_cast<IMeasurement_WQ*>(&m_xMeasurement_WQ);
        // The interface part is a member of the item, so the reference the caller must release is
        // counted on the item itself.
        AddRef();
        return S_OK;
    }
    return SceneItem2D::QueryInterface(riid, ppvObject);
}

SceneItem2D* SceneItem2DMeasurement::Replicate()
{
    auto* pCopy = new SceneItem2DMeasurement;
    pCopy->Copy(this);
    return pCopy;
}

void SceneItem2DMeasurement::Copy(SceneItem2D* pSource)
{
    SceneItem2DLoc::Copy(pSource);
    if (!pSource || pSource->GetType() != eTypeMeasurement)
        return;
    if (auto* pMeasurement = dynamic_cast<SceneItem2DMeasurement*>(pSource)) {
        m_dOffset = pMeasurement->m_dOffset;
        m_dExtension = pMeasurement->m_dExtension;
        m_dTextPosition = pMeasurement->m_dTextPosition;
    }
}

bool SceneItem2DMeasurement::SetPointCount(int nCount)
{
    if (nCount != 1 && nCount != 2)
        return false;
    m_nPoints = nCount;
    if (m_bLaidOut)
        FormatText();
    return true;
}

bool SceneItem2DMeasurement::SetPoint(int i, double x, double y)
{
    if (i < 0 || i >= m_nPoints)
        return false;
    m_points[i].Set(x, y);
    // The text follows the points: a dimension moved after its first layout must not show the old value.
    if (m_bLaidOut)
        FormatText();
    return true;
}

void SceneItem2DMeasurement::SetDirection(double vx, double vy)
{
    m_direction.Set(vx, vy);
    m_direction.Normalize();
    m_bRebuildDirection = true;
}

void SceneItem2DMeasurement::InitMeasurement(RC2D* pRC)
{
    if (m_bLaidOut)
        return;
    // Set even when there is no context or snap model; the points are then formatted unsnapped and
    // a later draw does not snap them.
    m_bLaidOut = true;
    if (pRC && pRC->m_pSnapModel) {
        const double dTolPoints = SnapTolerance(pRC, theStatePlexim.m_nSnapDist[PleximState::kSnapToPoint]);
        const double dTolLines = SnapTolerance(pRC, theStatePlexim.m_nSnapDist[PleximState::kSnapToLine]);
        // The bound of 2 keeps the text location in slot 2 from being snapped when SetTextLocation
        // has already made the count 3.
        for (int i = 0; i < m_nPoints && i < 2; ++i)
            pRC->m_pSnapModel->Snap(m_points[i], dTolPoints, dTolLines);
    }
    FormatText();
}

void SceneItem2DMeasurement::FormatText()
{
    CString strFormat;
    // Builds the format in two stages: with 3 digits this gives %.3f, and the point (1, 2) then
    // reads 1.000, 2.000.
    strFormat.Format("%%.%df", static_cast<int>(theStatePlexim.m_nDigits));
    if (m_eMode == eModePoint) {
        if (m_nPoints == 0)
            return;
        CString strX, strY;
        strX.Format(strFormat, m_points[0].m_x);
        strY.Format(strFormat, m_points[0].m_y);
        m_strText = strX + ", " + strY;
        return;
    }
    if (m_nPoints < 2)
        return;
    const double dDist = m_points[0].Dist(&m_points[1]);
    if (dDist < kMinDistance)
        return;
    m_strText.Format(strFormat, dDist);
    if (!theStatePlexim.m_sUnits.IsEmpty())
        m_strText.AppendFormat(" %s", theStatePlexim.m_sUnits.GetString());
}

void SceneItem2DMeasurement::SetTextLocation(const Point2D& t, bool bKeepPosition, RC2D* pRC)
{
    m_points[2].Set(t.m_x, t.m_y);
    m_nPoints = 3;
    UpdateDist(bKeepPosition, pRC);
}

void SceneItem2DMeasurement::UpdateDist(bool bKeepPosition, RC2D*)
{
    const Point2D& p0 = m_points[0];
    const Point2D& t = m_points[2];
    if (m_eMode == eModePoint) {
        m_dOffset = t.Dist(&p0);
        m_direction = t - p0;
        m_direction.Normalize();
        return;
    }
    if (m_nPoints < 3)
        return;
    // With points (0, 0) and (4, 0) and the text at (1, 2), the foot is (1, 0), the offset 2, the
    // position 0.25 and the direction (0, 1); from these Draw centres the text at (1, 2) again.
    const Segment2D segment(p0, m_points[1]);
    Point2D foot;
    m_dOffset = segment.DistSegm(t, &foot);
    if (!bKeepPosition) {
        // Two coinciding points have no ratio: the text keeps its place on the line.
        const double dRatio = t.GetRatio(p0, m_points[1]);
        if (dRatio < zUndefined)
            m_dTextPosition = dRatio;
    }
    m_direction = t - foot;
    m_direction.Normalize();
}

void SceneItem2DMeasurement::UpdateGDIRectangle(RC2D* pRC)
{
    if (!pRC)
        return;
    // Device y grows downwards, so the box's upper edge in drawing coordinates becomes the
    // rectangle's top. PtInRect finds nothing in a rectangle whose top lies below its bottom, so
    // the two must not be swapped.
    m_rcDevice = CRect(pRC->VDtoGDI(m_textBox[0].GetMin(), 0), pRC->VDtoGDI(m_textBox[1].GetMax(), 1),
                       pRC->VDtoGDI(m_textBox[0].GetMax(), 0), pRC->VDtoGDI(m_textBox[1].GetMin(), 1));
}

void SceneItem2DMeasurement::Draw(RC2D* pRC)
{
    // A hidden dimension shows nothing, and what is not shown cannot be picked.
    if (!m_bVisible) {
        m_rcDevice = CRect();
        return;
    }
    if (!pRC || !pRC->m_pDC)
        return;
    const Point2D& p0 = m_points[0];
    const Point2D& p1 = m_points[1];
    if (m_bRebuildDirection || m_direction.SqNorm() <= kZeroDirection * kZeroDirection) {
        m_direction.MakeOrtho2(p1 - p0);
        m_direction.Normalize();
        m_bRebuildDirection = false;
    }
    if (!m_bLaidOut)
        InitMeasurement(pRC);

    // The pen is declared before the selection and so destroyed after it; GDI cannot delete a pen
    // that is still selected into a context.
    CPen pen(PS_SOLID, pRC->DotsOf(1), ColorOf(m_rgbColor));
    const platform::ScopedSelection selected(*pRC->m_pDC, &pen);
    Point2D anchor;
    Point2D ends[2];
    if (m_eMode == eModePoint) {
        anchor = p0 + m_dOffset * m_direction;
        ends[0] = p0;
        ends[1] = anchor;
    } else if (m_nPoints >= 2) {
        // With points (0, 0) and (4, 0), direction (0, 1), offset 1, extension 0.1 and position
        // 0.5, the dimension line runs from (0, 1) to (4, 1), the extension lines reach up to y =
        // 1.1 and the text is centred at (2, 1).
        ends[0] = p0 + m_dOffset * m_direction;
        ends[1] = p1 + m_dOffset * m_direction;
        const double dReach = m_dOffset + m_dExtension;
        Line(pRC, p0, p0 + dReach * m_direction);
        Line(pRC, p1, p1 + dReach * m_direction);
        anchor = (1.0 - m_dTextPosition) * ends[0] + m_dTextPosition * ends[1];
    }
    DrawTextBox(pRC, anchor, ends);
}

void SceneItem2DMeasurement::DrawTextBox(RC2D* pRC, const Point2D& anchor, const Point2D ends[2])
{
    if (!pRC || !pRC->m_pDC)
        return;
    // Measured in the font the text is drawn in, so that the frame fits it whatever the context's font.
    double extent[2] = {0.0, 0.0};
    {
        const RC2D::ScopedFont font(*pRC, m_font);
        pRC->GetTextExtent(m_strText, extent);
    }

    const double w = extent[0], h = extent[1];
    // A text 40 wide and 10 high has a margin of 1.5, which makes a box of 44.5 by 13 with 3 left
    // of the text and 1.5 right of it.
    const double m = kMarginRatio * h;
    const double dWidth = w + kMarginsAcross * m;
    const double dHeight = h + 2.0 * m;
    const double x0 = anchor.m_x - dWidth / 2.0;
    const double y0 = anchor.m_y - dHeight / 2.0;

    m_location = Zq2d(x0 + kMarginsBefore * m, anchor.m_y + h / 2.0);
    SceneItem2DText::Draw(pRC);

    {
        CPen frame(PS_SOLID, pRC->DotsOf(1), ColorOf(GetCurColor()));
        const platform::ScopedSelection selected(*pRC->m_pDC, &frame);
        pRC->MoveTo(x0, y0);
        pRC->LineTo(x0 + dWidth, y0);
        pRC->LineTo(x0 + dWidth, y0 + dHeight);
        pRC->LineTo(x0, y0 + dHeight);
        pRC->LineTo(x0, y0);
    }
    m_textBox.Set(x0, x0 + dWidth, y0, y0 + dHeight);
    UpdateGDIRectangle(pRC);

    RectIntersInfo info;
    int nCrossings = 0;
    // Ends that coincide give no line to intersect, so the count stays 0 and the line is drawn
    // whole. With two crossings, the part between them is left out under the text.
    if (ends[0].Dist(&ends[1]) > zTolerance)
        nCrossings = m_textBox.GetLineIntersectionSorted(Lineal2D(ends[0], ends[1]), &info);
    if (nCrossings != 2) {
        Line(pRC, ends[0], ends[1]);
        return;
    }
    // At position 0 the box is centred on ends[0], so nothing is left to draw before it; at
    // position 1 the same holds after it.
    if (m_dTextPosition > kTextPositionEnd)
        Line(pRC, ends[0], info.m_pt[0]);
    // In point mode ends[1] is the anchor, the centre of the box, so the leader stops at the box.
    if (m_eMode != eModePoint && m_dTextPosition < 1.0 - kTextPositionEnd)
        Line(pRC, info.m_pt[1], ends[1]);
}

}  // namespace ZQ
