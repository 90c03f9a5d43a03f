#pragma once
// What a host sets for the controls it creates without stored properties: a control that resets its state takes
// these values while the context is active.
#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

struct ControlInitialisationContext {
    // An inactive context is not applied.
    bool m_bActive = false;
    CString m_strModelPath;
    bool m_bShowGlobalAxes = false;
    COLORREF m_crBackColor = 0;
    bool m_bRenderSolid = true;
    bool m_bTransparBackgrEnabled = false;
};

}  // namespace ZQ
