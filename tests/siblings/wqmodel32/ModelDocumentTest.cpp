// The current model's XML file holds what loads back the same, or refuses to be stored.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "geometry2d/primitives/MArc.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqmodel32/Model.h"
#include "siblings/wqmodel32/ModelEntity.h"
#include "siblings/wqmodel32/ProfileForm.h"

namespace ZQ {
namespace {

// A strip on the points (0,0) (4,0) (0,3) (4,3) whose elements join the given places, an arc where asked.
MLineStrip* NewStrip(int nPoints, const std::vector<std::pair<int, int>>& elements, int nArc = -1)
{
    // The first nPoints rows are used, so nPoints may be 4 at most. Element numbers index the
    // points unchecked and must stay below nPoints.
    const double xy[][2] = {{0, 0}, {4, 0}, {0, 3}, {4, 3}};
    auto* strip = new MLineStrip;
    std::vector<Point2D*> points;
    for (int i = 0; i < nPoints; ++i) {
        points.push_back(new Point2D(xy[i][0], xy[i][1]));
        // The elements below take these same Point2D pointers, not copies, which is what lets
        // FindIndexOf turn an element's end back into its place.
        strip->GetConnectors().AddTail(points.back());
    }
    for (std::size_t k = 0; k < elements.size(); ++k) {
        Point2D* p = points[static_cast<std::size_t>(elements[k].first)];
        Point2D* q = points[static_cast<std::size_t>(elements[k].second)];
        // The default of -1 equals no index, so every element is then a straight segment.
        if (static_cast<int>(k) == nArc) {
            auto* arc = new MArc(p, q);
            // Curvature 0.25 is a radius of 4. The longest chord between these points is 5, less
            // than the diameter of 8, so the arc can span any pair.
            arc->SetCurv(0.25, false);
            strip->AddTail(arc);
        } else {
            strip->AddTail(new MLine(p, q));
        }
    }
    return strip;
}

TEST(ModelDocument, OnlyAProfileInTheStoredChainIsStored)
{
    struct Case {
        const char* what;
        int nPoints;
        std::vector<std::pair<int, int>> elements;
        bool bStores;
    };
    // In the chains that store, element k runs from point k to point k + 1, and the last may
    // return to point 0. {0, 1}, {2, 1} joins the right points but runs its second element
    // backwards, so it is refused.
    const Case cases[] = {
        {"points alone", 3, {}, true},
        {"an open chain", 3, {{0, 1}, {1, 2}}, true},
        {"a closed chain", 3, {{0, 1}, {1, 2}, {2, 0}}, true},
        {"an element that skips a point", 3, {{0, 2}, {2, 1}}, false},
        {"a chain that starts at the second point", 3, {{1, 2}, {2, 0}, {0, 1}}, false},
        {"an element missing in the middle", 4, {{0, 1}, {2, 3}}, false},
        {"an element turned round", 3, {{0, 1}, {2, 1}}, false},
        {"an empty strip", 0, {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Model model;
        auto* entity = model.AddEntity(new ModelEntity("e", "SOR"));
        // The first element becomes the arc; where the list is empty, index 0 matches nothing and
        // no arc is made.
        entity->SetProfile(NewStrip(c.nPoints, c.elements, 0));
        EXPECT_EQ(ProfileStoresWhole(*entity->GetProfile()), c.bStores);

        platform::XmlDocument document;
        PCExBase store(document.CreateRoot(Model::kXmlRoot), true);
        ASSERT_EQ(model.PersistXML(store), c.bStores);
        // Checked before the refused cases leave the loop, so the depth has to be back at 0 after
        // a failed store too.
        EXPECT_EQ(store.GetDepth(), 0);
        if (!c.bStores)
            continue;
        // What was stored loads back as the same strip: its elements on the same places, the arc first.
        Model loaded;
        // Reads from the document just written; the flag false makes the same PersistXML load
        // instead of store.
        PCExBase load(document.GetRoot(), false);
        ASSERT_TRUE(loaded.PersistXML(load));
        const MLineStrip* strip = loaded.GetEntity(0)->GetProfile();
        ASSERT_NE(strip, nullptr);
        // Stops the test on a wrong count, because the loop below indexes c.elements by the loaded
        // strip's elements and would run past its end.
        ASSERT_EQ(strip->GetElementCount(), static_cast<int>(c.elements.size()));
        ASSERT_EQ(strip->GetConnectorCount(), c.nPoints);
        int k = 0;
        for (POSITION pos = strip->GetHeadPosition(); pos; ++k) {
            const MLine* e = strip->GetNext(pos);
            EXPECT_EQ(e->GetType() == eLineElemArc, k == 0);
            EXPECT_EQ(strip->GetConnectors().FindIndexOf(e->GetP()), c.elements[static_cast<std::size_t>(k)].first);
            EXPECT_EQ(strip->GetConnectors().FindIndexOf(e->GetQ()), c.elements[static_cast<std::size_t>(k)].second);
            // Compared without a tolerance: 0.25 is exact in binary and short in decimal, so it
            // can come back unchanged.
            EXPECT_EQ(e->GetCurvature(), k == 0 ? 0.25 : 0.0);
        }
    }
}

TEST(ModelDocument, ANameWithANulIsNotStored)
{
    for (const bool bViewPoint : {false, true}) {
        SCOPED_TRACE(bViewPoint ? "view point" : "entity");
        // The length is given because a plain literal would end at the NUL and leave the harmless
        // name "a".
        const CString name("a\0b", 3);
        Model model;
        // One of the two names is bad in each round and the other is good, so a refusal can be put
        // down to the entity or to the view point.
        model.AddEntity(new ModelEntity(bViewPoint ? CString("e") : name, "SOR"));
        ViewPoint vp;
        vp.strName = bViewPoint ? name : CString("v");
        model.AddViewPoint(vp);
        platform::XmlDocument document;
        PCExBase store(document.CreateRoot(Model::kXmlRoot), true);
        EXPECT_FALSE(model.PersistXML(store));
        EXPECT_EQ(store.GetDepth(), 0);
    }
}

}  // namespace
}  // namespace ZQ
