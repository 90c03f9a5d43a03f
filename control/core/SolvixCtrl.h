#pragma once
// The registered control class: the class identity, the dispatch map of _DSolvix and the event interface
// _DSolvixEvents, on QVGLCtrl. Its factory registers it as a control class.
#include "generation/Generation.h"

#include "control/core/QVGLCtrl.h"
#include "platform/afx/ole/COleObjectFactory.h"

namespace ZQ {

class SolvixCtrl : public QVGLCtrl {
    DECLARE_DYNCREATE(SolvixCtrl)
public:
    static constexpr LPCSTR kProgID = "SOLVIX.SolvixCtrl.1";
    static constexpr UINT kIdsTypeName = 2;
    static constexpr LPCSTR kTypeName = "Solvix Control";
    static constexpr UINT kIdBitmap = 1;
    static constexpr DWORD kMiscStatus = OLEMISC_ACTIVATEWHENVISIBLE | OLEMISC_SETCLIENTSITEFIRST |
                                         OLEMISC_INSIDEOUT | OLEMISC_CANTLINKINSIDE | OLEMISC_RECOMPOSEONRESIZE;

    SolvixCtrl();
    ~SolvixCtrl() override;

    QVControlModule* GetControlModule() const override;
    HRESULT GetClassID(CLSID* pClsid) override;
    UINT GetUserTypeNameID() const override { return kIdsTypeName; }
    DWORD GetMiscStatus() const override { return kMiscStatus; }
    // The general page first, then the render page.
    const CLSID* GetPropPageIDs(ULONG& cPages) override;

    DECLARE_DISPATCH_MAP()
    DECLARE_OLETYPELIB(SolvixCtrl)  // SolvixCtrl_typelib.cpp
};

// The control's class factory: registers the class as a control of the type library.
class SolvixCtrlFactory : public COleObjectFactory {
public:
    SolvixCtrlFactory();
    BOOL UpdateRegistry(BOOL bRegister) override;
};

}  // namespace ZQ
