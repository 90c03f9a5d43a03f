// The XML forms of the 2D library (points, elements, segments, arcs, strips, ellipses, colours, boxes) as a
// file someone else wrote, each loaded through PersistXML from the document's root. Property: what loaded,
// stored into a new document, loads and stores to the same text.
#include <string>

#include "fuzz/FuzzSupport.h"
#include "geometry2d/base/RangeR12D.h"
#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/Ellipse.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/MLine.h"
#include "geometry2d/primitives/Point2D.h"
#include "geometry2d/strips/MLineStrip.h"
#include "platform/xml/XmlDocument.h"
#include "siblings/wqcore32/PCExBase.h"

using namespace ZQ;

namespace {
// Everything the document may hold, persisted in one direction or the other by the same code.
struct Shapes {
    Point2D point;
    MLine line{eLineCreateOwned};
    MArc arc{eLineCreateOwned};
    MLineStrip strip;
    Ellipse ellipse;
    Color color;
    RangeR12D box;

    Shapes() = default;
    Shapes(const Shapes&) = delete;
    Shapes& operator=(const Shapes&) = delete;
    ~Shapes() { strip.ClearAll(); }

    void Persist(PCExBase& ctx)
    {
        point.PersistXML(ctx);
        line.PersistXML(ctx);
        arc.PersistXML(ctx);
        strip.PersistXML(ctx);
        ellipse.PersistXML(ctx);
        color.PersistXML(ctx);
        box.PersistXML(ctx);
        FUZZ_CHECK(ctx.GetDepth() == 0, "persisting left the context inside an element");
    }
};

std::string Store(Shapes& shapes)
{
    platform::XmlDocument doc;
    PCExBase ctx(doc.CreateRoot("Doc"), true);
    shapes.Persist(ctx);
    return doc.GetXml();
}
}  // namespace

namespace {
// Documents as the library stores its shapes, every one filled in; and one with the shapes untouched.
void WriteSeeds(const fuzz::Seeds& seeds)
{
    Shapes shapes;
    shapes.point.m_x = 1.5;
    shapes.point.m_y = -2;
    shapes.point.SetData(7);
    shapes.line.SetP(Point2D(0, 0));
    shapes.line.SetQ(Point2D(3, 4));
    shapes.line.SetData(3);
    shapes.arc.SetP(Point2D(0, 0));
    shapes.arc.SetQ(Point2D(2, 0));
    shapes.arc.SetCurv(-0.5, false);
    shapes.strip.AddPoint(0, 0, MLine::eTypeLine, false);
    shapes.strip.AddPoint(2, 0, MLine::eTypeLine, false);
    shapes.strip.AddPoint(2, 2, MLine::eTypeArc, false);
    shapes.strip.CloseLoopArc(0.5);
    shapes.ellipse.DefineFromFocalDistAndLength2A(1, 4);
    shapes.color.SetColor(1.0f, 0.5f, 0.25f);
    shapes.box = RangeR12D(-1, 2, 0.5, 7);
    seeds.Add("shapes.xml", Store(shapes));
    Shapes untouched;
    seeds.Add("untouched.xml", Store(untouched));
}
}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    InitPleximDll();
    fuzz::WriteSeedsIfAsked(WriteSeeds);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    platform::XmlDocument doc;
    if (!doc.LoadXml(std::string_view(reinterpret_cast<const char*>(data), size)) || !doc.GetRoot())
        return 0;
    Shapes loaded;
    {
        PCExBase ctx(doc.GetRoot(), false);
        loaded.Persist(ctx);
    }
    const std::string stored = Store(loaded);

    platform::XmlDocument storedDoc;
    FUZZ_CHECK(static_cast<bool>(storedDoc.LoadXml(stored)), "stored shapes do not load");
    Shapes reloaded;
    {
        PCExBase ctx(storedDoc.GetRoot(), false);
        reloaded.Persist(ctx);
    }
    FUZZ_CHECK(Store(reloaded) == stored, "stored shapes load and store to another text");
    return 0;
}
