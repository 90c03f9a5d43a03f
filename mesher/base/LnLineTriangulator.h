#pragma once
// A small evaluator around one longitudinal patch (LnLine) for the quad cells and their front mesher: vertices
// at unit-square parameters, distances along the surface, incidence tests, the step adjustment of curved
// patches and an estimate of how close the patch's two longitudinal sides come. Built on the stack; the patch
// is not owned.
#include "generation/Generation.h"

#include "platform/afx/CObject.h"
#include "platform/afx/collections/CObArray.h"
#include "platform/afx/collections/CTypedPtrArray.h"

namespace ZQ {

class Cell1D;
class CellBase;
class LnLine;
class ObjectContext;
class Point2D;
class Vertex;

class AFX_EXT_CLASS LnLineTriangulator : public CObject {
    DECLARE_DYNAMIC(LnLineTriangulator)
public:
    static constexpr double kPi = 3.14159265358979;
    // GetEdgeDistEstim: what min and max start from (and min answers when nothing counted).
    static constexpr double kNoDist = 1e306;
    static constexpr int kMinEdgeSteps = 4;

    LnLineTriangulator() = default;
    explicit LnLineTriangulator(LnLine* pPatch) : m_pPatch(pPatch) {}
    LnLineTriangulator(const LnLineTriangulator& other) : CObject(), m_pPatch(other.m_pPatch) {}
    LnLineTriangulator& operator=(const LnLineTriangulator& other)
    {
        m_pPatch = other.m_pPatch;
        return *this;
    }
    ~LnLineTriangulator() override = default;

    LnLine* GetPatch() const { return m_pPatch; }

    // The vertex's position := the patch point at (u, v), its parameter := (u, v).
    void CalcVertex(double u, double v, Vertex* pOut) const;
    void CalcVertex(const Point2D& p, Vertex* pOut) const;
    // As above, and the patch normal at (u, v) into the slot.
    void CalcVertex(double u, double v, int nSlot, Vertex* pOut) const;
    // A new vertex (reference count 1, the caller's) with its normal in slot 0.
    Vertex* CreateVertex(double u, double v) const;

    // The length along the patch of the straight parameter segment a -> b.
    virtual double Dist(const Point2D& a, const Point2D& b) const;
    // The vertex's axial coordinate lies in the patch's link and its (x, y) on the section there.
    virtual bool Insident(const Vertex* v) const;

    // The patch's axis on the patch's link: a parameter to its natural ratio and back.
    double ParamToRatio(double t) const;
    double RatioToParam(double r) const;
    int GetBaseLink() const;
    bool Reset(int nLevel);

    // Vertices along the surface curve of the straight parameter segment a -> b, evenly spaced by arc length
    // (from b backwards with bReverse): their count k, the geodesic's whole steps. An array (new Vertex[]) of at
    // least k is kept, a smaller one replaced (the old deleted); the vertices get positions and parameters,
    // no normals.
    int SampleGeod(const Point2D& a, const Point2D& b, double dStep, bool bReverse, Vertex*& pPoints,
                   int nCapacity) const;
    // Parameter 40 with a patch on an axis: the patch's 25 points with normals, with the patch's axis as the
    // current base while none is set. Others: nothing.
    void GetContext(ObjectContext& ctx) const;

    bool IsValidVertex(const Vertex* v) const;
    bool IsValid1DCell(const Cell1D* e) const;
    bool IsValidCell(const CellBase* pCell) const;

    // step / (2 x central angle / pi + 1) when the patch has both longitudinal curves, else step.
    double AdjustSampler(double dStep) const;
    // The smallest distance between the patch's two longitudinal curves over n (at least 4) steps, not
    // counting the stretch where they still separate from a joined end; the largest into pLargest.
    double GetEdgeDistEstim(int n, double dStep, double* pLargest) const;

private:
    LnLine* m_pPatch = nullptr;
};

// The patches of one profile line, one per link, owned.
class AFX_EXT_CLASS CLnLineStrip : public CTypedPtrArray<CObArray, LnLine*> {
public:
    CLnLineStrip() = default;
    CLnLineStrip(const CLnLineStrip&) = delete;
    CLnLineStrip& operator=(const CLnLineStrip&) = delete;
    ~CLnLineStrip() override;
};

}  // namespace ZQ
