// The print manager through IPrint_WQ: the control's 2D view printed on a printer of a registry of the test's
// own, each job landing as a PDF in the printer's folder and read back with poppler (pdfinfo for pages and page
// size, pdftoppm for a render compared with a reference image); its failures, which start no job or end the one
// they started; and the vector export PrintToFile with and without StartDocument.
//
// The reference image (tests/fixtures/control/print/landscape.png) was made by this code and checked by eye; its
// lines are anti-aliased by the PDF renderer, so it is compared with the tolerance of anti-aliased drawings.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "control/print/CPrintingDialog.h"
#include "control/print/PrintMgrComp.h"
#include "control/print/PrintOwner.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "platform/afx/wnd/CPrintDialog.h"
#include "platform/afx/wnd/CWnd.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CPrinterDC.h"
#include "platform/win/HostPath.h"
#include "platform/win/Printers.h"
#include "platform/win/Registry.h"
#include "platform/win/Time.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "tests/control/view2d/View2DTestSupport.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/ComChecks.h"
#include "tests/support/Throws.h"

namespace ZQ {
namespace {

namespace fs = std::filesystem;
using platform::ScriptedUser;
using view2dtest::AddPolygon;

// A channel this far off tells a pixel the drawing inked from the white paper; a line darker than this in every
// channel is no faint hairline.
constexpr int kInkChannel = 64;
constexpr int kRenderDpi = 24;
constexpr int kPrinterDpi = 300;  // the test printer's resolution
constexpr double kMmPerInch = 25.4;
constexpr double kPointsPerInch = 72.0;
constexpr double kMetafilePixelsPerInch = 96.0;
constexpr double kPageToleranceMm = 0.5;

// The control's off-screen view: it hands out a buffer of the size asked for and records what it is told.
class FakeVirtualView : public comtest::CountingFake<IVirtualView> {
public:
    HRESULT Create(PairInt* size, IBitmap** buffer) override
    {
        m_calls.push_back("Create " + std::to_string(size->x) + "x" + std::to_string(size->y));
        m_buffer.AddRef();
        *buffer = &m_buffer;
        return S_OK;
    }
    HRESULT Render() override
    {
        m_calls.push_back("Render");
        return S_OK;
    }
    HRESULT Destroy() override
    {
        m_calls.push_back("Destroy");
        return S_OK;
    }
    HRESULT CreateModelView(IModel*, PairInt*, IBitmap**) override { return E_NOTIMPL; }

    std::vector<std::string> m_calls;
    comtest::CountingFake<IBitmap> m_buffer;
};

// The control as the print manager sees it: a view type, an optional 2D view context of its own, a window.
class FakeControl : public PrintOwner {
public:
    int GetViewType() const override { return m_nViewType; }
    Derived2DViewCtxt* Get2DViewCtxt() const override { return m_spView; }
    void GetControlSize(int& cx, int& cy) const override { cx = m_cx, cy = m_cy; }
    CWnd* GetWindow() const override { return m_wnd.GetSafeHwnd() ? const_cast<CWnd*>(&m_wnd) : nullptr; }
    HRESULT QueryViewInterface(REFIID riid, void** ppvObject) override
    {
        *ppvObject = nullptr;
        if (!m_pVirtualView || !IsEqualIID(riid, IID_IVirtualView))
            return E_NOINTERFACE;
        m_pVirtualView->AddRef();
        *ppvObject = static_cast<IVirtualView*>(m_pVirtualView);
        return S_OK;
    }
    CString GetAppName() const override { return "Solvix Control"; }

    FakeVirtualView* m_pVirtualView = nullptr;
    int m_nViewType = eViewType2D;
    int m_cx = 400, m_cy = 300;
    CComPtr<Derived2DViewCtxt> m_spView;
    CWnd m_wnd;
};

// A registry of its own with the default printer "Office" (A4 portrait, 300 dpi), a control showing a 2D view
// of a plate, and the control's print manager.
class PrintManager : public ::testing::Test {
protected:
    PrintManager()
    {
        const char* pszOld = std::getenv("ZQ_REGISTRY_ROOT");
        m_oldRoot = pszOld ? std::optional<std::string>(pszOld) : std::nullopt;
        ::setenv("ZQ_REGISTRY_ROOT", m_folder.Host("registry").c_str(), 1);
        ScriptedUser::Reset();
        m_strFolder = AddPrinter("Office");
        SetDefault("Office");

        m_control.m_spView = view2dtest::NewView(m_control.m_cx, m_control.m_cy);
        m_control.m_spView->SetControl(&m_viewOwner);
        AddPolygon(*m_control.m_spView, {{0, 0}, {120, 0}, {120, 60}, {70, 60}, {0, 30}});
        AddPolygon(*m_control.m_spView, {{20, 10}, {50, 10}, {50, 25}, {20, 25}});
        // Shown once, as the control paints it: the screen view is laid out with its rulers.
        CImageDC dc(m_control.m_cx, m_control.m_cy);
        m_control.m_spView->OnDraw(&dc, CRect(0, 0, m_control.m_cx, m_control.m_cy), nullptr);
        m_spManager.Attach(new PrintMgrComp(&m_control));
        m_pPrint = m_spManager->GetPrintInterface();
    }
    ~PrintManager() override
    {
        m_spManager->SetControl(nullptr);
        m_spManager.Release();
        if (m_control.m_wnd.GetSafeHwnd())
            m_control.m_wnd.DestroyWindow();
        ScriptedUser::Reset();
        if (m_oldRoot)
            ::setenv("ZQ_REGISTRY_ROOT", m_oldRoot->c_str(), 1);
        else
            ::unsetenv("ZQ_REGISTRY_ROOT");
    }

    std::string AddPrinter(const char* pszName, std::optional<DWORD> nFailAfterPages = std::nullopt,
                           DWORD nResolution = kPrinterDpi)
    {
        const std::string folder = m_folder.Host(pszName);
        fs::create_directories(folder);
        HKEY hKey = nullptr;
        EXPECT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, (std::string("System\\Printers\\") + pszName).c_str(), &hKey),
                  ERROR_SUCCESS);
        const std::string strFolder = platform::FromHostPath(folder);
        RegSetValueExA(hKey, "Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(strFolder.c_str()),
                       static_cast<DWORD>(strFolder.size() + 1));
        RegSetValueExA(hKey, "Resolution", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nResolution),
                       sizeof nResolution);
        if (nFailAfterPages)
            RegSetValueExA(hKey, "FailAfterPages", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&*nFailAfterPages),
                           sizeof(DWORD));
        RegCloseKey(hKey);
        return folder;
    }
    static void SetDefault(const char* pszName)
    {
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Printers", &hKey), ERROR_SUCCESS);
        RegSetValueExA(hKey, "Default", 0, REG_SZ, reinterpret_cast<const BYTE*>(pszName),
                       static_cast<DWORD>(std::strlen(pszName) + 1));
        RegCloseKey(hKey);
    }

    static std::vector<std::string> PdfsIn(const std::string& folder) { return gditest::FilesIn(folder); }
    static std::string Run(const std::string& command) { return gditest::RunCommand(command); }
    // The page count and the first page's size in millimetres, as pdfinfo tells them; 0 when it cannot.
    struct PdfFacts {
        int nPages = 0;
        double dWidthMm = 0, dHeightMm = 0;
    };
    static PdfFacts ReadPdf(const std::string& path)
    {
        PdfFacts facts;
        const std::string info = Run("pdfinfo '" + path + "' 2>&1");
        if (const std::size_t n = info.find("Pages:"); n != std::string::npos)
            facts.nPages = std::atoi(info.c_str() + n + 6);
        if (const std::size_t n = info.find("Page size:"); n != std::string::npos) {
            double w = 0, h = 0;
            if (std::sscanf(info.c_str() + n + 10, " %lf x %lf", &w, &h) == 2) {
                facts.dWidthMm = w / kPointsPerInch * kMmPerInch;
                facts.dHeightMm = h / kPointsPerInch * kMmPerInch;
            }
        }
        return facts;
    }

    // The number the next job of the process gets, taken by a probe job that is aborted at once: two probes
    // around a step show how many jobs the step started.
    static int NextJob()
    {
        CPrinterDC dc("Office");
        DOCINFO info{20, "probe", nullptr, nullptr, 0};
        const int nJob = dc.StartDoc(&info);
        dc.AbortDoc();
        return nJob + 1;
    }
    // The status of a job of the printer; 0 when unknown.
    static DWORD JobStatus(int nJob, const char* pszPrinter = "Office")
    {
        HANDLE hPrinter = nullptr;
        if (!OpenPrinterA(pszPrinter, &hPrinter, nullptr))
            return 0;
        BYTE buffer[512];
        DWORD cbNeeded = 0;
        DWORD dwStatus = 0;
        if (GetJobA(hPrinter, static_cast<DWORD>(nJob), 1, buffer, sizeof buffer, &cbNeeded)) {
            JOB_INFO_1 job;
            std::memcpy(&job, buffer, sizeof job);
            dwStatus = job.Status;
        }
        ClosePrinter(hPrinter);
        return dwStatus;
    }

    HRESULT Print(const PrintContext_WQ& options) { return m_pPrint->Print(const_cast<PrintContext_WQ*>(&options)); }
    // The view printed in landscape as the only job of the printer's folder (the default printer's, Office's
    // unless told), rendered by pdftoppm at nDpi into <name>.png of the test's folder; the job's file is removed.
    // Empty when a step failed.
    std::optional<gditest::Image> PrintLandscape(const char* pszName, int nDpi = kRenderDpi,
                                                 const std::string* pFolder = nullptr)
    {
        const std::string& folder = pFolder ? *pFolder : m_strFolder;
        for (const std::string& file : PdfsIn(folder))
            fs::remove(file);
        ScriptedUser::AnswerPrintDialog();
        if (m_pPrint->PrintView(eOrientLandscape) != S_OK)
            return std::nullopt;
        const std::vector<std::string> aFiles = PdfsIn(folder);
        if (aFiles.size() != 1)
            return std::nullopt;
        const std::string strPng = m_folder.Host(pszName);
        Run("pdftoppm -r " + std::to_string(nDpi) + " -png -singlefile '" + aFiles[0] + "' '" + strPng + "'");
        fs::remove(aFiles[0]);
        return gditest::LoadPng(strPng + ".png");
    }
    // The print view with the items it draws at its edges: the caption and the axes symbol.
    void ShowTheViewsEdgeItems()
    {
        CComPtr<I2DView_WQ> spPrintView;
        ASSERT_EQ(m_pPrint->Get2DView(spPrintView.Receive()), S_OK);
        CComPtr<IWQContext> spContext;
        ASSERT_EQ(spPrintView->GetContext(spContext.Receive()), S_OK);
        for (const int nId : {e2DBoolParamShowSideAnnot, e2DBoolParamShowAxesAnnot})
            ASSERT_EQ(spContext->SetBoolParam(nId, VARIANT_TRUE), S_OK);
    }
    // Everything a page rendered at nDpi shows lies within the page's margin, to the pixel anti-aliased edges
    // may spread.
    static void ExpectInkInsideTheMargin(const gditest::Image& page, int nDpi)
    {
        const int nMargin = static_cast<int>(PrintMgrComp::kPageMarginMm / kMmPerInch * nDpi);
        const CRect ink = gditest::InkBox(page, RGB(255, 255, 255));
        ASSERT_FALSE(ink.IsRectEmpty());
        EXPECT_GE(ink.left, nMargin - 1);
        EXPECT_GE(ink.top, nMargin - 1);
        EXPECT_LE(ink.right, page.cx - nMargin + 1);
        EXPECT_LE(ink.bottom, page.cy - nMargin + 1);
    }
    // The parameter context a host reaches through the view.
    static CComPtr<IWQContext> ContextOf(I2DView_WQ* pView)
    {
        CComPtr<IWQContext> spContext;
        EXPECT_EQ(pView->GetContext(spContext.Receive()), S_OK);
        return spContext;
    }
    // The screen view as the host sees it.
    CComPtr<I2DView_WQ> ScreenView()
    {
        CComPtr<I2DView_WQ> spView;
        EXPECT_EQ(m_control.m_spView->QueryInterface(IID_I2DView_WQ, reinterpret_cast<void**>(spView.Receive())), S_OK);
        return spView;
    }
    static PrintContext_WQ Defaults()
    {
        PrintContext_WQ options;
        PrintMgr::GetDefaults(options);
        return options;
    }

    gditest::TempFolder m_folder;
    std::optional<std::string> m_oldRoot;
    std::string m_strFolder;
    view2dtest::FakeControl m_viewOwner;
    FakeControl m_control;
    CComPtr<PrintMgrComp> m_spManager;
    IPrint_WQ* m_pPrint = nullptr;
};

struct PageCase {
    const char* pszName;
    int cx, cy;  // the control's size
    int nOrientation;
    EPaperSize ePaper;
    double dWidthMm, dHeightMm;
    bool bMargins = false;  // automatic orientation then follows the drawing's box, not the control
};

TEST_F(PrintManager, PrintLandsAsOnePdfPageOfTheChosenOrientationAndPaper)
{
    const PageCase cases[] = {
        {"landscape asked", 300, 400, eOrientLandscape, ePaperSizeA4, 297, 210},
        {"portrait asked", 400, 300, eOrientPortrait, ePaperSizeA4, 210, 297},
        {"automatic, wide control", 400, 300, eOrientAuto, ePaperSizeA4, 297, 210},
        {"automatic, tall control", 300, 400, eOrientAuto, ePaperSizeA4, 210, 297},
        {"automatic, square control", 300, 300, eOrientAuto, ePaperSizeA4, 210, 297},
        {"A3 portrait", 400, 300, eOrientPortrait, ePaperSizeA3, 297, 420},
        {"automatic with margins, wide drawing, tall control", 300, 400, eOrientAuto, ePaperSizeA4, 297, 210, true},
    };
    for (const PageCase& c : cases) {
        SCOPED_TRACE(c.pszName);
        for (const std::string& file : PdfsIn(m_strFolder))
            fs::remove(file);
        m_control.m_cx = c.cx;
        m_control.m_cy = c.cy;
        PrintContext_WQ options = Defaults();
        options.orientation = static_cast<EPageOrientation>(c.nOrientation);
        options.paperSize = c.ePaper;
        if (c.bMargins) {
            options.validMargin = VARIANT_TRUE;
            options.marginHorizontal = options.marginVertical = 0.1f;
        }
        ScriptedUser::AnswerPrintDialog();
        ASSERT_EQ(Print(options), S_OK);
        const std::vector<std::string> aFiles = PdfsIn(m_strFolder);
        ASSERT_EQ(aFiles.size(), 1u);
        const PdfFacts facts = ReadPdf(aFiles[0]);
        EXPECT_EQ(facts.nPages, 1);
        EXPECT_NEAR(facts.dWidthMm, c.dWidthMm, kPageToleranceMm);
        EXPECT_NEAR(facts.dHeightMm, c.dHeightMm, kPageToleranceMm);
    }
    // PrintView is Print with the defaults in the orientation given.
    for (const std::string& file : PdfsIn(m_strFolder))
        fs::remove(file);
    ScriptedUser::AnswerPrintDialog();
    ASSERT_EQ(m_pPrint->PrintView(eOrientLandscape), S_OK);
    ASSERT_EQ(PdfsIn(m_strFolder).size(), 1u);
    EXPECT_GT(ReadPdf(PdfsIn(m_strFolder)[0]).dWidthMm, ReadPdf(PdfsIn(m_strFolder)[0]).dHeightMm);

    // Printing to a file: the job lands at the file the user chose, not in the printer's folder.
    for (const std::string& file : PdfsIn(m_strFolder))
        fs::remove(file);
    ScriptedUser::AnswerPrintDialog(nullptr, PD_PRINTTOFILE);
    ScriptedUser::AnswerFileDialog(m_folder.System("chosen.prn"));
    ASSERT_EQ(m_pPrint->PrintView(eOrientPortrait), S_OK);
    EXPECT_TRUE(PdfsIn(m_strFolder).empty());
    EXPECT_EQ(ReadPdf(m_folder.Host("chosen.prn")).nPages, 1);
}

TEST_F(PrintManager, PrintedPageMatchesItsReferenceImage)
{
    const std::optional<gditest::Image> render = PrintLandscape("page");
    ASSERT_TRUE(render) << "no page printed and rendered";
    gditest::ExpectMatchesReference(m_folder.Host("page.png"), "control/print/landscape.png", gditest::kAntiAliased);
}

// A distance measurement of the screen view is printed as the screen shows it: its dimension line between the
// extension lines and its value in the text box, at the places the print view's mapping gives the screen item's
// geometry (not as an empty frame, which a copy of the item's settings alone would print).
TEST_F(PrintManager, PrintedPageShowsTheDistanceMeasurementsOfTheView)
{
    const std::optional<gditest::Image> without = PrintLandscape("without");
    ASSERT_TRUE(without);
    RC2D* pScreenRC = &m_control.m_spView->GetRC2D();
    // Along the lower edge of the inner rectangle.
    auto* pDistance = view2dtest::NewDistance(*pScreenRC, 20, 10, 50, 10);
    pDistance->SetTextLocation(Point2D(35, 18), false, pScreenRC);  // dragged into the rectangle
    m_control.m_spView->AddItem(pDistance);
    const std::optional<gditest::Image> with = PrintLandscape("with");
    ASSERT_TRUE(with);
    ASSERT_EQ(with->cx, without->cx);
    ASSERT_EQ(with->cy, without->cy);

    // Where the screen item's dimension line and text lie, in pixels of the render.
    const RC2D& rc = m_spManager->GetPrintView()->GetRC2D();
    const double k = static_cast<double>(kRenderDpi) / kPrinterDpi;
    auto Pixel = [&](const Point2D& p) {
        return CPoint(static_cast<int>(rc.VDtoGDI(p.m_x, 0) * k), static_cast<int>(rc.VDtoGDI(p.m_y, 1) * k));
    };
    const Point2D along = pDistance->GetOffset() * pDistance->GetDirection();
    const Point2D e0 = pDistance->GetPoint(0) + along, e1 = pDistance->GetPoint(1) + along;
    const double t = pDistance->GetTextPosition();
    const CPoint anchor = Pixel((1.0 - t) * e0 + t * e1);
    auto Differs = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) > kInkChannel ||
               std::abs(GetGValue(a) - GetGValue(b)) > kInkChannel ||
               std::abs(GetBValue(a) - GetBValue(b)) > kInkChannel;
    };
    // The ink the measurement added within r pixels of a pixel.
    auto AddedInk = [&](CPoint at, int r) {
        int n = 0;
        for (int y = std::max(0, at.y - r); y <= std::min(with->cy - 1, at.y + r); ++y)
            for (int x = std::max(0, at.x - r); x <= std::min(with->cx - 1, at.x + r); ++x)
                n += Differs(with->At(x, y), without->At(x, y));
        return n;
    };
    EXPECT_GT(AddedInk(Pixel(0.9 * e0 + 0.1 * e1), 1), 0) << "no dimension line near its first end";
    EXPECT_GT(AddedInk(Pixel(0.1 * e0 + 0.9 * e1), 1), 0) << "no dimension line near its second end";
    EXPECT_GT(AddedInk(anchor, 3), 6) << "no value in the text box";
    const CRect ink = gditest::InkBox(*with, RGB(255, 255, 255));
    EXPECT_EQ(ink, gditest::InkBox(*without, RGB(255, 255, 255))) << "the measurement moved the drawing";
}

// A page keeps its margin clear, what the view draws at its edges (the caption in the top left corner, the axes
// symbol in the bottom left one) included, and its lines are as visible as on the screen: rendered at the
// screen's resolution, the plate's bottom edge is as dark as the screen's one-pixel line, not a grey hairline.
TEST_F(PrintManager, PrintedPageKeepsItsMarginAndDrawsLinesAsWideAsAScreenPixel)
{
    ASSERT_NO_FATAL_FAILURE(ShowTheViewsEdgeItems());
    constexpr int kScreenDpi = static_cast<int>(kMetafilePixelsPerInch);
    const std::optional<gditest::Image> page = PrintLandscape("screen-resolution", kScreenDpi);
    ASSERT_TRUE(page);
    ASSERT_NO_FATAL_FAILURE(ExpectInkInsideTheMargin(*page, kScreenDpi));

    // The darkest pixel across the middle of the plate's bottom edge (y = 0, x = 60).
    const RC2D& rc = m_spManager->GetPrintView()->GetRC2D();
    const double k = kMetafilePixelsPerInch / kPrinterDpi;
    const int x = static_cast<int>(rc.VDtoGDI(60.0, 0) * k);
    const int y = static_cast<int>(rc.VDtoGDI(0.0, 1) * k);
    int nDarkest = 255;
    for (int dy = -2; dy <= 2; ++dy) {
        const COLORREF cr = page->At(x, std::clamp(y + dy, 0, page->cy - 1));
        nDarkest = std::min(nDarkest, std::max({int{GetRValue(cr)}, int{GetGValue(cr)}, int{GetBValue(cr)}}));
    }
    EXPECT_LT(nDarkest, kInkChannel) << "the line is a faint hairline";
}

// On a fine printer (600 dpi, six dots to a screen pixel) the page shows the view as the screen does: the axes
// symbol's lines are as long as their labels are tall and as wide as two screen pixels, its labels "Z" (at the
// origin, the Z axis pointing at the viewer) and "X" (past the end of the X axis) stand apart, and nothing of
// the symbol (nor anything else) reaches into the 10 mm margin.
TEST_F(PrintManager, AFinePrinterDrawsTheAxesSymbolInTheScreensProportionsInsideTheMargin)
{
    constexpr int kFineDpi = 600;
    const std::string strFolder = AddPrinter("Fine", std::nullopt, kFineDpi);
    SetDefault("Fine");
    ASSERT_NO_FATAL_FAILURE(ShowTheViewsEdgeItems());
    // Rendered at half the printer's resolution: a screen pixel is three pixels of the render.
    constexpr int kDpi = kFineDpi / 2;
    const std::optional<gditest::Image> page = PrintLandscape("fine", kDpi, &strFolder);
    ASSERT_TRUE(page);
    ASSERT_NO_FATAL_FAILURE(ExpectInkInsideTheMargin(*page, kDpi));

    // The symbol's red (the X axis and its label) and blue (the Z label), in the page's bottom left corner.
    const auto Is = [](COLORREF cr, int r, int g, int b) {
        return std::abs(GetRValue(cr) - r) < 60 && std::abs(GetGValue(cr) - g) < 60 && std::abs(GetBValue(cr) - b) < 30;
    };
    const CRect corner(0, page->cy / 2, page->cx / 4, page->cy);
    // The X axis: the longest horizontal run of red, its width the rows that run (nearly) as long.
    int nLongest = 0, nLineRow = -1;
    std::vector<int> aRuns(page->cy, 0);
    for (int y = corner.top; y < corner.bottom; ++y) {
        int nRun = 0;
        for (int x = corner.left; x < corner.right; ++x) {
            nRun = Is(page->At(x, y), 255, 0, 0) ? nRun + 1 : 0;
            aRuns[y] = std::max(aRuns[y], nRun);
        }
        if (aRuns[y] > nLongest)
            nLongest = aRuns[y], nLineRow = y;
    }
    ASSERT_GT(nLongest, 0) << "no X axis";
    int nBottom = nLineRow;
    while (nBottom + 1 < page->cy && aRuns[nBottom + 1] * 10 >= nLongest * 9)
        ++nBottom;
    int nTop = nLineRow;
    while (nTop > 0 && aRuns[nTop - 1] * 10 >= nLongest * 9)
        --nTop;
    const int nWidth = nBottom - nTop + 1;
    constexpr int kScreenAxisWidth = 2;
    constexpr int kRenderPixelsPerScreenPixel = kDpi / 96 + (kDpi % 96 > 48 ? 1 : 0);  // 3
    EXPECT_NEAR(nWidth, kScreenAxisWidth * kRenderPixelsPerScreenPixel, 1) << "the X axis is not two pixels wide";
    // The labels below the axis, each as the box of its colour's pixels.
    CRect labelX, labelZ;
    const auto Extend = [](CRect& box, int x, int y) {
        box = box.IsRectNull() ? CRect(x, y, x + 1, y + 1)
                               : CRect(std::min<int>(box.left, x), std::min<int>(box.top, y),
                                       std::max<int>(box.right, x + 1), std::max<int>(box.bottom, y + 1));
    };
    for (int y = nBottom + 2; y < corner.bottom; ++y)
        for (int x = corner.left; x < corner.right; ++x) {
            if (Is(page->At(x, y), 255, 0, 0))
                Extend(labelX, x, y);
            else if (Is(page->At(x, y), 0, 0, 255))
                Extend(labelZ, x, y);
        }
    ASSERT_FALSE(labelX.IsRectEmpty()) << "no label X";
    ASSERT_FALSE(labelZ.IsRectEmpty()) << "no label Z";
    EXPECT_LT(labelZ.right, labelX.left) << "the labels Z and X run into each other";
    EXPECT_GT(nLongest, labelX.Height()) << "the X axis is a stub next to its label";
}

// On the finest printer (2400 dpi, 25 dots to a screen pixel) a view whose lines are 11 screen pixels wide prints
// them 11 pixels wide, and the rulers, which fix their automatic text offsets at the first drawing (here the
// page's: the screen view was never drawn), fix them from those 11 pixels: the line width plus 1 below a
// horizontal dimension line, plus 5 beside a vertical one.
TEST_F(PrintManager, TheFinestPrinterDrawsWideLinesAndFixesTheRulersOffsetsInScreenPixels)
{
    const std::string strFolder = AddPrinter("Finest", std::nullopt, platform::kMaxPrinterResolution);
    SetDefault("Finest");
    m_control.m_spView = view2dtest::NewView(m_control.m_cx, m_control.m_cy);
    m_control.m_spView->SetControl(&m_viewOwner);
    AddPolygon(*m_control.m_spView, {{0, 0}, {120, 0}, {120, 60}, {70, 60}, {0, 30}});
    constexpr int kLineWidth = 11;
    ASSERT_EQ(ContextOf(ScreenView())->SetIntParam(e2DIntParamLineWidthAll, kLineWidth), S_OK);
    // Rendered at a tenth of the printer's resolution: a screen pixel is 2.5 pixels of the render.
    constexpr int kDpi = platform::kMaxPrinterResolution / 10;
    const std::optional<gditest::Image> page = PrintLandscape("finest", kDpi, &strFolder);
    ASSERT_TRUE(page);
    ASSERT_NO_FATAL_FAILURE(ExpectInkInsideTheMargin(*page, kDpi));

    // The black pixels across the middle of the plate's bottom edge (y = 0, x = 60); the rulers are blue.
    const RC2D& rc = m_spManager->GetPrintView()->GetRC2D();
    const double k = static_cast<double>(kDpi) / platform::kMaxPrinterResolution;
    const int x = static_cast<int>(rc.VDtoGDI(60.0, 0) * k);
    const int y = static_cast<int>(rc.VDtoGDI(0.0, 1) * k);
    int nBlack = 0;
    for (int dy = -40; dy <= 40; ++dy) {
        const COLORREF cr = page->At(x, std::clamp(y + dy, 0, page->cy - 1));
        nBlack += std::max({GetRValue(cr), GetGValue(cr), GetBValue(cr)}) < 128;
    }
    EXPECT_NEAR(nBlack, kLineWidth * 2.5, 1.0) << "the edge is not 11 screen pixels wide";

    CComPtr<I2DView_WQ> spPrintView;
    ASSERT_EQ(m_pPrint->Get2DView(spPrintView.Receive()), S_OK);
    const CComPtr<IWQContext> spContext = ContextOf(spPrintView);
    int nHorizontal = 0, nVertical = 0;
    ASSERT_EQ(spContext->GetIntParam(e2DIntParamDimensionTextToLinePixelsHor, &nHorizontal), S_OK);
    ASSERT_EQ(spContext->GetIntParam(e2DIntParamDimensionTextToLinePixelsVert, &nVertical), S_OK);
    EXPECT_EQ(nHorizontal, kLineWidth + Rulers::kAutoOffsetHorizontal);
    EXPECT_EQ(nVertical, kLineWidth + Rulers::kAutoOffsetVertical);
}

TEST_F(PrintManager, ScaleMakesTheWindowThePaperOverTheScaleAroundTheDrawing)
{
    PrintContext_WQ options = Defaults();
    options.orientation = eOrientPortrait;
    options.validScale = VARIANT_TRUE;
    options.scale = 2.0f;  // 2 mm of paper per unit: 95 units across a 210 mm page within its 10 mm margins
    ScriptedUser::AnswerPrintDialog();
    ASSERT_EQ(Print(options), S_OK);
    const RC2D& rc = m_spManager->GetPrintView()->GetRC2D();
    EXPECT_NEAR(rc.m_rWindow.GetDimension(0), (210.0 - 2 * PrintMgrComp::kPageMarginMm) / 2, 0.5);
    EXPECT_NEAR(rc.m_rWindow.GetDimension(1), (297.0 - 2 * PrintMgrComp::kPageMarginMm) / 2, 0.5);
    // Centred on the drawing as laid out with its rulers' room, which lies inside the plate's box (0..120, 0..60).
    Zq2d window;
    rc.m_rWindow.GetCenter(window);
    EXPECT_GT(window[0], 0.0);
    EXPECT_LT(window[0], 120.0);
    EXPECT_GT(window[1], 0.0);
    EXPECT_LT(window[1], 60.0);
    EXPECT_EQ(rc.m_pDC, nullptr);  // the printer's context is not kept after the page
}

BOOL g_bTimerPressedCancel = FALSE;
void PressCancel(HWND, UINT, UINT_PTR, DWORD)
{
    g_bTimerPressedCancel = TRUE;
    CPrintingDialog::SetAborted(true);
}

TEST_F(PrintManager, FailuresAreAnsweredAndEveryJobStartedEnds)
{
    const int nFirstJob = NextJob();
    // The user cancels the print dialog.
    ScriptedUser::Cancel(platform::ModalKind::printDialog);
    EXPECT_EQ(m_pPrint->PrintView(eOrientAuto), PrintMgr::kHrCancelled);
    // The user cancels the file dialog of printing to a file.
    ScriptedUser::AnswerPrintDialog(nullptr, PD_PRINTTOFILE);
    ScriptedUser::Cancel(platform::ModalKind::fileDialog);
    EXPECT_EQ(m_pPrint->PrintView(eOrientAuto), PrintMgr::kHrCancelled);
    EXPECT_EQ(NextJob(), nFirstJob + 1);  // no job but the probe's

    // The user presses Cancel while the page spools: the abort procedure sees it.
    platform::FreezeTime(1000);
    const UINT_PTR nTimer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, PressCancel);
    platform::AdvanceTime(USER_TIMER_MINIMUM);
    ScriptedUser::AnswerPrintDialog();
    const int nCancelledJob = NextJob();
    EXPECT_EQ(m_pPrint->PrintView(eOrientAuto), PrintMgr::kHrCancelled);
    ::KillTimer(nullptr, nTimer);
    platform::UnfreezeTime();
    EXPECT_TRUE(g_bTimerPressedCancel);
    EXPECT_EQ(JobStatus(nCancelledJob), static_cast<DWORD>(JOB_STATUS_DELETED));

    // A printer that breaks down during the page.
    AddPrinter("Jammed", 0);
    SetDefault("Jammed");
    ScriptedUser::AnswerPrintDialog();
    EXPECT_EQ(m_pPrint->PrintView(eOrientAuto), HRESULT_FROM_WIN32(ERROR_GEN_FAILURE));
    EXPECT_TRUE(PdfsIn(m_folder.Host("Jammed")).empty());

    // A printer whose document cannot be started (its folder is gone): the user is told, the failure answered.
    fs::remove_all(AddPrinter("Gone"));
    SetDefault("Gone");
    ScriptedUser::AnswerPrintDialog();
    EXPECT_TRUE(FAILED(m_pPrint->PrintView(eOrientAuto)));
    EXPECT_EQ(ScriptedUser::Questions().back().rfind("MessageBox: Failed to start printing.", 0), 0u)
        << ScriptedUser::Questions().back();

    // No printer at all.
    SetDefault("Nowhere");
    ScriptedUser::AnswerPrintDialog();
    EXPECT_EQ(m_pPrint->PrintView(eOrientAuto), PrintMgr::kHrNoPrinter);

    SetDefault("Office");
    EXPECT_TRUE(PdfsIn(m_strFolder).empty());
    const int nLastJob = NextJob();
    for (int nJob = nFirstJob; nJob < nLastJob; ++nJob) {
        const DWORD dwStatus = JobStatus(nJob) | JobStatus(nJob, "Jammed") | JobStatus(nJob, "Gone");
        EXPECT_TRUE(dwStatus == JOB_STATUS_DELETED || (dwStatus & JOB_STATUS_PRINTED)) << nJob << ": " << dwStatus;
    }
}

struct BadOptions {
    const char* pszName;
    bool bScale;
    float fValue;
};

TEST_F(PrintManager, BadOptionsAreRefusedBeforeAnyDialogOrJob)
{
    const BadOptions cases[] = {
        {"zero scale", true, 0.0f},       {"negative scale", true, -2.0f},       {"NaN scale", true, NAN},
        {"negative margin", false, -0.1f}, {"margin beyond the page", false, 1e6f}, {"NaN margin", false, NAN},
    };
    const int nFirstJob = NextJob();
    const std::size_t nQuestions = ScriptedUser::Questions().size();
    char szPath[512];
    std::snprintf(szPath, sizeof szPath, "%s", m_folder.System("export.pdf").GetString());
    for (const BadOptions& c : cases) {
        SCOPED_TRACE(c.pszName);
        PrintContext_WQ options = Defaults();
        if (c.bScale) {
            options.validScale = VARIANT_TRUE;
            options.scale = c.fValue;
        } else {
            options.validMargin = VARIANT_TRUE;
            options.marginHorizontal = 0.1f;
            options.marginVertical = c.fValue;
        }
        EXPECT_EQ(Print(options), DISP_E_PARAMNOTOPTIONAL);
        EXPECT_EQ(m_pPrint->PrintToFile(szPath, 300, 200, &options), DISP_E_PARAMNOTOPTIONAL);
    }
    EXPECT_EQ(ScriptedUser::Questions().size(), nQuestions);
    EXPECT_FALSE(fs::exists(m_folder.Host("export.pdf")));
    EXPECT_EQ(NextJob(), nFirstJob + 1);

    // A margin of 0 is no margin, not a refusal.
    PrintContext_WQ options = Defaults();
    options.validMargin = VARIANT_TRUE;
    options.marginHorizontal = options.marginVertical = 0.0f;
    ScriptedUser::AnswerPrintDialog();
    EXPECT_EQ(Print(options), S_OK);
    EXPECT_EQ(PdfsIn(m_strFolder).size(), 1u);
}

// A host's extreme integers for every integer parameter of the screen view or of the print view: a value the
// parameter takes is read back as it is stored (widths and styles as their low byte) and the finest printer's
// page after it is printed, a text offset of INT_MAX pixels included (25 dots to the pixel, no overflow); one it
// refuses answers DISP_E_PARAMNOTOPTIONAL and leaves the value; an unknown id answers S_OK and changes nothing.
TEST_F(PrintManager, ExtremeIntegerParametersOfEitherViewAreAnsweredAndThePageAfterThemPrints)
{
    const std::string strFolder = AddPrinter("Finest", std::nullopt, platform::kMaxPrinterResolution);
    SetDefault("Finest");
    const auto Byte = [](int v) { return v & 0xFF; };
    const auto Same = [](int v) { return v; };
    const auto Positive = [](int v) { return v > 0; };
    const auto NotNegative = [](int v) { return v >= 0; };
    const auto Style = [](int v) { return v >= 0 && v <= Derived2DViewCtxt::kMaxPenStyle; };
    const struct Param {
        int nId;
        bool (*accepts)(int);
        int (*stored)(int);
    } params[] = {
        {e2DIntParamGeomType, [](int v) { return v == 0 || v == 1; }, Same},
        {e2DIntParamLineWidth, Positive, Byte},
        {e2DIntParamDimentionLineWidth, Positive, Byte},
        {e2DIntParameIntParamTickLineWidth, Positive, Byte},
        {e2DIntParamLineWidthAll, Positive, Byte},
        {e2DIntParamDimensionTextToLinePixelsHor, NotNegative, Same},
        {e2DIntParamDimensionTextToLinePixelsVert, NotNegative, Same},
        {e2DIntParamBreakLineWidth, Positive, Byte},
        {e2DIntParamBreakLineStyle, NotNegative, Byte},
        {e2DIntParamNewItemLineStyle, Style, Same},
        {e2DIntParamDimensionLineStyle, Style, Same},
        {e2DIntParamUserData, [](int) { return true; }, Same},
        {e2DIntParamCount, nullptr, nullptr},  // unknown
        {INT_MAX, nullptr, nullptr},
        {-1, nullptr, nullptr},
    };
    const int values[] = {0, 1, -1, 4, 5, 255, 256, 65536, INT_MAX / 25 + 1, INT_MAX, INT_MIN};
    for (const bool bPrintView : {false, true}) {
        for (const Param& param : params) {
            for (const int nValue : values) {
                SCOPED_TRACE(std::string(bPrintView ? "print" : "screen") + " view, SetIntParam(" +
                             std::to_string(param.nId) + ", " + std::to_string(nValue) + ")");
                // A fresh manager, so that the print view copies the screen view's settings.
                CComPtr<PrintMgrComp> spManager;
                spManager.Attach(new PrintMgrComp(&m_control));
                IPrint_WQ* pPrint = spManager->GetPrintInterface();
                CComPtr<I2DView_WQ> spView = ScreenView();
                if (bPrintView) {
                    ASSERT_EQ(pPrint->Get2DView(spView.Receive()), S_OK);
                }
                const CComPtr<IWQContext> spContext = ContextOf(spView);
                int nBefore = 0;
                EXPECT_EQ(spContext->GetIntParam(param.nId, &nBefore), S_OK);
                const HRESULT hr = spContext->SetIntParam(param.nId, nValue);
                int nAfter = 0;
                EXPECT_EQ(spContext->GetIntParam(param.nId, &nAfter), S_OK);
                if (!param.accepts) {
                    EXPECT_EQ(hr, S_OK);
                    EXPECT_EQ(nAfter, nBefore);
                    continue;
                }
                if (!param.accepts(nValue)) {
                    EXPECT_EQ(hr, DISP_E_PARAMNOTOPTIONAL);
                    EXPECT_EQ(nAfter, nBefore);
                    continue;
                }
                EXPECT_EQ(hr, S_OK);
                EXPECT_EQ(nAfter, param.stored(nValue));
                ScriptedUser::AnswerPrintDialog();
                EXPECT_EQ(pPrint->PrintView(eOrientAuto), S_OK);
                const std::vector<std::string> aFiles = PdfsIn(strFolder);
                EXPECT_EQ(aFiles.size(), 1u);
                for (const std::string& file : aFiles)
                    fs::remove(file);
            }
        }
    }
}

TEST_F(PrintManager, PrintToFileExportsWithoutEverStartingAPrinterJob)
{
    char szPath[512];
    std::snprintf(szPath, sizeof szPath, "%s", m_folder.System("sized.pdf").GetString());
    // A fresh manager has not read the view type yet, and says what reads it.
    ZQ::theState.ClearErrors();
    EXPECT_EQ(m_pPrint->PrintToFile(szPath, 300, 200, nullptr), E_NOTIMPL);
    EXPECT_EQ(std::string(ZQ::theState.TakeLastError().GetString()), PrintMgrComp::kViewTypeUnread);
    EXPECT_EQ(m_pPrint->PrintToFile(nullptr, 300, 200, nullptr), DISP_E_PARAMNOTOPTIONAL);
    CComPtr<I2DView_WQ> spView;
    ASSERT_EQ(m_pPrint->Get2DView(spView.Receive()), S_OK);

    const int nFirstJob = NextJob();
    // Without StartDocument: the default printer measures the page, and no job is started for it.
    ASSERT_EQ(m_pPrint->PrintToFile(szPath, 300, 200, nullptr), S_OK);
    PdfFacts facts = ReadPdf(m_folder.Host("sized.pdf"));
    EXPECT_EQ(facts.nPages, 1);
    EXPECT_NEAR(facts.dWidthMm, 300 / kMetafilePixelsPerInch * kMmPerInch, kPageToleranceMm);
    EXPECT_NEAR(facts.dHeightMm, 200 / kMetafilePixelsPerInch * kMmPerInch, kPageToleranceMm);
    std::snprintf(szPath, sizeof szPath, "%s", m_folder.System("page.pdf").GetString());
    ASSERT_EQ(m_pPrint->PrintToFile(szPath, 0, 0, nullptr), S_OK);  // the printer's whole page, 300 dpi
    facts = ReadPdf(m_folder.Host("page.pdf"));
    EXPECT_NEAR(facts.dWidthMm, 210.0 * 300 / kMetafilePixelsPerInch, 1.0);
    EXPECT_NEAR(facts.dHeightMm, 297.0 * 300 / kMetafilePixelsPerInch, 1.0);
    EXPECT_EQ(NextJob(), nFirstJob + 1);

    // Between StartDocument and EndDocument: one printer context serves every export, still without a job.
    const int nDocJob = NextJob();
    ASSERT_EQ(m_pPrint->StartDocument(), S_OK);
    ASSERT_EQ(m_pPrint->StartDocument(), S_OK);  // ends the first
    for (const char* pszName : {"one.svg", "two.png"}) {
        std::snprintf(szPath, sizeof szPath, "%s", m_folder.System(pszName).GetString());
        EXPECT_EQ(m_pPrint->PrintToFile(szPath, 0, 0, nullptr), S_OK);
        EXPECT_TRUE(fs::exists(m_folder.Host(pszName))) << pszName;
    }
    EXPECT_EQ(m_pPrint->EndDocument(), S_OK);
    EXPECT_EQ(m_pPrint->EndDocument(), S_OK);
    EXPECT_EQ(NextJob(), nDocJob + 1);
    EXPECT_TRUE(PdfsIn(m_strFolder).empty());

    // A format with no writer is a failed export.
    std::snprintf(szPath, sizeof szPath, "%s", m_folder.System("view.emf").GetString());
    EXPECT_EQ(m_pPrint->PrintToFile(szPath, 300, 200, nullptr), DISP_E_PARAMNOTOPTIONAL);

    // Without a printer: StartDocument says so; an export of a given size still works, the whole page needs a
    // reference the control's window gives.
    SetDefault("Nowhere");
    EXPECT_EQ(m_pPrint->StartDocument(), PrintMgr::kHrNoPrinter);
    std::snprintf(szPath, sizeof szPath, "%s", m_folder.System("noprinter.pdf").GetString());
    EXPECT_EQ(m_pPrint->PrintToFile(szPath, 300, 200, nullptr), S_OK);
    EXPECT_EQ(m_pPrint->PrintToFile(szPath, 0, 0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    ASSERT_TRUE(m_control.m_wnd.CreateEx(0, nullptr, "Control", 0, CRect(0, 0, 400, 300), nullptr, 0));
    EXPECT_EQ(m_pPrint->PrintToFile(szPath, 0, 0, nullptr), S_OK);
    facts = ReadPdf(m_folder.Host("noprinter.pdf"));
    EXPECT_NEAR(facts.dWidthMm, 400 / kMetafilePixelsPerInch * kMmPerInch, kPageToleranceMm);
}

TEST_F(PrintManager, InterfaceAnswersAndMissingViews)
{
    EXPECT_EQ(m_pPrint->QueryInterface(IID_IPrint_WQ, nullptr), DISP_E_PARAMNOTOPTIONAL);
    CComPtr<IUnknown> spUnknown;
    ASSERT_EQ(m_pPrint->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(spUnknown.Receive())), S_OK);
    EXPECT_EQ(static_cast<IUnknown*>(spUnknown), static_cast<IUnknown*>(m_pPrint));
    CComPtr<I2DView_WQ> spView;
    EXPECT_EQ(m_pPrint->QueryInterface(IID_I2DView_WQ, reinterpret_cast<void**>(spView.Receive())), E_NOINTERFACE);
    EXPECT_EQ(m_pPrint->GetDefaults(nullptr), DISP_E_PARAMNOTOPTIONAL);
    PrintContext_WQ options{};
    ASSERT_EQ(m_pPrint->GetDefaults(&options), S_OK);
    EXPECT_EQ(options.validOrientation, VARIANT_TRUE);
    EXPECT_EQ(options.orientation, eOrientAuto);
    EXPECT_EQ(options.validPaperSize, VARIANT_TRUE);
    EXPECT_EQ(options.paperSize, ePaperSizeA4);
    EXPECT_EQ(options.validMargin, VARIANT_FALSE);
    EXPECT_EQ(options.marginHorizontal, -1.0f);
    EXPECT_EQ(options.validScale, VARIANT_FALSE);
    EXPECT_EQ(options.scale, -1.0f);

    // In the 3D view there is no print view; a 3D print without an off-screen view prints a blank page.
    m_control.m_nViewType = eViewType3D;
    EXPECT_EQ(m_pPrint->Get2DView(spView.Receive()), E_UNEXPECTED);
    ScriptedUser::AnswerPrintDialog();
    EXPECT_EQ(m_pPrint->PrintView(eOrientAuto), S_OK);
    ASSERT_EQ(PdfsIn(m_strFolder).size(), 1u);
    EXPECT_EQ(ReadPdf(PdfsIn(m_strFolder)[0]).nPages, 1);

    // With the control's off-screen view: a buffer of the page's size is rendered and given back.
    FakeVirtualView virtualView;
    m_control.m_pVirtualView = &virtualView;
    ScriptedUser::AnswerPrintDialog();
    EXPECT_EQ(m_pPrint->PrintView(eOrientPortrait), S_OK);
    EXPECT_EQ(virtualView.m_calls, (std::vector<std::string>{"Create 2480x3508", "Render", "Destroy"}));
    EXPECT_EQ(virtualView.m_buffer.m_nRefs, 0u);
    m_spManager->SetControl(nullptr);
    spUnknown.Release();
    m_spManager.Release();  // the manager held the view with one reference
    EXPECT_EQ(virtualView.m_nRefs, 0u);
    m_control.m_pVirtualView = nullptr;
    m_spManager.Attach(new PrintMgrComp(&m_control));
    m_pPrint = m_spManager->GetPrintInterface();

    // The 2D view without the control's context.
    m_control.m_nViewType = eViewType2D;
    CComPtr<Derived2DViewCtxt> spScreen = m_control.m_spView;
    m_control.m_spView.Release();
    EXPECT_EQ(m_pPrint->PrintView(eOrientAuto), E_UNEXPECTED);
    m_control.m_spView = spScreen;

    // Once there is a print view, the manager answers its interfaces too.
    ASSERT_EQ(m_pPrint->Get2DView(spView.Receive()), S_OK);
    CComPtr<I2DView_WQ> spAsked;
    EXPECT_EQ(m_pPrint->QueryInterface(IID_I2DView_WQ, reinterpret_cast<void**>(spAsked.Receive())), S_OK);
    EXPECT_EQ(static_cast<I2DView_WQ*>(spAsked), static_cast<I2DView_WQ*>(spView));

    // Cut loose from its control.
    m_spManager->SetControl(nullptr);
    EXPECT_EQ(m_pPrint->PrintView(eOrientAuto), E_UNEXPECTED);
    EXPECT_EQ(m_pPrint->Get2DView(spView.Receive()), E_UNEXPECTED);
}

TEST_F(PrintManager, PrintViewKeepsTheHostsSettingsAndTakesTheScreensContent)
{
    CComPtr<I2DView_WQ> spView;
    ASSERT_EQ(m_pPrint->Get2DView(spView.Receive()), S_OK);
    CComPtr<IWQContext> spContext;
    ASSERT_EQ(spView->GetContext(spContext.Receive()), S_OK);
    ASSERT_EQ(spContext->SetBoolParam(e2DBoolParamShowSideAnnot, VARIANT_TRUE), S_OK);
    Derived2DViewCtxt* pPrintView = m_spManager->GetPrintView();
    ASSERT_NE(pPrintView, nullptr);
    EXPECT_NE(pPrintView, static_cast<Derived2DViewCtxt*>(m_control.m_spView));
    EXPECT_EQ(pPrintView->GetItems().GetCount(), 2);

    AddPolygon(*m_control.m_spView, {{0, 0}, {5, 0}, {5, 5}});
    ASSERT_EQ(m_pPrint->Get2DView(spView.Receive()), S_OK);
    EXPECT_EQ(pPrintView->GetItems().GetCount(), 3);
    EXPECT_TRUE(pPrintView->m_bShowSideAnnotation);
    EXPECT_FALSE(m_control.m_spView->m_bShowSideAnnotation);
}

// A manager whose set-up gives a range of pages, each drawn with a line of its own; the drawing of page
// m_nFailingPage throws, as the 2D library's does.
class PagedPrint : public PrintMgr {
public:
    explicit PagedPrint(UINT nPages) : m_nPages(nPages) { m_nViewType = eViewType2D; }
    int m_nDrawn = 0;
    UINT m_nFailingPage = 0;

protected:
    HRESULT OnPreparePrinting(PrintInfo* pInfo) override
    {
        const HRESULT hr = PrintMgr::OnPreparePrinting(pInfo);
        pInfo->nMaxPage = m_nPages;
        pInfo->pPD->m_pd.nToPage = static_cast<WORD>(m_nPages);
        return hr;
    }
    void DrawPage(CDC* pDC, PrintInfo* pInfo) override
    {
        if (pInfo->nCurPage == m_nFailingPage)
            throw new GeometryException("Invalid Arc", "MArc", "GetPoint(double,double*)");
        ++m_nDrawn;
        pDC->MoveTo(100, 100 * static_cast<int>(pInfo->nCurPage));
        pDC->LineTo(1000, 100 * static_cast<int>(pInfo->nCurPage));
    }

private:
    UINT m_nPages;
};

TEST_F(PrintManager, PrintLoopPrintsEveryPageOfItsRangeAndNoJobForAnEmptyOne)
{
    PagedPrint three(3);
    ScriptedUser::AnswerPrintDialog();
    ASSERT_EQ(three.RunPrintLoop(nullptr), S_OK);
    EXPECT_EQ(three.m_nDrawn, 3);
    ASSERT_EQ(PdfsIn(m_strFolder).size(), 1u);
    EXPECT_EQ(ReadPdf(PdfsIn(m_strFolder)[0]).nPages, 3);

    const int nFirstJob = NextJob();
    PagedPrint none(0);
    ScriptedUser::AnswerPrintDialog();
    EXPECT_EQ(none.RunPrintLoop(nullptr), E_INVALIDARG);
    EXPECT_EQ(none.m_nDrawn, 0);
    EXPECT_EQ(NextJob(), nFirstJob + 1);

    // A printer that breaks down after the first page: the job is aborted, nothing lands.
    fs::remove(PdfsIn(m_strFolder)[0]);
    AddPrinter("Jammed", 1);
    SetDefault("Jammed");
    PagedPrint jammed(3);
    ScriptedUser::AnswerPrintDialog();
    EXPECT_EQ(jammed.RunPrintLoop(nullptr), HRESULT_FROM_WIN32(ERROR_GEN_FAILURE));
    EXPECT_EQ(jammed.m_nDrawn, 2);
    EXPECT_TRUE(PdfsIn(m_folder.Host("Jammed")).empty());
}

TEST_F(PrintManager, APageWhoseDrawingThrowsAbortsItsJob)
{
    PagedPrint failing(3);
    failing.m_nFailingPage = 2;
    ScriptedUser::AnswerPrintDialog();
    const int nJob = NextJob();
    EXPECT_TRUE(test::ThrowsPointer<GeometryException>([&] { failing.RunPrintLoop(nullptr); }));
    EXPECT_EQ(failing.m_nDrawn, 1);
    EXPECT_TRUE(PdfsIn(m_strFolder).empty());
    EXPECT_EQ(JobStatus(nJob), static_cast<DWORD>(JOB_STATUS_DELETED));
    EXPECT_EQ(NextJob(), nJob + 2);  // the printer takes jobs again
}

TEST(PrintingDialog, CancelSetsTheAbortFlagThatTheAbortProcedureReports)
{
    CPrintingDialog::SetAborted(true);
    CPrintingDialog dlg(nullptr, "Solvix Control");
    ASSERT_TRUE(dlg.GetSafeHwnd());
    CString strCaption;
    dlg.GetWindowText(strCaption);
    EXPECT_STREQ(strCaption.GetString(), "Solvix Control");
    EXPECT_FALSE(CPrintingDialog::IsAborted());  // cleared by the dialog's creation
    EXPECT_TRUE(CPrintingDialog::AbortProc(nullptr, 0));
    dlg.SendMessage(WM_COMMAND, IDCANCEL);
    EXPECT_TRUE(CPrintingDialog::IsAborted());
    EXPECT_FALSE(CPrintingDialog::AbortProc(nullptr, 0));
    CPrintingDialog::SetAborted(false);
}

}  // namespace
}  // namespace ZQ
