#include "control/view2d/MeasurementMode2D.h"

#include <vector>

#include "control/view2d/Derived2DViewCtxt.h"
#include "control/view2d/ViewSettings2D.h"
#include "geometry2d/module/PleximState.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "platform/afx/wnd/WndTypes.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/DCScope.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

using namespace view2d;

SceneItem2D* MeasurementMode2D::Selected()
{
    // The host may have taken the item out of the view since it was selected.
    if (m_pSelected && !m_pOwner->GetItems().FindItem(m_pSelected))
        m_pSelected = nullptr;
    return m_pSelected;
}

bool MeasurementMode2D::IsActive() const
{
    return m_pOwner && m_pOwner->GetRC2D().m_nMouseState == RC2dBase::kMouseStateMeasure;
}

RC2D* MeasurementMode2D::GetRC2D() const
{
    return m_pOwner ? &m_pOwner->GetRC2D() : nullptr;
}

void MeasurementMode2D::Redraw()
{
    m_pOwner->RequestRedraw();
}

void MeasurementMode2D::ToIdle()
{
    m_pOwner->GetRC2D().ResetState();
    Redraw();
}

void MeasurementMode2D::Deselect()
{
    if (!m_pSelected)
        return;
    m_pSelected->SetSelected(false);
    m_pSelected = nullptr;
    Redraw();
}

void MeasurementMode2D::Cancel()
{
    if (m_pOwner)
        ToIdle();
}

SceneItem2D* MeasurementMode2D::HitTest(CPoint point) const
{
    if (!IsActive() || m_pOwner->GetRC2D().m_nSubMode != RC2dBase::kSubModeSelect)
        return nullptr;
    return m_pOwner->GetItems().SelectMeasurement(point);
}

void MeasurementMode2D::MoveText(SceneItem2D* pItem, CPoint point, bool bKeepPosition)
{
    auto* pMeasure = dynamic_cast<SceneItem2DMeasurement*>(pItem);
    if (!pMeasure)
        return;
    RC2D& rc = m_pOwner->GetRC2D();
    double x = 0, y = 0;
    rc.GDItoVD(point, x, y);
    pMeasure->SetTextLocation(Point2D(x, y), bKeepPosition, &rc);
    Redraw();
}

bool MeasurementMode2D::OnLButtonDown(UINT, CPoint point)
{
    if (!m_pOwner)
        return false;
    m_ptButton = point;
    Selected();
    RC2D& rc = m_pOwner->GetRC2D();
    if (rc.m_nMouseState != RC2dBase::kMouseStateMeasure) {
        m_nClicks = 0;
        Deselect();
        return false;
    }
    const int nSub = rc.m_nSubMode;
    if (nSub == RC2dBase::kSubModePoint || nSub == RC2dBase::kSubModeDistance) {
        if (m_nClicks < kMaxClicks) {
            double x = 0, y = 0;
            rc.GDItoVD(point, x, y);
            m_points[m_nClicks].Set(x, y);
        }
        ++m_nClicks;
        if (nSub == RC2dBase::kSubModePoint && m_nClicks == 1 && !AddMeasurement()) {
            // Nothing measured: the click is forgotten so that the next one tries again.
            m_nClicks = 0;
            return false;
        }
        if (nSub == RC2dBase::kSubModeDistance && m_nClicks == 2) {
            AddMeasurement();
            return true;
        }
        return m_nClicks == 1;
    }
    SceneItem2D* pHit = m_pOwner->GetItems().SelectMeasurement(point);
    if (pHit && pHit == m_pSelected)
        return true;
    if (pHit) {
        if (m_pSelected)
            m_pSelected->SetSelected(false);
        pHit->SetSelected(true);
        m_pSelected = pHit;
        Redraw();
        return true;
    }
    Deselect();
    ToIdle();
    return true;
}

void MeasurementMode2D::OnLButtonUp()
{
    if (!IsActive())
        return;
    if (m_nClicks > m_pOwner->GetRC2D().m_nSubMode) {
        ToIdle();
        m_nClicks = 0;
    }
}

void MeasurementMode2D::OnMouseMove(UINT nFlags, CPoint point)
{
    if (!IsActive())
        return;
    m_ptMouse = point;
    const int nSub = m_pOwner->GetRC2D().m_nSubMode;
    if (nSub == RC2dBase::kSubModePoint || nSub == RC2dBase::kSubModeDistance) {
        if (m_nClicks == 1)
            Redraw();
        // Not "else": a point is measured at the first click, and its text follows the mouse from there.
        if (m_nClicks == nSub) {
            SceneItem2D* pLast = m_pOwner->GetLastItem();
            if (pLast && pLast->GetType() == SceneItem2D::eTypeMeasurement)
                MoveText(pLast, point, true);
        }
    } else if ((nFlags & RC2dBase::kMkLButton) && Selected()) {
        MoveText(m_pSelected, point, false);
    }
}

void MeasurementMode2D::OnChar(UINT nChar)
{
    if (!IsActive() || nChar != kKeyDeleteAll)
        return;
    if (Selected()) {
        m_pSelected->SetSelected(false);
        m_pSelected = nullptr;
    }
    m_pOwner->RemoveItemsOfType(SceneItem2D::eTypeMeasurement);
    Redraw();
    ToIdle();
    m_nClicks = 0;
}

void MeasurementMode2D::OnKeyDown(UINT nKey)
{
    if (!IsActive() || nKey != VK_DELETE || !Selected())
        return;
    SceneItem2D* pItem = m_pSelected;
    m_pSelected = nullptr;
    m_pOwner->RemoveItem(pItem);
    Redraw();
    ToIdle();
    m_nClicks = 0;
}

void MeasurementMode2D::Style(SceneItem2DMeasurement* pItem) const
{
    const Rulers& rulers = m_pOwner->GetRulers();
    pItem->SetColor(rulers.m_rgbRulerLine);
    // Its arrows, and how far its extension lines reach past its dimension line, are a tick of the rulers: a few
    // pixels of the view, where a length of the drawing's units would vanish in a large drawing and dwarf a small
    // one.
    const double dTick = rulers.Side(0).m_chain.m_dTickHalfLength;
    pItem->SetArrowSize(static_cast<float>(dTick));
    pItem->SetExtension(dTick);
}

SceneItem2DMeasurement* MeasurementMode2D::NewMeasurementItem()
{
    auto* pItem = new SceneItem2DMeasurement;
    pItem->SetPointCount(2);
    if (m_pOwner) {
        // The rulers' tick is that of the view's picture as it now is.
        m_pOwner->UpdateLayout();
        Style(pItem);
    }
    // A host's points are where the host puts them: laid out now, without snapping them to the drawing at the
    // scale of whichever picture shows them first, the text follows the points the host sets, and a text the
    // host sets stays.
    pItem->InitMeasurement(nullptr);
    return pItem;
}

bool MeasurementMode2D::AddMeasurement()
{
    if (!m_pOwner)
        return false;
    RC2D& rc = m_pOwner->GetRC2D();
    const bool bPoint = rc.m_nSubMode == RC2dBase::kSubModePoint;
    const int nCount = std::min(m_nClicks, kMaxClicks);
    bool bCopy = false;
    if (bPoint && nCount == 1) {
        // A point measurement belongs to the control's graphics view: without it, or without its measurement
        // data, nothing is measured, and the user's click would vanish without a word.
        ViewCtxtOwner* pControl = m_pOwner->GetControl();
        if (!pControl || !pControl->HasGraphicsView() || !pControl->GetMeasurementCopyFlag(bCopy)) {
            theState.PushError(kNoMeasurementData);
            return false;
        }
    }
    const double dTolPoints = rc.GDItoVDVect(theStatePlexim.m_nSnapDist[PleximState::kSnapToPoint], 0, true);
    const double dTolLines = rc.GDItoVDVect(theStatePlexim.m_nSnapDist[PleximState::kSnapToLine], 0, true);
    auto* pItem = new SceneItem2DMeasurement;
    if (bPoint)
        pItem->SetMode(SceneItem2DMeasurement::eModePoint);
    pItem->SetPointCount(nCount);
    for (int i = 0; i < nCount; ++i) {
        Point2D p = m_points[i];
        m_pOwner->GetItems().Snap(p, dTolPoints, dTolLines);
        pItem->SetPoint(i, p.Get(0), p.Get(1));
        m_points[i] = p;
    }
    if (bCopy) {
        CString strText;
        strText.Format(kClipboardFormat, m_points[0].Get(0), m_points[0].Get(1));
        m_pOwner->CopyToClipboard(strText);
    }
    Style(pItem);
    pItem->InitMeasurement(&rc);
    m_pOwner->AddItem(pItem);
    return true;
}

void MeasurementMode2D::Draw(RC2D* pRC)
{
    if (!IsActive() || !pRC || !pRC->m_pDC)
        return;
    CDC* pDC = pRC->m_pDC;
    if (pRC->m_nSubMode == RC2dBase::kSubModeDistance && m_nClicks == 1) {
        CPen pen(PS_SOLID, pRC->DotsOf(1), kRubberLineColor);
        const platform::ScopedSelection selected(*pDC, &pen);
        pDC->MoveTo(m_ptButton);
        pDC->LineTo(m_ptMouse);
    }
    // On the screen the device's text colour is given back; a metafile keeps the caption's.
    const platform::ScopedTextColor keptColor(*pDC, OutputMode(*pRC) == kOutputScreen);
    pDC->SetTextColor(kCaptionColor);
    CString strCaption = kCaption;
    if (pRC->m_nSubMode == RC2dBase::kSubModePoint)
        strCaption += kPointCaption;
    else if (pRC->m_nSubMode == RC2dBase::kSubModeSelect)
        strCaption += kEditCaption;
    pRC->DrawTextWQ(strCaption, static_cast<RC2D::EWindowLocation>(2));
}

}  // namespace ZQ
