#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"
#include "platform/afx/wnd/CFileDialog.h"

namespace ZQ {

namespace {
// The save dialog's filter; both placeholders take the model extension.
constexpr LPCSTR kSaveFilterFormat =
    "Model files (*.%s)|*.%s|AutoCAD DXF(*.dxf)|*.dxf|AutoCAD DWG(*.dwg)|*.dwg|STEP Files (*.stp,*step)|*.stp;*step|"
    "IGES Files (*.iges,*igs)|*.iges;*.igs|BREP Files (*.brep,*rle)|*.brep;*rle|CSFDB Files (*.csf,*.csfdb)|"
    "*.csf;*.csfdb|ACIS Files (*.sat)|*.sat|STL Files (*.stl)|*.stl|VRML Files(*.wrl,*vrml)|*.wrl;*.vrml}|"
    "CSV Files(*.csv)|*.csv|XYZ Files(*.xyz)|*.xyz||";
}  // namespace

bool QVGLCtrl::FireUICommand(UINT nCode)
{
    VARIANT type;
    type.vt = VT_I4;
    type.lVal = kEventUICommand;
    VARIANT code;
    code.vt = VT_UINT;
    code.uintVal = nCode;
    VARIANT handled;
    handled.vt = VT_BOOL;
    handled.boolVal = VARIANT_FALSE;
    VARIANT handledRef;
    handledRef.vt = VT_VARIANT | VT_BYREF;
    handledRef.pvarVal = &handled;
    FireEvent(kDispIdSolvixEvent, {type, code, handledRef});
    // Only a Boolean answer takes the command over: a host that wrote anything else did not mean to.
    const bool bTaken = handled.vt == VT_BOOL && handled.boolVal != VARIANT_FALSE;
    VariantClear(&handled);
    return bTaken;
}

void QVGLCtrl::SaveModelAs()
{
    if (FireUICommand(kCommandSaveAs))
        return;
    CString filter;
    filter.Format(kSaveFilterFormat, kModelExtension, kModelExtension);
    CFileDialog dialog(FALSE, kModelExtension, m_strModelPath, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, filter);
    if (dialog.DoModal() == IDOK)
        SaveAs(dialog.GetPathName());
}

}  // namespace ZQ
