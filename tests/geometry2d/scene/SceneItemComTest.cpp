// A scene item's IItem as a host meets it: the members it does not serve fail, and leave no output behind.
#include <gtest/gtest.h>

#include "control/typelib/SolvixLib.h"
#include "geometry2d/scene/SceneItem2D.h"
#include "tests/support/ComChecks.h"

namespace {

using namespace ZQ;
using comtest::Held;
using comtest::Query;

TEST(SceneItem2D_Com, MembersNotServedFailForAHostTestingSucceeded)
{
    auto* pItem = new SceneItem2D;
    Held<IItem> item;
    ASSERT_EQ(Query(pItem, IID_IItem, item.out()), S_OK);
    BSTR bstrName = reinterpret_cast<BSTR>(pItem);
    IItem* pParent = item.get();
    VARIANT_BOOL bSelected = VARIANT_FALSE;
    for (HRESULT hr : {item->GetName(&bstrName), item->SetName(nullptr), item->GetParent(&pParent),
                       item->IsSelected(&bSelected), item->SetModified(VARIANT_TRUE)}) {
        EXPECT_TRUE(FAILED(hr));
        EXPECT_EQ(hr, SceneItem2D::kNotImplemented);
    }
    EXPECT_EQ(bstrName, nullptr);
    EXPECT_EQ(pParent, nullptr);
    EXPECT_EQ(item->GetName(nullptr), SceneItem2D::kNotImplemented);
    VARIANT_BOOL bVisible = VARIANT_FALSE;
    EXPECT_EQ(item->GetVisibleFlag(&bVisible), S_OK);
}

}  // namespace
