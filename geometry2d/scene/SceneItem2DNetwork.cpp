/*
 * Holds a line network as a scene item and draws it, either line by line or as smooth curves along
 * its isolated strips, with vertex angles as generated text sub-items. m_pDrawn points to the own
 * network or to a working copy made by Break or Copy; plain drawing and the angles use m_pDrawn,
 * while the strips are compiled from the own network. The strips refer to that network's lines, so
 * they are dropped before it is copied over or destroyed. Annotations are compiled at a draw and
 * stay until Reset asks for new ones.
 */
#include "generation/Generation.h"

#include "geometry2d/scene/SceneItem2DNetwork.h"

#include <cmath>
#include <numbers>

#include "geometry2d/base/Rect.h"
#include "geometry2d/base/Rectangle.h"
#include "geometry2d/primitives/Corner2D.h"
#include "geometry2d/primitives/Point2DEx.h"
#include "geometry2d/scene/RC2D.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "geometry2d/strips/MLineStrip.h"
#include "geometry2d/strips/StripPosn.h"
#include "platform/gdi/DCScope.h"
#include "siblings/wqcore32/Numerics.h"

namespace ZQ {

IMPLEMENT_DYNAMIC(SceneItem2DNetwork, SceneItem2D)

namespace {

// Aitken's scheme of degree 2: the value at t of the parabola through the three nodes.
double Aitken2(double t, const double x[3], const double y[3])
{
    // Each step blends two values linearly; p01 and p12 lie on the chords through neighbouring
    // nodes. For y = t * t on the nodes -1, 0, 1 and t = 0.5 they are -0.5 and 0.5, and the last
    // line gives 0.25. The nodes must differ, as their differences are the divisors.
    const double p01 = ((t - x[1]) * y[0] - (t - x[0]) * y[1]) / (x[0] - x[1]);
    const double p12 = ((t - x[2]) * y[1] - (t - x[1]) * y[2]) / (x[1] - x[2]);
    return ((t - x[2]) * p01 - (t - x[0]) * p12) / (x[0] - x[2]);
}

SceneItem2DNetwork* AsNetwork(SceneItem2D* pItem)
{
    return pItem && pItem->GetType() == SceneItem2D::eTypeNetwork ? dynamic_cast<SceneItem2DNetwork*>(pItem)
                                                                  : nullptr;
}

}  // namespace

SceneItem2DNetwork::SceneItem2DNetwork() : SceneItem2D(eTypeNetwork) {}

SceneItem2DNetwork::~SceneItem2DNetwork()
{
    // The strips refer to the own network's lines: they go first.
    DropIsolatedStrips();
    DropWorkingCopy();
}

void SceneItem2DNetwork::DropWorkingCopy()
{
    if (m_pWork)
        m_pWork->ClearAllEx();
    m_pWork.reset();
    m_pDrawn = &m_network;
}

void SceneItem2DNetwork::DropIsolatedStrips()
{
    if (!m_pStrips)
        return;
    // GetNext moves pos on before the strip is deleted. The list holds plain pointers, so
    // RemoveAll frees its nodes and not the strips.
    for (POSITION pos = m_pStrips->GetHeadPosition(); pos;)
        NetworkMLine::DeleteStrip(static_cast<MLineStrip*>(m_pStrips->GetNext(pos)));
    m_pStrips->RemoveAll();
}

void SceneItem2DNetwork::SetWorkingCopy(const NetworkMLine& source)
{
    if (m_pWork)
        m_pWork->Copy(&source, true, false, false);
    else
        m_pWork.reset(source.Replicate());
    m_pDrawn = m_pWork.get();
}

bool SceneItem2DNetwork::IsEmpty() const { return m_network.IsEmptyNetwork(); }

void SceneItem2DNetwork::GetBoundingRectangle(RangeR12D& box) { m_network.GetBounds(box); }

void SceneItem2DNetwork::ResetDerivedAttributes()
{
    DropWorkingCopy();
    // The strips are derived from the network too; an edited network would leave them on deleted lines.
    DropIsolatedStrips();
    // A null list is what tells DrawInterpolated to compile; an empty one left in place would be
    // taken for a network without strips.
    m_pStrips.reset();
}

SceneItem2D* SceneItem2DNetwork::Replicate()
{
    auto* pCopy = new SceneItem2DNetwork;
    for (int i = 0; i < GetSubItemCount(); ++i)
        if (SceneItem2D* pSub = GetSubItem(i))
            pCopy->AddSubItem(pSub->Replicate());
    pCopy->Copy(this);
    return pCopy;
}

void SceneItem2DNetwork::Copy(SceneItem2D* pSource)
{
    SceneItem2D::Copy(pSource);
    SceneItem2DNetwork* pNetwork = AsNetwork(pSource);
    if (!pNetwork || pNetwork == this)
        return;
    // The strips refer to the lines the copy is about to delete.
    DropIsolatedStrips();
    m_pStrips.reset();
    m_network.Copy(&pNetwork->m_network, true, false, false);
    if (pNetwork->m_pDrawn != &pNetwork->m_network)
        SetWorkingCopy(*pNetwork->m_pDrawn);
    else
        DropWorkingCopy();
    m_bInterpolated = pNetwork->m_bInterpolated;
    // The source's strips refer to the source's lines, so strips are compiled afresh from the
    // network just copied instead of being taken over.
    if (pNetwork->m_pStrips)
        CompileIsolatedStrips();
}

// Clears the flag alone: the old texts stay until the next compile replaces them. Break and
// ResetDerivedAttributes do not clear it.
void SceneItem2DNetwork::Reset() { m_bAnnotationsCompiled = false; }

void SceneItem2DNetwork::SetModifiedNow() { m_network.SetModifiedNow(3); }

bool SceneItem2DNetwork::Break(BYTE nAxis, const RangeR1& range, double dTolerance)
{
    // Starting from the own network each time, a second break replaces the first and does not add
    // to it.
    SetWorkingCopy(m_network);
    return m_pWork->Break(nAxis, range, dTolerance);
}

void SceneItem2DNetwork::Draw(RC2D* pRC)
{
    if (m_bVisible && pRC) {
        if (!m_bAnnotationsCompiled)
            InitEx(pRC);
        // The first swap hands the item's colour to the context and brings the old one back in
        // rgb, which the second swap restores; hence the local array.
        BYTE rgb[3] = {m_rgbColor[0], m_rgbColor[1], m_rgbColor[2]};
        pRC->SwapColor(rgb);
        if (m_bInterpolated)
            DrawInterpolated(pRC);
        else
            m_pDrawn->Draw(pRC);
        pRC->SwapColor(rgb);
    }
    DrawSubItems(pRC);
}

void SceneItem2DNetwork::InitEx(RC2D* pRC)
{
    if (m_bAnnotationsCompiled || !pRC || !pRC->m_bShowAnnotations)
        return;
    CompileAngles(pRC);
    m_bAnnotationsCompiled = true;
}

void SceneItem2DNetwork::CompileAngles(RC2D* pRC, const Point2D*)
{
    if (!pRC)
        return;
    CTypedPtrArray<CPtrArray, SceneItem2D*>& subItems = GetSubItems();
    // Runs from the end because RemoveAt shifts the later items down: going forwards, the second
    // of two neighbouring texts would be skipped.
    for (INT_PTR i = subItems.GetSize() - 1; i >= 0; --i) {
        SceneItem2D* pSub = subItems.GetAt(i);
        if (pSub && pSub->GetBool(eBoolGenerated)) {
            subItems.RemoveAt(i);
            // The reference the item held; a host may hold one of its own.
            pSub->Release();
        }
    }
    m_pDrawn->InitEx();
    const double gx = pRC->GDItoVDVect(pRC->DotsOf(kAnnotationGapPixels), 0);
    const double gy = pRC->GDItoVDVect(pRC->DotsOf(kAnnotationGapPixels), 1);
    FontSpecs* pAnnotationFont = pRC->GetAnnotationFont(false);

    for (POSITION pos = m_pDrawn->m_points.GetHeadPosition(); pos;) {
        Point2D* pPoint = m_pDrawn->GetNextPoint(pos);
        if (pRC->m_bPrimaryPointFilter && pPoint->IsPrimary())
            continue;
        Point2DEx* pNode = Point2DEx::GetEx(pPoint, false, true);
        if (!pNode)
            return;
        int nIndex = 0;
        Point2D tangents[2];
        const double a = pNode->GetMinAngle(nIndex, tangents);
        if (std::abs(a) > kFullTurn || std::abs(a - std::numbers::pi) <= kAngleTolerance ||
            std::abs(a - std::numbers::pi / 2) <= kAngleTolerance)
            continue;
        const double dDegrees = a * kDegreesPerRadian;
        if (std::abs(dDegrees) < kMinAnnotatedDegrees)
            continue;
        // Whole degrees decide the text: 44.6 is shown as 45, while 0.3 and 89.7 round to 0 and 90
        // and get none.
        const int nDegrees = zRound(dDegrees);
        if (nDegrees == 0 || nDegrees == 90)
            continue;

        auto* pText = new SceneItem2DText;
        pText->AddRef();  // released below: AddSubItem takes the item's own reference
        CString strText;
        strText.Format("%d", nDegrees);
        pText->SetText(strText);
        pText->SetBool(eBoolGenerated, true);
        if (pAnnotationFont)
            pText->SetSpecs(*pAnnotationFont);
        pText->SetColor(pRC->m_rgbAnnotation);

        FontSpecs measureFont;
        measureFont.SetSize(pText->GetFont().GetSize());
        SIZE extent{0, 0};
        if (pRC->m_pDC) {
            const RC2D::ScopedFont font(*pRC, measureFont);
            GetTextExtentPoint32A(pRC->m_pDC, strText.GetString(), strText.GetLength(), &extent);
        }

        Corner2D corner(true);  // lines of its own, which GetCorner sets to the vertex's arms
        pNode->GetCorner(nIndex, corner);
        // Asks for room for the text and a gap on each side, then takes the gaps off the fitted
        // rectangle: a text of 14 by 10 with gaps of 2 needs 18 by 14 and is placed in the inner
        // 14 by 10.
        const Rect size(pRC->GDItoVDVect(extent.cx, 0) + 2 * gx, pRC->GDItoVDVect(extent.cy, 1) + 2 * gy);
        Rectangle fitted;
        if (corner.FitRectangle(size, fitted)) {
            fitted[0].Expand(-gx);
            fitted[1].Expand(-gy);
            Point2D location;
            fitted.GetCorner(3, location);
            pText->SetLocation(location);
            pText->SetLayer(eLayerAnnotation);
            AddSubItem(pText);
        }
        // After AddSubItem the text lives on the item's reference; a text that did not fit has no
        // such reference to keep it.
        pText->Release();
    }
}

void SceneItem2DNetwork::SetInterpolated(bool bOn)
{
    m_bInterpolated = bOn;
    for (int i = 0; i < GetSubItemCount(); ++i)
        if (SceneItem2DNetwork* pSub = AsNetwork(GetSubItem(i)))
            pSub->SetInterpolated(bOn);
}

void SceneItem2DNetwork::CompileIsolatedStrips()
{
    // The strips are deleted before the list is filled again, as the list itself would not free
    // them.
    if (m_pStrips)
        DropIsolatedStrips();
    else
        m_pStrips = std::make_unique<CPtrList>(kStripListBlockSize);
    m_network.CompileIsolatedStrips(m_pStrips.get());
}

void SceneItem2DNetwork::DrawInterpolated(RC2D* pRC)
{
    if (!pRC || !pRC->m_pDC)
        return;
    if (!m_pStrips)
        CompileIsolatedStrips();
    const double dResolution = pRC->GetResolution();
    const BYTE* rgb = pRC->m_rgbCurrent;
    for (POSITION pos = m_pStrips->GetHeadPosition(); pos;) {
        auto* pStrip = static_cast<MLineStrip*>(m_pStrips->GetNext(pos));
        const int nElements = pStrip->GetElementCount();
        if (nElements == 0)
            continue;
        if (nElements > 1) {
            DrawInterpolated(pRC, pStrip, dResolution);
            continue;
        }
        CPen pen(PS_SOLID, pRC->DotsOf(1), RGB(rgb[0], rgb[1], rgb[2]));
        const platform::ScopedSelection selected(*pRC->m_pDC, &pen);
        const MLine* pLine = pStrip->GetHead();
        pRC->MoveTo(pLine->GetP());
        pRC->LineTo(pLine->GetQ());
    }
}

void SceneItem2DNetwork::DrawInterpolated(RC2D* pRC, MLineStrip* pStrip, double dResolution)
{
    // The resolution test is a negated comparison, so a value that is not a number is refused too.
    if (!pStrip || !(dResolution > kMinResolution) || !pRC || !pRC->m_pDC || pStrip->IsEmpty())
        return;
    // At the start of the head element: a position without one would never move along the strip.
    StripPosn pos(pStrip, true);
    const BYTE* rgb = pRC->m_rgbCurrent;
    CPen pen(PS_SOLID, pRC->DotsOf(1), RGB(rgb[0], rgb[1], rgb[2]));
    const platform::ScopedSelection selected(*pRC->m_pDC, &pen);
    pRC->MoveTo(pStrip->GetFirstPoint());
    const int nElements = pStrip->GetElementCount();
    // The step limit ends the walk even if the position never gets past the last element.
    for (int nStep = 0; nStep < NetworkMLine::kMaxWalkSteps; ++nStep) {
        pos.Translate2(kInterpolationStep);
        // A step can overshoot the end, so the curve is finished at the strip's last point, or at
        // its first when the strip is closed.
        if (pos.m_nLine >= nElements || !pos.m_posElem) {
            pRC->LineTo(pStrip->IsClosed() ? pStrip->GetFirstPoint() : pStrip->GetLastPoint());
            break;
        }
        Point2D next;
        if (!GetInterpPointAtDeg2(pos, next))
            pos.GetPoint(next);
        pRC->LineTo(&next);
    }
}

bool SceneItem2DNetwork::GetInterpPointAtDeg2(StripPosn& pos, Point2D& out) const
{
    MLineStrip* pStrip = pos.m_pStrip;
    if (!pStrip || !pos.m_posElem)
        return false;
    pos.UpdateRatio();
    double t = pos.m_dRatio;
    if (pos.m_nLine != 0 || pStrip->IsClosed())
        t += 1.0;

    // The parabola spans the element and the one before it. At the head of an open strip there is
    // none before, so the element and the next one are used; with neither, the caller falls back
    // to the strip's own point.
    POSITION posPrev = pos.m_posElem;
    MLine* pCurrent = pStrip->GetPrevLinked(posPrev);
    const MLine* pFirst = nullptr;
    const MLine* pSecond = nullptr;
    if (posPrev) {
        pFirst = pStrip->GetAt(posPrev);
        pSecond = pCurrent;
    } else {
        POSITION posNext = pos.m_posElem;
        pStrip->GetNextLinked(posNext);
        if (!posNext)
            return false;
        pFirst = pCurrent;
        pSecond = pStrip->GetAt(posNext);
    }
    // The shared vertex is at 0 and the others at their distances along the strip: lengths 3 and 4
    // give the nodes -3, 0 and 4.
    const double x[3] = {-pFirst->GetLength(), 0.0, pSecond->GetLength()};
    // Nodes that coincide give no parabola.
    if (!(x[0] < 0.0) || !(x[2] > 0.0))
        return false;
    // Takes the first line's Q as the vertex shared with the second line, so both lines must run
    // in the strip's direction.
    const Point2D* aNodes[3] = {pFirst->GetP(), pFirst->GetQ(), pSecond->GetQ()};
    for (int k = 0; k < 2; ++k) {
        const double y[3] = {(*aNodes[0])[k], (*aNodes[1])[k], (*aNodes[2])[k]};
        (k == 0 ? out.m_x : out.m_y) = Aitken2(t, x, y);
    }
    return true;
}

}  // namespace ZQ
