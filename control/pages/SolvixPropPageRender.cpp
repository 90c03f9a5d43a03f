/*
 * Exchanges the render settings between the dialog's controls, the member variables and the
 * control's properties. The command handlers first pull the controls into the members with
 * UpdateData(TRUE), then derive what depends on them. m_nBackColor is the colour in force and
 * feeds the edit box and the swatch; m_clrRemembered is a second copy that the
 * transparent-on-start box falls back to. Since UpdateData(TRUE) also reads the edit box into
 * m_nBackColor, a colour set in code has to reach the box before the next such read.
 */
#include "control/pages/SolvixPropPageRender.h"

#include "control/pages/PropPageControl.h"
#include "control/resources/PropPageTemplates.h"
#include "platform/afx/wnd/CColorDialog.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/gdi/CGdiObject.h"

namespace ZQ {

namespace {
SolvixPropPageRender::SolvixPropPageRenderFactory solvixPropPageRenderFactory;
}  // namespace

IMPLEMENT_DYNCREATE(SolvixPropPageRender, COlePropertyPage)

BEGIN_MESSAGE_MAP(SolvixPropPageRender, COlePropertyPage)
    ON_COMMAND(resources::IDC_MODIFY_COLOR, OnModify)
    ON_COMMAND(resources::IDC_SHOW_GLOBAL_AXES, OnAxes)
    ON_COMMAND(resources::IDC_SHOW_LOCAL_AXES, OnAxes)
    ON_COMMAND(resources::IDC_TRANSPARENT, OnTransparent)
    ON_COMMAND(resources::IDC_TRANSPARENT_ON_START, OnTransparentOnStart)
    ON_CONTROL(EN_KILLFOCUS, resources::IDC_BACK_COLOR, OnColorKillFocus)
    ON_WM_PAINT()
END_MESSAGE_MAP()

SolvixPropPageRender::SolvixPropPageRenderFactory::SolvixPropPageRenderFactory()
    : COlePropertyPageFactory(kClassId, RUNTIME_CLASS(SolvixPropPageRender), resources::IDS_PROPPAGE_TYPENAME)
{
}

SolvixPropPageRender::SolvixPropPageRender()
    : COlePropertyPage(resources::IDD_PROPPAGE_RENDER, resources::IDS_PROPPAGE_RENDER),
      m_nBackColor(static_cast<int>(PropPageControl::kDefaultBackColor))
{
}

void SolvixPropPageRender::DoDataExchange(CDataExchange* pDX)
{
    // DDP comes before DDX for the same control: on load it fetches the property into the member,
    // which DDX then shows.
    DDP_Check(pDX, resources::IDC_SHOW_GLOBAL_AXES, m_bShowGlobalAxes, PropPageControl::kPropShowGlobalAxes);
    DDX_Check(pDX, resources::IDC_SHOW_GLOBAL_AXES, m_bShowGlobalAxes);
    DDP_Check(pDX, resources::IDC_SHOW_LOCAL_AXES, m_bShowLocalAxes, PropPageControl::kPropShowLocalAxes);
    DDX_Check(pDX, resources::IDC_SHOW_LOCAL_AXES, m_bShowLocalAxes);
    DDP_Text(pDX, resources::IDC_BACK_COLOR, m_nBackColor, PropPageControl::kPropBackColor);
    DDX_Text(pDX, resources::IDC_BACK_COLOR, m_nBackColor);
    DDP_Check(pDX, resources::IDC_RENDER_SOLID, m_bRenderSolid, PropPageControl::kPropRenderSolid);
    DDX_Check(pDX, resources::IDC_RENDER_SOLID, m_bRenderSolid);
    DDP_Check(pDX, resources::IDC_EMBED, m_bEmbed, PropPageControl::kPropEmbeddedModel);
    DDX_Check(pDX, resources::IDC_EMBED, m_bEmbed);
    DDP_Check(pDX, resources::IDC_TRANSPARENT, m_bTransparent, PropPageControl::kPropTransparent);
    DDX_Check(pDX, resources::IDC_TRANSPARENT, m_bTransparent);
    // This box has no DDP call, because no property stands behind it.
    DDX_Check(pDX, resources::IDC_TRANSPARENT_ON_START, m_bTransparentOnStart);
    // Property writes queued by the DDP calls are carried out here, after DDX has filled the
    // members, so this stays last.
    DDP_PostProcessing(pDX);
}

BOOL SolvixPropPageRender::OnInitDialog()
{
    COlePropertyPage::OnInitDialog();
    m_clrRemembered = GetBackColor();
    if (m_bTransparent && m_nBackColor == 0)
        m_bTransparentOnStart = BST_CHECKED;
    GetDlgItem(resources::IDC_TRANSPARENT_ON_START)->EnableWindow(m_bTransparent != 0);
    // Needed because the value set above is so far only in the member, not in the check box.
    UpdateData(FALSE);
    return TRUE;
}

void SolvixPropPageRender::ShowBackColor()
{
    CString strColor;
    // Unsigned decimal of the COLORREF: white, 0x00FFFFFF, shows as 16777215.
    strColor.Format("%u", GetBackColor());
    SetDlgItemText(resources::IDC_BACK_COLOR, strColor);
}

void SolvixPropPageRender::RepaintNow() { RedrawWindow(); }

void SolvixPropPageRender::OnModify()
{
    CColorDialog dlg(GetBackColor(), 0, this);
    if (dlg.DoModal() != IDOK)
        return;
    m_nBackColor = static_cast<int>(dlg.GetColor());
    m_clrRemembered = dlg.GetColor();
    // The box is rewritten before UpdateData(TRUE); the other way round, its old text would
    // overwrite the colour just picked.
    ShowBackColor();
    UpdateData(TRUE);
    SetModifiedFlag();
    RepaintNow();
}

void SolvixPropPageRender::OnAxes()
{
    UpdateData(TRUE);
    SetModifiedFlag();
}

void SolvixPropPageRender::OnTransparent()
{
    UpdateData(TRUE);
    GetDlgItem(resources::IDC_TRANSPARENT_ON_START)->EnableWindow(m_bTransparent != 0);
    UpdateData(FALSE);
}

void SolvixPropPageRender::OnTransparentOnStart()
{
    UpdateData(TRUE);
    m_nBackColor = m_bTransparentOnStart ? 0 : static_cast<int>(m_clrRemembered);
    ShowBackColor();
    RepaintNow();
}

void SolvixPropPageRender::OnColorKillFocus()
{
    UpdateData(TRUE);
    // A typed colour counts as chosen, just like one from the colour dialog.
    m_clrRemembered = GetBackColor();
    RepaintNow();
}

void SolvixPropPageRender::OnPaint()
{
    // Constructed before the early return, since it validates the paint region; without it
    // WM_PAINT would keep coming back.
    CPaintDC dc(this);
    CWnd* pSwatch = GetDlgItem(resources::IDC_COLOR_SWATCH);
    if (!pSwatch)
        return;
    CRect rc;
    pSwatch->GetWindowRect(&rc);
    // GetWindowRect answers in screen coordinates, while FillRect on this context needs client
    // ones.
    ScreenToClient(&rc);
    CBrush brush(GetBackColor());
    dc.FillRect(&rc, &brush);
}

}  // namespace ZQ
