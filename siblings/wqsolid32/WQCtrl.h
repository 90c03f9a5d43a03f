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

struct PC;

class AFX_EXT_CLASS WQCtrl : public COleControl {
public:
    WQCtrl();
    ~WQCtrl() override;

    void InitOCC(CDC* pdc);

    // Loads or saves the modeller's part of the control with the record's file. The stand-in's modeller holds no
    // shapes: for the other formats there is nothing to exchange, and a modeller format (DataExchManagerVJ) it can
    // neither read nor write, so it refuses it rather than answer success for a file it did not touch.
    bool Persist(PC* pPC);

    // The modeller's interface of that identifier, which the modeller keeps: the answer carries no reference for
    // the caller. Null for an identifier the modeller does not answer.
    IUnknown* GetVJInterface(REFIID riid);
    // What the stand-in's modeller answers for the identifier (null: nothing); it holds a reference meanwhile.
    void SetVJInterface(REFIID riid, IUnknown* pInterface);

private:
    std::vector<std::pair<IID, CComPtr<IUnknown>>> m_vjInterfaces;
};

}  // namespace ZQ
