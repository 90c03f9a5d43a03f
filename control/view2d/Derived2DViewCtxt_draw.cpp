// Derived2DViewCtxt: drawing the view, its caption and axes symbol, and direct drawing into items.
#include <algorithm>
#include <cmath>

#include "control/view2d/Derived2DViewCtxt.h"
#include "control/view2d/LocalOrigin.h"
#include "control/view2d/MeasurementMode2D.h"
#include "control/view2d/NetworkArcs.h"
#include "control/view2d/ViewSettings2D.h"
#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "platform/win/ScopedValue.h"
#include "platform/afx/collections/CPtrList.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/afx/wnd/WndTypes.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/DCScope.h"

namespace ZQ {

using namespace view2d;

namespace {

// The standard orientation that names a view frame, by the direction its third axis (toward the viewer) takes:
// 1 front (-y), 2 back (+y), 3 right (+x), 4 left (-x), 5 top (+z), 6 bottom (-z); 0 for any other direction.
int GetStdOrientation(const Frame& frame)
{
    constexpr double kTol = 1e-9;
    const SMat& n = frame.GetAxis(2);
    const double v[3] = {n[0], n[1], n[2]};
    const double len = std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]);
    if (len < kTol)
        return 0;
    static constexpr int kCodes[3][2] = {{3, 4}, {2, 1}, {5, 6}};  // [axis][negative]
    for (int i = 0; i < 3; ++i)
        if (std::fabs(std::fabs(v[i]) - len) < kTol * len)
            return kCodes[i][v[i] < 0];
    return 0;
}

const char* OrientationName(int nCode)
{
    switch (nCode) {
    case 1:
        return "Front";
    case 2:
        return "Back";
    case 3:
        return "Right";
    case 4:
        return "Left";
    case 5:
        return "Top";
    default:
        return "Bottom";
    }
}

}  // namespace

void Derived2DViewCtxt::OnDraw(CDC* pDC, const CRect& bounds, const void* pGraphicsContext)
{
    if (!pDC)
        return;
    // On the screen the window's colour comes first, so that a view that cannot be laid out shows a blank.
    const bool bScreen = OutputMode(m_rc) == kOutputScreen;
    if (bScreen && m_pOffscreenDC) {
        // A buffer smaller than what is to be painted would cut the drawing off.
        BITMAP bm{};
        m_pOffscreenBitmap->GetBitmap(&bm);
        if (bounds.right > bm.bmWidth || bounds.bottom > bm.bmHeight)
            RebuildOffscreen(std::max<int>(bounds.right, bm.bmWidth), std::max<int>(bounds.bottom, bm.bmHeight));
    }
    CDC* pTarget = bScreen && m_pOffscreenDC ? m_pOffscreenDC.get() : pDC;
    // The render context draws on the target for the length of the draw only: the window's context is given back
    // by the caller after it, and the buffer goes with the next size.
    const platform::ScopedSelection buffer(*pTarget, pTarget != pDC ? m_pOffscreenBitmap.get() : nullptr);
    const platform::ScopedValue drawsOn(m_rc.m_pDC, pTarget);
    m_rc.m_rcViewPort = bounds;
    if (!m_bLaidOut)
        UpdateLayout();
    // A laid-out view without a snapshot paints its background colour over the whole of bounds: the window's
    // colour under it would be painted for nothing on every redraw.
    if (bScreen && (!m_bLaidOut || m_pSnapshot)) {
        CBrush brush(GetSysColor(COLOR_WINDOW));
        pTarget->FillRect(&bounds, &brush);
    }
    DrawContent(&m_rc, pGraphicsContext);
    if (pTarget != pDC)
        pDC->BitBlt(bounds.left, bounds.top, bounds.Width(), bounds.Height(), pTarget, bounds.left, bounds.top,
                    SRCCOPY);
}

void Derived2DViewCtxt::DrawContent(RC2D* pRC, const void* pGraphicsContext)
{
    if (!pRC)
        return;
    if (!m_bLaidOut)
        UpdateLayout();
    if (m_pSnapshot)
        DrawSnapshot(pRC);
    if (!m_bLaidOut || !pRC->m_pDC)
        return;
    if (!m_pSnapshot)
        pRC->FillBackground(m_rc.m_rgbBackground);
    const platform::ScopedBkMode transparent(*pRC->m_pDC, TRANSPARENT);
    if (m_bShowSideAnnotation || m_bShowAxesAnnotation) {
        // They stand in the picture's corners, computed there wherever the drawing lies: about a drawing far
        // from the origin the caption's place and the axes' arms vanished in the rounding of its coordinates.
        const LocalOrigin corner(*pRC);
        if (m_bShowSideAnnotation)
            DrawCaption(pRC);
        if (m_bShowAxesAnnotation)
            DrawAxesSymbol(pRC);
    }
    // The grid takes the rulers' place only where the control passes its 3D graphics context, so metafiles and
    // prints of a view with the grid on show neither.
    if (ShowRulersOrGrid(*pRC)) {
        if (!ShowGrid(*pRC)) {
            m_rulers.Draw(pRC);
        } else if (pGraphicsContext) {
            if (!m_pGrid)
                m_pGrid = std::make_unique<GridGDI>();
            m_pGrid->SetRange(pRC->m_rWindow);
            m_pGrid->Draw(pRC);
        }
    }
    for (POSITION pos = m_items.GetHeadPosition(); pos;) {
        SceneItem2D* pItem = m_items.GetNextItem(pos);
        // The view draws its networks' arcs at its picture's resolution, at any size (NetworkArcs.h).
        auto* pNetwork = pItem->GetType() == SceneItem2D::eTypeNetwork ? dynamic_cast<SceneItem2DNetwork*>(pItem)
                                                                       : nullptr;
        if (pNetwork)
            DrawNetworkItem(pRC, *pNetwork);
        else
            pItem->Draw(pRC);
    }
    pRC->Draw();
    if (m_pMeasure)
        m_pMeasure->Draw(pRC);
    if (m_pStroke) {
        CPtrList points;
        for (CPoint& p : *m_pStroke)
            points.AddTail(&p);
        pRC->DrawMouseStroke(&points);
    }
}

void Derived2DViewCtxt::DrawSnapshot(RC2D* pRC)
{
    CDC* pDC = pRC->m_pDC;
    if (!pDC)
        return;
    std::unique_ptr<CBitmap> pBitmap = m_pSnapshot->CreateBitmap(pDC);
    CDC memory;
    if (!pBitmap || !memory.CreateCompatibleDC(pDC))
        return;
    memory.SelectObject(pBitmap.get());
    // Only what the image covers: a smaller snapshot leaves the rest of the viewport as it was.
    CRect copy;
    copy.IntersectRect(&pRC->m_rcViewPort, CRect(0, 0, m_pSnapshot->GetWidth(), m_pSnapshot->GetHeight()));
    if (!copy.IsRectEmpty())
        pDC->BitBlt(copy.left, copy.top, copy.Width(), copy.Height(), &memory, copy.left, copy.top, SRCCOPY);
}

SceneItem2DText* Derived2DViewCtxt::MakeCaption()
{
    if (!m_spCaption) {
        auto* pCaption = new SceneItem2DText;
        pCaption->SetFontSize(kCaptionFontSize);
        pCaption->GetFont().SetColor(kCaptionColor);
        pCaption->SetColor(kCaptionColor);
        m_spCaption = pCaption;
    }
    return m_spCaption;
}

void Derived2DViewCtxt::DrawCaption(RC2D* pRC)
{
    if (const int nCode = GetStdOrientation(m_frame))
        MakeCaption()->SetText(OrientationName(nCode));
    if (!m_spCaption)
        return;
    const CRect& vp = pRC->m_rcViewPort;
    m_spCaption->SetLocation(pRC->GDItoVD(vp.left + pRC->DotsOf(kCaptionOffsetX), 0),
                             pRC->GDItoVD(vp.top + pRC->DotsOf(kCaptionOffsetY), 1));
    m_spCaption->Draw(pRC);
}

void Derived2DViewCtxt::DrawAxesSymbol(RC2D* pRC)
{
    CDC* pDC = pRC->m_pDC;
    const platform::ScopedPosition position(*pDC);
    const CRect& vp = pRC->m_rcViewPort;
    const int L = std::min(static_cast<int>(vp.Width() * kAxesLengthRatio), pRC->DotsOf(kAxesMaxPixels));
    const double G = pRC->GDItoVDVect(L, 0);
    int x0 = vp.left + static_cast<int>(kAxesOriginX * L);
    int y0 = vp.bottom - static_cast<int>(kAxesOriginY * L);

    const RC2D::ScopedFont font(*pRC, FontSpecs());
    SIZE text = {0, 0};
    GetTextExtentPoint32A(pDC->GetSafeHdc(), "X", 1, &text);

    CPoint ends[3], labels[3];
    RangeR12D box;
    box.Include(x0, y0);
    for (int i = 0; i < 3; ++i) {
        SMat v(0, 0, 0);
        v[i] = G;
        m_frame.ToLocalVector(v);
        int d[2] = {0, 0};
        pRC->VDtoGDIVect(v[0], v[1], d);
        ends[i] = CPoint(x0 + d[0], y0 + d[1]);
        labels[i] = CPoint(x0 + static_cast<int>(kAxesLabelRatio * d[0]), d[1] < 0 ? y0 + d[1] - text.cy : y0 + d[1]);
        box.Include(ends[i].x, ends[i].y);
    }
    int sx = x0 - static_cast<int>(box[0].GetMin()), sy = y0 - static_cast<int>(box[1].GetMin());
    // A label may reach beyond the lines' box: a small view, or a label below its axis, would draw it out of the
    // viewport (into a page's margin), so the symbol moves in until its labels are inside too.
    RangeR12D drawn;
    for (int i = 0; i < 3; ++i) {
        drawn.Include(ends[i].x + sx, ends[i].y + sy);
        drawn.Include(labels[i].x + sx, labels[i].y + sy);
        drawn.Include(labels[i].x + sx + text.cx, labels[i].y + sy + text.cy);
    }
    if (drawn[0].GetMax() > vp.right)
        sx -= static_cast<int>(std::ceil(drawn[0].GetMax())) - vp.right;
    if (drawn[1].GetMax() > vp.bottom)
        sy -= static_cast<int>(std::ceil(drawn[1].GetMax())) - vp.bottom;
    x0 += sx;
    y0 += sy;
    static constexpr COLORREF kAxisColors[3] = {RGB(255, 0, 0), RGB(0, 255, 0), RGB(0, 0, 255)};
    static constexpr const char* kAxisNames[3] = {"X", "Y", "Z"};
    for (int i = 0; i < 3; ++i) {
        ends[i].Offset(sx, sy);
        labels[i].Offset(sx, sy);
        CPen pen(PS_SOLID, pRC->DotsOf(kAxesLineWidth), kAxisColors[i]);
        const platform::ScopedSelection selected(*pDC, &pen);
        pDC->MoveTo(x0, y0);
        pDC->LineTo(ends[i]);
    }
    const platform::ScopedTextColor textColor(*pDC);
    for (int i = 0; i < 3; ++i) {
        pDC->SetTextColor(kAxisColors[i]);
        pDC->TextOut(labels[i].x, labels[i].y, kAxisNames[i], 1);
    }
}

void Derived2DViewCtxt::EndPrimitive()
{
    if (m_nPrimitive == eLines || m_nPrimitive == eLineLoop || m_nPrimitive == eLineStrip) {
        auto* pItem = new SceneItem2DNetwork;
        AddItem(pItem);
        NetworkMLine& net = pItem->GetNetwork();
        if (m_nPrimitive == eLines) {
            for (std::size_t i = 0; i + 1 < m_vertices.size(); i += 2) {
                const double p[2] = {m_vertices[i].m_x, m_vertices[i].m_y};
                const double q[2] = {m_vertices[i + 1].m_x, m_vertices[i + 1].m_y};
                net.AddLine(p, q);
            }
        } else {
            MLine* pFirst = nullptr;
            MLine* pLast = nullptr;
            for (const Zq2d& v : m_vertices) {
                const double xy[2] = {v.m_x, v.m_y};
                if (MLine* pLine = net.LineTo(xy)) {
                    if (!pFirst)
                        pFirst = pLine;
                    pLast = pLine;
                }
            }
            if (m_nPrimitive == eLineLoop && m_vertices.size() > 1 && pFirst) {
                const double p[2] = {pLast->GetQ()->Get(0), pLast->GetQ()->Get(1)};
                const double q[2] = {pFirst->GetP()->Get(0), pFirst->GetP()->Get(1)};
                net.AddLine(p, q);
            }
            pItem->SetInterpolated(m_bInterpolation);
        }
        pItem->SetColor(DefaultItemColor(m_rc));
        net.End();
    }
    m_vertices.clear();
    m_nPrimitive = eLineStrip;
}

void Derived2DViewCtxt::PushAttrib()
{
    m_attribStack.push_back(m_rc);
}

void Derived2DViewCtxt::PopAttrib()
{
    if (m_attribStack.empty())
        return;
    m_rc.Copy(m_attribStack.back());
    m_attribStack.pop_back();
}

}  // namespace ZQ
