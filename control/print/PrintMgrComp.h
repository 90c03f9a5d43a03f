#pragma once
// The control's print manager as a COM object (IPrint_WQ): it prints the control's view and exports the 2D view
// to a vector file on behalf of the host. The control makes one on the first request for IPrint_WQ, gives it
// itself as owner (PrintOwner.h), keeps it for its lifetime and cuts it loose (SetControl(nullptr)) before it
// goes; a host that still holds the interface then gets E_UNEXPECTED.
//
// The 2D view is printed from the manager's own copy of the control's 2D view context, the print view: the
// host adjusts it through Get2DView (fonts, rulers, parameters) without touching the screen view, and every
// print refreshes its content from the screen view while keeping those settings. A page shows the view within
// a margin, its line widths (the view's and its rulers') in screen pixels, so that lines are as visible on
// paper as on the screen.
//
// Printer documents: a job is only ever started for pages. PrintToFile measures against the document context
// of StartDocument, or else a context of the default printer opened for the call; neither starts a job, since
// the export draws no page on the printer.
#include "generation/Generation.h"

#include "control/print/PrintMgr.h"
#include "control/view2d/Derived2DViewCtxt.h"
#include "platform/afx/wnd/CCmdTarget.h"
#include "platform/com/CComPtr.h"
#include "platform/com/ComPart.h"

namespace ZQ {

class PrintMgrComp : public CCmdTarget, public PrintMgr {
public:
    // A printed page leaves this margin (millimetres) on every side, so that what the view draws at its edges
    // (the caption, the axes symbol) lies on the paper; a page too small for it is used whole.
    static constexpr double kPageMarginMm = 10.0;
    // PrintToFile exports the 2D view as the view type last read says: until Get2DView or a print has read it in
    // the 2D view the export answers E_NOTIMPL and leaves this on the geometry model library's error stack.
    static constexpr const char* kViewTypeUnread =
        "PrintToFile exports the print view of the 2D view: call Get2DView (or print) in the 2D view first";

    // Born with one reference, the creator's.
    explicit PrintMgrComp(PrintOwner* pControl = nullptr);

    // IPrint_WQ and IUnknown with the IPrint_WQ part; anything else is asked of the print view when there is
    // one, else E_NOINTERFACE; DISP_E_PARAMNOTOPTIONAL for a null output.
    HRESULT QueryInterface(REFIID riid, void** ppvObject);

    IPrint_WQ* GetPrintInterface() { return &m_xPrint; }
    // The print view; null until the first print, export or Get2DView in the 2D view.
    Derived2DViewCtxt* GetPrintView() const { return m_spPrintView; }

protected:
    HRESULT InternalQueryInterface(REFIID riid, void** ppvObject) override;
    void DrawPage(CDC* pDC, PrintInfo* pInfo) override;

private:
    ~PrintMgrComp() override;

    // Makes the print view once, as a full copy of the control's 2D view context.
    void Prepare();
    // Before each print: the print view's content from the control's 2D view context, its settings kept.
    void Refresh();
    // Reads the view type; in the 2D view, the print view takes the screen view's content (or is made as its
    // copy) and keeps its own settings.
    void TakeScreenContent();
    HRESULT Print(const PrintContext_WQ* pOptions);
    HRESULT PrintToFile(LPCSTR pszPath, int nWidth, int nHeight, const PrintContext_WQ* pOptions);
    HRESULT Get2DView(I2DView_WQ** ppView);
    HRESULT StartDocument();
    void EndDocument();
    // The default printer's context, no document started; null without a default printer.
    static CDC* OpenDefaultPrinter();

    struct XPrint_WQ : platform::ComPart<PrintMgrComp, IPrint_WQ> {
        using ComPart::ComPart;
        HRESULT QueryInterface(REFIID riid, void** ppvObject) override;
        HRESULT PrintView(EPageOrientation orientation) override;
        HRESULT GetDefaults(PrintContext_WQ* options) override;
        HRESULT Print(PrintContext_WQ* options) override;
        HRESULT PrintToFile(LPSTR path, int width, int height, PrintContext_WQ* options) override;
        HRESULT Get2DView(I2DView_WQ** view) override;
        HRESULT StartDocument() override;
        HRESULT EndDocument() override;
    };
    XPrint_WQ m_xPrint{this};

    bool m_bPrepared = false;
    CComPtr<Derived2DViewCtxt> m_spPrintView;
    PrinterDCPtr m_pDocumentDC;
};

}  // namespace ZQ
