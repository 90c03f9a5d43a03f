/*
 * Checks the cache that maps a geometry to its triangulator: creation by type name, reference
 * ownership, registration with the geometry and removal. A lookup creates the triangulator, stores
 * it and registers the manager's client part with the geometry, so that the geometry's deletion
 * can drop the entry again. Change notices, Cleanup and Clear are the other ways out of the cache,
 * and they must undo the registration too. The tests follow ownership through returned reference
 * counts and through a triangulator class that counts its live instances.
 */
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <list>
#include <memory>

#include "geometry2d/strips/MLineStrip.h"
#include "mesher/base/SurfaceTriangulator.h"
#include "mesher/curves/CurveSampler.h"
#include "mesher/manager/TriangulationManager.h"
#include "mesher/revolve/SORTriangulator.h"
#include "mesher/sweep/S3DTriangulator.h"
#include "platform/win/HResult.h"
#include "siblings/wqcore32/OpC.h"
#include "siblings/wqcore32/WQObject.h"
#include "siblings/wqmeshlib32/Mesh.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/INotify.h"
#include "siblings/wqmodel32/LineGeometry.h"
#include "siblings/wqmodel32/MeshGeometry.h"
#include "siblings/wqmodel32/PrPoint.h"
#include "siblings/wqmodel32/S3DGeometry.h"
#include "siblings/wqmodel32/SORGeometry.h"
#include "siblings/wqrender32/DynaModuleGraphics.h"
#include "siblings/wqshapes32/LineStraight.h"
#include "siblings/wqsolid32/DynaModuleModeller.h"
#include "tests/mesher/SweepGeometry.h"
#include "tests/mesher/revolve/SorProfiles.h"

namespace ZQ {
namespace {

// A triangulator that counts the live ones, so that a test sees which were freed.
class CountedTriangulator : public SurfaceTriangulator {
public:
    // The constructor and destructor keep s_nLive in balance. The count is shared by the tests of
    // this program, so a test that leaks one also upsets the checks for 0 in those after it.
    explicit CountedTriangulator(Geometry* g) : SurfaceTriangulator(g) { ++s_nLive; }
    ~CountedTriangulator() override { --s_nLive; }
    static inline int s_nLive = 0;
};

// The references held on a reference-counted object.
int Holding(RefObj* p) { return static_cast<int>(p->GetRefCount()); }

// A new triangulator with its creation's reference, as the factory and the other modules hand them out.
CountedTriangulator* Made(Geometry* g)
{
    auto* t = new CountedTriangulator(g);
    t->AddRef();
    return t;
}

// The geometry's reference manager lists its clients; an index of 0 or more means the manager's
// client part is among them.
bool IsRegistered(TriangulationManager& m, Geometry* g) { return g->GetRefManager().Find(m.GetClientIntern()) >= 0; }

TEST(TriangulationManager, CachesOnePerGeometryAndMakesUncachedOnesForTheCaller)
{
    TriangulationManager m;
    auto g = std::make_unique<MeshGeometry>();
    // The first flag allows creation and the second selects the cache, as the calls below show:
    // (true, false) makes a separate object, and (false, false) finds nothing to return.
    Triangulator* a = m.GetTriangulator(g.get(), true, true);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(m.GetTriangulator(g.get(), true, true), a);
    EXPECT_TRUE(IsRegistered(m, g.get()));
    Triangulator* b = m.GetTriangulator(g.get(), true, false);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(m.GetCount(), 1);
    EXPECT_EQ(b->Release(), 0u);  // the caller's only reference
    EXPECT_EQ(m.GetTriangulator(g.get(), false, false), nullptr);
    EXPECT_EQ(m.GetTriangulator(nullptr, true, true), nullptr);

    // Removing without release hands the triangulator over, unregistered.
    a->AddRef();
    // Two references exist here, the cache's and the one just added. With false the cache's
    // reference is not released but passes to the test, hence the counts 1 and then 0 below.
    m.RemoveTriangulator(g.get(), false);
    EXPECT_EQ(m.GetCount(), 0);
    EXPECT_FALSE(IsRegistered(m, g.get()));
    EXPECT_EQ(a->Release(), 1u);
    EXPECT_EQ(a->Release(), 0u);
}

TEST(TriangulationManager, FactoryByExactTypeName)
{
    TriangulationManager m;
    struct Case {
        const char* type;
        bool bMade;
    };
    for (const Case& c : {Case{"Mesh", true}, Case{"StickyLabel", true}, Case{"mesh", false}, Case{"Mesh ", false},
                          Case{"", false}}) {
        // The geometry lives for one pass of the loop, so its destructor has to remove the cached
        // entry before the next case starts. The near misses show that case and a trailing blank
        // both matter.
        MeshGeometry g(c.type);
        EXPECT_EQ(m.CreateTriangulator(&g, true) != nullptr, c.bMade) << c.type;
    }
    EXPECT_EQ(m.GetCount(), 0);  // each geometry's deletion dropped its entry
}

TEST(TriangulationManager, ConstructRequestsGoToTheModellerAndGraphics)
{
    TriangulationManager m;
    dynaModuleModeller.ClearRecord();
    dynaModuleGraphics.ClearRecord();
    MeshGeometry brep("BRep");
    auto* fromModeller = Made(&brep);
    // The answer carries the creation's reference, which the cache takes over. No Release is
    // needed here, and Clear at the end brings the live count to 0.
    dynaModuleModeller.SetAnswer(true, fromModeller);
    EXPECT_EQ(m.GetTriangulator(&brep, true, true), fromModeller);
    dynaModuleModeller.SetAnswer(false, nullptr);
    ASSERT_EQ(dynaModuleModeller.GetCalls().size(), 1u);
    const DynaModuleModeller::Call& call = dynaModuleModeller.GetCalls()[0];
    EXPECT_EQ(call.strName, "Construct");
    EXPECT_EQ(call.pGeometry, &brep);
    EXPECT_EQ(call.strNeed, "Triangulator");
    EXPECT_EQ(call.nCallId, 17050518);

    // A refusal gives no triangulator; near names never reach the modeller.
    MeshGeometry other("BRep");
    // This refused request still reaches the modeller and is recorded as the second call; the two
    // near names below must leave the count at 2.
    EXPECT_EQ(m.GetTriangulator(&other, true, true), nullptr);
    for (const char* name : {"brep", "BRep "}) {
        MeshGeometry near(name);
        EXPECT_EQ(m.GetTriangulator(&near, true, true), nullptr);
    }
    EXPECT_EQ(dynaModuleModeller.GetCalls().size(), 2u);

    MeshGeometry overlay("Overlay");
    auto* fromGraphics = Made(&overlay);
    dynaModuleGraphics.SetAnswer(true, fromGraphics);
    EXPECT_EQ(m.GetTriangulator(&overlay, true, true), fromGraphics);
    dynaModuleGraphics.SetAnswer(false, nullptr);
    ASSERT_EQ(dynaModuleGraphics.GetCalls().size(), 1u);
    EXPECT_EQ(dynaModuleGraphics.GetCalls()[0].strObjType, "OverlayPresenter");
    EXPECT_EQ(dynaModuleGraphics.GetCalls()[0].nCallId, 13080318);

    // Both geometries are still alive, so it is Clear and not their deletion that frees the two
    // triangulators.
    m.Clear();
    EXPECT_EQ(CountedTriangulator::s_nLive, 0);
}

TEST(TriangulationManager, SweepTurningLineShapedGetsAFittingTriangulatorAndFreesTheOld)
{
    TriangulationManager m;
    test::SweepGeometry s(test::kUnitSquare, true, test::EvenStations(2, 4.0));
    Triangulator* surface = m.GetTriangulator(&s.g, true, true);
    ASSERT_NE(dynamic_cast<S3DTriangulator*>(surface), nullptr);
    // The extra reference keeps the old triangulator alive after the cache drops it, so that its
    // count can be read at the end.
    surface->AddRef();
    // With a single point as its profile the sweep no longer spans a surface, so the cached
    // S3DTriangulator does not fit and the next lookup has to replace it.
    s.g.SetLine(new PrPoint(1, 1));
    Triangulator* line = m.GetTriangulator(&s.g, true, true);
    auto* sampler = dynamic_cast<PrPointSampler*>(line);
    ASSERT_NE(sampler, nullptr);
    EXPECT_EQ(sampler->GetPoint(), s.Point(0));
    // The deviation follows from the length of the sweep: 4.0 / 40 = 0.1.
    EXPECT_DOUBLE_EQ(sampler->GetSamplingDeviation(), 4.0 / 40);
    EXPECT_EQ(m.GetCount(), 1);
    // The misfit was given back by the cache: only the test's reference is left.
    EXPECT_EQ(surface->Release(), 0u);
}

TEST(TriangulationManager, CircularSurfaceOfRevolutionKeepsWhateverIsCached)
{
    TriangulationManager m;
    SORGeometry g;
    test::SetProfile(g, {{2, 1}, {0, 1}});
    Triangulator* surface = m.GetTriangulator(&g, true, true);
    ASSERT_NE(dynamic_cast<SORTriangulator*>(surface), nullptr);
    // One profile point at distance 3 from the axis sweeps out a circle. Unlike the sweep above,
    // the lookup does not exchange the cached surface triangulator for a curve sampler.
    test::SetProfile(g, {{0, 3}});
    ASSERT_TRUE(g.IsCircle());
    EXPECT_EQ(m.GetTriangulator(&g, true, true), surface);
    // Made afresh, a circle is an arc sampler of its radius, attached to nothing.
    Triangulator* fresh = m.CreateTriangulator(&g, false);
    auto* arc = dynamic_cast<ArcSampler*>(fresh);
    ASSERT_NE(arc, nullptr);
    EXPECT_DOUBLE_EQ(arc->GetRadius(), 3.0);
    EXPECT_EQ(arc->GetGeometry(), nullptr);
    fresh->Release();
}

TEST(TriangulationManager, MeshLookupsHoldTheGeometrysCurrentMeshOnce)
{
    TriangulationManager m;
    MeshGeometry g;
    Mesh* first = g.GetMesh2(true);
    auto* t = dynamic_cast<SurfaceTriangulator*>(m.GetTriangulator(&g, true, true));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->GetHeldMesh(), first);
    for (int i = 0; i < 5; ++i)
        m.GetTriangulator(&g, true, true);
    EXPECT_EQ(Holding(first), 2);  // the geometry's and the triangulator's

    // Keeps the old mesh alive through the exchange. Its count goes from 3 to 1 as the geometry
    // and then the triangulator let go, so the last Release must answer 0.
    first->AddRef();
    auto* second = new Mesh(1);
    g.AttachMesh(second);
    // Gives up the test's own reference after the geometry has taken one; the lookup that follows
    // adds the triangulator's, which makes 2.
    second->Release();
    // The triangulator moves to the new mesh during the lookup, so a caller needs no separate step
    // after AttachMesh.
    m.GetTriangulator(&g, true, true);
    EXPECT_EQ(t->GetHeldMesh(), second);
    EXPECT_EQ(Holding(second), 2);
    EXPECT_EQ(first->Release(), 0u);  // nobody else kept the old mesh
}

TEST(TriangulationManager, DeletionAndChangeNoticesDropTheEntryAndTheRegistration)
{
    auto m = std::make_unique<TriangulationManager>();
    Entity entity(new MeshGeometry);
    Geometry* g = entity.GetGeometry();
    auto* t = Made(g);
    // SetAt takes over the creation's reference and registers the manager, just as a creating
    // lookup does.
    m->SetAt(g, t);
    ASSERT_TRUE(IsRegistered(*m, g));

    // A change notice of another shape or about nothing changes nothing.
    NotifyRecord other{17, 2, 1, 3, &entity};
    m->GetNotify()->Notify(&other);
    NotifyRecord noItem{17, 2, 1, 4, nullptr};
    m->GetNotify()->Notify(&noItem);
    EXPECT_EQ(m->GetCount(), 1);

    NotifyRecord change{17, 2, 1, 4, &entity};
    EXPECT_EQ(m->GetNotify()->Notify(&change), S_OK);
    EXPECT_EQ(m->GetCount(), 0);
    EXPECT_EQ(CountedTriangulator::s_nLive, 0);
    EXPECT_FALSE(IsRegistered(*m, g));

    // The manager goes before the geometry: the geometry's deletion must not reach it (AddressSanitizer).
    m.reset();
    entity.SetGeometry(nullptr);

    // A null record clears everything; a deletion notice for an object not cached changes nothing.
    TriangulationManager n;
    MeshGeometry a, b;
    n.SetAt(&a, Made(&a));
    // The object passed is compared with the cached geometries: b is not among them, so a's entry
    // stays and the answer is still S_OK. A null object is an error and leaves the cache alone as
    // well.
    EXPECT_EQ(n.GetClientIntern()->Notify(0, &b), S_OK);
    EXPECT_EQ(n.GetClientIntern()->Notify(0, nullptr), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(n.GetCount(), 1);
    n.GetNotify()->Notify(nullptr);
    EXPECT_EQ(n.GetCount(), 0);
    EXPECT_FALSE(IsRegistered(n, &a));
    EXPECT_EQ(CountedTriangulator::s_nLive, 0);
}

TEST(TriangulationManager, NotificationPartsAnswerTheirInterfacesOnly)
{
    TriangulationManager m;
    // Starts as a non-null pointer, so the later check for null proves that a failed query
    // overwrites it.
    void* p = &m;
    EXPECT_EQ(m.GetClientIntern()->QueryInterface(IID_IClientIntern, &p), S_OK);
    EXPECT_EQ(p, m.GetClientIntern());
    EXPECT_EQ(m.GetClientIntern()->QueryInterface(IID_INotify, &p), E_NOINTERFACE);
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(m.GetClientIntern()->QueryInterface(IID_IClientIntern, nullptr), DISP_E_PARAMNOTOPTIONAL);
    p = &m;
    // The notify part does not hand itself out through QueryInterface, not even for IID_INotify;
    // callers get it from GetNotify.
    EXPECT_EQ(m.GetNotify()->QueryInterface(IID_INotify, &p), E_NOINTERFACE);
    EXPECT_EQ(m.GetClientIntern()->AddRef(), 1u);
    EXPECT_EQ(m.GetNotify()->Release(), 1u);
}

TEST(TriangulationManager, CopiesHoldReferencesAndRegistrationsOfTheirOwn)
{
    MeshGeometry g;
    auto original = std::make_unique<TriangulationManager>();
    auto* t = Made(&g);
    original->SetAt(&g, t);
    // The copies share the triangulator and do not clone it: the live count stays 1 while each
    // manager adds a reference and a registration.
    TriangulationManager copy(*original);
    TriangulationManager assigned;
    assigned = copy;
    original.reset();
    EXPECT_EQ(CountedTriangulator::s_nLive, 1);
    EXPECT_EQ(copy.GetTriangulator(&g, false, true), t);
    EXPECT_TRUE(IsRegistered(copy, &g));
    EXPECT_TRUE(IsRegistered(assigned, &g));
    // One reference for copy and one for assigned; the original's went with its destruction.
    EXPECT_EQ(Holding(t), 2);
    copy.Clear();
    EXPECT_FALSE(IsRegistered(copy, &g));
    const TriangulationManager& same = assigned;  // a self-assignment through a second name
    // Assignment must not release its own entries before reading them, or the single remaining
    // reference would be lost here.
    assigned = same;
    EXPECT_EQ(assigned.GetCount(), 1);
    assigned.Clear();
    EXPECT_EQ(CountedTriangulator::s_nLive, 0);
}

TEST(TriangulationManager, CleanupDropsGeometriesGoneOrModified)
{
    TriangulationManager m;
    auto* present = new Entity(new MeshGeometry);
    auto* modified = new Entity(new MeshGeometry);
    // This geometry exists throughout the test but belongs to no entity in the list given to
    // Cleanup, and that is what makes it count as gone.
    MeshGeometry gone;
    SORGeometry circle;
    test::SetProfile(circle, {{0, 2}});
    m.SetAt(present->GetGeometry(), Made(present->GetGeometry()));
    m.SetAt(modified->GetGeometry(), Made(modified->GetGeometry()));
    m.SetAt(&gone, Made(&gone));
    ASSERT_NE(m.GetTriangulator(&circle, true, true), nullptr);  // an arc sampler: attached to nothing

    std::list<Geometry*> listed;
    m.ListGeometries(listed);
    // Four entries are cached but three are listed: the arc sampler has no geometry attached, so
    // there is none to report.
    EXPECT_EQ(listed.size(), 3u);

    // Stamps run in milliseconds: make the edit surely younger than the triangulator.
    Triangulator* t = m.GetTriangulator(modified->GetGeometry(), false, true);
    modified->GetGeometry()->SetModifiedTime(t->GetTimeStamp() + 10);

    EntityList entities;
    entities.AddTail(present);
    entities.AddTail(modified);
    // Of the four entries two go: gone has no entity, and modified is younger than its
    // triangulator. The arc sampler cannot be matched to an entity and is kept.
    m.Cleanup(entities);
    EXPECT_EQ(m.GetCount(), 2);
    EXPECT_NE(m.GetTriangulator(present->GetGeometry(), false, true), nullptr);
    EXPECT_NE(m.GetTriangulator(&circle, false, true), nullptr);
    EXPECT_FALSE(IsRegistered(m, &gone));
    // The survivor is present's triangulator; the arc sampler is not a CountedTriangulator and
    // does not show in this count.
    EXPECT_EQ(CountedTriangulator::s_nLive, 1);

    EntityList none;
    m.Cleanup(none);
    EXPECT_EQ(m.GetCount(), 1);  // the arc sampler stays
    delete present;
    delete modified;
    m.Clear();
    EXPECT_EQ(CountedTriangulator::s_nLive, 0);
}

// A view that answers the triangulator lookup with the triangulator it holds, when asked to create or when it
// has one already.
class View : public WQObject {
public:
    // Overriding one Execute would hide the base's other overloads, so they are brought back
    // below.
    bool Execute(OpC& op) override
    {
        // The flag is recorded for the test to read and has no influence on the answer.
        m_bAskedCreate = op.m_bFlag;
        op.m_pAnswer = m_pAnswer;
        return m_pAnswer != nullptr;
    }
    using WQObject::Execute;
    Triangulator* m_pAnswer = nullptr;
    bool m_bAskedCreate = false;
};

TEST(TriangulationManager, ResolutionOfTheViewsTriangulatorForSurfacesOnly)
{
    Entity entity(new MeshGeometry);
    Geometry* g = entity.GetGeometry();
    SurfaceTriangulator t(g);
    t.SetByVal();
    View view;
    EXPECT_EQ(TriangulationManager::GetSimplPDim(g, &view), 0);  // the view has none
    view.m_pAnswer = &t;
    EXPECT_EQ(TriangulationManager::GetSimplPDim(g, &view), SurfaceTriangulator::kDefaultSimplPDim);
    // Reading the resolution must not make the view build a triangulator.
    EXPECT_FALSE(view.m_bAskedCreate);
    // The cast picks the overload for entities, since a bare nullptr would fit the one for
    // geometries just as well.
    EXPECT_EQ(TriangulationManager::GetSimplPDim(static_cast<Entity*>(nullptr), &view), 0);

    EXPECT_TRUE(TriangulationManager::SetSimplPDim(g, &view, 11, true));
    EXPECT_TRUE(view.m_bAskedCreate);
    EXPECT_TRUE(t.IsManualGeomResolution());
    // The value is 11 already, so the second call reports no change.
    EXPECT_FALSE(TriangulationManager::SetSimplPDim(g, &view, 11, false));
    EXPECT_EQ(TriangulationManager::GetSimplPDim(&entity, &view), 11);

    const int nModified = entity.GetModifiedCount();
    // The entity is marked modified for a real change only: 11 to 11 leaves the count, 11 to 12
    // raises it by one.
    TriangulationManager::SetSimplPDim(&entity, &view, 11);
    EXPECT_EQ(entity.GetModifiedCount(), nModified);
    TriangulationManager::SetSimplPDim(&entity, &view, 12);
    EXPECT_EQ(entity.GetModifiedCount(), nModified + 1);
    EXPECT_EQ(entity.GetModifiedLevel(), 3);

    // Curves and points have no resolution.
    LineGeometry curve(new LineStraight(SMat(0, 0, 0), SMat(1, 0, 0)));
    // The view still holds a triangulator with resolution 12, so the 0 comes from the kind of the
    // geometry and not from a failed lookup.
    EXPECT_EQ(TriangulationManager::GetSimplPDim(&curve, &view), 0);
    EXPECT_FALSE(TriangulationManager::SetSimplPDim(&curve, &view, 5, false));
}

TEST(TriangulationManager, UpdateOnRequestAndTheMeshOfSurfacesOnly)
{
    TriangulationManager m;
    SORGeometry g;
    test::SetProfile(g, {{2, 1}, {0, 1}});
    auto* t = dynamic_cast<SORTriangulator*>(m.GetTriangulatorEx(&g, true, true, true));
    ASSERT_NE(t, nullptr);
    // The test calls no update itself; the lookup has already brought the triangulator up to date.
    EXPECT_TRUE(t->IsUpToDate());
    Mesh* mesh = m.GetMesh(&g, true);
    ASSERT_NE(mesh, nullptr);
    EXPECT_GT(mesh->GetSimplexCount(), 0);
    LineGeometry curve(new LineStraight(SMat(0, 0, 0), SMat(1, 0, 0)));
    EXPECT_EQ(m.GetMesh(&curve, true), nullptr);
    // The curve has no mesh to return, yet asking for it cached a triangulator beside that of the
    // surface of revolution.
    EXPECT_EQ(m.GetCount(), 2);
}

}  // namespace
}  // namespace ZQ
