// Built for the current generation: the only test source that sees the current classes.
#include "generation/Generation.h"

#include "tests/geometry2d_legacy/CurrentObjects.h"

#include "geometry2d/module/Plexim.h"
#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/Ellipse.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/StyleBase.h"
#include "geometry2d/scene/Mesh2Df.h"
#include "geometry2d/strips/MLineStrip.h"
#include "tests/geometry2d/primitives/FixtureBytes.h"

#if ZQ_LEGACY
#error "the current side of the tests is built for the current generation"
#endif

namespace gen {

using namespace ZQ;

namespace {

// Compares addresses, not coordinates, so two points at the same spot keep separate places. Null
// or a point outside the list gives -1.
int PlaceOf(const std::vector<Point2D*>& points, const Point2D* p)
{
    for (std::size_t i = 0; i < points.size(); ++i)
        if (points[i] == p)
            return static_cast<int>(i);
    return -1;
}

// Element i of the strip, counted from the head.
MLine* ElementAt(MLineStrip& strip, int i)
{
    // An index past the end gives the last element, and an empty strip gives null, since the loop
    // also stops when the position runs out.
    POSITION pos = strip.GetHeadPosition();
    MLine* e = nullptr;
    for (int k = 0; k <= i && pos; ++k)
        e = strip.GetNext(pos);
    return e;
}

}  // namespace

void InitCurrentLibrary() { InitPleximDll(); }

ZqMLineStrip* NewCurrentStrip() { return new MLineStrip; }

ZqMLineStrip* NewCurrentStrip(const StripShape& shape)
{
    auto* strip = new MLineStrip;
    // Keeps the points by index while they are also added to the strip: the numbers in each
    // ElementShape refer to this order, so all points must exist before the first element is made.
    std::vector<Point2D*> points;
    for (const auto& [x, y] : shape.points) {
        points.push_back(new Point2D(x, y));
        strip->GetConnectors().AddTail(points.back());
    }
    for (const ElementShape& e : shape.elements) {
        if (e.dCurv == 0.0) {
            strip->AddTail(new MLine(points[e.p], points[e.q]));
            continue;
        }
        auto* arc = new MArc(points[e.p], points[e.q]);
        // The curvature goes in before Init, so that Init works from the wanted value.
        arc->m_dCurv = e.dCurv;
        arc->Init();
        strip->AddTail(arc);
    }
    strip->SetClosed(shape.bClosed ? eTriTrue : eTriFalse);
    return strip;
}

void DeleteCurrentStrip(ZqMLineStrip* strip)
{
    strip->ClearAll();
    delete strip;
}

StripView ViewCurrent(const ZqMLineStrip& strip)
{
    StripView view;
    const std::vector<Point2D*> points = twin::Connectors(strip);
    for (Point2D* p : points)
        view.points.push_back(twin::ReadPoint(*p));
    for (MLine* e : twin::Elements(strip)) {
        ElementView v;
        v.p = PlaceOf(points, e->GetP());
        v.q = PlaceOf(points, e->GetQ());
        v.elemt = twin::ReadElemt(*e);
        // Only arcs fill the arc record. A segment keeps the default one, so comparing the arc
        // fields of two segments finds them equal.
        if (auto* arc = dynamic_cast<MArc*>(e)) {
            v.bArc = true;
            v.arc = twin::ReadArc(*arc);
        }
        view.elements.push_back(v);
    }
    view.bClosed = strip.IsClosed();
    return view;
}

// The element must exist: the pointer found is used without a null check.
void MarkCurrentElement(ZqMLineStrip& strip, int i, uintptr_t nData)
{
    MLine* e = ElementAt(strip, i);
    e->SetPrimary(true);
    e->SetSelected(true);
    e->SetData(nData);
}

void MarkCurrentPoint(ZqMLineStrip& strip, int i, char cMark)
{
    POSITION pos = strip.GetConnectors().FindIndex(i);
    Point2D* p = strip.GetConnectors().GetAt(pos);
    p->m_cMark = cMark;
    p->m_bInfinite = true;
    p->m_bCartesian = false;
    // A data word that depends on the place, such as 1002 for point 2, shows up a point that has
    // been swapped with another.
    p->SetData(1000 + i);
}

ZqMArc* NewCurrentArc(double x0, double y0, double x1, double y1, double dCurv)
{
    auto* arc = new MArc(new Point2D(x0, y0), new Point2D(x1, y1));
    // The two new points have no other holder, so the arc has to free them; callers delete it with
    // bEnds false.
    arc->m_bOwnsEnds = true;
    arc->m_dCurv = dCurv;
    arc->Init();
    return arc;
}

ZqMLine* NewCurrentLine(ZqPoint2D* p, ZqPoint2D* q) { return new MLine(p, q); }

void DeleteCurrentElement(ZqElemt* e, bool bEnds)
{
    if (auto* line = dynamic_cast<MLine*>(e); line && bEnds) {
        // A line that owns its ends frees them in its own destructor, so deleting them here as
        // well would free them twice. This makes bEnds true usable for both kinds of line.
        if (!line->m_bOwnsEnds) {
            delete line->P;
            delete line->Q;
        }
    }
    delete e;
}

bool CurrentOwnsEnds(ZqMLine& line) { return line.m_bOwnsEnds; }

unsigned long CurrentStamp(ZqElemt& e) { return e.GetTimeModified(); }

ZqColor* NewCurrentColor(float r, float g, float b, float a)
{
    // The constructor clamps; a factor applied afterwards reaches components beyond 1.
    auto* c = new Color(r / 4, g / 4, b / 4, a);
    // For example 1.5 goes in as 0.375, passes the clamp and comes out as 1.5. Dividing and
    // multiplying by 4 is exact for ordinary float values, so tests may compare with equality.
    // Alpha is not divided, because only three components are multiplied.
    c->Mult3(4, false);
    return c;
}

void DeleteCurrentColor(ZqColor* c) { delete c; }

const ZqColor& CurrentPalette(int i)
{
    // The order must match the legacy list in the palette test, which compares the two index by
    // index. Valid indexes are 0 to 7 and are not checked.
    static const Color* const kPalette[] = {&colorBlack, &colorBlue,   &colorLightCyan, &colorGreen,
                                            &colorOrange, &colorRed,  &colorLilac,     &colorYellow};
    return *kPalette[i];
}

ZqStyleBase* NewCurrentStyle(float r, float g, float b, float fWidth)
{
    auto* s = new StyleBase;
    s->SetColor(r, g, b, 1.0f);
    s->SetWidthF(fWidth);
    return s;
}

void ReleaseCurrentStyle(ZqStyleBase* s) { delete s; }

ZqEllipse* NewCurrentEllipse(double a, double b, double x45, double y45)
{
    auto* e = new Ellipse;
    e->m_dA = a;
    e->m_dB = b;
    e->m_dX45 = x45;
    e->m_dY45 = y45;
    return e;
}

void DeleteCurrentEllipse(ZqEllipse* e) { delete e; }

namespace {
// Reaches members that outside code can't name. A pointer to an inherited member, formed through
// the derived struct, has the base class's type, so it applies to a plain Mesh2Df and no
// MeshFields object is ever made.
struct MeshFields : Mesh2Df {
    static void Set(Mesh2Df& m, BYTE nExpanded, DWORD nFree)
    {
        m.*(&MeshFields::m_bExpanded) = nExpanded;
        m.*(&MeshFields::m_nFree) = nFree;
    }
};
}  // namespace

ZqMesh2Df* NewCurrentMesh(bool bSquare, unsigned char nExpanded, unsigned long nFree)
{
    auto* m = new Mesh2Df;
    if (bSquare)
        m->CreateBasicRectangle();
    // Set last, so that building the rectangle can't overwrite the given values.
    MeshFields::Set(*m, nExpanded, static_cast<DWORD>(nFree));
    return m;
}

void DeleteCurrentMesh(ZqMesh2Df* m) { delete m; }

unsigned long CurrentMeshFree(ZqMesh2Df& m) { return m.GetFree(); }

std::string StoreCurrentPoint(const ZqPoint2D& p)
{
    // Storing through a pointer makes the archive write the class record before the object's data;
    // the tests read the class name out of it.
    const Point2D* pStored = &p;
    return ZQ::test::StoreBytes([&](CArchive& ar) { ar << pStored; });
}

std::string LoadCurrentElementClass(const std::string& bytes)
{
    Elemt* e = nullptr;
    // LoadBytes gives -1 when nothing was thrown and otherwise the cause of the archive exception.
    // A null object read without an exception also counts as refused.
    if (ZQ::test::LoadBytes(bytes, [&](CArchive& ar) { ar >> e; }) != -1 || !e)
        return {};
    std::string name = e->GetRuntimeClass()->m_lpszClassName;
    delete e;
    return name;
}

}  // namespace gen
