#pragma once
// A dialog that only groups controls: hosts derive from it; it adds no behaviour (and no message map entry) to
// CDialog.
#include "generation/Generation.h"

#include "platform/afx/dlg/CDialog.h"

namespace ZQ {

class AFX_EXT_CLASS CAIControlGroup : public CDialog {
    DECLARE_DYNAMIC(CAIControlGroup)
public:
    using CDialog::CDialog;
};

}  // namespace ZQ
