// Operations whose legacy behaviour differs from the current one, or that only the legacy generation has.
#include "generation/Generation.h"

#include <gtest/gtest.h>

#include "geometry2d/primitives/Frame2D.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/regions/SelectionItem.h"
#include "geometry2d/strips/MLineStrip.h"

namespace ZQ::test {
namespace {

TEST(Legacy_SelectionItem, NamesTheLegacyKinds)
{
    const struct {
        int nType;
        const char* name;
    } cases[] = {
        {1, "eItemTypeVertex"}, {4, "eItemTypeSection"}, {11, "eItemTypeWire"}, {12, "eItemTypeEdge"},
        {13, "eItemTypePatch"}, {14, "eItemTypeSolid"},  {15, "eItemTypeUnknown"}, {5, "eItemTypeUnknown"},
    };
    for (const auto& c : cases)
        EXPECT_STREQ(SelectionItem::EItemTypeToString(static_cast<SelectionItem::EItemType>(c.nType)), c.name)
            << c.nType;
}

TEST(Legacy_Frame2D, NewFrameHasNoDirection)
{
    const Frame2D frame;
    EXPECT_EQ(frame.GetXAxis().m_x, 0.0);
    EXPECT_EQ(frame.GetXAxis().m_y, 0.0);
}

TEST(Legacy_StorageSize, ClassRecordsAndStripEstimate)
{
    EXPECT_EQ(Elemt::GetStorageClassSize(RUNTIME_CLASS(MLine)), 14);  // "CMLine"
    EXPECT_EQ(Elemt::GetStorageClassSize(static_cast<const CObject*>(nullptr)), 2);
    const Point2D p;
    EXPECT_EQ(p.GetStorageClassSize(), 16);  // "C2DPoint"

    struct OwnedStrip : MLineStrip {
        ~OwnedStrip() override { ClearAll(); }
    } strip;
    EXPECT_EQ(strip.GetStorageSizeUpperEstim(), 0);
    auto* a = new Point2D(0, 0);
    auto* b = new Point2D(1, 0);
    auto* c = new Point2D(1, 1);
    for (Point2D* x : {a, b, c})
        strip.GetConnectors().AddTail(x);
    EXPECT_EQ(strip.GetStorageSizeUpperEstim(), 0) << "points without elements";
    strip.AddTail(new MLine(a, b));
    strip.AddTail(new MLine(b, c));
    EXPECT_EQ(strip.GetStorageSizeUpperEstim(), 291);
}

TEST(Legacy_MArc, IsFullWhenTheChordSpansTheDiameter)
{
    Point2D p(0, 0);
    Point2D q(2, 0);
    MArc arc(&p, &q);
    const struct {
        double dCurv;
        bool bFull;
    } cases[] = {{1.0, true}, {-1.0, true}, {0.5, false}, {-0.5, false}, {0.0, false}};
    for (const auto& c : cases) {
        arc.m_dCurv = c.dCurv;
        EXPECT_EQ(arc.IsFull(), c.bFull) << c.dCurv;
    }
    MArc loose;
    loose.m_dCurv = 1;
    EXPECT_FALSE(loose.IsFull());
}

}  // namespace
}  // namespace ZQ::test
