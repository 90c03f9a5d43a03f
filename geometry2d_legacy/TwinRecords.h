#pragma once
// The meeting point of the two generations inside the legacy library. A source is compiled for one generation
// only (the same headers declare ZQ's or WQ's classes, see generation/Generation.h), so the legacy side cannot
// see the current classes' definitions. It names them through the aliases below (ZqPoint2D, ZqMLine, ...) and
// reads or fills them through the functions here, which TwinRecords.cpp implements as a current-generation
// source. The records are plain values, the same in both generations.
#include "generation/Generation.h"

#include <cstdint>
#include <vector>

#include "generation/CurrentTwins.h"

namespace twin {

// What an element of either generation carries across: primary and selected flags and the data word.
struct ElemtRecord {
    bool bPrimary = false;
    bool bSelected = false;
    uintptr_t nData = 0;
};

struct PointRecord {
    ElemtRecord elemt;
    double x = 0.0;
    double y = 0.0;
    bool bKind = false;  // the point at infinity
    char cMark = '1';
    bool bCartesian = true;
};

struct ArcRecord {
    double dCurv = 0.0;
    double dBetta = 0.0;
    double dAlpha = 0.0;
    PointRecord centre;
};

struct ColorRecord {
    float rgba[4] = {0.0f, 0.0f, 0.0f, 1.0f};
};

struct StyleRecord {
    ColorRecord color;
    float fWidth = 1.0f;
};

// A row buffer: its row size, row count and bytes (row size x count).
struct BufferRecord {
    unsigned nRowSize = 0;
    unsigned long nCount = 0;
    std::vector<unsigned char> bytes;
};

// A buffered mesh: the vertex and the face buffers and the flag byte that follows them.
struct MeshRecord {
    BufferRecord vertices;
    BufferRecord simplexes;
    unsigned char nExpanded = 0;
};

struct EllipseRecord {
    double values[4] = {};
};

// The bases of the current classes, which the legacy side cannot see.
const ZqElemt& Up(const ZqPoint2D& p);
const ZqElemt& Up(const ZqLineElem& e);
const ZqLineElem& Up(const ZqMLine& line);
const ZqMLine& Up(const ZqMArc& arc);
ZqElemt* Up(ZqPoint2D* p);
ZqElemt* Up(ZqMLine* line);
ZqElemt* Up(ZqMArc* arc);

// Elements.
ElemtRecord ReadElemt(const ZqElemt& e);
// SetSelected, then SetPrimary, then SetData.
void WriteElemt(ZqElemt& e, const ElemtRecord& r);
// Null when e is not of that kind.
ZqPoint2D* AsPoint(ZqElemt* e);
ZqLineElem* AsLineElem(ZqElemt* e);
ZqMLine* AsLine(ZqElemt* e);
ZqMArc* AsArc(ZqElemt* e);

// Points. WritePoint overwrites the values (not the element part) directly: the point's modification time stays as it was.
PointRecord ReadPoint(const ZqPoint2D& p);
void WritePoint(ZqPoint2D& p, const PointRecord& r);
ZqPoint2D* NewPoint();
void DeletePoint(ZqPoint2D* p);

// Lines and arcs.
bool ReadOwnsEnds(const ZqLineElem& e);
void WriteOwnsEnds(ZqLineElem& e, bool bOwnsEnds);
ZqPoint2D* GetP(const ZqMLine& line);
ZqPoint2D* GetQ(const ZqMLine& line);
void SetP(ZqMLine& line, ZqPoint2D* p);
void SetQ(ZqMLine& line, ZqPoint2D* q);
// Whether the line is of the arc kind (whatever its class).
bool IsArcKind(const ZqMLine& line);
ArcRecord ReadArc(const ZqMArc& arc);
// Curvature and angles; the centre follows when the arc initialises itself.
void WriteArc(ZqMArc& arc, const ArcRecord& r);
// New elements on the given ends, not owning them.
ZqMLine* NewLine(ZqPoint2D* p, ZqPoint2D* q);
ZqMArc* NewArc(ZqPoint2D* p, ZqPoint2D* q);
ZqMLine* ArcAsLine(ZqMArc* arc);
void DeleteElement(ZqElemt* e);

// Colours, styles, ellipses.
ColorRecord ReadColor(const ZqColor& c);
// Through SetColor: every component clamped to 0..1.
void WriteColorClamped(ZqColor& c, const ColorRecord& r);
StyleRecord ReadStyle(const ZqStyleBase& s);
const ZqColor& StyleColor(const ZqStyleBase& s);
EllipseRecord ReadEllipse(const ZqEllipse& e);

// Meshes. WriteMesh copies the buffers in and sets the flag byte and the word after it to 0; the
// vertex-to-texel map is left as it is.
MeshRecord ReadMesh(const ZqMeshBufferedBase& m);
void WriteMesh(ZqMeshBufferedBase& m, const MeshRecord& r);
const ZqMeshBufferedBase& Up(const ZqMesh2Df& m);
ZqMeshBufferedBase& Up(ZqMesh2Df& m);

// Strips.
bool IsClosed(const ZqMLineStrip& strip);
std::vector<ZqPoint2D*> Connectors(const ZqMLineStrip& strip);
// The element slots in order; an empty slot is null.
std::vector<ZqMLine*> Elements(const ZqMLineStrip& strip);
void AppendConnector(ZqMLineStrip& strip, ZqPoint2D* p);
void AppendElement(ZqMLineStrip& strip, ZqMLine* e);

}  // namespace twin
