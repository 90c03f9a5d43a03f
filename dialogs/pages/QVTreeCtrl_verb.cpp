// QVTreeCtrl's verbs go to its dialog, which only this floor knows.
#include "generation/Generation.h"

#include "dialogs/files/QVTreeCtrl.h"

#include "dialogs/base/CQVDialog.h"

namespace ZQ {

EIterResult QVTreeCtrl::DoVerb(HTREEITEM hItem, unsigned long nVerb)
{
    if (m_pParentDlg)
        m_pParentDlg->DoVerb(reinterpret_cast<DWORD_PTR>(hItem), static_cast<DWORD>(nVerb));
    return eIterGoOn;
}

}  // namespace ZQ
