// Objects made, shared and given back in every order a host could: each scenario builds a small web of objects
// (containers holding items, interfaces of one object, wrappers of one entity tree, objects made by others) and
// releases the host's handles in every permutation. Under the sanitizer build a leak or a use after free of any
// order fails the run; the counts the test can see must come back to zero.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <vector>

#include "control/objects/ListUnknOI.h"
#include "control/objects/MapZqOI.h"
#include "control/objects/ModelProxy.h"
#include "control/objects/QVObjGenerator.h"
#include "control/objects/WqApiComProxy.h"
#include "control/typelib/SolvixLib.h"
#include "siblings/wqmodel32/Entity.h"
#include "siblings/wqmodel32/EntityOI.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;

template <class I, class P>
IUnknown* Query(P* p, REFIID riid)
{
    I* pOut = nullptr;
    EXPECT_EQ(comtest::Query(p, riid, &pOut), S_OK);
    return pOut;
}

IUnknown* NewSection(bool bWithChild)
{
    auto* pEntity = new Entity("Mesh");
    if (bWithChild)
        pEntity->AddChild(new Entity("Line"));
    return Query<ISection>(new EntityOI(pEntity), IID_ISection);
}

// An interface from elsewhere that the containers hold; every order must give back every reference it took.
comtest::CountingFake<IUnknown> g_observer;

// Each scenario answers the host's handles, one reference each.
using Scenario = std::function<std::vector<IUnknown*>()>;

const struct {
    const char* name;
    Scenario build;
} kScenarios[] = {
    {"a list, its faces and an item it holds",
     [] {
         IUnknown* pList = Query<IListUnkn_WQ>(new ListUnknOI, IID_IListUnkn_WQ);
         IUnknown* pItem = NewSection(false);
         auto* pFace = static_cast<IListUnkn_WQ*>(pList);
         EXPECT_EQ(pFace->AddTail(pItem), S_OK);
         EXPECT_EQ(pFace->AddHead(pItem), S_OK);
         EXPECT_EQ(pFace->AddTail(&g_observer), S_OK);
         return std::vector<IUnknown*>{pList, Query<IIterator>(pList, IID_IIterator),
                                       Query<IObject_WQ>(pList, IID_IObject_WQ), pItem};
     }},
    {"a map, its key and value, and an answer",
     [] {
         IUnknown* pMap = Query<IMapUnkn_ZQ>(new MapZqOI, IID_IMapUnkn_ZQ);
         IUnknown* pKey = NewSection(false);
         IUnknown* pValue = NewSection(true);
         auto* pFace = static_cast<IMapUnkn_ZQ*>(pMap);
         EXPECT_EQ(pFace->SetAt(pKey, pValue), S_OK);
         IUnknown* pAnswer = nullptr;
         EXPECT_EQ(pFace->GetAt(pKey, &pAnswer), S_OK);
         return std::vector<IUnknown*>{pMap, pKey, pValue, pAnswer};
     }},
    {"an entity tree through its wrappers",
     [] {
         IUnknown* pRoot = NewSection(true);
         ISection* pChild = nullptr;
         EXPECT_EQ(static_cast<ISection*>(pRoot)->GetChild(0, &pChild), S_OK);
         ISection* pParent = nullptr;
         EXPECT_EQ(pChild->GetParent(&pParent), S_OK);
         return std::vector<IUnknown*>{pRoot, pChild, pParent, Query<IEntity_ZQ>(pChild, IID_IEntity_ZQ)};
     }},
    {"a model document and its model's interface",
     [] {
         IUnknown* pDocument = nullptr;
         EXPECT_EQ(NewComTarget<ModelProxy>(IID_IModelEx, reinterpret_cast<void**>(&pDocument)), S_OK);
         return std::vector<IUnknown*>{pDocument, Query<IModel>(pDocument, IID_IModel),
                                       Query<IModel>(pDocument, IID_IModel)};
     }},
    {"a global API, its generator and what they make",
     [] {
         IUnknown* pApi = nullptr;
         EXPECT_EQ(NewComTarget<WqApiComProxy>(IID_IGlobalAPI_WQ, reinterpret_cast<void**>(&pApi)), S_OK);
         IUnknown* pGenerator = Query<IObjectGenerator_ZQ>(pApi, IID_IObjectGenerator_ZQ);
         IUnknown* pMap = nullptr;
         EXPECT_EQ(static_cast<IObjectGenerator_ZQ*>(pGenerator)->Create(const_cast<LPSTR>("MapUnkn_ZQ"), &pMap), S_OK);
         IUnknown* pSweeps = nullptr;
         EXPECT_EQ(QVObjGenerator::CreateByType(eObjType3DSGenerator, &pSweeps), S_OK);
         QV3DSectInfo record{};
         record.sectInfo.segments = 3;
         record.sectInfo.radius = 1.0;
         record.knots = 2;
         ISection* pSection = nullptr;
         EXPECT_EQ(static_cast<I3DSectionGenerator*>(pSweeps)->Create(&record, &pSection), S_OK);
         IUnknown* pDocument = nullptr;
         EXPECT_EQ(QVObjGenerator::CreateByType(eObjTypeModelGenerator, &pDocument), S_OK);
         return std::vector<IUnknown*>{pApi, pGenerator, pMap, pSweeps, pSection, pDocument};
     }},
};

TEST(LifetimeOrders, EveryReleaseOrderEndsWithNothingLeftAndNothingUsedAfterItsEnd)
{
    for (const auto& scenario : kScenarios) {
        SCOPED_TRACE(scenario.name);
        std::size_t nHandles = 0;
        for (IUnknown* p : scenario.build()) {  // a first build, to count the handles
            p->Release();
            ++nHandles;
        }
        std::vector<std::size_t> order(nHandles);
        std::iota(order.begin(), order.end(), 0);
        int nOrders = 0;
        do {
            std::vector<IUnknown*> handles = scenario.build();
            ASSERT_EQ(handles.size(), nHandles);
            for (std::size_t i : order) {
                ASSERT_NE(handles[i], nullptr);
                handles[i]->Release();
            }
            EXPECT_EQ(g_observer.m_nRefs, 0u);
            ++nOrders;
        } while (std::next_permutation(order.begin(), order.end()));
        EXPECT_GT(nOrders, 1);
    }
}

}  // namespace
