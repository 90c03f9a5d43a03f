// XML documents and the persistence context of the base library as a file someone else wrote. Properties: a
// document that loads saves to a text that loads and saves to itself; values persisted from a loaded document
// (every kind of value the context has, a range, children picked by index) store to a text that loads and
// stores to the same text.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"
#include "siblings/wqcore32/RangeR1.h"

using ZQ::PCExBase;
using ZQ::RangeR1;

namespace {
// A point as the 2D library persists one: one code path for both directions.
struct PointRecord {
    int nData = 0;
    bool bSelected = false;
    double aXY[2] = {0, 0};

    void Persist(PCExBase& ctx)
    {
        if (!ctx.PersistElement("P2D"))
            return;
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
    }
};

// Every kind of value the context persists, in nested elements and children picked by index.
struct Record {
    bool bClosed = false;
    PointRecord aPoints[3];
    CArray<int, int> aKinds;
    double dCurvature = 0;
    double aSome[4] = {0, 0, 0, 0};
    float aColor[4] = {0, 0, 0, 0};
    RangeR1 aRanges[2];
    int nCount = 0;

    void Persist(PCExBase& ctx)
    {
        if (ctx.PersistElement("MLS")) {
            ctx.PersistBool("Cl", bClosed);
            if (ctx.PersistElement("LsP")) {
                for (WORD k = 0; k < 3; ++k) {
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
            ctx.PersistData("Sm", aSome, 4, false);
            ctx.PopElement();
        }
        ctx.PersistColor4(aColor);
        ctx.PersistInt("N", nCount);
        if (ctx.PersistElement("Rg2")) {
            for (int i = 0; i < 2; ++i) {
                if (ctx.PersistElement(i == 0 ? "C0" : "C1")) {
                    aRanges[i].PersistXML(ctx);
                    ctx.PopElement();
                }
            }
            ctx.PopElement();
        }
    }
};

// The record's values stored into a new document, as text.
std::string StoreRecord(Record& record)
{
    platform::XmlDocument doc;
    PCExBase ctx(doc.CreateRoot("Doc"), true);
    record.Persist(ctx);
    FUZZ_CHECK(ctx.GetDepth() == 0, "storing left the context inside an element");
    return doc.GetXml();
}

void LoadRecord(const platform::XmlDocument& doc, Record& record)
{
    PCExBase ctx(doc.GetRoot(), false);
    record.Persist(ctx);
    FUZZ_CHECK(ctx.GetDepth() == 0, "loading left the context inside an element");
}
}  // namespace

namespace {
// Documents as the context stores them, every value filled in; and a document with what the context passes
// over (attributes, escapes, comments), as the document class saves it.
void WriteSeeds(const fuzz::Seeds& seeds)
{
    Record record;
    record.bClosed = true;
    record.aPoints[0] = {-1, false, {0.1, -2.5}};
    record.aPoints[1] = {7, true, {1e307, 3}};
    record.aPoints[2] = {2147483647, false, {-0.0, 5e-324}};
    record.aKinds.Add(0);
    record.aKinds.Add(-1);
    record.dCurvature = 0.25;
    const double aSome[4] = {1, 2, 3, 4};
    std::copy(aSome, aSome + 4, record.aSome);
    const float aColor[4] = {1.0f, 0.5f, 0.2f, 1.0f};
    std::copy(aColor, aColor + 4, record.aColor);
    record.aRanges[0].Set(-1e307, 2.5e-11);
    record.aRanges[0].SetExternal(true);
    record.aRanges[1].Set(1, 2);
    record.nCount = -42;
    seeds.Add("record.xml", StoreRecord(record));
    Record empty;
    seeds.Add("empty-record.xml", StoreRecord(empty));

    platform::XmlDocument doc;
    platform::XmlElement root = doc.CreateRoot("Doc");
    root.SetAttribute("name", "a \"quoted\" & <odd>\tvalue\n");
    root.SetAttributeDouble("scale", 0.1);
    root.CreateChild("N").SetText("12 & <13>\r\n");
    root.CreateChild("Empty");
    seeds.Add("document.xml", doc.GetXml());
    seeds.Add("comments.xml", "\xef\xbb\xbf<?xml version=\"1.0\"?>\n<!-- c --><Doc><?pi x?><N> 7 </N><![CDATA[<x>]]></Doc>\n");
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::XmlDocument doc;
    if (!doc.LoadXml(std::string_view(reinterpret_cast<const char*>(data), size)))
        return 0;
    const std::string saved = doc.GetXml();
    platform::XmlDocument again;
    FUZZ_CHECK(static_cast<bool>(again.LoadXml(saved)), "a saved document does not load");
    FUZZ_CHECK(again.GetXml() == saved, "a saved document loads and saves to another text");
    if (!doc.GetRoot())
        return 0;

    Record loaded;
    LoadRecord(doc, loaded);
    const std::string stored = StoreRecord(loaded);
    platform::XmlDocument storedDoc;
    FUZZ_CHECK(static_cast<bool>(storedDoc.LoadXml(stored)), "stored values do not load");
    Record reloaded;
    LoadRecord(storedDoc, reloaded);
    FUZZ_CHECK(StoreRecord(reloaded) == stored, "stored values load and store to another text");
    return 0;
}
