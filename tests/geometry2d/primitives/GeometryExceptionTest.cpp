/*
 * Checks an exception that carries a type, a code, a value, a message and the place of the error.
 * The tests cover how the message is cut when stored and when copied out, what the constructors
 * fill in, which members count when two exceptions are compared, and the throw by pointer that
 * ends with the catcher deleting the object.
 */
#include "generation/Generation.h"

#include <string>

#include <gtest/gtest.h>

#include "geometry2d/primitives/GeometryException.h"

namespace ZQ::test {
namespace {

TEST(GeometryException_Message, KeepsAtMost255Characters)
{
    struct Case {
        std::string given;
        std::string stored;
    };
    const std::string exact(255, 'a');
    // Of these 300 characters the first 255 are kept, so no 'c' may survive. The constructor and
    // the setter must cut alike.
    const std::string longer = std::string(255, 'b') + std::string(45, 'c');
    const Case cases[] = {
        {"zero vector in Angle()", "zero vector in Angle()"},
        {exact, exact},
        {longer, std::string(255, 'b')},
        {"", ""},
    };
    for (const Case& c : cases) {
        GeometryException fromCtor(c.given.c_str());
        EXPECT_EQ(std::string(fromCtor.GetMessage()), c.stored);
        GeometryException fromSetter;
        fromSetter.SetMessage(c.given.c_str());
        EXPECT_EQ(std::string(fromSetter.m_szMessage), c.stored);
    }
}

TEST(GeometryException_Message, NullMessageIsEmpty)
{
    // Null for the message, class and function must read back as empty strings.
    GeometryException e(nullptr, nullptr, nullptr);
    EXPECT_TRUE(e.GetMessage().IsEmpty());
    EXPECT_TRUE(e.m_sClassName.IsEmpty());
}

TEST(GeometryException_Message, GetErrorMessageCutsToBufferAndLeavesHelpContext)
{
    GeometryException e("Zero length arc");
    char buffer[16];
    // The filler makes a write beyond the given size visible.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    UINT nHelp = 77;
    // The size of 6 includes the terminator, so five characters are copied, with the zero at index
    // 5 and index 6 untouched.
    EXPECT_EQ(e.GetErrorMessage(buffer, 6, &nHelp), TRUE);
    EXPECT_STREQ(buffer, "Zero ");
    EXPECT_EQ(buffer[6], 'x');
    EXPECT_EQ(nHelp, 77u);

    // Fifteen characters and the terminator fill the 16 bytes exactly, so nothing is cut. The help
    // argument may be omitted.
    EXPECT_EQ(e.GetErrorMessage(buffer, sizeof buffer), TRUE);
    EXPECT_STREQ(buffer, "Zero length arc");
}

TEST(GeometryException_Construct, EachConstructorFillsItsMembers)
{
    GeometryException plain;
    EXPECT_EQ(plain.m_eType, GeometryException::eTypeNone);
    EXPECT_EQ(plain.m_nCode, 0u);
    EXPECT_EQ(plain.m_dValue, 0.0);

    GeometryException coded(GeometryException::eTypeOutOfRange, 7, "beyond the end");
    // Comparing with plain numbers pins the values of the enumerators: 2 here, 1 and 0 below.
    EXPECT_EQ(coded.m_eType, 2);
    EXPECT_EQ(coded.m_nCode, 7u);
    EXPECT_EQ(coded.GetMessage(), "beyond the end");

    GeometryException placed(GeometryException::eTypeImpossibleGeometry, "Zero length arc", "MArc", "Init");
    EXPECT_EQ(placed.m_eType, 1);
    EXPECT_EQ(placed.m_sClassName, "MArc");
    EXPECT_EQ(placed.m_sFunctionName, "Init");
    EXPECT_TRUE(placed.m_sDetail.IsEmpty());

    GeometryException named("One of vectors has zero length", "Point2D", "Angle");
    EXPECT_EQ(named.m_eType, 0);
    EXPECT_EQ(named.m_sClassName, "Point2D");
    EXPECT_EQ(named.m_sFunctionName, "Angle");
}

TEST(GeometryException_Compare, SameTypeAndPlaceWhateverTheMessage)
{
    GeometryException a(GeometryException::eTypeImpossibleGeometry, "first", "MArc", "Init");
    // The code and value differ from the defaults in b, as does the message, yet the two still
    // count as the same.
    a.m_nCode = 1;
    a.m_dValue = 1.5;
    GeometryException b(GeometryException::eTypeImpossibleGeometry, "second", "MArc", "Init");
    EXPECT_TRUE(a.IsTheSameAs(&b));
    EXPECT_FALSE(a.IsTheSameAs(nullptr));

    struct Change {
        const char* what;
        void (*apply)(GeometryException&);
    };
    // One member is changed at a time, so a failure names the member that was ignored. Function
    // names are compared with case: "init" is not "Init".
    const Change changes[] = {
        {"type", [](GeometryException& e) { e.m_eType = GeometryException::eTypeOutOfRange; }},
        {"class", [](GeometryException& e) { e.m_sClassName = "MLine"; }},
        {"function case", [](GeometryException& e) { e.m_sFunctionName = "init"; }},
        {"detail", [](GeometryException& e) { e.m_sDetail = "folded"; }},
    };
    for (const Change& c : changes) {
        GeometryException other(GeometryException::eTypeImpossibleGeometry, "second", "MArc", "Init");
        c.apply(other);
        EXPECT_FALSE(a.IsTheSameAs(&other)) << c.what;
    }
}

TEST(GeometryException_Throw, CaughtByBasePointerAndDeleted)
{
    try {
        throw new GeometryException("One of vectors has zero length", "Point2D", "Angle");
    } catch (CException* e) {
        ASSERT_TRUE(e->IsKindOf(RUNTIME_CLASS(GeometryException)));
        // With this flag set, Delete frees the object; the catcher must call it, since a throw by
        // pointer leaves ownership with whoever catches.
        EXPECT_TRUE(e->m_bAutoDelete);
        EXPECT_STREQ(e->GetRuntimeClass()->m_lpszClassName, "GeometryException");
        e->Delete();  // the sanitizer reports a leak if it does not free
    }
}

}  // namespace
}  // namespace ZQ::test
