// The current side of the conversions between the generations: compiled for the current generation (without
// ZQ_LEGACY), it alone sees the current classes' definitions.
#include "generation/Generation.h"

#include "geometry2d_legacy/TwinRecords.h"

#include <algorithm>

#include "geometry2d/primitives/Color.h"
#include "geometry2d/primitives/Ellipse.h"
#include "geometry2d/primitives/MArc.h"
#include "geometry2d/primitives/StyleBase.h"
#include "geometry2d/scene/Mesh2Df.h"
#include "geometry2d/scene/MeshBufferedBase.h"
#include "geometry2d/strips/MLineStrip.h"

#if ZQ_LEGACY
#error "the current side of the conversions is built for the current generation"
#endif

namespace twin {

// The legacy side knows these classes by name only, so it cannot convert a derived pointer to its
// base; the implicit conversion has to happen here, where the definitions are complete.
const ZqElemt& Up(const ZqPoint2D& p) { return p; }
const ZqElemt& Up(const ZqLineElem& e) { return e; }
const ZqLineElem& Up(const ZqMLine& line) { return line; }
const ZqMLine& Up(const ZqMArc& arc) { return arc; }
ZqElemt* Up(ZqPoint2D* p) { return p; }
ZqElemt* Up(ZqMLine* line) { return line; }
ZqElemt* Up(ZqMArc* arc) { return arc; }

ElemtRecord ReadElemt(const ZqElemt& e) { return {e.IsPrimary(), e.IsSelected(), e.GetData()}; }

void WriteElemt(ZqElemt& e, const ElemtRecord& r)
{
    e.SetSelected(r.bSelected);
    e.SetPrimary(r.bPrimary);
    e.SetData(r.nData);
}

// The run-time classes answer as dynamic_cast would, without comparing type names across the libraries: a copy
// asks this for every element it writes.
template <class T>
T* As(ZqElemt* e)
{
    // IsKindOf also accepts derived classes, so AsLine returns an arc as a line; code that treats
    // arcs separately has to ask AsArc. The static_cast is valid only because of the test before
    // it.
    return e && e->IsKindOf(RUNTIME_CLASS(T)) ? static_cast<T*>(e) : nullptr;
}

ZqPoint2D* AsPoint(ZqElemt* e) { return As<ZqPoint2D>(e); }
ZqLineElem* AsLineElem(ZqElemt* e) { return As<ZqLineElem>(e); }
ZqMLine* AsLine(ZqElemt* e) { return As<ZqMLine>(e); }
ZqMArc* AsArc(ZqElemt* e) { return As<ZqMArc>(e); }

PointRecord ReadPoint(const ZqPoint2D& p)
{
    // The braces fill PointRecord in its declared order, with m_bInfinite landing in bKind;
    // reordering the record's fields would silently swap values such as x and y.
    return {ReadElemt(p), p.m_x, p.m_y, p.m_bInfinite, p.m_cMark, p.m_bCartesian};
}

// r.elemt is ignored; a full copy also needs WriteElemt on Up(&p).
void WritePoint(ZqPoint2D& p, const PointRecord& r)
{
    p.m_x = r.x;
    p.m_y = r.y;
    p.m_bInfinite = r.bKind;
    p.m_cMark = r.cMark;
    p.m_bCartesian = r.bCartesian;
}

ZqPoint2D* NewPoint() { return new ZqPoint2D; }
// Deletion belongs here because deleting a class known only by name would not run its destructor.
void DeletePoint(ZqPoint2D* p) { delete p; }

bool ReadOwnsEnds(const ZqLineElem& e) { return e.m_bOwnsEnds; }
void WriteOwnsEnds(ZqLineElem& e, bool bOwnsEnds) { e.m_bOwnsEnds = bOwnsEnds; }
ZqPoint2D* GetP(const ZqMLine& line) { return line.GetP(); }
ZqPoint2D* GetQ(const ZqMLine& line) { return line.GetQ(); }
void SetP(ZqMLine& line, ZqPoint2D* p) { line.SetPRef(p); }
void SetQ(ZqMLine& line, ZqPoint2D* q) { line.SetQRef(q); }
// Goes by the type value, not the run-time class, so it can be true where AsArc gives null; the
// strip conversion tests both.
bool IsArcKind(const ZqMLine& line) { return line.GetType() == ::ZQ::eLineElemArc; }

ArcRecord ReadArc(const ZqMArc& arc) { return {arc.m_dCurv, arc.m_dBetta, arc.m_dAlpha, ReadPoint(arc.m_centre)}; }

void WriteArc(ZqMArc& arc, const ArcRecord& r)
{
    arc.m_dCurv = r.dCurv;
    arc.m_dBetta = r.dBetta;
    arc.m_dAlpha = r.dAlpha;
}

ZqMLine* NewLine(ZqPoint2D* p, ZqPoint2D* q) { return new ZqMLine(p, q); }

ZqMArc* NewArc(ZqPoint2D* p, ZqPoint2D* q)
{
    // Curvature and angles keep their default-constructed values until WriteArc sets them.
    auto* arc = new ZqMArc;
    arc->SetPRef(p);
    arc->SetQRef(q);
    return arc;
}

// The same object seen as its base, not a copy: delete it through one of the two pointers only.
ZqMLine* ArcAsLine(ZqMArc* arc) { return arc; }
// Lines and arcs are deleted through the base pointer, which relies on ZqElemt's destructor being
// virtual.
void DeleteElement(ZqElemt* e) { delete e; }

ColorRecord ReadColor(const ZqColor& c)
{
    ColorRecord r;
    for (int i = 0; i < 4; ++i)
        r.rgba[i] = c[i];
    return r;
}

// Reading and writing back is not exact outside the range: a component of 1.5 comes back as 1.0.
void WriteColorClamped(ZqColor& c, const ColorRecord& r) { c.SetColor(r.rgba); }

StyleRecord ReadStyle(const ZqStyleBase& s) { return {ReadColor(s.m_color), s.m_fWidth}; }
const ZqColor& StyleColor(const ZqStyleBase& s) { return s.m_color; }

// The order is B, A, X45, Y45, so values[0] is m_dB and values[1] is m_dA; readers index by it.
EllipseRecord ReadEllipse(const ZqEllipse& e) { return {{e.m_dB, e.m_dA, e.m_dX45, e.m_dY45}}; }

namespace {

// The mesh's own fields, which it keeps for its derived classes.
struct MeshFields : ZqMeshBufferedBase {
    // Naming the member through MeshFields satisfies protected access, while the resulting member
    // pointer still applies to a plain ZqMeshBufferedBase. No MeshFields object is needed.
    static ::ZQ::BufferBase& Vertices(ZqMeshBufferedBase& m) { return m.*(&MeshFields::m_bufVertex); }
    static ::ZQ::BufferBase& Simplexes(ZqMeshBufferedBase& m) { return m.*(&MeshFields::m_bufSimplex); }
    static BYTE& Expanded(ZqMeshBufferedBase& m) { return m.*(&MeshFields::m_bExpanded); }
    static DWORD& Free(ZqMeshBufferedBase& m) { return m.*(&MeshFields::m_nFree); }
};

BufferRecord ReadBuffer(const ::ZQ::BufferBase& b)
{
    // The bytes stay empty when the buffer has no data, even though row size and count are
    // recorded.
    BufferRecord r{b.GetRowSize(), b.GetCount(), {}};
    if (const BYTE* p = b.GetData())
        r.bytes.assign(p, p + b.GetByteSize());
    return r;
}

void WriteBuffer(::ZQ::BufferBase& b, const BufferRecord& r)
{
    // The row size comes first because Allocate is given only a number of rows.
    b.SetRowSize(r.nRowSize);
    b.Allocate(static_cast<DWORD>(r.nCount));
    // Copies only on an exact size match: 3 rows of 12 bytes need 36 bytes, and a record holding
    // none leaves the rows as Allocate made them.
    if (BYTE* p = b.GetData(); p && r.bytes.size() == b.GetByteSize())
        std::copy(r.bytes.begin(), r.bytes.end(), p);
}

}  // namespace

MeshRecord ReadMesh(const ZqMeshBufferedBase& m)
{
    // The field accessors take a non-const mesh; the cast serves them, and ReadBuffer only reads.
    auto& mesh = const_cast<ZqMeshBufferedBase&>(m);
    return {ReadBuffer(MeshFields::Vertices(mesh)), ReadBuffer(MeshFields::Simplexes(mesh)), m.IsExpanded()};
}

void WriteMesh(ZqMeshBufferedBase& m, const MeshRecord& r)
{
    WriteBuffer(MeshFields::Vertices(m), r.vertices);
    WriteBuffer(MeshFields::Simplexes(m), r.simplexes);
    // r.nExpanded is not restored: a mesh read with the flag set arrives with 0.
    MeshFields::Expanded(m) = 0;
    MeshFields::Free(m) = 0;
}

const ZqMeshBufferedBase& Up(const ZqMesh2Df& m) { return m; }
ZqMeshBufferedBase& Up(ZqMesh2Df& m) { return m; }

bool IsClosed(const ZqMLineStrip& strip) { return strip.IsClosed(); }

std::vector<ZqPoint2D*> Connectors(const ZqMLineStrip& strip)
{
    // A snapshot of the strip's own pointers: nothing is cloned, and points appended later do not
    // show up in it.
    std::vector<ZqPoint2D*> points;
    for (POSITION pos = strip.GetConnectors().GetHeadPosition(); pos;)
        points.push_back(strip.GetConnectors().GetNext(pos));
    return points;
}

std::vector<ZqMLine*> Elements(const ZqMLineStrip& strip)
{
    std::vector<ZqMLine*> elements;
    // Empty slots are pushed too, so index i in the result is slot i of the strip.
    for (POSITION pos = strip.GetHeadPosition(); pos;)
        elements.push_back(strip.GetNext(pos));
    return elements;
}

void AppendConnector(ZqMLineStrip& strip, ZqPoint2D* p) { strip.GetConnectors().AddTail(p); }
void AppendElement(ZqMLineStrip& strip, ZqMLine* e) { strip.AddTail(e); }

}  // namespace twin
