#pragma once
// What the property pages need of the control behind their objects. The control implements it; a page reaches
// it through the control's view (the dispatch method "GetView"), whose answer to IID_ObjectIntern is the control
// object, so the pages stay on a floor below the control's own.
#include "generation/Generation.h"

#include "platform/afx/CString.h"

namespace ZQ {

class PropPageControl {
public:
    // The model path expanded to a file path; empty when there is none.
    virtual CString GetExpandedModelPath() const = 0;
    // The product key's "ModelEditor"; empty when there is none.
    virtual CString GetModelEditorPath() const = 0;

protected:
    ~PropPageControl() = default;
};

}  // namespace ZQ
