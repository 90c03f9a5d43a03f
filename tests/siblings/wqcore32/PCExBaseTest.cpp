#include "generation/Generation.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <optional>
#include <string>

#include "platform/xml/XmlDocument.h"
#include "platform/xml/XmlStreamWriter.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/RangeR1.h"
#include "tests/support/Fixtures.h"

namespace ZQ {
namespace {

std::string ReadFixture(const char* pszName) { return test::ReadFixture(std::string("wqcore32/") + pszName); }

// A point as the 2D library persists one: one code path for both directions.
struct PointRecord {
    int nData = 0;
    bool bSelected = false;
    double aXY[2] = {0, 0};

    platform::XmlElement Persist(PCExBase& ctx)
    {
        platform::XmlElement element = ctx.PersistElement("P2D");
        if (!element)
            return element;
        if (ctx.PersistElement("El")) {
            if (ctx.IsStoring())
                ctx.PushInt("Dt", nData);
            else
                ctx.PersistInt("Dt", nData);
            ctx.PersistBool("Sl", bSelected);
            ctx.PopElement();
        }
        ctx.PersistData("Cd", aXY, 2);
        ctx.PopElement();
        return element;
    }
};

// Everything the fixture holds, persisted by one function in both directions.
struct Record {
    bool bClosed = false;
    PointRecord aPoints[2];
    CArray<int, int> aKinds;
    double dCurvature = 0;
    float aColor[4] = {0, 0, 0, 0};
    RangeR1 range;
    CArray<int, int> aNone;

    void Persist(PCExBase& ctx)
    {
        if (ctx.PersistElement("MLS")) {
            ctx.PersistBool("Cl", bClosed);
            if (ctx.PersistElement("LsP")) {
                for (WORD k = 0; k < 2; ++k) {
                    ctx.SetChildIndex(k);
                    aPoints[k].Persist(ctx);
                }
                ctx.PopElement();
            }
            if (ctx.PersistElement("Lns")) {
                ctx.PersistArrayInt("T", aKinds);
                ctx.PopElement();
            }
            ctx.PopElement();
        }
        if (ctx.PersistElement("MAr")) {
            ctx.PersistDouble("Cvr", dCurvature);
            ctx.PopElement();
        }
        ctx.PersistColor4(aColor);
        if (ctx.PersistElement("Rg2")) {
            if (ctx.PersistElement("C0")) {
                range.PersistXML(ctx);
                ctx.PopElement();
            }
            ctx.PopElement();
        }
        if (ctx.PersistElement("Empty")) {
            ctx.PersistArrayInt("T", aNone);
            ctx.PopElement();
        }
    }
};

void Fill(Record& r)
{
    r.bClosed = true;
    r.aPoints[0] = {-1, false, {0.1, -2.5}};
    r.aPoints[1] = {7, true, {1e307, 3}};
    r.aKinds.Add(0);
    r.aKinds.Add(1);
    r.dCurvature = 0.25;
    const float aColor[4] = {1.0f, 0.5f, 0.2f, 1.0f};
    std::copy(aColor, aColor + 4, r.aColor);
    r.range.Set(-1e307, 2.5e-11);
    r.range.SetExternal(true);
}

TEST(PCExBase, StoresTheDocumentedForm)
{
    platform::XmlDocument doc;
    PCExBase ctx(doc.CreateRoot("Doc"), true);
    Record r;
    Fill(r);
    r.Persist(ctx);
    EXPECT_EQ(ctx.GetDepth(), 0);
    EXPECT_EQ(doc.GetXml(), ReadFixture("persisted_values.xml"));
}

TEST(PCExBase, LoadsBackWhatItStored)
{
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml(ReadFixture("persisted_values.xml")));
    PCExBase ctx(doc.GetRoot(), false);
    Record r;
    r.aNone.Add(5);
    r.Persist(ctx);
    Record expected;
    Fill(expected);
    EXPECT_TRUE(r.bClosed);
    for (int k = 0; k < 2; ++k) {  // the k-th "P2D" for each k
        EXPECT_EQ(r.aPoints[k].nData, expected.aPoints[k].nData);
        EXPECT_EQ(r.aPoints[k].bSelected, expected.aPoints[k].bSelected);
        EXPECT_EQ(r.aPoints[k].aXY[0], expected.aPoints[k].aXY[0]);
        EXPECT_EQ(r.aPoints[k].aXY[1], expected.aPoints[k].aXY[1]);
    }
    ASSERT_EQ(r.aKinds.GetSize(), 2);
    EXPECT_EQ(r.aKinds[1], 1);
    EXPECT_EQ(r.dCurvature, 0.25);
    EXPECT_EQ(r.aColor[2], 0.2f);
    EXPECT_TRUE(r.range.IsSame(expected.range, 0.0));
    EXPECT_EQ(r.aNone.GetSize(), 0);
}

TEST(PCExBase, MissingElementsChangeNothing)
{
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<Doc><P2D><Cd>1 2</Cd></P2D></Doc>"));
    PCExBase ctx(doc.GetRoot(), false);
    EXPECT_FALSE(ctx.PersistElement("MLS"));
    EXPECT_EQ(ctx.GetDepth(), 0);
    ctx.SetChildIndex(1);
    EXPECT_FALSE(ctx.PersistElement("P2D"));  // there is no second one
    EXPECT_EQ(ctx.GetChildIndex(), 0);         // the index served one call

    PointRecord p{5, true, {9, 9}};
    p.Persist(ctx);  // no "El": data word and flag kept, coordinates read
    EXPECT_EQ(p.nData, 5);
    EXPECT_TRUE(p.bSelected);
    EXPECT_EQ(p.aXY[0], 1.0);

    double d = 3.0;
    EXPECT_FALSE(ctx.PersistDouble("Cvr", d));
    EXPECT_EQ(d, 3.0);
    ctx.PopElement();  // at the element it was made on: stays there
    EXPECT_EQ(ctx.GetCurElem(), doc.GetRoot());
    EXPECT_FALSE(ctx.PushInt("Dt", 1));  // loading writes nothing
}

// A value whose element holds no value of its kind is left as it was, the call answers false, and the context
// counts it and tells the first: where it is and what is wrong with it.
TEST(PCExBase, BadValuesAreRefusedAndNoted)
{
    struct IntCase {
        const char* pszText;
        std::optional<int> nRead;
    } aInts[] = {
        {"-1", -1}, {" +7 ", 7}, {"4294967295", -1}, {"-2147483648", INT_MIN}, {"abc", {}}, {"", {}}, {" 12abc", {}},
        {"--5", {}}, {"1.5", {}}, {"4294967296", {}}, {"99999999999", {}}, {"-2147483649", {}},
    };
    for (const IntCase& c : aInts) {
        SCOPED_TRACE(c.pszText);
        platform::XmlDocument doc;
        PCExBase store(doc.CreateRoot("Doc"), true);
        store.PersistElement("El");
        store.GetCurElem().CreateChild("Dt").SetText(c.pszText);
        PCExBase load(doc.GetRoot(), false);
        load.PersistElement("El");
        int n = 123;
        EXPECT_EQ(load.PersistInt("Dt", n), c.nRead.has_value());
        EXPECT_EQ(n, c.nRead.value_or(123));
        EXPECT_EQ(load.GetBadValueCount(), c.nRead ? 0 : 1);
        std::string quoted = c.pszText;  // without the blanks around it
        quoted.erase(0, quoted.find_first_not_of(' '));
        if (!c.nRead) {
            EXPECT_EQ(load.GetFirstBadValue(), "/Doc/El/Dt: \"" + quoted + "\" is not a whole number of 32 bits");
        }
    }

    struct Case {
        const char* pszXml;
        std::string strFirst;  // the note of the first bad value
    };
    const Case cases[] = {
        {"<Doc><Cvr>abc</Cvr></Doc>", "/Doc/Cvr: \"abc\" is not a finite number"},
        {"<Doc><Cvr>1e400</Cvr></Doc>", "/Doc/Cvr: \"1e400\" is not a finite number"},
        {"<Doc><Cvr>inf</Cvr></Doc>", "/Doc/Cvr: \"inf\" is not a finite number"},
        {"<Doc><Cvr>nan</Cvr></Doc>", "/Doc/Cvr: \"nan\" is not a finite number"},
        {"<Doc><Cvr>1.5x</Cvr></Doc>", "/Doc/Cvr: \"1.5x\" is not a finite number"},
        {"<Doc><Sl>maybe</Sl></Doc>", "/Doc/Sl: \"maybe\" is not true, false, 1 or 0"},
        {"<Doc><Cd>1 2 3</Cd></Doc>", "/Doc/Cd: 3 values where 2 are asked"},
        {"<Doc><Cd>1 -inf</Cd></Doc>", "/Doc/Cd: value 2, \"-inf\", is not a finite number"},
        {"<Doc><T>1 x</T></Doc>", "/Doc/T: value 2, \"x\", is not a whole number of 32 bits"},
        {"<Doc><Clr>1 1 1</Clr></Doc>", "/Doc/Clr: 3 values where 4 are asked"},
        {"<Doc><Clr>1 1 1e39 1</Clr></Doc>", "/Doc/Clr: value 3, \"1e39\", is not a finite number"},
        // The place among children of the same name; a long value quoted in part.
        {"<Doc><P><Cvr>1</Cvr></P><P><Cvr>1</Cvr></P><P><Cvr>0.123456789012345678901234567890123456789012x</Cvr>"
         "</P></Doc>",
         "/Doc/P[3]/Cvr: \"0.12345678901234567890123456789012345678...\" is not a finite number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pszXml);
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.LoadXml(c.pszXml));
        PCExBase ctx(doc.GetRoot(), false);
        double d = 4.0;
        bool b = true;
        double aXY[2] = {7, 8};
        CArray<int, int> aKinds;
        aKinds.Add(9);
        float aColor[4] = {0, 0, 0, 0};
        ctx.SetChildIndex(2);
        if (ctx.PersistElement("P")) {
            EXPECT_FALSE(ctx.PersistDouble("Cvr", d));
            ctx.PopElement();
        }
        EXPECT_FALSE(ctx.PersistDouble("Cvr", d));
        EXPECT_FALSE(ctx.PersistBool("Sl", b));
        EXPECT_FALSE(ctx.PersistData("Cd", aXY, 2));
        EXPECT_FALSE(ctx.PersistArrayInt("T", aKinds));
        EXPECT_FALSE(ctx.PersistColor4(aColor));
        EXPECT_EQ(d, 4.0);
        EXPECT_TRUE(b);
        EXPECT_EQ(aXY[0], 7.0);
        EXPECT_EQ(aXY[1], 8.0);
        ASSERT_EQ(aKinds.GetSize(), 1);
        EXPECT_EQ(aColor[0], 0.0f);
        EXPECT_EQ(ctx.GetBadValueCount(), 1);
        EXPECT_EQ(ctx.GetFirstBadValue(), c.strFirst);
    }

    double aThree[3] = {0, 0, 5};
    platform::XmlDocument doc;
    ASSERT_TRUE(doc.LoadXml("<Doc><Cd>1 2</Cd><Cd2>1 2 3 4</Cd2></Doc>"));
    PCExBase relaxed(doc.GetRoot(), false);
    EXPECT_TRUE(relaxed.PersistData("Cd", aThree, 3, false));  // up to three
    EXPECT_EQ(aThree[1], 2.0);
    EXPECT_EQ(aThree[2], 5.0);
    EXPECT_FALSE(relaxed.PersistData("Cd2", aThree, 3, false));
    EXPECT_EQ(relaxed.GetFirstBadValue(), "/Doc/Cd2: 4 values where at most 3 are asked");
}

// A number that does not fit the kind of the field it is read into is a bad value like any other: an int field
// takes what 32 bits hold, a float field what rounds to a finite float (a value too small for one reads as 0),
// a double field what is a finite double.
TEST(PCExBase, NumbersThatDoNotFitTheirFieldAreBadValues)
{
    enum class Field { Int, Float, Double };
    const struct Case {
        const char* pszText;
        Field field;
        std::optional<double> read;  // nothing: refused
    } cases[] = {
        {"7777777777777777777777777777777777777777777777777777777777777771.5", Field::Float, {}},
        {"7777777777777777777777777777777777777777777777777777777777777771.5", Field::Double, 7.777777777777777e63},
        {"7777777777777777777777777777777777777777777777777777777777777771.5", Field::Int, {}},
        {"3.4028234663852886e38", Field::Float, FLT_MAX},
        {"3.4028235677973362e38", Field::Float, FLT_MAX},  // the largest double that rounds to FLT_MAX
        {"3.4028235677973366e38", Field::Float, {}},       // halfway to 2^128: rounds to infinity
        {"-1e39", Field::Float, {}},
        {"1e-50", Field::Float, 0.0},
        {"2.5", Field::Float, 2.5},
        {"1e308", Field::Double, 1e308},
        {"1e309", Field::Double, {}},
        {"2147483647", Field::Int, INT_MAX},
        {"-2147483648", Field::Int, INT_MIN},
        {"-2147483649", Field::Int, {}},
        {"4294967296", Field::Int, {}},
        {"1e3", Field::Int, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.pszText) + " as " +
                     (c.field == Field::Int ? "int" : c.field == Field::Float ? "float" : "double"));
        platform::XmlDocument doc;
        ASSERT_TRUE(doc.LoadXml(std::string("<Doc><V>") + c.pszText + "</V></Doc>"));
        PCExBase ctx(doc.GetRoot(), false);
        int n = 7;
        float f = 7.0f;
        double d = 7.0;
        const bool bRead = c.field == Field::Int     ? ctx.PersistInt("V", n)
                           : c.field == Field::Float ? ctx.PersistFloat("V", f)
                                                     : ctx.PersistDouble("V", d);
        const double dValue = c.field == Field::Int ? n : c.field == Field::Float ? f : d;
        EXPECT_EQ(bRead, c.read.has_value());
        EXPECT_EQ(dValue, c.read.value_or(7.0));
        EXPECT_EQ(ctx.GetBadValueCount(), c.read ? 0 : 1);
        if (!c.read) {
            EXPECT_EQ(ctx.GetFirstBadValue().rfind("/Doc/V: \"", 0), 0u) << ctx.GetFirstBadValue();
        }
    }
}

// A float is stored as the double it widens to, and what is not finite is not stored.
TEST(PCExBase, FloatsAreStoredAsTheirDoubles)
{
    platform::XmlDocument doc;
    PCExBase ctx(doc.CreateRoot("Doc"), true);
    float fTenth = 0.1f;
    float fInfinite = HUGE_VALF;
    EXPECT_TRUE(ctx.PersistFloat("Wd", fTenth));
    EXPECT_FALSE(ctx.PersistFloat("Inf", fInfinite));
    EXPECT_EQ(ctx.GetFirstBadValue(), "/Doc/Inf: inf is not a finite number: not stored");
    EXPECT_EQ(doc.GetXml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Doc>\n  <Wd>0.10000000149011612</Wd>\n</Doc>\n");
    PCExBase load(doc.GetRoot(), false);
    float fRead = 0;
    EXPECT_TRUE(load.PersistFloat("Wd", fRead));
    EXPECT_EQ(fRead, 0.1f);
}

// What is not finite is not stored, so that what the context stores always loads back; the values around it
// are stored.
TEST(PCExBase, NonFiniteValuesAreNotStored)
{
    platform::XmlDocument doc;
    PCExBase ctx(doc.CreateRoot("Doc"), true);
    double dNan = std::nan("");
    double aXY[2] = {1, -HUGE_VAL};
    float aColor[4] = {1, 1, HUGE_VALF, 1};
    double dOk = 0.5;
    ctx.PersistElement("MAr");
    EXPECT_FALSE(ctx.PersistDouble("Cvr", dNan));
    ctx.PopElement();
    EXPECT_FALSE(ctx.PersistData("Cd", aXY, 2));
    EXPECT_FALSE(ctx.PersistColor4(aColor));
    EXPECT_TRUE(ctx.PersistDouble("Ok", dOk));
    EXPECT_EQ(ctx.GetBadValueCount(), 3);
    EXPECT_EQ(ctx.GetFirstBadValue(), "/Doc/MAr/Cvr: nan is not a finite number: not stored");
    EXPECT_EQ(doc.GetXml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Doc>\n  <MAr />\n  <Ok>0.5</Ok>\n</Doc>\n");
}

TEST(PCExBase, StoringEntersExistingOrRemovesEmptyElements)
{
    platform::XmlDocument doc;
    PCExBase ctx(doc.CreateRoot("Doc"), true);
    ctx.PersistElement("A");
    ctx.PopElement(true);  // left empty: removed
    ctx.PersistElement("B");
    ctx.PopElement();  // kept
    EXPECT_TRUE(ctx.PersistElement("B", false));  // entered again, not created
    bool b = true;
    ctx.PersistBool("X", b);
    ctx.PopElement(true);
    EXPECT_FALSE(ctx.PersistElement("C", false));
    EXPECT_FALSE(ctx.PushElement("not a name"));
    EXPECT_EQ(doc.GetXml(), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<Doc>\n  <B>\n    <X>true</X>\n  </B>\n</Doc>\n");
}

// Storing into a stream writes what storing into a document saves: the same values, attributes and empty
// elements left out alike.
TEST(PCExBase, StreamStoresWhatTheDocumentSaves)
{
    const auto store = [](PCExBase& ctx) {
        Record r;
        Fill(r);
        r.Persist(ctx);
        ctx.PersistElement("Outer");
        ctx.GetCurElem().SetAttribute("Nm", "gone");
        ctx.PersistElement("Inner");
        ctx.PopElement(true);
        ctx.PopElement(true);
        ctx.PushElement("Named");
        ctx.GetCurElem().SetAttribute("Nm", "a \"b\"");
        ctx.PushInt("N", 3);
        ctx.PopElement(true);
        EXPECT_EQ(ctx.GetDepth(), 0);
    };
    platform::XmlDocument doc;
    PCExBase held(doc.CreateRoot("Doc"), true);
    store(held);
    platform::XmlStreamWriter stream;
    stream.CreateRoot("Doc");
    PCExBase streamed(stream);
    store(streamed);
    EXPECT_FALSE(streamed.PersistElement("Named", false));  // a stream holds no stored element to enter again
    EXPECT_EQ(stream.Finish(), doc.GetXml());
}

}  // namespace
}  // namespace ZQ
