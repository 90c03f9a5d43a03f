// The host demo: a program that knows the control only as a registered in-process server, as any host does. It
// registers the control into a temporary registry, creates it by its ProgID, loads a sample model, has the
// control project it into the 2D view (UpdateSurface), adds texts, two distances, rulers, grid and caption, saves
// the view as PNG and SVG and prints a page to PDF. Its files stay in the output folder it names at the end.
//
//     zq_host_demo <output folder> <model file>
//
// The control is the library ZQ_CONTROL_FILE_NAME beside this program. Exit code 0 when every file was
// written, 1 when a step failed (the message names it), 2 for a wrong command line.
#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "control/typelib/SolvixLib.h"
#include "platform/afx/wnd/CPrintDialog.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/com/Activation.h"
#include "platform/com/CComPtr.h"
#include "platform/win/HostPath.h"
#include "samples/demo/DemoMachine.h"
#include "samples/host/HostCalls.h"

namespace fs = std::filesystem;

namespace {

// What the demo writes into its output folder.
constexpr const char* kPngName = "view.png";
constexpr const char* kSvgName = "view.svg";
constexpr const char* kPdfName = "page.pdf";
// The exported picture's size in pixels.
constexpr int kExportWidth = 800;
constexpr int kExportHeight = 600;
constexpr const char16_t* kProgId = u"SOLVIX.SolvixCtrl.1";

// A step that failed: what the demo tried and the control's answer.
class StepFailed : public std::runtime_error {
public:
    StepFailed(const std::string& step, HRESULT hr) : std::runtime_error(step + " failed (" + Hex(hr) + ")") {}
    explicit StepFailed(const std::string& step) : std::runtime_error(step + " failed") {}

private:
    static std::string Hex(HRESULT hr)
    {
        char text[16];
        std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
        return text;
    }
};

void Check(HRESULT hr, const std::string& step)
{
    if (hr != S_OK)
        throw StepFailed(step, hr);
}

template <class T>
CComPtr<T> Query(IUnknown* pUnknown, REFIID riid, const std::string& step)
{
    CComPtr<T> sp;
    const HRESULT hr = pUnknown ? pUnknown->QueryInterface(riid, reinterpret_cast<void**>(sp.Receive())) : E_POINTER;
    Check(hr == S_OK && !sp ? E_POINTER : hr, step);
    return sp;
}

// A dispatch member the control must know by name.
DISPID Member(IDispatch* pControl, const char16_t* pszName, const std::string& step)
{
    const DISPID dispid = zqhost::DispIdOf(pControl, pszName);
    if (dispid == DISPID_UNKNOWN)
        throw StepFailed(step + ": no such member", DISP_E_UNKNOWNNAME);
    return dispid;
}

// The interface a VARIANT result holds, taken over with its reference; null for any other result.
CComPtr<IUnknown> TakeUnknown(VARIANT& value)
{
    CComPtr<IUnknown> sp;
    if (value.vt == VT_UNKNOWN)
        sp.Attach(value.punkVal);
    else
        VariantClear(&value);
    VariantInit(&value);
    return sp;
}

// The program's own folder, where the control's library lies beside it.
fs::path ProgramFolder()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

// The view's parameters: rulers on all sides, the grid, the orientation caption and the axes symbol; no angle
// labels, which would crowd the sampled arcs.
void ShowRulersGridAndCaption(IWQContext* pContext, bool bGrid, const std::string& view)
{
    const std::pair<int, bool> kFlags[] = {
        {e2DBoolParamShowRulersOrGrid, true}, {e2DBoolParamRulersAllSides, true}, {e2DBoolParamShowGrid, bGrid},
        {e2DBoolParamShowSideAnnot, true},    {e2DBoolParamShowAxesAnnot, true}, {e2DBoolParamShowAngles, false}};
    for (const auto& [nId, bOn] : kFlags)
        Check(pContext->SetBoolParam(nId, bOn ? VARIANT_TRUE : VARIANT_FALSE),
              view + ": switching parameter " + std::to_string(nId));
}

// A distance measurement between two points of the drawing, made by the view and placed by the host.
void AddDistance(IArray2* pItems, double x0, double y0, double x1, double y1)
{
    int nCount = 0;
    Check(pItems->GetCount(&nCount), "counting the 2D view's items");
    Check(pItems->InsertNew(eObjTypeMeasurement, nCount), "adding a measurement to the 2D view");
    VARIANT item;
    VariantInit(&item);
    Check(pItems->GetAt(nCount, &item), "reading the new measurement");
    CComPtr<IUnknown> spItem = TakeUnknown(item);
    auto spMeasurement = Query<IMeasurement_WQ>(spItem, IID_IMeasurement_WQ, "asking the new item for its measurement");
    Check(spMeasurement->SetPoint(0, x0, y0, 0), "placing the measurement's first point");
    Check(spMeasurement->SetPoint(1, x1, y1, 0), "placing the measurement's second point");
}

std::string SystemPath(const fs::path& path) { return platform::FromHostPath(path.string()); }

int Run(const fs::path& outputFolder, const fs::path& modelFile)
{
    // The control keeps its current model when a file cannot be read; the demo would then show an empty view.
    if (!fs::is_regular_file(modelFile))
        throw StepFailed("reading the model file " + modelFile.string());
    // The files of an earlier run go first, so that a failed run leaves none that look like its own.
    fs::create_directories(outputFolder);
    const fs::path pngPath = outputFolder / kPngName;
    const fs::path svgPath = outputFolder / kSvgName;
    const fs::path pdfPath = outputFolder / kPdfName;
    for (const fs::path& path : {pngPath, svgPath, pdfPath})
        fs::remove(path);
    zqdemo::DemoMachine machine;
    std::printf("Temporary machine (registry, data folders, locks): %s\n", machine.GetFolder().c_str());

    // Registration, as an installer's registration tool does it.
    const std::string library = (ProgramFolder() / ZQ_CONTROL_FILE_NAME).string();
    Check(zqhost::CallServerExport(library.c_str(), "DllRegisterServer"), "registering " + library);
    std::printf("Registered %s\n", library.c_str());

    // Activation by ProgID: the registry names the library, which activation loads.
    CLSID clsid{};
    Check(CLSIDFromProgID(kProgId, &clsid), "looking up the ProgID SOLVIX.SolvixCtrl.1");
    CComPtr<IDispatch> spControl;
    Check(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                           reinterpret_cast<void**>(spControl.Receive())),
          "creating the control by its ProgID");
    std::printf("Created the control SOLVIX.SolvixCtrl.1 through activation\n");

    // The model, by the control's ModelPath property.
    const std::string modelPath = SystemPath(modelFile);
    const DISPID dispModelPath = Member(spControl, u"ModelPath", "finding ModelPath");
    Check(zqhost::Put(spControl, dispModelPath, zqhost::Text(modelPath)), "setting ModelPath");
    if (zqhost::GetText(spControl, dispModelPath) != modelPath)
        throw StepFailed("reading ModelPath back");
    std::printf("Set ModelPath to %s\n", modelPath.c_str());

    // The view: the 2D view and its context.
    VARIANT result;
    Check(zqhost::Call(spControl, Member(spControl, u"GetView", "finding GetView"), {}, &result), "GetView");
    CComPtr<IUnknown> spViewUnknown = TakeUnknown(result);
    auto spView = Query<IView>(spViewUnknown, IID_IView, "asking the control's view for IView");
    Check(spView->SetViewType(eViewType2D), "switching to the 2D view");
    auto sp2DView = Query<I2DView_WQ>(spView, IID_I2DView_WQ, "asking the view for the 2D view");
    // The model drawn into the 2D view: the control projects it on an update of its surface.
    Check(zqhost::Call(spControl, Member(spControl, u"UpdateSurface", "finding UpdateSurface"), {}, &result),
          "UpdateSurface");
    if (result.vt != VT_BOOL || result.boolVal != VARIANT_TRUE)
        throw StepFailed("UpdateSurface: the model update");
    VariantClear(&result);
    auto spItems = Query<IArray2>(sp2DView, IID_IArray2, "asking the 2D view for its items");
    int nProjected = 0;
    Check(spItems->GetCount(&nProjected), "counting the 2D view's items");
    if (nProjected == 0)
        throw StepFailed("projecting the model into the 2D view (UpdateSurface left the view empty)");
    std::printf("Switched to the 2D view; the control projected the model into %d items\n", nProjected);

    // Texts, a distance and the view's aids.
    Check(sp2DView->AddText2(0.0, 7.5, const_cast<LPSTR>("Gasket, plan view"), nullptr), "adding a text");
    Check(sp2DView->AddText2(4.2, 2.2, const_cast<LPSTR>("hole pattern"), nullptr), "adding a text");
    AddDistance(spItems, 2.0, 3.0, 8.0, 3.0);
    AddDistance(spItems, 0.0, 1.0, 10.0, 1.0);
    CComPtr<IWQContext> spContext;
    Check(sp2DView->GetContext(spContext.Receive()), "reading the 2D view's parameters");
    ShowRulersGridAndCaption(spContext, true, "the 2D view");
    Check(zqhost::Call(spControl, Member(spControl, u"UpdateView", "finding UpdateView"), {}, &result), "UpdateView");
    VariantClear(&result);
    int nItems = 0;
    Check(spItems->GetCount(&nItems), "counting the 2D view's items");
    std::printf("Added two texts and two distances (the view holds %d items); rulers, grid, caption and axes on\n",
                nItems);

    // Files come from the print manager's own copy of the view. Exports and pages draw the rulers, not the grid
    // (the grid needs the screen's graphics context), so the copy shows its rulers in place of the grid.
    auto spPrint = Query<IPrint_WQ>(spView, IID_IPrint_WQ, "asking the view for its print manager");
    CComPtr<I2DView_WQ> spPrintView;
    Check(spPrint->Get2DView(spPrintView.Receive()), "reading the print view");
    CComPtr<IWQContext> spPrintContext;
    Check(spPrintView->GetContext(spPrintContext.Receive()), "reading the print view's parameters");
    ShowRulersGridAndCaption(spPrintContext, false, "the print view");

    PrintContext_WQ options{};
    Check(spPrint->GetDefaults(&options), "reading the print defaults");
    for (const fs::path& path : {pngPath, svgPath}) {
        std::string target = SystemPath(path);
        Check(spPrint->PrintToFile(target.data(), kExportWidth, kExportHeight, &options),
              "saving the view as " + path.string());
        std::printf("Saved the view as %s (%d x %d)\n", path.c_str(), kExportWidth, kExportHeight);
    }

    // A page on the default printer, which the user (scripted: nobody sits at a headless host) prints to a file.
    if (!machine.AddDefaultPrinter(machine.GetFolder() + "/temp"))
        throw StepFailed("adding the demo's printer");
    platform::ScriptedUser::AnswerPrintDialog(nullptr, PD_PRINTTOFILE);
    platform::ScriptedUser::AnswerFileDialog(SystemPath(pdfPath).c_str());
    Check(spPrint->PrintView(eOrientLandscape), "printing a page");
    if (!fs::exists(pdfPath))
        throw StepFailed("printing a page to " + pdfPath.string());
    std::printf("Printed a page to %s\n", pdfPath.c_str());

    spPrintContext.Release();
    spPrintView.Release();
    spPrint.Release();
    spContext.Release();
    spItems.Release();
    sp2DView.Release();
    spView.Release();
    spViewUnknown.Release();
    spControl.Release();
    Check(zqhost::CallServerExport(library.c_str(), "DllUnregisterServer"), "unregistering the control");
    std::printf("Unregistered the control; the demo's files are in %s\n", outputFolder.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <output folder> <model file>\n", argv[0]);
        return 2;
    }
    try {
        return Run(fs::absolute(argv[1]).lexically_normal(), fs::absolute(argv[2]).lexically_normal());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "zq_host_demo: %s\n", e.what());
        return 1;
    }
}
