// The model as the control and its hosts work on it: entities and view points as reference-counted items, the
// clients that hear of its changes, external models copied in, the update and the projections into 2D.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "control/typelib/SolvixLib.h"
#include "geometry2d/primitives/GeometryException.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/scene/Model2D.h"
#include "geometry2d/scene/SceneItem2DNetwork.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/com/BSTR.h"
#include "platform/win/CMutex.h"
#include "platform/win/HResult.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqalgebra32/Frame.h"
#include "siblings/wqcore32/ObjectIntern.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqmeshlib32/ExceptMeshing.h"
#include "siblings/wqmodel32/ContextProjection.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/EntityOI.h"
#include "siblings/wqmodel32/Model.h"
#include "siblings/wqmodel32/ModelEntity.h"
#include "siblings/wqmodel32/StateGeom.h"
#include "siblings/wqmodel32/ViewPointDg.h"
#include "tests/support/ComChecks.h"

namespace ZQ {
namespace {

using comtest::Held;

std::vector<Entity*> Listed(const EntityList& list)
{
    std::vector<Entity*> items;
    for (POSITION pos = list.GetHeadPosition(); pos;)
        items.push_back(list.GetNext(pos));
    return items;
}

std::vector<Entity*> ViewPointsOf(const Model& model)
{
    EntityList list;
    model.GetViewPoints(list);
    return Listed(list);
}

// A named view point that the test holds a reference on, as a host's view-point object does.
CComPtr<Entity> NewViewPoint(const char* pszName)
{
    CComPtr<Entity> sp(ViewPointDg::CreateViewPoint());
    sp->SetName(pszName);
    return sp;
}

TEST(ViewPointDg, IsAnEntityOfItsOwnThatItLeadsBackTo)
{
    CComPtr<Entity> spEntity(ViewPointDg::CreateViewPoint());
    ViewPointDg* pCamera = ViewPointDg::Of(spEntity);
    ASSERT_NE(pCamera, nullptr);
    EXPECT_EQ(pCamera->GetEntity(), spEntity.p);
    EXPECT_STREQ(pCamera->GetGeometryType(), "ViewPoint");
    EXPECT_EQ(spEntity->GetParent(), nullptr);

    // A host's object leads to the view point through the internal identifier, with no reference taken.
    void* pObject = nullptr;
    ASSERT_EQ(pCamera->QueryInterface(IID_ObjectIntern, &pObject), S_OK);
    EXPECT_EQ(pObject, static_cast<CObject*>(pCamera));
    EXPECT_EQ(spEntity->GetRefCount(), 1u);

    CComPtr<Entity> spPlain(new Entity("Mesh"));
    EXPECT_EQ(ViewPointDg::Of(spPlain), nullptr);
    EXPECT_EQ(ViewPointDg::Of(nullptr), nullptr);
}

TEST(ModelItems, AddRoutesByKindAndRefusesWhatCannotSitAtTheTop)
{
    Model model;
    CComPtr<Entity> spView = NewViewPoint("front");
    CComPtr<ModelEntity> spSection(new ModelEntity("housing", "SOR"));
    CComPtr<Entity> spPlain(new Entity("Mesh"));
    CComPtr<Entity> spParent(new Entity("Mesh"));
    CComPtr<Entity> spChild = NewViewPoint("child");
    ASSERT_TRUE(spParent->AddChild(spChild));

    struct Case {
        const char* what;
        Entity* pItem;
        bool bAdded;
        int nEntities;
        int nViewPoints;
    };
    const Case cases[] = {
        {"a view point joins the view points", spView, true, 0, 1},
        {"a section joins the entities", spSection, true, 1, 1},
        {"null", nullptr, false, 1, 1},
        {"an entity of no kind the model keeps", spPlain, false, 1, 1},
        {"an entity with a parent", spChild, false, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ULONG nBefore = c.pItem ? c.pItem->GetRefCount() : 0;
        EXPECT_EQ(model.Add(c.pItem), c.bAdded);
        EXPECT_EQ(model.GetEntityCount(), c.nEntities);
        EXPECT_EQ(model.GetViewPointCount(), c.nViewPoints);
        if (c.pItem) {
            EXPECT_EQ(c.pItem->GetRefCount(), nBefore + (c.bAdded ? 1 : 0));  // the model's one reference
        }
    }
    EXPECT_EQ(model.GetEntity(0), spSection.p);
    EXPECT_EQ(model.FindEntity(spView), 0);
    EXPECT_EQ(model.FindEntity(spSection), 0);
    EXPECT_EQ(model.FindEntity(spPlain), -1);
}

TEST(ModelItems, ViewPointsKeepModelOrderThroughInsertRemoveAndReplace)
{
    Model model;
    CComPtr<Entity> a = NewViewPoint("a"), b = NewViewPoint("b"), c = NewViewPoint("c"), d = NewViewPoint("d");
    for (Entity* p : {a.p, b.p, c.p})
        ASSERT_TRUE(model.Add(p));
    model.SetDefaultViewPoint(1);

    // Inserted before the model's position of another view point, as an insertion before an index does.
    ASSERT_TRUE(model.AddEntity(d, model.FindEntity(b)));
    EXPECT_EQ(ViewPointsOf(model), (std::vector<Entity*>{a, d, b, c}));
    EXPECT_EQ(model.FindViewPoint("b"), 2);
    EXPECT_EQ(model.FindViewPoint("B"), -1);  // names compare exactly
    EXPECT_EQ(model.FindViewPoint(nullptr), -1);
    // The default index is the caller's to move: the model keeps what it was told.
    EXPECT_EQ(model.GetDefaultViewPoint(), 1);

    ASSERT_TRUE(model.RemoveEntity(d, true, true));
    EXPECT_EQ(ViewPointsOf(model), (std::vector<Entity*>{a, b, c}));
    EXPECT_EQ(d->GetRefCount(), 1u);  // the model gave its reference back
    EXPECT_FALSE(model.RemoveEntity(d, true, true));

    // A replacement takes the old one's place; one of another kind is refused.
    CComPtr<ModelEntity> spSection(new ModelEntity("s", "SOR"));
    EXPECT_FALSE(model.ReplaceEntity(b, spSection, false));
    ASSERT_TRUE(model.ReplaceEntity(b, d, false));
    EXPECT_EQ(ViewPointsOf(model), (std::vector<Entity*>{a, d, c}));
    EXPECT_EQ(b->GetRefCount(), 1u);
    EXPECT_EQ(d->GetRefCount(), 2u);

    // DeleteEntities takes what the listing gave, also when the model's references are the last ones.
    EntityList all;
    model.GetViewPoints(all);
    a.Release();
    model.DeleteEntities(all);
    EXPECT_TRUE(ViewPointsOf(model).empty());
    EXPECT_EQ(d->GetRefCount(), 1u);

    model.SetDefaultViewPoint(-7);
    EXPECT_EQ(model.GetDefaultViewPoint(), -1);
}

TEST(ModelItems, RemoveEntityFindsChildrenOnlyWhenDeep)
{
    Model model;
    CComPtr<ModelEntity> spTop(new ModelEntity("top", "SOR"));
    CComPtr<Entity> spKid(new Entity("Mesh"));
    ASSERT_TRUE(spTop->AddChild(spKid));
    model.Add(spTop);
    EXPECT_FALSE(model.RemoveEntity(spKid, false, false));
    EXPECT_EQ(spKid->GetParent(), spTop.p);
    EXPECT_TRUE(model.RemoveEntity(spKid, true, false));
    EXPECT_EQ(spKid->GetParent(), nullptr);
    EXPECT_EQ(spTop->GetChildCount(false), 0);
    EXPECT_EQ(spKid->GetRefCount(), 1u);
}

TEST(EntityChildren, InsertFindReplaceAndRemoveKeepCountsBalanced)
{
    CComPtr<Entity> spParent(new Entity("Mesh"));
    CComPtr<Entity> a = NewViewPoint("a"), b = NewViewPoint("b"), c = NewViewPoint("c"), d = NewViewPoint("d");
    ASSERT_TRUE(spParent->AddChild(a));
    ASSERT_TRUE(spParent->AddChild(c));
    ASSERT_TRUE(spParent->AddChild(b, spParent->FindItem(c), true));  // before c
    ASSERT_TRUE(spParent->AddChild(d, spParent->FindItem(c), false));  // after c
    const auto kids = [&] {
        std::vector<Entity*> v;
        for (int i = 0; i < spParent->GetChildCount(false); ++i)
            v.push_back(spParent->GetChild(i));
        return v;
    };
    EXPECT_EQ(kids(), (std::vector<Entity*>{a, b, c, d}));
    EXPECT_EQ(b->GetParent(), spParent.p);
    EXPECT_EQ(b->GetRefCount(), 2u);

    // One place in one tree: a second parent, the entity itself and null are refused.
    CComPtr<Entity> spOther(new Entity("Mesh"));
    EXPECT_FALSE(spOther->AddChild(b));
    EXPECT_FALSE(spParent->AddChild(spParent));
    EXPECT_FALSE(spParent->AddChild(nullptr));
    EXPECT_EQ(spParent->FindItem(spOther), -1);

    CComPtr<Entity> e = NewViewPoint("e");
    EXPECT_FALSE(spParent->ReplaceChild(spOther, e));  // not a child
    ASSERT_TRUE(spParent->ReplaceChild(b, e));
    EXPECT_EQ(kids(), (std::vector<Entity*>{a, e, c, d}));
    EXPECT_EQ(b->GetParent(), nullptr);
    EXPECT_EQ(b->GetRefCount(), 1u);
    EXPECT_FALSE(spParent->ReplaceChild(c, d));  // d has its place already

    ASSERT_TRUE(spParent->RemoveChild(c, false));
    EXPECT_EQ(c->GetParent(), nullptr);
    EXPECT_EQ(c->GetRefCount(), 1u);
    EXPECT_FALSE(spParent->RemoveChild(c, true));

    // A child the parent alone holds goes with the parent; one a holder keeps outlives it, cut loose.
    spParent.Release();
    EXPECT_EQ(a->GetParent(), nullptr);
    EXPECT_EQ(a->GetRefCount(), 1u);
}

TEST(ModelItems, ASectionAHostHoldsOutlivesItsRemoval)
{
    Model model;
    ModelEntity* pEntity = model.AddEntity(new ModelEntity("kept", "SOR"));
    auto* pKid = new Entity("Mesh");
    pKid->SetName("kid");
    pEntity->AddChild(pKid);

    Held<ISection> section;
    ASSERT_EQ(comtest::Query(new EntityOI(pEntity), IID_ISection, section.out()), S_OK);
    Held<ISection> kid;
    ASSERT_EQ(section->GetChild(0, kid.out()), S_OK);
    EXPECT_EQ(pEntity->GetRefCount(), 2u);  // the model's and the wrapper's

    ASSERT_TRUE(model.RemoveEntity(pKid, true, true));
    ASSERT_TRUE(model.RemoveEntity(pEntity, false, true));
    EXPECT_EQ(model.GetEntityCount(), 0);
    BSTR name = nullptr;
    ASSERT_EQ(kid->GetName(&name), S_OK);
    EXPECT_EQ(platform::Utf8FromBSTR(name), "kid");
    SysFreeString(name);
    int nChildren = -1;
    ASSERT_EQ(section->GetChildCount(&nChildren), S_OK);
    EXPECT_EQ(nChildren, 0);
}

TEST(EntityChildren, VisibilityAndFrameFlagReachDescendantsWhenDeep)
{
    CComPtr<Entity> spRoot(new Entity("Mesh"));
    CComPtr<Entity> spKid(new Entity("Mesh"));
    spRoot->AddChild(spKid);
    EXPECT_TRUE(spRoot->GetFrameFlag());
    spRoot->SetVisible(false, false);
    spRoot->SetFrameFlag(false, false);
    EXPECT_FALSE(spRoot->IsVisible());
    EXPECT_TRUE(spKid->IsVisible());
    EXPECT_TRUE(spKid->GetFrameFlag());
    spRoot->SetVisible(false, true);
    spRoot->SetFrameFlag(false, true);
    EXPECT_FALSE(spKid->IsVisible());
    EXPECT_FALSE(spKid->GetFrameFlag());
}

TEST(EntityChildren, FamilyHeadAndPresentationChanges)
{
    CComPtr<Entity> spRoot(new Entity("Mesh"));
    auto* pKid = new Entity("Mesh");
    auto* pGrandKid = new Entity("Line");
    spRoot->AddChild(pKid);
    pKid->AddChild(pGrandKid);
    EXPECT_EQ(pGrandKid->GetFamilyHead(), spRoot.p);
    EXPECT_EQ(spRoot->GetFamilyHead(), spRoot.p);

    pKid->SetModifiedForPresentation(1, false);
    EXPECT_EQ(pKid->GetPresentationLevel(), 1);
    EXPECT_EQ(pKid->GetModifiedLevel(), ModelItem::kPresentationLevel);
    EXPECT_EQ(pGrandKid->GetModifiedCount(), 0);
    spRoot->SetModifiedForPresentation(2, true);
    EXPECT_EQ(pGrandKid->GetPresentationLevel(), 2);
    EXPECT_EQ(pKid->GetModifiedCount(), 2);
}

TEST(ModelView, ShowAllAndPropertyUpdatesReachTheEntities)
{
    Model model;
    ModelEntity* pEntity = model.AddEntity(new ModelEntity("e", "SOR"));
    auto* pKid = new Entity("Mesh");
    pEntity->AddChild(pKid);

    model.ShowAll(false);
    EXPECT_FALSE(pEntity->IsVisible());
    EXPECT_FALSE(pKid->IsVisible());
    model.ShowAll(true);
    EXPECT_TRUE(pKid->IsVisible());

    model.UpdateProperty(10, false);
    EXPECT_EQ(model.GetLastPropertyUpdate(), 10);
    EXPECT_EQ(pEntity->GetModifiedLevel(), ModelItem::kPresentationLevel);
    EXPECT_EQ(pKid->GetModifiedCount(), 0);
    model.UpdateProperty(10, true);
    EXPECT_EQ(pKid->GetModifiedCount(), 1);

    // What the views and their owner set is kept as set.
    EXPECT_FALSE(model.IsDrawAxis());
    EXPECT_EQ(model.GetSurfaceType(), Model::kSurfaceWireFrame);
    Model owner;  // any object of the suite
    model.SetOwner(&owner);
    model.SetDrawAxis(true);
    model.SetLocalFrames(true);
    model.SetSurfaceType(Model::kSurfaceSolid);
    EXPECT_EQ(model.GetOwner(), &owner);
    EXPECT_TRUE(model.IsDrawAxis());
    EXPECT_TRUE(model.IsLocalFrames());
    EXPECT_EQ(model.GetSurfaceType(), Model::kSurfaceSolid);
    EXPECT_STREQ(BaseModel::GetDefaultExt(), "mzq");
}

TEST(ModelItems, CountsAndListingsBySceneItemType)
{
    Model model;
    model.AddEntity(new ModelEntity("a", Model::kSceneItemType));
    ModelEntity* pSection = model.AddEntity(new ModelEntity("b", "SOR"));
    model.AddEntity(new ModelEntity("c", Model::kSceneItemType));
    auto* pNested = new ModelEntity("n", Model::kSceneItemType);
    pSection->AddChild(pNested);
    pSection->AddChild(new Entity("Mesh"));
    model.AddViewPoint(ViewPoint());

    EXPECT_EQ(model.GetEntityCount(false), 3);
    EXPECT_EQ(model.GetEntityCount(true), 5);
    EXPECT_EQ(model.GetCount(Model::kCountSceneItems), 2);
    EXPECT_EQ(model.GetCount(0), 0);

    struct Case {
        const char* pszType;
        bool bDeep;
        std::vector<std::string> names;
    };
    const Case cases[] = {
        {Model::kSceneItemType, false, {"a", "c"}},
        {Model::kSceneItemType, true, {"a", "n", "c"}},
        {nullptr, false, {"a", "b", "c"}},
        {nullptr, true, {"a", "b", "n", "", "c"}},
        {"Nothing", true, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszType ? c.pszType : "all") + (c.bDeep ? " deep" : ""));
        EntityList list;
        model.ListEntities(c.pszType, c.bDeep, list);
        std::vector<std::string> names;
        for (Entity* p : Listed(list))
            names.emplace_back(p->GetName().GetString());
        EXPECT_EQ(names, c.names);
    }
}

TEST(ModelObject, AnswersItsImplementationObjectAndOneIdentity)
{
    auto* pModel = new Model;
    pModel->AddRef();
    void* pObject = nullptr;
    ASSERT_EQ(pModel->QueryInterface(IID_ObjectIntern, &pObject), S_OK);
    EXPECT_EQ(pObject, static_cast<CObject*>(pModel));
    EXPECT_EQ(pModel->GetRefCount(), 1u);  // no reference for the internal identifier

    Held<IUnknown> unknown;
    Held<IUnknown> modelZq;
    ASSERT_EQ(pModel->QueryInterface(IID_IUnknown, unknown.outv()), S_OK);
    ASSERT_EQ(pModel->QueryInterface(IID_IModel_ZQ, modelZq.outv()), S_OK);
    EXPECT_EQ(comtest::Identity(modelZq.get()), unknown.get());
    EXPECT_EQ(pModel->GetRefCount(), 3u);
    EXPECT_EQ(GetObjectIntern<Model>(modelZq.get()), pModel);  // the model is recognised behind its face

    comtest::ExpectNoInterface(unknown.get(), IID_ISection);
    EXPECT_EQ(pModel->QueryInterface(IID_IUnknown, nullptr), DISP_E_PARAMNOTOPTIONAL);
    pModel->Release();  // the faces held keep the model alive to the end of the test
}

// A client that records what it hears under its name; an action runs while it is told.
struct Listener : INotify {
    explicit Listener(std::string name, std::vector<std::string>& heard) : name(std::move(name)), heard(heard) {}
    HRESULT QueryInterface(REFIID, void** ppv) override
    {
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return ++nRefs; }
    ULONG Release() override { return --nRefs; }
    HRESULT Notify(NotifyRecord* pRecord) override
    {
        heard.push_back(name + ":" + std::to_string(pRecord->m_nKind) + "/" + std::to_string(pRecord->m_nChange));
        if (onNotify)
            onNotify();
        return S_OK;
    }

    std::string name;
    std::vector<std::string>& heard;
    std::function<void()> onNotify;
    ULONG nRefs = 0;
};

TEST(ModelClients, HearNoticesInRegistrationOrderUntilTheyUnregister)
{
    Model model;
    std::vector<std::string> heard;
    Listener a("a", heard), b("b", heard), c("c", heard);
    model.RegisterClient(&a, 2);
    model.RegisterClient(&b, 2);
    model.RegisterClient(&c, 2);
    model.RegisterClient(&a, 6);  // again: keeps its place, takes the flags
    EXPECT_EQ(model.GetClientFlags(&a), 6);

    NotifyRecord collision;
    collision.m_nKind = NotifyRecord::kKindCollision;
    model.Notify(collision);
    EXPECT_EQ(heard, (std::vector<std::string>{"a:1/0", "b:1/0", "c:1/0"}));

    // Unregistered by flags 0: b hears nothing more; b unregistering c while it is told keeps c from hearing.
    heard.clear();
    model.RegisterClient(&b, 0);
    EXPECT_EQ(model.GetClientFlags(&b), 0);
    a.onNotify = [&] { model.RegisterClient(&c, 0); };
    model.Add(NewViewPoint("v"));
    EXPECT_EQ(heard, (std::vector<std::string>{"a:0/2"}));
    EXPECT_EQ(a.nRefs + b.nRefs + c.nRefs, 0u);  // registration holds no reference
}

TEST(ModelClients, StructureNoticesFollowTheChangesThatAskForThem)
{
    Model model;
    std::vector<std::string> heard;
    Listener a("a", heard);
    model.RegisterClient(&a, 2);
    CComPtr<Entity> v = NewViewPoint("v"), w = NewViewPoint("w");
    Model external;
    external.AddEntity(new ModelEntity("x", "SOR"));

    struct Step {
        const char* what;
        std::function<void()> run;
        std::size_t nNotices;
    };
    const Step steps[] = {
        {"Add", [&] { model.Add(v); }, 1},
        {"AddEntity", [&] { model.AddEntity(w, 0); }, 1},
        {"ReplaceEntity without notice", [&] { model.ReplaceEntity(w, NewViewPoint("u"), false); }, 0},
        {"RemoveEntity without notice", [&] { model.RemoveEntity(v, false, false); }, 0},
        {"RemoveEntity of what is not there", [&] { model.RemoveEntity(v, true, true); }, 0},
        {"Replicate", [&] { model.Replicate(&external, true); }, 1},
        {"DeleteDerivedItems", [&] { model.DeleteDerivedItems(); }, 1},
        {"DeleteDerivedItems with none", [&] { model.DeleteDerivedItems(); }, 0},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        heard.clear();
        s.run();
        EXPECT_EQ(heard.size(), s.nNotices);
    }
}

TEST(ModelExternal, ReplicatedCopiesAreDerivedIndependentAndNotStored)
{
    Model external;
    ModelEntity* pSource = external.AddEntity(new ModelEntity("pipe", "Pipe"));
    pSource->GetPoints().push_back({1, 2, 3});
    external.AddViewPoint(ViewPoint());

    Model model;
    model.AddEntity(new ModelEntity("own", "SOR"));
    model.Replicate(&external, true);
    model.Replicate(&model, true);  // itself: nothing
    model.Replicate(nullptr, true);
    ASSERT_EQ(model.GetEntityCount(), 2);
    EXPECT_EQ(model.GetViewPointCount(), 0);  // entities only
    ModelEntity* pCopy = model.GetEntity(1);
    EXPECT_NE(pCopy, pSource);
    EXPECT_TRUE(pCopy->IsDerived());
    EXPECT_STREQ(pCopy->GetName(), "pipe");
    pSource->GetPoints()[0].x = 9;
    EXPECT_EQ(pCopy->GetPoints()[0].x, 1);

    // The model's file holds its own entities only.
    platform::XmlDocument document;
    PCExBase store(document.CreateRoot(Model::kXmlRoot), true);
    ASSERT_TRUE(model.PersistXML(store));
    Model loaded;
    PCExBase load(document.GetRoot(), false);
    ASSERT_TRUE(loaded.PersistXML(load));
    EXPECT_EQ(loaded.GetEntityCount(), 1);

    model.Replicate(&external, false);  // not derived: stays
    model.DeleteDerivedItems();
    ASSERT_EQ(model.GetEntityCount(), 2);
    EXPECT_STREQ(model.GetEntity(0)->GetName(), "own");
    EXPECT_FALSE(model.GetEntity(1)->IsDerived());
}

// A geometry whose readiness the test sets.
class ProbeGeometry : public Geometry {
public:
    enum EMode { eValid, eInvalid, eThrowsGeometry, eThrowsMeshing, eThrowsOther };
    explicit ProbeGeometry(EMode eMode) : m_eMode(eMode) {}
    CString GetGeometryType() const override { return "Probe"; }
    bool IsValid() override { return m_eMode != eInvalid; }
    bool Init(bool) override
    {
        switch (m_eMode) {
        case eThrowsGeometry:
            throw new GeometryException("bad");
        case eThrowsMeshing:
            throw new ExceptMeshing("bad", "Probe", "Init", 1);
        case eThrowsOther:
            throw new CException;
        default:
            return true;
        }
    }

private:
    EMode m_eMode;
};

TEST(ModelUpdate, FailsOnAnInvalidGeometryAndKeepsTheExceptionsItMet)
{
    struct Case {
        const char* what;
        ProbeGeometry::EMode eMode;
        bool bInChild;
        bool bOk;
        int nExceptions;
        bool bMeshing;
    };
    const Case cases[] = {
        {"valid", ProbeGeometry::eValid, false, true, 0, false},
        {"invalid", ProbeGeometry::eInvalid, false, false, 0, false},
        {"invalid child", ProbeGeometry::eInvalid, true, false, 0, false},
        {"geometry exception", ProbeGeometry::eThrowsGeometry, false, false, 1, false},
        {"meshing exception in a child", ProbeGeometry::eThrowsMeshing, true, false, 1, true},
        {"another exception", ProbeGeometry::eThrowsOther, false, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model model;
        ModelEntity* pEntity = model.AddEntity(new ModelEntity("e", "Probe"));
        auto* pGeometry = new ProbeGeometry(c.eMode);
        if (c.bInChild)
            pEntity->AddChild(new Entity(pGeometry));
        else
            pEntity->SetGeometry(pGeometry);
        EXPECT_EQ(model.Update(), c.bOk);
        EXPECT_EQ(model.GetUpdateCount(), 1);
        ASSERT_EQ(model.GetExceptionCount(), c.nExceptions);
        if (c.nExceptions) {
            EXPECT_EQ(model.GetException(0)->IsKindOf(RUNTIME_CLASS(ExceptMeshing)), c.bMeshing);
        }
        model.ClearExceptions();
        EXPECT_EQ(model.GetExceptionCount(), 0);
        EXPECT_EQ(model.GetException(0), nullptr);
    }
}

TEST(StateGeom, ClearErrorsKeepsTheMessagesAndTheLockIsOne)
{
    StateGeom state;
    state.ShowMessage("m");
    state.PushError("e");
    state.ClearErrors();
    EXPECT_TRUE(state.GetErrors().empty());
    EXPECT_EQ(state.GetMessages().size(), 1u);

    CSyncObject* pSync = state.GetSyncObject();
    ASSERT_NE(pSync, nullptr);
    EXPECT_EQ(state.GetSyncObject(), pSync);
    CSingleLock lock(pSync, TRUE);
    EXPECT_TRUE(lock.IsLocked());
}

// The lines of the scene's network items, item by item: per line its start, its point half-way along (an arc's
// own, a segment's middle) and its end, x y each, in the order they were entered.
std::vector<std::vector<double>> Segments(Model2D& scene)
{
    std::vector<std::vector<double>> items;
    for (POSITION pos = scene.GetHeadPosition(); pos;) {
        auto* pItem = dynamic_cast<SceneItem2DNetwork*>(scene.GetNextItem(pos));
        EXPECT_NE(pItem, nullptr) << "a 2D view lays out and fits its rulers to network items only";
        if (!pItem)
            continue;
        std::vector<double> xy;
        const NetworkMLine& network = pItem->GetNetwork();
        for (POSITION p = network.GetHeadPosition(); p;) {
            const MLine* pLine = network.GetNextLine(p);
            Point2D half;
            pLine->GetPoint(0.5, half);
            xy.insert(xy.end(), {pLine->GetP()->m_x, pLine->GetP()->m_y, half.m_x, half.m_y, pLine->GetQ()->m_x,
                                 pLine->GetQ()->m_y});
        }
        items.push_back(xy);
    }
    return items;
}

// The segments of a polyline through x y per point, closed back to its start when asked, as Segments gives them.
std::vector<double> Chain(const std::vector<double>& xy, bool bClose = false)
{
    std::vector<double> lines;
    const std::size_t n = xy.size() / 2;
    for (std::size_t i = 0; i + 1 < n + (bClose ? 1 : 0); ++i) {
        const std::size_t j = (i + 1) % n;
        lines.insert(lines.end(), {xy[2 * i], xy[2 * i + 1], (xy[2 * i] + xy[2 * j]) / 2,
                                   (xy[2 * i + 1] + xy[2 * j + 1]) / 2, xy[2 * j], xy[2 * j + 1]});
    }
    return lines;
}

// The chain with its line i an arc through the point half-way along it.
std::vector<double> Bent(std::vector<double> lines, std::size_t i, const std::vector<double>& half)
{
    lines[6 * i + 2] = half[0];
    lines[6 * i + 3] = half[1];
    return lines;
}

void ExpectSegments(Model2D& scene, const std::vector<std::vector<double>>& expected)
{
    const auto items = Segments(scene);
    ASSERT_EQ(items.size(), expected.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        ASSERT_EQ(items[i].size(), expected[i].size()) << "item " << i;
        for (std::size_t k = 0; k < items[i].size(); ++k)
            EXPECT_NEAR(items[i][k], expected[i][k], 1e-12) << "item " << i << ", value " << k;
    }
}

struct ProjectionCase {
    const char* what;
    ContextProjection record;
    std::vector<std::vector<double>> items;
};

// Each case's record projects the model into a scene of its own, which holds the case's segments.
template <std::size_t N>
void ExpectProjections(const Model& model, const Frame& frame, const ProjectionCase (&cases)[N])
{
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.what);
        Model2D scene;
        model.Project(frame, scene, c.record);
        ExpectSegments(scene, c.items);
        scene.Clear();
    }
}

// Entities without a profile are drawn by the polyline through their points.
TEST(ModelProjection, TakesThePointsOfEntitiesWithoutProfileIntoTheFramesPlaneAsTheRecordAsks)
{
    Model model;
    ModelEntity* pShown = model.AddEntity(new ModelEntity("shown", "SOR"));
    pShown->GetPoints() = {{1, 1, 5}, {3, 1, 5}, {3, 1.001, 5}, {3, 4, -5}};
    ModelEntity* pHidden = model.AddEntity(new ModelEntity("hidden", "SOR"));
    pHidden->GetPoints() = {{0, 0, 0}, {1, 0, 0}};
    pHidden->SetVisible(false);
    model.AddEntity(new ModelEntity("one point", "SOR"))->GetPoints() = {{0, 0, 0}};
    model.AddViewPoint(ViewPoint());  // view points are not projected

    Frame frame;  // the eye: origin at (1, 1, 0), axes the global ones
    frame.SetOrigin(SMat(1, 1, 0));

    ContextProjection all;
    all.m_bVisibleOnly = false;
    ContextProjection thinned;
    thinned.m_dMinDistance = 0.01;
    ContextProjection closed;
    closed.m_bClosedSurfaceHint = true;
    const std::vector<double> shown = {0, 0, 2, 0, 2, 0.001, 2, 3};
    const ProjectionCase cases[] = {
        {"visible only", ContextProjection(), {Chain(shown)}},
        {"hidden too", all, {Chain(shown), Chain({-1, -1, 0, -1})}},
        {"near points dropped", thinned, {Chain({0, 0, 2, 0, 2, 3})}},
        {"closed", closed, {Chain(shown, true)}},
    };
    ExpectProjections(model, frame, cases);
}

// A profile of segments and arcs on shared points, as the sample models hold them.
MLineStrip* NewProfile(const std::vector<std::pair<double, double>>& points,
                       const std::vector<std::tuple<int, int, double>>& elements)
{
    auto* pStrip = new MLineStrip;
    std::vector<Point2D*> connectors;
    for (const auto& [x, y] : points) {
        connectors.push_back(new Point2D(x, y));
        pStrip->GetConnectors().AddTail(connectors.back());
    }
    for (const auto& [p, q, dCurv] : elements) {
        if (dCurv == 0.0) {
            pStrip->AddTail(new MLine(connectors[p], connectors[q]));
            continue;
        }
        auto* pArc = new MArc(connectors[p], connectors[q]);
        pArc->m_dCurv = dCurv;
        pArc->Init();
        pStrip->AddTail(pArc);
    }
    return pStrip;
}

// A "D": a bottom segment, a half circle of radius 1 bulging to the right (centre (2, 1), counter-clockwise, half-way
// at (3, 1)), a top segment and the left side back to the start.
MLineStrip* NewD()
{
    return NewProfile({{0, 0}, {2, 0}, {2, 2}, {0, 2}}, {{0, 1, 0.0}, {1, 2, 1.0}, {2, 3, 0.0}, {3, 0, 0.0}});
}
const std::vector<double> kD = {0, 0, 2, 0, 2, 2, 0, 2};
const std::vector<double> kDHalfWay = {3, 1};

// The points x y per point taken by f.
std::vector<double> Mapped(std::vector<double> xy, const std::function<std::pair<double, double>(double, double)>& f)
{
    for (std::size_t i = 0; i < xy.size(); i += 2)
        std::tie(xy[i], xy[i + 1]) = f(xy[i], xy[i + 1]);
    return xy;
}

// An entity with a profile is drawn by its profile, which lies in the model's plane z = 0, element by element on the
// profile's own points; its points are not drawn. The frame is turned a quarter about z and moved, so a local point
// is (1 - y, x - 1).
TEST(ModelProjection, AnEntityWithAProfileIsDrawnByItsSegmentsAndArcsOnItsOwnPoints)
{
    Model model;
    ModelEntity* pClosed = model.AddEntity(new ModelEntity("D", "Extrusion"));
    pClosed->SetProfile(NewD());
    pClosed->GetPoints() = {{0, 0, 7}, {50, 50, 7}};
    // An open strip: a segment and a quarter circle about (4, 6), half-way at 45 degrees below its centre's right.
    model.AddEntity(new ModelEntity("hook", "Pipe"))
        ->SetProfile(NewProfile({{0, 5}, {4, 5}, {5, 6}}, {{0, 1, 0.0}, {1, 2, 1.0}}));
    // A file is outside input: an arc whose radius (0.2) cannot span its chord (2) is drawn as that chord.
    model.AddEntity(new ModelEntity("bad arc", "Pipe"))->SetProfile(NewProfile({{0, 10}, {2, 10}}, {{0, 1, 5.0}}));
    Frame frame(SMat(1, 1, 0), SMat(0, -1, 0), SMat(1, 0, 0), SMat(0, 0, 1));
    const auto local = [](const std::vector<double>& xy) {
        return Mapped(xy, [](double x, double y) { return std::pair{1 - y, x - 1}; });
    };
    const double h = std::sqrt(0.5);
    const std::vector<double> hook = {0, 5, 4, 5, 5, 6};
    const std::vector<double> hookHalfWay = {4 + h, 6 - h};
    const std::vector<double> d = Bent(Chain(local(kD), true), 1, local(kDHalfWay));
    const std::vector<double> chord = Chain(local({0, 10, 2, 10}));
    ContextProjection thinned;
    // Above the hook's quarter circle's chord (1.41), below every other line: the hook's end takes the place of
    // the point before it, and the line that spans the dropped point runs straight.
    thinned.m_dMinDistance = 1.5;
    ContextProjection closed;
    closed.m_bClosedSurfaceHint = true;
    const ProjectionCase cases[] = {
        {"as they are", ContextProjection(), {d, Bent(Chain(local(hook)), 1, local(hookHalfWay)), chord}},
        {"open ones closed by a segment",
         closed,
         {d, Bent(Chain(local(hook), true), 1, local(hookHalfWay)), chord}},
        {"near points dropped", thinned, {d, Chain(local({0, 5, 5, 6})), chord}},
    };
    ExpectProjections(model, frame, cases);
}

// An arc stays an arc where the frame maps the model's plane by a similarity (a mirror turns it the other way, a
// scale changes its radius); seen at a slant it is an elliptic arc, drawn in steps of kSlantedArcStep.
TEST(ModelProjection, AnArcStaysAnArcUnlessTheFrameSeesItsPlaneAtASlant)
{
    Model model;
    model.AddEntity(new ModelEntity("D", "Extrusion"))->SetProfile(NewD());
    const double c = std::cos(M_PI / 3), s = std::sin(M_PI / 3);
    // The half circle's samples every 15 degrees, from (2, 0) to (2, 2) about (2, 1).
    std::vector<double> slanted = {0, 0};
    const int nSteps = static_cast<int>(std::lround(M_PI / Model::kSlantedArcStep));
    ASSERT_EQ(nSteps, 12);
    for (int k = 0; k <= nSteps; ++k) {
        const double a = -M_PI / 2 + k * M_PI / nSteps;
        slanted.insert(slanted.end(), {2 + std::cos(a), c * (1 + std::sin(a))});
    }
    slanted.insert(slanted.end(), {0, 2 * c});
    struct Case {
        const char* what;
        Frame frame;
        std::vector<double> lines;
    };
    const auto arcIn = [](const std::function<std::pair<double, double>(double, double)>& f) {
        return Bent(Chain(Mapped(kD, f), true), 1, Mapped(kDHalfWay, f));
    };
    const Case cases[] = {
        {"seen from below", Frame(SMat(0, 0, 0), SMat(1, 0, 0), SMat(0, -1, 0), SMat(0, 0, -1)),
         arcIn([](double x, double y) { return std::pair{x, -y}; })},
        {"axes twice as long", Frame(SMat(0, 0, 0), SMat(2, 0, 0), SMat(0, 2, 0), SMat(0, 0, 2)),
         arcIn([](double x, double y) { return std::pair{x / 2, y / 2}; })},
        {"tilted by 60 degrees about x", Frame(SMat(0, 0, 0), SMat(1, 0, 0), SMat(0, c, s), SMat(0, -s, c)),
         Chain(slanted, true)},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        Model2D scene;
        model.Project(k.frame, scene, ContextProjection());
        ExpectSegments(scene, {k.lines});
        scene.Clear();
    }
}

TEST(ModelProjection, TheExtensionCutsByTheFramesPlaneOrProjects)
{
    Model model;
    // Down through z = 0 at (2, 0), along it at (4, 0) ... (5, 0), up again at (6, 0).
    model.AddEntity(new ModelEntity("cut", "SOR"))->GetPoints() = {
        {0, 0, 2}, {4, 0, -2}, {4, 0, 0}, {5, 0, 0}, {7, 0, 3}};
    model.AddEntity(new ModelEntity("above", "SOR"))->GetPoints() = {{0, 0, 1}, {1, 0, 1}};
    Frame frame;

    Model2D cut;
    model.GetModelEx().Project(frame, ModelEx::kIntersection, cut);
    ExpectSegments(cut, {Chain({2, 0, 4, 0, 5, 0})});
    cut.Clear();

    Model2D projected;
    model.GetModelEx().Project(frame, ModelEx::kProjection, projected);
    EXPECT_EQ(Segments(projected).size(), 2u);
    projected.Clear();

    Model2D none;
    model.GetModelEx().Project(frame, 7, none);
    EXPECT_TRUE(none.IsEmpty());
}

// --- View points in the model's file ---

std::string StoredXml(Model& model)
{
    platform::XmlDocument document;
    PCExBase store(document.CreateRoot(Model::kXmlRoot), true);
    EXPECT_TRUE(model.PersistXML(store));
    return document.GetXml();
}

bool LoadXml(Model& model, const std::string& xml)
{
    platform::XmlDocument document;
    if (!document.LoadXml(xml).IsOk())
        return false;
    PCExBase load(document.GetRoot(), false);
    return model.PersistXML(load);
}

TEST(ModelFile, AViewPointMadeAsAnEntitySurvivesSaveAndLoadWithTheDefault)
{
    Model model;
    CComPtr<Entity> spView(ViewPointDg::CreateViewPoint());
    spView->SetName("top");
    const double eye[3] = {1, 2, 3};
    const double target[3] = {0, 0, -1.5};
    ViewPointDg::Of(spView)->SetCamera(eye, target);
    model.AddViewPoint(ViewPoint());
    model.Add(spView);
    model.SetDefaultViewPoint(1);

    const std::string path = ::testing::TempDir() + "viewpoint_roundtrip.mzq";
    ASSERT_TRUE(model.Persist(path.c_str(), true, nullptr));
    Model loaded;
    ASSERT_TRUE(loaded.Load(path.c_str(), false));
    std::remove(path.c_str());

    ASSERT_EQ(loaded.GetViewPointCount(), 2);
    EXPECT_EQ(loaded.GetDefaultViewPoint(), 1);
    EXPECT_EQ(loaded.FindViewPoint("top"), 1);
    const std::vector<Entity*> views = ViewPointsOf(loaded);
    const ViewPointDg* pCamera = ViewPointDg::Of(views[1]);
    ASSERT_NE(pCamera, nullptr);
    EXPECT_EQ(pCamera->GetEntity(), views[1]);
    EXPECT_EQ(std::vector<double>(pCamera->GetEye(), pCamera->GetEye() + 3), std::vector<double>(eye, eye + 3));
    EXPECT_EQ(std::vector<double>(pCamera->GetTarget(), pCamera->GetTarget() + 3),
              std::vector<double>(target, target + 3));
    const ViewPoint record = loaded.GetViewPoint(1);
    EXPECT_STREQ(record.strName, "top");
    EXPECT_EQ(record.eye[2], 3);
}

TEST(ModelFile, TheDefaultViewPointIsAnAttributeOldFilesDoWithout)
{
    Model model;
    ViewPoint vp;
    vp.strName = "a";
    model.AddViewPoint(vp);
    const std::string without = StoredXml(model);
    EXPECT_EQ(without.find(Model::kXmlDefaultViewPoint), std::string::npos);
    model.SetDefaultViewPoint(0);
    const std::string with = StoredXml(model);
    EXPECT_NE(with.find("<Vps Dflt=\"0\">"), std::string::npos) << with;

    const std::string head = "<ZqModel><Ver>1</Ver><Ents/>";
    const std::string vps = "<Vp Nm=\"a\"><Eye>0 0 0</Eye><Tgt>0 0 1</Tgt></Vp>"
                            "<Vp Nm=\"b\"><Eye>0 0 0</Eye><Tgt>0 0 1</Tgt></Vp>";
    struct Case {
        const char* what;
        std::string attribute;
        int nDefault;  // -2: the file is refused, the model left as it was
    };
    const Case cases[] = {
        {"a file from before the attribute", "", -1},
        {"the second view point", " Dflt=\"1\"", 1},
        {"an index beyond the view points", " Dflt=\"2\"", -1},
        {"a negative index", " Dflt=\"-3\"", -1},
        {"not a number", " Dflt=\"x\"", -2},
        {"not a whole number", " Dflt=\"1.5\"", -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model loaded;
        loaded.SetDefaultViewPoint(0);  // replaced by the file's
        EXPECT_EQ(LoadXml(loaded, head + "<Vps" + c.attribute + ">" + vps + "</Vps></ZqModel>"), c.nDefault != -2);
        EXPECT_EQ(loaded.GetViewPointCount(), c.nDefault == -2 ? 0 : 2);
        EXPECT_EQ(loaded.GetDefaultViewPoint(), c.nDefault == -2 ? 0 : c.nDefault);
    }
}

}  // namespace
}  // namespace ZQ
