#pragma once
// The 2D view's measurement mode: the user clicks one point (point submode) or two (distance submode) and a
// measurement item joins the view's items; in the edit submode a click selects a measurement's text, a drag
// moves it and Delete removes the item. The view's render context holds the mouse mode (5 while measuring) and
// the submode; this object holds the clicks. It belongs to the view and reaches the view's services through it.
#include "generation/Generation.h"

#include "geometry2d/primitives/Point2D.h"
#include "platform/afx/CRect.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class Derived2DViewCtxt;
class RC2D;
class SceneItem2D;
class SceneItem2DMeasurement;

class MeasurementMode2D {
public:
    static constexpr int kMaxClicks = 3;
    static constexpr UINT kKeyDeleteAll = 'd';
    static constexpr COLORREF kRubberLineColor = RGB(200, 200, 0);
    static constexpr COLORREF kCaptionColor = RGB(180, 180, 255);
    static constexpr const char* kCaption = "Measurement Mode";
    static constexpr const char* kPointCaption = "  Point Submode";
    static constexpr const char* kEditCaption = "  Edit Submode";
    // A point measurement's coordinates on the clipboard.
    static constexpr const char* kClipboardFormat = "%.6f, %.6f";
    // Why a click of the point submode measured nothing.
    static constexpr const char* kNoMeasurementData = "A point measurement needs the 3D view's measurement data";

    MeasurementMode2D() = default;
    explicit MeasurementMode2D(Derived2DViewCtxt* pOwner) : m_pOwner(pOwner) {}

    bool OnLButtonDown(UINT nFlags, CPoint point);
    void OnLButtonUp();
    void OnMouseMove(UINT nFlags, CPoint point);
    void OnChar(UINT nChar);
    void OnKeyDown(UINT nKey);
    void Draw(RC2D* pRC);

    // Makes the measurement of the clicks so far. False when nothing was added: a point measurement needs the
    // control's graphics view with its measurement data, and its lack is pushed on the geometry model library's
    // error stack for the host.
    bool AddMeasurement();
    // A host's distance item with the rulers' colour and tick size, laid out (its points are not snapped), in no
    // list (the caller's reference).
    SceneItem2DMeasurement* NewMeasurementItem();
    void Cancel();
    SceneItem2D* HitTest(CPoint point) const;
    bool IsActive() const;
    RC2D* GetRC2D() const;
    int GetClickCount() const { return m_nClicks; }
    SceneItem2D* GetSelected() const { return m_pSelected; }

private:
    // The rulers' colour and arrow size on a new item.
    void Style(SceneItem2DMeasurement* pItem) const;
    void Redraw();
    void ToIdle();
    void Deselect();
    // The selection while its item is still the view's; forgotten otherwise.
    SceneItem2D* Selected();
    void MoveText(SceneItem2D* pItem, CPoint point, bool bKeepPosition);

    Derived2DViewCtxt* m_pOwner = nullptr;
    Point2D m_points[kMaxClicks];
    int m_nClicks = 0;
    CPoint m_ptButton;
    CPoint m_ptMouse;
    // A measurement of the view's list; the list's reference keeps it.
    SceneItem2D* m_pSelected = nullptr;
};

}  // namespace ZQ
