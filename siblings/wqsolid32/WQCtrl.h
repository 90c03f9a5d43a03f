#pragma once
// The modeller's control base: an OLE control that can bring the solid modeller up on its device context and
// answers the modeller's own interfaces. The stand-in records the modeller's start (siblings/CallRecord.h) and
// answers the interfaces it was given.
#include "generation/Generation.h"

#include <utility>
#include <vector>

#include "platform/afx/ole/COleControl.h"
#include "platform/com/CComPtr.h"

namespace ZQ {

class AFX_EXT_CLASS WQCtrl : public COleControl {
public:
    WQCtrl();
    ~WQCtrl() override;

    void InitOCC(CDC* pdc);

    // The modeller's interface of that identifier, which the modeller keeps: the answer carries no reference for
    // the caller. Null for an identifier the modeller does not answer.
    IUnknown* GetVJInterface(REFIID riid);
    // What the stand-in's modeller answers for the identifier (null: nothing); it holds a reference meanwhile.
    void SetVJInterface(REFIID riid, IUnknown* pInterface);

private:
    std::vector<std::pair<IID, CComPtr<IUnknown>>> m_vjInterfaces;
};

}  // namespace ZQ
