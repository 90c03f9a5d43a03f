// The box wrapper driven only through its interface, as a host would.
#include <gtest/gtest.h>

#include "control/typelib/SolvixLib.h"
#include "geometry2d/base/Range2DOI.h"
#include "geometry2d/base/RangeR12D.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::Identity;
using comtest::Query;
using comtest::RefCount;

TEST(Range2DOI, RangesOfACopiedBox)
{
    RangeR12D box(0.0, 2.0, -1.0, 3.0);
    // The wrapper is handed to a Held through the query. The count of 1 checked further down shows
    // that this is the only reference.
    auto* pWrapper = new Range2DOI(box);
    Held<IRectangleAxisAligned_WQ> rect;
    ASSERT_EQ(Query(pWrapper, IID_IRectangleAxisAligned_WQ, rect.out()), S_OK);
    double dMin = 0.0, dMax = 0.0;
    EXPECT_EQ(rect->GetRange(1, &dMin, &dMax), S_OK);
    EXPECT_EQ(dMin, -1.0);
    EXPECT_EQ(dMax, 3.0);
    EXPECT_EQ(rect->SetRange(0, 5.0, 6.0), S_OK);
    EXPECT_EQ(rect->GetRange(0, &dMin, &dMax), S_OK);
    EXPECT_EQ(dMin, 5.0);
    EXPECT_EQ(dMax, 6.0);
    EXPECT_EQ(box[0].GetMin(), 0.0) << "the wrapper holds a copy";

    // Only 0 (x) and 1 (y) are valid indexes; both neighbours are refused for reading, and 2 for
    // writing.
    EXPECT_EQ(rect->GetRange(2, &dMin, &dMax), DISP_E_BADINDEX);
    EXPECT_EQ(rect->GetRange(-1, &dMin, &dMax), DISP_E_BADINDEX);
    EXPECT_EQ(rect->SetRange(2, 0.0, 1.0), DISP_E_BADINDEX);
    EXPECT_EQ(rect->GetRange(0, nullptr, &dMax), DISP_E_PARAMNOTOPTIONAL);
    EXPECT_EQ(Identity(rect.get()), static_cast<IUnknown*>(rect.get()));
    EXPECT_EQ(RefCount(rect.get()), 1u);
    comtest::ExpectNoInterface(rect.get(), IID_IColor);
    // The missing out pointer is what gets reported, although the interface is not supported
    // either.
    EXPECT_EQ(rect->QueryInterface(IID_IColor, nullptr), DISP_E_PARAMNOTOPTIONAL);
}

TEST(Range2DOI, EmptyBoxByDefault)
{
    // The raw pointer stays usable for GetBox only while rect holds its reference.
    auto* pWrapper = new Range2DOI;
    EXPECT_TRUE(pWrapper->GetBox().IsEmpty());
    Held<IRectangleAxisAligned_WQ> rect;
    ASSERT_EQ(Query(pWrapper, IID_IRectangleAxisAligned_WQ, rect.out()), S_OK);
    // Both axes are set before the box is checked, because a box with one empty range still counts
    // as empty.
    EXPECT_EQ(rect->SetRange(0, 0.0, 1.0), S_OK);
    EXPECT_EQ(rect->SetRange(1, 0.0, 1.0), S_OK);
    EXPECT_FALSE(pWrapper->GetBox().IsEmpty());
}

}  // namespace
