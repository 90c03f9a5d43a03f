// The control's model parts as a host reaches them: the model (IModel), its external models (IArray), the model's
// notices turned into host events (INotify), the view points (IArray2, IViewPointArray) and the named properties
// (IPropertyArray). Every test works through the interfaces and checks the references it took come back.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "control/view2d/Derived2DViewCtxt.h"
#include "geometry2d/scene/SceneItem2DMeasurement.h"
#include "platform/com/BSTR.h"
#include "siblings/CallRecord.h"
#include "siblings/wqhost32/OverlayView2D.h"
#include "siblings/wqscene32/ScreenGrid.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqmodel32/ViewPointDg.h"
#include "siblings/wqscene32/GatewayPropertyArray.h"
#include "tests/control/core/ControlTestSupport.h"
#include "tests/control/core/EventSink.h"
#include "tests/platform/win/WinTestSupport.h"

namespace {

using namespace controltest;
using ZQ::QVGLCtrl;

// EXPECT rather than ASSERT, because a gtest ASSERT returns without a value and so does not
// compile in a function that returns one. A failed lookup is therefore recorded and the test goes
// on. The reference from QueryInterface belongs to the returned pointer, so a form like
// Query<IUnknown>(x, iid).p compares an address and gives the reference back at the end of that
// statement.
template <class I>
CComPtr<I> Query(IUnknown* pUnknown, REFIID iid)
{
    CComPtr<I> sp;
    EXPECT_EQ(pUnknown->QueryInterface(iid, reinterpret_cast<void**>(sp.Receive())), S_OK);
    return sp;
}

// Takes over the string: it is converted first and then freed, so the caller must not use or free
// the BSTR after the call.
std::string TextOf(BSTR bstr)
{
    std::string text = platform::Utf8FromBSTR(bstr);
    SysFreeString(bstr);
    return text;
}

// The VARIANT borrows p without AddRef. It must not go to VariantClear, which would release a
// reference that was not taken here.
VARIANT Unknown(IUnknown* p)
{
    VARIANT v;
    VariantInit(&v);
    v.vt = VT_UNKNOWN;
    v.punkVal = p;
    return v;
}

// A control with a model holding entities and view points, its parts at hand, a host sink connected.
struct ModelControl {
    // The order matters for the count check in the destructor. The container pointer lives in an
    // inner block so that its reference is gone before nStartCount is read, and the sink is
    // connected before that too, so whatever the connection costs is part of the baseline.
    ModelControl()
    {
        {
            CComPtr<IConnectionPointContainer> spContainer =
                Query<IConnectionPointContainer>(control.spDispatch, IID_IConnectionPointContainer);
            spContainer->FindConnectionPoint(DIID__DSolvixEvents, spPoint.Receive());
        }
        spPoint->Advise(&sink, &dwCookie);
        nStartCount = ctrl.GetRefCount();
    }
    // Locals declared after the ModelControl are destroyed before it, so a test's smart pointers
    // have already let go here, while raw references must be released by hand. The count is
    // compared before Unadvise, in the same connected state in which it was read. Unadvise belongs
    // in this body because the sink member is destroyed right after it, ahead of spPoint.
    ~ModelControl()
    {
        // Every reference a test took went back.
        EXPECT_EQ(ctrl.GetRefCount(), nStartCount);
        spPoint->Unadvise(dwCookie);
    }
    // Dereferences without a check, so it needs a control that was built with a model. The last
    // test, which has none, does not use ModelControl for that reason.
    ZQ::Model& Model() { return *ctrl.GetModelObject(); }
    // Entities named in order, each with two points apart in x.
    void AddEntities(std::initializer_list<const char*> names, const char* pszType = "Line")
    {
        for (const char* pszName : names) {
            auto* pEntity = new ZQ::ModelEntity(pszName, pszType);
            pEntity->GetPoints() = {{0, 0, 0}, {1, 0, 0}};
            Model().Add(pEntity);
        }
    }
    void AddViewPoints(std::initializer_list<const char*> names)
    {
        for (const char* pszName : names) {
            ZQ::ViewPoint vp;
            vp.strName = pszName;
            Model().AddViewPoint(vp);
        }
    }
    // Reads the names straight from the model and not through the view point parts, so a test can
    // check what a part did against an independent source.
    std::vector<std::string> ViewPointNames()
    {
        std::vector<std::string> names;
        for (int i = 0; i < Model().GetViewPointCount(); ++i)
            names.emplace_back(Model().GetViewPoint(i).strName.GetString());
        return names;
    }
    // These accessors hand out addresses of members inside the control without AddRef. The
    // pointers hold only as long as the control does and must not be released by the test.
    IModel* ModelPart() { return &ctrl.m_xModel; }
    IArray* Externals() { return &ctrl.m_xExternModels; }
    IArray2* ViewPoints() { return &ctrl.m_xViewPoints; }
    IViewPointArray* ViewPointArray() { return &ctrl.m_xViewPointArray; }
    IPropertyArray* Properties() { return &ctrl.m_xPropertyArray; }

    TestControl control;
    // Bound from control.pCtrl while the members are initialised, so control has to stay declared
    // above it.
    QVGLCtrl& ctrl = *control.pCtrl;
    CComPtr<IConnectionPoint> spPoint;
    EventSink sink;
    DWORD dwCookie = 0;
    ULONG nStartCount = 0;
};

// A free-standing model as a host holds it (its IUnknown, one reference).
struct HostModel {
    // The new model starts with no reference; this query gives it its first one, which spUnknown
    // owns. pModel is a bare pointer beside it, so GetRefCount reads 1 until someone else takes a
    // reference, and the model goes when the last one is released.
    HostModel() { pModel->QueryInterface(IID_IUnknown, reinterpret_cast<void**>(spUnknown.Receive())); }
    ZQ::Model* pModel = new ZQ::Model;
    CComPtr<IUnknown> spUnknown;
};

// --- The model part ---

TEST(Control_ModelPart, GetModelHandsOutTheModelPartWithOneReferenceOfTheControl)
{
    ModelControl c;
    VARIANT result;
    ASSERT_EQ(Call(c.control.spDispatch, kGetModel, {}, &result), S_OK);
    ASSERT_EQ(result.vt, VT_UNKNOWN);
    EXPECT_EQ(result.punkVal, static_cast<IUnknown*>(c.ModelPart()));
    // The expected count is the baseline plus the one reference that the VARIANT carries, so this
    // has to be read before the identity query below adds another.
    EXPECT_EQ(c.ctrl.GetRefCount(), c.nStartCount + 1);
    // Its identity is the control's, not the part's.
    CComPtr<IUnknown> spUnknown = Query<IUnknown>(result.punkVal, IID_IUnknown);
    EXPECT_EQ(spUnknown.p, Query<IUnknown>(c.control.spDispatch, IID_IUnknown).p);
    spUnknown.Release();
    // The VARIANT is a plain struct without a destructor, so its reference is released by hand;
    // otherwise the count check in ~ModelControl would fail.
    result.punkVal->Release();

    // A null out pointer gets DISP_E_PARAMNOTOPTIONAL here and not the E_POINTER usual in COM.
    // Many of the parts' methods share this answer, and hosts see it.
    EXPECT_EQ(c.ModelPart()->QueryInterface(IID_IModel, nullptr), DISP_E_PARAMNOTOPTIONAL);
    // What the model answers comes through the part: the model itself behind the object pointer.
    EXPECT_EQ(ZQ::GetObjectIntern<ZQ::Model>(c.ModelPart()), &c.Model());
}

TEST(Control_ModelPart, EachGeneratorRequestMakesANewGeneratorThatTheCallerAloneHolds)
{
    ModelControl c;
    for (const IID& iid : {IID_IQVObjGenerator, IID_IObjectGenerator_ZQ}) {
        CComPtr<IUnknown> spFirst = Query<IUnknown>(c.ModelPart(), iid);
        CComPtr<IUnknown> spSecond = Query<IUnknown>(c.ModelPart(), iid);
        EXPECT_NE(spFirst.p, spSecond.p);
        // The generator lives on its own count. Holding two of them leaves the control's count at
        // the baseline.
        EXPECT_EQ(c.ctrl.GetRefCount(), c.nStartCount);
        // The caller's reference is the only one: one more and one less leave one.
        EXPECT_EQ(spFirst->AddRef(), 2u);
        // AddRef and Release return the new count, so 2 and then 1 prove that the count was 1
        // before. The smart pointer still owns that last reference and releases it at the end of
        // the pass.
        EXPECT_EQ(spFirst->Release(), 1u);
    }
}

TEST(Control_ModelPart, LookupAsksTheModelThenTheGlobalApiThenTheModellerThenTheMap)
{
    ModelControl c;
    // The model's own interfaces come first, IUnknown aside (the control's identity).
    CComPtr<IUnknown> spModelZQ = Query<IUnknown>(c.ModelPart(), IID_IModel_ZQ);
    EXPECT_EQ(ZQ::GetObjectIntern<ZQ::Model>(spModelZQ), &c.Model());
    EXPECT_EQ(c.ctrl.GetRefCount(), c.nStartCount);  // the model's reference, not the control's
    // Released now so that it plays no part in the counts taken later in this test.
    spModelZQ.Release();

    // The global-API object is the one the view part answers.
    void* pFromModel = nullptr;
    void* pFromView = nullptr;
    const HRESULT hrModel = c.ModelPart()->QueryInterface(IID_IGlobalAPI_WQ, &pFromModel);
    const HRESULT hrView = c.ctrl.GetViewPart()->QueryInterface(IID_IGlobalAPI_WQ, &pFromView);
    // The test does not say whether such an object exists. Both parts must give the same result
    // and the same pointer, so two equal failures with two nulls pass as well, which is why the
    // loop below checks for null before it releases.
    EXPECT_EQ(hrModel, hrView);
    EXPECT_EQ(pFromModel, pFromView);
    for (void* pv : {pFromModel, pFromView})
        if (pv)
            static_cast<IUnknown*>(pv)->Release();

    // The modeller's interfaces: each answer carries the caller's own reference.
    constexpr IID kModellerIID = platform::MakeGUID("{0D7C2E11-5A43-4B7E-9F21-6C3B8E4D2A10}");
    HostModel modellerObject;
    c.ctrl.SetVJInterface(kModellerIID, modellerObject.spUnknown);
    c.ctrl.SetVJInterface(IID_IModel_ZQ, modellerObject.spUnknown);  // the model answers it first
    // Read after both registrations, so whatever the control holds for them is inside the baseline
    // and only the caller's reference shows as plus one.
    const ULONG nHeld = modellerObject.pModel->GetRefCount();
    {
        CComPtr<IUnknown> spModeller = Query<IUnknown>(c.ModelPart(), kModellerIID);
        EXPECT_EQ(spModeller.p, modellerObject.spUnknown.p);
        EXPECT_EQ(modellerObject.pModel->GetRefCount(), nHeld + 1);
        CComPtr<IUnknown> spFirst = Query<IUnknown>(c.ModelPart(), IID_IModel_ZQ);
        // The modeller object is registered for this IID too, yet the answer is the control's own
        // model. That proves the model is asked before the modeller.
        EXPECT_EQ(ZQ::GetObjectIntern<ZQ::Model>(spFirst), &c.Model());
    }
    EXPECT_EQ(modellerObject.pModel->GetRefCount(), nHeld);
    // Both registrations are withdrawn while modellerObject is still held. It was declared after
    // the control and so is destroyed before it.
    c.ctrl.SetVJInterface(kModellerIID, nullptr);
    c.ctrl.SetVJInterface(IID_IModel_ZQ, nullptr);

    // Nobody answers: E_NOINTERFACE with a null answer; drawing interfaces never reach the model.
    constexpr IID kUnknownIID = platform::MakeGUID("{6E0B9A52-1C7D-4F3A-8E65-2B9D4C7A1F08}");
    for (const IID& iid : {kUnknownIID, IID_IDraw}) {
        // Starts as a non-null value, so the null checked below must have been written by the
        // lookup and cannot be left over from the start.
        void* pv = reinterpret_cast<void*>(1);
        EXPECT_EQ(c.ModelPart()->QueryInterface(iid, &pv), E_NOINTERFACE);
        EXPECT_EQ(pv, nullptr);
    }
}

TEST(Control_ModelPart, SectionsByIndex)
{
    ModelControl c;
    c.AddEntities({"hull", "deck"});
    int n = 0;
    ASSERT_EQ(c.ModelPart()->GetSectionCount(&n), S_OK);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(c.ModelPart()->GetSectionCount(nullptr), DISP_E_PARAMNOTOPTIONAL);

    struct Case {
        int index;
        HRESULT hr;
        const char* name;
    } const cases[] = {{-1, DISP_E_BADINDEX, ""}, {2, DISP_E_BADINDEX, ""}, {0, S_OK, "hull"}, {1, S_OK, "deck"}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.index);
        // Only the rows that expect success read the entity, so the model is not asked for index
        // -1 or 2. The count is taken before GetSection to show later that the section gave its
        // reference back.
        ZQ::ModelEntity* pEntity = k.hr == S_OK ? c.Model().GetEntity(k.index) : nullptr;
        const ULONG nEntityRefs = pEntity ? pEntity->GetRefCount() : 0;
        CComPtr<ISection> spSection;
        ASSERT_EQ(c.ModelPart()->GetSection(k.index, spSection.Receive()), k.hr);
        if (k.hr != S_OK)
            continue;
        BSTR name = nullptr;
        ASSERT_EQ(spSection->GetName(&name), S_OK);
        EXPECT_EQ(TextOf(name), k.name);
        // Released before the comparison, since the section holds the entity for as long as the
        // host holds the section.
        spSection.Release();
        EXPECT_EQ(pEntity->GetRefCount(), nEntityRefs);
    }
    // Index 0 is valid here, so the error can only come from the null out pointer.
    EXPECT_EQ(c.ModelPart()->GetSection(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(Control_ModelPart, ItemsAreTheModelsSceneItems)
{
    ModelControl c;
    c.AddEntities({"plain"});
    // The model now holds plain at 0, label at 1 and mark at 2, but only the last two have the
    // scene item type. Item numbers count just those, so item 0 is entity 1.
    c.AddEntities({"label", "mark"}, ZQ::Model::kSceneItemType);
    int n = -1;
    ASSERT_EQ(c.ModelPart()->GetItemCount(&n), S_OK);
    EXPECT_EQ(n, 2);
    // The item calls accept a null out pointer and answer S_OK, unlike GetSectionCount and
    // GetSection, which refuse it.
    EXPECT_EQ(c.ModelPart()->GetItemCount(nullptr), S_OK);
    EXPECT_EQ(c.ModelPart()->GetItem(0, nullptr), S_OK);
    IItem* pItem = nullptr;
    EXPECT_EQ(c.ModelPart()->GetItem(2, &pItem), DISP_E_BADINDEX);
    EXPECT_EQ(c.ModelPart()->GetItem(-1, &pItem), DISP_E_BADINDEX);
    EXPECT_EQ(pItem, nullptr);

    // Each index gives its scene item, which a host reads and changes through the item itself.
    const char* const names[] = {"label", "mark"};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(names[i]);
        // The plus one skips the plain entity: item 0 is entity 1 and item 1 is entity 2.
        ZQ::Entity* pEntity = c.Model().GetEntity(i + 1);
        const LONG nEntityRefs = pEntity->GetRefCount();
        {
            CComPtr<IItem> spItem;
            ASSERT_EQ(c.ModelPart()->GetItem(i, spItem.Receive()), S_OK);
            ASSERT_NE(spItem.p, nullptr);
            BSTR name = nullptr;
            ASSERT_EQ(spItem->GetName(&name), S_OK);
            EXPECT_EQ(TextOf(name), names[i]);
            EXPECT_EQ(ZQ::GetObjectIntern<ZQ::Entity>(spItem), pEntity);
            ASSERT_EQ(spItem->SetVisible(VARIANT_FALSE), S_OK);
            VARIANT_BOOL bVisible = VARIANT_TRUE;
            ASSERT_EQ(spItem->GetVisibleFlag(&bVisible), S_OK);
            EXPECT_EQ(bVisible, VARIANT_FALSE);
            // Read from the entity itself, so the flag is shown to have reached the model and not
            // just a copy kept in the item.
            EXPECT_FALSE(pEntity->IsVisible());
            // SetModified counts up instead of setting a flag, so the check is relative to the
            // value read just before.
            const int nModified = pEntity->GetModifiedCount();
            ASSERT_EQ(spItem->SetModified(VARIANT_TRUE), S_OK);
            EXPECT_EQ(pEntity->GetModifiedCount(), nModified + 1);
            CComPtr<IItem> spParent;
            ASSERT_EQ(spItem->GetParent(spParent.Receive()), S_OK);
            // A top-level item has no parent, and that is not an error: the call answers S_OK with
            // a null pointer.
            EXPECT_EQ(spParent.p, nullptr);
            // One identity with the entity's section.
            CComPtr<ISection> spSection = Query<ISection>(spItem, IID_ISection);
            EXPECT_EQ(Query<IItem>(spSection, IID_IItem).p, spItem.p);
        }
        // Checked after the block has closed, when the item, the section and the parent pointer
        // have all been released.
        EXPECT_EQ(pEntity->GetRefCount(), nEntityRefs);
    }
    // A child item hands out its parent as an item.
    ZQ::Entity* pParent = c.Model().GetEntity(1);
    // The child goes under label. It is reached through the parent's section, because children are
    // asked for with ISection::GetChild, and then queried for its item interface.
    pParent->AddChild(new ZQ::ModelEntity("child", ZQ::Model::kSceneItemType));
    CComPtr<ISection> spParentSection;
    ASSERT_EQ(c.ModelPart()->GetSection(1, spParentSection.Receive()), S_OK);
    CComPtr<ISection> spChildSection;
    ASSERT_EQ(spParentSection->GetChild(0, spChildSection.Receive()), S_OK);
    CComPtr<IItem> spChild = Query<IItem>(spChildSection, IID_IItem);
    CComPtr<IItem> spParentItem;
    ASSERT_EQ(spChild->GetParent(spParentItem.Receive()), S_OK);
    EXPECT_EQ(ZQ::GetObjectIntern<ZQ::Entity>(spParentItem), pParent);
}

TEST(Control_ModelPart, ModelPathIsTheExpandedPath)
{
    ModelControl c;
    c.ctrl.m_strModelPath = "C:\\models\\hull.mzq";
    BSTR path = nullptr;
    ASSERT_EQ(c.ModelPart()->GetModelPath(&path), S_OK);
    // Compared with the control's own expansion and not with the literal set above, so the test
    // holds whatever the expansion makes of the path.
    EXPECT_EQ(TextOf(path), c.ctrl.GetExpandedModelPath().GetString());
    EXPECT_EQ(c.ModelPart()->GetModelPath(nullptr), S_OK);
}

TEST(Control_ModelPart, UpdateCopiesTheExternalModelsInOnceAndStampsTheView)
{
    ModelControl c;
    c.AddEntities({"own"});
    HostModel external;
    external.pModel->AddEntity(new ZQ::ModelEntity("other", "Line"));
    ASSERT_EQ(c.Externals()->Add(external.spUnknown), S_OK);
    for (int round = 1; round <= 2; ++round) {
        SCOPED_TRACE(round);
        // Cleared in each round, so the single View::UpdateModifiedTime call counted below belongs
        // to this round's Update alone.
        callrecord::Clear();
        ASSERT_EQ(c.ModelPart()->Update(), S_OK);
        // Derived copies of the round before go first: one copy of each external entity.
        ASSERT_EQ(c.Model().GetEntityCount(), 2);
        // Entity 0 is the control's own and entity 1 the copy. If the copies of round 1 stayed,
        // round 2 would find three entities and not two.
        EXPECT_TRUE(c.Model().GetEntity(1)->IsDerived());
        EXPECT_EQ(c.Model().GetUpdateCount(), round);
        EXPECT_EQ(callrecord::CallsOf("View::UpdateModifiedTime").size(), 1u);
    }
    c.Externals()->RemoveAll();
}

TEST(Control_ModelPart, UpdateInThe2DViewProjectsIntoTheViewContext)
{
    ModelControl c;
    c.AddEntities({"a", "b"});
    c.ctrl.GetEmbeddedView().SetViewType(ZQ::ViewBase::kViewType2D);
    // The 2D context does not exist until an update in the 2D view needs it, so the pointer is
    // fetched again after Update.
    ASSERT_EQ(c.ctrl.Get2DViewCtxt(), nullptr);
    ASSERT_EQ(c.ModelPart()->Update(), S_OK);
    ZQ::Derived2DViewCtxt* pContext = c.ctrl.Get2DViewCtxt();
    ASSERT_NE(pContext, nullptr);
    // Geometry type 0: the projection record's path, one line item per entity; the 3D update does not run.
    EXPECT_EQ(pContext->GetItems().GetCount(), 2);
    EXPECT_EQ(c.Model().GetUpdateCount(), 0);

    // Each update replaces the projection it made before and leaves what the host put into the view (a text, a
    // distance) where it was; a projected item the host removed stays removed.
    ZQ::Model2D& items = pContext->GetItems();
    ZQ::SceneItem2D* pText = items.AddNewText();
    CComPtr<ZQ::SceneItem2D> spDistance(new ZQ::SceneItem2DMeasurement);
    items.AddItem(spDistance);
    // Counts the items that are neither of the host's two, told apart by address. GetNextItem
    // moves pos on while it returns the current item, and pos turns null after the last one, which
    // ends the loop.
    const auto projected = [&] {
        int n = 0;
        for (POSITION pos = items.GetHeadPosition(); pos;)
            if (ZQ::SceneItem2D* pItem = items.GetNextItem(pos); pItem != pText && pItem != spDistance.p)
                ++n;
        return n;
    };
    ASSERT_EQ(c.ModelPart()->Update(), S_OK);
    // Two projected lines plus the host's text and distance make 4. An update that only appended
    // would leave 6.
    EXPECT_EQ(items.GetCount(), 4);
    EXPECT_EQ(projected(), 2);
    c.AddEntities({"c"});
    ASSERT_EQ(c.ModelPart()->Update(), S_OK);
    // Three entities now give three lines, and with the host's two items that makes 5.
    EXPECT_EQ(items.GetCount(), 5);
    EXPECT_EQ(projected(), 3);
    // The host's items move to the front, because the old projection is taken out from before them
    // and the new one is added behind them. The order is text, distance, then the lines.
    EXPECT_EQ(items.GetItem(items.FindIndex(0)), pText);
    EXPECT_EQ(items.GetItem(items.FindIndex(1)), spDistance.p);
    // Index 2 is the first projected line, after the host's two items. Deleting it leaves 4, so
    // the next update has to cope with an item of its last projection that is already gone; it
    // still ends at two host items plus three lines.
    items.DeleteItem(items.GetItem(items.FindIndex(2)));
    ASSERT_EQ(c.ModelPart()->Update(), S_OK);
    EXPECT_EQ(items.GetCount(), 5);
    EXPECT_EQ(projected(), 3);
}

// --- External models ---

TEST(Control_ExternalModels, ArrayOperationsKeepOneReferencePerEntry)
{
    ModelControl c;
    HostModel a;
    HostModel b;
    IArray* pArray = c.Externals();
    ASSERT_EQ(pArray->Add(a.spUnknown), S_OK);
    ASSERT_EQ(pArray->Add(a.spUnknown), S_OK);  // no check for duplicates
    // Inserting b at 0 gives the order b, a, a. With the reference each HostModel holds itself, a
    // stands at 3 and b at 2.
    ASSERT_EQ(pArray->InsertAt(0, b.spUnknown), S_OK);
    int n = 0;
    ASSERT_EQ(pArray->GetCount(&n), S_OK);
    EXPECT_EQ(n, 3);
    EXPECT_EQ(a.pModel->GetRefCount(), 3u);
    EXPECT_EQ(b.pModel->GetRefCount(), 2u);
    // Starts at -2, which is neither a valid index nor the -1 that means not found, so a call that
    // wrote nothing would show.
    int index = -2;
    ASSERT_EQ(pArray->Find(a.spUnknown, &index), S_OK);
    EXPECT_EQ(index, 1);  // the first of the two
    // Takes the first a out and leaves b, a. The removal at 0 below then takes b and leaves one a.
    ASSERT_EQ(pArray->RemoveAt(1), S_OK);
    EXPECT_EQ(a.pModel->GetRefCount(), 2u);
    ASSERT_EQ(pArray->RemoveAt(0), S_OK);
    EXPECT_EQ(b.pModel->GetRefCount(), 1u);
    ASSERT_EQ(pArray->Find(b.spUnknown, &index), S_OK);
    // Not finding a model is a normal answer: S_OK with index -1.
    EXPECT_EQ(index, -1);

    // IView's way in refuses duplicates; null empties the array.
    EXPECT_EQ(c.ctrl.AddExternalModel(a.spUnknown), S_OK);
    // The array still holds the remaining a, so adding it again answers S_OK but leaves one entry,
    // unlike IArray::Add above.
    EXPECT_EQ(c.ctrl.GetExternalModels().GetUsedCount(), 1);
    EXPECT_EQ(c.ctrl.AddExternalModel(nullptr), S_OK);
    EXPECT_EQ(c.ctrl.GetExternalModels().GetUsedCount(), 0);
    EXPECT_EQ(a.pModel->GetRefCount(), 1u);
    EXPECT_EQ(pArray->RemoveAll(), S_OK);  // on an empty array
}

// Each entry holds one reference of its model whatever happens around the array: both ways in, insertion and
// removal, the update that copies the models in, and a reload of the control's own model.
TEST(Control_ExternalModels, EntriesKeepOneReferenceThroughUpdatesAndReloads)
{
    ModelControl c;
    HostModel a;
    HostModel b;
    a.pModel->AddEntity(new ZQ::ModelEntity("a", "Line"));
    b.pModel->AddEntity(new ZQ::ModelEntity("b", "Line"));
    const std::string path = WriteModelFile("external-reload.mzq", "reloaded");
    IArray* pArray = c.Externals();
    ASSERT_EQ(pArray->Add(a.spUnknown), S_OK);
    ASSERT_EQ(c.ctrl.AddExternalModel(b.spUnknown), S_OK);
    // Starting from a, b, the insertion gives a, a, b. With the hosts' own references the counts
    // are 3 and 2.
    ASSERT_EQ(pArray->InsertAt(1, a.spUnknown), S_OK);
    const auto expectCounts = [&](ULONG nA, ULONG nB) {
        EXPECT_EQ(a.pModel->GetRefCount(), nA);
        EXPECT_EQ(b.pModel->GetRefCount(), nB);
    };
    expectCounts(3, 2);
    // Two rounds, so that a reference lost or kept by each update or reload would add up and show
    // in the second one.
    for (int round = 0; round < 2; ++round) {
        ASSERT_EQ(c.ModelPart()->Update(), S_OK);
        ASSERT_EQ(Put(c.control.spDispatch, kModelPath, Text(path.c_str())), S_OK);  // the control reloads
        EXPECT_EQ(ModelContent(c.Model()), "reloaded");
        expectCounts(3, 2);
    }
    // Removes the first a and leaves a, b, so only the count of a drops.
    ASSERT_EQ(pArray->RemoveAt(0), S_OK);
    expectCounts(2, 2);
    ASSERT_EQ(c.ctrl.AddExternalModel(nullptr), S_OK);
    // Emptying the array through the control's own method must also release entries that came in
    // through IArray, so both models are back to their host's single reference.
    expectCounts(1, 1);
}

TEST(Control_ExternalModels, GetAtHandsOutTheModelsOwnIModelWithOneReference)
{
    ModelControl c;
    HostModel a;
    a.pModel->AddEntity(new ZQ::ModelEntity("hull", "Line"));
    ASSERT_EQ(c.Externals()->Add(a.spUnknown), S_OK);
    ASSERT_EQ(a.pModel->GetRefCount(), 2u);
    CComPtr<IUnknown> spAt;
    ASSERT_EQ(c.Externals()->GetAt(0, spAt.Receive()), S_OK);
    ASSERT_TRUE(spAt);
    // The three references are the host's, the array entry's and the one in spAt.
    EXPECT_EQ(a.pModel->GetRefCount(), 3u);
    // The model's own interface: its identity, the model behind it, its entities as sections.
    EXPECT_EQ(Query<IUnknown>(spAt, IID_IUnknown).p, a.spUnknown.p);
    EXPECT_EQ(ZQ::GetObjectIntern<ZQ::Model>(spAt), a.pModel);
    // A static cast makes no query and takes no reference. It relies on GetAt handing out the
    // model's IModel pointer itself, even though the out type is IUnknown.
    auto* pModel = static_cast<IModel*>(static_cast<IUnknown*>(spAt));
    int n = 0;
    ASSERT_EQ(pModel->GetSectionCount(&n), S_OK);
    EXPECT_EQ(n, 1);
    CComPtr<ISection> spSection;
    ASSERT_EQ(pModel->GetSection(0, spSection.Receive()), S_OK);
    BSTR name = nullptr;
    ASSERT_EQ(spSection->GetName(&name), S_OK);
    EXPECT_EQ(TextOf(name), "hull");
    EXPECT_EQ(pModel->GetSection(1, spSection.Receive()), DISP_E_BADINDEX);
    EXPECT_EQ(pModel->GetSectionCount(nullptr), DISP_E_PARAMNOTOPTIONAL);
    ASSERT_EQ(pModel->Update(), S_OK);
    EXPECT_EQ(a.pModel->GetUpdateCount(), 1);
    wintest::TempFolder folder;
    std::string saved = folder.System("hull.mzq");
    // The missing folder is not created, so this path makes Save fail with the model's own error
    // code instead of a null argument error.
    std::string nowhere = folder.System("missing\\hull.mzq");
    EXPECT_EQ(pModel->Save(saved.data()), S_OK);
    EXPECT_NE(folder.Read("hull.mzq").find("hull"), std::string::npos);
    EXPECT_EQ(pModel->Save(nowhere.data()), ZQ::Model::kHrSaveFailed);
    EXPECT_EQ(pModel->Save(nullptr), DISP_E_PARAMNOTOPTIONAL);
    // What GetAt hands out can go back in: it names the same model.
    int index = -1;
    ASSERT_EQ(c.Externals()->Find(spAt, &index), S_OK);
    EXPECT_EQ(index, 0);
    // The section and the model pointer both go before the count is read, which leaves the host's
    // reference and the array entry's.
    spSection.Release();
    spAt.Release();
    EXPECT_EQ(a.pModel->GetRefCount(), 2u);
    c.Externals()->RemoveAll();
}

TEST(Control_ExternalModels, RemoveAllReleasesEveryModelHoweverManyReferencesItHas)
{
    ModelControl c;
    HostModel busy;
    // A host that holds many references: the array's must still go back.
    for (int i = 0; i < 120; ++i)
        busy.pModel->AddRef();
    ASSERT_EQ(c.Externals()->Add(busy.spUnknown), S_OK);
    ASSERT_EQ(c.Externals()->Add(busy.spUnknown), S_OK);
    // One reference from HostModel, 120 from the loop and one for each of the two entries make
    // 123. RemoveAll must take off exactly two, whatever the rest of the count is.
    EXPECT_EQ(busy.pModel->GetRefCount(), 123u);
    ASSERT_EQ(c.Externals()->RemoveAll(), S_OK);
    EXPECT_EQ(busy.pModel->GetRefCount(), 121u);
    // Gives the loop's references back, so that the one in HostModel is the last and ends the
    // model.
    for (int i = 0; i < 120; ++i)
        busy.pModel->Release();
}

TEST(Control_ExternalModels, TheControlGivesItsReferencesBackWhenItGoes)
{
    // Declared outside the block so that it outlives the control. The test leaves the array filled
    // on purpose: the entry has to be released by the control's own end.
    HostModel a;
    {
        ModelControl c;
        ASSERT_EQ(c.Externals()->Add(a.spUnknown), S_OK);
        EXPECT_EQ(a.pModel->GetRefCount(), 2u);
    }
    EXPECT_EQ(a.pModel->GetRefCount(), 1u);
}

TEST(Control_ExternalModels, AnotherControlsModelPartNamesItsModel)
{
    ModelControl c;
    ModelControl other;
    // The array accepts a control's model part and finds the model behind it. A control's identity
    // pointer is a different matter: RefusedCallsChangeNothing shows it refused with E_UNEXPECTED.
    ASSERT_EQ(c.Externals()->Add(other.ModelPart()), S_OK);
    CComPtr<IUnknown> spAt;
    int index = -1;
    ASSERT_EQ(c.Externals()->Find(other.ModelPart(), &index), S_OK);
    EXPECT_EQ(index, 0);
    // The other control is declared later and therefore destroyed first, so the entry is dropped
    // while both controls are still there.
    c.Externals()->RemoveAll();
}

// --- Notices ---

struct SolvixEventSeen {
    // Plain copies of what an event carried, taken while it is delivered. They hold no reference,
    // so collecting events does not disturb the counts that the tests compare.
    LONG type;
    VARTYPE vt0;
    VARTYPE vt1;
    std::string name0;  // the name of the section in param0, "" for none
    // Tells an absent second section, sent as VT_UNKNOWN with a null pointer, from one that is
    // there.
    bool bNull1;
};

// The section's reference is given back on return, so looking at an event leaves the entity's
// count as it was.
std::string SectionName(const VARIANT& v)
{
    if (v.vt != VT_UNKNOWN || !v.punkVal)
        return "";
    CComPtr<ISection> spSection = Query<ISection>(v.punkVal, IID_ISection);
    BSTR name = nullptr;
    spSection->GetName(&name);
    return TextOf(name);
}

struct NoticeControl : ModelControl {
    NoticeControl()
    {
        // IDispatch passes arguments last first: rgvarg[2] is the event type, rgvarg[1] the first
        // parameter and rgvarg[0] the second, which arrives as a pointer to another VARIANT. The
        // lambda captures this, so the object must stay where it was built.
        sink.onEvent = [this](DISPID dispid, DISPPARAMS& params) {
            if (dispid != QVGLCtrl::kDispIdSolvixEvent || params.cArgs != 3)
                return;
            const VARIANT& param1 = *params.rgvarg[0].pvarVal;
            seen.push_back({params.rgvarg[2].lVal, params.rgvarg[1].vt, param1.vt, SectionName(params.rgvarg[1]),
                            param1.vt == VT_UNKNOWN && !param1.punkVal});
        };
    }
    std::vector<SolvixEventSeen> seen;
};

TEST(Control_Notices, StructureChangesReachTheHostOnlyWhileRequested)
{
    NoticeControl c;
    ZQ::INotify* pNotify = c.ctrl.GetNotifyPart();
    // These are the flags the control registers with. Under them the entity added next causes no
    // host event.
    EXPECT_EQ(c.Model().GetClientFlags(pNotify), QVGLCtrl::kClientFlagsControl);
    c.AddEntities({"a"});
    EXPECT_TRUE(c.seen.empty());

    VARIANT result;
    ASSERT_EQ(Call(c.control.spDispatch, kRequestEvent, {Long(11), Bool(true)}, &result), S_OK);
    EXPECT_EQ(c.Model().GetClientFlags(pNotify), QVGLCtrl::kClientFlagsStructure);
    c.AddEntities({"b", "c"});
    // One event for each entity added, so b and c give two; a was added before the request and is
    // not reported afterwards.
    ASSERT_EQ(c.seen.size(), 2u);
    for (const SolvixEventSeen& e : c.seen) {
        EXPECT_EQ(e.type, QVGLCtrl::kEventStructureChanged);
        EXPECT_EQ(e.vt0, VT_UINT);
        EXPECT_EQ(e.vt1, VT_UINT);
    }

    ASSERT_EQ(Call(c.control.spDispatch, kRequestEvent, {Long(11), Bool(false)}, &result), S_OK);
    // Switching the request off leaves the flags at 0 and does not bring back the
    // kClientFlagsControl that the control started with.
    EXPECT_EQ(c.Model().GetClientFlags(pNotify), 0);
    c.AddEntities({"d"});
    EXPECT_EQ(c.seen.size(), 2u);
}

TEST(Control_Notices, CollisionsFireTheTwoSectionsAndKeepNoReference)
{
    NoticeControl c;
    c.AddEntities({"first", "second"});
    ZQ::ModelEntity* pFirst = c.Model().GetEntity(0);
    ZQ::ModelEntity* pSecond = c.Model().GetEntity(1);
    const ULONG nFirstRefs = pFirst->GetRefCount();
    struct Case {
        ZQ::Entity* p1;
        ZQ::Entity* p2;
        const char* name0;
        // The rows cover both sections present, no second one and no first one. A missing section
        // is still sent as VT_UNKNOWN, with a null pointer, so the host sees the same argument
        // types each time.
        bool bNull1;
    } const cases[] = {{pFirst, pSecond, "first", false}, {pSecond, nullptr, "second", true}, {nullptr, pFirst, "", false}};
    for (const Case& k : cases) {
        ZQ::NotifyRecord record;
        record.m_nKind = ZQ::NotifyRecord::kKindCollision;
        record.m_pEntity1 = k.p1;
        record.m_pEntity2 = k.p2;
        ASSERT_EQ(c.ctrl.GetNotifyPart()->Notify(&record), S_OK);
    }
    // ASSERT, because the loop below uses one index for both lists and would run past the end of
    // cases if there were more events.
    ASSERT_EQ(c.seen.size(), std::size(cases));
    for (std::size_t i = 0; i < c.seen.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(c.seen[i].type, QVGLCtrl::kEventCollision);
        EXPECT_EQ(c.seen[i].vt0, VT_UNKNOWN);
        EXPECT_EQ(c.seen[i].vt1, VT_UNKNOWN);
        EXPECT_EQ(c.seen[i].name0, cases[i].name0);
        EXPECT_EQ(c.seen[i].bNull1, cases[i].bNull1);
    }
    EXPECT_EQ(pFirst->GetRefCount(), nFirstRefs);
    EXPECT_EQ(c.ctrl.GetNotifyPart()->Notify(nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(Control_Notices, ModuleMessagesGoToTheControlsHandler)
{
    // Overrides the handler to record the message, which shows that the notice part calls back
    // into its control through the virtual method and passes the value on unchanged.
    struct Ctrl : ZQ::SolvixCtrl {
        void OnModelModuleMessage(intptr_t nMessage) override { messages.push_back(nMessage); }
        std::vector<intptr_t> messages;
    };
    auto* pCtrl = new Ctrl;
    ZQ::NotifyRecord record;
    record.m_nKind = ZQ::NotifyRecord::kKindModuleMessage;
    record.m_nValue = 4711;
    EXPECT_EQ(pCtrl->GetNotifyPart()->Notify(&record), S_OK);
    EXPECT_EQ(pCtrl->messages, std::vector<intptr_t>{4711});
    // The control is on its own count, so the test ends it by giving up the first reference and
    // not with delete.
    pCtrl->InternalRelease();
}

// --- View points ---

TEST(Control_ViewPoints, RemovingMovesTheDefault)
{
    struct Case {
        int nRemove;
        int nDefaultAfter;
        // The default is 1, which is b. Removing b itself leaves no default (-1), removing a
        // before it shifts b down to 0, and removing c behind it changes nothing. In the last two
        // rows the default still names b.
        std::vector<std::string> namesAfter;
    } const cases[] = {{1, -1, {"a", "c"}}, {0, 0, {"b", "c"}}, {2, 1, {"a", "b"}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.nRemove);
        ModelControl c;
        c.AddViewPoints({"a", "b", "c"});
        c.Model().SetDefaultViewPoint(1);
        ASSERT_EQ(c.ViewPoints()->RemoveAt(k.nRemove), S_OK);
        EXPECT_EQ(c.Model().GetDefaultViewPoint(), k.nDefaultAfter);
        EXPECT_EQ(c.ViewPointNames(), k.namesAfter);
    }
}

TEST(Control_ViewPoints, InsertingBeforeTheDefaultMovesIt)
{
    struct Case {
        int nDefault;
        int nInsertAt;
        // The default moves up by one when the insertion index is at or below it: with default 1,
        // inserting at 1 gives 2 and inserting at 2 leaves 1. No default (-1) stays that way.
        // Index 2 equals the count and appends.
        int nDefaultAfter;
    } const cases[] = {{0, 0, 1}, {-1, 0, -1}, {0, 1, 0}, {1, 1, 2}, {1, 2, 1}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.nDefault << " at " << k.nInsertAt);
        ModelControl c;
        c.AddViewPoints({"a", "b"});
        c.Model().SetDefaultViewPoint(k.nDefault);
        // Drops what the set-up recorded, so the list compared below holds only the calls made by
        // InsertAt.
        callrecord::Clear();
        ASSERT_EQ(c.ViewPoints()->InsertAt(k.nInsertAt, nullptr), S_OK);
        EXPECT_EQ(c.Model().GetDefaultViewPoint(), k.nDefaultAfter);
        ASSERT_EQ(c.Model().GetViewPointCount(), 3);
        // The new view point holds the current view and sits at its place.
        EXPECT_EQ(callrecord::Calls(), std::vector<std::string>{"ViewPointVw::Store(gateway)"});
        // A null argument inserts an unnamed view point, so the empty name shows where the new one
        // landed.
        EXPECT_EQ(c.ViewPointNames()[static_cast<std::size_t>(k.nInsertAt)], "");
    }
}

TEST(Control_ViewPoints, InsertNewWithANegativeIndexAppends)
{
    ModelControl c;
    c.AddViewPoints({"a"});
    ASSERT_EQ(c.ViewPoints()->InsertNew(0, -1), S_OK);
    EXPECT_EQ(c.ViewPointNames(), (std::vector<std::string>{"a", ""}));
    // With two view points present, 3 lies beyond the end and is refused; only a negative index
    // stands for the end.
    EXPECT_EQ(c.ViewPoints()->InsertNew(0, 3), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(c.Model().GetViewPointCount(), 2);
}

TEST(Control_ViewPoints, AViewPointHandedOutCanBeFoundAddedAndSetBack)
{
    ModelControl c;
    c.AddViewPoints({"front", "top"});
    VARIANT v;
    VariantInit(&v);
    ASSERT_EQ(c.ViewPoints()->GetAt(1, &v), S_OK);
    ASSERT_EQ(v.vt, VT_UNKNOWN);
    CComPtr<IViewPoint> spTop = Query<IViewPoint>(v.punkVal, IID_IViewPoint);
    // A bare pointer to the object behind the interface. It stays valid through spTop and v, which
    // is what allows it to be read after RemoveAll below.
    auto* pTop = ZQ::GetObjectIntern<ZQ::ViewPointDg>(spTop);
    ASSERT_NE(pTop, nullptr);
    EXPECT_EQ(pTop->GetEntity()->GetName(), "top");

    ASSERT_EQ(c.ViewPoints()->SetAt(0, &v), S_OK);  // the first place now holds "top" as well
    ASSERT_EQ(c.ViewPoints()->Add(&v), S_OK);
    // SetAt turns front, top into top, top, and Add puts a third one behind them.
    EXPECT_EQ(c.ViewPointNames(), (std::vector<std::string>{"top", "top", "top"}));

    VARIANT name = Text("top");
    int index = -2;
    ASSERT_EQ(c.ViewPoints()->Find(&name, &index), S_OK);
    // Three view points match now, and Find gives the first.
    EXPECT_EQ(index, 0);
    // Text gives the VARIANT a string of its own, which has to be cleared before the variable is
    // used for the next name.
    VariantClear(&name);
    name = Text("side");
    ASSERT_EQ(c.ViewPoints()->Find(&name, &index), S_OK);
    EXPECT_EQ(index, -1);
    VariantClear(&name);

    // A view point a host holds outlives its removal.
    ASSERT_EQ(c.ViewPoints()->RemoveAll(), S_OK);
    EXPECT_EQ(c.Model().GetViewPointCount(), 0);
    EXPECT_EQ(pTop->GetEntity()->GetName(), "top");
    // GetAt gave this VARIANT its own reference; clearing it releases that one, while spTop lets
    // go by itself.
    VariantClear(&v);
}

TEST(Control_ViewPoints, TheOlderArrayAddsNamedViewPointsAndKeepsTheDefault)
{
    ModelControl c;
    IViewPointArray* pArray = c.ViewPointArray();
    char front[] = "front";
    ASSERT_EQ(pArray->Add(front), S_OK);
    // A null name is accepted and adds a view point with an empty name.
    ASSERT_EQ(pArray->Add(nullptr), S_OK);
    EXPECT_EQ(c.ViewPointNames(), (std::vector<std::string>{"front", ""}));
    int n = 0;
    ASSERT_EQ(pArray->GetCount(&n), S_OK);
    EXPECT_EQ(n, 2);
    CComPtr<IViewPoint> spViewPoint;
    ASSERT_EQ(pArray->GetAt(0, spViewPoint.Receive()), S_OK);
    EXPECT_EQ(ZQ::GetObjectIntern<ZQ::ViewPointDg>(spViewPoint)->GetEntity()->GetName(), "front");
    // The older array answers S_OK to a null out pointer, where IArray2::GetAt refuses it.
    EXPECT_EQ(pArray->GetAt(0, nullptr), S_OK);

    int nDefault = 0;
    // Any negative default is meant to read back as -1: here -5 goes in and -1 comes out.
    for (const auto& [nSet, nExpected] : {std::pair{1, 1}, std::pair{-5, -1}}) {
        ASSERT_EQ(pArray->Default(nSet), S_OK);
        ASSERT_EQ(pArray->GetDefault(&nDefault), S_OK);
        EXPECT_EQ(nDefault, nExpected);
    }
    ASSERT_EQ(pArray->RemoveAt(0), S_OK);
    EXPECT_EQ(c.Model().GetViewPointCount(), 1);
}

// --- Named properties ---

TEST(Control_Properties, TheControlsOwnNamesBeforeTheGateways)
{
    ModelControl c;
    IPropertyArray* pArray = c.Properties();
    const int nGateway = static_cast<int>(std::size(ZQ::GatewayPropertyArray::kNames));
    int n = 0;
    ASSERT_EQ(pArray->GetCount(&n), S_OK);
    EXPECT_EQ(n, nGateway + 2);

    struct NameCase {
        int index;
        HRESULT hr;
        std::string name;
    } const names[] = {{-1, DISP_E_BADINDEX, ""},
                       {0, S_OK, ZQ::GatewayPropertyArray::kNames[0]},
                       {nGateway, S_OK, "ViewPoints"},
                       {nGateway + 1, DISP_E_BADINDEX, ""}};
    // By index the gateway's names come first, from 0, and ViewPoints follows at nGateway.
    // GetProperty, checked below, goes the other way round and tries the control's own names
    // first.
    for (const NameCase& k : names) {
        SCOPED_TRACE(k.index);
        BSTR name = nullptr;
        ASSERT_EQ(pArray->GetName(k.index, &name), k.hr);
        if (k.hr == S_OK) {
            EXPECT_EQ(TextOf(name), k.name);
        }
    }

    // GetProperty takes a writable char pointer, so each row carries its name in a buffer and the
    // array is not const. The longest name, ExternalModels, needs 15 of the 16 bytes with its
    // terminator.
    struct PropertyCase {
        char name[16];
        IUnknown* expected;
        HRESULT hr;
    } cases[] = {{"ViewPoints", c.ViewPoints(), S_OK},
                 {"ExternalModels", c.Externals(), S_OK},
                 {"viewpoints", nullptr, DISP_E_MEMBERNOTFOUND},
                 {"3dgrid", nullptr, DISP_E_MEMBERNOTFOUND}};
    for (PropertyCase& k : cases) {
        SCOPED_TRACE(k.name);
        callrecord::Clear();
        CComPtr<IUnknown> spProperty;
        ASSERT_EQ(pArray->GetProperty(k.name, spProperty.Receive()), k.hr);
        // The property is the part itself, not a wrapper, so its address matches the member in the
        // control. The refused names must leave the pointer null.
        EXPECT_EQ(spProperty.p, k.expected);
        // Names are compared exactly: only the control's own do not reach the gateway.
        EXPECT_EQ(callrecord::CallsOf("GatewayPropertyArray::").size(), k.expected ? 0u : 1u);
    }
}

TEST(Control_Properties, ThreeDGridIsTheViewsScreenGridWithOneReferencePerAnswer)
{
    // Declared outside the block so that it still holds the grid after the control has gone.
    CComPtr<IWQContext> spKept;
    {
        ModelControl c;
        // Asking with false does not make a grid, so null here shows that the property call below
        // is what creates it.
        ASSERT_EQ(c.ctrl.GetEmbeddedView().GetGrid(false), nullptr);
        char name[] = "3DGrid";
        CComPtr<IUnknown> spFirst;
        CComPtr<IUnknown> spSecond;
        ASSERT_EQ(c.Properties()->GetProperty(name, spFirst.Receive()), S_OK);
        ZQ::ScreenGrid* pGrid = c.ctrl.GetEmbeddedView().GetGrid(false);
        ASSERT_NE(pGrid, nullptr);
        EXPECT_EQ(ZQ::GetObjectIntern<ZQ::ScreenGrid>(spFirst), pGrid);
        ASSERT_EQ(c.Properties()->GetProperty(name, spSecond.Receive()), S_OK);
        EXPECT_EQ(spSecond.p, spFirst.p);
        // The view's reference and one per answer; none on the control.
        EXPECT_EQ(pGrid->GetRefCount(), 3u);
        EXPECT_EQ(c.ctrl.GetRefCount(), c.nStartCount);

        // Its parameter context: what a host sets, it reads back.
        spKept = Query<IWQContext>(spFirst, IID_IWQContext);
        // Must be the same pointer as the property's answer: the grid is handed out through its
        // context interface.
        ASSERT_EQ(spKept.p, static_cast<IUnknown*>(spFirst.p));
        char legend[] = "x axis";
        ASSERT_EQ(spKept->SetIntParam(2, 48), S_OK);
        ASSERT_EQ(spKept->SetDoubleParam(0, 2.5), S_OK);
        // The number, the flag and the string all use index 0. Each reads back its own value
        // below, so every type has its own set of indexes.
        ASSERT_EQ(spKept->SetBoolParam(0, VARIANT_TRUE), S_OK);
        ASSERT_EQ(spKept->SetStringParam(0, legend), S_OK);
        CComPtr<IWQContext2> spColors = Query<IWQContext2>(spKept, IID_IWQContext2);
        ASSERT_EQ(spColors->SetColorParam(1, 0.5f, 0.25f, 1.0f, 1.0f), S_OK);
        int n = 0;
        double d = 0;
        VARIANT_BOOL b = VARIANT_FALSE;
        BSTR text = nullptr;
        float rgba[4] = {};
        EXPECT_EQ(spKept->GetIntParam(2, &n), S_OK);
        EXPECT_EQ(n, 48);
        EXPECT_EQ(spKept->GetDoubleParam(0, &d), S_OK);
        EXPECT_EQ(d, 2.5);
        EXPECT_EQ(spKept->GetBoolParam(0, &b), S_OK);
        EXPECT_EQ(b, VARIANT_TRUE);
        EXPECT_EQ(spKept->GetStringParam(0, &text), S_OK);
        EXPECT_EQ(TextOf(text), "x axis");
        EXPECT_EQ(spColors->GetColorParam(1, &rgba[0], &rgba[1], &rgba[2], &rgba[3]), S_OK);
        EXPECT_EQ(rgba[1], 0.25f);
        struct CountCase {
            EWQType type;
            int n;
        } const counts[] = {{eWQTypeNULL, 5}, {eWQTypeLong, 1}, {eWQTypeColor, 1}, {eWQTypeShort, 0}};
        for (const CountCase& k : counts) {
            ASSERT_EQ(spKept->GetParamCount(k.type, &n), S_OK);
            EXPECT_EQ(n, k.n) << k.type;
        }

        // Refused calls: their error, no value written, nothing changed.
        VARIANT v = Long(1);
        // A marker value: the loop compares n after each refused call, so a getter that wrote its
        // result before failing would show.
        n = -7;
        struct Case {
            const char* what;
            std::function<HRESULT()> call;
            HRESULT hr;
        } const refused[] = {
            {"GetIntParam never set", [&] { return spKept->GetIntParam(99, &n); }, E_INVALIDARG},
            {"GetIntParam null", [&] { return spKept->GetIntParam(2, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
            {"GetBoolParam null", [&] { return spKept->GetBoolParam(0, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
            {"GetStringParam null", [&] { return spKept->GetStringParam(0, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
            {"SetStringParam null", [&] { return spKept->SetStringParam(1, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
            {"GetParamCount null", [&] { return spKept->GetParamCount(eWQTypeNULL, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
            {"SetParam", [&] { return spKept->SetParam(3, &v); }, E_NOTIMPL},
            {"GetParam", [&] { return spKept->GetParam(2, &v); }, E_NOTIMPL},
            {"GetColorParam null", [&] { return spColors->GetColorParam(1, nullptr, &rgba[1], &rgba[2], &rgba[3]); },
             DISP_E_PARAMNOTOPTIONAL},
            {"GetColorParam never set", [&] { return spColors->GetColorParam(0, &rgba[0], &rgba[1], &rgba[2], &rgba[3]); },
             E_INVALIDARG},
        };
        for (const Case& k : refused) {
            SCOPED_TRACE(k.what);
            EXPECT_EQ(k.call(), k.hr);
            EXPECT_EQ(n, -7);
            int nHeld = 0;
            ASSERT_EQ(spKept->GetParamCount(eWQTypeNULL, &nHeld), S_OK);
            // Still the five values set above, so the refused setters must not leave an empty
            // entry behind, for example for string index 1.
            EXPECT_EQ(nHeld, 5);
        }
        EXPECT_EQ(v.vt, VT_I4);
        EXPECT_EQ(c.Properties()->GetProperty(name, nullptr), DISP_E_PARAMNOTOPTIONAL);
    }
    // A grid a host holds outlives the control and its view.
    int n = 0;
    EXPECT_EQ(spKept->GetIntParam(2, &n), S_OK);
    EXPECT_EQ(n, 48);
}

TEST(Control_Properties, OverlayViewIsTheEditorsViewWithOneReferencePerAnswer)
{
    ModelControl c;
    char overlay[] = "OverlayView";
    // A non-null, meaningless value, so the null below must have been written by the call. It is
    // not dereferenced.
    IUnknown* p = reinterpret_cast<IUnknown*>(&c);
    ASSERT_EQ(c.Properties()->GetPropertyEx(overlay, 0, 0, &p), S_OK);
    EXPECT_EQ(p, nullptr);
    // Without an open editor and with first parameter 0 the call succeeds with a null view, and
    // asking has not opened an editor.
    EXPECT_EQ(c.ctrl.Get2DEditor(), nullptr);

    // The first parameter 1 opens the editor; then every call answers its one 2D view, whatever it asks.
    std::vector<CComPtr<I2DView_WQ>> answers;
    // The first pass opens the editor, the second finds it open, and 0 and 7 show that once it is
    // open the parameter no longer matters.
    for (int par0 : {QVGLCtrl::kOverlayViewOpenEditor, QVGLCtrl::kOverlayViewOpenEditor, 0, 7}) {
        SCOPED_TRACE(par0);
        IUnknown* pView = nullptr;
        ASSERT_EQ(c.Properties()->GetPropertyEx(overlay, par0, 0, &pView), S_OK);
        ASSERT_NE(pView, nullptr);
        // Attach takes over the reference that the call returned without adding one, so the vector
        // holds exactly one for each answer. The static cast relies on the view being handed out
        // through I2DView_WQ.
        answers.emplace_back().Attach(static_cast<I2DView_WQ*>(pView));
        EXPECT_EQ(answers.back().p, answers.front().p);
    }
    ASSERT_NE(c.ctrl.Get2DEditor(), nullptr);
    auto* pView = ZQ::GetObjectIntern<ZQ::OverlayView2D>(answers.front());
    ASSERT_NE(pView, nullptr);
    // One reference per answer beside the editor's own; none on the control.
    EXPECT_EQ(pView->GetRefCount(), answers.size() + 1);
    EXPECT_EQ(c.ctrl.GetRefCount(), c.nStartCount);
    // Drops three of the four answers, which leaves one of them and the editor's own reference.
    answers.resize(1);
    EXPECT_EQ(pView->GetRefCount(), 2u);

    // A view the host holds outlives the editor.
    c.ctrl.Open2DEditor(nullptr);
    // The editor's reference is gone and the host's answer is the last one, so the view still
    // exists and can be called.
    EXPECT_EQ(pView->GetRefCount(), 1u);
    IText* pText = reinterpret_cast<IText*>(&c);
    char text[] = "label";
    EXPECT_EQ(answers.front()->AddText2(1.0, 2.0, text, &pText), S_OK);
    // With the editor closed the view takes the call with S_OK but makes no text, and it
    // overwrites the marker in pText with null.
    EXPECT_EQ(pText, nullptr);
    EXPECT_EQ(answers.front()->RemoveAll(), S_OK);
    // Releases the last reference, so pView must not be used from here on.
    answers.clear();

    char other[] = "Other";
    EXPECT_EQ(c.Properties()->GetPropertyEx(other, 1, 0, &p), E_NOTIMPL);
    EXPECT_EQ(c.Properties()->GetPropertyEx(nullptr, 1, 0, &p), E_NOTIMPL);
    EXPECT_EQ(c.Properties()->SetProperty(overlay, nullptr), E_NOTIMPL);
}

// --- The parts' lookup ---

// The control's one identity as its dispatch interface gives it.
CComPtr<IUnknown> IdentityOf(ModelControl& c) { return Query<IUnknown>(c.control.spDispatch, IID_IUnknown); }

TEST(Control_ModelParts, EachPartAnswersItsOwnInterfaceAndTheControlsOneIdentityOnTheControlsCount)
{
    ModelControl c;
    const CComPtr<IUnknown> spIdentity = IdentityOf(c);
    // Read after spIdentity was taken, so this baseline is one above c.nStartCount.
    const ULONG nStart = c.ctrl.GetRefCount();
    struct Case {
        IUnknown* pPart;
        IID iid;
    } const cases[] = {{c.ModelPart(), IID_IModel},           {c.Externals(), IID_IArray},
                       {c.ViewPoints(), IID_IArray2},         {c.ViewPointArray(), IID_IViewPointArray},
                       {c.Properties(), IID_IPropertyArray}, {c.ctrl.GetNotifyPart(), ZQ::IID_INotify}};
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "part of " << platform::GUIDToString(k.iid));
        void* pv = nullptr;
        ASSERT_EQ(k.pPart->QueryInterface(k.iid, &pv), S_OK);
        // Each part answers its own interface with its own address, while the count that goes up
        // is the control's: the parts share one lifetime with it.
        EXPECT_EQ(pv, k.pPart);
        EXPECT_EQ(c.ctrl.GetRefCount(), nStart + 1);
        static_cast<IUnknown*>(pv)->Release();

        ASSERT_EQ(k.pPart->QueryInterface(IID_IUnknown, &pv), S_OK);
        // Asked for IUnknown, a part gives the control's pointer, not its own. COM compares
        // objects by this pointer, so two parts of one control count as the same object.
        EXPECT_EQ(pv, spIdentity.p);
        EXPECT_EQ(c.ctrl.GetRefCount(), nStart + 1);
        static_cast<IUnknown*>(pv)->Release();
        EXPECT_EQ(c.ctrl.GetRefCount(), nStart);

        EXPECT_EQ(k.pPart->QueryInterface(k.iid, nullptr), DISP_E_PARAMNOTOPTIONAL);
    }
}

TEST(Control_ModelParts, LookupIsSymmetricAndTransitiveAcrossTheControlsInterfaces)
{
    ModelControl c;
    const CComPtr<IUnknown> spIdentity = IdentityOf(c);
    // The interfaces the control's own lookup answers (its map, and the view part's lookup behind it); the view
    // part's own lookup is the view's and is tested with it.
    const IID reached[] = {IID_IUnknown,       IID_IDispatch,       IID_IModel, ZQ::IID_INotify, IID_IPropertyArray,
                           IID_IViewPointArray, IID_IView,          IID_IArray, IID_IArray2};
    struct Start {
        IUnknown* pPart;
        const char* what;
    } const starts[] = {{c.ModelPart(), "IModel"},           {c.Externals(), "IArray"},
                        {c.ViewPoints(), "IArray2"},         {c.ViewPointArray(), "IViewPointArray"},
                        {c.Properties(), "IPropertyArray"}, {c.ctrl.GetNotifyPart(), "INotify"},
                        {c.ctrl.GetViewPart(), "IView"},         {c.control.spDispatch, "IDispatch"}};
    // Eight starting points, nine first interfaces and nine second ones make 648 paths. The
    // pointers are typed IUnknown whatever was asked for, which works because every COM interface
    // begins with the three IUnknown methods.
    for (const Start& start : starts) {
        for (const IID& first : reached) {
            SCOPED_TRACE(testing::Message() << start.what << " -> " << platform::GUIDToString(first));
            CComPtr<IUnknown> spFirst;
            ASSERT_EQ(start.pPart->QueryInterface(first, reinterpret_cast<void**>(spFirst.Receive())), S_OK);
            EXPECT_EQ(Query<IUnknown>(spFirst, IID_IUnknown).p, spIdentity.p);
            for (const IID& second : reached) {
                CComPtr<IUnknown> spSecond;
                ASSERT_EQ(spFirst->QueryInterface(second, reinterpret_cast<void**>(spSecond.Receive())), S_OK)
                    << platform::GUIDToString(second);
                EXPECT_EQ(Query<IUnknown>(spSecond, IID_IUnknown).p, spIdentity.p);
                // The same interface from wherever it is asked.
                CComPtr<IUnknown> spDirect = Query<IUnknown>(start.pPart, second);
                // Stricter than COM, which demands a stable address for IUnknown only. Here every
                // interface must have one address whichever part was asked.
                EXPECT_EQ(spSecond.p, spDirect.p);
            }
        }
    }
    // IView::GetModel hands out the same model part, with one reference.
    IModel* pModel = nullptr;
    ASSERT_EQ(c.ctrl.GetViewPart()->GetModel(&pModel), S_OK);
    EXPECT_EQ(pModel, c.ModelPart());
    // The two extra references are spIdentity and the model part just handed out.
    EXPECT_EQ(c.ctrl.GetRefCount(), c.nStartCount + 2);
    pModel->Release();
    EXPECT_EQ(c.ctrl.GetRefCount(), c.nStartCount + 1);  // spIdentity
}

// --- A hostile host: every refused call answers its error and changes nothing ---

TEST(Control_ModelParts, RefusedCallsChangeNothing)
{
    ModelControl c;
    c.AddViewPoints({"a", "b"});
    // The default is on the last of two view points, so a refused call that inserted or removed
    // one after all would move the default as well as change the names.
    c.Model().SetDefaultViewPoint(1);
    HostModel model;
    ASSERT_EQ(c.Externals()->Add(model.spUnknown), S_OK);
    CComPtr<ISection> spSection;
    c.AddEntities({"e"});
    ASSERT_EQ(c.ModelPart()->GetSection(0, spSection.Receive()), S_OK);
    // Borrowed without a reference, so there is nothing to release and the count stays at the
    // baseline.
    IUnknown* pControlUnknown = c.ctrl.GetControllingUnknown();
    CComPtr<IItem> spItem = Query<IItem>(spSection, IID_IItem);
    IItem* pItem = nullptr;

    VARIANT i4 = Long(3);
    VARIANT empty;
    VariantInit(&empty);
    // Two kinds of wrong object: a model of this library, which the view point calls answer with
    // DISP_E_PARAMNOTOPTIONAL, and the test's own sink, which they answer with E_UNEXPECTED.
    // Neither VARIANT owns a reference, so neither is cleared.
    VARIANT notAViewPoint = Unknown(model.spUnknown);
    VARIANT foreign = Unknown(&c.sink);
    int n = 0;
    // The out pointers start as null and are shared by all rows. The loop checks them after each
    // call, so a refused call that handed something out is caught at its own row.
    IUnknown* pOut = nullptr;
    IViewPoint* pViewPoint = nullptr;
    BSTR bstr = nullptr;
    char overlay[] = "OverlayView";
    struct Case {
        const char* what;
        // The lambdas capture by reference and run only in the loop below, so they see the
        // variables as the earlier rows left them.
        std::function<HRESULT()> call;
        HRESULT hr;
    } const cases[] = {
        {"extern GetAt(1)", [&] { return c.Externals()->GetAt(1, &pOut); }, DISP_E_BADINDEX},
        {"extern GetAt null", [&] { return c.Externals()->GetAt(0, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"extern InsertAt(2)", [&] { return c.Externals()->InsertAt(2, model.spUnknown); }, DISP_E_BADINDEX},
        {"extern InsertAt(-1)", [&] { return c.Externals()->InsertAt(-1, model.spUnknown); }, DISP_E_BADINDEX},
        {"extern InsertAt null", [&] { return c.Externals()->InsertAt(0, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"extern Add section", [&] { return c.Externals()->Add(spSection); }, E_UNEXPECTED},
        {"extern Add foreign", [&] { return c.Externals()->Add(&c.sink); }, E_UNEXPECTED},
        {"extern Add control", [&] { return c.Externals()->Add(pControlUnknown); }, E_UNEXPECTED},
        {"extern RemoveAt(1)", [&] { return c.Externals()->RemoveAt(1); }, DISP_E_BADINDEX},
        {"extern Find null", [&] { return c.Externals()->Find(nullptr, &n); }, DISP_E_PARAMNOTOPTIONAL},
        {"extern Find null out", [&] { return c.Externals()->Find(model.spUnknown, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"IView add section", [&] { return c.ctrl.AddExternalModel(spSection); }, E_UNEXPECTED},
        {"vp GetCount null", [&] { return c.ViewPoints()->GetCount(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"vp GetAt(2)", [&] { return c.ViewPoints()->GetAt(2, &empty); }, DISP_E_BADINDEX},
        {"vp GetAt(-1)", [&] { return c.ViewPoints()->GetAt(-1, &empty); }, DISP_E_BADINDEX},
        {"vp GetAt null", [&] { return c.ViewPoints()->GetAt(0, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"vp InsertAt(3)", [&] { return c.ViewPoints()->InsertAt(3, nullptr); }, DISP_E_BADINDEX},
        {"vp InsertAt I4", [&] { return c.ViewPoints()->InsertAt(0, &i4); }, DISP_E_PARAMNOTOPTIONAL},
        {"vp InsertAt model", [&] { return c.ViewPoints()->InsertAt(0, &notAViewPoint); }, DISP_E_PARAMNOTOPTIONAL},
        {"vp InsertAt foreign", [&] { return c.ViewPoints()->InsertAt(0, &foreign); }, E_UNEXPECTED},
        {"vp RemoveAt(2)", [&] { return c.ViewPoints()->RemoveAt(2); }, DISP_E_PARAMNOTOPTIONAL},
        {"vp RemoveAt(-1)", [&] { return c.ViewPoints()->RemoveAt(-1); }, DISP_E_PARAMNOTOPTIONAL},
        {"vp Add I4", [&] { return c.ViewPoints()->Add(&i4); }, DISP_E_PARAMNOTOPTIONAL},
        {"vp Add model", [&] { return c.ViewPoints()->Add(&notAViewPoint); }, DISP_E_PARAMNOTOPTIONAL},
        {"vp Add foreign", [&] { return c.ViewPoints()->Add(&foreign); }, E_UNEXPECTED},
        {"vp Find I4", [&] { return c.ViewPoints()->Find(&i4, &n); }, DISP_E_PARAMNOTOPTIONAL},
        {"vp Find null", [&] { return c.ViewPoints()->Find(nullptr, &n); }, DISP_E_PARAMNOTOPTIONAL},
        {"vp SetCount", [&] { return c.ViewPoints()->SetCount(0); }, E_NOTIMPL},
        {"vp SetAt(2)", [&] { return c.ViewPoints()->SetAt(2, &notAViewPoint); }, DISP_E_BADINDEX},
        {"vp SetAt I4", [&] { return c.ViewPoints()->SetAt(0, &i4); }, DISP_E_PARAMNOTOPTIONAL},
        {"vp SetAt model", [&] { return c.ViewPoints()->SetAt(0, &notAViewPoint); }, DISP_E_PARAMNOTOPTIONAL},
        {"vp SetAt foreign", [&] { return c.ViewPoints()->SetAt(0, &foreign); }, E_UNEXPECTED},
        {"vp SetAt null", [&] { return c.ViewPoints()->SetAt(0, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"vpa GetAt(2)", [&] { return c.ViewPointArray()->GetAt(2, &pViewPoint); }, DISP_E_BADINDEX},
        {"vpa GetDefault null", [&] { return c.ViewPointArray()->GetDefault(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"vpa RemoveAt(2)", [&] { return c.ViewPointArray()->RemoveAt(2); }, DISP_E_PARAMNOTOPTIONAL},
        {"prop GetCount null", [&] { return c.Properties()->GetCount(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"prop GetProperty null", [&] { return c.Properties()->GetProperty(nullptr, &pOut); }, DISP_E_PARAMNOTOPTIONAL},
        {"prop GetName null", [&] { return c.Properties()->GetName(0, nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"prop GetName(99)", [&] { return c.Properties()->GetName(99, &bstr); }, DISP_E_BADINDEX},
        {"prop GetPropertyEx null", [&] { return c.Properties()->GetPropertyEx(overlay, 1, 0, nullptr); },
         DISP_E_PARAMNOTOPTIONAL},
        {"model GetSection(1)", [&] { return c.ModelPart()->GetSection(1, spSection.Receive()); }, DISP_E_BADINDEX},
        {"model GetItem(0) without items", [&] { return c.ModelPart()->GetItem(0, &pItem); }, DISP_E_BADINDEX},
        {"item GetName null", [&] { return spItem->GetName(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"item SetName null", [&] { return spItem->SetName(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"item GetParent null", [&] { return spItem->GetParent(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"item GetVisibleFlag null", [&] { return spItem->GetVisibleFlag(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
        {"item IsSelected null", [&] { return spItem->IsSelected(nullptr); }, DISP_E_PARAMNOTOPTIONAL},
    };
    // The whole state is compared after each row and not once at the end, so the trace names the
    // call that changed something.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        EXPECT_EQ(k.call(), k.hr);
        EXPECT_EQ(c.ViewPointNames(), (std::vector<std::string>{"a", "b"}));
        EXPECT_EQ(c.Model().GetDefaultViewPoint(), 1);
        EXPECT_EQ(c.ctrl.GetExternalModels().GetUsedCount(), 1);
        // The host's reference and the one array entry; refused calls that pass this model again
        // must not keep another.
        EXPECT_EQ(model.pModel->GetRefCount(), 2u);
        // Still the baseline although spSection and spItem are held, because those count on the
        // entity and not on the control.
        EXPECT_EQ(c.ctrl.GetRefCount(), c.nStartCount);
        EXPECT_EQ(pOut, nullptr);
        EXPECT_EQ(pViewPoint, nullptr);
        EXPECT_EQ(pItem, nullptr);
        EXPECT_EQ(c.Model().GetEntity(0)->GetName(), "e");
        // The row that calls GetPropertyEx with first parameter 1 would open the editor. The null
        // out pointer must be refused before that happens.
        EXPECT_EQ(c.ctrl.Get2DEditor(), nullptr);
    }
    c.Externals()->RemoveAll();
}

TEST(Control_ModelParts, WithoutAModelTheViewPointsAreUnexpected)
{
    // Built with false, this control has no model. The calls go straight to its parts, and
    // InternalRelease at the end gives up the first reference.
    auto* pCtrl = new QVGLCtrl(false);
    int n = 0;
    VARIANT v;
    VariantInit(&v);
    EXPECT_EQ(pCtrl->m_xViewPoints.GetCount(&n), E_UNEXPECTED);
    EXPECT_EQ(pCtrl->m_xViewPoints.GetAt(0, &v), E_UNEXPECTED);
    EXPECT_EQ(pCtrl->m_xViewPoints.InsertNew(0, -1), E_UNEXPECTED);
    // Without a model the answer is E_UNEXPECTED even for a null argument, so the missing model is
    // what the host hears about.
    EXPECT_EQ(pCtrl->m_xViewPoints.Add(nullptr), E_UNEXPECTED);
    EXPECT_EQ(pCtrl->m_xViewPoints.RemoveAll(), E_UNEXPECTED);
    char name[] = "x";
    EXPECT_EQ(pCtrl->m_xViewPointArray.Add(name), E_UNEXPECTED);
    EXPECT_EQ(pCtrl->m_xViewPointArray.Default(0), E_UNEXPECTED);
    EXPECT_EQ(pCtrl->m_xModel.GetSectionCount(&n), E_UNEXPECTED);
    // Update is the exception among these calls: with no model there is nothing to bring up to
    // date, and it still answers S_OK.
    EXPECT_EQ(pCtrl->m_xModel.Update(), S_OK);
    pCtrl->InternalRelease();
}

}  // namespace
