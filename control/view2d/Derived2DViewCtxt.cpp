/*
 * Builds, copies, lays out and handles input for a 2D view whose state is spread over the render
 * context m_rc, the rulers and the item list. UpdateLayout is where these meet: it prepares the
 * items, lets the rulers fit them into the window, applies a range still pending and sets
 * m_bLaidOut, after which it does nothing until that flag is cleared. A full copy takes the
 * settings first and the items second, since the layout that follows depends on both. Mouse and
 * key events reach the render context, and its mouse mode decides whether the measurement mode or
 * the freehand stroke takes part.
 */
#include "control/view2d/Derived2DViewCtxt.h"

#include <algorithm>

#include "control/view2d/MeasurementMode2D.h"
#include "control/view2d/ViewSettings2D.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "platform/afx/wnd/WndTypes.h"
#include "platform/gdi/CDC.h"
#include "platform/win/ScopedValue.h"
#include "siblings/wqcore32/ObjectIntern.h"

namespace ZQ {

using namespace view2d;

IMPLEMENT_DYNAMIC(Derived2DViewCtxt, RefObj)

namespace {

// A measurement's replica takes its settings only; a copy of the view must show the dimension the view shows:
// its mode, points, text location, direction, text and font. An item laid out already is not snapped or
// formatted again (the copy's snap tolerances differ on another device, and a host may have set the text).
void CopyMeasured(SceneItem2DMeasurement& copy, SceneItem2DMeasurement& source)
{
    copy.SetMode(source.GetMode());
    const int nPoints = source.GetPointCount();
    if (nPoints > 0) {
        // Both points are written while the count is 2; a source with a single point then drops
        // back to 1. With three points the third is the text location, so 3 gives two SetPoint
        // calls and one SetTextLocation.
        copy.SetPointCount(2);
        for (int i = 0; i < 2; ++i)
            copy.SetPoint(i, source.GetPoint(i).m_x, source.GetPoint(i).m_y);
        if (nPoints == 1)
            copy.SetPointCount(1);
        else if (nPoints > 2)
            copy.SetTextLocation(source.GetPoint(2), true, nullptr);
    }
    // The text location gives the direction it gave the source; one set since is taken over as it was set.
    if (!copy.GetDirection().IsSame(&source.GetDirection(), 0.0))
        copy.SetDirection(source.GetDirection().m_x, source.GetDirection().m_y);
    if (source.IsLaidOut())
        copy.InitMeasurement(nullptr);
    // Text, font and arrow size come after InitMeasurement, so the source's values stand whatever
    // that call did to the copy.
    copy.SetText(source.GetText());
    copy.SetSpecs(source.GetFont());
    copy.SetArrowSize(source.GetArrowSize());
    // Offset and text position exactly as the source's, whatever the text location computed.
    copy.Copy(&source);
}

// The source must not be null. Items other than measurements are returned just as their own
// Replicate made them.
SceneItem2D* ReplicaOf(SceneItem2D* pSource)
{
    SceneItem2D* pCopy = pSource->Replicate();
    auto* pMeasurement = dynamic_cast<SceneItem2DMeasurement*>(pSource);
    auto* pMeasurementCopy = dynamic_cast<SceneItem2DMeasurement*>(pCopy);
    if (pMeasurement && pMeasurementCopy)
        CopyMeasured(*pMeasurementCopy, *pMeasurement);
    return pCopy;
}

}  // namespace

Derived2DViewCtxt::Derived2DViewCtxt()
{
    Init();
}

Derived2DViewCtxt::Derived2DViewCtxt(COLORREF crBackground)
{
    Init();
    // A COLORREF holds red in its lowest byte: 0x000080FF gives 255, 128, 0 here.
    m_rc.m_rgbBackground[0] = GetRValue(crBackground);
    m_rc.m_rgbBackground[1] = GetGValue(crBackground);
    m_rc.m_rgbBackground[2] = GetBValue(crBackground);
}

void Derived2DViewCtxt::Init()
{
    m_rulers.SetOwner(&m_x2DView);
    // The snap model is this view's own item list, so snapping sees items as they are added or
    // dropped.
    m_rc.m_pSnapModel = &m_items;
    AlignmentType(m_rc) = kAlignNone;
    MarginsWrtGeometry(m_rc) = 0;
    SetupHorAlignment(m_rc) = SetupVertAlignment(m_rc) = 0;
    RetryFlag(m_rc) = 0;
    ShowAngles(m_rc) = true;
    ShowRulersOrGrid(m_rc) = true;
    ShowGrid(m_rc) = false;
    ShowIsolatedAnnotation(m_rc) = true;
    DetectEdgeCurves(m_rc) = false;
    OutputMode(m_rc) = kOutputScreen;
    std::fill_n(DefaultItemColor(m_rc), 3, BYTE{0});
    const BYTE red[3] = {255, 0, 0};
    std::copy_n(red, 3, ChildrenColor(m_rc));
}

Derived2DViewCtxt::~Derived2DViewCtxt()
{
    // Items are released in the destructor body, while the render context, the rulers and the
    // other members still exist.
    m_items.Clear();
    // A host may still hold the frame's wrapper: it must not reach the frame that goes with the view.
    if (m_spFrameOI)
        m_spFrameOI->Detach();
}

void Derived2DViewCtxt::AttachToControl(ViewCtxtOwner* pControl, CDC* pDC)
{
    if (pControl)
        pControl->GetDisplayColor2D(m_rc.m_rgbStroke);
    SetControl(pControl);
    int cx = 0, cy = 0;
    GetControlSize(cx, cy);
    SetWindowSize(cx, cy);
    // The lent context is in place for this one layout and the former value returns at the end of
    // the scope. With a null pDC, UpdateLayout measures on its own memory context.
    const platform::ScopedValue laysOutOn(m_rc.m_pDC, pDC);
    UpdateLayout();
}

Derived2DViewCtxt* Derived2DViewCtxt::GetTemplate() const
{
    return GetObjectIntern<Derived2DViewCtxt>(m_spTemplate);
}

Derived2DViewCtxt* Derived2DViewCtxt::GetTarget() const
{
    return GetObjectIntern<Derived2DViewCtxt>(m_spTarget);
}

// --- Copies ---

Derived2DViewCtxt* Derived2DViewCtxt::Clone(bool bSettingsOnly)
{
    auto* pClone = new Derived2DViewCtxt;
    // Settings go before items because the layout below reads them. A settings-only clone is left
    // without a layout.
    pClone->CopySettings(*this);
    if (!bSettingsOnly) {
        pClone->CopyItems(*this);
        pClone->UpdateLayout();
    }
    return pClone;
}

void Derived2DViewCtxt::CopySettings(const Derived2DViewCtxt& source)
{
    // A view that already has a control keeps it; a fresh clone has none and so joins the
    // source's.
    if (!GetControl())
        SetControl(source.GetControl());
    m_nPrimitive = source.m_nPrimitive;
    m_nGeometryType = source.m_nGeometryType;
    // Absence is copied too: a source without a grid or caption removes this view's. A grid
    // already here is overwritten in place rather than replaced.
    if (!source.m_pGrid) {
        m_pGrid.reset();
    } else {
        if (!m_pGrid)
            m_pGrid = std::make_unique<GridGDI>();
        m_pGrid->Copy(*source.m_pGrid);
    }
    if (!source.m_spCaption) {
        m_spCaption.Release();
    } else {
        MakeCaption()->Copy(source.m_spCaption);
    }
    m_bShowSideAnnotation = source.m_bShowSideAnnotation;
    m_bShowAxesAnnotation = source.m_bShowAxesAnnotation;
    m_bInterpolation = source.m_bInterpolation;
    m_frame = source.m_frame;
    m_rc.Copy(source.m_rc);
    m_rulers.CopyFrom(source.m_rulers);
}

void Derived2DViewCtxt::CopyItems(const Derived2DViewCtxt& source)
{
    // The source must be another view, since this empties the list before the source's is read.
    // Neither this nor AddItem touches m_bLaidOut, so a view laid out earlier stays marked that
    // way.
    ClearAll();
    for (POSITION pos = source.m_items.GetHeadPosition(); pos;)
        AddItem(ReplicaOf(source.m_items.GetNextItem(pos)));
    m_vertices = source.m_vertices;
}

void Derived2DViewCtxt::CopyAll(const Derived2DViewCtxt& source)
{
    CopySettings(source);
    CopyItems(source);
}

// Takes over what the source shows while this view keeps its own settings: the items are replaced,
// then this view's colours and children font size are put on the replicas.
void Derived2DViewCtxt::CopyContent(const Derived2DViewCtxt& source)
{
    if (!source.m_spCaption)
        m_spCaption.Release();
    else
        MakeCaption()->CopyNoSettings(source.m_spCaption);
    m_frame = source.m_frame;
    CopyItems(source);
    // The replicas arrive with the source's colours. Networks and texts are recoloured separately,
    // each only if its own colour was applied to this view.
    if (m_bApplyToAll) {
        if (m_bItemColorApplied)
            m_items.SetColor(DefaultItemColor(m_rc), SceneItem2D::eTypeNetwork, false);
        if (m_bChildrenColorApplied)
            m_items.SetColor(ChildrenColor(m_rc), SceneItem2D::eTypeText, false);
    }
    if (const FontSpecs* pChildrenFont = m_rc.GetAnnotationFont(false))
        for (POSITION pos = m_items.GetHeadPosition(); pos;)
            m_items.GetNextItem(pos)->SetFontSize(pChildrenFont->GetSize());
    m_rc.CopyNoSettings(source.m_rc);
    m_rulers.CopyTicksFrom(source.m_rulers);
}

// --- Items ---

POSITION Derived2DViewCtxt::AddItem(SceneItem2D* pItem)
{
    if (!pItem)
        return nullptr;
    m_items.AddItem(pItem);
    return m_items.GetTailPosition();
}

SceneItem2DText* Derived2DViewCtxt::AddHostText(LPCSTR lpszText)
{
    auto* pText = new SceneItem2DText(lpszText);
    if (const FontSpecs* pChildrenFont = m_rc.GetAnnotationFont(false))
        pText->SetFontSize(pChildrenFont->GetSize());
    AddItem(pText);
    return pText;
}

void Derived2DViewCtxt::RemoveItem(SceneItem2D* pItem)
{
    m_items.DeleteItem(pItem);
}

void Derived2DViewCtxt::RemoveItemsOfType(SceneItem2D::EType eType)
{
    // Matches are gathered first so that the list does not change while it is being walked.
    std::vector<SceneItem2D*> drop;
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        SceneItem2D* pItem = m_items.GetNextItem(pos);
        if (pItem->GetType() == eType)
            drop.push_back(pItem);
    }
    for (SceneItem2D* pItem : drop)
        m_items.DeleteItem(pItem);
}

SceneItem2D* Derived2DViewCtxt::GetLastItem() const
{
    return m_items.IsEmpty() ? nullptr : static_cast<SceneItem2D*>(m_items.GetTail());
}

void Derived2DViewCtxt::ClearAll()
{
    m_items.Clear();
    m_vertices.clear();
    m_pStroke.reset();
}

void Derived2DViewCtxt::InitProjectedItems()
{
    // Prepares the items for a fresh fit: the next UpdateLayout lays out again, every item takes
    // the default item colour, and a freehand stroke is dropped.
    m_bLaidOut = false;
    m_rulers.SetFitted(false);
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
        m_items.GetNextItem(pos)->SetColor(DefaultItemColor(m_rc));
    m_pStroke.reset();
}

void Derived2DViewCtxt::ResetItems()
{
    for (POSITION pos = m_items.GetHeadPosition(); pos;)
        m_items.GetNextItem(pos)->Reset();
}

// --- Layout ---

bool Derived2DViewCtxt::UpdateLayout()
{
    if (m_bLaidOut)
        return true;
    // Makes the buffer late for a view that has a control but has had no buffer built yet. It
    // stands before the test for an empty list, so a view without items gets one too.
    if (OutputMode(m_rc) == kOutputScreen && !m_pOffscreenDC && GetControl()) {
        int cx = 0, cy = 0;
        GetControlSize(cx, cy);
        RebuildOffscreen(cx, cy);
    }
    if (m_items.IsEmpty())
        return true;
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        SceneItem2D* pItem = m_items.GetNextItem(pos);
        // Derived attributes are cleared before the rulers measure the items. Networks take the
        // interpolation flag here, so a change to it needs a new layout to reach them.
        pItem->ResetDerivedAttributes();
        if (pItem->GetType() == SceneItem2D::eTypeNetwork)
            if (auto* pNetwork = dynamic_cast<SceneItem2DNetwork*>(pItem))
                pNetwork->SetInterpolated(m_bInterpolation);
    }
    Derived2DViewCtxt* pTemplate = GetTemplate();
    if (pTemplate) {
        // The template's window is copied and one axis emptied, leaving the other as the shared
        // range. With a template window of x 0 .. 10 and y 0 .. 5, horizontal alignment empties x
        // and keeps y 0 .. 5; any other type empties y and keeps x.
        RangeR12D& align = AlignmentRange(m_rc);
        align.Copy(pTemplate->m_rc.m_rWindow);
        const BYTE nAxis = AlignmentType(m_rc) == kAlignHorizontal ? 0 : 1;
        align[nAxis].SetExternal(false);
        align[nAxis].SetEmpty();
    }
    // Outside a draw the labels are measured on a memory context of the screen's kind, as the screen's draw
    // measures them on its buffer.
    CDC screen;
    const bool bOnScreen = !m_rc.m_pDC && screen.CreateCompatibleDC(nullptr);
    // Declared after screen, so that on return the context pointer is restored before the memory
    // context it points to is destroyed. If that context could not be created, the pointer stays
    // null.
    const platform::ScopedValue measuresOn(m_rc.m_pDC, bOnScreen ? &screen : m_rc.m_pDC);
    // On failure the view stays unmarked and a pending range is kept, so a later call tries both
    // again.
    if (!m_rulers.Layout(&m_rc, &m_items, pTemplate, GetTarget()))
        return false;
    // A range set before the layout is applied once the rulers have done theirs, then cleared so
    // that it counts once. An x range is first converted to displayed values because the rulers
    // may break that axis; y is used as given.
    if (m_rc.m_nFixedAxis < kNoPendingAxis) {
        const BYTE nAxis = m_rc.m_nFixedAxis;
        RangeR1 range = m_rc.m_rPending;
        if (nAxis == 0)
            m_rulers.RealToDisplayed(range);
        m_rc.m_rWindow.SetRange(nAxis, range);
        m_rc.MakeIsotropic2(nAxis);
        m_rc.m_nFixedAxis = kNoPendingAxis;
        m_rc.m_rPending.SetEmpty();
        // The rows keep their ticks and labels clear of the drawing by pixels, which the fitted scale turned into
        // lengths: at the host's scale the same lengths would be other pixels, the labels (pixels still) running
        // into the next row or out of the picture.
        m_rulers.PlaceRows(&m_rc, pTemplate);
    }
    m_bLaidOut = true;
    return true;
}

void Derived2DViewCtxt::OnSize(UINT, int cx, int cy)
{
    // Only marks the layout as stale; the fit for the new size waits for the next UpdateLayout.
    m_bLaidOut = false;
    m_rulers.SetFitted(false);
    SetWindowSize(cx, cy);
    if (OutputMode(m_rc) == kOutputScreen)
        RebuildOffscreen(cx, cy);
}

void Derived2DViewCtxt::RebuildOffscreen(int cx, int cy)
{
    // The old pair goes first, so an empty size or a failed creation leaves both pointers null,
    // never just one. The context goes before the bitmap because GDI does not delete a bitmap
    // still selected into a context.
    m_pOffscreenDC.reset();
    m_pOffscreenBitmap.reset();
    if (cx < 1 || cy < 1)
        return;
    auto pDC = std::make_unique<CDC>();
    auto pBitmap = std::make_unique<CBitmap>();
    // The window's context is the screen's kind here, so the screen stands for it.
    if (!pDC->CreateCompatibleDC(nullptr) || !pBitmap->CreateCompatibleBitmap(pDC.get(), cx, cy))
        return;
    m_pOffscreenDC = std::move(pDC);
    m_pOffscreenBitmap = std::move(pBitmap);
}

void Derived2DViewCtxt::SetSnapshot(std::unique_ptr<DibBitmap> pSnapshot)
{
    m_pSnapshot = std::move(pSnapshot);
}

void Derived2DViewCtxt::InvalidateLayout()
{
    // Unlike Reset, this invalidates the rulers as a whole and does not lay out again itself.
    m_bLaidOut = false;
    m_rulers.Invalidate();
}

void Derived2DViewCtxt::Reset()
{
    m_bLaidOut = false;
    m_rulers.SetFitted(false);
    m_pStroke.reset();
    UpdateLayout();
}

void Derived2DViewCtxt::PlaceRulerRows()
{
    m_rulers.PlaceRows(&m_rc, GetTemplate());
}

void Derived2DViewCtxt::SetPlainMode()
{
    // The former values are not saved, so leaving plain mode means setting each of them again.
    m_rulers.SetAllSides(false);
    ShowRulersOrGrid(m_rc) = false;
    m_bShowSideAnnotation = m_bShowAxesAnnotation = false;
    m_rc.m_bPanX = m_rc.m_bPanY = m_rc.m_bZoom = false;
    m_bInterpolation = false;
}

void Derived2DViewCtxt::StartFreehandSketch()
{
    SetMouseMode(kMouseStateFreehand);
    SetPlainMode();
}

// --- Input ---

MeasurementMode2D* Derived2DViewCtxt::GetMeasurementMode(bool bCreate)
{
    // Made on first demand and then kept. Without bCreate the result may be null, so callers must
    // test it.
    if (!m_pMeasure && bCreate)
        m_pMeasure = std::make_unique<MeasurementMode2D>(this);
    return m_pMeasure.get();
}

void Derived2DViewCtxt::OnChar(UINT nChar, UINT nRepeat, UINT nFlags)
{
    // The mode is read before the key is passed on, because the context may change it while
    // handling the key.
    const int nMode = m_rc.m_nMouseState;
    if (nMode == RC2dBase::kMouseStateIdle && nChar == RC2D::kKeyMeasure) {
        // The measurement mode must exist before the context sees the key that starts measuring.
        GetMeasurementMode(true);
        m_rc.OnChar(nChar, nRepeat, nFlags);
        RequestRedraw();
    } else if (nMode == RC2dBase::kMouseStateMeasure) {
        if (m_pMeasure)
            m_pMeasure->OnChar(nChar);
        m_rc.OnChar(nChar, nRepeat, nFlags);
        RequestRedraw();
    } else {
        m_rc.OnChar(nChar, nRepeat, nFlags);
    }
}

void Derived2DViewCtxt::OnKeyDown(UINT nKey)
{
    if (m_rc.m_nMouseState == RC2dBase::kMouseStateMeasure && m_pMeasure)
        m_pMeasure->OnKeyDown(nKey);
}

void Derived2DViewCtxt::OnLButtonDown(UINT nFlags, CPoint point)
{
    // The context gets the press first, so the tests below see the mode it leaves behind.
    m_rc.OnLButtonDown(nFlags, point);
    if (m_rc.m_nMouseState == RC2dBase::kMouseStateMeasure) {
        if (m_pMeasure)
            m_pMeasure->OnLButtonDown(nFlags, point);
    } else if (m_rc.m_nMouseState == kMouseStateFreehand) {
        // Presses alternate: one starts a stroke with a single point, the next discards it and
        // starts none, and the one after starts afresh.
        if (m_pStroke)
            m_pStroke.reset();
        else
            m_pStroke = std::make_unique<std::vector<CPoint>>(1, point);
    }
}

bool Derived2DViewCtxt::OnLButtonUp(UINT nFlags, CPoint point)
{
    // Read before the context handles the release, which may end the zoom and change the mode.
    const bool bWindowZoom = m_rc.m_nMouseState == RC2dBase::kMouseStateWindowZoom;
    if (m_rc.m_nMouseState == RC2dBase::kMouseStateMeasure && m_pMeasure)
        m_pMeasure->OnLButtonUp();
    m_rc.OnLButtonUp(nFlags, point);
    return bWindowZoom;
}

ETri Derived2DViewCtxt::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_rc.m_nMouseState == RC2dBase::kMouseStateMeasure) {
        if (m_pMeasure)
            m_pMeasure->OnMouseMove(nFlags, point);
    } else if (m_rc.m_nMouseState == kMouseStateFreehand) {
        // Without the left button, or with no stroke begun, the move ends here and the context is
        // not told.
        if (!(nFlags & RC2dBase::kMkLButton))
            return eTriFalse;
        if (!m_pStroke)
            return eTriUndef;
        std::vector<CPoint>& stroke = *m_pStroke;
        const std::size_t n = stroke.size();
        // Compares the last two stored points, not the new one. With (10,10) and (11,10) stored, a
        // move to (12,10) replaces the last point because their gap is 1; the gap is then 2, so a
        // move to (13,10) is appended. The test n > 1 keeps n - 2 within the vector.
        if (n > 1 && std::abs(stroke[n - 1].x - stroke[n - 2].x) < kStrokeStillPixels &&
            std::abs(stroke[n - 1].y - stroke[n - 2].y) < kStrokeStillPixels) {
            stroke[n - 1] = point;
        } else {
            stroke.push_back(point);
            RequestRedraw();
        }
    }
    return m_rc.OnMouseMove(nFlags, point);
}

void Derived2DViewCtxt::OnRButtonDown(UINT nFlags, CPoint point)
{
    // Right-button events go to the context in every mode; neither the measurement mode nor the
    // stroke sees them.
    m_rc.OnRButtonDown(nFlags, point);
}

void Derived2DViewCtxt::OnRButtonUp(UINT nFlags, CPoint point)
{
    m_rc.OnRButtonUp(nFlags, point);
}

}  // namespace ZQ
