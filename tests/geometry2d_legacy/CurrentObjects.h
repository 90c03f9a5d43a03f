#pragma once
// The current generation's side of the two-generation tests. The test sources are built for the legacy
// generation and cannot see the current classes, so they make, read and free current objects through these
// functions (CurrentObjects.cpp is built for the current generation) and through the library's own records.
#include "generation/Generation.h"

#include <string>
#include <vector>

#include "geometry2d_legacy/TwinRecords.h"

namespace gen {

// Puts the current library into the program's chain of extension libraries (its classes found by name).
void InitCurrentLibrary();

// A strip by its points and its elements between them: an element with curvature 0 is a straight line, any
// other an arc of that curvature. The points are shared by the elements that end on them.
struct ElementShape {
    int p = 0;
    int q = 0;
    double dCurv = 0.0;
};
struct StripShape {
    std::vector<std::pair<double, double>> points;
    std::vector<ElementShape> elements;
    bool bClosed = false;
};

// Everything a conversion carries, read back from a current strip: points by value, elements by the places of
// their ends among the points (-1 for an end that is no point of the strip).
struct ElementView {
    int p = -1;
    int q = -1;
    bool bArc = false;
    twin::ElemtRecord elemt;
    twin::ArcRecord arc;
};
struct StripView {
    std::vector<twin::PointRecord> points;
    std::vector<ElementView> elements;
    bool bClosed = false;
};

ZqMLineStrip* NewCurrentStrip(const StripShape& shape);
ZqMLineStrip* NewCurrentStrip();
// ClearAll, then delete.
void DeleteCurrentStrip(ZqMLineStrip* strip);
StripView ViewCurrent(const ZqMLineStrip& strip);
// Marks element i of the strip (primary, selected, data word) and point i (kind, mark, cartesian form).
void MarkCurrentElement(ZqMLineStrip& strip, int i, uintptr_t nData);
void MarkCurrentPoint(ZqMLineStrip& strip, int i, char cMark);

// A current arc that owns its two new ends, initialised; a current segment that does not own its ends.
ZqMArc* NewCurrentArc(double x0, double y0, double x1, double y1, double dCurv);
ZqMLine* NewCurrentLine(ZqPoint2D* p, ZqPoint2D* q);
// Deletes the element; with bEnds its ends too (whatever it says about owning them).
void DeleteCurrentElement(ZqElemt* e, bool bEnds);
bool CurrentOwnsEnds(ZqMLine& line);
// The modification time of a current element (ModifiableBasic).
unsigned long CurrentStamp(ZqElemt& e);

// Colours: the four components set as they are, without clamping.
ZqColor* NewCurrentColor(float r, float g, float b, float a);
void DeleteCurrentColor(ZqColor* c);
const ZqColor& CurrentPalette(int i);

ZqStyleBase* NewCurrentStyle(float r, float g, float b, float fWidth);
void ReleaseCurrentStyle(ZqStyleBase* s);

ZqEllipse* NewCurrentEllipse(double a, double b, double x45, double y45);
void DeleteCurrentEllipse(ZqEllipse* e);

// A current mesh, the unit square or empty, with its flag byte and the word after it set as given.
ZqMesh2Df* NewCurrentMesh(bool bSquare, unsigned char nExpanded, unsigned long nFree);
void DeleteCurrentMesh(ZqMesh2Df* m);
unsigned long CurrentMeshFree(ZqMesh2Df& m);

// The bytes of a current object stored in an archive (a point, or a strip's elements one after another).
std::string StoreCurrentPoint(const ZqPoint2D& p);
// The run-time class name of a current element read from the bytes by the current library, "" when the archive
// refuses them.
std::string LoadCurrentElementClass(const std::string& bytes);

}  // namespace gen
