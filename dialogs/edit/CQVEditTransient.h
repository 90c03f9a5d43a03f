#pragma once
// A numeric edit whose value falls back to 0 after every edit: it tells its parent of the change, then shows 0.
#include "generation/Generation.h"

#include "dialogs/edit/CQVEdit.h"

namespace ZQ {

class AFX_EXT_CLASS CQVEditTransient : public CQVEdit {
    DECLARE_DYNAMIC(CQVEditTransient)
public:
    // Takes the library-wide precision, and the value 0.
    void Init() override;
    // WM_QV_END_MODIFY to the parent, then 0 shown.
    void OnEndModify() override;

protected:
    void OnKillFocus(CWnd* pNewWnd);

    DECLARE_MESSAGE_MAP()
};

}  // namespace ZQ
