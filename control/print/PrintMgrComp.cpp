/*
 * Prints the control's 2D view from a separate copy of its view context and offers this through a
 * nested IPrint_WQ object that forwards to its owner. Prepare makes the copy, and Refresh later
 * brings in the screen's current content. Print stores the options in the base class's members,
 * and the base print loop then calls DrawPage back with the printer's context. PrintToFile takes
 * another path: it exports the copy as a metafile with no print loop, using a printer or window
 * context as reference.
 */
#include "control/print/PrintMgrComp.h"

#include <algorithm>
#include <cmath>

#include "control/print/PrintOwner.h"
#include "control/view2d/ViewSettings2D.h"
#include "geometry2d/base/ComWrapper.h"
#include "platform/win/ScopedValue.h"
#include "platform/afx/ole/AfxModuleState.h"
#include "platform/afx/wnd/CPrintDialog.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/WindowDC.h"
#include "platform/gdi/CPrinterDC.h"
#include "siblings/wqmodel32/StateGeom.h"

namespace ZQ {

namespace {

constexpr double kMmPerInch = 25.4;

// Printer dots per screen pixel along x, at least 1: a line one dot wide would be a hairline on paper.
int DotsPerScreenPixel(CDC* pDC)
{
    // If kLogPixels is 96, a 600 dpi printer gives 6.25, rounded to 6 dots.
    return std::max(1, static_cast<int>(std::lround(static_cast<double>(pDC->GetDeviceCaps(LOGPIXELSX)) /
                                                    CDC::kLogPixels)));
}

// The page less its margin on every side.
CRect PrintableArea(CDC* pDC, const CRect& rcPage)
{
    const auto dots = [&](int nIndex) {
        // Worked out per axis, as a printer's two resolutions can differ. A 10 mm margin at 600
        // dpi would be 236 dots.
        return static_cast<int>(std::lround(PrintMgrComp::kPageMarginMm / kMmPerInch * pDC->GetDeviceCaps(nIndex)));
    };
    const int mx = dots(LOGPIXELSX);
    const int my = dots(LOGPIXELSY);
    CRect rc = rcPage;
    // A page too small for both margins is used whole, since deflating it would turn the rectangle
    // inside out.
    if (rc.Width() > 2 * mx && rc.Height() > 2 * my)
        rc.DeflateRect(mx, my);
    return rc;
}

}  // namespace

PrintMgrComp::PrintMgrComp(PrintOwner* pControl) { SetControl(pControl); }

PrintMgrComp::~PrintMgrComp() = default;

HRESULT PrintMgrComp::QueryInterface(REFIID riid, void** ppvObject)
{
    if (!ppvObject)
        return DISP_E_PARAMNOTOPTIONAL;
    return ExternalQueryInterface(riid, ppvObject);
}

HRESULT PrintMgrComp::InternalQueryInterface(REFIID riid, void** ppvObject)
{
    if (IsEqualIID(riid, IID_IPrint_WQ) || IsEqualIID(riid, IID_IUnknown)) {
        m_xPrint.AddRef();
        *ppvObject = static_cast<IPrint_WQ*>(&m_xPrint);
        return S_OK;
    }
    // Other interfaces are looked up on the print view, so what this object answers depends on
    // whether that view exists yet.
    if (m_spPrintView)
        return m_spPrintView->QueryInterface(riid, ppvObject);
    *ppvObject = nullptr;
    return E_NOINTERFACE;
}

void PrintMgrComp::Prepare()
{
    // A view that is not 2D returns without setting m_bPrepared, so a later call tries again.
    if (m_bPrepared || !m_pControl)
        return;
    m_nViewType = m_pControl->GetViewType();
    if (m_nViewType != eViewType2D)
        return;
    if (Derived2DViewCtxt* pScreen = m_pControl->Get2DViewCtxt()) {
        // An existing print view is overwritten in place, so interface pointers handed out by
        // Get2DView still refer to the view that prints.
        if (m_spPrintView)
            m_spPrintView->CopyAll(*pScreen);
        else
            m_spPrintView.Attach(pScreen->Clone(false));
    }
    m_bPrepared = true;
}

void PrintMgrComp::Refresh()
{
    if (!m_bPrepared) {
        Prepare();
        return;
    }
    TakeScreenContent();
}

void PrintMgrComp::TakeScreenContent()
{
    m_nViewType = m_pControl->GetViewType();
    // With no 2D view on screen, the print view keeps the content it had.
    Derived2DViewCtxt* pScreen = m_nViewType == eViewType2D ? m_pControl->Get2DViewCtxt() : nullptr;
    if (!pScreen)
        return;
    if (m_spPrintView)
        m_spPrintView->CopyContent(*pScreen);
    else
        m_spPrintView.Attach(pScreen->Clone(false));
}

HRESULT PrintMgrComp::Print(const PrintContext_WQ* pOptions)
{
    if (!m_pControl)
        return E_UNEXPECTED;
    PrintContext_WQ options;
    // Checked before members are written, so refused options leave the previous print's settings
    // as they were.
    if (!TakeOptions(pOptions, options))
        return DISP_E_PARAMNOTOPTIONAL;

    const int nViewType = m_pControl->GetViewType();
    m_options = options;
    m_nViewType = nViewType;
    m_nOrientation = options.validOrientation ? options.orientation : eOrientAuto;
    m_fScale = options.validScale ? options.scale : -1.0f;
    m_bA3 = options.validPaperSize && options.paperSize == ePaperSizeA3;
    m_pControl->GetControlSize(m_nPageWidth, m_nPageHeight);

    if (nViewType == eViewType2D) {
        if (!m_pControl->Get2DViewCtxt())
            return E_UNEXPECTED;
        Refresh();
        // Points into the print view, and OnPreparePrinting reads its scene bounds to choose the
        // orientation.
        m_pPrintRC = m_spPrintView ? &m_spPrintView->GetRC2D() : nullptr;
        return RunPrintLoop(m_pControl->GetWindow());
    }
    // The pointer from an earlier print is dropped first. If the query leaves it null, OnPrint
    // returns without drawing.
    m_spVirtualView.Release();
    m_pControl->QueryViewInterface(IID_IVirtualView, reinterpret_cast<void**>(m_spVirtualView.Receive()));
    return RunPrintLoop(m_pControl->GetWindow());
}

void PrintMgrComp::DrawPage(CDC* pDC, PrintInfo* pInfo)
{
    if (!m_pControl)
        return;
    if (!m_bPrepared)
        Prepare();
    const CRect rcTarget = PrintableArea(pDC, pInfo->rectDraw);
    float aSizing[2] = {0, 0};
    bool bSizing = false;
    // Both margins must exceed the minimum; one alone has no effect.
    if (m_options.validMargin && m_options.marginHorizontal > Derived2DViewCtxt::kMinPrintMargin &&
        m_options.marginVertical > Derived2DViewCtxt::kMinPrintMargin) {
        aSizing[0] = m_options.marginHorizontal;
        aSizing[1] = m_options.marginVertical;
        bSizing = true;
    }
    // Tested after the margins, so a scale wins over them. The -1 in the second slot marks scale
    // mode for the branch below.
    if (m_fScale > Derived2DViewCtxt::kMinPrintScale) {
        aSizing[0] = m_fScale;
        aSizing[1] = -1.0f;
        bSizing = true;
    }
    if (!m_spPrintView)
        return;
    Derived2DViewCtxt& view = *m_spPrintView;
    RC2D& rc = view.GetRC2D();
    // The print view draws on the printer for the length of the page, each screen pixel as many dots as it is.
    const platform::ScopedValue drawsOn(rc.m_pDC, pDC);
    const platform::ScopedValue dots(rc.m_nDotsPerPixel, DotsPerScreenPixel(pDC));
    // A page is printer output: the rulers keep room for their labels there as in a metafile.
    const platform::ScopedValue printing(view2d::OutputMode(rc), view2d::kOutputMetafile);
    if (bSizing) {
        if (aSizing[1] < 0.0f) {
            view.UpdateLayout();
            // The paper within the margins, in millimetres, over the scale.
            const double w = rcTarget.Width() * kMmPerInch / pDC->GetDeviceCaps(LOGPIXELSX) / m_fScale;
            const double h = rcTarget.Height() * kMmPerInch / pDC->GetDeviceCaps(LOGPIXELSY) / m_fScale;
            // Centred on the origin. For example, 4800 dots at 600 dpi are 203.2 mm; at a scale of
            // 2 that is 101.6 units, so the window runs from -50.8 to 50.8.
            rc.m_rWindow.Set(-w / 2, w / 2, -h / 2, h / 2);
            rc.Center();
        } else {
            rc.FitIntoWindow(aSizing, &rcTarget);
        }
        view.ResetItems();
    }
    rc.SetClipRect(&rcTarget);
    view.PlaceRulerRows();
    view.DrawContent(&rc, nullptr);
}

CDC* PrintMgrComp::OpenDefaultPrinter()
{
    // The dialog is never shown: GetDefaults fills it from the default printer. The caller owns
    // the context returned.
    CPrintDialog dlg(FALSE, PD_RETURNDC);
    if (!dlg.GetDefaults())
        return nullptr;
    return dlg.GetPrinterDC();
}

HRESULT PrintMgrComp::PrintToFile(LPCSTR pszPath, int nWidth, int nHeight, const PrintContext_WQ* pOptions)
{
    PrintContext_WQ options;
    if (!TakeOptions(pOptions, options))
        return DISP_E_PARAMNOTOPTIONAL;
    // Tests the type last recorded by Prepare, TakeScreenContent or Print. A new object starts as
    // 3D, so Get2DView or Print must have seen a 2D view before this call.
    if (m_nViewType != eViewType2D) {
        theState.PushError(kViewTypeUnread);
        return kHrNotImplemented;
    }
    if (!m_pControl || !m_pControl->Get2DViewCtxt())
        return E_UNEXPECTED;

    if (m_spPrintView)
        m_spPrintView->InvalidateLayout();
    TakeScreenContent();
    if (!m_spPrintView)
        return E_UNEXPECTED;

    PrinterDCPtr pOwnPrinter;
    // The reference is the open document's printer, else the default printer, else the control's
    // window. pOwnPrinter keeps a printer opened here alive until the export is done.
    CDC* pReference = m_pDocumentDC.get();
    if (!pReference) {
        pOwnPrinter.reset(OpenDefaultPrinter());
        pReference = pOwnPrinter.get();
    }
    const platform::ScopedWindowDC windowDC(pReference ? nullptr : m_pControl->GetWindow());
    if (!pReference)
        pReference = windowDC.Get();

    CRect rcTarget(0, 0, nWidth, nHeight);
    // One missing dimension replaces both: 500 x 0 takes the reference device's full area, not a
    // width of 500.
    if (nWidth < 1 || nHeight < 1) {
        if (!pReference)
            return DISP_E_PARAMNOTOPTIONAL;
        rcTarget.SetRect(0, 0, pReference->GetDeviceCaps(HORZRES), pReference->GetDeviceCaps(VERTRES));
        pReference->DPtoLP(&rcTarget);
    }
    return m_spPrintView->ExportMetafileForPrint(pReference, pszPath, rcTarget, options) ? S_OK
                                                                                         : DISP_E_PARAMNOTOPTIONAL;
}

HRESULT PrintMgrComp::Get2DView(I2DView_WQ** ppView)
{
    if (!m_pControl)
        return E_UNEXPECTED;
    if (m_bPrepared)
        Refresh();
    else
        Prepare();
    if (!m_spPrintView)
        return E_UNEXPECTED;
    return m_spPrintView->QueryInterface(IID_I2DView_WQ, reinterpret_cast<void**>(ppView));
}

HRESULT PrintMgrComp::StartDocument()
{
    // A repeated start lets go of the earlier context first. No print job begins here; the context
    // is only kept as PrintToFile's reference.
    EndDocument();
    m_pDocumentDC.reset(OpenDefaultPrinter());
    return m_pDocumentDC ? S_OK : kHrNoPrinter;
}

// May be called with nothing open; PrintToFile then looks up a printer for itself again.
void PrintMgrComp::EndDocument() { m_pDocumentDC.reset(); }

// IPrint_WQ

HRESULT PrintMgrComp::XPrint_WQ::QueryInterface(REFIID riid, void** ppvObject)
{
    return GetOwner()->QueryInterface(riid, ppvObject);
}

HRESULT PrintMgrComp::XPrint_WQ::PrintView(EPageOrientation orientation)
{
    PrintContext_WQ options;
    PrintMgr::GetDefaults(options);
    // GetDefaults has already marked the orientation as valid, so setting the value is enough.
    options.orientation = orientation;
    return Print(&options);
}

HRESULT PrintMgrComp::XPrint_WQ::GetDefaults(PrintContext_WQ* options)
{
    return WrapperCall().Need(options).Run([&] { PrintMgr::GetDefaults(*options); });
}

HRESULT PrintMgrComp::XPrint_WQ::Print(PrintContext_WQ* options)
{
    // Calls come in from outside the module; this switches to the module's own state, so that its
    // dialog resources are found, and restores the caller's on return.
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // Null options are not refused, because the owner's Print takes them as a request for the
    // defaults.
    return WrapperCall().Run([&] { return GetOwner()->Print(options); });
}

HRESULT PrintMgrComp::XPrint_WQ::PrintToFile(LPSTR path, int width, int height, PrintContext_WQ* options)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    // Only the path is required; null options again mean the defaults.
    return WrapperCall().Need(path).Run([&] { return GetOwner()->PrintToFile(path, width, height, options); });
}

HRESULT PrintMgrComp::XPrint_WQ::Get2DView(I2DView_WQ** view)
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return WrapperCall().Need(view).Run([&] { return GetOwner()->Get2DView(view); });
}

HRESULT PrintMgrComp::XPrint_WQ::StartDocument()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return WrapperCall().Run([&] { return GetOwner()->StartDocument(); });
}

HRESULT PrintMgrComp::XPrint_WQ::EndDocument()
{
    AFX_MANAGE_STATE(AfxGetStaticModuleState());
    return WrapperCall().Run([&] { GetOwner()->EndDocument(); });
}

}  // namespace ZQ
