/*
 * Puts small dialog templates into a resource table, so that tests can create dialogs by id
 * without a compiled resource file. The constant templates point to their control lists, the
 * entries point to the templates, and a table object built at static initialisation takes the
 * entries.
 */
#include "generation/Generation.h"

#include "tests/dialogs/pages/PagesTestSupport.h"

#include "platform/afx/dlg/ControlModels.h"
#include "platform/afx/dlg/DialogTemplate.h"
#include "platform/afx/wnd/WndApi.h"
#include "platform/win/Resource.h"

namespace ZQ::pagetest {
namespace {

const DLGITEM_RES kHostItems[] = {{WC_STATIC, "", IDC_AREA, 0, 8, 24, 150, 80}};
const DLGTEMPLATE_RES kHost = {WS_POPUP | WS_CAPTION, "Host", "DejaVu Sans", 8, 0, 0, 170, 120, kHostItems, 1};
const DLGITEM_RES kPageItems[] = {{WC_EDIT, "", IDC_PAGE_EDIT, WS_VISIBLE | WS_TABSTOP, 4, 4, 60, 12}};
// Pages A, B and C are 30, 50 and 20 dialog units high, so a height tells which page a test got.
const DLGTEMPLATE_RES kPageA = {WS_CHILD, "", "DejaVu Sans", 8, 0, 0, 100, 30, kPageItems, 1};
const DLGTEMPLATE_RES kPageB = {WS_CHILD, "", "DejaVu Sans", 8, 0, 0, 100, 50, kPageItems, 1};
const DLGTEMPLATE_RES kPageC = {WS_CHILD, "", "DejaVu Sans", 8, 0, 0, 100, 20, nullptr, 0};
const DLGTEMPLATE_RES kView = {WS_CHILD | WS_VISIBLE, "", "DejaVu Sans", 8, 0, 0, 200, 200, nullptr, 0};
const platform::ResourceEntry kResources[] = {
    {RT_DIALOG, MAKEINTRESOURCE(IDD_HOST), &kHost, sizeof kHost},
    {RT_DIALOG, MAKEINTRESOURCE(IDD_PAGE_A), &kPageA, sizeof kPageA},
    {RT_DIALOG, MAKEINTRESOURCE(IDD_PAGE_B), &kPageB, sizeof kPageB},
    {RT_DIALOG, MAKEINTRESOURCE(IDD_PAGE_C), &kPageC, sizeof kPageC},
    {RT_DIALOG, MAKEINTRESOURCE(IDD_VIEW), &kView, sizeof kView},
};
const platform::ResourceTable kResourceTable(kResources, std::size(kResources));

}  // namespace
}  // namespace ZQ::pagetest
