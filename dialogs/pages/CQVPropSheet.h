#pragma once
// A row of tabs that shows one page at a time over the rectangle of a control of another window (the area).
// The sheet does not own its pages; it makes a page's window when the page is first shown.
#include "generation/Generation.h"

#include <cstdint>

#include "dialogs/pages/CQVPropertyPage.h"
#include "platform/afx/CString.h"
#include "platform/afx/collections/CPtrArray.h"
#include "platform/afx/collections/CTypedPtrArray.h"
#include "platform/afx/dlg/CTabCtrl.h"

namespace ZQ {

class AFX_EXT_CLASS CQVPropSheet : public CTabCtrl {
    DECLARE_DYNAMIC(CQVPropSheet)
public:
    // One template id is kept per page, in a table of this many entries.
    static constexpr int kMaxPages = 20;

    // Appends the page with its template and tab title; the first page is shown at once. FALSE (nothing
    // changes) for a null page or when the sheet already holds kMaxPages pages.
    BOOL AddPage(CQVPropertyPage* pPage, UINT nTemplateId, const char* pszTitle);
    // Makes page i's window from its template as a child of the sheet, over the area less the height of tab i;
    // throws the invalid-argument exception for an index outside the pages.
    virtual BOOL CreatePage(int i);
    // The page's index, or -1.
    int FindPage(CQVPropertyPage* pPage) const;
    // The run-time class name of the page under the selected tab; throws the invalid-argument exception when no
    // tab is selected.
    CString GetActivePageClassName() const;
    int GetPageCount() const { return static_cast<int>(m_pages.GetSize()); }
    // Null for an index outside the pages.
    CQVPropertyPage* GetPage(int i) const;
    CQVPropertyPage* GetCurrentPage() const { return m_pCurrentPage; }
    // Forgets every page and tab; the pages' windows stay as they are.
    void RemoveAll();
    // Forgets the page, its template id and its tab; the page's window stays as it is. FALSE for a page the
    // sheet does not hold.
    BOOL RemovePage(CQVPropertyPage* pPage);
    // The same by index; throws the invalid-argument exception for an index outside the pages.
    void RemovePage(int i);
    // Pages are placed over the control nAreaId of pAreaParent (without one, over the sheet itself).
    void SetParent(CWnd* pAreaParent, UINT nAreaId);
    using CWnd::SetParent;
    // Shows or hides every page that has a window, then the sheet.
    void Show(int bShow);
    // Hides the current page and shows page i (made when it has none), which then becomes active; nothing for
    // an index outside the pages or for the current page. A page that cannot be made becomes current unshown and
    // inactive.
    void ShowCurPageContents(int i);

protected:
    void OnSelchange(NMHDR* pNMHDR, LRESULT* pResult);

    CQVPropertyPage* m_pCurrentPage = nullptr;
    CWnd* m_pAreaParent = nullptr;
    UINT m_nAreaId = 0;
    uint32_t m_aTemplateIds[kMaxPages] = {};
    CTypedPtrArray<CPtrArray, CQVPropertyPage*> m_pages;

    DECLARE_MESSAGE_MAP()
};

}  // namespace ZQ
