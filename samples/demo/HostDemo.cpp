// The host demo: a program that knows the control only as a registered in-process server, as any host does. It
// registers the control into a temporary registry, creates it by its ProgID, loads a model, has the control
// project it into the 2D view (UpdateSurface), adds the model's name as a title and the drawing's overall width
// and height as two distances (DemoLayout.h places them), saves the view as PNG and SVG and prints a page to PDF.
// Its files go into the output folder together once every step succeeded, replacing an earlier run's, and it names
// the folder at the end; a run that fails says why and leaves the folder as it found it (or makes none).
//
//     zq_host_demo <output folder> <model file>
//     zq_host_demo -h | --help
//
// The control is the library ZQ_CONTROL_FILE_NAME beside this program. Exit code 0 when every file was
// written (and for the help), 1 when a step failed (the message names it), 2 for a wrong command line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "control/typelib/SolvixLib.h"
#include "platform/afx/wnd/CPrintDialog.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/com/Activation.h"
#include "platform/com/BSTR.h"
#include "platform/com/CComPtr.h"
#include "platform/win/HostPath.h"
#include "platform/win/WinError.h"
#include "samples/demo/DemoLayout.h"
#include "samples/demo/DemoMachine.h"
#include "samples/demo/DemoTitle.h"
#include "samples/demo/LoaderError.h"
#include "samples/host/HostCalls.h"
#include "samples/host/StagedFolder.h"
#include "shared/ShownText.h"

namespace fs = std::filesystem;

namespace {

// What the demo writes into its output folder.
constexpr const char* kPngName = "view.png";
constexpr const char* kSvgName = "view.svg";
constexpr const char* kPdfName = "page.pdf";
// The exported picture's size in pixels: the proportions of the printed page within its margins (A4 landscape
// less 10 mm all round), so that the page shows the picture's layout.
constexpr int kExportWidth = 840;
constexpr int kExportHeight = 576;
// A drawing's width or height below this share of the other is none.
constexpr double kNoExtent = 1e-9;
constexpr const char16_t* kProgId = u"SOLVIX.SolvixCtrl.1";

constexpr const char* kUsage =
    "usage: zq_host_demo <output folder> <model file>\n"
    "Registers the control beside this program in a temporary registry, loads the model file (.mzq or .vkm)\n"
    "into it and writes the control's 2D view of the model into the output folder, which it makes when missing:\n"
    "view.png and view.svg (840 x 576 pixels) and page.pdf, a page printed on a printer of its own. They replace\n"
    "an earlier run's once all are written; a run that fails leaves the folder as it was.\n";

std::string Hex(HRESULT hr)
{
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(hr));
    return text;
}

// A step that failed: what the demo tried and why.
class StepFailed : public std::runtime_error {
public:
    StepFailed(const std::string& step, HRESULT hr) : std::runtime_error(step + " failed (" + Hex(hr) + ")") {}
    explicit StepFailed(const std::string& message) : std::runtime_error(message) {}
};

void Check(HRESULT hr, const std::string& step)
{
    if (hr != S_OK)
        throw StepFailed(step, hr);
}

// A step that writes a file, with the thread's last error cleared before it: when it fails, the host's reason (no
// space left on the device) says why, as the status's own Win32 error tells it or else the platform's last error,
// where the status alone would not.
void CheckWritten(HRESULT hr, const std::string& step)
{
    if (hr == S_OK)
        return;
    const bool bWin32 = ((static_cast<ULONG>(hr) >> 16) & 0x1FFF) == FACILITY_WIN32;
    const DWORD nError = bWin32 ? static_cast<DWORD>(hr & 0xFFFF) : GetLastError();
    char text[256] = {};
    if (nError == ERROR_SUCCESS ||
        !FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM, nullptr, nError, 0, text, sizeof text, nullptr))
        throw StepFailed(step, hr);
    std::string why = text;
    while (!why.empty() && (why.back() == '\n' || why.back() == '\r'))
        why.pop_back();
    throw StepFailed(step + " failed: " + why + " (" + Hex(hr) + ")");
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
    if (value.vt == VT_UNKNOWN || value.vt == VT_DISPATCH)
        sp.Attach(value.vt == VT_UNKNOWN ? value.punkVal : value.pdispVal);
    else
        VariantClear(&value);
    VariantInit(&value);
    return sp;
}

// "1 entity", "4 entities".
std::string Count(int n, const char* pszOne, const char* pszMany)
{
    return std::to_string(n) + " " + (n == 1 ? pszOne : pszMany);
}

// The program's own folder, where the control's library lies beside it.
fs::path ProgramFolder()
{
    std::error_code ec;
    const fs::path self = fs::read_symlink("/proc/self/exe", ec);
    return ec ? fs::current_path() : self.parent_path();
}

std::string SystemPath(const fs::path& path) { return platform::FromHostPath(path.string()); }

// The path the host reaches by an argument, which the control is told in the system's form: read as the converter
// reads its names (platform::ReadTypedName), so that both take and refuse the same names: a parent step is taken
// after the link before it, as the host takes it, not by shortening the text; a name the system's form cannot
// spell is refused, as its path would lead the control to another file.
fs::path HostPathOf(const char* pszArgument, const std::string& what)
{
    const platform::TypedName typed = platform::ReadTypedName(pszArgument);
    if (const std::string why = platform::WhyTypedNameRefused(typed, false); !why.empty())
        throw StepFailed(what + " " + (typed.pszWhy ? typed.path : std::string(pszArgument)) + " is refused: " + why);
    return fs::path(typed.path).lexically_normal();
}

// The model file must be there to be read: the control keeps its current model when a file cannot be read.
void CheckModelFile(const fs::path& modelFile)
{
    const std::string step = "cannot read the model file " + modelFile.string() + ": ";
    std::error_code ec;
    const fs::file_status status = fs::status(modelFile, ec);
    if (ec)
        throw StepFailed(step + ec.message());
    if (!fs::is_regular_file(status))
        throw StepFailed(step + "not a file");
    if (!std::ifstream(modelFile, std::ios::binary))
        throw StepFailed(step + std::strerror(errno));
}

// The view's parameters: rulers below and right of the drawing (their outer rows show the overall width and
// height), the orientation caption and the axes symbol; no grid (pictures and pages never show it) and no angle
// labels. The drawing is shown whole in its own proportions, a long part as a tall one: the view's break of long
// dimensions, which cuts a stretch out of a drawing much wider than the picture, is off.
void ShowRulersAndCaption(IWQContext* pContext, const std::string& view)
{
    const std::pair<int, bool> kFlags[] = {
        {e2DBoolParamShowRulersOrGrid, true}, {e2DBoolParamRulersAllSides, false}, {e2DBoolParamShowGrid, false},
        {e2DBoolParamShowSideAnnot, true},    {e2DBoolParamShowAxesAnnot, true},   {e2DBoolParamShowAngles, false},
        {e2DBoolParamBreakLongDimension, false}};
    for (const auto& [nId, bOn] : kFlags)
        Check(pContext->SetBoolParam(nId, bOn ? VARIANT_TRUE : VARIANT_FALSE),
              view + ": switching parameter " + std::to_string(nId));
}

// Ticks closer than the distances merge, so that neighbouring labels of the rulers neither overlap nor cross a
// tick; the labels stay the whole lengths between the ticks that remain.
void KeepRulerLabelsApart(IWQContext* pContext, const zqdemo::Layout& layout, const std::string& view)
{
    Check(pContext->SetDoubleParam(e2DDoubleParamMinTickDistHor, layout.dMinTickDistHor),
          view + ": setting the bottom ruler's minimum tick distance");
    Check(pContext->SetDoubleParam(e2DDoubleParamMinTickDistVert, layout.dMinTickDistVert),
          view + ": setting the right ruler's minimum tick distance");
}

// An interface parameter of the view's context.
CComPtr<IUnknown> Param(IWQContext* pContext, int nId, const std::string& step)
{
    VARIANT value;
    VariantInit(&value);
    Check(pContext->GetParam(nId, &value), step);
    CComPtr<IUnknown> sp = TakeUnknown(value);
    if (!sp)
        throw StepFailed(step, E_POINTER);
    return sp;
}

// The extent of the drawing, as the view's rulers span it.
zqdemo::Box DrawingBounds(IWQContext* pContext)
{
    const std::string step = "reading the drawing's extent";
    auto spBox = Query<IRectangleAxisAligned_WQ>(Param(pContext, e2DIUnknownParamDrawingBounds, step),
                                                 IID_IRectangleAxisAligned_WQ, step);
    zqdemo::Box box;
    Check(spBox->GetRange(0, &box.x0, &box.x1), step);
    Check(spBox->GetRange(1, &box.y0, &box.y1), step);
    if (!(box.x0 <= box.x1 && box.y0 <= box.y1))
        throw StepFailed("the 2D view shows no drawing to measure");
    if (!box.IsFinite())
        throw StepFailed("the drawing is too large to measure: its width or height is beyond the numbers a double "
                         "holds");
    return box;
}

// What the view shows: its visible ranges, as its last picture fitted them.
zqdemo::Box Picture(IWQContext* pContext)
{
    const std::string step = "reading the view's visible range";
    zqdemo::Box box;
    auto spX = Query<IRange>(Param(pContext, e2DIUnknownParamHorVisibleRange, step), IID_IRange, step);
    auto spY = Query<IRange>(Param(pContext, e2DIUnknownParamVertVisibleRange, step), IID_IRange, step);
    Check(spX->GetMin(&box.x0), step);
    Check(spX->GetMax(&box.x1), step);
    Check(spY->GetMin(&box.y0), step);
    Check(spY->GetMax(&box.y1), step);
    if (!box.IsFinite() || !(box.x0 < box.x1 && box.y0 < box.y1))
        throw StepFailed("the 2D view fitted no picture to the drawing: its visible range is not a range of numbers "
                         "(the drawing is too large to show)");
    return box;
}

// The view's next picture shows this horizontal range (the vertical one follows the picture's proportions).
void AskForPicture(IWQContext* pContext, const zqdemo::Box& picture)
{
    const std::string step = "setting the view's visible range";
    auto spX = Query<IRange>(Param(pContext, e2DIUnknownParamHorVisibleRange, step), IID_IRange, step);
    Check(spX->Set(picture.x0, picture.x1), step);
}

// A distance measurement between two points of the drawing, made by the view and placed by the host later.
CComPtr<IMeasurement_WQ> AddDistance(IArray2* pItems, double x0, double y0, double x1, double y1)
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
    return spMeasurement;
}

// The text of the measurement at the index of the view's items, as the view formatted it when it drew it.
std::string MeasurementText(IArray2* pItems, int nIndex)
{
    VARIANT item;
    VariantInit(&item);
    Check(pItems->GetAt(nIndex, &item), "reading a measurement of the print view");
    CComPtr<IUnknown> spItem = TakeUnknown(item);
    auto spMeasurement = Query<IMeasurement_WQ>(spItem, IID_IMeasurement_WQ, "asking the print view's item for its measurement");
    BSTR text = nullptr;
    Check(spMeasurement->GetText(&text), "reading a measurement's text");
    const std::string result = text ? platform::Utf8FromBSTR(text) : std::string();
    SysFreeString(text);
    return result;
}

// The distance's text as the demo shows and prints it: the view's, or the demo's own where the view's does not
// read the length (DemoLayout.h). The view keeps a text its host set on a distance.
std::string ShowLength(IMeasurement_WQ* pDistance, double dLength, const std::string& viewText)
{
    std::string text = zqdemo::DistanceText(dLength, viewText);
    if (text != viewText)
        Check(pDistance->SetText(text.data()), "setting a distance's text");
    return text;
}

// The distance's dimension line at the offset from its points, along the direction, its text at the position
// along it.
void PlaceDistance(IMeasurement_WQ* pDistance, double vx, double vy, double dOffset, double dTextPosition)
{
    Check(pDistance->SetDirection(vx, vy, 0), "turning a distance");
    Check(pDistance->SetTextLocation(dOffset), "placing a distance's dimension line");
    Check(pDistance->SetTextPosition(dTextPosition), "placing a distance's text");
}

// The model by the control's ModelPath property; its entity count. A file the control could not read leaves it
// with the empty model it started with, and the loader's reason on the model library's error stack.
int LoadModel(IDispatch* pControl, const fs::path& modelFile)
{
    const std::string modelPath = SystemPath(modelFile);
    const DISPID dispModelPath = Member(pControl, u"ModelPath", "finding ModelPath");
    zqdemo::ClearLoaderErrors();
    Check(zqhost::Put(pControl, dispModelPath, zqhost::Text(modelPath)), "setting ModelPath");
    if (zqhost::GetText(pControl, dispModelPath) != modelPath)
        throw StepFailed("the control does not give ModelPath back as it was set");
    VARIANT result;
    Check(zqhost::Call(pControl, Member(pControl, u"GetModel", "finding GetModel"), {}, &result), "GetModel");
    auto spModel = Query<IModel>(TakeUnknown(result), IID_IModel, "asking the control for its model");
    int nEntities = 0;
    Check(spModel->GetSectionCount(&nEntities), "counting the model's entities");
    if (nEntities == 0) {
        const std::string why = zqdemo::TakeLoaderError(modelPath);
        if (!why.empty())
            throw StepFailed("the model could not be loaded from " + modelFile.string() + ": " + why);
        throw StepFailed("the model in " + modelFile.string() + " holds no entity: there is nothing to show");
    }
    return nEntities;
}

int Run(const fs::path& outputFolder, const fs::path& modelFile)
{
    // The files go into place together once every step succeeded, replacing an earlier run's; a run that fails
    // leaves the folder as it found it. The first thing done: the user's files a killed run set aside come back,
    // whatever this run does next.
    zqhost::StagedFolder output(outputFolder, {kPngName, kSvgName, kPdfName}, zqdemo::kProgramName);
    // Then the machines of killed demos go, with the output folders they made for nothing: a run that fails next
    // leaves nothing of theirs either.
    zqdemo::DemoMachine::RemoveLeftovers();
    CheckModelFile(modelFile);
    zqdemo::DemoMachine machine;
    output.RecordMadeFoldersIn(machine.RecordOfMadeFolders());
    std::printf("Temporary machine (registry, data folders, locks): %s\n",
                ZQ::ShownText(machine.GetFolder()).c_str());

    // Registration, as an installer's registration tool does it.
    const std::string library = (ProgramFolder() / ZQ_CONTROL_FILE_NAME).string();
    Check(zqhost::CallServerExport(library.c_str(), "DllRegisterServer"), "registering " + library);
    std::printf("Registered %s\n", ZQ::ShownText(library).c_str());

    // Activation by ProgID: the registry names the library, which activation loads.
    CLSID clsid{};
    Check(CLSIDFromProgID(kProgId, &clsid), "looking up the ProgID SOLVIX.SolvixCtrl.1");
    CComPtr<IDispatch> spControl;
    Check(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IDispatch,
                           reinterpret_cast<void**>(spControl.Receive())),
          "creating the control by its ProgID");
    std::printf("Created the control SOLVIX.SolvixCtrl.1 through activation\n");

    const int nEntities = LoadModel(spControl, modelFile);
    std::printf("Loaded the model %s: %s\n", ZQ::ShownText(modelFile.string()).c_str(),
                Count(nEntities, "entity", "entities").c_str());

    // The 2D view, into which the control projects the model on an update of its surface.
    VARIANT result;
    Check(zqhost::Call(spControl, Member(spControl, u"GetView", "finding GetView"), {}, &result), "GetView");
    CComPtr<IUnknown> spViewUnknown = TakeUnknown(result);
    auto spView = Query<IView>(spViewUnknown, IID_IView, "asking the control's view for IView");
    Check(spView->SetViewType(eViewType2D), "switching to the 2D view");
    auto sp2DView = Query<I2DView_WQ>(spView, IID_I2DView_WQ, "asking the view for the 2D view");
    Check(zqhost::Call(spControl, Member(spControl, u"UpdateSurface", "finding UpdateSurface"), {}, &result),
          "UpdateSurface");
    if (result.vt != VT_BOOL || result.boolVal != VARIANT_TRUE)
        throw StepFailed("UpdateSurface answered that the model update failed");
    VariantClear(&result);
    auto spItems = Query<IArray2>(sp2DView, IID_IArray2, "asking the 2D view for its items");
    int nProjected = 0;
    Check(spItems->GetCount(&nProjected), "counting the 2D view's items");
    if (nProjected == 0)
        throw StepFailed("the model has nothing to show in the 2D view: the control projected no item");
    std::printf("The control projected the model into the 2D view: %s\n", Count(nProjected, "item", "items").c_str());
    CComPtr<IWQContext> spContext;
    Check(sp2DView->GetContext(spContext.Receive()), "reading the 2D view's parameters");
    ShowRulersAndCaption(spContext, "the 2D view");

    // Files come from the print manager's own copy of the view, the print view, which takes the view's items
    // on every output.
    auto spPrint = Query<IPrint_WQ>(spView, IID_IPrint_WQ, "asking the view for its print manager");
    CComPtr<I2DView_WQ> spPrintView;
    Check(spPrint->Get2DView(spPrintView.Receive()), "reading the print view");
    CComPtr<IWQContext> spPrintContext;
    Check(spPrintView->GetContext(spPrintContext.Receive()), "reading the print view's parameters");
    ShowRulersAndCaption(spPrintContext, "the print view");
    auto spPrintItems = Query<IArray2>(spPrintView, IID_IArray2, "asking the print view for its items");

    // The overall width along the drawing's top, the overall height along its left side; a drawing without
    // width or height (a row of points) gets no distance for it.
    const zqdemo::Box drawing = DrawingBounds(spPrintContext);
    const bool bWidth = drawing.Width() > kNoExtent * drawing.Height();
    const bool bHeight = drawing.Height() > kNoExtent * drawing.Width();
    CComPtr<IMeasurement_WQ> spWidth, spHeight;
    if (bWidth)
        spWidth = AddDistance(spItems, drawing.x0, drawing.y1, drawing.x1, drawing.y1);
    if (bHeight)
        spHeight = AddDistance(spItems, drawing.x0, drawing.y0, drawing.x0, drawing.y1);

    // A first picture shows where the view puts the drawing and how the distances read; the layout follows.
    PrintContext_WQ options{};
    Check(spPrint->GetDefaults(&options), "reading the print defaults");
    const auto save = [&](const char* pszName) {
        std::string target = SystemPath(output.Stage(pszName));
        SetLastError(ERROR_SUCCESS);
        CheckWritten(spPrint->PrintToFile(target.data(), kExportWidth, kExportHeight, &options),
                     std::string("saving the view as ") + pszName);
    };
    save(kPngName);
    zqdemo::LayoutInput in;
    in.picture = Picture(spPrintContext);
    in.drawing = drawing;
    in.nWidth = kExportWidth;
    in.nHeight = kExportHeight;
    zqdemo::Title title = zqdemo::FitTitle(modelFile.stem().string(), zqdemo::TitleRoomPixels(kExportWidth));
    in.dTitlePixels = title.dPixels;
    if (bWidth)
        in.widthLabel = ShowLength(spWidth, drawing.Width(), MeasurementText(spPrintItems, nProjected));
    if (bHeight)
        in.heightLabel =
            ShowLength(spHeight, drawing.Height(), MeasurementText(spPrintItems, nProjected + (bWidth ? 1 : 0)));
    const zqdemo::Layout layout = zqdemo::PlaceAround(in);
    if (!layout.IsFinite())
        throw StepFailed("the title and the distances cannot be placed around the drawing: the picture's scale is "
                         "beyond the numbers a double holds");
    if (spWidth)
        PlaceDistance(spWidth, 0, 1, layout.dWidthOffset, layout.dWidthTextPosition);
    if (spHeight)
        PlaceDistance(spHeight, -1, 0, layout.dHeightOffset, layout.dHeightTextPosition);
    Check(sp2DView->AddText2(layout.dTitleX, layout.dTitleY, title.text.data(), nullptr), "adding the title");
    KeepRulerLabelsApart(spContext, layout, "the 2D view");
    KeepRulerLabelsApart(spPrintContext, layout, "the print view");
    std::printf("Added the title \"%s\", the overall width (%s) and the overall height (%s) as distances;\n"
                "rulers below and right, the orientation caption and the axes symbol on (no grid: pictures and\n"
                "pages never show it); ruler ticks at least %.4g apart along the bottom and %.4g along the right\n",
                ZQ::ShownText(title.text).c_str(), bWidth ? in.widthLabel.c_str() : "none", bHeight ? in.heightLabel.c_str() : "none",
                layout.dMinTickDistHor, layout.dMinTickDistVert);

    for (const char* pszName : {kPngName, kSvgName}) {
        AskForPicture(spPrintContext, layout.picture);
        save(pszName);
        std::printf("Saved the view as %s (%d x %d pixels)\n", pszName, kExportWidth, kExportHeight);
    }

    // A page on the default printer, which the user (scripted: nobody sits at a headless host) prints to a file.
    if (!machine.AddDefaultPrinter(machine.GetFolder() + "/temp"))
        throw StepFailed("the registry refused the demo's printer");
    platform::ScriptedUser::AnswerPrintDialog(nullptr, PD_PRINTTOFILE);
    const fs::path pdfPath = output.Stage(kPdfName);
    platform::ScriptedUser::AnswerFileDialog(SystemPath(pdfPath).c_str());
    AskForPicture(spPrintContext, layout.picture);
    SetLastError(ERROR_SUCCESS);
    CheckWritten(spPrint->PrintView(eOrientLandscape), "printing a page");
    if (!fs::exists(pdfPath))
        throw StepFailed(std::string("printing a page as ") + kPdfName + " left no file");
    std::printf("Printed a page as %s\n", kPdfName);

    spWidth.Release();
    spHeight.Release();
    spPrintItems.Release();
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
    std::printf("Unregistered the control\n");
    output.Commit();
    std::printf("The demo's files are in %s\n", ZQ::ShownText(outputFolder.string()).c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv)
{
    // A line at a time, so that in a log the steps and a failure's message come in the order they happened.
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    if (argc == 2 && (!std::strcmp(argv[1], "-h") || !std::strcmp(argv[1], "--help"))) {
        std::fputs(kUsage, stdout);
        return 0;
    }
    if (argc != 3) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    try {
        return Run(HostPathOf(argv[1], "the output folder"), HostPathOf(argv[2], "the model file"));
    } catch (const std::exception& e) {
        // The message may hold a name, whose control characters would act on the terminal.
        std::fprintf(stderr, "zq_host_demo: %s\n", ZQ::ShownText(e.what()).c_str());
        return 1;
    }
}
