#pragma once
// What the print manager needs of the control that owns it. The control implements this; the print manager
// reaches the control only through it, so the print floor stays below the control's own.
#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/com/IUnknown.h"

class CWnd;

namespace ZQ {

class Derived2DViewCtxt;

class PrintOwner {
public:
    // The view the control shows (EViewType: eViewType2D, eViewType3D).
    virtual int GetViewType() const = 0;
    // The control's current 2D view context; null until the control made one.
    virtual Derived2DViewCtxt* Get2DViewCtxt() const = 0;
    // The control's size in pixels.
    virtual void GetControlSize(int& cx, int& cy) const = 0;
    // The control's window: the parent of the print dialogs and the last resort for a reference device
    // context; null while the control has none.
    virtual CWnd* GetWindow() const = 0;
    // An interface of the control's view part (IVirtualView for printing a view off screen), with a reference.
    virtual HRESULT QueryViewInterface(REFIID riid, void** ppvObject) = 0;
    // The application name the progress dialog shows as its caption.
    virtual CString GetAppName() const = 0;

protected:
    ~PrintOwner() = default;
};

}  // namespace ZQ
