#pragma once
// The modeller's control base: an OLE control that can bring the solid modeller up on its device context. The
// stand-in records the call (siblings/CallRecord.h).
#include "generation/Generation.h"

#include "platform/afx/ole/COleControl.h"

namespace ZQ {

class AFX_EXT_CLASS WQCtrl : public COleControl {
public:
    WQCtrl();
    ~WQCtrl() override;

    void InitOCC(CDC* pdc);
};

}  // namespace ZQ
