#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"

#include "control/view2d/Derived2DViewCtxt.h"

namespace ZQ {

// The parameters of the control's parameter context that live in the control. Settings of the outside graphics,
// scene and mesh libraries that these stand-ins do not hold answer false: the context then reads them as
// absent and changes nothing.

bool QVGLCtrl::GetIntSetting(int /*id*/, int& /*nValue*/) { return false; }

bool QVGLCtrl::SetIntSetting(int /*id*/, int /*nValue*/) { return false; }

bool QVGLCtrl::GetDoubleSetting(int /*id*/, double& /*dValue*/) { return false; }

bool QVGLCtrl::SetDoubleSetting(int /*id*/, double /*dValue*/) { return false; }

bool QVGLCtrl::GetBoolSetting(int id, bool& bValue)
{
    switch (id) {
    case e3DBoolParamContextMenu: bValue = IsContextMenuEnabled(); return true;
    case e3DBoolParamWantSelectEvent: bValue = m_bSelectionNotices; return true;
    case e3DBoolParamDualMode: bValue = GetFrameView() != nullptr; return true;
    default: return false;
    }
}

bool QVGLCtrl::SetBoolSetting(int id, bool bValue)
{
    switch (id) {
    case e3DBoolParamContextMenu: EnableContextMenu(bValue); return true;
    case e3DBoolParamWantSelectEvent: m_bSelectionNotices = bValue; return true;
    default: return false;
    }
}

bool QVGLCtrl::GetStringSetting(int /*id*/, CString& /*sValue*/) { return false; }

bool QVGLCtrl::SetStringSetting(int /*id*/, const CString& /*sValue*/) { return false; }

bool QVGLCtrl::GetColorSetting(int id, float rgba[4])
{
    // Colour 0 is the 2D view's while there is one; the context's own bytes otherwise.
    if (id != QVGLCtrlContext::kColorParamOwn || !m_p2DViewCtxt)
        return false;
    CComPtr<IWQContext2> sp2D;
    if (FAILED(m_p2DViewCtxt->QueryInterface(IID_IWQContext2, reinterpret_cast<void**>(sp2D.Receive()))))
        return false;
    return SUCCEEDED(sp2D->GetColorParam(id, &rgba[0], &rgba[1], &rgba[2], &rgba[3]));
}

bool QVGLCtrl::SetColorSetting(int id, const float rgba[4])
{
    if (id != QVGLCtrlContext::kColorParamOwn || !m_p2DViewCtxt)
        return false;
    CComPtr<IWQContext2> sp2D;
    if (FAILED(m_p2DViewCtxt->QueryInterface(IID_IWQContext2, reinterpret_cast<void**>(sp2D.Receive()))))
        return false;
    return SUCCEEDED(sp2D->SetColorParam(id, rgba[0], rgba[1], rgba[2], rgba[3]));
}

}  // namespace ZQ
