#pragma once
// What a view context needs of the control that owns it. The control implements this; a view context reaches
// the control only through it, so the view floors stay below the control's own.
#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class ViewCtxtOwner {
public:
    // The control's size in pixels.
    virtual void GetControlSize(int& cx, int& cy) const = 0;
    // Whether the control has its 3D graphics view (clipboard and measurement data live there).
    virtual bool HasGraphicsView() const = 0;
    // Through the graphics view; nothing without one.
    virtual void CopyToClipboard(const CString& strText) = 0;
    // The graphics view's measurement data (made when the view has none yet): false without a graphics view or
    // without measurement data; otherwise true with bCopyToClipboard telling whether measured points go to the
    // clipboard.
    virtual bool GetMeasurementCopyFlag(bool& bCopyToClipboard) = 0;
    // Redraws the control now or later, as its current state allows.
    virtual void RequestRedraw() = 0;
    // The control's 2D display colour, which the freehand stroke takes.
    virtual void GetDisplayColor2D(BYTE rgb[3]) const = 0;

protected:
    ~ViewCtxtOwner() = default;
};

}  // namespace ZQ
