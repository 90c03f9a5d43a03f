// The 2D view through its COM parts: items in and out with balanced references, texts and coordinates,
// templates and alignment, direct drawing, visible ranges and the vector export.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include <sys/stat.h>

#include "control/view2d/Derived2DViewCtxt.h"
#include "control/view2d/MeasurementMode2D.h"
#include "control/view2d/ViewSettings2D.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "geometry2d/scene/SceneItem2DText.h"
#include "geometry2d/scene/SceneItemCircle.h"
#include "platform/com/Variant.h"
#include "platform/gdi/CGdiObject.h"
#include "platform/gdi/CImageDC.h"
#include "platform/gdi/CRecordingDC.h"
#include "platform/win/ScopedValue.h"
#include "platform/win/WinError.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "tests/control/view2d/View2DTestSupport.h"
#include "tests/platform/gdi/GdiTestSupport.h"
#include "tests/support/HoldCalls.h"

namespace ZQ {
namespace {

using view2dtest::AddPolygon;
using view2dtest::NewDistance;
using view2dtest::NewView;
using view2dtest::Query;

VARIANT VariantOf(IUnknown* p)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_UNKNOWN;
    v.punkVal = p;
    return v;
}

// A text item that the test holds through its IItem.
CComPtr<IItem> NewTextItem(const char* text)
{
    CComPtr<IItem> sp;
    auto* pText = new SceneItem2DText(text);
    EXPECT_EQ(pText->QueryInterface(IID_IItem, reinterpret_cast<void**>(sp.Receive())), S_OK);
    return sp;
}

SceneItem2D* ItemOf(IUnknown* p) { return GetObjectIntern<SceneItem2D>(p); }

TEST(Derived2DViewCtxt_Items, AddedItemsAreReadReplacedAndRemovedWithBalancedReferences)
{
    auto spView = NewView();
    auto spItems = Query<IArray2>(&*spView, IID_IArray2);
    auto spA = NewTextItem("a"), spB = NewTextItem("b"), spC = NewTextItem("c");
    for (IItem* p : {spA.p, spB.p}) {
        VARIANT v = VariantOf(p);
        ASSERT_EQ(spItems->Add(&v), S_OK);
    }
    EXPECT_EQ(ItemOf(spA)->GetRefCount(), 2u);  // the test's and the view's
    VARIANT vc = VariantOf(spC);
    ASSERT_EQ(spItems->InsertAt(1, &vc), S_OK);
    int nCount = 0;
    ASSERT_EQ(spItems->GetCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 3);

    VARIANT got;
    VariantInit(&got);
    ASSERT_EQ(spItems->GetAt(1, &got), S_OK);
    EXPECT_EQ(ItemOf(got.punkVal), ItemOf(spC));
    VariantClear(&got);
    EXPECT_EQ(spItems->GetAt(3, &got), DISP_E_PARAMNOTOPTIONAL);

    // Replacing and removing give back the view's references.
    VARIANT va = VariantOf(spA);
    EXPECT_EQ(spItems->SetAt(1, &va), DISP_E_PARAMNOTOPTIONAL);  // a is listed already
    auto spD = NewTextItem("d");
    VARIANT vd = VariantOf(spD);
    // The place after the last item holds none to replace; the view keeps no reference of it.
    EXPECT_EQ(spItems->SetAt(3, &vd), E_UNEXPECTED);
    EXPECT_EQ(spItems->SetAt(4, &vd), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(ItemOf(spD)->GetRefCount(), 1u);
    ASSERT_EQ(spItems->SetAt(1, &vd), S_OK);
    EXPECT_EQ(ItemOf(spC)->GetRefCount(), 1u);
    ASSERT_EQ(spItems->RemoveAt(0), S_OK);
    EXPECT_EQ(ItemOf(spA)->GetRefCount(), 1u);
    EXPECT_EQ(spItems->RemoveAt(2), DISP_E_PARAMNOTOPTIONAL);
    ASSERT_EQ(spItems->SetCount(1), S_OK);
    EXPECT_EQ(ItemOf(spB)->GetRefCount(), 1u);
    EXPECT_EQ(spItems->SetCount(5), DISP_E_PARAMNOTOPTIONAL);
    ASSERT_EQ(spItems->GetCount(&nCount), S_OK);
    EXPECT_EQ(nCount, 1);
    EXPECT_EQ(ItemOf(spD)->GetRefCount(), 2u);
}

TEST(Derived2DViewCtxt_Items, AnItemOutlivesTheViewWhileAHostHoldsIt)
{
    CComPtr<IItem> spKept;
    {
        auto spView = NewView();
        auto spItems = Query<IArray2>(&*spView, IID_IArray2);
        auto spText = Query<I2DView_WQ>(&*spView, IID_I2DView_WQ);
        char text[] = "kept";
        ASSERT_EQ(spText->AddText2(1, 2, text, nullptr), S_OK);
        VARIANT v;
        VariantInit(&v);
        ASSERT_EQ(spItems->GetAt(0, &v), S_OK);
        spKept.Attach(static_cast<IItem*>(v.punkVal));
        ASSERT_EQ(spText->RemoveAll(), S_OK);
        int nCount = -1;
        spItems->GetCount(&nCount);
        EXPECT_EQ(nCount, 0);
    }
    auto* pText = dynamic_cast<SceneItem2DText*>(ItemOf(spKept));
    ASSERT_NE(pText, nullptr);
    EXPECT_EQ(pText->GetText(), "kept");
    EXPECT_EQ(pText->GetRefCount(), 1u);
}

TEST(Derived2DViewCtxt_Items, AnItemInTwoViewsIsSharedAndTwiceInOneRefused)
{
    auto spFirst = NewView(), spSecond = NewView();
    auto spItem = NewTextItem("shared");
    VARIANT v = VariantOf(spItem);
    ASSERT_EQ(Query<IArray2>(&*spFirst, IID_IArray2)->Add(&v), S_OK);
    ASSERT_EQ(Query<IArray2>(&*spSecond, IID_IArray2)->Add(&v), S_OK);
    theState.ClearMessages();
    EXPECT_EQ(Query<IArray2>(&*spFirst, IID_IArray2)->Add(&v), DISP_E_PARAMNOTOPTIONAL);
    ASSERT_FALSE(theState.GetErrors().empty());
    EXPECT_EQ(theState.GetErrors().back(), "The item already belongs to the array");
    EXPECT_EQ(ItemOf(spItem)->GetRefCount(), 3u);
    spFirst.Release();
    EXPECT_EQ(ItemOf(spItem)->GetRefCount(), 2u);
    EXPECT_EQ(spSecond->GetItems().GetCount(), 1);
}

TEST(Derived2DViewCtxt_Items, BadItemsAndIndexesAreRefusedWithNothingChanged)
{
    auto spView = NewView();
    auto spItems = Query<IArray2>(&*spView, IID_IArray2);
    auto spItem = NewTextItem("x");
    VARIANT good = VariantOf(spItem);
    // A foreign object: the view's own IUnknown answers no IItem.
    VARIANT foreign = VariantOf(Query<I2DView_WQ>(&*spView, IID_I2DView_WQ));
    VARIANT empty;
    VariantInit(&empty);
    EXPECT_EQ(spItems->Add(&foreign), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spItems->Add(&empty), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spItems->Add(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spItems->InsertAt(1, &good), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spItems->InsertAt(-1, &good), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spItems->SetAt(0, &good), E_UNEXPECTED);  // an index in 0..count with no item at it
    EXPECT_EQ(spItems->SetAt(1, &good), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spItems->SetAt(-1, &good), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spItems->SetAt(0, &foreign), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spItems->GetCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(ItemOf(spItem)->GetRefCount(), 1u);
    EXPECT_EQ(spView->GetItems().GetCount(), 0);
}

TEST(Derived2DViewCtxt_Items, InsertNewMakesAMeasurementOrAnswersItsFailure)
{
    auto spView = NewView();
    auto spItems = Query<IArray2>(&*spView, IID_IArray2);
    EXPECT_EQ(spItems->InsertNew(eObjTypeLineStrip, 0), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spItems->InsertNew(eObjTypeMeasurement, 1), DISP_E_PARAMNOTOPTIONAL);  // past the end
    EXPECT_EQ(spView->GetItems().GetCount(), 0);
    ASSERT_EQ(spItems->InsertNew(eObjTypeMeasurement, 0), S_OK);
    ASSERT_EQ(spView->GetItems().GetCount(), 1);
    auto* pMeasure = dynamic_cast<SceneItem2DMeasurement*>(spView->GetLastItem());
    ASSERT_NE(pMeasure, nullptr);
    EXPECT_EQ(pMeasure->GetPointCount(), 2);
    EXPECT_EQ(pMeasure->GetColor()[2], 200);  // the ruler line colour
    EXPECT_EQ(pMeasure->GetRefCount(), 1u);
}

// A host's distance measures the points the host gives it, not the drawing's corners near them (which a first
// picture at a small scale used to snap them to), its text follows them and stays as the host sets it; its
// extension lines reach a ruler tick past the dimension line, not a tenth of a unit beside a drawing of 0.01.
TEST(Derived2DViewCtxt_Items, AHostsDistanceKeepsItsPointsAndItsText)
{
    auto spView = NewView(400, 300);
    AddPolygon(*spView, {{0, 0}, {0.01, 0}, {0.01, 0.01}, {0, 0.01}});
    auto spItems = Query<IArray2>(&*spView, IID_IArray2);
    ASSERT_EQ(spItems->InsertNew(eObjTypeMeasurement, 1), S_OK);
    auto* pMeasure = dynamic_cast<SceneItem2DMeasurement*>(spView->GetLastItem());
    ASSERT_NE(pMeasure, nullptr);
    auto spMeasure = Query<IMeasurement_WQ>(pMeasure, IID_IMeasurement_WQ);
    ASSERT_EQ(spMeasure->SetPoint(0, 0.0002, 0.0001, 0), S_OK);
    ASSERT_EQ(spMeasure->SetPoint(1, 0.0098, 0.0001, 0), S_OK);
    CRecordingDC dc(400, 300);
    spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
    EXPECT_EQ(pMeasure->GetPoint(0).m_x, 0.0002);
    EXPECT_EQ(pMeasure->GetPoint(1).m_x, 0.0098);
    EXPECT_EQ(std::string(pMeasure->GetText().GetString()), "0.0096");
    EXPECT_GT(pMeasure->GetExtension(), 0.0);
    EXPECT_LT(pMeasure->GetExtension(), 0.001);

    char text[] = "9.6e-03";
    ASSERT_EQ(spMeasure->SetText(text), S_OK);
    spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
    EXPECT_EQ(std::string(pMeasure->GetText().GetString()), "9.6e-03");
}

TEST(Derived2DViewCtxt_View, TextsAndCoordinatesFollowTheMapping)
{
    auto spView = NewView(400, 300);
    AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    auto spText = Query<I2DView_WQ>(&*spView, IID_I2DView_WQ);
    char text[] = "corner";
    IText* pText = reinterpret_cast<IText*>(1);
    ASSERT_EQ(spText->AddText(0, 0, text, &pText), S_OK);
    EXPECT_EQ(pText, nullptr);
    auto* pItem = dynamic_cast<SceneItem2DText*>(spView->GetLastItem());
    ASSERT_NE(pItem, nullptr);
    const RangeR12D& window = spView->GetRC2D().m_rWindow;
    EXPECT_NEAR(pItem->GetLocation().m_x, window[0].GetMin(), 1e-9);
    EXPECT_NEAR(pItem->GetLocation().m_y, window[1].GetMax(), 1e-9);

    double x = 0;
    ASSERT_EQ(spText->DeviceToGeom(200, 0, &x), S_OK);
    int px = 0;
    ASSERT_EQ(spText->GeomToDevice(x, 0, &px), S_OK);
    EXPECT_NEAR(px, 200, 1);
    EXPECT_EQ(spText->DeviceToGeom(1, 2, &x), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spText->GeomToDevice(1, 2, &px), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spText->DeviceToGeom(1, 2, nullptr), S_OK);
    EXPECT_EQ(spText->AddText2(0, 0, nullptr, nullptr), DISP_E_PARAMNOTOPTIONAL);

    CComPtr<IWQContext> spContext;
    ASSERT_EQ(spText->GetContext(spContext.Receive()), S_OK);
    ASSERT_NE(spContext.p, nullptr);
    CComPtr<IDraw> spDraw;
    EXPECT_EQ(spContext->QueryInterface(IID_IDraw, reinterpret_cast<void**>(spDraw.Receive())), S_OK);
}

TEST(Derived2DViewCtxt_View, TheLookupAnswersThePartsWithOneIdentity)
{
    auto spView = NewView();
    const ULONG nStart = spView->GetRefCount();
    CComPtr<IUnknown> spUnknown = Query<IUnknown>(&*spView, IID_IUnknown);
    for (const IID* iid : {&IID_I2DView_WQ, &IID_I2DView2_WQ, &IID_IDraw, &IID_IWQContext2, &IID_IQVFont, &IID_IArray2}) {
        CComPtr<IUnknown> spPart = Query<IUnknown>(&*spView, *iid);
        EXPECT_EQ(Query<IUnknown>(spPart.p, IID_IUnknown).p, spUnknown.p);
    }
    void* p = reinterpret_cast<void*>(1);
    EXPECT_EQ(spView->QueryInterface(IID_IRange, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(spView->QueryInterface(IID_IUnknown, nullptr), DISP_E_PARAMNOTOPTIONAL);
    spUnknown.Release();
    EXPECT_EQ(spView->GetRefCount(), nStart);
}

TEST(Derived2DViewCtxt_Template, ATemplateHoldsOnlyTheHostsReferenceAndAlignsAnotherView)
{
    auto spView = NewView();
    AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    auto spView2 = Query<I2DView2_WQ>(&*spView, IID_I2DView2_WQ);
    CComPtr<I2DView_WQ> spTemplate;
    ASSERT_EQ(spView2->CreateTemplate(spTemplate.Receive()), S_OK);
    auto* pTemplate = GetObjectIntern<Derived2DViewCtxt>(spTemplate);
    ASSERT_NE(pTemplate, nullptr);
    EXPECT_EQ(pTemplate->GetRefCount(), 1u);
    EXPECT_EQ(pTemplate->GetItems().GetCount(), 0);
    EXPECT_EQ(spView2->CreateTemplate(nullptr), S_OK);

    auto spOther = NewView();
    AddPolygon(*spOther, {{0, 0}, {40, 0}, {40, 80}, {0, 80}});
    auto spOther2 = Query<I2DView2_WQ>(&*spOther, IID_I2DView2_WQ);
    ASSERT_EQ(spOther2->Align(Query<I2DView_WQ>(&*spView, IID_I2DView_WQ), 1), S_OK);
    EXPECT_EQ(spOther->GetRC2D().m_aViewSettings[0], 1);
    EXPECT_EQ(spView->GetRefCount(), 3u);  // the test's two and the alignment's
    ASSERT_TRUE(spView->UpdateLayout());
    ASSERT_TRUE(spOther->UpdateLayout());
    // Vertical alignment: the aligned view takes the template's scale.
    EXPECT_NEAR(spOther->GetRC2D().GetGeomLengthPerPixel(1), spView->GetRC2D().GetGeomLengthPerPixel(1), 1e-9);
    // Type 2 changes nothing; a foreign interface and the view itself are refused; null ends the alignment.
    EXPECT_EQ(spOther2->Align(Query<I2DView_WQ>(&*spView, IID_I2DView_WQ), 2), S_OK);
    EXPECT_EQ(spOther->GetRC2D().m_aViewSettings[0], 1);
    EXPECT_EQ(spOther2->Align(Query<I2DView_WQ>(&*spOther, IID_I2DView_WQ), 0), DISP_E_PARAMNOTOPTIONAL);
    // The template aligned back to its aligned view would keep both alive for ever.
    EXPECT_EQ(spView2->Align(Query<I2DView_WQ>(&*spOther, IID_I2DView_WQ), 0), DISP_E_PARAMNOTOPTIONAL);
    auto spItem = NewTextItem("t");
    EXPECT_EQ(spOther2->Align(reinterpret_cast<I2DView_WQ*>(spItem.p), 0), DISP_E_PARAMNOTOPTIONAL);
    ASSERT_EQ(spOther2->Align(nullptr, 0), S_OK);
    EXPECT_EQ(spOther->GetRC2D().m_aViewSettings[0], 255);
    EXPECT_EQ(spView->GetRefCount(), 2u);
    EXPECT_EQ(spOther2->SetupAlignment(Query<I2DView_WQ>(&*spView, IID_I2DView_WQ), 0), S_OK);
    EXPECT_EQ(spOther2->SetupAlignment(reinterpret_cast<I2DView_WQ*>(spItem.p), 1), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(spOther2->SetupAlignment(Query<I2DView_WQ>(&*spView, IID_I2DView_WQ), 1), S_OK);
}

TEST(Derived2DViewCtxt_Draw, LinePrimitivesBecomeNetworkItems)
{
    const struct {
        const char* name;
        EDrawPrimitive mode;
        std::vector<std::pair<double, double>> vertices;
        int nItems, nLines;
    } kCases[] = {
        {"lines, odd vertex ignored", eLines, {{0, 0}, {1, 0}, {2, 2}}, 1, 1},
        {"strip", eLineStrip, {{0, 0}, {1, 0}, {1, 1}}, 1, 2},
        {"loop closes", eLineLoop, {{0, 0}, {1, 0}, {1, 1}}, 1, 3},
        {"loop of one vertex", eLineLoop, {{0, 0}}, 1, 0},
        {"triangles make nothing", eTriangles, {{0, 0}, {1, 0}, {1, 1}}, 0, 0},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto spView = NewView();
        auto spDraw = Query<IDraw>(&*spView, IID_IDraw);
        ASSERT_EQ(spDraw->Color(0, 0.5, 1, 1), S_OK);
        ASSERT_EQ(spDraw->Begin(c.mode), S_OK);
        for (auto [x, y] : c.vertices)
            spDraw->vertex(x, y, 7);
        ASSERT_EQ(spDraw->end(), S_OK);
        ASSERT_EQ(spView->GetItems().GetCount(), c.nItems);
        if (c.nItems) {
            auto* pNet = dynamic_cast<SceneItem2DNetwork*>(spView->GetLastItem());
            ASSERT_NE(pNet, nullptr);
            EXPECT_EQ(pNet->GetNetwork().GetLineCount(), c.nLines);
            EXPECT_EQ(pNet->GetColor()[1], 127);
        }
        EXPECT_EQ(spView->m_nPrimitive, eLineStrip);
    }
    auto spView = NewView();
    auto spDraw = Query<IDraw>(&*spView, IID_IDraw);
    EXPECT_EQ(spDraw->Normal(0, 0, 1), E_NOTIMPL);
    spDraw->LineWidth(3.7);
    spDraw->PushAttrib();
    spDraw->LineWidth(9);
    EXPECT_EQ(spView->GetRC2D().GetLineWidthParam(), 9);
    spDraw->PopAttrib();
    EXPECT_EQ(spView->GetRC2D().GetLineWidthParam(), 3);
    EXPECT_EQ(spDraw->PopAttrib(), S_OK);  // empty stack
}

TEST(Derived2DViewCtxt_Range, ASetVisibleRangeTakesEffectAtTheNextLayout)
{
    auto spView = NewView(400, 300);
    AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    ASSERT_TRUE(spView->UpdateLayout());
    VARIANT v;
    VariantInit(&v);
    auto spContext = Query<IWQContext2>(&*spView, IID_IWQContext2);
    CComPtr<IWQContext> spParams;
    Query<I2DView_WQ>(&*spView, IID_I2DView_WQ)->GetContext(spParams.Receive());
    ASSERT_EQ(spParams->GetParam(e2DIUnknownParamHorVisibleRange, &v), S_OK);
    CComPtr<IRange> spRange = Query<IRange>(v.punkVal, IID_IRange);
    VariantClear(&v);
    EXPECT_EQ(spRange->Set(30, 10), DISP_E_PARAMNOTOPTIONAL);
    ASSERT_EQ(spRange->Set(10, 30), S_OK);
    EXPECT_FALSE(spView->IsLaidOut());
    ASSERT_TRUE(spView->UpdateLayout());
    double lo = 0, hi = 0;
    ASSERT_EQ(spRange->GetMin(&lo), S_OK);
    ASSERT_EQ(spRange->GetMax(&hi), S_OK);
    EXPECT_NEAR(lo, 10, 1e-9);
    EXPECT_NEAR(hi, 30, 1e-9);
    EXPECT_EQ(spRange->GetMin(nullptr), DISP_E_PARAMNOTOPTIONAL);
}

// --- Export ---

bool FileExists(const std::string& path)
{
    return std::ifstream(path).good();
}

TEST(Derived2DViewCtxt_Export, TheFileNameChoosesTheFormat)
{
    auto spView = NewView(300, 200);
    AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    gditest::TempFolder folder;
    ASSERT_TRUE(spView->DrawToMetafile(nullptr, folder.System("view.SVG")));
    platform::XmlDocument svg;
    ASSERT_TRUE(svg.LoadFile(folder.System("view.SVG").GetString()).IsOk());
    EXPECT_EQ(svg.GetRoot().GetName(), "svg");
    ASSERT_TRUE(spView->DrawToMetafile(nullptr, folder.System("view.pdf")));
    std::ifstream pdf(folder.Host("view.pdf"));
    std::string head(4, '\0');
    pdf.read(head.data(), 4);
    EXPECT_EQ(head, "%PDF");
    ASSERT_TRUE(spView->DrawToMetafile(nullptr, folder.System("view.png")));
    EXPECT_TRUE(gditest::LoadPng(folder.Host("view.png")).has_value());
    // The screen's layout is not disturbed by the export.
    EXPECT_EQ(spView->GetRC2D().m_rcViewPort, CRect(0, 0, 300, 200));
    EXPECT_EQ(spView->GetRC2D().m_pDC, nullptr);
}

TEST(Derived2DViewCtxt_Export, RefusedNamesAndUnwritablePathsWriteNothing)
{
    auto spView = NewView(300, 200);
    AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    gditest::TempFolder folder;
    for (const char* name : {"view.emf", "view.WMF", "view", "view.svg.txt"}) {
        SCOPED_TRACE(name);
        SetLastError(0);
        EXPECT_FALSE(spView->DrawToMetafile(nullptr, folder.System(name)));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
        EXPECT_FALSE(FileExists(folder.Host(name)));
    }
    // A link is written through, so its name's rule holds for the file it leads to: no picture goes into a model.
    std::ofstream(folder.Host("keep.mzq")) << "a model";
    std::filesystem::create_symlink("keep.mzq", folder.Host("linked.png"));
    std::filesystem::create_symlink("new.vkm", folder.Host("dangling.svg"));
    for (const char* name : {"linked.png", "dangling.svg"}) {
        SCOPED_TRACE(name);
        SetLastError(0);
        EXPECT_FALSE(spView->DrawToMetafile(nullptr, folder.System(name)));
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
    }
    EXPECT_EQ((std::stringstream() << std::ifstream(folder.Host("keep.mzq")).rdbuf()).str(), "a model");
    EXPECT_FALSE(FileExists(folder.Host("new.vkm")));
    // Nor into a folder or a fifo a link leads to, nor a file whose name a typed name could not spell; the links stay.
    std::filesystem::create_directory(folder.Host("pictures"));
    ASSERT_EQ(::mkfifo(folder.Host("pipe").c_str(), 0600), 0);
    std::ofstream(folder.Host("blank.png ")) << "a picture";
    const std::pair<const char*, const char*> links[] = {
        {"to-folder.png", "pictures"}, {"to-fifo.svg", "pipe"}, {"to-blank.png", "blank.png "}};
    for (const auto& [name, to] : links) {
        SCOPED_TRACE(name);
        std::filesystem::create_symlink(to, folder.Host(name));
        EXPECT_FALSE(spView->DrawToMetafile(nullptr, folder.System(name)));
        EXPECT_EQ(std::filesystem::read_symlink(folder.Host(name)), to);
    }
    EXPECT_TRUE(std::filesystem::is_empty(folder.Host("pictures")));
    EXPECT_EQ((std::stringstream() << std::ifstream(folder.Host("blank.png ")).rdbuf()).str(), "a picture");
    EXPECT_FALSE(spView->DrawToMetafile(nullptr, folder.System("missing/view.svg")));
    PrintContext_WQ options{};
    options.validMargin = VARIANT_TRUE;
    options.marginHorizontal = options.marginVertical = 0.05f;
    EXPECT_FALSE(spView->ExportMetafileForPrint(nullptr, folder.System("print.emf"), CRect(0, 0, 200, 100), options));
    ASSERT_TRUE(spView->ExportMetafileForPrint(nullptr, folder.System("print.pdf"), CRect(0, 0, 200, 100), options));
    EXPECT_TRUE(FileExists(folder.Host("print.pdf")));
    EXPECT_FALSE(FileExists(folder.Host("missing/view.svg")));
    // A good file is not replaced by a failed export.
    ASSERT_TRUE(spView->DrawToMetafile(nullptr, folder.System("keep.svg")));
    const std::string before = (std::stringstream() << std::ifstream(folder.Host("keep.svg")).rdbuf()).str();
    spView->SetWindowSize(0, 0);
    EXPECT_FALSE(spView->DrawToMetafile(nullptr, folder.System("keep.svg")));
    EXPECT_EQ((std::stringstream() << std::ifstream(folder.Host("keep.svg")).rdbuf()).str(), before);
}

// The picture goes to the file the link led to when it was checked: a link retargeted to a model while the export
// is held just before its file gets a temporary name, or at its last look, makes it refuse, and the model keeps
// its bytes; held at the rename, past the last look, it writes the picture it checked.
TEST(Derived2DViewCtxt_Export, ALinkRetargetedWhileThePictureIsWrittenIsRefused)
{
    auto spView = NewView(300, 200);
    AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    const struct {
        const char* pszSteps;
        bool bWritten;
    } cases[] = {{"link:.pic.png", false}, {"look:view.png#3", false}, {"rename:pic.png", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszSteps);
        gditest::TempFolder folder;
        std::ofstream(folder.Host("pic.png")) << "a picture";
        std::ofstream(folder.Host("keep.mzq")) << "a model";
        std::filesystem::create_symlink("pic.png", folder.Host("view.png"));
        zqhold_Arm(c.pszSteps, zqhold::kHoldThread);
        bool bExported = false;
        std::thread exporting([&] { bExported = spView->DrawToMetafile(nullptr, folder.System("view.png")); });
        const bool bHeld = zqhold_WaitUntilThreadHeld();
        std::filesystem::remove(folder.Host("view.png"));
        std::filesystem::create_symlink("keep.mzq", folder.Host("view.png"));
        zqhold_ReleaseThread();
        exporting.join();
        zqhold_Arm(nullptr, 0);
        EXPECT_TRUE(bHeld);
        EXPECT_EQ(bExported, c.bWritten);
        EXPECT_EQ((std::stringstream() << std::ifstream(folder.Host("keep.mzq")).rdbuf()).str(), "a model");
        EXPECT_EQ(gditest::LoadPng(folder.Host("pic.png")).has_value(), c.bWritten);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.Host(".")), {}), 3);
    }
}

}  // namespace
}  // namespace ZQ

namespace ZQ {
namespace {

TEST(Derived2DViewCtxt_Draw, TheCaptionNamesStandardViewsOnly)
{
    const struct {
        const char* name;
        SMat normal;
        const char* caption;  // null: none made
    } kCases[] = {
        {"front", SMat(0, -1, 0), "Front"}, {"back", SMat(0, 1, 0), "Back"},   {"right", SMat(1, 0, 0), "Right"},
        {"left", SMat(-1, 0, 0), "Left"},   {"top", SMat(0, 0, 1), "Top"},     {"bottom", SMat(0, 0, -1), "Bottom"},
        {"tilted", SMat(0, -0.6, 0.8), nullptr},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        auto spView = view2dtest::NewView();
        view2dtest::AddPolygon(*spView, {{0, 0}, {10, 0}, {10, 10}});
        spView->m_bShowSideAnnotation = true;
        spView->GetViewFrame().SetAxis(2, c.normal);
        CRecordingDC dc;
        spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
        if (!c.caption) {
            EXPECT_EQ(spView->GetCaption(), nullptr);
            continue;
        }
        ASSERT_NE(spView->GetCaption(), nullptr);
        EXPECT_EQ(spView->GetCaption()->GetText(), c.caption);
        const std::vector<std::string> texts = dc.GetCalls("TextOut");
        EXPECT_NE(std::find_if(texts.begin(), texts.end(),
                               [&](const std::string& t) { return t.find(c.caption) != std::string::npos; }),
                  texts.end());
    }
}

}  // namespace
}  // namespace ZQ

namespace ZQ {
namespace {

TEST(Derived2DViewCtxt_Copy, AFullCloneHasItsOwnItemsAndTheSettings)
{
    auto spView = view2dtest::NewView();
    view2dtest::AddPolygon(*spView, {{0, 0}, {30, 0}, {100, 0}, {100, 50}, {0, 50}});
    spView->GetRulers().m_rgbRulerLine[0] = 77;
    spView->m_bShowAxesAnnotation = true;
    ASSERT_TRUE(spView->UpdateLayout());
    CComPtr<Derived2DViewCtxt> spClone;
    spClone.Attach(spView->Clone(false));
    EXPECT_EQ(spClone->GetRefCount(), 1u);
    ASSERT_EQ(spClone->GetItems().GetCount(), 1);
    EXPECT_NE(spClone->GetLastItem(), spView->GetLastItem());
    EXPECT_EQ(spClone->GetRulers().m_rgbRulerLine[0], 77);
    EXPECT_TRUE(spClone->m_bShowAxesAnnotation);
    EXPECT_TRUE(spClone->IsLaidOut());
    EXPECT_EQ(spClone->GetRulers().Side(0).m_chain.m_aTicks, spView->GetRulers().Side(0).m_chain.m_aTicks);

    // The print manager's copy: the content and the ticks, not the settings.
    auto spPrint = view2dtest::NewView();
    spPrint->CopyContent(*spView);
    EXPECT_EQ(spPrint->GetItems().GetCount(), 1);
    EXPECT_EQ(spPrint->GetRulers().m_rgbRulerLine[0], Rulers::kDefaultRulerColor[0]);
    EXPECT_EQ(spPrint->GetRulers().Side(0).m_chain.m_aTicks, spView->GetRulers().Side(0).m_chain.m_aTicks);

    // Plain mode for a sketch: no rulers, no annotations, no pan or zoom.
    spView->SetPlainMode();
    EXPECT_FALSE(spView->GetRC2D().m_bZoom);
    EXPECT_FALSE(spView->m_bShowAxesAnnotation);
    CRecordingDC dc;
    spView->Reset();
    spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
    const std::vector<std::string> texts = dc.GetCalls("TextOut");
    for (const std::string& t : texts)
        EXPECT_EQ(t.find("\"100\""), std::string::npos) << t;
}

// A context lent to the view for a draw stays with that draw: copies of the view, its settings and its pushed
// attributes never take it.
TEST(Derived2DViewCtxt_Copy, NoCopyTakesTheContextLentToTheView)
{
    auto spView = view2dtest::NewView();
    view2dtest::AddPolygon(*spView, {{0, 0}, {100, 0}, {100, 50}, {0, 50}});
    CRecordingDC lent;
    RC2D& rc = spView->GetRC2D();
    const platform::ScopedValue drawsOn(rc.m_pDC, &lent);  // as a draw lends it

    for (const bool bSettingsOnly : {true, false}) {
        CComPtr<Derived2DViewCtxt> spClone;
        spClone.Attach(spView->Clone(bSettingsOnly));
        EXPECT_EQ(spClone->GetRC2D().m_pDC, nullptr) << (bSettingsOnly ? "settings" : "full clone");
    }
    auto spCopy = view2dtest::NewView();
    spCopy->CopyAll(*spView);
    EXPECT_EQ(spCopy->GetRC2D().m_pDC, nullptr);
    spCopy->CopyContent(*spView);
    EXPECT_EQ(spCopy->GetRC2D().m_pDC, nullptr);

    // Attributes pushed during the draw and popped after it.
    auto spDraw = Query<IDraw>(spView.p, IID_IDraw);
    ASSERT_EQ(spDraw->PushAttrib(), S_OK);
    rc.m_pDC = nullptr;
    ASSERT_EQ(spDraw->PopAttrib(), S_OK);
    EXPECT_EQ(rc.m_pDC, nullptr);
}

// The print manager's copies show the measurements as the view does: a distance with its text dragged aside
// and a host's own text, and a point with its leader, drawn pixel for pixel alike.
TEST(Derived2DViewCtxt_Copy, CopiesDrawTheMeasurementsAsTheViewDoes)
{
    auto spView = view2dtest::NewView();
    view2dtest::AddPolygon(*spView, {{0, 0}, {120, 0}, {120, 60}, {0, 60}});
    ASSERT_TRUE(spView->UpdateLayout());
    RC2D* pRC = &spView->GetRC2D();
    auto* pDistance = NewDistance(*pRC, 20, 20, 80, 20);
    pDistance->SetTextLocation(Point2D(40, 35), false, pRC);
    pDistance->SetText("60 mm");
    spView->AddItem(pDistance);
    auto* pPoint = new SceneItem2DMeasurement;
    pPoint->SetMode(SceneItem2DMeasurement::eModePoint);
    pPoint->SetPointCount(1);
    pPoint->SetPoint(0, 100, 40);
    pPoint->InitMeasurement(pRC);
    pPoint->SetTextLocation(Point2D(90, 50), false, pRC);
    spView->AddItem(pPoint);

    const CRect bounds(0, 0, 400, 300);
    auto Draw = [&bounds](Derived2DViewCtxt& view) {
        CImageDC dc(bounds.Width(), bounds.Height());
        view.OnDraw(&dc, bounds, nullptr);
        return gditest::ImageOf(dc);
    };
    const gditest::Image screen = Draw(*spView);
    CComPtr<Derived2DViewCtxt> spClone;
    spClone.Attach(spView->Clone(false));
    auto spRefreshed = view2dtest::NewView();
    spRefreshed->CopyContent(*spView);
    for (Derived2DViewCtxt* pCopy : {spClone.p, spRefreshed.p}) {
        const Model2D& items = pCopy->GetItems();
        const auto* pCopied = dynamic_cast<SceneItem2DMeasurement*>(items.GetItem(items.FindIndex(1)));
        ASSERT_NE(pCopied, nullptr);
        EXPECT_NE(pCopied, pDistance);
        EXPECT_EQ(pCopied->GetPointCount(), 3);
        EXPECT_EQ(std::string(pCopied->GetText()), "60 mm");
        EXPECT_EQ(gditest::CountDiffering(Draw(*pCopy), screen, 0), 0);
    }
}

}  // namespace
}  // namespace ZQ

namespace ZQ {
namespace {

// The context's own pen before the view draws, told apart from the view's pens by its colour.
constexpr COLORREF kContextPenColor = RGB(1, 2, 3);

// The width of every pen the calls select, in order, but for the context's own pen given back.
std::vector<int> PenWidths(const CRecordingDC& dc)
{
    std::vector<int> widths;
    for (const std::string& call : dc.GetCalls("SelectObject")) {
        int nStyle = 0, nWidth = 0;
        if (std::sscanf(call.c_str(), "SelectObject(CPen(%d,%d,", &nStyle, &nWidth) == 2 &&
            call.find("RGB(1,2,3)") == std::string::npos)
            widths.push_back(nWidth);
    }
    return widths;
}

// On a page a screen pixel is several device dots. Drawn so, the view keeps the screen's proportions: every pen
// (a distance's lines and text frame, the axes symbol, the network's lines at the view's line width, kept in
// screen pixels) is as many dots wide as a pixel is, and the caption keeps its distance from the corner.
TEST(Derived2DViewCtxt_Draw, PenWidthsAndOffsetsInPixelsBecomeDotsOfTheDevice)
{
    CPen own(PS_SOLID, 1, kContextPenColor);
    const auto Draw = [&own](int nDots, CRecordingDC& dc) {
        auto spView = NewView();
        AddPolygon(*spView, {{0, 0}, {120, 0}, {120, 60}, {0, 60}});
        spView->m_bShowAxesAnnotation = true;
        spView->m_bShowSideAnnotation = true;
        view2d::ShowRulersOrGrid(spView->GetRC2D()) = false;
        ASSERT_TRUE(spView->UpdateLayout());
        RC2D* pRC = &spView->GetRC2D();
        auto* pDistance = NewDistance(*pRC, 20, 20, 80, 20);
        spView->AddItem(pDistance);
        pRC->m_nDotsPerPixel = nDots;
        dc.SelectObject(&own);
        spView->OnDraw(&dc, CRect(0, 0, 400, 300), nullptr);
    };
    CRecordingDC screen(400, 300), page(400, 300);
    Draw(1, screen);
    Draw(3, page);
    const std::vector<int> onScreen = PenWidths(screen);
    ASSERT_FALSE(onScreen.empty());
    std::vector<int> expected;
    for (const int n : onScreen)
        expected.push_back(3 * n);
    EXPECT_EQ(PenWidths(page), expected);
    // The axes symbol's pens are two pixels wide, the distance's one.
    EXPECT_NE(std::find(onScreen.begin(), onScreen.end(), 2), onScreen.end());
    EXPECT_NE(std::find(onScreen.begin(), onScreen.end(), 1), onScreen.end());
}

// The axes symbol keeps its labels inside the view: in a small view the label under the X axis would reach below
// the view's bottom (on a page: into its margin).
TEST(Derived2DViewCtxt_Draw, TheAxesSymbolsLabelsStayInsideTheView)
{
    for (const int cx : {200, 400, 2000}) {
        SCOPED_TRACE(cx);
        const int cy = cx * 3 / 4;
        auto spView = NewView(cx, cy);
        AddPolygon(*spView, {{0, 0}, {120, 0}, {120, 60}, {0, 60}});
        spView->m_bShowAxesAnnotation = true;  // the view's own frame: X to the right with its label below
        // Below the view's bottom the image shows only what reaches out of the view.
        CImageDC dc(cx, cy + 40);
        spView->OnDraw(&dc, CRect(0, 0, cx, cy), nullptr);
        const gditest::Image image = gditest::ImageOf(dc);
        int nOutside = 0;
        for (int y = cy; y < image.cy; ++y)
            for (int x = 0; x < image.cx; ++x)
                nOutside += image.At(x, y) != image.At(0, image.cy - 1);
        EXPECT_EQ(nOutside, 0);
    }
}

}  // namespace
}  // namespace ZQ
