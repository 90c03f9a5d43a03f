#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlStreamWriter.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/PCExScope.h"

namespace ZQ {
namespace {

constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";

// An object's storing that fails half-way: it enters its element, one more by hand, and throws.
void StoreAndThrow(PCExBase& ctx)
{
    const PCExScope scope(ctx, "A");
    ASSERT_TRUE(scope);
    ctx.PersistElement("Inner");
    ctx.PushInt("N", 1);
    throw std::runtime_error("failed inside");
}

// Whoever stores next finds the context where the failed object found it, into a document or a stream alike.
TEST(PCExScope, ThrowFromInsideGivesTheContextBack)
{
    const auto run = [](PCExBase& ctx) {
        ctx.PersistElement("Outer");
        EXPECT_THROW(StoreAndThrow(ctx), std::runtime_error);
        EXPECT_EQ(ctx.GetDepth(), 1);
        ctx.PushInt("Next", 2);
        ctx.PopElement();
        EXPECT_EQ(ctx.GetDepth(), 0);
    };
    const std::string expected = std::string(kDeclaration) +
                                 "<Doc>\n  <Outer>\n    <A>\n      <Inner>\n        <N>1</N>\n      </Inner>\n"
                                 "    </A>\n    <Next>2</Next>\n  </Outer>\n</Doc>\n";

    platform::XmlDocument doc;
    PCExBase held(doc.CreateRoot("Doc"), true);
    run(held);
    EXPECT_EQ(doc.GetXml(), expected);

    platform::XmlStreamWriter stream;
    stream.CreateRoot("Doc");
    PCExBase streamed(stream);
    run(streamed);
    EXPECT_EQ(stream.Finish(), expected);
}

TEST(PCExScope, LoadingLeavesOnlyWhatItEntered)
{
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<Doc><Outer><A><N>1</N></A></Outer></Doc>"));
    PCExBase ctx(doc.GetRoot(), false);
    ctx.PersistElement("Outer");
    {
        const PCExScope missing(ctx, "Missing");
        EXPECT_FALSE(missing);
        EXPECT_EQ(ctx.GetDepth(), 1);
    }
    EXPECT_EQ(ctx.GetDepth(), 1);  // the element entered by hand before the scope stays entered
    try {
        const PCExScope scope(ctx, doc.GetRoot().GetChild("Outer").GetChild("A"));
        int n = 0;
        EXPECT_TRUE(ctx.PersistInt("N", n));
        EXPECT_EQ(n, 1);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(ctx.GetDepth(), 1);
    EXPECT_EQ(ctx.GetCurElem().GetName(), "Outer");
}

TEST(PCExScope, LeftOnceItsEndLeavesNothingMore)
{
    platform::XmlDocument doc;
    PCExBase ctx(doc.CreateRoot("Doc"), true);
    {
        PCExScope empty(ctx, "Empty");
        empty.Leave(true);  // removed: it got no content
        ctx.PersistElement("Kept");
        ctx.PushInt("N", 1);
    }
    EXPECT_EQ(ctx.GetDepth(), 1);
    EXPECT_EQ(ctx.GetCurElem().GetName(), "Kept");
    ctx.PopElement();
    EXPECT_EQ(doc.GetXml(), std::string(kDeclaration) + "<Doc>\n  <Kept>\n    <N>1</N>\n  </Kept>\n</Doc>\n");
}

}  // namespace
}  // namespace ZQ
