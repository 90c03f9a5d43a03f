// A host's extreme numbers through COM alone: the font sizes of the 2D views (on the screen, the print manager's
// and a template) and the counts of the arrays the object generator makes. A value the interfaces describe gets
// its answer; one they do not is refused and leaves the object as it was; and whatever the host gave, the control
// then updates, exports and prints without an overflow, a complaint of the text library or a leak.
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "control/view2d/HostFontSize.h"
#include "geometry2d/base/Zq2d.h"
#include "platform/afx/wnd/MessageQueue.h"
#include "platform/afx/wnd/ScriptedUser.h"
#include "platform/com/HostArrayLimit.h"
#include "platform/win/HostPath.h"
#include "platform/win/Printers.h"
#include "platform/win/Registry.h"
#include "tests/control/core/ViewTestSupport.h"
#include "tests/platform/gdi/GdiTestSupport.h"

namespace {

using namespace controltest;

constexpr int kWidth = 240, kHeight = 160;
constexpr const char* kPrinter = "Finest";
// GetSize's answer for a children font whose view has no text to read it from.
constexpr HRESULT kHrNoText = HRESULT_FROM_WIN32(5023);

// The machine's default printer for the length of a test: the finest resolution a printer has, its jobs in a
// folder of their own.
class FinestPrinter {
public:
    FinestPrinter()
    {
        std::filesystem::create_directories(m_folder.Host(kJobs));
        HKEY hKey = nullptr;
        EXPECT_EQ(RegCreateKeyA(HKEY_LOCAL_MACHINE, m_strKey.c_str(), &hKey), ERROR_SUCCESS);
        const std::string strFolder = platform::FromHostPath(m_folder.Host(kJobs));
        RegSetValueExA(hKey, "Folder", 0, REG_SZ, reinterpret_cast<const BYTE*>(strFolder.c_str()),
                       static_cast<DWORD>(strFolder.size() + 1));
        const DWORD nResolution = platform::kMaxPrinterResolution;
        RegSetValueExA(hKey, "Resolution", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&nResolution),
                       sizeof nResolution);
        RegCloseKey(hKey);
        EXPECT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, "Printers", &hKey), ERROR_SUCCESS);
        RegSetValueExA(hKey, "Default", 0, REG_SZ, reinterpret_cast<const BYTE*>(kPrinter),
                       static_cast<DWORD>(std::strlen(kPrinter) + 1));
        RegCloseKey(hKey);
    }
    ~FinestPrinter()
    {
        RegDeleteKeyA(HKEY_LOCAL_MACHINE, m_strKey.c_str());
        HKEY hKey = nullptr;
        if (RegOpenKeyA(HKEY_CURRENT_USER, "Printers", &hKey) == ERROR_SUCCESS) {
            RegDeleteValueA(hKey, "Default");
            RegCloseKey(hKey);
        }
        platform::ScriptedUser::Reset();
    }
    FinestPrinter(const FinestPrinter&) = delete;
    FinestPrinter& operator=(const FinestPrinter&) = delete;
    size_t Jobs() const { return gditest::FilesIn(m_folder.Host(kJobs)).size(); }

private:
    static constexpr const char* kJobs = "jobs";
    gditest::TempFolder m_folder;
    std::string m_strKey = std::string("System\\Printers\\") + kPrinter;
};

// The gasket in the 2D view of a control in a host window, its print manager and a template of the view.
struct GasketIn2D : GasketIn2DWindow {
    GasketIn2D() : GasketIn2DWindow(kWidth, kHeight)
    {
        spPrint = Query<IPrint_WQ>(spView, IID_IPrint_WQ);
        EXPECT_TRUE(sp2DView && spPrint);
        EXPECT_EQ(spPrint->Get2DView(spPrinted.Receive()), S_OK);
        auto spView2 = Query<I2DView2_WQ>(sp2DView, IID_I2DView2_WQ);
        EXPECT_EQ(spView2->CreateTemplate(spTemplate.Receive()), S_OK);
    }
    // What a host does after changing the view: it updates it, saves it as SVG and PNG and prints it.
    void UpdateExportAndPrint()
    {
        EXPECT_EQ(spView->Update(), S_OK);
        for (const char* pszName : {"view.svg", "view.png"}) {
            VARIANT result;
            EXPECT_EQ(Call(spDispatch, kSaveAs, {Text(folder.System(pszName).GetString())}, &result), S_OK);
            EXPECT_EQ(result.boolVal, VARIANT_TRUE) << pszName;
        }
        const size_t nJobs = printer.Jobs();
        platform::ScriptedUser::AnswerPrintDialog();
        EXPECT_EQ(spPrint->PrintView(eOrientAuto), S_OK);
        EXPECT_EQ(printer.Jobs(), nJobs + 1);
    }

    FinestPrinter printer;
    gditest::TempFolder folder;
    CComPtr<I2DView_WQ> spPrinted, spTemplate;
    CComPtr<IPrint_WQ> spPrint;
};

enum class Font { dimensions, sideAnnotation, children };

CComPtr<IQVFont> FontOf(I2DView_WQ* pView, Font font)
{
    if (font == Font::children)
        return Query<IQVFont>(pView, IID_IQVFont);
    CComPtr<IWQContext> spContext;
    EXPECT_EQ(pView->GetContext(spContext.Receive()), S_OK);
    VARIANT param;
    VariantInit(&param);
    const int nId = font == Font::dimensions ? e2DIUnknownParamDimensionsFont : e2DIUnknownParamSideAnnotationFont;
    EXPECT_EQ(spContext->GetParam(nId, &param), S_OK);
    CComPtr<IQVFont> sp = Query<IQVFont>(param.vt == VT_UNKNOWN ? param.punkVal : nullptr, IID_IQVFont);
    VariantClear(&param);
    return sp;
}

struct Size {
    HRESULT hr = E_FAIL;
    int n = -1;
    bool operator==(const Size&) const = default;
};

Size SizeOf(IQVFont* pFont)
{
    Size size;
    size.hr = pFont->GetSize(&size.n);
    return size;
}

// Every font a host reaches in every view: a size in whole points up to the largest any device draws is taken
// and read back; a negative one, one whose tenths of a point no int holds and one the text library cannot draw
// are refused with E_INVALIDARG and change nothing. The template view has no items, so its children font has
// no text to report a size from.
TEST(Host_Numbers, FontSizesOfEveryViewAreTakenOrRefusedWhole)
{
    GasketIn2D control;
    gditest::LibraryComplaints complaints;
    const struct View {
        const char* pszName;
        I2DView_WQ* pView;
        bool bHasItems;
    } views[] = {{"screen", control.sp2DView, true},
                 {"print", control.spPrinted, true},
                 {"template", control.spTemplate, false}};
    const struct {
        const char* pszName;
        Font font;
    } fonts[] = {{"dimensions", Font::dimensions},
                 {"side annotation", Font::sideAnnotation},
                 {"children", Font::children}};
    const int kMax = ZQ::view2d::kMaxFontPoints;
    const struct Value {
        int nSize;
        HRESULT hr;
    } values[] = {
        {12, S_OK},
        {0, S_OK},
        {kMax, S_OK},
        {kMax + 1, E_INVALIDARG},
        {1000000, E_INVALIDARG},
        {INT_MAX / 10, E_INVALIDARG},
        {INT_MAX / 10 + 1, E_INVALIDARG},
        {INT_MAX, E_INVALIDARG},
        {-1, E_INVALIDARG},
        {INT_MIN, E_INVALIDARG},
        {9, S_OK},
    };
    for (const View& view : views) {
        for (const auto& font : fonts) {
            const CComPtr<IQVFont> spFont = FontOf(view.pView, font.font);
            ASSERT_TRUE(spFont) << view.pszName << " " << font.pszName;
            for (const Value& value : values) {
                SCOPED_TRACE(std::string(view.pszName) + " view, " + font.pszName + " font, SetSize(" +
                             std::to_string(value.nSize) + ")");
                const Size before = SizeOf(spFont);
                EXPECT_EQ(spFont->SetSize(value.nSize), value.hr);
                if (value.hr != S_OK)
                    EXPECT_EQ(SizeOf(spFont), before);
                else if (view.bHasItems || font.font != Font::children)
                    EXPECT_EQ(SizeOf(spFont), (Size{S_OK, value.nSize}));
                else
                    EXPECT_EQ(SizeOf(spFont).hr, kHrNoText);
                control.UpdateExportAndPrint();
                EXPECT_EQ(complaints.Take(), std::vector<std::string>{});
            }
        }
    }
}

// The arrays a host sizes: a count whose values would take more than 2 GiB is refused with E_OUTOFMEMORY
// before anything is allocated, a negative one with the array's own answer, and either leaves the array as it
// was.
TEST(Host_Numbers, ArrayCountsBeyondTwoGibibytesAreRefusedWhole)
{
    ViewedControl c;
    c.Initialise();
    // The model part hands out object generators.
    auto spGenerator = Query<IQVObjGenerator>(Query<IModel>(c.spView, IID_IModel), IID_IQVObjGenerator);
    ASSERT_TRUE(spGenerator);
    CComPtr<IUnknown> spNumbers, spPoints;
    ASSERT_EQ(spGenerator->Create(eObjTypeNumericArray, spNumbers.Receive()), S_OK);
    char szPoints[] = "2DPointArray_ZQ";
    ASSERT_EQ(spGenerator->Create3(szPoints, spPoints.Receive()), S_OK);
    auto spNumArray = Query<IArrayNum>(spNumbers, IID_IArrayNum);
    auto spPointArray = Query<I2DPointArray_ZQ>(spPoints, IID_I2DPointArray_ZQ);
    ASSERT_TRUE(spNumArray && spPointArray);
    for (const double d : {1.5, -2.0, 3.25})
        ASSERT_EQ(spNumArray->Add(d), S_OK);
    for (const double d : {1.5, -2.0, 3.25})
        ASSERT_EQ(spPointArray->Add(d, -d), S_OK);

    // What a host reads back of an array: its count and its first and last values.
    struct State {
        int nCount = -1;
        double dFirst = 0, dLast = 0;
        bool operator==(const State&) const = default;
    };
    const auto readNumbers = [&] {
        State s;
        EXPECT_EQ(spNumArray->GetCount(&s.nCount), S_OK);
        if (s.nCount > 0) {
            spNumArray->GetAt(0, &s.dFirst);
            spNumArray->GetAt(s.nCount - 1, &s.dLast);
        }
        return s;
    };
    const auto readPoints = [&] {
        State s;
        EXPECT_EQ(spPointArray->GetCount(&s.nCount), S_OK);
        double y = 0;
        if (s.nCount > 0) {
            spPointArray->GetPoint(0, &s.dFirst, &y);
            spPointArray->GetPoint(s.nCount - 1, &s.dLast, &y);
        }
        return s;
    };
    constexpr int kMaxNumbers = static_cast<int>(platform::kMaxHostArrayBytes / sizeof(double));
    constexpr int kMaxPoints = static_cast<int>(platform::kMaxHostArrayBytes / sizeof(ZQ::Zq2d));
    const struct Row {
        const char* pszCall;
        std::function<HRESULT(int)> setCount;
        std::function<State()> read;
        int nCount;
        HRESULT hr;
    } rows[] = {
        {"IArrayNum::SetCount", [&](int n) { return spNumArray->SetCount(n); }, readNumbers, INT_MAX, E_OUTOFMEMORY},
        {"IArrayNum::SetCount", [&](int n) { return spNumArray->SetCount(n); }, readNumbers, kMaxNumbers + 1,
         E_OUTOFMEMORY},
        {"IArrayNum::SetCount", [&](int n) { return spNumArray->SetCount(n); }, readNumbers, -1, E_INVALIDARG},
        {"IArrayNum::SetCount", [&](int n) { return spNumArray->SetCount(n); }, readNumbers, INT_MIN, E_INVALIDARG},
        {"I2DPointArray_ZQ::SetCount", [&](int n) { return spPointArray->SetCount(n); }, readPoints, INT_MAX,
         E_OUTOFMEMORY},
        {"I2DPointArray_ZQ::SetCount", [&](int n) { return spPointArray->SetCount(n); }, readPoints, kMaxPoints + 1,
         E_OUTOFMEMORY},
        {"I2DPointArray_ZQ::SetCount", [&](int n) { return spPointArray->SetCount(n); }, readPoints, -1,
         DISP_E_PARAMNOTOPTIONAL},
        {"I2DPointArray_ZQ::SetCount", [&](int n) { return spPointArray->SetCount(n); }, readPoints, INT_MIN,
         DISP_E_PARAMNOTOPTIONAL},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.pszCall) + "(" + std::to_string(row.nCount) + ")");
        const State before = row.read();
        EXPECT_EQ(row.setCount(row.nCount), row.hr);
        EXPECT_EQ(row.read(), before);
    }

    // Within the limit the arrays grow with zeros and shrink from the end.
    EXPECT_EQ(spNumArray->SetCount(5), S_OK);
    EXPECT_EQ(readNumbers(), (State{5, 1.5, 0.0}));
    EXPECT_EQ(spPointArray->SetCount(1), S_OK);
    EXPECT_EQ(readPoints(), (State{1, 1.5, 1.5}));
}

}  // namespace
