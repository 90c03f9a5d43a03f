#include <gtest/gtest.h>

#include "platform/afx/CException.h"

TEST(CException, ThrownByPointerCarriesMessageAndDeletes)
{
    try {
        AfxThrowInvalidArgException();
    } catch (CException* e) {
        EXPECT_TRUE(e->IsKindOf(RUNTIME_CLASS(CInvalidArgException)));
        char buf[64];
        EXPECT_TRUE(e->GetErrorMessage(buf, sizeof buf));
        EXPECT_STREQ(buf, "Encountered an improper argument.");
        char tiny[5];
        EXPECT_TRUE(e->GetErrorMessage(tiny, sizeof tiny));
        EXPECT_STREQ(tiny, "Enco");
        e->Delete();  // the sanitizers see a leak if this does not free it
    }
}

TEST(CException, StackExceptionSurvivesDelete)
{
    CException onStack(FALSE);
    onStack.Delete();
    char buf[8] = "x";
    EXPECT_FALSE(onStack.GetErrorMessage(buf, sizeof buf));
    EXPECT_STREQ(buf, "");
}
