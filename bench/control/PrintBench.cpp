// The print manager: pages per second printing a 2D view of 10^4 line items to a PDF printer (print dialog,
// progress dialog, the page drawn through the view's render context, the job landing as a file), against the same
// polylines stroked straight on Cairo's PDF surface of the same page and written to a file.
//
// The counter print/cairo is the print manager's time over Cairo's, each the thread's CPU time (below 1: faster).
#include <benchmark/benchmark.h>

#include <cairo-pdf.h>
#include <cairo.h>
#include <stdlib.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/control/BenchPolylines.h"
#include "bench/control/ThreadCpuClock.h"
#include "control/print/PrintMgrComp.h"
#include "control/print/PrintOwner.h"
#include "control/view2d/ViewSettings2D.h"
#include "geometry2d/networks/NetworkMLine.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/win/HostPath.h"
#include "platform/win/Registry.h"

namespace {

namespace fs = std::filesystem;
using ZQ::Derived2DViewCtxt;

constexpr int kItems = 10000;
constexpr int kControlWidth = 800, kControlHeight = 600;
// Millimetres to points, 72 to the inch: 297 / 25.4 * 72 is about 841.9 wide and 210 / 25.4 * 72
// about 595.3 high.
constexpr double kA4LandscapeWidthPt = 297.0 / 25.4 * 72.0, kA4LandscapeHeightPt = 210.0 / 25.4 * 72.0;

using zqbench::kPointsPerItem;
using zqbench::Polyline;
using zqbench::Polylines;

// The owner the print manager asks for its view and sizes. It has no window and offers no view
// interface, so the manager gets the drawing through Get2DViewCtxt alone. It holds one reference
// to the view from construction to destruction, which is why it cannot be copied.
class BenchControl : public ZQ::PrintOwner {
public:
    explicit BenchControl(const std::vector<Polyline>& lines) : m_pView(new Derived2DViewCtxt(RGB(255, 255, 255)))
    {
        m_pView->SetWindowSize(kControlWidth, kControlHeight);
        // ShowAngles hands back a reference to the setting. The Cairo side strokes lines only, so
        // angle labels would add work to one side of the ratio.
        ZQ::view2d::ShowAngles(m_pView->GetRC2D()) = false;
        for (const Polyline& p : lines) {
            auto* pItem = new ZQ::SceneItem2DNetwork;
            ZQ::NetworkMLine& net = pItem->GetNetwork();
            for (const auto& xy : p.xy)
                net.LineTo(xy);
            net.End();
            m_pView->AddItem(pItem);
        }
        // Laid out here, once all items are in, and so outside the timed part.
        m_pView->UpdateLayout();
    }
    ~BenchControl() { m_pView->Release(); }
    BenchControl(const BenchControl&) = delete;
    BenchControl& operator=(const BenchControl&) = delete;

    int GetViewType() const override { return eViewType2D; }
    Derived2DViewCtxt* Get2DViewCtxt() const override { return m_pView; }
    void GetControlSize(int& cx, int& cy) const override { cx = kControlWidth, cy = kControlHeight; }
    CWnd* GetWindow() const override { return nullptr; }
    HRESULT QueryViewInterface(REFIID, void** ppvObject) override
    {
        *ppvObject = nullptr;
        // The out pointer is nulled before failing, as COM callers expect.
        return E_NOINTERFACE;
    }
    CString GetAppName() const override { return "Bench"; }

private:
    Derived2DViewCtxt* m_pView;
};

// A registry of its own under the folder with the default printer "Bench" printing into it.
bool MakePrinter(const std::string& folder)
{
    ::setenv("ZQ_REGISTRY_ROOT", (folder + "/registry").c_str(), 1);
    fs::create_directories(folder + "/jobs");
    HKEY hKey = nullptr;
    if (RegCreateKeyA(HKEY_LOCAL_MACHINE, "System\\Printers\\Bench", &hKey) != ERROR_SUCCESS)
        return false;
    const std::string strJobs = platform::FromHostPath(folder + "/jobs");
    // The length of a REG_SZ value counts the terminating null, hence size() + 1.
    RegSetValueExA(hKey, "Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(strJobs.c_str()),
                   static_cast<DWORD>(strJobs.size() + 1));
    RegCloseKey(hKey);
    if (RegCreateKeyA(HKEY_CURRENT_USER, "Printers", &hKey) != ERROR_SUCCESS)
        return false;
    // Five letters and the terminating null make 6; the text must match the last part of the
    // printer's key above.
    RegSetValueExA(hKey, "Default", 0, REG_SZ, reinterpret_cast<const BYTE*>("Bench"), 6);
    RegCloseKey(hKey);
    return true;
}

// The polylines mapped into the page by the print view's window, stroked on a PDF surface written to the path.
void PrintWithCairo(const std::string& path, const std::vector<Polyline>& lines, const ZQ::RangeR12D& w)
{
    cairo_surface_t* pSurface = cairo_pdf_surface_create(path.c_str(), kA4LandscapeWidthPt, kA4LandscapeHeightPt);
    cairo_t* pCairo = cairo_create(pSurface);
    // Page points per model unit, each axis on its own: a window 200 wide gives sx of about 4.21.
    const double sx = kA4LandscapeWidthPt / w[0].GetLength(), sy = kA4LandscapeHeightPt / w[1].GetLength();
    cairo_set_line_width(pCairo, 0.24);
    for (const Polyline& p : lines) {
        for (int i = 0; i < kPointsPerItem; ++i) {
            const double x = (p.xy[i][0] - w[0].GetMin()) * sx;
            // The page's y runs down and the model's up, so the window's maximum lands on 0, the
            // top edge, and its minimum on the full page height.
            const double y = (w[1].GetMax() - p.xy[i][1]) * sy;
            i == 0 ? cairo_move_to(pCairo, x, y) : cairo_line_to(pCairo, x, y);
        }
        // Stroking also clears the path, so each polyline starts afresh.
        cairo_stroke(pCairo);
    }
    cairo_show_page(pCairo);
    cairo_destroy(pCairo);
    // Dropping the last reference finishes the PDF and writes out what is left, so the file output
    // falls within the caller's timing.
    cairo_surface_destroy(pSurface);
}

void BM_Print_PagesAgainstCairoPdf(benchmark::State& state)
{
    using Clock = zqbench::ThreadCpuClock;
    char folder[] = "/tmp/zqprint_benchXXXXXX";
    // mkdtemp fills in the X's in place, so the array must be writable, and MakePrinter sees the
    // finished name.
    if (!mkdtemp(folder) || !MakePrinter(folder)) {
        state.SkipWithError("no printer");
        return;
    }
    const std::vector<Polyline> lines = Polylines(kItems);
    BenchControl control(lines);
    CComPtr<ZQ::PrintMgrComp> spManager;
    spManager.Attach(new ZQ::PrintMgrComp(&control));
    IPrint_WQ* pPrint = spManager->GetPrintInterface();
    const std::string cairoPath = std::string(folder) + "/cairo.pdf";
    Clock::duration ours{}, cairo{};
    for (auto _ : state) {
        // Given anew before each print and ahead of t0, so it is not timed.
        platform::ScriptedUser::AnswerPrintDialog();
        const auto t0 = Clock::now();
        if (pPrint->PrintView(eOrientLandscape) != S_OK) {
            state.SkipWithError("print failed");
            break;
        }
        const auto t1 = Clock::now();
        // The window comes from the print view of the job just done, so Cairo has to run second to
        // map the lines alike.
        PrintWithCairo(cairoPath, lines, spManager->GetPrintView()->GetRC2D().m_rWindow);
        cairo += Clock::now() - t1;
        ours += t1 - t0;
        // The finished jobs are removed outside both timings, so they do not pile up over the
        // iterations.
        for (const auto& entry : fs::directory_iterator(std::string(folder) + "/jobs"))
            fs::remove(entry.path());
    }
    // The manager lets go of the control first, then is released, while the control, a local,
    // still exists.
    spManager->SetControl(nullptr);
    spManager.Release();
    platform::ScriptedUser::Reset();
    fs::remove_all(folder);
    const double dOurs = std::chrono::duration<double>(ours).count();
    // The rate counts only the print manager's CPU time: 20 pages in 0.5 s give 40, whatever Cairo
    // and the clean-up took.
    state.counters["pages/s"] = dOurs > 0 ? static_cast<double>(state.iterations()) / dOurs : 0.0;
    state.counters["print/cairo"] = dOurs / std::chrono::duration<double>(cairo).count();
}

}  // namespace

// The time reported per iteration covers both printings and the clean-up; the counters tell the
// two sides apart.
BENCHMARK(BM_Print_PagesAgainstCairoPdf)->Unit(benchmark::kMillisecond);
