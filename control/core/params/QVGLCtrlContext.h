#pragma once
// The 3D control's numbered parameters (IWQContext, IWQContext2): one context per control, a member of it.
// The context keeps a few settings of its own (the closed-surface hint, colour 0, the grid and explorer
// defaults) and the 2D geometry library's measurement digits, snap distances and unit text; every other
// parameter lives where the setting really is and is reached through the control (ParamHost3D).
//
// Ownership: never deleted by its count. AddRef and Release (its own and its parts') forward to the owner
// control's external count, or do nothing and answer 0 before the control set itself as the owner.
#include <memory>

#include "control/base/DerivedViewCtxt.h"
#include "control/base/WQContextParts.h"
#include "control/core/params/ParamHost3D.h"
#include "control/core/params/WQContext.h"
#include "control/typelib/SolvixLib.h"
#include "platform/afx/wnd/CCmdTarget.h"
#include "siblings/wqcore32/RefObj.h"

namespace ZQ {

class QVGLCtrlContext : public DerivedViewCtxt {
    DECLARE_DYNAMIC(QVGLCtrlContext)
public:
    // The bool parameters beyond the type library's list: gateway members 6, 7 and 8.
    static constexpr int kBoolParamCount = 24;
    static constexpr int kIntParamOverlayUpdate = 7;
    static constexpr int kDoubleParamPointTolerance = 1;
    static constexpr int kStringParamUnits = 0;
    static constexpr int kStringParamModelText = 1;
    static constexpr int kStringParamDefaultExt = 2;
    static constexpr int kStringParamCount = 3;
    static constexpr int kMinModelTextLength = 5;
    static constexpr int kColorParamCount = 5;
    static constexpr int kColorParamOwn = 0;
    static constexpr int kColorParamControl = 1;
    static constexpr BYTE kDefaultColor[3] = {255, 125, 0};
    static constexpr double kMinDeviationFactor = 0.001;
    static constexpr double kMaxDeviationFactor = 1000.0;
    static constexpr double kMinPointTolerance = 0.0;
    static constexpr double kMaxPointTolerance = 100.0;
    static constexpr double kRangeTolerance = 1e-10;
    // What a get of the deviation factor answers when the view has no scene manager.
    static constexpr double kNoDeviationFactor = -1.0;

    QVGLCtrlContext() = default;

    // Set once by the control after construction; pHost reaches the settings outside the context.
    void SetOwner(CCmdTarget* pOwner, ParamHost3D* pHost)
    {
        m_pOwner = pOwner;
        m_pHost = pHost;
    }

    // IWQContext or IUnknown: the IWQContext part; IWQContext2: its part; else E_NOINTERFACE and null;
    // DISP_E_PARAMNOTOPTIONAL for a null output.
    HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    ULONG Release() override;
    ULONG AddRef() override;

    // Colour parameter 0 as bytes: the 2D display colour that a new 2D view context takes.
    void GetDisplayBytes(BYTE rgb[3]) const
    {
        for (int i = 0; i < 3; ++i)
            rgb[i] = m_color[i];
    }
    // Read by the model update's 2D projection.
    bool GetClosedSurfaceHint() const { return m_bClosedSurfaceHint; }
    bool GetGridInteractiveDefault() const { return m_bGridInteractiveDefault; }
    bool GetGridUseAngleMeasurementDefault() const { return m_bGridUseAngleDefault; }
    bool GetExplorerSelectionNotify() const { return m_bExplorerSelectionNotify; }

private:
    friend class WQContextPart<QVGLCtrlContext>;
    friend class WQContext2Part<QVGLCtrlContext>;

    HRESULT GetParamCount(int type, int* count) const;
    HRESULT GetIntParam(int id, int* val);
    HRESULT SetIntParam(int id, int val);
    HRESULT GetDoubleParam(int id, double* val);
    HRESULT SetDoubleParam(int id, double val);
    HRESULT GetBoolParam(int id, VARIANT_BOOL* val);
    HRESULT SetBoolParam(int id, VARIANT_BOOL val);
    HRESULT GetStringParam(int id, BSTR* val);
    HRESULT SetStringParam(int id, LPCSTR val);
    HRESULT GetParam(int id, VARIANT* param);
    HRESULT SetParam(int id, VARIANT* param);
    HRESULT GetColorParam(int id, float* red, float* green, float* blue, float* alpha);
    HRESULT SetColorParam(int id, float red, float green, float blue, float alpha);
    // The context's own flag for a bool id; null for the ids that live elsewhere.
    bool* OwnFlag(int id);

    // Only IWQContext and IUnknown: IWQContext2 is not reachable from here.
    struct XWQContext : WQContextPart<QVGLCtrlContext> {
        using WQContextPart::WQContextPart;
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
    };

    CCmdTarget* m_pOwner = nullptr;
    ParamHost3D* m_pHost = nullptr;
    XWQContext m_xWQContext{this};
    WQContext2Part<QVGLCtrlContext> m_xWQContext2{this};
    bool m_bClosedSurfaceHint = false;
    BYTE m_color[3] = {kDefaultColor[0], kDefaultColor[1], kDefaultColor[2]};
    bool m_bGridInteractiveDefault = false;
    bool m_bGridUseAngleDefault = false;
    bool m_bExplorerSelectionNotify = false;
    // Made on the first request for variant parameter 0 and kept.
    std::unique_ptr<WQContext> m_pSubContext;
};

}  // namespace ZQ
