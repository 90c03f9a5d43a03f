#pragma once
// What the property pages need of the control behind their objects. The control implements it; a page reaches
// it through the control's view (the dispatch method "GetView"), whose answer to IID_ObjectPtr is the control
// object, so the pages stay on a floor below the control's own.
#include "generation/Generation.h"

#include "platform/afx/CString.h"
#include "platform/com/IDispatch.h"
#include "platform/win/WinTypes.h"

namespace ZQ {

class PropPageControl {
public:
    // The control's dispatch properties that the pages exchange, by name.
    static constexpr LPCSTR kPropModelPath = "ModelPath";
    static constexpr LPCSTR kPropShowGlobalAxes = "ShowGlobalAxes";
    static constexpr LPCSTR kPropShowLocalAxes = "ShowLocalAxes";
    static constexpr LPCSTR kPropBackColor = "QVBackColor";
    static constexpr LPCSTR kPropRenderSolid = "RenderSolid";
    static constexpr LPCSTR kPropEmbeddedModel = "EmbeddedModel";
    static constexpr LPCSTR kPropTransparent = "TransparBackgrEnabled";
    // The control's dispatch method that answers its view, through which a page finds the control.
    static constexpr DISPID kDispIdGetView = 10;
    // The shared default colour (0.78, 0.98, 1) as a COLORREF.
    static constexpr COLORREF kDefaultBackColor = RGB(198, 249, 255);

    // The model path expanded to a file path; empty when there is none.
    virtual CString GetExpandedModelPath() const = 0;
    // The product key's "ModelEditor"; empty when there is none.
    virtual CString GetModelEditorPath() const = 0;

protected:
    ~PropPageControl() = default;
};

}  // namespace ZQ
